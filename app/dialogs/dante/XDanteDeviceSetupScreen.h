#pragma once

#include "app/dialogs/device/XDanteSetupPage.h"
#include "model/core/components/XComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XDanteConnectionDetailDevice;
class XPhysicalDevice;

/**
    The base of the four Dante setup screens (general, network, configuration, channels). A
    screen is attached to at most one Dante connection-detail device at a time: the dialog
    attaches the screen of its visible tab and detaches it when the tab is left or the dialog
    ends; the destruction of the device detaches it too. Every value is read through the
    device's mapped physical device and every request goes to that device.

    A request is offered only when the physical device carries Dante and a Dante control takes
    its requests: without one the action controls are disabled and a forced action says that
    the function is not available, never that it was done.

    Message thread only.
*/
class XDanteDeviceSetupScreen : public XComponentDestroyedListener,
                                public juce::Component,
                                public juce::ChangeListener,
                                public juce::Button::Listener,
                                public XDanteSetupPage
{
public:
    XDanteDeviceSetupScreen() = default;

    /** Leaves the lists of a still attached device (each screen detaches in its own destructor
        first, so nothing calls a deleted screen). */
    ~XDanteDeviceSetupScreen() override;

    /** The attached device goes: the screen forgets it without touching what the device's
        own class held (its listener lists are gone by now), then takes back any edit. */
    void XcomponentDestroyedHandler (XComponent* component) override;

    /** Ends an edit in progress without sending anything: the page shows again what the
        device last reported and offers its edit again. A page does it when it is left
        (XdeActivateScreen) and when its device goes, so that nothing typed stays on show as
        if it had been sent. It shows values kept from the device's reports, never reads the
        device then: a device being destroyed no longer reads as it did. Nothing for a page
        that does not edit, or is not editing. */
    virtual void XtakeBackEdit() {}

    juce::Component& XgetPageComponent() override              { return *this; }

    /** The attached device; null while inactive. */
    XDanteConnectionDetailDevice* XgetDevice() const noexcept  { return attached; }

    /** The attached device's mapped physical device; null without either. */
    XPhysicalDevice* XgetPhysicalDevice() const noexcept;

    /** The physical device is a Dante device or carries a Dante proxy. */
    bool XcarriesDante() const;

    /** The physical device carries Dante and a Dante control takes its requests. */
    bool XcanSendRequests() const;

protected:
    /** Leaves the previous device's destroyed and change lists, stores device and joins both
        (each once). */
    void xattach (XDanteConnectionDetailDevice* device);

    /** Leaves the destroyed and change lists and forgets the device; nothing without one. */
    void xdetach();

    /** The text shown after a request: the given message when a control took it, otherwise
        "Function not available in this platform" (and a log line naming what was asked). */
    juce::String xconfirmationText (int messageID, const juce::String& what) const;

private:
    XDanteConnectionDetailDevice* attached = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XDanteDeviceSetupScreen)
};
