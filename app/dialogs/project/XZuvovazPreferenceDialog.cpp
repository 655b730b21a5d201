#include "app/dialogs/project/XZuvovazPreferenceDialog.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XZuvovazPreferenceDialog* XZuvovazPreferenceDialog::C_Singleton = nullptr;
XZuvovazPreferenceGeneralScreen* XZuvovazPreferenceDialog::C_generalScreen = nullptr;
XScrollWindow* XZuvovazPreferenceDialog::C_generalScroll = nullptr;
XZuvovazPreferenceEditingScreen* XZuvovazPreferenceDialog::C_editingScreen = nullptr;
XScrollWindow* XZuvovazPreferenceDialog::C_editingScroll = nullptr;
XZuvovazPreferenceDebugScreen* XZuvovazPreferenceDialog::C_debugScreen = nullptr;
XScrollWindow* XZuvovazPreferenceDialog::C_debugScroll = nullptr;

XZuvovazPreferenceDialog* XZuvovazPreferenceDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazPreferenceDialog();

    return C_Singleton;
}

void XZuvovazPreferenceDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazPreferenceDialog::XZuvovazPreferenceDialog()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth (25);

    C_generalScreen = new XZuvovazPreferenceGeneralScreen();
    C_editingScreen = new XZuvovazPreferenceEditingScreen();
    C_debugScreen = new XZuvovazPreferenceDebugScreen();
    C_generalScroll = new XScrollWindow();
    C_editingScroll = new XScrollWindow();
    C_debugScroll = new XScrollWindow();

    const std::pair<XScrollWindow*, juce::Component*> tabs[] = {
        { C_generalScroll, C_generalScreen }, { C_editingScroll, C_editingScreen }, { C_debugScroll, C_debugScreen }
    };
    const int titles[] = { 214, 412, 379 };

    for (int i = 0; i < 3; ++i)
    {
        tabs[i].first->setViewedComponent (tabs[i].second, false);
        addTab (XLabelText::XgetText (titles[i]), XGUIConstant::C_dialogScreenBackgroundColour, tabs[i].first, false);
    }

    doneButton.setButtonText (XLabelText::XgetText (219));
    doneButton.addListener (this);
    addAndMakeVisible (doneButton);

    // Wider when a language's longest list choice needs it.
    setSize (juce::jmax (580, C_generalScreen->XgetNeededWidth() + 24), 420);
    XLogger::Xlog (XLogLevelDebug, "XZuvovazPreferenceDialog: " + juce::String (getWidth()) + " pixels wide");
}

XZuvovazPreferenceDialog::~XZuvovazPreferenceDialog()
{
    clearTabs();

    for (auto* scroll : { C_generalScroll, C_editingScroll, C_debugScroll })
        scroll->setViewedComponent (nullptr, false);

    delete C_generalScreen;
    delete C_editingScreen;
    delete C_debugScreen;
    delete C_generalScroll;
    delete C_editingScroll;
    delete C_debugScroll;
    C_generalScreen = nullptr;
    C_editingScreen = nullptr;
    C_debugScreen = nullptr;
    C_generalScroll = nullptr;
    C_editingScroll = nullptr;
    C_debugScroll = nullptr;
}

void XZuvovazPreferenceDialog::XactivateCurrentScreen()
{
    switch (currentTab)
    {
        case 1:  C_editingScreen->XactivateScreen(); break;
        case 2:  C_debugScreen->XactivateScreen(); break;
        default: C_generalScreen->XactivateScreen(); break;
    }
}

void XZuvovazPreferenceDialog::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    currentTab = newCurrentTabIndex;
    XLogger::Xlog (XLogLevelInfo, "XZuvovazPreferenceDialog: tab " + juce::String (newCurrentTabIndex) + " shown");

    // Called while the tabs are being added, before every screen exists.
    if (C_generalScreen != nullptr && C_editingScreen != nullptr && C_debugScreen != nullptr)
        XactivateCurrentScreen();
}

void XZuvovazPreferenceDialog::paint (juce::Graphics& g)
{
    juce::TabbedComponent::paint (g);
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}

void XZuvovazPreferenceDialog::resized()
{
    juce::TabbedComponent::resized();
    const auto w = getWidth();
    const auto h = getHeight();

    for (auto* scroll : { C_generalScroll, C_editingScroll, C_debugScroll })
        if (scroll != nullptr)
            scroll->setSize (w - 4, h - 79);

    for (auto* screen : { (juce::Component*) C_generalScreen, (juce::Component*) C_editingScreen, (juce::Component*) C_debugScreen })
        if (screen != nullptr)
            screen->setSize (w < 454 ? 430 : w - 24, screen->getHeight());

    doneButton.setBounds ((w - 74) / 2, h - 49, 70, 30);
}

void XZuvovazPreferenceDialog::buttonClicked (juce::Button* button)
{
    if (button == &doneButton)
        XpressDone();
}

void XZuvovazPreferenceDialog::XpressDone()
{
    auto& settings = XSystemSetting::C_Singleton;

    // A failed save is logged by the settings and keeps the mark, so that the shutdown save
    // tries again.
    if (settings.settingsChanged)
        XSystemSetting::XsaveSystemXML();

    XendDialog (0);
}
