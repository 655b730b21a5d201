#pragma once

#include "network/proxy/XVirentolDeviceProxy.h"

class XVirentolPanelConfig;
class XVirentolPanelImageConfig;

/**
    What the Virentol PC and touch panel proxies share: command 17 (panel configuration, image
    list, device name) sends the configuration under the panel's file name, keeps it in its
    cache file, sends each image as "PanelImage_<n>", names the panel and resets it; the ready
    status becomes 1 on success and 2 on any failure. Going online (6) marks the panel ready
    without asking it anything.

    Threads: commands on pooled processor threads; no lock of its own.
*/
class XVirentolPanelDeviceProxy : public XVirentolDeviceProxy
{
public:
    XVirentolPanelDeviceProxy (XDeviceID* identity, const char* className, const char* configurationFileName,
                               const char* cacheFailureText);
    ~XVirentolPanelDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3) override;
    using XVirentolDeviceProxy::XperformRemoteCommand;

private:
    bool xloadDevicePanelConfig (XVirentolPanelConfig& configuration, XVirentolPanelImageConfig& images, const juce::String& deviceName);

    juce::String className, configurationFileName, cacheFailureText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPanelDeviceProxy)
};

/** The proxy of a Virentol PC panel ("PCPanel.xml"). */
class XVirentolPCDeviceProxy : public XVirentolPanelDeviceProxy
{
public:
    explicit XVirentolPCDeviceProxy (XDeviceID* identity);
    ~XVirentolPCDeviceProxy() override;
};

/** The proxy of a Virentol touch panel ("TouchPanel.xml"). */
class XVirentolTouchDeviceProxy : public XVirentolPanelDeviceProxy
{
public:
    explicit XVirentolTouchDeviceProxy (XDeviceID* identity);
    ~XVirentolTouchDeviceProxy() override;
};
