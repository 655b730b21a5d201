// XDevoziKPLIODeviceProxy: the model's default images, its own full read and upload, and the
// Bluetooth, USB and amplifier settings reads.

#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"

#include "HVBinaryData.h"
#include "foundation/XLogger.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/services/XDevoziService.h"

namespace
{
    constexpr int actionDeviceInfo = 4;     // the settings were read
    constexpr int actionDataRenewed = 8;    // "i"

    const char* const C_checkPrefix = "XDevoziKPLIODeviceProxy->xcheckDSPDeviceOnlineAction: ";
    const char* const C_loadPrefix = "XDevoziKPLIODeviceProxy->xloadDeviceNetlistPresetSchematic: ";
    const char* const C_reloadPrefix = "XDevoziKPLIODeviceProxy->xreloadDefaultNetlistSchematic: ";
    const char* const C_commandPrefix = "XDevoziKPLIODeviceProxy->XperformRemoteCommand: ";
    const char* const C_emptyHash = "                                ";     // 32 blanks

    void xerror (const char* prefix, const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, prefix + text);
    }

    bool xflag (const juce::StringPairArray& values, const char* target)   { return values[target] == "1"; }
    juce::int32 xnumber (const juce::StringPairArray& values, const char* target) { return values[target].getIntValue(); }

    juce::StringArray xtargets (const char* prefix, std::initializer_list<const char*> names)
    {
        juce::StringArray targets;
        for (auto* name : names)
            targets.add (juce::String (prefix) + name);
        return targets;
    }
}

const XDevoziKPLIODeviceProxy::XModelImages XDevoziKPLIODeviceProxy::C_modelImages[4] =
{
    { "KPL-IO-XLR", "KemoXLR_Netlist_dat", "KemoXLR_Schematic_xml", false, false, false },
    { "KPL-IO-USB", "KemoUSB_Netlist_dat", "KemoUSB_Schematic_xml", false, true, false },
    { "KPL-IO-BT", "KemoBT_Netlist_dat", "KemoBT_Schematic_xml", true, false, false },
    { "AUREL-AMP", "AurelAmp_Netlist_dat", "AurelAmp_Schematic_xml", false, false, true },
};

XDevoziKPLIODeviceProxy::XDevoziKPLIODeviceProxy (XDeviceID* newIdentity)
    : XDevoziDSPDeviceProxy (newIdentity),
      defaultNetlist (new XDSPDevoziNetlist()),
      defaultSchematic (new XDSPQueltaSchematic())
{
}

XDevoziKPLIODeviceProxy::~XDevoziKPLIODeviceProxy() = default;

//==============================================================================
bool XDevoziKPLIODeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandReadBluetoothInfo:
            if (xreadDeviceBluetoothInfo())
                return true;
            xerror (C_commandPrefix, "Error reading device bluetooth info");
            return false;

        case XProxyCommandReadUSBInfo:
            if (xreadDeviceUSBInfo())
                return true;
            xerror (C_commandPrefix, "Error reading device usb info");
            return false;

        case XProxyCommandQueryAmplifierInfo:
            if (xreadDeviceAmpInfo())
                return true;
            xerror (C_commandPrefix, "Error reading device Amp info");
            return false;

        default:
            return XDevoziDSPDeviceProxy::XperformRemoteCommand (command);
    }
}

//==============================================================================
bool XDevoziKPLIODeviceProxy::xreadSettings (const char* operation, const juce::StringArray& numbers, const juce::StringArray& texts,
                                             const std::function<void (XDevoziDeviceID&, const juce::StringPairArray&)>& apply)
{
    auto device = xcopyIdentityForRequest();

    if (device == nullptr || dynamic_cast<XDevoziDeviceID*> (device.get()) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XDevoziService::") + operation + ": Null device to send to! Operation aborted!");
        return false;
    }

    const auto failure = juce::String ("XDevoziService->") + operation
                         + ": Error writing TCP message to remote. Checking whether need to retry...";
    juce::StringPairArray values;

    if (! xreadTargets (device.get(), false, failure, numbers, values) || ! xreadTargets (device.get(), true, failure, texts, values))
        return false;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
            apply (*id, values);
    }

    XpostActionText (actionDeviceInfo);
    return true;
}

bool XDevoziKPLIODeviceProxy::xreadDeviceBluetoothInfo()
{
    return xreadSettings ("XreadDeviceBluetoothInfo",
                          xtargets ("/CPU/BT/", { "Enable", "Pairing", "LED", "ConnectionMode", "SupportedProfile", "PIN" }),
                          xtargets ("/CPU/BT/", { "BroadcastName", "PinCode" }),
                          [] (XDevoziDeviceID& id, const juce::StringPairArray& v)
                          {
                              id.bluetoothEnabled = xflag (v, "/CPU/BT/Enable");
                              id.bluetoothPairing = xflag (v, "/CPU/BT/Pairing");
                              id.bluetoothLED = xflag (v, "/CPU/BT/LED");
                              id.bluetoothConnectionMode = xnumber (v, "/CPU/BT/ConnectionMode");
                              id.bluetoothSupportedProfile = xnumber (v, "/CPU/BT/SupportedProfile");
                              id.bluetoothPinEnabled = xflag (v, "/CPU/BT/PIN");
                              id.bluetoothBroadcastName = v["/CPU/BT/BroadcastName"];
                              id.bluetoothPinCode = v["/CPU/BT/PinCode"];
                          });
}

bool XDevoziKPLIODeviceProxy::xreadDeviceUSBInfo()
{
    return xreadSettings ("XreadDeviceUSBInfo", xtargets ("/CPU/USB/", { "Enable", "ID" }), xtargets ("/CPU/USB/", { "Name" }),
                          [] (XDevoziDeviceID& id, const juce::StringPairArray& v)
                          {
                              id.usbEnabled = xflag (v, "/CPU/USB/Enable");
                              id.usbID = xnumber (v, "/CPU/USB/ID");
                              id.usbName = v["/CPU/USB/Name"];
                          });
}

bool XDevoziKPLIODeviceProxy::xreadDeviceAmpInfo()
{
    // In the order of the identity's amplifier figures and names.
    const auto figures = xtargets ("/CPU/AUREL-AMP/", { "InStatus", "Out1Status", "Out2Status", "Out3Status", "Out4Status", "Ch1Test",
                                                        "Ch2Test", "Ch3Test", "Ch4Test", "TestTone", "TestVol", "StartTest" });
    const auto names = xtargets ("/CPU/AUREL-AMP/", { "MicName", "Ch1Name", "Ch2Name", "Ch3Name", "Ch4Name" });
    jassert (figures.size() == XDevoziDeviceID::C_numAmpFigures && names.size() == XDevoziDeviceID::C_numAmpNames);

    return xreadSettings ("XreadDeviceAmpInfo", figures, names,
                          [&] (XDevoziDeviceID& id, const juce::StringPairArray& v)
                          {
                              for (int i = 0; i < XDevoziDeviceID::C_numAmpFigures; ++i)
                                  id.ampFigures[i] = v[figures[i]].getIntValue();

                              for (int i = 0; i < XDevoziDeviceID::C_numAmpNames; ++i)
                                  id.ampNames[i] = v[names[i]];
                          });
}

//==============================================================================
void XDevoziKPLIODeviceProxy::XsetDeviceDefinitionCache (const XDevoziDeviceDefinition* definition)
{
    XDevoziDSPDeviceProxy::XsetDeviceDefinitionCache (definition);
    juce::String model;

    {
        const juce::ScopedLock scope (identityLock);
        auto* id = xgetDevoziID();

        if (id == nullptr)
            return;

        model = id->modelName;
    }

    hasBluetooth = hasUSB = hasAmplifier = false;
    const XModelImages* images = nullptr;

    for (const auto& entry : C_modelImages)
        if (model == entry.model)
            images = &entry;

    if (images == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziKPLIODeviceProxy->XDevoziKPLIODeviceProxy: Unexpected model name : " + model);
        return;
    }

    hasBluetooth = images->bluetooth;
    hasUSB = images->usb;
    hasAmplifier = images->amplifier;

    const int cores = definition != nullptr && definition->processor != nullptr ? definition->processor->coreCount : 1;

    if (cores > (int) XDSPQueltaNetlist::C_maxNumOfCores)
        XLogger::Xlog (XLogLevelError, "XDSPDevoziNetlist::XinitializeNetlistHeader: exceed max number of core");
    else
        defaultNetlist->XinitializeNetlistHeader (XgetDeviceIDValue(), (juce::uint32) juce::jmax (1, cores));

    int size = 0;

    if (const auto* data = HVBinaryData::getNamedResource (images->netlistResource, size);
        data != nullptr && defaultNetlist->XloadFromMemoryBuffer (data, (size_t) size))
    {
        defaultNetlistHash = defaultNetlist->XgenerateHash();
        defaultNetlistSize = defaultNetlist->netlistSize;
    }

    size = 0;

    if (const auto* data = HVBinaryData::getNamedResource (images->schematicResource, size); data != nullptr && size > 0)
    {
        if (auto* buffer = defaultSchematic->XcreateSchematicBuffer ((juce::uint32) size))
        {
            std::memcpy (buffer, data, (size_t) size);
            defaultSchematic->bufferSize = (juce::uint32) size;
            defaultSchematicHash = defaultSchematic->XgenerateHash();
            defaultSchematicSize = (juce::uint32) size;
        }
    }
}

//==============================================================================
bool XDevoziKPLIODeviceProxy::xrunOnlineCheck (bool force, bool readValues, bool writeCache)
{
    auto device = xcopyIdentityForRequest();

    if (device == nullptr || xgetDevoziID() == nullptr)
    {
        xerror (C_checkPrefix, "Invalid Device ID object");
        return false;
    }

    bool changed = false;
    auto fail = [&]
    {
        if (changed)
            XpostActionText (actionDataRenewed);
        return false;
    };

    juce::String netlistHash, schematicHash;
    juce::uint32 netlistSize = 0, schematicSize = 0;

    if (! xreadConfigInfo (C_checkPrefix, netlistHash, netlistSize, schematicHash, schematicSize, false))
    {
        XpostActionText (actionDataRenewed);
        return false;
    }

    xcheckDSPDeviceConfigFileStatus (changed);

    if (hasBluetooth.load())
        xreadDeviceBluetoothInfo();

    if (hasUSB.load())
        xreadDeviceUSBInfo();

    if (hasAmplifier.load())
        xreadDeviceAmpInfo();

    juce::String knownNetlistHash;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
            knownNetlistHash = id->netlistHash;
    }

    if (netlistSize != 0 && netlistHash.isNotEmpty() && (force || netlistHash != knownNetlistHash))
    {
        if (! xreadNetlist (C_checkPrefix, netlistSize, writeCache, changed))
        {
            XpostActionText (actionDataRenewed);
            return false;
        }
    }

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
            id->netlistHash = netlistHash;
    }

    if (netlistSize != 0 && netlistHash.isNotEmpty())
    {
        XupdateDeviceIDLocalStatusFlag (C_foreignNetlist, netlistSize != defaultNetlistSize || netlistHash != defaultNetlistHash);
    }
    else
    {
        xreloadDefaultNetlistSchematic();

        if (! xreadConfigInfo (C_checkPrefix, netlistHash, netlistSize, schematicHash, schematicSize, false))
        {
            XpostActionText (actionDataRenewed);
            return false;
        }
    }

    if (netlistSize == 0 || netlistHash.isEmpty())
    {
        xtreatAsEmptyDevice (C_checkPrefix, writeCache);
        return fail();
    }

    // No presets run on these devices.
    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
            id->presetHashes.clear();
    }

    if (readValues && ! XupdateAllDSPValueFromNetwork())
    {
        xerror (C_checkPrefix, "error reading or applying Current Value from Device!");
        return fail();
    }

    if (changed)
        XpostActionText (actionDataRenewed);

    return true;
}

void XDevoziKPLIODeviceProxy::xreloadDefaultNetlistSchematic()
{
    auto device = xcopyIdentityForRequest();

    if (device == nullptr || xgetDevoziID() == nullptr)
    {
        xerror (C_reloadPrefix, "Invalid Device ID object");
        return;
    }

    // A model without default images has nothing to give: the device stays empty.
    if (defaultNetlistSize == 0 || defaultNetlist->XgetBuffer() == nullptr)
    {
        xerror (C_reloadPrefix, "no default netlist for the model; device left without netlist");
        return;
    }

    transferStepsDone = 0;
    transferInProgress = true;

    const bool loaded = XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/NetlistInit", "1")
                        && XDevoziService::XsetDeviceConfigInfo (device.get(), {}, C_emptyHash, 0, C_emptyHash, 0)
                        && XDevoziService::XloadDeviceNetlist (device.get(), defaultNetlist->XgetBuffer(), defaultNetlistSize)
                        && XDevoziService::XsetDeviceConfigInfo (device.get(), {}, defaultNetlistHash, defaultNetlistSize,
                                                                 defaultSchematicHash, defaultSchematicSize);

    if (! loaded)
    {
        xerror (C_reloadPrefix, "error updating device Netlist!");
        transferInProgress = false;
        return;
    }

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* id = xgetDevoziID())
        {
            id->netlistHash = defaultNetlistHash;
            id->netlistSize = defaultNetlistSize;
        }
    }

    XpostActionText (actionDataRenewed);

    if (! XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/NetlistRun", "1"))
    {
        xerror (C_reloadPrefix, "error issuing netlist run command to device!");
        return;
    }

    transferInProgress = false;
    XupdateDeviceIDLocalStatusFlag (C_foreignNetlist, false);
}

//==============================================================================
bool XDevoziKPLIODeviceProxy::xloadDeviceNetlistPresetSchematic (XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets,
                                                                 XDSPQueltaSchematic* schematic,
                                                                 XDSPQuelta3rdPartyControlConfig* configuration, bool,
                                                                 const juce::String& deviceName, const juce::String&, bool force)
{
    auto device = xcheckUploadInputs (C_loadPrefix, netlist, presets, schematic, configuration);

    if (device == nullptr)
        return false;

    bool loadNetlist = true;

    if (! force)
    {
        juce::String projectID, netlistHash, schematicHash;
        juce::uint32 netlistSize = 0, schematicSize = 0;

        if (! XDevoziService::XreadDeviceConfigInfo (device.get(), projectID, netlistHash, netlistSize, schematicHash, schematicSize))
        {
            xloadError (C_loadPrefix, "error reading Netlist or Schematic info!");
            return false;
        }

        if (netlistHash == netlist->hash)
        {
            XLogger::Xlog (XLogLevelInfo, juce::String (C_loadPrefix) + "No need to load same netlist to device. Return.");
            loadNetlist = false;
        }
    }

    if (loadNetlist)
    {
        transferStepCount = 3;
        transferStepsDone = 0;
        transferInProgress = true;

        const bool loaded = XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/NetlistInit", "1")
                            && XDevoziService::XsetDeviceConfigInfo (device.get(), {}, C_emptyHash, 0, C_emptyHash, 0)
                            && XDevoziService::XloadDeviceNetlist (device.get(), netlist->XgetBuffer(), netlist->netlistSize)
                            && XDevoziService::XsetDeviceConfigInfo (device.get(), schematic->projectID, netlist->hash,
                                                                     netlist->netlistSize, schematic->hash, schematic->bufferSize);

        if (! loaded)
        {
            xloadError (C_loadPrefix, "error updating device Netlist!");
            transferInProgress = false;
            return false;
        }

        // The read-back: never skipped, so a netlist still held from before is never compared.
        bool checked = xclaimOnlineCheck (XCheckEntry::waitWhenBusy);

        if (checked)
        {
            checked = xrunOnlineCheck (true, false, false);
            xreleaseOnlineCheck();
        }

        if (! checked || netlistImage->hash != netlist->hash)
        {
            xloadError (C_loadPrefix, "Netlist verification error");
            transferInProgress = false;
            return false;
        }

        if (! netlistImage->XwriteToCacheFile())
        {
            xloadError (C_loadPrefix, "error saving netlist, preset or 3rd party config to cache file!");
            transferInProgress = false;
            return false;
        }

        {
            const juce::ScopedLock scope (identityLock);

            if (auto* id = xgetDevoziID())
            {
                id->netlistHash = netlistImage->hash;
                id->netlistSize = netlist->netlistSize;
            }
        }

        XpostActionText (actionDataRenewed);
        transferInProgress = false;
    }

    return xfinishUpload (C_loadPrefix, deviceName, loadNetlist, false, 0);
}

bool XDevoziKPLIODeviceProxy::xloadDeviceUSBFirmware (XQueltaFirmware* image)
{
    auto* recovery = dynamic_cast<XDevoziRecoveryFirmware*> (image);

    if (recovery == nullptr || recovery->XgetSerialPortName().isEmpty())
        return xloadPanelUSBFirmware ("XDevoziKPLIODeviceProxy", recovery, 0);

    const auto recoveryType = (int) recovery->XgetRecoveryType();

    if (recoveryType < 10 || recoveryType > 13)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziKPLIODeviceProxy::xloadDeviceUSBFirmware: Invalid recovery type! Operation aborted");
        return false;
    }

    return xloadPanelUSBFirmware ("XDevoziKPLIODeviceProxy", recovery, (juce::uint16) (0x6121 + recoveryType - 10));
}
