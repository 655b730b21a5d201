#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XControlBaseComponent;
class XScrollWindow;

/**
    The screen of "Control Object Native Control String": the bytes the program sends to set
    the control's parameter to its current value and to read it, as hex text taken once at
    loading from the control's first parameter proxy (empty without one). A parameter that the
    device broadcasts by itself shows only the read string.

    Message thread only.
*/
class XZuvovazNativeControlStringScreen : public juce::Component
{
public:
    XZuvovazNativeControlStringScreen();
    ~XZuvovazNativeControlStringScreen() override;

    void XsetupScreen (XControlBaseComponent* control);

    void paint (juce::Graphics& g) override;
    void resized() override;

    XControlBaseComponent* controlObject = nullptr;
    juce::String writeString, readString;
    bool showWrite = false, showRead = false;
    juce::TextEditor writeBox, readBox;
    int writeTop = 10, readTop = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazNativeControlStringScreen)
};

/**
    "Control Object Native Control String": the native string screen in a scroll window with one
    "Ok" button (result 1). Informs only. One instance, created on first use.

    Message thread only.
*/
class XZuvovazNativeControlStringDialog : public XBaseDialog,
                                          public juce::Component,
                                          public juce::Button::Listener
{
public:
    static XZuvovazNativeControlStringDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    void XsetupDialog (XControlBaseComponent* control);

    juce::Component* XgetDialogComponent() override   { return this; }
    int XgetCloseResult() const override              { return 1; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    juce::TextButton okButton;

    static XZuvovazNativeControlStringScreen* C_nativeScreen;
    static XScrollWindow* C_nativeScroll;

private:
    XZuvovazNativeControlStringDialog();
    friend struct std::default_delete<XZuvovazNativeControlStringDialog>;
    ~XZuvovazNativeControlStringDialog() override;

    static std::unique_ptr<XZuvovazNativeControlStringDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazNativeControlStringDialog)
};
