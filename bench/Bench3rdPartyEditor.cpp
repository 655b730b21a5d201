#include <benchmark/benchmark.h>

#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyScreen.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"

// The 3rd-party command editor with a hex write command of 1,024 characters (341 bytes with a
// start byte, an end byte, a two-byte sum and a value field): one keystroke converts, rebuilds
// the position lists and reloads every field (target: under 5 ms); the screen with the
// command's preview painted (target: under 16 ms).

namespace
{
    struct XEditorRig
    {
        XEditorRig()
        {
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XGUIConstant::XinitializeConstant();

            auto* parameter = new XDSP3rdPartyParameterID();
            parameter->deviceIP = "10.77.0.30";
            parameter->port = 5000;
            parameter->stringFormat = 1;
            parameter->writeEnabled = true;
            parameter->valueFormat = Quelta3rdPartyValueFormatInt16;
            parameter->writeValueStart = 3;
            parameter->writeValueLength = 2;
            bool changed = false;
            parameter->XsetStartBytesCustom (0x02, changed);
            parameter->XsetStartByteType (Quelta3rdPartyStringStartCustom, changed);
            parameter->XsetEndByteType (Quelta3rdPartyStringEndCR, changed);
            parameter->XsetCheckSumType (Quelta3rdPartyCheckSumIncludeStartByte, changed);
            parameter->XsetCheckSumStart (10, changed);
            parameter->XsetCheckSumLength (2, changed);
            dial.controlType = 2;
            dial.dspParameters.add (parameter);

            dialog = XZuvovaz3rdPartyDialog::XgetInstance();
            dialog->XsetupDialog (&dial, parameter);
            screen = XZuvovaz3rdPartyDialog::C_3rdPartyScreen;
            screen->setBounds (0, 0, 825, 965);
            text = juce::String::repeatedString ("a5 ", 341) + "7";   // 1,024 characters
            screen->writeEditor.setText (text, false);
            screen->textEditorTextChanged (screen->writeEditor);
        }

        ~XEditorRig()   { XZuvovaz3rdPartyDialog::XdeleteInstance(); }

        XControlDialComponent dial;
        XZuvovaz3rdPartyDialog* dialog = nullptr;
        XZuvovaz3rdPartyScreen* screen = nullptr;
        juce::String text;
    };

    void BM_3rdPartyEditorKeystrokeIn1024ByteHexCommand (benchmark::State& state)
    {
        XEditorRig rig;
        bool flip = false;

        for (auto _ : state)
        {
            // Alternate the last digit, so every keystroke is a real change.
            flip = ! flip;
            rig.screen->writeEditor.setText (rig.text.dropLastCharacters (1) + (flip ? "8" : "7"), false);
            rig.screen->textEditorTextChanged (rig.screen->writeEditor);
            benchmark::DoNotOptimize (rig.screen->XgetWorkingCopy().binaryWriteCommand.getSize());
        }
    }

    void BM_3rdPartyEditorPreviewPaint (benchmark::State& state)
    {
        XEditorRig rig;
        juce::Image image (juce::Image::ARGB, 825, 965, true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            rig.screen->paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (300, 470));
        }
    }
}

BENCHMARK (BM_3rdPartyEditorKeystrokeIn1024ByteHexCommand)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_3rdPartyEditorPreviewPaint)->Unit (benchmark::kMillisecond);
