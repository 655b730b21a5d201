#pragma once

#include "gui/controls/XControlWidgetMaths.h"
#include "gui/controls/XGUIControlComponent.h"

class XControlButtonComponent;

/**
    The view of a button control in one of thirteen types: action buttons (1, 2, 3, 7, 9) write
    the control's action value on every release; toggles (4, 5, 6, 8, 10) write the other end of
    the range; press-and-hold buttons (11, 12, 13) write ON at the press, hold it for at least
    the minimum hold time and, with a repeat time, alternate OFF and ON while held. Text buttons
    are rectangular or round; image buttons (7, 8, 12) draw the model's pictures, or the blank
    image when a picture cannot be had.

    Pictures named in a project file are looked for only in the application data folder and
    the embedded resources; a name just typed into the property grid may name any file. Only
    PNG or JPEG pictures up to 4096 x 4096 are decoded.

    The hold runs on a monotonic clock. A press lost without its release (the widget covered,
    its mode changed, the view going away) ends the hold and writes OFF if the hold left the
    control ON.

    Message thread only.

    @see XControlButtonComponent, XControlWidgetMaths::XPressHoldSchedule
*/
class XGUIControlButtonComponent : public XGUIControlComponent,
                                   private juce::Timer
{
public:
    explicit XGUIControlButtonComponent (XComponent* model);
    ~XGUIControlButtonComponent() override;

    void XobjectInitialize() override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void xcontrolMouseDown (const juce::MouseEvent& event) override;
    void xcontrolMouseUp (const juce::MouseEvent& event) override;

    /** The model as a button, or null. */
    XControlButtonComponent* XgetButtonModel() const noexcept;

    /** ON: (current != minimum) exclusive-or REVERSE. */
    bool XisOn() const;
    int XgetOnValue() const;
    int XgetOffValue() const;

    /** The clock of the hold (milliseconds, monotonic); tests install their own. */
    void XsetClock (std::function<juce::int64()> clock);

    /** The timer step (what the toolkit's timer calls; tests call it directly). */
    void timerCallback() override;

    /** The one-shot delay the hold last asked for (0: stopped). */
    int XgetPendingTimerMs() const noexcept   { return pendingTimerMs; }

    int buttonType = 0;
    bool pressed = false;
    juce::Image onImage;
    int onImageWidth = 0, onImageHeight = 0;
    int holdTime = 50;
    int repeatTime = 0;
    juce::Colour offColour;
    XControlWidgetMaths::XPressHoldSchedule hold;

protected:
    void xpressLost() override;

private:
    void xprepareImageCache();
    bool xloadImageData (bool onImage);
    void xreadTimes();
    void xapplyCursor();

    void xlogUnknownType (const char* operation);

    int pendingTimerMs = 0;
    bool unknownTypeLogged = false;
    bool imageWarningLogged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlButtonComponent)
};
