#include "app/online/XGoOnlineSequence.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XZipEntryTime.h"
#include "foundation/text/XLiteral.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirentolBaseDevice.h"
#include "model/physical/XDantePhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/services/X3rdPartyService.h"
#include "network/services/XGenericDSPService.h"
#include "network/transport/XTCPClient.h"

namespace
{
    constexpr int C_deviceQuoteLiteral = 12;            // "Device \""
    constexpr int C_samplingRateLiteral = 216;          // " - Sampling Rate:"
    constexpr int C_samplingRateMismatchLiteral = 218;
    constexpr int C_firmwareMismatchLiteral = 228;
    constexpr int C_loginNeededLiteral = 229;

    juce::String xphysicalName (XPhysicalDevice* device)
    {
        auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;
        auto* identity = proxy != nullptr ? proxy->XgetDeviceID() : nullptr;

        if (identity == nullptr)
            return {};

        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        return identity->name;
    }

    bool xfirmwarePasses (XBaseDevice& device, XPhysicalDevice* physical)
    {
        if (dynamic_cast<XVirentolPhysicalDevice*> (physical) != nullptr)
        {
            auto* proxy = dynamic_cast<XVirentolDeviceProxy*> (physical->XgetDeviceProxy());

            if (proxy == nullptr)
                return false;

            auto* identity = proxy->XgetDeviceID();

            if (identity == nullptr)
                return true;

            const juce::ScopedLock scope (proxy->XgetIdentityLock());
            return (identity->localStatusFlags & XVirentolDeviceProxy::C_firmwareOlderMajor) == 0;
        }

        return dynamic_cast<XDevoziBaseDevice*> (&device) != nullptr && dynamic_cast<XDantePhysicalDevice*> (physical) != nullptr;
    }

    bool xloginPasses (XPhysicalDevice* physical)
    {
        auto* proxy = dynamic_cast<XVirentolDeviceProxy*> (physical->XgetDeviceProxy());
        return proxy == nullptr || ! proxy->XisDeviceHasPassword() || proxy->XisDevicePasswordValid();
    }
}

bool XGoOnlineSequence::XcompileAndCheck (XProjectContainer& project, juce::String& message, QueltaResultStatus& status)
{
    lists.clear();
    samplingRateLines.clear();

    if (! project.xcompileProject (lists.devices, lists.names, lists.mapped, lists.mappedNames, lists.online,
                                   lists.selected, lists.loadKinds, lists.loadDesign, lists.schedulerMaster,
                                   lists.backupMessage, lists.backupOK, message, status))
    {
        status = QueltaResultStatusError;
        return false;
    }

    if (! XcheckMappedDevices (project, message, status, &samplingRateLines))
    {
        status = QueltaResultStatusError;
        return false;
    }

    return true;
}

bool XGoOnlineSequence::XcheckMappedDevices (XProjectContainer& project, juce::String& message, QueltaResultStatus& status,
                                             juce::String* samplingRateLines)
{
    bool passed = true;
    bool rateMismatch = false;
    bool rateSeen = false;
    juce::uint64 previousRate = 0;
    juce::String rateLines;

    for (auto* child : project.XgetChildren())
    {
        auto* device = dynamic_cast<XBaseDevice*> (child);

        if (device == nullptr || ! device->XisSupportConfigMapping() || device->mappedDeviceID == 0
            || device->mappedPhysicalDevice == nullptr || ! device->XisOnline())
            continue;

        auto* physical = device->mappedPhysicalDevice;

        if (dynamic_cast<XDevoziBaseDevice*> (device) != nullptr || dynamic_cast<XVirentolBaseDevice*> (device) != nullptr)
        {
            const auto name = xphysicalName (physical);

            // The firmware line comes before the login line of the same device.
            if (! xfirmwarePasses (*device, physical))
            {
                message << "\n" << XLiteral::XgetText (C_deviceQuoteLiteral) << name << XLiteral::XgetText (C_firmwareMismatchLiteral);
                XraiseResultStatus (status, QueltaResultStatusError);
                passed = false;
            }

            if (! xloginPasses (physical))
            {
                message << "\n" << XLiteral::XgetText (C_deviceQuoteLiteral) << name << XLiteral::XgetText (C_loginNeededLiteral);
                XraiseResultStatus (status, QueltaResultStatusError);
                passed = false;
            }
        }

        if (physical->XisDanteCapable())
        {
            const auto rate = physical->XgetDanteDeviceSRate();

            // A rate of 0 is unknown: it never mismatches, and the next device compares with it.
            if (rateSeen && rate != 0 && previousRate != 0 && rate != previousRate)
                rateMismatch = true;

            rateLines << "\n" << xphysicalName (physical) << XLiteral::XgetText (C_samplingRateLiteral) << juce::String ((juce::int64) rate);
            previousRate = rate;
            rateSeen = true;
        }
    }

    if (samplingRateLines != nullptr)
        *samplingRateLines = rateLines;

    if (rateMismatch)
    {
        message << "\n" << XLiteral::XgetText (C_samplingRateMismatchLiteral) << rateLines;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        passed = false;
    }

    return passed;
}

juce::File XGoOnlineSequence::XgetBackupArchiveFile()
{
    return XSystemSetting::XgetApplicationDataFolder().getChildFile ("TempProjectXML.zip");
}

bool XGoOnlineSequence::XwriteBackupArchive (XProjectContainer& project, const juce::File& archive)
{
    if (archive.existsAsFile())
        archive.deleteFile();

    juce::String sizeMessage;
    const juce::File projectFile (project.projectFilePath);

    if (! project.XcheckProjectBackupFileSizeLimit (sizeMessage) || ! projectFile.existsAsFile())
        return false;

    // Written beside the archive and moved over it, so a device never gets half an archive.
    juce::TemporaryFile temporary (archive);
    bool written = false;

    {
        juce::FileOutputStream out (temporary.getFile(), 32768);

        auto project = std::make_unique<juce::FileInputStream> (projectFile);

        if (out.openedOk() && project->openedOk())
        {
            juce::ZipFile::Builder builder;
            builder.addEntry (project.release(), 9, "zipFile.zip", XZipEntryTime::Xclamp (projectFile.getLastModificationTime()));
            written = builder.writeToStream (out, nullptr) && (out.flush(), out.getStatus().wasOk());
        }
    }

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
    {
        XLogger::Xlog (XLogLevelWarning, "XProjectEditorPanel::XmodalDialogResultCallback: the project backup archive could not be written: "
                                             + archive.getFullPathName());
        return false;
    }

    return true;
}

bool XGoOnlineSequence::XpushDevices (juce::Array<XPhysicalDevice*>& watchList, juce::String& message)
{
    bool allPushed = true;

    // A control device names the processors its dials address and the netlist hash of each,
    // as this compile made them, before anything is pushed.
    for (auto* device : lists.devices)
        if (auto* control = dynamic_cast<XDevoziControlDevice*> (device))
            control->XfillDSPDeviceHashes (lists.devices);

    for (int i = 0; i < lists.devices.size(); ++i)
    {
        auto* device = lists.devices[i];

        // A device at another sampling rate cannot be loaded: its row offers no tick, so its
        // selection (taken from the mapping) must not push it either.
        if (device == nullptr || ! (lists.online[i] || lists.loadKinds[i] == QueltaDSPNetlistModifiedTypeControlIP)
            || ! lists.selected[i] || lists.loadKinds[i] == QueltaDSPNetlistModifiedTypeSamplingRate)
            continue;

        if (! device->XpushProjectToPhysicalDevice (watchList, lists.loadDesign[i], lists.skipDante, message))
            allPushed = false;
    }

    return allPushed;
}

void XGoOnlineSequence::XfinishGoingOnline (XProjectContainer& project)
{
    for (auto* child : project.XgetChildren())
    {
        auto* device = dynamic_cast<XBaseDevice*> (child);

        if (device == nullptr || ! device->XisOnline())
            continue;

        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String text;

        if (! device->XpushProjectPostProcessing (status, text))
            break;
    }

    XDSPProxyManager::XgetInstance().XsetPeriodicRead (true);
}

void XGoOnlineSequence::XstopOnlineProcessing()
{
    if (auto* generic = XGenericDSPService::XgetExistingInstance())
        generic->XclearAllGenericProtocolProcessing();

    if (auto* lua = XLuaDeviceDriverManager::XgetInstance())
        lua->XclearAllLuaDeviceDriverProcessing();
}

bool XGoOnlineSequence::XreadBackValues (XProjectContainer& project, juce::String& message, QueltaResultStatus& status)
{
    bool readBack = true;
    bool anyOnline = false;

    for (auto* child : project.XgetChildren())
    {
        auto* device = dynamic_cast<XBaseDevice*> (child);

        if (device == nullptr || ! device->XisOnline())
            continue;

        anyOnline = true;

        if (! device->XretreveDataFromPhysicalDevice (status, message))
            readBack = false;

        auto* dsp = dynamic_cast<XDevoziDSPDevice*> (device);
        auto* schematic = project.XgetControlSchematic();

        if (dsp != nullptr && dsp->projectControllerEnabled && schematic != nullptr)
            for (auto* block : schematic->XgetChildren())
                if (auto* compilable = dynamic_cast<XCTLCompilableComponent*> (block))
                    compilable->xreGenerateCurrentValueList (false, true, (juce::uint64) device->mappedDeviceID);
    }

    if (anyOnline)
        project.XpropagateParentModifiedState (true);

    return readBack;
}

void XGoOnlineSequence::XendOnline()
{
    XDSPProxyManager::XgetInstance().XsetPeriodicRead (false);

    if (auto* service = X3rdPartyService::XgetExistingInstance())
        if (auto* client = service->XgetTCPClient())
            client->XreleaseAllConnections();
}
