#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "app/XUSBRecoveryFlow.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/support/XTileTestSupport.h"
#include "network/serial/XSerialPort.h"
#include "support/XScriptedFileChooser.h"
#include "support/XLanguageScope.h"

using namespace HVTest;

namespace
{
    // The dialogs shown, as "<type> <title>", instead of windows.
    struct XShownDialogs
    {
        XShownDialogs()
        {
            XModalDialog::XsetPresenter ([this] (juce::Component*, const juce::String& title, bool, bool, int type)
            {
                shown.add (juce::String (type) + " " + title);
            });
        }

        ~XShownDialogs()    { XModalDialog::XsetPresenter (nullptr); }

        juce::StringArray shown;
    };

    struct USBRecoveryFlowDevozi : public ::testing::Test
    {
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            folder = juce::File::createTempFile ("usb-flow");
            ASSERT_TRUE (folder.createDirectory());
            // The one port offered is a path nothing answers on: the test never reaches a port.
            previousPorts = juce::SystemStats::getEnvironmentVariable (XSerialPort::C_portsVariable, {});
            setenv (XSerialPort::C_portsVariable, ("USB console=" + folder.getChildFile ("no-port").getFullPathName()).toRawUTF8(), 1);
        }

        void TearDown() override
        {
            setenv (XSerialPort::C_portsVariable, previousPorts.toRawUTF8(), 1);
            folder.deleteRecursively();
        }

        // Picks the entry of the selection dialog shown and answers it as Ok (result 0).
        void choose (XUSBRecoveryFlow& flow, int dialogType, const juce::String& entry)
        {
            auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
            dialog->selectedIndex = -1;

            for (int i = 0; i < dialog->optionList.getNumItems(); ++i)
                if (dialog->optionList.getItemText (i) == entry)
                    dialog->selectedIndex = i;

            ASSERT_GE (dialog->selectedIndex, 0) << entry;
            flow.XmodalDialogResultCallback (dialogType, 0);
        }

        juce::StringArray entries()
        {
            juce::StringArray texts;
            auto& list = XAsyncUserSelectionDialog::XgetInstance()->optionList;

            for (int i = 0; i < list.getNumItems(); ++i)
                texts.add (list.getItemText (i));

            return texts;
        }

        juce::File folder;
        juce::String previousPorts;
        XScriptedMessageBoxes boxes;
        XShownDialogs dialogs;
        XScriptedFileChooser files;
    };
}

TEST_F (USBRecoveryFlowDevozi, TheBoardChoiceIsTitledInTheCurrentLanguage)
{
    const XLanguageScope german (XLanguageScope::german);
    XUSBRecoveryFlow flow;
    flow.XstartDevoziRecovery();
    EXPECT_EQ (dialogs.shown, juce::StringArray ("13 Devozi-Platinenauswahl"));
}

TEST_F (USBRecoveryFlowDevozi, TheBoardListNamesEveryDevoziBoardAndTheBootsAndOnlyABoardAsksForAFile)
{
    XUSBRecoveryFlow flow;
    flow.XstartDevoziRecovery();
    EXPECT_EQ (dialogs.shown, juce::StringArray ("13 Devozi Board Selection"));
    EXPECT_EQ (entries(), juce::StringArray ({ "Devozi Main Board USB BIOS Update", "Devozi CPU Board USB Firmware Recovery",
                                               "Devozi I/O Board USB BIOS Update", "Devozi TL Front Panel USB BIOS Update",
                                               "Orlina USB BIOS Update", "Kemo BT USB BIOS Update", "Kemo USB USB BIOS Update",
                                               "Kemo XLR USB BIOS Update", "Aurel Amp USB BIOS Update", "Booting recovery mode",
                                               "Booting (Quick Test) diagnostic mode", "Booting (Full Test) diagnostic mode" }));

    // A boot needs no file: straight to the port.
    choose (flow, XUSBRecoveryFlow::C_dialogDevoziBoard, "Booting recovery mode");
    EXPECT_TRUE (files.asked.isEmpty());
    EXPECT_EQ (dialogs.shown[1], "12 Serial Port Selection");
    EXPECT_TRUE (entries().contains ("USB console"));

    // Cancelled at the port: nothing runs.
    flow.XmodalDialogResultCallback (XUSBRecoveryFlow::C_dialogSerialPort, 1);
    EXPECT_EQ (flow.XgetRecoveryDevice(), nullptr);

    // A board asks for its ".xfw" file; no file chosen ends the road before the port.
    flow.XstartDevoziRecovery();
    choose (flow, XUSBRecoveryFlow::C_dialogDevoziBoard, "Devozi I/O Board USB BIOS Update");
    EXPECT_EQ (files.asked.size(), 1);
    EXPECT_TRUE (files.asked[0].endsWith ("|*.xfw"));
    EXPECT_EQ (dialogs.shown.size(), 3) << dialogs.shown.joinIntoString ("|");
}

TEST_F (USBRecoveryFlowDevozi, ADamagedRecoveryFileIsRefusedWithAWarningBeforeAnyPortOpens)
{
    auto file = folder.getChildFile ("board.xfw");
    juce::MemoryBlock bytes (4 + 2 + 256 + 4096, true);     // a CRC of zero matches nothing here
    bytes[4] = 0x60;
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    files.answer = file;

    XUSBRecoveryFlow flow;
    flow.XstartDevoziRecovery();
    choose (flow, XUSBRecoveryFlow::C_dialogDevoziBoard, "Devozi Main Board USB BIOS Update");
    boxes.messages.clear();
    choose (flow, XUSBRecoveryFlow::C_dialogSerialPort, "USB console");

    EXPECT_EQ (boxes.messages, juce::StringArray (XLiteral::XgetText (214)));
    EXPECT_EQ (flow.XgetRecoveryDevice(), nullptr);
    EXPECT_FALSE (dialogs.shown.joinIntoString ("|").contains ("2 Device USB Firmware Recovery"));
}
