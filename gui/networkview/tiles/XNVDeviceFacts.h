#pragma once

#include <juce_core/juce_core.h>

class XComponent;
class XPhysicalDevice;
class XDeviceProxy;
class XVirentolDeviceProxy;
class XDevoziDeviceProxy;
class XDevoziDeviceDefinition;

/**
    What the network-view tiles know of a device at one moment, read in one place from the
    tile's model (the physical device), its proxy, the proxy's identity and the proxy's cached
    definition. A fact whose source is missing reads false or 0 (an empty text), so menus,
    badges and buttons degrade instead of failing.

    The device's family is told by its proxy (Virentol-protocol and Devozi proxies) and by its
    network-view GUI object ID, which names the tile class the factory built for it.

    Message thread only (identity texts are read under the proxy's identity lock).
*/
struct XNVDeviceFacts
{
    /** Reads every fact from a tile's model (may be null or another class). */
    static XNVDeviceFacts XreadFrom (XComponent* model);

    /** True when the device speaks the Virentol protocol (the Devozi proxies derive from it). */
    bool XisVirentolFamily() const noexcept         { return virentolProxy != nullptr; }
    bool XisDevoziFamily() const noexcept           { return devoziProxy != nullptr; }

    /** True when the tile class of the device is the one of that network-view GUI object ID. */
    bool XisTileOf (int id) const noexcept          { return device != nullptr && networkViewID == id; }

    /** Destructive actions (firmware, clearing data, reboot, recovery) need the device's login
        when it is password-protected. */
    bool XdestructiveActionsAllowed() const noexcept { return ! hasPassword || passwordValid; }

    /** True when the device is in the computer's subnet on one of the interface addresses. */
    static bool XisInSubnet (const juce::uint8* address, const juce::uint8* mask, const juce::StringArray& interfaces);

    XPhysicalDevice* device = nullptr;
    XDeviceProxy* proxy = nullptr;
    XVirentolDeviceProxy* virentolProxy = nullptr;
    XDevoziDeviceProxy* devoziProxy = nullptr;
    const XDevoziDeviceDefinition* definition = nullptr;

    int networkViewID = 0;
    bool online = false;
    int readyStatus = 0;
    bool hasPassword = false;
    bool passwordValid = false;
    bool firmwareUpgrading = false;
    bool firmwareJobFailed = false;     ///< this computer's last firmware job for the device failed
    bool wan = false;
    juce::uint32 statusFlags = 0;
    juce::uint32 localStatusFlags = 0;
    bool recoveryModulePresent = false;
    int firmwareType = 0;
    juce::String deviceName;

    bool XisFlashing() const noexcept               { return (statusFlags & 0x2) != 0; }
    bool XisMuted() const noexcept                  { return (statusFlags & 0x4) != 0; }
    bool XisInRecoveryMode() const noexcept         { return (statusFlags & 0x800) != 0; }
    bool XisClockNotSynchronised() const noexcept   { return (localStatusFlags & 0x2) != 0; }
    bool XhasOutdatedFirmware() const noexcept      { return (localStatusFlags & 0x4) != 0; }
    bool XhasIncompatibleFirmware() const noexcept  { return (localStatusFlags & 0x8) != 0; }
};
