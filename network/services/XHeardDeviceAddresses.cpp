#include "network/services/XHeardDeviceAddresses.h"

namespace
{
    /** How often at most the table is swept for silent devices. */
    constexpr juce::int64 C_sweepIntervalMs = 1000;
}

XHeardDeviceAddresses::XVerdict XHeardDeviceAddresses::XcheckFrame (juce::uint64 deviceID, const juce::String& sender,
                                                                    juce::int64 nowMs)
{
    const juce::ScopedLock scoped (lock);
    xforgetSilent (nowMs);

    auto found = devices.find (deviceID);
    if (found == devices.end())
        return XVerdict::unknownDevice;

    auto& heard = found->second;
    if (heard.address != sender)
    {
        if (heard.formerAddress.isNotEmpty() && heard.formerAddress == sender)
            return XVerdict::formerAddress;
        // Its own address still speaks for the device: the frame is somebody else's.
        if (nowMs - heard.lastHeardMs < moveAfterSilenceMs)
            return XVerdict::wrongAddress;
        heard.lastHeardElsewhereMs = nowMs;
        return XVerdict::newAddress;
    }

    heard.lastHeardMs = nowMs;
    return XVerdict::accepted;
}

XHeardDeviceAddresses::XVerdict XHeardDeviceAddresses::XclaimAddress (juce::uint64 deviceID, const juce::String& sender,
                                                                      juce::int64 nowMs)
{
    const juce::ScopedLock scoped (lock);
    xforgetSilent (nowMs);

    auto found = devices.find (deviceID);
    if (found != devices.end())
    {
        auto& heard = found->second;
        if (heard.address == sender)
        {
            heard.lastHeardMs = nowMs;
            return XVerdict::accepted;
        }
        // From where the device lived before its last move: it may be back; the caller checks.
        if (heard.formerAddress.isNotEmpty() && heard.formerAddress == sender)
            return XVerdict::formerAddress;
        // The old address still speaks for the device: the claim is somebody else's.
        if (nowMs - heard.lastHeardMs < moveAfterSilenceMs)
            return XVerdict::wrongAddress;
        if (xcountAt (sender) >= C_maxDevicesPerAddress)
            return XVerdict::addressFull;
        xmoveTo (deviceID, heard, sender, nowMs);
        return XVerdict::moved;
    }

    if (xcountAt (sender) >= C_maxDevicesPerAddress || (int) devices.size() >= C_maxDevices)
        return XVerdict::addressFull;

    devices[deviceID] = { sender, {}, nowMs, 0, {} };
    ++devicesPerAddress[sender];
    return XVerdict::accepted;
}

bool XHeardDeviceAddresses::XreturnToFormerAddress (juce::uint64 deviceID, const juce::String& address, juce::int64 nowMs)
{
    const juce::ScopedLock scoped (lock);
    auto found = devices.find (deviceID);
    if (found == devices.end() || address.isEmpty() || found->second.formerAddress != address)
        return false;
    const auto left = found->second.address;
    xmoveTo (deviceID, found->second, address, nowMs);
    found->second.formerAddress = {};
    found->second.takenBackFrom = left;
    return true;
}

bool XHeardDeviceAddresses::XisTakenBackFrom (juce::uint64 deviceID, const juce::String& address) const
{
    const juce::ScopedLock scoped (lock);
    auto found = devices.find (deviceID);
    return found != devices.end() && address.isNotEmpty() && found->second.takenBackFrom == address;
}

juce::String XHeardDeviceAddresses::XgetAddress (juce::uint64 deviceID) const
{
    const juce::ScopedLock scoped (lock);
    auto found = devices.find (deviceID);
    return found != devices.end() ? found->second.address : juce::String();
}

int XHeardDeviceAddresses::XgetNumDevices() const
{
    const juce::ScopedLock scoped (lock);
    return (int) devices.size();
}

void XHeardDeviceAddresses::XforgetDevice (juce::uint64 deviceID)
{
    const juce::ScopedLock scoped (lock);
    auto found = devices.find (deviceID);
    if (found == devices.end())
        return;
    if (--devicesPerAddress[found->second.address] <= 0)
        devicesPerAddress.erase (found->second.address);
    devices.erase (found);
}

void XHeardDeviceAddresses::XsetLimits (juce::int64 moveAfterSilence, juce::int64 forgetAfterSilence)
{
    const juce::ScopedLock scoped (lock);
    moveAfterSilenceMs = juce::jmax ((juce::int64) 0, moveAfterSilence);
    forgetAfterSilenceMs = juce::jmax (moveAfterSilenceMs, forgetAfterSilence);
}

void XHeardDeviceAddresses::XsetLimitsForOfflineTolerance (int toleranceSeconds)
{
    const auto moveMs = (juce::int64) juce::jlimit (0, 86400, toleranceSeconds) * 1000 + 1000;
    XsetLimits (moveMs, juce::jmax ((juce::int64) C_forgetAfterMs, 2 * moveMs));
}

//==============================================================================
void XHeardDeviceAddresses::xforgetSilent (juce::int64 nowMs)
{
    if (nowMs - lastSweepMs < C_sweepIntervalMs && nowMs >= lastSweepMs)
        return;
    lastSweepMs = nowMs;

    for (auto it = devices.begin(); it != devices.end();)
    {
        const auto lastMs = juce::jmax (it->second.lastHeardMs, it->second.lastHeardElsewhereMs);
        if (nowMs - lastMs >= forgetAfterSilenceMs)
        {
            if (--devicesPerAddress[it->second.address] <= 0)
                devicesPerAddress.erase (it->second.address);
            it = devices.erase (it);
        }
        else
        {
            ++it;
        }
    }
}

int XHeardDeviceAddresses::xcountAt (const juce::String& address) const
{
    auto found = devicesPerAddress.find (address);
    return found != devicesPerAddress.end() ? found->second : 0;
}

void XHeardDeviceAddresses::xmoveTo (juce::uint64, XHeard& heard, const juce::String& address, juce::int64 nowMs)
{
    if (--devicesPerAddress[heard.address] <= 0)
        devicesPerAddress.erase (heard.address);
    heard.formerAddress = heard.address;
    heard.address = address;
    if (heard.takenBackFrom == address)
        heard.takenBackFrom = {};     // the device itself lives there now
    heard.lastHeardMs = nowMs;
    ++devicesPerAddress[address];
}
