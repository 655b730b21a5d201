// The presets project: two DSP devices whose "Analog In" modules hold their own values under
// presets 1, 2 and 4. The preset manager copies, lists and deletes those values in both devices;
// the project is also the file the end-to-end preset script opens
// (tests/app/data/PresetsProject.pjxml).
//     HV_REGENERATE_GOLDEN=1 HV_TEST_SOURCE_DIR=$PWD build/bin/app_tests --gtest_filter='PresetsProject.TheFixtureFile*'
#include "model/support/XTablesFixture.h"

#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/project/XProjectCompileTestSupport.h"
#include "model/project/XProjectPreset.h"
#include "support/TestEnvironment.h"

using namespace HVTest;

namespace
{
    class PresetsProject : public XTablesFixture
    {
    protected:
        void SetUp() override
        {
            XTablesFixture::SetUp();
            project->name = "Presets";
            ASSERT_TRUE (project->XgetPresetContainer()->XaddProjectPresetData (3, "Night", true));

            // Each device, each preset: its own gain on the first two inputs (device A -1, -2,
            // -4 dB; device B -11, -12, -14 dB for presets 1, 2, 4).
            for (auto* device : { dspA, dspB })
            {
                auto* input = xanalogIn (*device);
                ASSERT_NE (input, nullptr);
                const auto base = device == dspA ? 0 : 10;

                for (int number : { 0, 1, 3 })
                {
                    for (juce::uint8 channel : { (juce::uint8) 0, (juce::uint8) 1 })
                        ASSERT_TRUE (input->XsetCurrentValue (0, channel, 0, 0, juce::var (-(base + number + 1) * 1000)));

                    ASSERT_TRUE (device->XsetCurrentValueToPreset ((juce::uint16) number));
                }

                for (juce::uint8 channel : { (juce::uint8) 0, (juce::uint8) 1 })
                    ASSERT_TRUE (input->XsetCurrentValue (0, channel, 0, 0, juce::var (0)));
            }
        }

        void TearDown() override
        {
            XModalDialog::XsetPresenter (nullptr);
            XModalDialog::C_callbackListener.clear();
            XZuvovazPresetManagerDialog::XdeleteInstance();
            XZuvovazPresetDetailDialog::XdeleteInstance();
            XZuvovazNewPresetDialog::XdeleteInstance();
            XTablesFixture::TearDown();
        }

        static XDSPModuleComponent* xanalogIn (XVirentolDSPDevice& device)
        {
            for (auto* module : device.XgetSchematic()->XgetAllModules())
                if (module->name == "Analog In")
                    return module;

            return nullptr;
        }

        /** The stored gain (thousandths of a dB) of input 1 under preset n (0-based) in the device, or nothing. */
        static juce::var xgain (XVirentolDSPDevice& device, int number)
        {
            auto* preset = xanalogIn (device)->XgetPreset (number);
            auto* value = preset != nullptr ? preset->XgetValue (0x00000000) : nullptr;
            return value != nullptr ? value->value : juce::var();
        }

        juce::StringArray xlisted (int number)
        {
            XZuvovazPresetDetailDialog::XgetInstance();
            auto* screen = XZuvovazPresetDetailDialog::C_presetDetailScreen;
            screen->XloadPreset (project.get(), (juce::uint16) number);
            juce::StringArray cells;

            for (int row = 0; row < screen->getNumRows(); ++row)
                for (int column = 1; column <= 6; ++column)
                    cells.add (screen->XgetCellText (row, column));

            return cells;
        }

        XScriptedMessageBox boxes;
    };
}

TEST_F (PresetsProject, TheFixtureFileIsWhatTheFixtureBuilds)
{
    const auto built = XmakeScratchFolder ("presets-fixture").getChildFile ("Built.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (built));

    const auto fixture = XgetTestDataFile ("app/data/PresetsProject.pjxml");
    XexpectProjectFixture (built, fixture);

    // Read back: presets 1, 2 and 4, each device with its own values under each.
    std::unique_ptr<XProjectContainer> loaded (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_TRUE (loaded->XloadProjectXML (fixture.getFullPathName()));
    auto* presets = loaded->XgetPresetContainer();

    for (int number = 0; number < 5; ++number)
        EXPECT_EQ (presets->XgetProjectPreset ((juce::uint16) number) != nullptr, number != 2 && number != 4) << number;

    juce::Array<XVirentolDSPDevice*> devices;

    for (auto* child : loaded->XgetChildren())
        if (auto* device = dynamic_cast<XVirentolDSPDevice*> (child))
            devices.add (device);

    ASSERT_EQ (devices.size(), 2);
    EXPECT_EQ ((int) xgain (*devices[0], 1), -2000);
    EXPECT_EQ ((int) xgain (*devices[1], 3), -14000);
    EXPECT_TRUE (xgain (*devices[0], 2).isVoid());
}

// What the end-to-end script does through the windows, here on the model: copy 2 to a new 3 in
// both devices, list it, a copy window closed without a choice copies nothing, delete 4.
TEST_F (PresetsProject, CopyListAndDeleteActOnTheValuesOfBothDevices)
{
    juce::StringArray shown;
    XModalDialog::XsetPresenter ([&shown] (juce::Component*, const juce::String& title, bool, bool, int type)
                                 { shown.add (title + ":" + juce::String (type)); });
    auto* presets = project->XgetPresetContainer();
    XZuvovazPresetManagerDialog::XgetInstance()->XsetupDialog (project.get(), presets);
    auto& screen = *XZuvovazPresetManagerDialog::C_managerScreen;
    auto* newPreset = XZuvovazNewPresetDialog::XgetInstance();

    screen.xcopyPreset (1);
    ASSERT_EQ (newPreset->numberBox.getSelectedId(), 3);
    newPreset->buttonClicked (&newPreset->okButton);
    XModalDialog::XdialogExitCallback (2, 2);   // Ok in a window ends with the number chosen

    EXPECT_EQ (xgain (*dspA, 2), xgain (*dspA, 1));
    EXPECT_EQ (xgain (*dspB, 2), xgain (*dspB, 1));
    EXPECT_EQ ((int) xgain (*dspB, 2), -12000);
    EXPECT_EQ (screen.XgetRow (2).name.getText(), "Preset 3");

    const auto source = xlisted (1), copy = xlisted (2);
    EXPECT_FALSE (copy.isEmpty());
    EXPECT_EQ (copy, source);
    EXPECT_TRUE (copy.contains ("DSP A") && copy.contains ("DSP B")) << copy.joinIntoString ("|");
    EXPECT_TRUE (copy.contains ("-2.0dB") && copy.contains ("-12.0dB")) << copy.joinIntoString ("|").substring (0, 400);
    EXPECT_NE (xlisted (0), source) << "each preset keeps its own values: " << source.joinIntoString ("|").substring (0, 400);

    // The copy window closed: the warning, and no preset 5.
    screen.xcopyPreset (1);
    XModalDialog::XdialogExitCallback (XModalDialog::XgetCloseResult (newPreset), 2);
    EXPECT_EQ (boxes.shown.back().message, "Error Copying Preset Data. Please Retry.");
    EXPECT_EQ (presets->XgetProjectPreset (4), nullptr);
    EXPECT_TRUE (xgain (*dspA, 4).isVoid());

    boxes.XqueueAnswer (true);
    screen.xdeletePreset (3);
    EXPECT_EQ (presets->XgetProjectPreset (3), nullptr);
    EXPECT_TRUE (xgain (*dspA, 3).isVoid());
    EXPECT_TRUE (xgain (*dspB, 3).isVoid());
    EXPECT_TRUE (xlisted (3).isEmpty());
    EXPECT_EQ (shown, juce::StringArray ("Copy Preset:2", "Copy Preset:2"));
}

// Hostile presets in the file: a preset number beyond the 200 and a 10,000-character name. The
// project opens with a log line, the manager and the details open on it, and nothing of the
// project changes until the user picks something.
TEST_F (PresetsProject, ANumberBeyondTheRangeAndAHugeNameOpenLogAndChangeNothing)
{
    auto text = XgetTestDataFile ("app/data/PresetsProject.pjxml").loadFileAsString();
    const auto huge = juce::String::repeatedString ("x", 10000);
    ASSERT_TRUE (text.contains ("ID=\"3\" NAME=\"Night\"") && text.contains ("ID=\"0\" NAME=\"Morning\""));
    text = text.replace ("ID=\"3\" NAME=\"Night\"", "ID=\"250\" NAME=\"Night\"")
               .replace ("ID=\"0\" NAME=\"Morning\"", "ID=\"0\" NAME=\"" + huge + "\"");
    const auto file = XmakeScratchFolder ("presets-hostile").getChildFile ("Hostile.pjxml");
    ASSERT_TRUE (file.replaceWithText (text));

    XLogCapture log ("presets-hostile", XLogLevelWarning);
    std::unique_ptr<XProjectContainer> loaded (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_TRUE (loaded->XloadProjectXML (file.getFullPathName()));
    EXPECT_TRUE (log.XcontainsLine ("ID 250 is no preset number")) << log.XgetText();
    loaded->modified = false;

    juce::StringArray shown;
    XModalDialog::XsetPresenter ([&shown] (juce::Component*, const juce::String& title, bool, bool, int type)
                                 { shown.add (title + ":" + juce::String (type)); });
    auto* presets = loaded->XgetPresetContainer();
    XZuvovazPresetManagerDialog::XgetInstance()->XsetupDialog (loaded.get(), presets);
    auto& screen = *XZuvovazPresetManagerDialog::C_managerScreen;

    EXPECT_EQ (screen.XgetRow (0).name.getText(), huge);
    EXPECT_TRUE (screen.XgetRow (1).copy.isEnabled());
    EXPECT_FALSE (screen.XgetRow (3).name.isEnabled()) << "the number beyond the range fills no row";

    screen.xshowDetails (0);
    EXPECT_GT (XZuvovazPresetDetailDialog::C_presetDetailScreen->getNumRows(), 0);
    EXPECT_EQ (shown, juce::StringArray ("Preset Details:3"));
    EXPECT_FALSE (loaded->modified) << "opening and looking change nothing";
    EXPECT_TRUE (boxes.shown.empty());

    // The first free number is 3 (presets 1 and 2 are held, 250 is no number of the list).
    screen.xcopyPreset (1);
    EXPECT_EQ (XZuvovazNewPresetDialog::XgetInstance()->numberBox.getSelectedId(), 3);
}
