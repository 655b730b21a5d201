#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazWanDeviceDialog.h"
#include "gui/dialogs/XZuvovazWanDeviceScreen.h"
#include "model/core/XBaseObject.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/XNetworkClassRegistry.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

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

    struct XResults : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int, int result) override { results.add (result); }
        juce::Array<int> results;
    };

    class XWanDeviceDialogTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            XregisterNetworkClasses();
            previous = XMessageBox::XsetPresenter (&boxes);
            dialog = XZuvovazWanDeviceDialog::XgetInstance();
            dialog->resultListeners.add (&heard);
            dialog->dialogType = 1;
            screen().XresetForm();
        }

        void TearDown() override
        {
            XZuvovazWanDeviceDialog::XdeleteInstance();
            XMessageBox::XsetPresenter (previous);
        }

        static XZuvovazWanDeviceScreen& screen() { return *XZuvovazWanDeviceDialog::C_wanScreen; }

        /** A search's proxy whose query ended with what the device reported (nothing: no answer). */
        void xqueryEnded (const juce::uint8* mac, const juce::String& name, const juce::String& model)
        {
            screen().deviceID = XZuvovazWanDeviceScreen::C_searchDeviceID;
            ASSERT_TRUE (screen().xreCreateWanProxy());
            auto* id = dynamic_cast<XDevoziDeviceID*> (screen().wanProxy->XgetDeviceID());
            ASSERT_NE (id, nullptr);

            if (mac != nullptr)
                std::copy (mac, mac + 6, id->mac);

            id->name = name;
            id->modelName = model;
            screen().wanProxy->addChangeListener (&screen());
            screen().changeListenerCallback (screen().wanProxy.get());
        }

        XRecordedBoxes boxes;
        XMessageBoxPresenter* previous = nullptr;
        XResults heard;
        XZuvovazWanDeviceDialog* dialog = nullptr;
    };
}

TEST_F (XWanDeviceDialogTest, AnInvalidAddressWarnsEmptiesTheFieldAndQueriesNothing)
{
    EXPECT_EQ (dialog->getWidth(), 600);
    EXPECT_EQ (screen().status.getText(), "Please enter the IP address of remote device.");
    EXPECT_FALSE (screen().connectButton.isEnabled());

    for (auto* bad : { "10.0.0.300", "", "10.0.0", "garbage" })
    {
        screen().ipField.setText (bad, false);
        screen().buttonClicked (&screen().searchButton);
        EXPECT_EQ (screen().ipField.getText(), "") << bad;
        EXPECT_TRUE (screen().searchButton.isEnabled()) << bad;
        EXPECT_EQ (screen().wanProxy, nullptr) << bad;
    }

    ASSERT_EQ (boxes.shown.size(), 4);
    EXPECT_EQ (boxes.shown[0], "Invalid IP address.\n\nPlease enter another IP Address.");
}

TEST_F (XWanDeviceDialogTest, AnAnsweringDeviceIsShownAndConnectIsOfferedOnlyThen)
{
    const juce::uint8 mac[6] = { 0x00, 0x1d, 0xc1, 0x02, 0x03, 0x04 };
    xqueryEnded (mac, "Stage rack", "DVZ-8");

    EXPECT_EQ (screen().macValue.getText(), "00-1D-C1-02-03-04");
    EXPECT_EQ (screen().nameValue.getText(), "Stage rack");
    EXPECT_EQ (screen().modelValue.getText(), "DVZ-8");
    EXPECT_EQ (screen().deviceID, (juce::uint64) 0x001dc1020304);
    EXPECT_EQ (screen().status.getText(), "Remote device detected, press connect button to connects to it.");
    EXPECT_TRUE (screen().connectButton.isEnabled());
    EXPECT_FALSE (screen().wanProxy->XisProxyOnline());

    // Reopening shows the empty form: only a new search offers Connect again.
    screen().XresetForm();
    EXPECT_FALSE (screen().connectButton.isEnabled());
    EXPECT_EQ (screen().macValue.getText(), "");
}

TEST_F (XWanDeviceDialogTest, ASilentDeviceIsNotFoundAndCancelEndsWithMinusOne)
{
    xqueryEnded (nullptr, {}, {});
    EXPECT_EQ (screen().deviceID, 0u);
    EXPECT_EQ (screen().status.getText(), "Device not found. Please retry.");
    EXPECT_FALSE (screen().connectButton.isEnabled());
    EXPECT_TRUE (screen().searchButton.isEnabled());

    screen().buttonClicked (&screen().connectButton);
    EXPECT_TRUE (heard.results.isEmpty()) << "Connect without a device does nothing";

    screen().buttonClicked (&screen().cancelButton);
    EXPECT_EQ (heard.results, juce::Array<int> ({ -1 }));
    EXPECT_EQ (dialog->XgetCloseResult(), -1);
}

TEST_F (XWanDeviceDialogTest, AProxyStillHeldByItsQueryOutlivesANewSearch)
{
    screen().deviceID = XZuvovazWanDeviceScreen::C_searchDeviceID;
    ASSERT_TRUE (screen().xreCreateWanProxy());
    XDeviceProxy::Ptr heldByQuery = screen().wanProxy;

    ASSERT_TRUE (screen().xreCreateWanProxy());
    EXPECT_NE (screen().wanProxy, heldByQuery);
    EXPECT_EQ (heldByQuery->getReferenceCount(), 1) << "the earlier proxy lives on with its query alone";

    // Its late change message is not taken for the new search.
    heldByQuery->sendSynchronousChangeMessage();
    EXPECT_EQ (screen().status.getText(), "Please enter the IP address of remote device.");
}

TEST_F (XWanDeviceDialogTest, ButtonsHoldTheirTextsInEachLanguageOnceADeviceIsFound)
{
    const HVTest::XProgramLookAndFeel lookAndFeel;
    const juce::uint8 mac[6] = { 0x00, 0x1d, 0xc1, 0x02, 0x03, 0x04 };

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const HVTest::XLanguageScope scope (language);
        SCOPED_TRACE ("language " + juce::String (language));

        // Made in the language, as the program makes it after its start.
        XZuvovazWanDeviceDialog::XdeleteInstance();
        dialog = XZuvovazWanDeviceDialog::XgetInstance();
        screen().XresetForm();
        xqueryEnded (mac, "Stage rack", "DVZ-8");
        ASSERT_TRUE (screen().connectButton.isEnabled());

        for (auto* button : { &screen().searchButton, &screen().connectButton, &screen().cancelButton })
        {
            EXPECT_GE (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, button->getHeight(), 70)) << button->getButtonText();
            EXPECT_LE (button->getRight(), screen().getWidth()) << button->getButtonText();
        }

        // Connect ends where it always ends, Cancel starts where it always starts.
        const auto m = (screen().getWidth() - 60) / 2;
        EXPECT_EQ (screen().connectButton.getRight(), m);
        EXPECT_EQ (screen().cancelButton.getX(), m + 60);
        EXPECT_EQ (screen().searchButton.getX(), 455);
        EXPECT_GE (screen().connectButton.getX(), 10);
    }
}
