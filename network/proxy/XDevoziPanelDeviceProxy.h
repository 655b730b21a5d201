#pragma once

#include "network/proxy/XDevoziDeviceProxy.h"

class XVirentolPanelConfig;

/**
    The proxies of the Devozi text-protocol panels that take a compiled control-panel
    configuration (command 19 with the configuration, the list of Lua driver IDs it needs and
    the device name): the configuration, the panel's user-described protocol (or its deletion)
    and the Lua drivers go to the device as files, the local cache is written, the device gets
    its name and starts the panel's netlist. The ready status follows the outcome (1 or 2).

    XMurvelDeviceProxy keeps its files under "/root/data", XTactraDeviceProxy under "/./"; both
    take the configuration under "/./". The Murvel panel refreshes its log-file flag on going
    online; the Tactra panel does not.

    Threads: as XDevoziDeviceProxy; command 19 on a pooled processor thread, no lock of its own.
*/
class XDevoziPanelDeviceProxy : public XDevoziDeviceProxy
{
public:
    ~XDevoziPanelDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3) override;
    using XDevoziDeviceProxy::XperformRemoteCommand;

    /** The driver IDs of a list of decimal IDs separated by spaces, tabs, CR or LF, in order;
        a token reads its leading digits (none: 0). A token whose number does not fit 32 bits is
        left out. */
    static juce::Array<juce::uint32> XparseDriverList (const juce::String& list);

    /** Device-side file names of this panel kind. */
    struct XPanelFiles
    {
        const char* className;
        juce::String protocolFile;      // user-described protocol definition
        juce::String driverFolder;      // "<folder>/" + the driver's cache file name
    };

    const XPanelFiles& XgetPanelFiles() const noexcept     { return files; }

    static const juce::String C_panelConfigFile;            // "/./ControlPanelConfig.xml"

protected:
    XDevoziPanelDeviceProxy (XDeviceID* identity, XPanelFiles panelFiles);

    /** Marks the panel ready (posting "b" on a change). */
    void xmarkReady();

private:
    bool xloadDevicePanelConfig (XVirentolPanelConfig& configuration, const juce::String& driverList, const juce::String& deviceName);

    const XPanelFiles files;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziPanelDeviceProxy)
};

/** The Murvel wall panel. */
class XMurvelDeviceProxy : public XDevoziPanelDeviceProxy
{
public:
    explicit XMurvelDeviceProxy (XDeviceID* identity);
    ~XMurvelDeviceProxy() override;

    /** 6: the log-file check, then ready; 7: the log-file flag cleared. */
    bool XperformRemoteCommand (XProxyCommandType command) override;
    using XDevoziPanelDeviceProxy::XperformRemoteCommand;

    /** The log-file flag: set when the device's runtime log exists and is not empty (in the
        running program's proxy mode), cleared in any other mode; left alone without a Devozi
        identity. */
    void xcheckMurvelDeviceOnlineAction();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMurvelDeviceProxy)
};

/** The Tactra touch panel. */
class XTactraDeviceProxy : public XDevoziPanelDeviceProxy
{
public:
    explicit XTactraDeviceProxy (XDeviceID* identity);
    ~XTactraDeviceProxy() override;

    /** 6: ready; 7: nothing. */
    bool XperformRemoteCommand (XProxyCommandType command) override;
    using XDevoziPanelDeviceProxy::XperformRemoteCommand;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTactraDeviceProxy)
};

/**
    The KPL Orlina wall panel: configured as a Murvel panel, with its own network firmware
    upload (command 23: CPU image, and the main-board image when its version differs, then the
    Set request). Its USB load (command 24) writes the panel's boot ID into the recovery image
    and runs the panel routine over the serial port.
*/
class XKPLOrlinaDeviceProxy : public XMurvelDeviceProxy
{
public:
    explicit XKPLOrlinaDeviceProxy (XDeviceID* identity);
    ~XKPLOrlinaDeviceProxy() override;

    bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override;
    using XMurvelDeviceProxy::XperformRemoteCommand;

    /** The panel's USB load: boot ID 0x6120 written into the image, then the panel routine. */
    bool xloadDeviceUSBFirmware (XQueltaFirmware* image) override;

protected:
    bool xloadDeviceFirmware (XQueltaFirmware* firmware) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XKPLOrlinaDeviceProxy)
};
