#include <gtest/gtest.h>

#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "support/TestEnvironment.h"

#include <chrono>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    struct BrandScope
    {
        explicit BrandScope (QueltaOemID brand) : saved (XOem::C_CurrentOEM) { XOem::C_CurrentOEM = brand; }
        ~BrandScope() { XOem::C_CurrentOEM = saved; }
        QueltaOemID saved;
    };

    std::string headerBytes (QueltaXMLType type)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE (XXMLUtility::XwriteXMLHeader (&out, type));
        return out.toString().toStdString();
    }

    juce::File writeFile (const juce::String& name, const juce::String& text)
    {
        auto file = HVTest::XmakeScratchFolder ("xml").getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    /** An output stream that accepts a fixed number of writes and then fails every one. */
    struct FailingStream : juce::OutputStream
    {
        explicit FailingStream (int okWrites) : remaining (okWrites) {}
        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return written.getDataSize(); }
        bool write (const void* data, size_t size) override
        {
            if (remaining-- <= 0)
                return false;
            return written.write (data, size);
        }
        int remaining;
        juce::MemoryOutputStream written;
    };
}

TEST (XmlFrame, HeaderIsByteExactForProjectFilesOfBrandZero)
{
    BrandScope brand (QueltaOemIDQuelta);
    auto bytes = headerBytes (QueltaXMLTypeProject);

    EXPECT_EQ (bytes,
               "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
               "<QUELTA>\n"
               "  <QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" XML_APP_VERSION=\"4.6.3 Beta2\" XML_OEM_ID=\"0\"></QUELTA_HEADER>");
    EXPECT_EQ (bytes.size(), 40u + 9u + 2u + 121u);
}

TEST (XmlFrame, HeaderCarriesTheBuildBrandAndNegativeTypes)
{
    BrandScope brand (QueltaOemIDHalvern);
    EXPECT_NE (headerBytes (QueltaXMLTypeProject).find ("XML_OEM_ID=\"8\""), std::string::npos);
    EXPECT_NE (headerBytes (static_cast<QueltaXMLType> (-1)).find ("XML_TYPE=\"-1\""), std::string::npos);
}

TEST (XmlFrame, HeaderStopsAtTheFirstFailedWrite)
{
    FailingStream stream (3);
    EXPECT_FALSE (XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypeProject));
    EXPECT_EQ (stream.written.toString(), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER");

    FailingStream footer (0);
    EXPECT_FALSE (XXMLUtility::XwriteXMLFooter (&footer));
}

TEST (XmlFrame, EscapingReplacesTheFiveCharactersInOrderAndNothingElse)
{
    EXPECT_EQ (XXMLUtility::XconvertTextForXML ("&\"'<>"), "&amp;&quot;&apos;&lt;&gt;");
    EXPECT_EQ (XXMLUtility::XconvertTextForXML ("&amp;"), "&amp;amp;");
    EXPECT_EQ (XXMLUtility::XconvertTextForXML (""), "");
    EXPECT_EQ (XXMLUtility::XconvertTextForXML (juce::String::fromUTF8 ("a\tb\nc\xc3\xa9")), juce::String::fromUTF8 ("a\tb\nc\xc3\xa9"));
}

TEST (XmlFrame, HeaderWrittenByUsIsReadBack)
{
    BrandScope brand (QueltaOemIDHalvern);
    juce::MemoryOutputStream out;
    XXMLUtility::XwriteXMLHeader (&out, QueltaXMLTypeModuleValues);
    XXMLUtility::XappendText (&out, "\n<DSP_PARAMETER/>\n");
    XXMLUtility::XwriteXMLFooter (&out);

    auto file = writeFile ("written.xml", out.toString());
    juce::String app, version;
    QueltaOemID oem = QueltaOemIDQuelta;

    EXPECT_EQ (XXMLUtility::XretrieverQueltaXMLType (file, app, version, oem), QueltaXMLTypeModuleValues);
    EXPECT_EQ (app, "DevoziZuvovaz");
    EXPECT_EQ (version, "4.6.3 Beta2");
    EXPECT_EQ (oem, QueltaOemIDHalvern);
}

TEST (XmlFrame, HeaderReaderCases)
{
    struct Case { const char* name; const char* text; int type; int brand; };

    const Case cases[] =
    {
        { "lower-case root accepted", "<quelta><quelta_header XML_TYPE=\"4\" XML_OEM_ID=\"2\"/></quelta>", 4, 2 },
        { "attribute names are case-sensitive", "<QUELTA><QUELTA_HEADER xml_type=\"4\"/></QUELTA>", 0, 0 },
        { "type with trailing letters", "<QUELTA><QUELTA_HEADER XML_TYPE=\"12abc\"/></QUELTA>", 12, 0 },
        { "empty type", "<QUELTA><QUELTA_HEADER XML_TYPE=\"\"/></QUELTA>", 0, 0 },
        { "negative type", "<QUELTA><QUELTA_HEADER XML_TYPE=\"-1\"/></QUELTA>", -1, 0 },
        { "older application", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"VirZuvovaz\"/></QUELTA>", 4, 0 },
        { "foreign application", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"Other\"/></QUELTA>", 99, 0 },
        { "foreign application without type", "<QUELTA><QUELTA_HEADER XML_ZUVOVAZ_APP=\"Other\"/></QUELTA>", 99, 0 },
        { "brand by name wins", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\" XML_OEM=\"Ruvo\" XML_OEM_ID=\"6\"/></QUELTA>", 4, 3 },
        { "unknown brand name falls back", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\" XML_OEM=\"Nobody\" XML_OEM_ID=\"6\"/></QUELTA>", 4, 6 },
        { "huge type saturates", "<QUELTA><QUELTA_HEADER XML_TYPE=\"99999999999999\"/></QUELTA>", 2147483647, 0 },
    };

    for (auto& c : cases)
    {
        auto file = writeFile ("case.xml", c.text);
        juce::String app, version;
        auto oem = QueltaOemIDQuelta;
        EXPECT_EQ ((int) XXMLUtility::XretrieverQueltaXMLType (file, app, version, oem), c.type) << c.name;
        EXPECT_EQ ((int) oem, c.brand) << c.name;
    }
}

TEST (XmlFrame, HeaderReaderLeavesOutputsAloneForUnusableFiles)
{
    auto folder = HVTest::XmakeScratchFolder ("unusable");
    const std::pair<const char*, const char*> files[] =
    {
        { "not-xml.xml", "\x01\x02 this is not xml <<<" },
        { "wrong-root.xml", "<PROJECT><QUELTA_HEADER XML_TYPE=\"4\"/></PROJECT>" },
        { "no-header.xml", "<QUELTA><SOMETHING XML_TYPE=\"4\"/></QUELTA>" },
        { "truncated.xml", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"" },
    };

    for (auto& f : files)
    {
        auto file = folder.getChildFile (f.first);
        file.replaceWithText (f.second);
        juce::String app ("keep"), version ("keep");
        auto oem = QueltaOemIDZorvik;
        EXPECT_EQ (XXMLUtility::XretrieverQueltaXMLType (file, app, version, oem), QueltaXMLTypeUnknown) << f.first;
        EXPECT_EQ (app, "keep");
        EXPECT_EQ (version, "keep");
        EXPECT_EQ (oem, QueltaOemIDZorvik);
    }

    juce::String app, version;
    auto oem = QueltaOemIDQuelta;
    EXPECT_EQ (XXMLUtility::XretrieverQueltaXMLType (folder.getChildFile ("missing.xml"), app, version, oem), QueltaXMLTypeUnknown);
    EXPECT_EQ (XXMLUtility::XretrieverQueltaXMLType (folder, app, version, oem), QueltaXMLTypeUnknown);
}

TEST (XmlFrame, BackupRotationKeepsTheThreeNewestEarlierContents)
{
    auto file = HVTest::XmakeScratchFolder ("backup").getChildFile ("Project.pjxml");

    file.replaceWithText ("v1");
    XXMLUtility::XbackupFile (file);
    EXPECT_EQ (XXMLUtility::XgetBackupFile (file, 1).loadFileAsString(), "v1");
    EXPECT_FALSE (XXMLUtility::XgetBackupFile (file, 2).exists());
    EXPECT_EQ (XXMLUtility::XgetBackupFile (file, 1).getFileName(), "Project.pjxml_Backup_1");

    for (auto version : { "v2", "v3", "v4" })
    {
        file.replaceWithText (version);
        XXMLUtility::XbackupFile (file);
    }

    EXPECT_EQ (XXMLUtility::XgetBackupFile (file, 1).loadFileAsString(), "v4");
    EXPECT_EQ (XXMLUtility::XgetBackupFile (file, 2).loadFileAsString(), "v3");
    EXPECT_EQ (XXMLUtility::XgetBackupFile (file, 3).loadFileAsString(), "v2");
    EXPECT_FALSE (XXMLUtility::XgetBackupFile (file, 4).exists());
}

TEST (XmlFrame, AKillDuringBackupsNeverLeavesAPartialGeneration)
{
    // A child process saves versions of a 2 MB file and backs each up, as the project save does,
    // until it is killed at a random moment; every backup generation left behind must be one
    // whole version. A copy straight into generation 1 is cut by most of these kills.
    const auto folder = HVTest::XmakeScratchFolder ("backup-kill");
    const auto file = folder.getChildFile ("Project.pjxml");
    constexpr size_t C_fill = 2u * 1024u * 1024u;

    const auto version = [] (int n)
    {
        return "V" + std::to_string (n) + "\n" + std::string (C_fill, (char) ('a' + n % 26)) + "END\n";
    };
    const auto whole = [&version] (const std::string& bytes)
    {
        const auto number = std::atoi (bytes.c_str() + (bytes.empty() ? 0 : 1));
        return number > 0 && bytes == version (number);
    };

    std::mt19937 random (34);
    int generationsSeen = 0;

    for (int kill = 0; kill < 24; ++kill)
    {
        // Each round starts without backups, so the wait below is for this child's first one.
        for (int generation = 1; generation <= 3; ++generation)
            XXMLUtility::XgetBackupFile (file, generation).deleteFile();

        const auto started = std::chrono::steady_clock::now();
        const auto child = ::fork();
        ASSERT_GE (child, 0);

        if (child == 0)
        {
            for (int n = 1;; ++n)
            {
                const auto text = version (n + kill * 1000);
                file.replaceWithData (text.data(), text.size());
                XXMLUtility::XbackupFile (file);
            }
        }

        // Once the first backup exists, the kill falls at a random moment of the next few saves,
        // however long a save takes on this machine and build.
        for (int waited = 0; waited < 6000 && ! XXMLUtility::XgetBackupFile (file, 1).existsAsFile(); ++waited)
            ::usleep (10000);

        const auto firstSave = std::chrono::duration_cast<std::chrono::microseconds> (std::chrono::steady_clock::now() - started).count();
        const auto window = std::max<long long> (150000, 3 * firstSave);
        ::usleep ((useconds_t) ((long long) random() % window));
        ::kill (child, SIGKILL);
        int status = 0;
        ASSERT_EQ (::waitpid (child, &status, 0), child);

        for (int generation = 1; generation <= 3; ++generation)
        {
            const auto backup = XXMLUtility::XgetBackupFile (file, generation);

            if (backup.existsAsFile())
            {
                ++generationsSeen;
                const auto bytes = HVTest::XreadBytes (backup);
                ASSERT_TRUE (whole (bytes)) << "kill " << kill << ": generation " << generation << " holds "
                                            << bytes.size() << " bytes, starting " << bytes.substr (0, 10);
            }
        }
    }

    EXPECT_GT (generationsSeen, 24);   // the kills came while backups were being made
}

TEST (XmlFrame, BackupOfAMissingFileStillShiftsGenerations)
{
    auto file = HVTest::XmakeScratchFolder ("backup-missing").getChildFile ("Gone.pjxml");
    XXMLUtility::XgetBackupFile (file, 1).replaceWithText ("old1");

    XXMLUtility::XbackupFile (file);

    EXPECT_FALSE (XXMLUtility::XgetBackupFile (file, 1).exists());
    EXPECT_EQ (XXMLUtility::XgetBackupFile (file, 2).loadFileAsString(), "old1");
}

TEST (XUtilityParse, AtoiRulesWithoutLocaleOrOverflow)
{
    const std::pair<const char*, int> cases[] =
    {
        { "12", 12 }, { "  -7", -7 }, { "+5", 5 }, { "12abc", 12 }, { "", 0 }, { "abc", 0 },
        { "- 1", 0 }, { "2147483647", 2147483647 }, { "2147483648", 2147483647 },
        { "-2147483648", -2147483647 - 1 }, { "-99999999999", -2147483647 - 1 },
    };

    for (auto& c : cases)
        EXPECT_EQ (XUtility::XparseInt (c.first), c.second) << c.first;
}

TEST (XmlFrame, HeaderReaderNeverOpensFilesTheDocumentNames)
{
    auto folder = HVTest::XmakeScratchFolder ("entities");
    folder.getChildFile ("secret.txt").replaceWithText ("4");

    // An external entity would pull another file's content into XML_TYPE.
    auto file = folder.getChildFile ("external.xml");
    file.replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE QUELTA [<!ENTITY t SYSTEM \"secret.txt\">]>\n"
                          "<QUELTA><QUELTA_HEADER XML_TYPE=\"&t;\"/></QUELTA>");

    juce::String app, version;
    auto oem = QueltaOemIDQuelta;
    EXPECT_EQ (XXMLUtility::XretrieverQueltaXMLType (file, app, version, oem), QueltaXMLTypeUnknown);
}
