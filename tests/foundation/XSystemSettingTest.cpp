#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "support/TestEnvironment.h"

namespace
{
    const char* const defaultSettingsFile =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "<QUELTA>\n"
        "  <QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" XML_APP_VERSION=\"4.6.3 Beta2\" XML_OEM_ID=\"8\"></QUELTA_HEADER>\n"
        "<SYSTEM_SETTINGS LANGUAGE=\"0\" REGION=\"1\" SUPER_USER=\"FALSE\" FACTORY_MODE=\"FALSE\" SUPPORT_MODE=\"FALSE\""
        " DISPLAY_STARTUP=\"TRUE\" SKIP_DANTE=\"FALSE\" LOG_TO_FILE=\"FALSE\" LOG_DSP_DEBUG=\"FALSE\" LAST_USED_IP=\"\""
        " LAST_USED_MAC=\"\" LAST_CONTROL_WIDTH=\"0\" LAST_CONTROL_HEIGTH=\"0\" ZUVOVAZ_EDITING_SIMPLIFY_COUNT=\"0\""
        " OFFLINE_TORANCE=\"3\" FULL_PARAM_READ=\"TRUE\" DSP_PERIODIC_READ=\"0\" DSP_3RD_PARTY_PERIODIC_READ=\"5\">\n"
        "</SYSTEM_SETTINGS>\n"
        "</QUELTA>";

    /** Fresh defaults and a data folder of its own for every test. */
    class SettingsStore : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            savedBrand = XOem::C_CurrentOEM;
            XOem::C_CurrentOEM = QueltaOemIDHalvern;
            XSystemSetting::XsingletonInitialization();
            folder = HVTest::XmakeScratchFolder ("settings");
            settings().applicationDataFolder = folder.getFullPathName();
        }

        void TearDown() override
        {
            XOem::C_CurrentOEM = savedBrand;
            XSystemSetting::XsingletonInitialization();
            settings().applicationDataFolder = {};
        }

        static XSystemSetting& settings() { return XSystemSetting::C_Singleton; }

        juce::String savedFile() const { return folder.getChildFile ("Settings.xml").loadFileAsString(); }

        void load (const juce::String& attributes)
        {
            auto element = juce::parseXML ("<SYSTEM_SETTINGS " + attributes + "/>");
            ASSERT_NE (element, nullptr);
            XSystemSetting::XloadSystemSettingXMLAttribute (element.get());
        }

        juce::File folder;
        QueltaOemID savedBrand {};
    };
}

TEST_F (SettingsStore, LazyDefaults)
{
    auto& s = settings();
    EXPECT_EQ (s.LANGUAGE, 0);
    EXPECT_EQ (s.REGION, 1);
    EXPECT_TRUE (s.DISPLAY_STARTUP);
    EXPECT_EQ (s.OFFLINE_TORANCE, 3);
    EXPECT_EQ (s.DSP_3RD_PARTY_PERIODIC_READ, 5);
    EXPECT_TRUE (s.FULL_PARAM_READ);
    EXPECT_EQ (s.applicationVersion, "4.6.3 Beta2");

    for (auto size : s.FONT_SIZE)
        EXPECT_EQ (size, 1);
}

TEST_F (SettingsStore, ThreadsThatAskForTheSettingsAtOnceAllFindTheDefaults)
{
    // As at start-up: nothing has set the defaults yet, and a value that only the initialisation
    // resets shows whether a thread read before it had finished.
    XSystemSetting::C_classInitialized = false;
    settings().OFFLINE_TORANCE = 99;

    constexpr int threadCount = 4;
    std::atomic<int> waiting { threadCount };
    std::array<int, threadCount> seen {};
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back ([&, i]
        {
            for (--waiting; waiting.load() > 0;)
                std::this_thread::yield();
            XSystemSetting::XensureInitialized();
            seen[(size_t) i] = settings().OFFLINE_TORANCE;
        });
    for (auto& thread : threads)
        thread.join();

    EXPECT_TRUE (XSystemSetting::C_classInitialized);
    for (auto value : seen)
        EXPECT_EQ (value, 3);
}

TEST_F (SettingsStore, DefaultSettingsFileIsByteExact)
{
    settings().settingsChanged = true;
    ASSERT_TRUE (XSystemSetting::XsaveSystemXML());

    EXPECT_EQ (HVTest::XreadBytes (folder.getChildFile ("Settings.xml")), defaultSettingsFile);
    EXPECT_FALSE (folder.getChildFile ("temp_Settings.xml").exists());
    EXPECT_FALSE (settings().settingsChanged);
}

TEST_F (SettingsStore, ElementWithoutAttributesGivesTheReaderFallbacks)
{
    load ("");
    auto& s = settings();
    EXPECT_EQ (s.REGION, 0);
    EXPECT_FALSE (s.DISPLAY_STARTUP);
    EXPECT_FALSE (s.FULL_PARAM_READ);
    EXPECT_EQ (s.OFFLINE_TORANCE, 3);
    EXPECT_EQ (s.DSP_3RD_PARTY_PERIODIC_READ, 5);

    for (auto size : s.FONT_SIZE)
        EXPECT_EQ (size, 1);
}

TEST_F (SettingsStore, ValueParsingCases)
{
    load ("SUPER_USER=\"true\" FACTORY_MODE=\"TRUE\" OFFLINE_TORANCE=\"12abc\" LANGUAGE=\"\" DSP_PERIODIC_READ=\" -4\"");
    auto& s = settings();
    EXPECT_FALSE (s.SUPER_USER);
    EXPECT_TRUE (s.FACTORY_MODE);
    EXPECT_EQ (s.OFFLINE_TORANCE, 12);
    EXPECT_EQ (s.LANGUAGE, 0);
    EXPECT_EQ (s.DSP_PERIODIC_READ, -4);
}

TEST_F (SettingsStore, LanguageAndRegionOutsideTheirTablesFallBackToDefaults)
{
    const std::pair<const char*, std::pair<int, int>> cases[] =
    {
        { "LANGUAGE=\"7\" REGION=\"8\"", { 0, 1 } },
        { "LANGUAGE=\"-1\" REGION=\"-1\"", { 0, 1 } },
        { "LANGUAGE=\"99999999999\" REGION=\"2147483648\"", { 0, 1 } },
        { "LANGUAGE=\"6\" REGION=\"7\"", { 6, 7 } },
    };

    for (auto& c : cases)
    {
        load (c.first);
        EXPECT_EQ (settings().LANGUAGE, c.second.first) << c.first;
        EXPECT_EQ (settings().REGION, c.second.second) << c.first;
        EXPECT_EQ (XSystemSetting::XgetLanguageIndex(), c.second.first);
    }

    // Code that sets the member directly still never indexes outside the tables.
    settings().LANGUAGE = 42;
    settings().REGION = -3;
    EXPECT_EQ (XSystemSetting::XgetLanguageIndex(), 0);
    EXPECT_EQ (XSystemSetting::XgetRegionIndex(), 1);
}

TEST_F (SettingsStore, OptionalAttributesAreWrittenOnlyWhenSet)
{
    auto& s = settings();
    s.SELECTED_FONT[2] = "Noto Sans CJK TC";
    s.FONT_SIZE[2] = 4;
    s.FONT_SIZE[3] = 5;           // no font chosen for German: not written
    s.recentProjects[0] = "/projects/a&b.pjxml";
    s.recentProjects[3] = "/projects/c.pjxml";
    ASSERT_TRUE (XSystemSetting::XsaveSystemXML());

    auto text = savedFile();
    EXPECT_TRUE (text.contains (" DSP_3RD_PARTY_PERIODIC_READ=\"5\" SELECTED_FONT_2=\"Noto Sans CJK TC\" FONT_SIZE_2=\"4\""
                                " RECENT_0=\"/projects/a&amp;b.pjxml\" RECENT_3=\"/projects/c.pjxml\">"));
    EXPECT_FALSE (text.contains ("FONT_SIZE_3"));
    EXPECT_FALSE (text.contains ("RECENT_1"));
    EXPECT_FALSE (text.contains ("ADVANCE_PROPERTY"));
    EXPECT_FALSE (text.contains ("_TREE"));
}

TEST_F (SettingsStore, TreeStatesAreWrittenControlBeforeCtl)
{
    auto& s = settings();
    s.ADVANCE_PROPERTY = true;
    s.DSP_TREE = "dsp";
    s.CTL_TREE = "ctl";
    s.CONTROL_TREE = "control";
    ASSERT_TRUE (XSystemSetting::XsaveSystemXML());

    EXPECT_TRUE (savedFile().contains (" ADVANCE_PROPERTY=\"TRUE\" DSP_TREE=\"dsp\" CONTROL_TREE=\"control\" CTL_TREE=\"ctl\">"));
}

TEST_F (SettingsStore, EverySettingSurvivesARoundTripIncludingSpecialCharacters)
{
    auto& s = settings();
    s.LANGUAGE = 3;
    s.REGION = 6;
    s.SUPER_USER = true;
    s.DISPLAY_STARTUP = false;
    s.LOG_DSP_DEBUG = true;
    s.LAST_USED_IP = "10.77.0.1";
    s.LAST_USED_MAC = "00-00-00-00-00-65";
    s.LAST_CONTROL_WIDTH = -20;
    s.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 10;
    s.OFFLINE_TORANCE = 7;
    s.FULL_PARAM_READ = false;
    s.DSP_PERIODIC_READ = 30;
    s.SELECTED_FONT[3] = "Font \"Q\" & <Co>";
    s.FONT_SIZE[3] = 0;
    s.recentProjects[9] = "/home/u/Project 'x'.pjxml";
    s.SYSTEM_VIRENTOL_BRAND_TREE = "[a]&[b]";
    ASSERT_TRUE (XSystemSetting::XsaveSystemXML());

    XSystemSetting::XsingletonInitialization();
    auto root = juce::parseXML (folder.getChildFile ("Settings.xml"));
    ASSERT_NE (root, nullptr);
    auto* element = root->getChildByName ("SYSTEM_SETTINGS");
    ASSERT_NE (element, nullptr);
    XSystemSetting::XloadSystemSettingXMLAttribute (element);

    EXPECT_EQ (s.LANGUAGE, 3);
    EXPECT_EQ (s.REGION, 6);
    EXPECT_TRUE (s.SUPER_USER);
    EXPECT_FALSE (s.DISPLAY_STARTUP);
    EXPECT_TRUE (s.LOG_DSP_DEBUG);
    EXPECT_EQ (s.LAST_USED_IP, "10.77.0.1");
    EXPECT_EQ (s.LAST_USED_MAC, "00-00-00-00-00-65");
    EXPECT_EQ (s.LAST_CONTROL_WIDTH, -20);
    EXPECT_EQ (s.ZUVOVAZ_EDITING_SIMPLIFY_COUNT, 10);
    EXPECT_EQ (s.OFFLINE_TORANCE, 7);
    EXPECT_FALSE (s.FULL_PARAM_READ);
    EXPECT_EQ (s.DSP_PERIODIC_READ, 30);
    EXPECT_EQ (s.SELECTED_FONT[3], "Font \"Q\" & <Co>");
    EXPECT_EQ (s.FONT_SIZE[3], 0);
    EXPECT_EQ (s.recentProjects[9], "/home/u/Project 'x'.pjxml");
    EXPECT_EQ (s.SYSTEM_VIRENTOL_BRAND_TREE, "[a]&[b]");
}

TEST_F (SettingsStore, AStoredFileWithEveryAttributeSetIsWrittenBackByteForByte)
{
    // Every attribute away from its default, in the order of the file, with texts that need
    // escaping: whatever the reader takes in, the writer must give back unchanged.
    const juce::String stored =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "<QUELTA>\n"
        "  <QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" XML_APP_VERSION=\"4.6.3 Beta2\" XML_OEM_ID=\"8\"></QUELTA_HEADER>\n"
        "<SYSTEM_SETTINGS LANGUAGE=\"3\" REGION=\"6\" SUPER_USER=\"TRUE\" FACTORY_MODE=\"TRUE\" SUPPORT_MODE=\"TRUE\""
        " DISPLAY_STARTUP=\"FALSE\" SKIP_DANTE=\"TRUE\" LOG_TO_FILE=\"TRUE\" LOG_DSP_DEBUG=\"TRUE\" LAST_USED_IP=\"10.77.0.1\""
        " LAST_USED_MAC=\"00-00-00-00-00-65\" LAST_CONTROL_WIDTH=\"640\" LAST_CONTROL_HEIGTH=\"-480\" ZUVOVAZ_EDITING_SIMPLIFY_COUNT=\"10\""
        " OFFLINE_TORANCE=\"7\" FULL_PARAM_READ=\"FALSE\" DSP_PERIODIC_READ=\"30\" DSP_3RD_PARTY_PERIODIC_READ=\"0\""
        " SELECTED_FONT_0=\"DejaVu Sans\" FONT_SIZE_0=\"2\" SELECTED_FONT_3=\"Font &quot;Q&quot; &amp; &lt;Co&gt;\" FONT_SIZE_3=\"0\""
        " RECENT_0=\"/p/a&amp;b.pjxml\" RECENT_9=\"/p/z.pjxml\" ADVANCE_PROPERTY=\"TRUE\" SYSTEM_VIRENTOL_BRAND_TREE=\"[a]\""
        " SYSTEM_VIRENTOL_TYPE_TREE=\"[b]\" DSP_TREE=\"dsp\" CONTROL_TREE=\"control\" CTL_TREE=\"ctl\">\n"
        "</SYSTEM_SETTINGS>\n"
        "</QUELTA>";

    auto root = juce::parseXML (stored);
    ASSERT_NE (root, nullptr);
    auto* element = root->getChildByName ("SYSTEM_SETTINGS");
    ASSERT_NE (element, nullptr);
    XSystemSetting::XloadSystemSettingXMLAttribute (element);
    ASSERT_TRUE (XSystemSetting::XsaveSystemXML());

    EXPECT_EQ (HVTest::XreadBytes (folder.getChildFile ("Settings.xml")), stored.toStdString());
}

TEST_F (SettingsStore, FailedSaveKeepsThePreviousFileAndTheChangedFlag)
{
    ASSERT_TRUE (XSystemSetting::XsaveSystemXML());
    auto before = savedFile();

    // A folder where the temporary file should go makes the save fail before anything is written.
    folder.getChildFile ("temp_Settings.xml").createDirectory();
    settings().REGION = 5;
    settings().settingsChanged = true;

    EXPECT_FALSE (XSystemSetting::XsaveSystemXML());
    EXPECT_EQ (savedFile(), before);
    EXPECT_TRUE (settings().settingsChanged);
}

TEST_F (SettingsStore, SaveWithoutADataFolderWritesNothing)
{
    settings().applicationDataFolder = {};
    EXPECT_FALSE (XSystemSetting::XsaveSystemXML());
}

TEST (SettingsNames, FixedNameTables)
{
    EXPECT_EQ (XSystemSetting::C_languageName[1], "Simplify Chinese");
    EXPECT_EQ (XSystemSetting::C_regionName[2], "North_America");
    EXPECT_EQ (XSystemSetting::C_samplingRateName[2], "192KHz");
    EXPECT_EQ (XSystemSetting::C_bluetoothConnectModeName[1], "Reconnect - Allow reconnection from host device");
    EXPECT_EQ (XSystemSetting::C_usbConnectionTypeName[2], "Line In/Out");
    EXPECT_TRUE (XSystemSetting::C_swReleaseNote.startsWith ("Version 4.6.3 Beta2\n\nNew Features:\n - "));
    EXPECT_TRUE (XSystemSetting::C_defaultFontArray.isEmpty());
}
