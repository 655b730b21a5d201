#include <gtest/gtest.h>

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

namespace
{
    /** Each test gets its own XDG_DATA_HOME, so "HalvernZuvovaz" starts out missing. */
    class ApplicationStart : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            savedDataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
            dataHome = HVTest::XmakeScratchFolder ("data-home");
            ::setenv ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8(), 1);
            XSystemSetting::XsingletonInitialization();
        }

        void TearDown() override
        {
            XSystemSetting::XdeleteLookAndFeels();
            XSystemSetting::XsingletonInitialization();
            XSystemSetting::C_Singleton.applicationDataFolder = {};
            XLookAndFeel::XapplyFontScale (1);
            ::setenv ("XDG_DATA_HOME", savedDataHome.toRawUTF8(), 1);
        }

        juce::File dataFolder() const { return dataHome.getChildFile ("HalvernZuvovaz"); }

        void writeSettings (const juce::String& text)
        {
            dataFolder().createDirectory();
            dataFolder().getChildFile ("Settings.xml").replaceWithText (text);
        }

        static XSystemSetting& settings() { return XSystemSetting::C_Singleton; }

        juce::File dataHome;
        juce::String savedDataHome;
    };
}

TEST_F (ApplicationStart, FirstStartCreatesTheDataFolderAndKeepsTheDefaults)
{
    EXPECT_TRUE (XSystemSetting::XinitializeApplication());

    EXPECT_EQ (settings().applicationDataFolder, dataFolder().getFullPathName());
    EXPECT_EQ (settings().applicationName, "HalvernZuvovaz");

    for (auto* name : { "FirmwareCache", "DSPDesignTemplate", "LuaDriverCache" })
        EXPECT_TRUE (dataFolder().getChildFile (name).isDirectory()) << name;

    EXPECT_EQ (settings().REGION, 1);
    EXPECT_TRUE (settings().DISPLAY_STARTUP);
    EXPECT_TRUE (settings().nativeControlStringEnabled);
    EXPECT_FALSE (settings().webBrowserEnabled);
    EXPECT_FALSE (settings().settingsChanged);
    EXPECT_NE (settings().lookAndFeel, nullptr);
    EXPECT_NE (settings().tactraLookAndFeel, nullptr);
    EXPECT_NE (settings().tactraSmallLabelLookAndFeel, nullptr);
    EXPECT_NE (settings().tactraMediumLabelLookAndFeel, nullptr);
    EXPECT_NE (settings().tactraLargeLabelLookAndFeel, nullptr);
}

TEST_F (ApplicationStart, LaterStartWithoutSettingsIsNotAFirstStartAndRecreatesMissingSubFolders)
{
    dataFolder().createDirectory();
    dataFolder().getChildFile ("FirmwareCache").createDirectory();
    dataFolder().getChildFile ("FirmwareCache/image.xfw").replaceWithText ("kept");

    EXPECT_FALSE (XSystemSetting::XinitializeApplication());

    EXPECT_TRUE (dataFolder().getChildFile ("LuaDriverCache").isDirectory());
    EXPECT_EQ (dataFolder().getChildFile ("FirmwareCache/image.xfw").loadFileAsString(), "kept");
    EXPECT_EQ (settings().REGION, 1);
    EXPECT_TRUE (settings().DISPLAY_STARTUP);
}

TEST_F (ApplicationStart, SettingsElementIsFoundUnderAnyRootAndInAnyCase)
{
    const std::pair<const char*, int> files[] =
    {
        { "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/><SYSTEM_SETTINGS REGION=\"3\"/></QUELTA>", 3 },
        { "<OTHER_ROOT><SYSTEM_SETTINGS REGION=\"4\"/></OTHER_ROOT>", 4 },
        { "<QUELTA><system_settings REGION=\"5\"/></QUELTA>", 5 },
    };

    for (auto& f : files)
    {
        XSystemSetting::XsingletonInitialization();
        writeSettings (f.first);
        XSystemSetting::XinitializeApplication();
        EXPECT_EQ (settings().REGION, f.second) << f.first;
    }
}

TEST_F (ApplicationStart, LanguageFromTheFileReachesTheTextTables)
{
    writeSettings ("<QUELTA><SYSTEM_SETTINGS LANGUAGE=\"3\"/></QUELTA>");
    XSystemSetting::XinitializeApplication();

    EXPECT_EQ (XLabelText::C_CurrentLanguage, 3);
    EXPECT_EQ (XLiteral::C_CurrentLanguage, 3);
    EXPECT_EQ (XTooltips::C_CurrentLanguage, 3);

    // A language outside the tables is never used as a column.
    XSystemSetting::XdeleteLookAndFeels();
    writeSettings ("<QUELTA><SYSTEM_SETTINGS LANGUAGE=\"2147483647\"/></QUELTA>");
    XSystemSetting::XinitializeApplication();
    EXPECT_EQ (XLabelText::C_CurrentLanguage, 0);
    EXPECT_EQ (XLiteral::XgetText (351), "IP or gateway or subnet mask address cannot be 0.0.0.0. Please fix the issue and try again.");
}

TEST_F (ApplicationStart, DamagedSettingsFilesLeaveTheDefaults)
{
    const char* const damaged[] =
    {
        "<QUELTA><SYSTEM_SETTINGS REGION=\"3\" LANG",
        "\x01\x02\x03\xff\xfe binary",
        "",
        "<QUELTA><?x?>b</QUELTA>",  // once stalled the reader at every start
    };

    for (auto* text : damaged)
    {
        XSystemSetting::XsingletonInitialization();
        writeSettings (text);
        EXPECT_FALSE (XSystemSetting::XinitializeApplication());
        EXPECT_EQ (settings().REGION, 1);
        EXPECT_TRUE (settings().DISPLAY_STARTUP);
    }

    // Nesting deep enough to overflow a recursive reader's stack.
    XSystemSetting::XsingletonInitialization();
    {
        juce::MemoryOutputStream deep;

        for (int i = 0; i < 1000000; ++i)
            deep << "<QUELTA>";

        writeSettings (deep.toString());
    }
    XSystemSetting::XinitializeApplication();
    EXPECT_EQ (settings().REGION, 1);

    // Processing instructions around the settings do not keep them from loading.
    XSystemSetting::XsingletonInitialization();
    writeSettings ("<?x?><QUELTA><?y?><SYSTEM_SETTINGS REGION=\"3\"/><?z?></QUELTA>");
    XSystemSetting::XinitializeApplication();
    EXPECT_EQ (settings().REGION, 3);

    // A file far bigger than any settings file is not even parsed.
    XSystemSetting::XsingletonInitialization();
    {
        juce::FileOutputStream out (dataFolder().getChildFile ("Settings.xml"));
        out.truncate();
        out << "<QUELTA><SYSTEM_SETTINGS REGION=\"3\"/>";
        juce::MemoryBlock filler ((size_t) XSystemSetting::C_maxSettingsFileSize, true);
        out.write (filler.getData(), filler.getSize());
    }
    XSystemSetting::XinitializeApplication();
    EXPECT_EQ (settings().REGION, 1);
}

TEST_F (ApplicationStart, ADamagedSettingsFileIsKeptBesideItAndTheLogSaysWhere)
{
    const juce::String whole = "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/><SYSTEM_SETTINGS REGION=\"3\" LANGUAGE=\"2\" "
                               "LAST_USED_IP=\"10.77.0.5\"/></QUELTA>";
    struct Row { const char* name; juce::MemoryBlock bytes; };

    juce::MemoryBlock oversized;
    {
        juce::MemoryOutputStream out (oversized, false);
        out << whole;
        out.writeRepeatedByte (' ', (size_t) XSystemSetting::C_maxSettingsFileSize);
    }

    const Row rows[] =
    {
        { "cut in half", juce::MemoryBlock (whole.toRawUTF8(), whole.getNumBytesAsUTF8() / 2) },
        { "binary", juce::MemoryBlock ("\x01\x02\x03\xff\xfe binary", 11) },
        { "oversized", oversized },
    };

    auto& s = settings();
    const bool savedLogToFile = s.LOG_TO_FILE.load();
    const auto savedLevel = XLogger::C_CurrentLogLevel.load();
    XLogger::C_CurrentLogLevel = XLogLevelWarning;

    const auto settingsFile = dataFolder().getChildFile ("Settings.xml");
    const auto kept = dataFolder().getChildFile ("Settings.xml.damaged");
    const auto log = dataFolder().getChildFile ("DevoziSystem.log");

    for (const auto& row : rows)
    {
        XSystemSetting::XdeleteLookAndFeels();
        XSystemSetting::XsingletonInitialization();
        // Logging as a fresh start has it: off, and errors only. The line must still be written.
        s.LOG_TO_FILE = false;
        XLogger::C_CurrentLogLevel = XLogLevelError;
        dataFolder().deleteRecursively();
        dataFolder().createDirectory();
        ASSERT_TRUE (settingsFile.replaceWithData (row.bytes.getData(), row.bytes.getSize())) << row.name;
        XLogger::XresetForTesting();

        XSystemSetting::XinitializeApplication();

        EXPECT_EQ (s.REGION, 1) << row.name;
        EXPECT_FALSE (settingsFile.exists()) << row.name;
        juce::MemoryBlock keptBytes;
        EXPECT_TRUE (kept.loadFileAsData (keptBytes)) << row.name;
        EXPECT_TRUE (keptBytes == row.bytes) << row.name;
        EXPECT_TRUE (log.loadFileAsString().contains ("was kept as " + kept.getFullPathName())) << row.name;
        EXPECT_TRUE (s.damagedSettingsNotice.contains (kept.getFullPathName())) << row.name;
        EXPECT_TRUE (XSystemSetting::XtakeDamagedSettingsNotice().isNotEmpty()) << row.name;
        EXPECT_TRUE (XSystemSetting::XtakeDamagedSettingsNotice().isEmpty()) << row.name;

        // The next save writes the defaults beside it and leaves it alone.
        EXPECT_TRUE (XSystemSetting::XsaveSystemXML()) << row.name;
        EXPECT_TRUE (settingsFile.existsAsFile()) << row.name;
        EXPECT_EQ (kept.getSize(), (juce::int64) row.bytes.getSize()) << row.name;
    }

    // A second damaged start keeps the first one's file and takes a name of its own.
    XSystemSetting::XdeleteLookAndFeels();
    XSystemSetting::XsingletonInitialization();
    settingsFile.replaceWithText ("<QUELTA><SYSTEM_SETTINGS");
    XLogger::XresetForTesting();
    XSystemSetting::XinitializeApplication();
    EXPECT_EQ (kept.getSize(), (juce::int64) oversized.getSize());
    const auto second = dataFolder().findChildFiles (juce::File::findFiles, false, "Settings.xml*.damaged");
    EXPECT_EQ (second.size(), 2);

    // A readable file stays where it is.
    XSystemSetting::XdeleteLookAndFeels();
    XSystemSetting::XsingletonInitialization();
    settingsFile.replaceWithText (whole);
    XSystemSetting::XinitializeApplication();
    EXPECT_EQ (s.REGION, 3);
    EXPECT_TRUE (settingsFile.existsAsFile());

    s.LOG_TO_FILE = savedLogToFile;
    XLogger::C_CurrentLogLevel = savedLevel;
    XLogger::XresetForTesting();
}

TEST_F (ApplicationStart, SavedFontChoiceIsApplied)
{
    // DejaVu Sans comes with the project's font packages; any installed family would do.
    auto installed = juce::Font::findAllTypefaceNames();
    if (! installed.contains ("DejaVu Sans"))
        GTEST_SKIP() << "DejaVu Sans is not installed";

    writeSettings ("<QUELTA><SYSTEM_SETTINGS SELECTED_FONT_0=\"DejaVu Sans\" FONT_SIZE_0=\"3\"/></QUELTA>");
    XSystemSetting::XinitializeApplication();

    EXPECT_EQ (settings().lookAndFeel->currentFontName, "DejaVu Sans");
    EXPECT_EQ (settings().lookAndFeel->fontSizeIndex, 3);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontScaleFactor, 0.8f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeHuge, 24.0f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeTinny, 8.0f);
}

TEST_F (ApplicationStart, WithoutASavedFontThePreferredPickIsRemembered)
{
    XSystemSetting::XinitializeApplication();

    auto* laf = settings().lookAndFeel.get();
    ASSERT_NE (laf, nullptr);

    if (laf->currentFontName.isEmpty())
        GTEST_SKIP() << "none of the preferred families or their stand-ins is installed";

    EXPECT_EQ (settings().SELECTED_FONT[0], laf->currentFontName);
    EXPECT_EQ (settings().FONT_SIZE[0], laf->fontSizeIndex);
    EXPECT_FALSE (settings().settingsChanged);
}
