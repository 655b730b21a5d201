#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XControlBaseComponent;
class XDSP3rdPartyParameterID;

/**
    The screen of the 3rd-party command dialog: the control and parameter it edits, a working
    copy of the parameter, whether the control has ON and OFF values, whether the fields are
    editable and a status. Its editing fields are not in this version: rebuilding the choices
    and reloading the values do nothing but keep the state the widgets set.

    Message thread only.
*/
class XZuvovaz3rdPartyScreen : public juce::Component
{
public:
    XZuvovaz3rdPartyScreen();
    ~XZuvovaz3rdPartyScreen() override;

    void XsetControlObject (XControlBaseComponent* control)        { controlObject = control; }
    void XsetParameterObject (XDSP3rdPartyParameterID* parameter)  { parameterObject = parameter; }
    void XsetTwoValueControl (bool twoValues)                      { twoValueControl = twoValues; }
    void XsetEditable (bool state)                                 { editable = state; }
    void XsetStatus (int newStatus)                                { status = newStatus; }

    /** The copy the screen edits. */
    XDSP3rdPartyParameterID& XgetWorkingCopy();

    void xreconstructComboBox()   {}
    void xreloadValueToScreen()   {}

    /** Height beyond the 700 pixels the dialog gives the screen. */
    int extraHeight = 0;

    XControlBaseComponent* controlObject = nullptr;
    XDSP3rdPartyParameterID* parameterObject = nullptr;
    bool twoValueControl = false;
    bool editable = false;
    int status = 0;

private:
    std::unique_ptr<XDSP3rdPartyParameterID> workingCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyScreen)
};
