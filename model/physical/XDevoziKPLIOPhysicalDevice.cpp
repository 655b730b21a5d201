#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "foundation/XUtility.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/services/XDevoziService.h"

namespace
{
    constexpr int C_kplIOProxyObjectID = 300013;

    // Figures of the identity's amplifier record.
    constexpr int C_firstChannelTestFigure = 5;
    constexpr int C_testToneFigure = 9;
    constexpr int C_testVolumeFigure = 10;
    constexpr int C_startTestFigure = 11;
}

XDeviceID* XDevoziKPLIOPhysicalDevice::xkplIdentity() const
{
    auto* proxy = dynamic_cast<XDevoziDeviceProxy*> (XgetDeviceProxy());
    return proxy != nullptr && (int) proxy->objectID == C_kplIOProxyObjectID ? proxy->XgetDeviceID() : nullptr;
}

void XDevoziKPLIOPhysicalDevice::xsend (const char* target, const juce::String& value, bool asText) const
{
    auto* identity = xkplIdentity();

    if (identity == nullptr)
        return;

    if (asText)
        XDevoziService::XsendTCPStringCommand (identity, QueltaDevoziCommandSetStr, target, value);
    else
        XDevoziService::XsendTCPCommand (identity, QueltaDevoziCommandSet, target, value);
}

void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTBroadcastName (juce::String& name)      { xsend ("/CPU/BT/BroadcastName", name, true); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTConnectionMode (QueltaBluetoothConnectMode mode) { xsend ("/CPU/BT/ConnectionMode", juce::String ((int) mode), false); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTSupportedProfile (QueltaBluetoothProfile profile) { xsend ("/CPU/BT/SupportedProfile", juce::String ((int) profile), false); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTPINEnable (bool enable)                 { xsend ("/CPU/BT/PIN", enable ? XUtility::C_string1 : XUtility::C_string0, false); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTPINCode (juce::String& code)            { xsend ("/CPU/BT/PinCode", code, true); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTClearPairing()                          { xsend ("/CPU/BT/ClearPairing", XUtility::C_string1, false); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTDisconnect()                            { xsend ("/CPU/BT/Disconnect", XUtility::C_string1, false); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTConfigApply()                           { xsend ("/CPU/BT/ConfigApply", XUtility::C_string1, false); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceUSBConnectionType (QueltaUSBConnectionType type) { xsend ("/CPU/USB/ID", juce::String ((int) type), false); }

void XDevoziKPLIOPhysicalDevice::xsetAmpName (int channel, const juce::String& name)
{
    auto* devozi = dynamic_cast<XDevoziDeviceID*> (xkplIdentity());

    if (devozi == nullptr)
        return;

    {
        const juce::ScopedLock scope (XgetDeviceProxy()->XgetIdentityLock());
        devozi->ampNames[channel] = name;
    }

    const juce::String target = "/CPU/AUREL-AMP/Ch" + juce::String (channel) + "Name";
    xsend (target.toRawUTF8(), name, true);
}

void XDevoziKPLIOPhysicalDevice::xsetAmpFigure (int figure, const char* target, int value)
{
    auto* devozi = dynamic_cast<XDevoziDeviceID*> (xkplIdentity());

    if (devozi == nullptr)
        return;

    {
        const juce::ScopedLock scope (XgetDeviceProxy()->XgetIdentityLock());
        devozi->ampFigures[figure] = (juce::int32) value;
    }

    xsend (target, juce::String (value), false);
}

void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh1Name (juce::String& name)   { xsetAmpName (1, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh2Name (juce::String& name)   { xsetAmpName (2, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh3Name (juce::String& name)   { xsetAmpName (3, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh4Name (juce::String& name)   { xsetAmpName (4, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh1Test (int state)            { xsetAmpFigure (C_firstChannelTestFigure, "/CPU/AUREL-AMP/Ch1Test", state); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh2Test (int state)            { xsetAmpFigure (C_firstChannelTestFigure + 1, "/CPU/AUREL-AMP/Ch2Test", state); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh3Test (int state)            { xsetAmpFigure (C_firstChannelTestFigure + 2, "/CPU/AUREL-AMP/Ch3Test", state); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh4Test (int state)            { xsetAmpFigure (C_firstChannelTestFigure + 3, "/CPU/AUREL-AMP/Ch4Test", state); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpTestTone (int tone)            { xsetAmpFigure (C_testToneFigure, "/CPU/AUREL-AMP/TestTone", tone); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpTestVolume (int volume)        { xsetAmpFigure (C_testVolumeFigure, "/CPU/AUREL-AMP/TestVol", volume); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpStartTest (int state)          { xsetAmpFigure (C_startTestFigure, "/CPU/AUREL-AMP/StartTest", state); }
