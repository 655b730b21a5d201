#include "XDSPTestSupport.h"

#include "foundation/XSystemSetting.h"

#include <sys/stat.h>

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
    const juce::File other ("/dev/shm");
    struct stat a {}, b {};
    XSystemSetting::XgetApplicationDataFolder().createDirectory();

    if (! other.isDirectory() || ::stat (other.getFullPathName().toRawUTF8(), &a) != 0
        || ::stat (XSystemSetting::XgetApplicationDataFolder().getFullPathName().toRawUTF8(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to export to beside " << XSystemSetting::XgetApplicationDataFolder().getFullPathName();

    auto targetFolder = other.getChildFile ("hv-dspxml-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
    ASSERT_TRUE (targetFolder.createDirectory());
    auto target = targetFolder.getChildFile ("x.dspxml");
    juce::String error;
    EXPECT_TRUE (module->XexportCurrentValueToFile (target, error)) << error;
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (targetFolder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left";

    auto blocked = targetFolder.getChildFile ("blocked.dspxml");
    ASSERT_TRUE (blocked.getChildFile ("inside").create().wasOk());
    EXPECT_FALSE (module->XexportCurrentValueToFile (blocked, error)) << "a folder is not replaced";
    EXPECT_EQ (error, "Internal Error. Code=DSP0008\n");
    EXPECT_EQ (targetFolder.getNumberOfChildFiles (juce::File::findFiles), 1) << "nothing left in the user's folder";
    targetFolder.deleteRecursively();
}
