#pragma once

#include "network/proxy/XVirentolDeviceProxy.h"

class XVirentolPanelConfig;

/**
    The proxy of a Devozi control device: a Virentol-protocol device that takes the compiled
    control-panel configuration as one panel file ("ControlPanelConfig.xml"), then its name, and
    restarts over TCP to run it (command 19 with the configuration and the device name). Going
    online marks it ready without reading anything back.

    Threads: as XVirentolDeviceProxy; command 19 on a pooled processor thread.
*/
class XDevoziControlDeviceProxy : public XVirentolDeviceProxy
{
public:
    explicit XDevoziControlDeviceProxy (XDeviceID* identity);
    ~XDevoziControlDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2) override;
    using XVirentolDeviceProxy::XperformRemoteCommand;

    static const char* const C_panelConfigFileName;     // "ControlPanelConfig.xml"

private:
    bool xloadDevicePanelConfig (XVirentolPanelConfig& configuration, const juce::String& deviceName);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziControlDeviceProxy)
};
