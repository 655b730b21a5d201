#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingDialog.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingScreen.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"

#include <vector>

namespace
{
    class XRecordedBoxes : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            shown.add (message);
            return true;
        }

        juce::StringArray shown;
    };

    struct XRecordingListener : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int type, int result) override { heard.push_back ({ type, result }); }
        std::vector<std::pair<int, int>> heard;
    };

    class XIPMappingDialogTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            previousBoxes = XMessageBox::XsetPresenter (&boxes);
            dialog = XZuvovazDeviceIPMappingDialog::XgetInstance();
            dialog->dialogType = 100;
            dialog->resultListeners.add (&listener);
        }

        void TearDown() override
        {
            XZuvovazDeviceIPMappingDialog::XdeleteInstance();
            XMessageBox::XsetPresenter (previousBoxes);
        }

        /** Descriptions of the given types, named "P0", "P1", ... */
        juce::Array<XGenericParameterIDDescription*>* xdescribe (std::initializer_list<int> types)
        {
            descriptions.clear();
            pointers.clear();

            for (auto type : types)
            {
                auto* d = descriptions.add (new XGenericParameterIDDescription());
                d->dataType = type;
                d->name = "P" + juce::String (descriptions.size() - 1);
                pointers.add (d);
            }

            return &pointers;
        }

        static XZuvovazDeviceIPMappingScreen& screen() { return *XZuvovazDeviceIPMappingDialog::C_genericScreen; }

        static void xtype (juce::TextEditor& editor, const juce::String& text)
        {
            editor.setText (text, false);
            screen().textEditorReturnKeyPressed (editor);
        }

        XRecordedBoxes boxes;
        XMessageBoxPresenter* previousBoxes = nullptr;
        XRecordingListener listener;
        XZuvovazDeviceIPMappingDialog* dialog = nullptr;
        juce::OwnedArray<XGenericParameterIDDescription> descriptions;
        juce::Array<XGenericParameterIDDescription*> pointers;
    };
}

TEST_F (XIPMappingDialogTest, ADeviceWithoutDescriptionsShowsOnlyTheAddressGroup)
{
    juce::String ip ("10.77.0.5");
    dialog->XsetupDialog (ip, nullptr, nullptr);

    EXPECT_EQ (screen().XgetNumRows(), 0);
    EXPECT_EQ (screen().getHeight(), 65);
    EXPECT_EQ (XZuvovazDeviceIPMappingDialog::XgetDialogSize (0), juce::Rectangle<int> (640, 130));
    EXPECT_EQ (screen().ipEditor.getText(), "10.77.0.5");
    EXPECT_EQ (XModalDialog::XgetCloseResult (dialog), 1) << "closing the window must not act as Ok";
}

TEST_F (XIPMappingDialogTest, AddressFieldKeepsValidAddressesAndWarnsOtherwise)
{
    dialog->XsetupDialog ("10.77.0.5", nullptr, nullptr);
    auto& ip = screen().ipEditor;

    xtype (ip, "10.0.0.5");
    EXPECT_EQ (screen().XgetIPText(), "10.0.0.5");

    for (auto* bad : { "10.0.0", "0.0.0.0" })
    {
        xtype (ip, bad);
        EXPECT_EQ (ip.getText(), "10.0.0.5") << bad;
    }

    EXPECT_EQ (boxes.shown, juce::StringArray ({ "Invalid IP address format. Please retry.", "Invalid IP address format. Please retry." }));

    ip.setText ("", false);
    screen().textEditorFocusLost (ip);
    EXPECT_EQ (ip.getText(), "10.0.0.5") << "clearing the field brings the address back";

    ip.setText ("10.9.9.9", false);
    screen().textEditorEscapeKeyPressed (ip);
    EXPECT_EQ (ip.getText(), "10.0.0.5") << "Escape discards the typed text";
}

TEST_F (XIPMappingDialogTest, ThreeParametersGiveThreeRowsAndOkAloneCopiesTheEdits)
{
    XDeviceGenericParameterID device;
    const juce::uint8 bytes[] = { 0x01 };
    device.XaddDeviceAttr (bytes, 1);
    device.XaddDeviceAttr ((juce::int8) 0);
    device.XaddDeviceAttr (false);

    dialog->XsetupDialog ("10.77.0.5", &device, xdescribe ({ 1, 6, 11 }));
    ASSERT_EQ (screen().XgetNumRows(), 3);
    EXPECT_EQ (screen().getHeight(), 180);
    EXPECT_EQ (XZuvovazDeviceIPMappingDialog::XgetDialogSize (3), juce::Rectangle<int> (640, 255));
    EXPECT_EQ (screen().nameLabels[1]->getText(), "P1 :");
    EXPECT_EQ (screen().typeLabels[0]->getText(), "Binary Data (Hex)");
    EXPECT_EQ (screen().typeLabels[1]->getText(), "Signed 8 bit Integer");
    EXPECT_EQ (screen().valueEditors[0]->getText(), "01");

    xtype (*screen().valueEditors[0], "1 A ff 100");
    xtype (*screen().valueEditors[1], "200");
    xtype (*screen().valueEditors[2], "5");
    EXPECT_EQ (screen().valueEditors[0]->getText(), "01 0a ff 00");
    EXPECT_EQ (screen().valueEditors[1]->getText(), "-56");
    EXPECT_EQ (screen().valueEditors[2]->getText(), "1");

    // Cancel: the device keeps its values even after accepted edits.
    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (device.XgetDeviceAttrLength (0), 1u);
    EXPECT_EQ (device.XgetDeviceAttributes().XgetValueText (1), "0");

    dialog->XsetupDialog ("10.77.0.5", &device, xdescribe ({ 1, 6, 11 }));
    xtype (*screen().valueEditors[1], "200");
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (device.XgetDeviceAttributes().XgetValueText (1), "-56");

    ASSERT_EQ (listener.heard.size(), 2u);
    EXPECT_EQ (listener.heard[0], std::make_pair (100, 1));
    EXPECT_EQ (listener.heard[1], std::make_pair (100, 0));
}

TEST_F (XIPMappingDialogTest, RowsFollowTheDescriptionsAndHostileTypesShowAndStoreNothing)
{
    XDeviceGenericParameterID device;
    device.XaddDeviceAttr ((juce::uint8) 7);
    device.XaddDeviceAttr ((juce::uint8) 8);

    dialog->XsetupDialog ({}, &device, xdescribe ({ 2, 2, 2, 2, 2 }));
    EXPECT_EQ (screen().XgetNumRows(), 5);
    EXPECT_EQ (screen().valueEditors[4]->getText(), "") << "no attribute behind the fifth row";

    dialog->XsetupDialog ({}, &device, xdescribe ({ 99, 2 }));
    EXPECT_EQ (screen().XgetNumRows(), 2);
    EXPECT_EQ (screen().getChildren().size(), 2 + 2 * 3) << "surplus rows are removed with all their widgets";
    EXPECT_EQ (screen().typeLabels[0]->getText(), "");
    EXPECT_EQ (screen().valueEditors[0]->getText(), "");

    xtype (*screen().valueEditors[0], "42");
    EXPECT_EQ (device.XgetDeviceAttributes().XgetValueText (0), "7");
    EXPECT_EQ (screen().valueEditors[1]->getText(), "8");

    dialog->XsetupDialog ({}, nullptr, nullptr);
    EXPECT_EQ (screen().XgetNumRows(), 0);
    EXPECT_EQ (screen().getChildren().size(), 2);
}

TEST_F (XIPMappingDialogTest, ItsButtonsHoldTheirTextsInEachLanguage)
{
    // "Abbrechen" is wider than the 70 pixels the buttons had; they keep 80 pixels between them.
    for (int language : { 0, 1, 3 })
    {
        XZuvovazDeviceIPMappingDialog::XdeleteInstance();
        const juce::ScopedValueSetter<int> labels (XLabelText::C_CurrentLanguage, language);
        auto* shown = XZuvovazDeviceIPMappingDialog::XgetInstance();
        shown->setSize (640, 205);

        for (auto* button : { &shown->okButton, &shown->cancelButton })
            EXPECT_GE (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, button->getHeight(), 0))
                << "language " << language << ": \"" << button->getButtonText() << "\"";

        EXPECT_EQ (shown->cancelButton.getX() - shown->okButton.getRight(), 80) << "language " << language;
        EXPECT_EQ (shown->okButton.getY(), 205 - 39);
    }
}
