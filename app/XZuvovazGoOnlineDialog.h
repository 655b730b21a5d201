#pragma once

#include "app/XZuvovazGoOnlineScreen.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    "Load Design to Device(s)": the go-online screen in a scrolling window above "Ok" (load the
    chosen devices, result 0) and "Cancel" (result -1). Closing the window answers like Cancel:
    whoever reads the result asks XwasLoadChosen, since the window's close button ends it with 0
    too. One instance, created on first use and deleted at shutdown (dialog type 1).

    Message thread only.

    @see XZuvovazGoOnlineScreen, XProjectEditorPanel
*/
class XZuvovazGoOnlineDialog : public juce::Component,
                               private juce::Button::Listener
{
public:
    static XZuvovazGoOnlineDialog* XgetInstance();
    static void XdeleteInstance();

    /** Prepares the screen from the device list (see XZuvovazGoOnlineScreen::XprepareScreen)
        and forgets the last choice. Answers the problem lines. */
    juce::String XsetupDialog (const XGoOnlineDeviceList& devices);

    /** True when the last result came from "Ok". */
    bool XwasLoadChosen() const noexcept                   { return loadChosen; }

    XZuvovazGoOnlineScreen& XgetScreen() noexcept          { return *screen; }

    /** Presses "Ok" or "Cancel" as the user would. */
    void XpressOk()                                        { buttonClicked (&okButton); }
    void XpressCancel()                                    { buttonClicked (&cancelButton); }

    void resized() override;
    void paint (juce::Graphics&) override;

    static constexpr int C_dialogType = 1;
    static constexpr int C_titleLabel = 174;

    static XZuvovazGoOnlineDialog* C_Singleton;

private:
    XZuvovazGoOnlineDialog();
    ~XZuvovazGoOnlineDialog() override;
    void buttonClicked (juce::Button*) override;
    void xend (int result);

    bool loadChosen = false;
    std::unique_ptr<XZuvovazGoOnlineScreen> screen;
    std::unique_ptr<XScrollWindow> scroll;
    juce::TextButton okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazGoOnlineDialog)
};
