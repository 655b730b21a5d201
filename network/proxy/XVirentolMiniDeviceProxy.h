#pragma once

#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/identities/panel/XVirentolMiniPanelConfig.h"
#include "network/proxy/XVirentolDeviceProxy.h"

/**
    The proxy of a Virentol mini panel. Beside the Virentol device commands it uploads a mini
    panel configuration with its schematic (command 18: configuration, schematic, device name,
    force flag), reads both back to verify them, keeps them in their cache files and in the
    identity (netlist fields for the configuration), names and resets the panel. Going online
    (6) marks it ready without asking it anything.

    Sizes are checked before anything is copied: a configuration larger than the panel's
    15,360-byte image, uploaded or reported by the panel, is refused; a schematic the panel
    reports larger than XVirentolDSPDeviceProxy's limit is not read.

    Threads: commands on pooled processor threads; the read-back check refuses to run twice at
    a time, and the upload's own read-back waits for another check to end instead of skipping.
*/
class XVirentolMiniDeviceProxy : public XVirentolDeviceProxy
{
public:
    explicit XVirentolMiniDeviceProxy (XDeviceID* identity);
    ~XVirentolMiniDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command) override;
    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3, juce::var a4) override;
    using XVirentolDeviceProxy::XperformRemoteCommand;

    /** Reads the configuration and the schematic back into the proxy's copies. True when both
        were read, or when another check of this proxy runs. */
    bool xcheckMiniDeviceOnlineAction();

    const XVirentolMiniPanelConfig& XgetConfiguration() const noexcept   { return configuration; }
    const XDSPQueltaSchematic& XgetSchematic() const noexcept            { return *schematic; }

    /** The configuration size rounded up to whole kilobytes. */
    static juce::uint32 XroundedSize (juce::uint32 size) noexcept        { return (size + 1023u) & ~1023u; }

private:
    bool xloadDeviceMiniPanelConfig (XVirentolMiniPanelConfig& newConfiguration, XDSPQueltaSchematic& newSchematic,
                                     const juce::String& deviceName, bool force);
    bool xreadBack (bool waitWhenBusy);
    void xloadCache();

    XVirentolMiniPanelConfig configuration;
    XDSPQueltaSchematic::Ptr schematic;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolMiniDeviceProxy)
};
