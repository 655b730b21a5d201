#pragma once

#include "network/proxy/XVirentolDeviceProxy.h"

class XVirentolWebFileListConfig;
class XVirentolPanelImageConfig;

/**
    The proxy of a Virentol site manager. Beside the Virentol device commands it takes the site
    upload (command 20: the web file list, the panel image list and the device name): it clears
    the device's site configuration, sends every web file, embedded resource and panel image
    whose size or MD5 hash on the device differs, names the device and tells it to reload. Going
    online (6) checks the device clock when the model asks for it (CHECK_CLOCK) and marks the
    device ready.

    A listed web file whose bytes cannot be had fails the upload with a line naming it, so the
    device is never told to reload a site with a file missing.

    Threads: commands on pooled processor threads; no lock of its own.

    @see XVirentolDeviceProxy, XVirentolSMDevice
*/
class XVirentolSMDeviceProxy : public XVirentolDeviceProxy
{
public:
    explicit XVirentolSMDeviceProxy (XDeviceID* identity);
    ~XVirentolSMDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    /** Command 20: the site upload; every other number goes to the base. */
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3) override;
    using XVirentolDeviceProxy::XperformRemoteCommand;

protected:
    virtual bool xloadSiteManagerFiles (XVirentolWebFileListConfig* files, XVirentolPanelImageConfig* images,
                                        const juce::String& deviceName);

private:
    void xcheckDeviceClock();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolSMDeviceProxy)
};
