#include "XDSPTestSupport.h"

#include "foundation/XSystemSetting.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

using namespace HVTest;

namespace
{
    const juce::String C_header { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUELTA>\n<QUELTA_HEADER XML_TYPE=\"12\"/>" };

    juce::String xfile (const juce::String& body, const juce::String& header = C_header)
    {
        return header + body + "\n</QUELTA>";
    }

    juce::String xparameter (const juce::String& name, int in, int out, int aux, const juce::String& presets)
    {
        return "\n<DSP_PARAMETER  DSP_DEF_NAME=\"" + name + "\" NUM_IN_GROUP=\"" + juce::String (in) + "\" NUM_OUT_GROUP=\""
               + juce::String (out) + "\" NUM_AUX=\"" + juce::String (aux) + "\">" + presets + "\n</DSP_PARAMETER>";
    }

    juce::String xpreset (int id, int value)
    {
        return "\n<PRESET DEF_ID=\"230000\" ID=\"" + juce::String (id) + "\">\n<DSP_V MT=\"3\" C=\"0\" A=\"0\" P=\"1\" V=\""
               + juce::String (value) + "\"></DSP_V>\n</PRESET>";
    }
}

class ModuleValueFile : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        log = std::make_unique<XLogCapture> ("dspxml-data");     // also gives the program its data folder
        XaddModule (41, "Gain", Xparameter (1, "CHANNEL", "DEFAULT=\"0\""));
        folder = XmakeScratchFolder ("dspxml");
        module = Xcreate (41, "G");
    }

    juce::File xwrite (const juce::String& name, const juce::String& text)
    {
        auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    int xvalue (XCompilableComponent* m)
    {
        juce::var value;
        m->XgetCurrentValue (3, 0, 0, 1, value);
        return (int) value;
    }

    std::unique_ptr<XLogCapture> log;
    juce::File folder;
    XDSPCompilableComponent* module = nullptr;
};

TEST_F (ModuleValueFile, ExportWritesTheFileAndAnotherModuleImportsIt)
{
    module->XsetCurrentValue (3, 0, 0, 1, juce::var (42));
    auto target = folder.getChildFile ("gain.dspxml");
    target.replaceWithText ("old");
    juce::String error;
    ASSERT_TRUE (module->XexportCurrentValueToFile (target, error)) << error;
    EXPECT_TRUE (error.isEmpty());

    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.contains ("XML_TYPE=\"12\"")) << text;
    EXPECT_TRUE (text.contains ("\n<DSP_PARAMETER  DSP_DEF_NAME=\"Gain\" NUM_IN_GROUP=\"1\" NUM_OUT_GROUP=\"0\" NUM_AUX=\"0\">"
                                "\n<PRESET DEF_ID=\"230000\" ID=\"1000\">")) << text;
    EXPECT_TRUE (text.endsWith ("\n</DSP_PARAMETER>\n</QUELTA>")) << text;
    EXPECT_FALSE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_DSPParameter.xml").exists());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "nothing left beside the target";

    auto* other = Xcreate (41, "H");
    juce::StringArray calls;
    other->modified = false;
    ASSERT_TRUE (other->XimportCurrentValueFromFile (target, error)) << error;
    EXPECT_EQ (xvalue (other), 42);
    EXPECT_FALSE (other->modified) << "an import marks nothing";
}

TEST_F (ModuleValueFile, ExportNeedsCurrentValues)
{
    module->currentValues.reset();
    auto target = folder.getChildFile ("none.dspxml");
    juce::String error;
    EXPECT_FALSE (module->XexportCurrentValueToFile (target, error));
    EXPECT_EQ (error, "Internal Error. Code=DSP0009\n");
    EXPECT_FALSE (target.exists());
}

/** Files that are refused, with the message the user gets; the values never change. */
TEST_F (ModuleValueFile, RefusedFilesKeepTheValues)
{
    const juce::String mismatch ("Parameter data stored in the file does not patch with the current module. Please try again.");
    const juce::String wrongType ("Invalid DSP parameter file type. Please select the correct file");
    const juce::String internal ("Internal Error. Code=DSP0010\n");

    struct Case { const char* name; juce::String text; juce::String error; };
    const Case cases[] =
    {
        { "other bands", xfile (xparameter ("Gain", 1, 0, 4, xpreset (1000, 7))), mismatch },
        { "name case", xfile (xparameter ("gain", 1, 0, 0, xpreset (1000, 7))), mismatch },
        { "project file", xfile (xparameter ("Gain", 1, 0, 0, xpreset (1000, 7)),
                                 "<?xml version=\"1.0\"?>\n<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/>"), wrongType },
        { "truncated", xfile (xparameter ("Gain", 1, 0, 0, xpreset (1000, 7))).upToFirstOccurrenceOf (" V=\"7", true, false),
          wrongType },
        { "entities", "<?xml version=\"1.0\"?><!DOCTYPE QUELTA [<!ENTITY a \"aaaa\">]>"
                      + xfile (xparameter ("Gain", 1, 0, 0, xpreset (1000, 7))).fromFirstOccurrenceOf ("<QUELTA>", true, false), wrongType },
        { "no header", "<QUELTA>" + xparameter ("Gain", 1, 0, 0, xpreset (1000, 7)) + "</QUELTA>", wrongType },
        { "not xml", "\x01\x02 binary", wrongType },
        { "nested deeply", xfile (xparameter ("Gain", 1, 0, 0, juce::String::repeatedString ("<A>", 200000) + xpreset (1000, 7))),
          wrongType },
        { "preset 0 only", xfile (xparameter ("Gain", 1, 0, 0, xpreset (0, 7))), internal },
        { "no element", xfile ("<OTHER/>"), internal },
    };

    for (const auto& c : cases)
    {
        module->XsetCurrentValue (3, 0, 0, 1, juce::var (5));
        juce::String error;
        EXPECT_FALSE (module->XimportCurrentValueFromFile (xwrite ("case.dspxml", c.text), error)) << c.name;
        EXPECT_EQ (error, c.error) << c.name;
        EXPECT_EQ (xvalue (module), 5) << c.name;
    }

    juce::String error;
    EXPECT_FALSE (module->XimportCurrentValueFromFile (folder.getChildFile ("missing.dspxml"), error));
    EXPECT_EQ (error, internal);
    EXPECT_FALSE (module->XimportCurrentValueFromFile (folder, error)) << "a folder";
}

TEST_F (ModuleValueFile, TheFirstUsablePresetOfTheFirstMatchingElementIsTaken)
{
    juce::String error;
    const auto quoted = juce::String::repeatedString ("<NOTE T=\"a > b\"/>", 100);
    ASSERT_TRUE (module->XimportCurrentValueFromFile (
        xwrite ("siblings.dspxml", xfile (quoted + xparameter ("Gain", 1, 0, 0, xpreset (1000, 10)))), error))
        << "many flat elements are no deep nesting";
    EXPECT_EQ (xvalue (module), 10);

    ASSERT_TRUE (module->XimportCurrentValueFromFile (
        xwrite ("two.dspxml", xfile (xparameter ("Gain", 1, 0, 0, xpreset (1000, 11) + xpreset (1000, 12)))), error));
    EXPECT_EQ (xvalue (module), 11);

    ASSERT_TRUE (module->XimportCurrentValueFromFile (
        xwrite ("second.dspxml", xfile (xparameter ("Gain", 1, 0, 0, xpreset (3, 1)) + xparameter ("Gain", 1, 0, 0, xpreset (1000, 13)))),
        error));
    EXPECT_EQ (xvalue (module), 13) << "the second matching element";
}

TEST_F (ModuleValueFile, AMissingResourceIsLoggedAndChangesNothing)
{
    module->XsetCurrentValue (3, 0, 0, 1, juce::var (5));
    juce::String error;
    module->XimportCurrentValueFromResource ("Gain_Param_xml", error);
    EXPECT_TRUE (log->XcontainsLine ("XCompilableComponent::XimportCurrentValueFromResource: Cannot Parse XML from resource:Gain_Param_xml *** Error : "));
    EXPECT_EQ (xvalue (module), 5);
    EXPECT_TRUE (error.isEmpty());
}

TEST_F (ModuleValueFile, ExportAcrossFileSystemsWritesTheTemporaryFileBesideTheTarget)
{
    // The target folder gets a small file system of its own: a tmpfs mounted in a mount namespace
    // private to one thread, so nothing outside this test sees it and it goes when the thread ends.
    // A copy across file systems deletes the target before writing it again, so on a full disk the
    // user's file came back cut short while the export reported success; written beside the
    // target and renamed over it, the export fails and the old file stays.
    juce::String parameters;
    for (int id = 1; id <= 150; ++id)
        parameters << Xparameter (id, "MODULE", "DEFAULT=\"0\"");
    XaddModule (42, "Wide", parameters);
    auto* wide = Xcreate (42, "W");
    ASSERT_NE (wide, nullptr);
    {
        juce::String error;
        const auto sample = folder.getChildFile ("wide.dspxml");
        ASSERT_TRUE (wide->XexportCurrentValueToFile (sample, error)) << error;
        ASSERT_GT (sample.getSize(), 4096) << "the export must need more room than the one page of the file it replaces";
    }

    XSystemSetting::XgetApplicationDataFolder().createDirectory();
    const auto targetFolder = folder.getChildFile ("other-file-system");
    ASSERT_TRUE (targetFolder.createDirectory());

    juce::String setupFailure;
    std::vector<std::string> failures;

    std::thread worker ([&]
    {
        if (::unshare (CLONE_NEWNS) != 0 || ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount ("hv-test", targetFolder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k") != 0)
        {
            setupFailure = "no private tmpfs: " + juce::String (std::strerror (errno));
            return;
        }

        struct stat data {}, target {};
        if (::stat (XSystemSetting::XgetApplicationDataFolder().getFullPathName().toRawUTF8(), &data) != 0
            || ::stat (targetFolder.getFullPathName().toRawUTF8(), &target) != 0 || data.st_dev == target.st_dev)
        {
            setupFailure = "the tmpfs shares the data folder's file system";
            ::umount (targetFolder.getFullPathName().toRawUTF8());
            return;
        }

        const auto fail = [&failures] (const juce::String& what) { failures.push_back (what.toStdString()); };
        auto file = targetFolder.getChildFile ("x.dspxml");
        juce::String error;

        for (const auto value : { 5, 9 })     // the second export replaces a file already there
        {
            module->XsetCurrentValue (3, 0, 0, 1, juce::var (value));
            if (! module->XexportCurrentValueToFile (file, error))
                fail ("export of " + juce::String (value) + " failed: " + error);
            else if (! file.loadFileAsString().contains ("V=\"" + juce::String (value) + "\""))
                fail ("the file does not hold " + juce::String (value));
        }

        if (targetFolder.getNumberOfChildFiles (juce::File::findFiles) != 1)
            fail ("a temporary file was left beside the target");

        auto blocked = targetFolder.getChildFile ("blocked.dspxml");
        blocked.getChildFile ("inside").create();
        error.clear();
        if (module->XexportCurrentValueToFile (blocked, error))
            fail ("a folder was replaced");
        else if (error != "Internal Error. Code=DSP0008\n")
            fail ("error text: " + error);
        if (targetFolder.getNumberOfChildFiles (juce::File::findFiles) != 1)
            fail ("a failed export left a file in the user's folder");

        // The disk fills up: the export larger than the file it replaces fails and the file stays.
        const auto before = file.loadFileAsString();
        {
            juce::FileOutputStream filler (targetFolder.getChildFile ("filler"));
            const std::vector<char> block (4096, 'f');
            for (int i = 0; i < 32 && filler.write (block.data(), block.size()) && filler.getStatus().wasOk(); ++i)
                filler.flush();
        }
        error.clear();
        if (wide->XexportCurrentValueToFile (file, error))
            fail ("an export onto a full disk reported success");
        if (! file.existsAsFile())
            fail ("the full disk lost the file the export was to replace");
        else if (file.loadFileAsString() != before)
            fail ("the full disk changed the file the export was to replace");
        if (targetFolder.getNumberOfChildFiles (juce::File::findFiles) != 2)
            fail ("a failed export on a full disk left a file in the user's folder");

        ::umount (targetFolder.getFullPathName().toRawUTF8());
    });
    worker.join();

    if (setupFailure.isNotEmpty() && ::geteuid() != 0)
        GTEST_SKIP() << setupFailure << " (needs root)";

    ASSERT_TRUE (setupFailure.isEmpty()) << setupFailure;
    for (const auto& failure : failures)
        ADD_FAILURE() << failure;
}
