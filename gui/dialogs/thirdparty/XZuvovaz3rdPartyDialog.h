#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XControlBaseComponent;
class XDSP3rdPartyParameterID;
class XScrollWindow;
class XZuvovaz3rdPartyScreen;

/**
    "3rd Party Control Device Config": binds a control to a command of another maker's device.
    Shows XZuvovaz3rdPartyScreen in a scroll window; "Ok" copies the screen's working copy into
    the control's parameter, fills the control's unset maximum, minimum and step from it, and
    ends with 0; "Cancel" ends with 1 and changes nothing. One instance, created on first use.

    Message thread only.
*/
class XZuvovaz3rdPartyDialog : public XBaseDialog,
                               public juce::Component,
                               public juce::Button::Listener
{
public:
    static XZuvovaz3rdPartyDialog* XgetInstance();

    /** Deletes the instance with its screen, and the test dialog first (it may be testing the
        screen's working copy). At shutdown. */
    static void XdeleteInstance();

    /** Loads a control and its parameter (the opener's steps 1 to 5): rights by control kind,
        a fresh working copy, lists and fields. */
    void XsetupDialog (XControlBaseComponent* control, XDSP3rdPartyParameterID* parameter);

    juce::Component* XgetDialogComponent() override   { return this; }
    int XgetCloseResult() const override              { return 1; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    XControlBaseComponent* controlObject = nullptr;
    XDSP3rdPartyParameterID* parameterObject = nullptr;
    juce::TextButton okButton, cancelButton;

    static XZuvovaz3rdPartyScreen* C_3rdPartyScreen;
    static XScrollWindow* C_3rdPartyScroll;

private:
    XZuvovaz3rdPartyDialog();
    friend struct std::default_delete<XZuvovaz3rdPartyDialog>;
    ~XZuvovaz3rdPartyDialog() override;

    static std::unique_ptr<XZuvovaz3rdPartyDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyDialog)
};
