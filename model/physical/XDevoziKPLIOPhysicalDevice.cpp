#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "foundation/XUtility.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/services/XDevoziService.h"

#include <mutex>

const XDevoziKPLIOPhysicalDevice::XSettingTarget XDevoziKPLIOPhysicalDevice::C_settings[QueltaKPLIOSettingCount] =
{
    { QueltaKPLIOSettingBTEnable,           "/CPU/BT/Enable",           false, -1, -1 },
    { QueltaKPLIOSettingBTBroadcastName,    "/CPU/BT/BroadcastName",    true,  -1, -1 },
    { QueltaKPLIOSettingBTPairing,          "/CPU/BT/Pairing",          false, -1, -1 },
    { QueltaKPLIOSettingBTConnectionMode,   "/CPU/BT/ConnectionMode",   false, -1, -1 },
    { QueltaKPLIOSettingBTLED,              "/CPU/BT/LED",              false, -1, -1 },
    { QueltaKPLIOSettingBTSupportedProfile, "/CPU/BT/SupportedProfile", false, -1, -1 },
    { QueltaKPLIOSettingBTPIN,              "/CPU/BT/PIN",              false, -1, -1 },
    { QueltaKPLIOSettingBTPinCode,          "/CPU/BT/PinCode",          true,  -1, -1 },
    { QueltaKPLIOSettingBTClearPairing,     "/CPU/BT/ClearPairing",     false, -1, -1 },
    { QueltaKPLIOSettingBTDisconnect,       "/CPU/BT/Disconnect",       false, -1, -1 },
    { QueltaKPLIOSettingBTConfigApply,      "/CPU/BT/ConfigApply",      false, -1, -1 },
    { QueltaKPLIOSettingUSBEnable,          "/CPU/USB/Enable",          false, -1, -1 },
    { QueltaKPLIOSettingUSBName,            "/CPU/USB/Name",            true,  -1, -1 },
    { QueltaKPLIOSettingUSBID,              "/CPU/USB/ID",              false, -1, -1 },
    { QueltaKPLIOSettingUSBConfigApply,     "/CPU/USB/ConfigApply",     false, -1, -1 },
    // The identity's amplifier record: names 0 (microphone) to 4 (channel 4); figures 5 to 8
    // the channel tests, 9 the test tone, 10 the test volume, 11 the start of the speaker test.
    { QueltaKPLIOSettingAmpMicName,         "/CPU/AUREL-AMP/MicName",   true,  0,  -1 },
    { QueltaKPLIOSettingAmpCh1Name,         "/CPU/AUREL-AMP/Ch1Name",   true,  1,  -1 },
    { QueltaKPLIOSettingAmpCh2Name,         "/CPU/AUREL-AMP/Ch2Name",   true,  2,  -1 },
    { QueltaKPLIOSettingAmpCh3Name,         "/CPU/AUREL-AMP/Ch3Name",   true,  3,  -1 },
    { QueltaKPLIOSettingAmpCh4Name,         "/CPU/AUREL-AMP/Ch4Name",   true,  4,  -1 },
    { QueltaKPLIOSettingAmpCh1Test,         "/CPU/AUREL-AMP/Ch1Test",   false, -1, 5 },
    { QueltaKPLIOSettingAmpCh2Test,         "/CPU/AUREL-AMP/Ch2Test",   false, -1, 6 },
    { QueltaKPLIOSettingAmpCh3Test,         "/CPU/AUREL-AMP/Ch3Test",   false, -1, 7 },
    { QueltaKPLIOSettingAmpCh4Test,         "/CPU/AUREL-AMP/Ch4Test",   false, -1, 8 },
    { QueltaKPLIOSettingAmpTestTone,        "/CPU/AUREL-AMP/TestTone",  false, -1, 9 },
    { QueltaKPLIOSettingAmpTestVolume,      "/CPU/AUREL-AMP/TestVol",   false, -1, 10 },
    { QueltaKPLIOSettingAmpStartTest,       "/CPU/AUREL-AMP/StartTest", false, -1, 11 },
};

namespace
{
    std::mutex transportLock;

    XDevoziKPLIOPhysicalDevice::XTransport& installedTransport()
    {
        static XDevoziKPLIOPhysicalDevice::XTransport transport;
        return transport;
    }

    bool sendThroughService (XDeviceID* identity, const juce::String& target, const juce::String& value, bool asText)
    {
        return asText ? XDevoziService::XsendTCPStringCommand (identity, QueltaDevoziCommandSetStr, target, value)
                      : XDevoziService::XsendTCPCommand (identity, QueltaDevoziCommandSet, target, value);
    }

    const XDevoziKPLIOPhysicalDevice::XSettingTarget* rowOf (QueltaKPLIOSetting setting)
    {
        if (! juce::isPositiveAndBelow ((int) setting, (int) QueltaKPLIOSettingCount))
            return nullptr;

        const auto& row = XDevoziKPLIOPhysicalDevice::C_settings[(int) setting];
        jassert (row.setting == setting);      // the table is in the enumeration's order
        return &row;
    }
}

void XDevoziKPLIOPhysicalDevice::XsetTransport (XTransport transport)
{
    const std::lock_guard<std::mutex> guard (transportLock);
    installedTransport() = std::move (transport);
}

XDeviceProxy* XDevoziKPLIOPhysicalDevice::xkplProxy() const
{
    return dynamic_cast<XDevoziKPLIODeviceProxy*> (XgetDeviceProxy());
}

std::function<bool()> XDevoziKPLIOPhysicalDevice::XprepareSettingsSend (const juce::Array<XSettingValue>& settings)
{
    auto* proxy = xkplProxy();

    if (proxy == nullptr)
        return {};

    auto* identity = proxy->XgetDeviceID();
    auto* devozi = dynamic_cast<XDevoziDeviceID*> (identity);

    struct XRequest { juce::String target, value; bool asText; };
    std::vector<XRequest> requests;

    for (const auto& s : settings)
    {
        const auto* row = rowOf (s.setting);

        if (row == nullptr)
            continue;

        const bool kept = row->ampName >= 0 || row->ampFigure >= 0;

        if (kept)
        {
            // The amplifier page reads the record back: the value goes in before it is sent.
            if (devozi == nullptr)
                continue;

            const juce::ScopedLock scope (proxy->XgetIdentityLock());

            if (row->ampName >= 0)
                devozi->ampNames[row->ampName] = s.value;
            else
                devozi->ampFigures[row->ampFigure] = (juce::int32) s.value.getIntValue();
        }

        requests.push_back ({ row->target, s.value, row->asText });
    }

    if (requests.empty())
        return {};

    XTransport transport;

    {
        const std::lock_guard<std::mutex> guard (transportLock);
        transport = installedTransport();
    }

    if (! transport)
        transport = sendThroughService;

    // The proxy owns the identity: it stays referenced until the send is dropped.
    XBaseProxy::Ptr keep (proxy);

    return [keep, identity, requests = std::move (requests), transport]
    {
        for (const auto& r : requests)
            if (! transport (identity, r.target, r.value, r.asText))
                return false;

        return true;
    };
}

void XDevoziKPLIOPhysicalDevice::xsendNow (QueltaKPLIOSetting setting, const juce::String& value)
{
    if (auto send = XprepareSettingsSend ({ { setting, value } }))
        send();
}

void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTBroadcastName (juce::String& name)      { xsendNow (QueltaKPLIOSettingBTBroadcastName, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTConnectionMode (QueltaBluetoothConnectMode mode) { xsendNow (QueltaKPLIOSettingBTConnectionMode, juce::String ((int) mode)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTSupportedProfile (QueltaBluetoothProfile profile) { xsendNow (QueltaKPLIOSettingBTSupportedProfile, juce::String ((int) profile)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTPINEnable (bool enable)                 { xsendNow (QueltaKPLIOSettingBTPIN, enable ? XUtility::C_string1 : XUtility::C_string0); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTPINCode (juce::String& code)            { xsendNow (QueltaKPLIOSettingBTPinCode, code); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTClearPairing()                          { xsendNow (QueltaKPLIOSettingBTClearPairing, XUtility::C_string1); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTDisconnect()                            { xsendNow (QueltaKPLIOSettingBTDisconnect, XUtility::C_string1); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceBTConfigApply()                           { xsendNow (QueltaKPLIOSettingBTConfigApply, XUtility::C_string1); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceUSBConnectionType (QueltaUSBConnectionType type) { xsendNow (QueltaKPLIOSettingUSBID, juce::String ((int) type)); }

void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh1Name (juce::String& name)   { xsendNow (QueltaKPLIOSettingAmpCh1Name, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh2Name (juce::String& name)   { xsendNow (QueltaKPLIOSettingAmpCh2Name, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh3Name (juce::String& name)   { xsendNow (QueltaKPLIOSettingAmpCh3Name, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh4Name (juce::String& name)   { xsendNow (QueltaKPLIOSettingAmpCh4Name, name); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh1Test (int state)            { xsendNow (QueltaKPLIOSettingAmpCh1Test, juce::String (state)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh2Test (int state)            { xsendNow (QueltaKPLIOSettingAmpCh2Test, juce::String (state)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh3Test (int state)            { xsendNow (QueltaKPLIOSettingAmpCh3Test, juce::String (state)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpCh4Test (int state)            { xsendNow (QueltaKPLIOSettingAmpCh4Test, juce::String (state)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpTestTone (int tone)            { xsendNow (QueltaKPLIOSettingAmpTestTone, juce::String (tone)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpTestVolume (int volume)        { xsendNow (QueltaKPLIOSettingAmpTestVolume, juce::String (volume)); }
void XDevoziKPLIOPhysicalDevice::XsetPhysicalDeviceAmpStartTest (int state)          { xsendNow (QueltaKPLIOSettingAmpStartTest, juce::String (state)); }
