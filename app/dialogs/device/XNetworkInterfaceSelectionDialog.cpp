#include "app/dialogs/device/XNetworkInterfaceSelectionDialog.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"

XNetworkInterfaceSelectionDialog* XNetworkInterfaceSelectionDialog::C_Singleton = nullptr;
XNetworkInterfaceSelectionScreen* XNetworkInterfaceSelectionDialog::C_networkScreen = nullptr;
XScrollWindow* XNetworkInterfaceSelectionDialog::C_networkScroll = nullptr;

namespace
{
    constexpr int C_blockHeight = 175;
    constexpr int C_blockWidth = 450;
    constexpr int C_promptText = 27;      // "Select the IP address you would like to use for ..."
    constexpr int C_okLabel = 79;
}

//==============================================================================
XNetworkInterfaceSelectionScreen::XNetworkInterfaceSelectionScreen()
{
    prompt.setText (XLiteral::XgetText (C_promptText), juce::dontSendNotification);
    prompt.setJustificationType (juce::Justification::centred);
    prompt.setFont (juce::Font ((float) (int) XLookAndFeel::C_fontSizeLarge));
    addAndMakeVisible (prompt);

    addressList.setJustificationType (juce::Justification::centred);
    addressList.setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    addAndMakeVisible (addressList);
}

void XNetworkInterfaceSelectionScreen::resized()
{
    const int w = getWidth();
    const int x0 = w >= C_blockWidth + 1 ? (w - C_blockWidth) / 2 : 0;
    const int m = juce::jmin (w, C_blockWidth);

    prompt.setBounds (x0, contentOffset + 20, m, 90);
    addressList.setBounds (x0 + 50, contentOffset + 130, m - 100, 25);
}

//==============================================================================
XNetworkInterfaceSelectionDialog* XNetworkInterfaceSelectionDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XNetworkInterfaceSelectionDialog();

    return C_Singleton;
}

void XNetworkInterfaceSelectionDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XNetworkInterfaceSelectionDialog::XNetworkInterfaceSelectionDialog()
{
    C_networkScreen = new XNetworkInterfaceSelectionScreen();
    C_networkScroll = new XScrollWindow();
    C_networkScroll->setViewedComponent (C_networkScreen, false);
    C_networkScroll->setScrollBarsShown (true, false, true, false);
    addAndMakeVisible (C_networkScroll);

    okButton.setButtonText (XLabelText::XgetText (C_okLabel));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    setSize (460, 250);
}

XNetworkInterfaceSelectionDialog::~XNetworkInterfaceSelectionDialog()
{
    okButton.removeListener (this);

    if (C_networkScroll != nullptr)
        C_networkScroll->setViewedComponent (nullptr, false);

    delete C_networkScreen;
    C_networkScreen = nullptr;
    delete C_networkScroll;
    C_networkScroll = nullptr;
}

void XNetworkInterfaceSelectionDialog::XsetSelectionStringArray (const juce::String& message, const juce::StringArray& addresses)
{
    if (C_Singleton == nullptr || C_networkScreen == nullptr)
        return;

    auto& list = C_networkScreen->addressList;
    list.clear (juce::dontSendNotification);

    for (int i = 0; i < addresses.size(); ++i)
        if (addresses[i].isNotEmpty())
            list.addItem (addresses[i], i + 1);

    if (list.getNumItems() > 0)
        list.setSelectedItemIndex (0, juce::sendNotificationAsync);

    C_networkScreen->prompt.setText (message, juce::dontSendNotification);
}

int XNetworkInterfaceSelectionDialog::XgetSelectedID() const
{
    return C_networkScreen != nullptr ? juce::jmax (0, C_networkScreen->addressList.getSelectedId()) : 0;
}

void XNetworkInterfaceSelectionDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    C_networkScroll->setBounds (C_networkScroll->getX(), C_networkScroll->getY(), w, juce::jmax (0, h - 50));

    const int visible = C_networkScroll->getMaximumVisibleHeight();

    if (visible >= C_blockHeight + 1)
    {
        C_networkScreen->contentOffset = (visible - C_blockHeight) / 2;
        C_networkScreen->setBounds (0, 0, w, visible);
    }
    else
    {
        C_networkScreen->contentOffset = 0;
        C_networkScreen->setBounds (0, 0, w, C_blockHeight);
    }

    C_networkScreen->resized();
    okButton.setBounds ((w - 70) / 2, h - 40, 70, 30);
}

void XNetworkInterfaceSelectionDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        XendDialog (XgetSelectedID());
}
