#pragma once

#include "network/proxy/XVirentolDeviceProxy.h"

class XVirentolWebFileListConfig;
class XVirentolPanelImageConfig;

/**
    The proxy of a Virentol site manager. Besides the Virentol device commands it takes the
    site upload (command 20 with three arguments: the web file list, the panel image list and
    the device name), which the site-manager push hands it in pooled mode.

    The transfer itself is not part of this version: the command logs that it is not available,
    answers false and reports a communication error (ready status 2) for the device, so whoever
    waits for the upload sees it fail instead of waiting for a ready that never comes.

    Threads: remote commands on pooled processor threads (or the caller's); the ready status it
    reports is set on the message thread, after the push that handed the upload over has
    finished.

    @see XVirentolDeviceProxy, XVirentolSMDevice
*/
class XVirentolSMDeviceProxy : public XVirentolDeviceProxy
{
public:
    explicit XVirentolSMDeviceProxy (XDeviceID* identity);
    ~XVirentolSMDeviceProxy() override;

    /** Command 20: the site upload; every other number goes to the base. */
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3) override;
    using XVirentolDeviceProxy::XperformRemoteCommand;

protected:
    /** Uploads the listed files (with the bytes the list holds), the resources and the panel
        images. Not available yet: see the class notes. */
    virtual bool xloadSiteManagerFiles (XVirentolWebFileListConfig* files, XVirentolPanelImageConfig* images,
                                        const juce::String& deviceName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolSMDeviceProxy)
};
