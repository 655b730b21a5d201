#include "network/proxy/XMarvessaDSPDeviceProxy.h"

#include "foundation/XLogger.h"
#include "foundation/XUntrustedJson.h"
#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyClock.h"
#include "network/services/XMarvessaService.h"

namespace
{
    constexpr int actionOnline = 2;     // "c"
}

XMarvessaDeviceProxy::XMarvessaDeviceProxy (XDeviceID* newIdentity) : XDeviceProxy (newIdentity)
{
}

XMarvessaDeviceProxy::~XMarvessaDeviceProxy() = default;

bool XMarvessaDeviceProxy::XsetProxyOnlineStatus (bool online)
{
    if (! XBaseProxy::XsetProxyOnlineStatus (online))
        return false;

    XpostActionText (actionOnline);
    return true;
}

void XMarvessaDeviceProxy::XsetDeviceOnlineStatus (bool online)
{
    const bool wasOnline = XisProxyOnline();
    XDeviceProxy::XsetDeviceOnlineStatus (online);

    if (wasOnline != online)
        XprocessRemoteCommand (XProxyProcessingPooled, online ? XProxyCommandOnlineAction : XProxyCommandOfflineAction);
}

//==============================================================================
XMarvessaDSPDeviceProxy::XMarvessaDSPDeviceProxy (XDeviceID* newIdentity)
    : XMarvessaDeviceProxy (newIdentity), schematic (new XDSPQueltaSchematic())
{
    schematic->XsetDeviceID (XgetDeviceIDValue(), {}, XDSPQueltaSchematic::C_noPowerOnPreset);
}

XMarvessaDSPDeviceProxy::~XMarvessaDSPDeviceProxy()
{
    const juce::ScopedLock scope (listLock);

    for (auto& proxy : listedProxies)
    {
        if (proxy != nullptr && proxy->useCount.fetch_sub (1) <= 1)
        {
            proxy->useCount = 0;
            XControlDSPProxy::C_needDSPProxyCleanup = true;
        }
    }

    listedProxies.clear();
}

int XMarvessaDSPDeviceProxy::XgetNumListedDSPProxies() const
{
    const juce::ScopedLock scope (listLock);
    return listedProxies.size();
}

std::unique_ptr<XDeviceID> XMarvessaDSPDeviceProxy::xcopyIdentity() const
{
    const juce::ScopedLock scope (identityLock);

    if (dynamic_cast<XMarvessaDeviceID*> (identity.get()) == nullptr)
        return {};

    auto copy = std::make_unique<XMarvessaDeviceID>();
    copy->XcopyFromIDObject (identity.get(), false);
    return copy;
}

bool XMarvessaDSPDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOfflineAction:
            XDSPProxyManager::XgetInstance().XupdateDSPProxyOnlineStatus (XgetDeviceIDValue(), false);
            return true;

        case XProxyCommandOnlineAction:
        {
            XDSPProxyManager::XgetInstance().XupdateDSPProxyOnlineStatus (XgetDeviceIDValue(), true);
            auto& waits = clock.load() != nullptr ? *clock.load() : XProxyClock::XgetSystemClock();

            for (int attempt = 0; attempt < C_attempts; ++attempt)
            {
                if (xcheckDSPDeviceOnlineAction())
                {
                    XsetReadyStatus (QueltaDeviceReady);
                    return true;
                }

                waits.XsleepMilliseconds (C_retryWaitMs);
            }

            XLogger::Xlog (XLogLevelError, "XMarvessaDSPDeviceProxy->XperformRemoteCommand: Online Full Read action failed after all retry.");
            return false;
        }

        default:
            return XMarvessaDeviceProxy::XperformRemoteCommand (command);
    }
}

bool XMarvessaDSPDeviceProxy::xcheckDSPDeviceOnlineAction()
{
    auto device = xcopyIdentity();
    juce::String reply;
    int status = 0;

    if (device == nullptr || ! XMarvessaService::XreadControlList (device.get(), reply, status) || status != 200)
    {
        XLogger::Xlog (XLogLevelError, "XMarvessaDSPDeviceProxy->xcheckDSPDeviceOnlineAction: error reading control list from device.!");
        return false;
    }

    XinterpretDSPControlList (XparseControlListReply (reply));

    // The list is kept as the device's schematic image.
    const auto bytes = reply.toUTF8();
    const auto size = (juce::uint32) reply.getNumBytesAsUTF8();
    schematic->XsetDeviceID (XgetDeviceIDValue(), {}, XDSPQueltaSchematic::C_noPowerOnPreset);
    std::memcpy (schematic->XcreateSchematicBuffer (size), bytes.getAddress(), size);
    schematic->XwriteToCacheFile();

    if (! XupdateAllDSPValueFromNetwork())
    {
        XLogger::Xlog (XLogLevelError, "XMarvessaDSPDeviceProxy->xcheckDSPDeviceOnlineAction: error reading or applying Current Value from Device!");
        return false;
    }

    return true;
}

//==============================================================================
juce::var XMarvessaDSPDeviceProxy::XparseControlListReply (const juce::String& reply)
{
    juce::var parsed;
    juce::String errorText;

    // An empty or malformed reply is a list of another shape: no controls.
    if (reply.isNotEmpty() && ! XUntrustedJson::XparseJson (reply, parsed, errorText))
        XLogger::Xlog (XLogLevelError, "XMarvessaDSPDeviceProxy->XparseControlListReply: the control list is refused: " + errorText);

    return parsed;
}

int XMarvessaDSPDeviceProxy::XreadControlSize (const juce::var& size)
{
    if (size.isInt() || size.isInt64())
    {
        const auto n = (juce::int64) size;
        return n > 0 ? (int) juce::jmin<juce::int64> (n, std::numeric_limits<int>::max()) : 0;
    }

    // A number a device wrote in floating point is compared as one: 1e300 or NaN must not be
    // converted to an integer first.
    if (size.isDouble())
    {
        const auto d = (double) size;
        return d >= 1.0 ? (int) juce::jmin (d, (double) std::numeric_limits<int>::max()) : 0;
    }

    if (! size.isString())
        return 0;

    // Hexadecimal digits only; more than seven can only be a size beyond every bound.
    const auto text = size.toString().trim();

    if (text.isEmpty() || ! text.containsOnly ("0123456789abcdefABCDEF"))
        return 0;

    return text.length() > 7 ? std::numeric_limits<int>::max() : text.getHexValue32();
}

std::vector<XMarvessaDSPDeviceProxy::XControlEntry> XMarvessaDSPDeviceProxy::XreadControlList (const juce::var& list, bool& boundedOut)
{
    std::vector<XControlEntry> entries;
    boundedOut = false;

    if (! list.isArray())
        return entries;

    int total = 0;

    for (const auto& module : *list.getArray())
    {
        const auto& controls = module[juce::Identifier (XDSPQueltaSchematic::C_ctrlListTag)];

        if (! controls.isArray())
            continue;

        const auto moduleName = module[juce::Identifier (XDSPQueltaSchematic::C_modNameTag)].toString();

        for (const auto& control : *controls.getArray())
        {
            int size = XreadControlSize (control[juce::Identifier (XDSPQueltaSchematic::C_ctrlSizeTag)]);

            if (size > C_maxControlSize || size > C_maxParameters - total)
            {
                boundedOut = true;
                size = juce::jmin (size, C_maxControlSize, C_maxParameters - total);
            }

            if (size <= 0)
                continue;

            entries.push_back ({ moduleName, control[juce::Identifier (XDSPQueltaSchematic::C_ctrlNameTag)].toString(), size });
            total += size;
        }
    }

    return entries;
}

void XMarvessaDSPDeviceProxy::XinterpretDSPControlList (const juce::var& list)
{
    bool bounded = false;
    const auto entries = XreadControlList (list, bounded);

    if (bounded)
        XLogger::Xlog (XLogLevelError, "XMarvessaDSPDeviceProxy->XinterpretDSPControlList: device " + juce::String (XgetDeviceIDValue())
                                           + ": the control list names more values than a device may have ("
                                           + juce::String (C_maxControlSize) + " a control, " + juce::String (C_maxParameters)
                                           + " in all); the rest is left out");

    auto& registry = XDSPProxyManager::XgetInstance();
    const auto deviceID = XgetDeviceIDValue();
    XDSPMarvessaParameterID parameter;
    parameter.instance = 0;
    parameter.offset = 0;
    parameter.XsetDevicePhysicalID (deviceID);

    for (const auto& entry : entries)
    {
        parameter.XsetAWModuleName (entry.moduleName);
        parameter.handle = entry.handle;

        for (int offset = 0; offset < entry.size; ++offset)
        {
            parameter.offset = offset;
            parameter.XregenerateProxyKey();

            if (registry.XhasDSPProxy (deviceID, parameter))
                continue;

            if (auto created = registry.XgetOrCreateProxy (deviceID, &parameter))
            {
                const juce::ScopedLock scope (listLock);

                if (! listedProxies.contains (created))
                {
                    listedProxies.add (created);
                    ++created->useCount;
                }
            }
        }
    }
}

bool XMarvessaDSPDeviceProxy::XupdateAllDSPValueFromNetwork()
{
    if (reading.exchange (true))
        return true;

    const juce::ScopedLock scope (valueReadLock);
    auto& registry = XDSPProxyManager::XgetInstance();
    auto device = xcopyIdentity();
    juce::Array<XDSPParameterID*> parameters;
    registry.XgetAllDSPProxyParametersForDevice (XgetDeviceIDValue(), parameters);

    for (auto* parameter : parameters)
    {
        auto* marvessa = dynamic_cast<XDSPMarvessaParameterID*> (parameter);

        if (marvessa == nullptr)
            continue;

        const auto target = marvessa->XgetProtocolTargetText();
        juce::String value;

        if (device != nullptr && XMarvessaService::XsendDSPRead (device.get(), target, value))
            registry.XupdateDSPProxyValueFromNetwork (marvessa, value);
        else
            XLogger::Xlog (XLogLevelError, "XMarvessaDSPDeviceProxy->XupdateAllDSPValueFromNetwork: error reading or applying Target : " + target);
    }

    reading = false;
    return true;
}
