#include "network/proxy/XVirentolMiniDeviceProxy.h"

#include "foundation/XLogger.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "network/services/XVirentolService.h"
#include "network/virentol/XVirentolCPUPanelMiniLoadMessage.h"

namespace
{
    constexpr int actionDataRenewed = 8;    // "i"
    constexpr int C_labelLoadMiniPanel = 279;
    constexpr juce::uint32 C_emptySize = 0xFFFFFFFFu;
    constexpr juce::uint32 C_imageSize = (juce::uint32) XVirentolMiniPanelConfig::C_imageSize;

    void xlog (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, text);
    }
}

XVirentolMiniDeviceProxy::XVirentolMiniDeviceProxy (XDeviceID* newIdentity)
    : XVirentolDeviceProxy (newIdentity), schematic (new XDSPQueltaSchematic())
{
    xloadCache();
}

XVirentolMiniDeviceProxy::~XVirentolMiniDeviceProxy() = default;

void XVirentolMiniDeviceProxy::xloadCache()
{
    juce::String announced;
    juce::uint64 deviceID = 0;

    {
        const juce::ScopedLock scope (identityLock);
        auto* id = xgetVirentolID();

        if (id == nullptr)
            return;

        deviceID = id->deviceID;
        announced = id->netlistHash;
    }

    configuration.deviceID = deviceID;
    bool loaded = false;

    if (deviceID == 0)
        xlog ("XVirentolMiniPanelConfig->XloadFromCacheFile: Cannot load, device ID 0");
    else
        loaded = configuration.XloadFromCacheFile();   // logs its own reason

    if (loaded)
        configuration.XgenerateHash();

    if (! loaded || configuration.hash != announced)
    {
        xlog ("XVirentolMiniDeviceProxy::XVirentolMiniDeviceProxy: panel mini local cache and hash mismatch");
        xlog ("Cache File Hash:" + configuration.hash);
        xlog ("DeviceID Hash:" + announced);
    }

    schematic->XsetDeviceID (deviceID, {}, XDSPQueltaSchematic::C_noPowerOnPreset);
}

//==============================================================================
bool XVirentolMiniDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
            XsetReadyStatus (QueltaDeviceReady);
            return true;

        case XProxyCommandOfflineAction:
            return true;

        default:
            return XVirentolDeviceProxy::XperformRemoteCommand (command);
    }
}

bool XVirentolMiniDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3, juce::var a4)
{
    if (command != XProxyCommandLoadMiniPanelConfig)
        return XVirentolDeviceProxy::XperformRemoteCommand (command, a1, a2, a3, a4);

    auto* newConfiguration = dynamic_cast<XVirentolMiniPanelConfig*> (a1.getObject());
    auto* newSchematic = dynamic_cast<XDSPQueltaSchematic*> (a2.getObject());

    if (newConfiguration == nullptr || newSchematic == nullptr)
        return false;

    // The push marks the panel as holding no configuration until the upload ends; the end
    // is reported here, as the other panels do.
    const bool loaded = xloadDeviceMiniPanelConfig (*newConfiguration, *newSchematic, a3.toString(), (bool) a4);
    XsetReadyStatus (loaded ? QueltaDeviceReady : QueltaDeviceReadyCommunicationError);
    return loaded;
}

//==============================================================================
bool XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction()
{
    return xreadBack (false);
}

bool XVirentolMiniDeviceProxy::xreadBack (bool waitWhenBusy)
{
    if (! xclaimOnlineCheck (waitWhenBusy ? XCheckEntry::waitWhenBusy : XCheckEntry::skipWhenBusy))
    {
        if (waitWhenBusy)
            return false;

        XLogger::Xlog (XLogLevelWarning, "XDeviceProxy->xstartOnlineCheckProcess: --- Online checking already in progress! Skip this one.");
        return true;
    }

    const auto done = [this] (bool result)
    {
        xreleaseOnlineCheck();
        return result;
    };

    auto* service = XVirentolService::XgetInstance();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
    {
        xlog ("XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: Invalid Device ID object");
        return done (false);
    }

    unsigned int configSize = 0, schematicSize = 0;
    juce::String configHash, schematicHash;

    if (! service->XsendNetlistInfoRequest (device.get(), &configSize, configHash)
        || ! service->XsendSchematicInfoRequest (device.get(), &schematicSize, schematicHash))
    {
        xlog ("XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: error reading Config or Schematic info!");
        return done (false);
    }

    if (configSize == C_emptySize || schematicSize == C_emptySize)
    {
        XLogger::Xlog (XLogLevelInfo, "XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: Empty Config and Schematic");
        XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
        return done (false);
    }

    // The panel's image holds 15,360 bytes: a larger size is refused before anything is read.
    if (configSize > C_imageSize)
    {
        xlog ("XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: configuration size " + juce::String (configSize)
              + " reported by the device is larger than " + juce::String (C_imageSize) + " bytes; not read");
        return done (false);
    }

    if (configSize > 0 && ! service->XreadMiniPanelConfigFromDevice (device.get(), configuration.image, configSize))
    {
        xlog ("XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: error reading Config Data from Device!");
        return done (false);
    }

    configuration.length = (juce::int32) configSize;
    configuration.writePosition = (juce::int32) configSize;
    configuration.XgenerateHash();

    if (schematicSize > XVirentolDSPDeviceProxy::C_maxSchematicSize)
    {
        xlog ("XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: schematic size " + juce::String (schematicSize)
              + " reported by the device is larger than " + juce::String (XVirentolDSPDeviceProxy::C_maxSchematicSize) + " bytes; not read");
        return done (false);
    }

    auto* buffer = schematic->XcreateSchematicBuffer (schematicSize);

    if ((buffer == nullptr && schematicSize > 0)
        || (schematicSize > 0 && ! service->XreadSchematicFromDevice (device.get(), buffer, schematicSize)))
    {
        xlog ("XVirentolDSPDeviceProxy->xcheckDSPDeviceOnlineAction: error reading Schematic Data from Device!");
        return done (false);
    }

    schematic->XgenerateHash();
    return done (true);
}

//==============================================================================
bool XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig (XVirentolMiniPanelConfig& newConfiguration, XDSPQueltaSchematic& newSchematic,
                                                           const juce::String& deviceName, bool force)
{
    static const char* const updateError = "XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig: error updating device Panel Config!";
    auto* service = XVirentolService::XgetInstance();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
    {
        xlog ("XVirentolMiniDeviceProxy::xloadDevicePanelConfig: Invalid Device ID object");
        return false;
    }

    if (newConfiguration.length < 0 || newConfiguration.length > XVirentolMiniPanelConfig::C_imageSize)
    {
        xlog ("XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig: configuration of " + juce::String (newConfiguration.length)
              + " bytes is larger than the panel's " + juce::String (C_imageSize) + "; not sent");
        return false;
    }

    const auto rounded = XroundedSize ((juce::uint32) newConfiguration.length);
    const auto hash = newConfiguration.hash.isNotEmpty() ? newConfiguration.hash : newConfiguration.XgenerateHash();
    const auto schematicSize = newSchematic.bufferSize;
    const auto schematicHash = newSchematic.hash.isNotEmpty() ? newSchematic.hash : newSchematic.XgenerateHash();

    if (! force)
    {
        unsigned int size = 0, deviceSchematicSize = 0;
        juce::String deviceHash, deviceSchematicHash;

        if (! service->XsendNetlistInfoRequest (device.get(), &size, deviceHash)
            || ! service->XsendSchematicInfoRequest (device.get(), &deviceSchematicSize, deviceSchematicHash))
        {
            xlog ("XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig: error reading Config or Schematic info!");
            return false;
        }

        if (size == rounded && deviceHash == hash && deviceSchematicSize == schematicSize && deviceSchematicHash == schematicHash)
        {
            XLogger::Xlog (XLogLevelInfo, "XVirentolDSPDeviceProxy->xloadDeviceMiniPanelConfig: No need to load same config to device. Return.");
            return true;
        }
    }

    transferStepCount = 4;
    transferStepsDone = 0;
    transferInProgress = true;

    const auto fail = [this] (const char* text)
    {
        xlog (text);
        transferInProgress = false;
        return false;
    };

    XVirentolCPUPanelMiniLoadMessage message;
    bool sent = service->XloadNetlistInfoToDevice (device.get(), 0, {}) && service->XloadSchematicInfoToDevice (device.get(), 0, {})
                && message.XinitializeMessage (nullptr, nullptr, 0);

    if (sent)
    {
        message.XloadCommand (XVirentolCPUPanelMiniLoadData, 0, 0);
        sent = rounded == 0
               || service->xtcpSendCommandSequenceAndGetReply (device.get(), XVirentolCommandSequenceLoad, XVirentolCPUPanelMiniLoadBegin,
                                                               XVirentolCPUPanelMiniLoadEnd, XVirentolDataLoadPanelMini, 1024, &message,
                                                               newConfiguration.image, rounded, false, C_labelLoadMiniPanel);
    }

    // An empty schematic has no segment to send: its information record says so.
    sent = sent && (schematicSize == 0 || service->XloadSchematicToDevice (device.get(), newSchematic.buffer.get(), schematicSize))
           && service->XloadNetlistInfoToDevice (device.get(), rounded, hash)
           && service->XloadSchematicInfoToDevice (device.get(), schematicSize, schematicHash);

    if (! sent)
        return fail (updateError);

    if (! xreadBack (true) || configuration.hash != hash || schematic->hash != schematicHash)
        return fail ("XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig: error reading device Panel Config!");

    transferInProgress = false;

    if (! configuration.XwriteToCacheFile() || ! schematic->XwriteToCacheFile())
    {
        xlog ("XVirentolMiniDeviceProxy->xloadDeviceMiniPanelConfig: error saving config to cache file!");
        return false;
    }

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* held = xgetVirentolID())
        {
            held->netlistHash = hash;
            held->netlistSize = rounded;
            held->schematicHash = schematic->hash;
            held->schematicSize = schematic->bufferSize;
        }
    }

    XpostActionText (actionDataRenewed);

    if (! service->XsendDeviceNameChangeRequest (device.get(), deviceName))
    {
        xlog ("XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig: error setting device name!");
        return false;
    }

    if (! service->XsendRemoteResetRequest (device.get(), false, false))
    {
        xlog ("XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig: error remote reset device!");
        return false;
    }

    return true;
}
