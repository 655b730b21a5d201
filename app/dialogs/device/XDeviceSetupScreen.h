#pragma once

#include "model/physical/XPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XPhysicalDevice;
class XDeviceProxy;

/** The shared look of the setup pages (device, adapter and Dante screens): group frames, row
    captions, field and child states. Message thread only. */
namespace XDeviceSetupLook
{
    /** A group frame on page at x 50, the page's width - 100 wide, with its title at (55, top + 2).
        A title too long for its 400 px is logged as the look-and-feel logs a squeezed label. */
    void XpaintGroup (juce::Graphics& g, const juce::Component& page, int top, int height, const juce::String& title);

    /** A caption in the large font, left-aligned in (x, y, width, 20) of page. Painted text is no
        label, so it is checked here: a text too long for its width is logged as the look-and-feel
        logs a squeezed label ("text does not fit", XLookAndFeel::XcheckTextFits), and drawn cut
        with an ellipsis. */
    void XpaintRowLabel (juce::Graphics& g, const juce::Component& page, const juce::String& text, int x, int y, int width = 120);

    /** The width of a page's caption column (row captions at x 75, fields after it): the
        minimum while every caption fits it, so that the usual places hold, else the widest
        caption in the large font and a gap of 5. */
    int XcaptionColumnWidth (const juce::StringArray& captions, int minimum = 120);

    /** Enables or disables a field with the field colours of the two states. */
    void XsetFieldEnabled (juce::TextEditor& field, bool enabled);

    /** Makes child a visible child of parent, or hides and removes it. */
    void XshowChild (juce::Component& parent, juce::Component& child, bool shown);
}

/**
    The base of every page of the device setup dialogs: while active it is attached to one
    physical device, follows its change messages and status events, and repaints on status,
    online and test events; it detaches when its dialog deactivates it, when the device is
    destroyed, and when it is deleted. A screen is created once by its dialog and lives as long
    as the dialog.

    Message thread only.

    @see XDeviceSetupDialog
*/
class XDeviceSetupScreen : public XPhysicalDeviceStatusListener,
                           public juce::Component,
                           public juce::ChangeListener,
                           public juce::Button::Listener
{
public:
    XDeviceSetupScreen() = default;
    ~XDeviceSetupScreen() override;

    /** Attaches to device (detaching from any previous one first); never null. Overriders call
        this first and then fill their widgets. Repeatable: a device is listened to once. */
    virtual void XactivateScreen (XPhysicalDevice* device);

    /** Stops listening and forgets the device; nothing without one. Overriders stop their
        own activity (timers, sends) as well, and end any editing first, while the device can
        still be read: the page shows again what the device reported, since nothing typed was
        sent. A page that was left is therefore never still being edited, whatever becomes of
        its device later (its activation starts afresh from the device anyway). */
    virtual void XdeActivateScreen();

    /** The device this page was set up for is being destroyed (told by the device itself while
        the page is attached, and by the dialog to each of its pages): the page leaves any
        editing through XdeActivateScreen, showing again what the device last reported, and
        detaches. The device no longer reads as its own kind then, only its proxy does: a page
        ends its editing from the proxy, or from values it kept while the device was whole.
        Repeatable; message thread only. */
    virtual void XdeviceGone();

    /** The attached device; null while inactive. */
    XPhysicalDevice* XgetDevice() const noexcept        { return currentDevice; }

    void XdeviceOnlineStatusChangedHandler (XComponent*, bool) override        { repaint(); }
    void XdeviceStatusFlagChangedHandler (XComponent*) override                { repaint(); }
    void XdeviceLocalStatusFlagChangedHandler (XComponent*) override           { repaint(); }
    void XdeviceNetworkTestResultChangedHandler (XComponent*) override         { repaint(); }
    void XdeviceDestroyedHandler (XComponent* destroyed) override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override            {}
    void buttonClicked (juce::Button*) override                                {}

protected:
    /** The device's proxy (null without device or proxy). */
    XDeviceProxy* xgetProxy() const;

    /** The proxy's online flag, or the device's own without a proxy; false without device. */
    bool xisOnline() const;

    /** The model name of the proxy's identity; empty without one. */
    juce::String xgetModelName() const;

    /** The name of the proxy's identity (bounded for display); empty without one. */
    juce::String xgetDeviceName() const;

    /** Shared look of the pages. */
    void xpaintGroup (juce::Graphics& g, int top, int height, const juce::String& title) const;
    void xpaintRowLabel (juce::Graphics& g, const juce::String& text, int x, int y, int width = 120) const;
    static void xsetFieldEnabled (juce::TextEditor& field, bool enabled);
    static void xsetListEnabled (juce::ComboBox& list, bool enabled);
    void xshow (juce::Component& child, bool shown);

private:
    XPhysicalDevice* currentDevice = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XDeviceSetupScreen)
};
