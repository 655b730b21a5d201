#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"
#include "gui/dialogs/XAsyncControlPageSizeDialog.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XControlPanelCANContainer.h"
#include "model/identities/XUniqueName.h"
#include "model/panels/XPanelTestSupport.h"

using namespace HVTest;

namespace
{
    /** Answers question boxes with a scripted answer and remembers every box's message. */
    class XScriptedAnswers : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            shown.add (message);
            return answer;
        }

        void XpresentInfoBox (const juce::String&, const juce::String& message, const juce::String&) override
        {
            shown.add (message);
        }

        juce::StringArray shown;
        bool answer = true;
    };

    struct XResults : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int, int result) override { results.add (result); }
        juce::Array<int> results;
    };

    class XPageDialogsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            previous = XMessageBox::XsetPresenter (&boxes);
        }

        void TearDown() override
        {
            XAsyncControlPageSizeDialog::XdeleteInstance();
            XAsyncCANPanelConfigDialog::XdeleteInstance();
            XMessageBox::XsetPresenter (previous);
        }

        static void xtype (juce::TextEditor& field, juce::TextEditor::Listener& dialog, const juce::String& text)
        {
            field.setText (text, false);
            dialog.textEditorReturnKeyPressed (field);
        }

        XScriptedAnswers boxes;
        XMessageBoxPresenter* previous = nullptr;
        XResults heard;
    };

    const int C_widths[] = { 800, 1024 };
    const int C_heights[] = { 480, 600 };
}

TEST_F (XPageDialogsTest, PageSizeFieldsAcceptOnlyTwoHundredToThreeThousand)
{
    auto* dialog = XAsyncControlPageSizeDialog::XgetInstance();
    dialog->XprepareDialog (640, 480, {}, nullptr, nullptr, true);
    EXPECT_TRUE (dialog->widthField.isEnabled());
    EXPECT_EQ (dialog->getWidth(), 350);

    const struct { const char* typed; int width; } cases[] = {
        { "199", 640 }, { "3001", 640 }, { "200", 200 }, { "3000", 3000 }, { "0800", 800 }, { "8a0", 800 }, { "-800", 800 }, { "", 800 },
    };

    for (auto& c : cases)
    {
        xtype (dialog->widthField, *dialog, c.typed);
        EXPECT_EQ (dialog->width, c.width) << c.typed;
        EXPECT_EQ (dialog->widthField.getText(), juce::String (c.width)) << c.typed;
    }

    dialog->heightField.setText ("999", false);
    dialog->textEditorEscapeKeyPressed (dialog->heightField);
    EXPECT_EQ (dialog->heightField.getText(), "480") << "Escape only restores the field";
}

TEST_F (XPageDialogsTest, PresetsFillTheFieldsAndTheCustomEntryOpensThem)
{
    auto* dialog = XAsyncControlPageSizeDialog::XgetInstance();
    dialog->resultListeners.add (&heard);
    dialog->XprepareDialog (1024, 600, { "Small", "Large" }, C_widths, C_heights, true);
    EXPECT_EQ (dialog->presetBox.getSelectedId(), 2);
    EXPECT_FALSE (dialog->widthField.isEnabled());

    dialog->presetBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (dialog->width, 800);
    EXPECT_EQ (dialog->heightField.getText(), "480");

    dialog->presetBox.setSelectedId (XAsyncControlPageSizeDialog::C_customSizeID, juce::sendNotificationSync);
    EXPECT_TRUE (dialog->widthField.isEnabled());
    EXPECT_EQ (dialog->width, 800) << "the custom entry keeps the last size";

    // A size no preset has, and no custom size: nothing selected, fields locked, Ok keeps it.
    dialog->XprepareDialog (700, 500, { "Small", "Large" }, C_widths, C_heights, false);
    EXPECT_EQ (dialog->presetBox.getSelectedId(), 0);
    EXPECT_FALSE (dialog->heightField.isEnabled());
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (dialog->width, 700);

    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (dialog->width, 0);
    EXPECT_EQ (dialog->height, 0);
    EXPECT_EQ (heard.results, juce::Array<int> ({ 0, 1 }));
    EXPECT_EQ (dialog->XgetCloseResult(), 1);
}

TEST_F (XPageDialogsTest, CANPanelDialogProposesTheLowestFreeBusAndRefusesUsedOnes)
{
    auto controller = XmakePanelObject<XCANControllerContainer> (130025);
    ASSERT_NE (controller, nullptr);

    for (juce::uint8 bus : { 0, 1, 3 })
        ASSERT_NE (controller->XcreateSpecificChild ("CAN_B4_xml", "Panel" + juce::String (bus), bus), nullptr);

    auto* dialog = XAsyncCANPanelConfigDialog::XgetInstance();
    dialog->XsetupDialog (controller.get(), nullptr, "Lobby");
    EXPECT_EQ (dialog->busID, 2);
    EXPECT_EQ (dialog->busBox.getSelectedId(), 3);
    EXPECT_EQ (dialog->resourceName, "CAN_B4D1_xml");
    EXPECT_TRUE (dialog->typeBox.isEnabled());

    dialog->busBox.setSelectedId (3 + 1, juce::sendNotificationSync);
    EXPECT_EQ (dialog->busID, 2);
    EXPECT_EQ (dialog->busBox.getSelectedId(), 3);
    EXPECT_EQ (boxes.shown, juce::StringArray ("CAN Bus ID already in use. Please select a different CAN bus ID"));

    dialog->busBox.setSelectedId (9 + 1, juce::sendNotificationSync);
    dialog->typeBox.setSelectedId (3, juce::sendNotificationSync);

    juce::String name, resource;
    juce::uint8 bus = 0;
    dialog->XgetResult (name, resource, bus);
    EXPECT_EQ (name, "Lobby");
    EXPECT_EQ (resource, "CAN_D1_xml");
    EXPECT_EQ (bus, 9);
}

TEST_F (XPageDialogsTest, RenamingLocksTheTypeAndRefusesTheOwnBusIDAndTakenNames)
{
    auto controller = XmakePanelObject<XCANControllerContainer> (130025);
    ASSERT_NE (controller, nullptr);
    controller->XsetNameRegistry (std::make_unique<XUniqueName>());
    auto* door = controller->XcreateSpecificChild ("CAN_B4_xml", "Door", 4);
    ASSERT_NE (controller->XcreateSpecificChild ("CAN_D1_xml", "Hall", 5), nullptr);
    ASSERT_NE (door, nullptr);

    auto* dialog = XAsyncCANPanelConfigDialog::XgetInstance();
    dialog->XsetupDialog (controller.get(), door, "unused");
    EXPECT_EQ (dialog->nameField.getText(), "Door") << "without the bus suffix";
    EXPECT_FALSE (dialog->typeBox.isEnabled());
    EXPECT_EQ (dialog->typeBox.getSelectedId(), 2);
    EXPECT_EQ (dialog->busID, 4);

    dialog->busBox.setSelectedId (7 + 1, juce::sendNotificationSync);
    dialog->busBox.setSelectedId (4 + 1, juce::sendNotificationSync);
    EXPECT_EQ (dialog->busID, 7) << "the panel's own former bus ID counts as used";

    // A taken name: Yes keeps the suggestion (the field still shows the typed text); No brings
    // the last accepted name back.
    const auto taken = controller->XgetChildren()[1] != nullptr ? dynamic_cast<XControlPanelCANContainer*> (controller->XgetChildren()[1])->name : juce::String();
    boxes.answer = true;
    xtype (dialog->nameField, *dialog, taken);
    EXPECT_NE (dialog->name, taken);
    EXPECT_EQ (dialog->name, controller->XobtainAvailableName (taken));
    EXPECT_EQ (dialog->nameField.getText(), taken);

    boxes.answer = false;
    const auto accepted = dialog->name;
    xtype (dialog->nameField, *dialog, taken);
    EXPECT_EQ (dialog->name, accepted);
    EXPECT_EQ (dialog->nameField.getText(), accepted);

    xtype (dialog->nameField, *dialog, "Stage");
    EXPECT_EQ (dialog->name, "Stage");
    EXPECT_EQ (dialog->XgetCloseResult(), 1);
}
