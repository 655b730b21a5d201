#include "gui/networkview/tiles/XNVDeviceFacts.h"

#include "foundation/XUtility.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

XNVDeviceFacts XNVDeviceFacts::XreadFrom (XComponent* model)
{
    XNVDeviceFacts facts;
    facts.device = dynamic_cast<XPhysicalDevice*> (model);

    if (facts.device == nullptr)
        return facts;

    facts.networkViewID = facts.device->XgetNetworkViewGUIObjectID();
    facts.proxy = facts.device->XgetDeviceProxy();

    if (facts.proxy == nullptr)
        return facts;

    facts.virentolProxy = dynamic_cast<XVirentolDeviceProxy*> (facts.proxy);
    facts.devoziProxy = dynamic_cast<XDevoziDeviceProxy*> (facts.proxy);
    facts.definition = facts.proxy->XgetDeviceDefinitionCache();
    facts.online = facts.proxy->XisProxyOnline();
    facts.readyStatus = facts.proxy->XgetReadyStatus();
    facts.wan = facts.proxy->XisWanBasedDevice();
    facts.firmwareType = facts.definition != nullptr ? facts.definition->firmwareType : 0;

    if (facts.virentolProxy != nullptr)
    {
        facts.hasPassword = facts.virentolProxy->XisDeviceHasPassword();
        facts.passwordValid = facts.virentolProxy->XisDevicePasswordValid();
        facts.firmwareUpgrading = facts.virentolProxy->XisFirmwareUpgrading();
        facts.firmwareJobFailed = facts.virentolProxy->XhasFirmwareJobFailed();
    }

    const juce::ScopedLock identityScope (facts.proxy->XgetIdentityLock());

    if (auto* identity = facts.proxy->XgetDeviceID())
    {
        facts.statusFlags = identity->statusFlag;
        facts.localStatusFlags = identity->localStatusFlags;
        facts.deviceName = identity->name;

        if (auto* devoziIdentity = dynamic_cast<XDevoziDeviceID*> (identity))
            facts.recoveryModulePresent = devoziIdentity->zororRecovery;
    }

    return facts;
}

bool XNVDeviceFacts::XisInSubnet (const juce::uint8* address, const juce::uint8* mask, const juce::StringArray& interfaces)
{
    if (address == nullptr || mask == nullptr)
        return false;

    for (const auto& text : interfaces)
    {
        juce::uint8 local[4] = {};

        if (! XUtility::XconvertStringToIPAddress (text, local))
            continue;

        auto same = true;

        for (int i = 0; i < 4 && same; ++i)
            same = ((address[i] ^ local[i]) & mask[i]) == 0;

        if (same)
            return true;
    }

    return false;
}
