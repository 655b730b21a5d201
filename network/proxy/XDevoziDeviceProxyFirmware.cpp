#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/firmware/XDevoziFirmware.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/services/XDevoziService.h"

namespace
{
    constexpr int actionUpgrading = 9;      // "j"

    // Where the parts of a Devozi firmware go on the device.
    const juce::String C_cpuPath ("/root/tmp/Firmware.zip");
    const juce::String C_mainBoardPath ("/root/tmp/board/mainboard.xfw");
    const juce::String C_cardOrFrontPanelPath ("/root/tmp/board/io-fp.xfw");
    const juce::String C_allCardsPath ("/root/tmp/board/io.zip");
    const juce::String C_kplFrontPanelPath ("/root/tmp/board/frontpanel.bin");

    const char* const C_baseValidation = "Validation error at positoin :";
    const char* const C_cpuValidation = "CPU FW Validation error at positoin :";
    const char* const C_mainBoardValidation = "Main board Validation error at positoin :";
    const char* const C_frontPanelValidation = "Front Panel FW Validation error at positoin :";

    // Set-request values (what the device installs from what it was sent).
    constexpr int C_setMainBoardOnly = 0, C_setCPU = 1, C_setCPUAndMainBoard = 2, C_setCardOrFrontPanel = 3,
                  C_setCPUAndFrontPanel = 4, C_setAll = 6, C_setAllCards = 7;

    /** The image as a Devozi image of firmware type 4, or null. */
    XDevoziFirmware* xdevoziImage (XQueltaFirmware* firmware)
    {
        auto* devozi = dynamic_cast<XDevoziFirmware*> (firmware);
        return devozi != nullptr && devozi->XgetFirmwareType() == QueltaFirmwareTypeDevoziXfw ? devozi : nullptr;
    }

    const juce::uint8* xbytes (const juce::MemoryBlock& block)
    {
        return block.isEmpty() ? nullptr : static_cast<const juce::uint8*> (block.getData());
    }
}

//==============================================================================
// Transfer and check

bool XDevoziDeviceProxy::xuploadAndVerifyFirmwareParts (const juce::String& prefix, XDeviceID& device,
                                                        const std::vector<XFirmwareUploadPart>& parts)
{
    transferStepCount = 2 * (int) parts.size();
    transferStepsDone = 0;
    transferInProgress = true;

    std::vector<juce::HeapBlock<juce::uint8>> readBacks (parts.size());

    for (size_t i = 0; i < parts.size(); ++i)
    {
        const auto& part = parts[i];
        readBacks[i].calloc (juce::jmax ((juce::uint32) 1, part.length));

        if (! XDevoziService::XloadDeviceFile (&device, part.devicePath, part.data, part.length)
            || ! XDevoziService::XreadDeviceFile (&device, part.devicePath, readBacks[i].get(), part.length))
        {
            XLogger::Xlog (XLogLevelError, prefix + "error loading device firmware!");
            transferInProgress = false;
            return false;
        }
    }

    for (size_t i = 0; i < parts.size(); ++i)
    {
        const auto& part = parts[i];

        for (juce::uint32 at = 0; at < part.length; ++at)
        {
            if (part.data[at] == readBacks[i][at])
                continue;

            XLogger::Xlog (XLogLevelError, prefix + part.validationText + juce::String (at) + " value:" + juce::String ((unsigned int) part.data[at])
                                               + " device value:" + juce::String ((unsigned int) readBacks[i][at]));
            transferInProgress = false;
            return false;
        }
    }

    return true;
}

std::unique_ptr<XDevoziDeviceID> XDevoziDeviceProxy::xidentityForFirmwareUpload (const juce::String& prefix) const
{
    auto device = xcopyDevoziIdentity();
    const auto* definition = XgetDeviceDefinitionCache();

    if (device != nullptr && definition != nullptr && definition->modelID != 0)
        return device;

    XLogger::Xlog (XLogLevelError, prefix + "Invalid Device ID object");
    return {};
}

bool XDevoziDeviceProxy::xaddCPUPart (const juce::String& prefix, const XDevoziFirmware& image, const juce::String& path,
                                      const char* missingText, std::vector<XFirmwareUploadPart>& parts)
{
    if (image.XgetData() == nullptr || image.XgetDataLength() == 0)
    {
        XLogger::Xlog (XLogLevelError, prefix + missingText);
        return false;
    }

    parts.push_back ({ path, image.XgetData(), image.XgetDataLength(), C_cpuValidation });
    return true;
}

bool XDevoziDeviceProxy::xaddMainBoardPart (const juce::String& prefix, const XDevoziFirmware& image, std::vector<XFirmwareUploadPart>& parts)
{
    if (image.XgetMainBoardImage().isEmpty())
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid main board firmware buffer size!");
        return false;
    }

    parts.push_back ({ C_mainBoardPath, xbytes (image.XgetMainBoardImage()), (juce::uint32) image.XgetMainBoardImage().getSize(),
                       C_mainBoardValidation });
    return true;
}

//==============================================================================
// Devozi base upload

bool XDevoziDeviceProxy::xloadDeviceFirmware (XQueltaFirmware* firmware)
{
    const juce::String prefix ("XDevoziDeviceProxy::xloadDeviceFirmware: ");

    if (firmware == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Null firmware data passed in!");
        return false;
    }

    if (firmware->XgetFirmwareType() != QueltaFirmwareTypeAndroidZip && firmware->XgetFirmwareType() != QueltaFirmwareTypeDevoziXfw)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid firmware type.");
        return false;
    }

    auto device = xcopyDevoziIdentity();

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid Device ID object");
        return false;
    }

    if (firmware->XgetDataLength() == 0)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid buffer size!");
        return false;
    }

    if (! xuploadAndVerifyFirmwareParts (prefix, *device, { { deviceFirmwarePath, firmware->XgetData(), firmware->XgetDataLength(), C_baseValidation } }))
        return false;

    if (! XDevoziService::XsendDeviceFirmwareUpgradeRunRequest (device.get()))
    {
        XLogger::Xlog (XLogLevelError, prefix + "error sending upgrade run command!");
        transferInProgress = false;
        return false;
    }

    transferInProgress = false;
    XpostActionText (actionUpgrading);
    return true;
}

//==============================================================================
// Devozi DSP processor

bool XDevoziDSPDeviceProxy::xloadDeviceFirmware (XQueltaFirmware* firmware)
{
    auto* image = xdevoziImage (firmware);

    if (image == nullptr)
        return XDevoziDeviceProxy::xloadDeviceFirmware (firmware);

    const juce::String prefix ("XDevoziDSPDeviceProxy::xloadDeviceFirmware: ");
    auto device = xidentityForFirmwareUpload (prefix);

    if (device == nullptr)
        return false;

    const auto bootID = (unsigned short) XgetDeviceDefinitionCache()->modelID;
    const auto mainBoardVersion = device->XextractMainBoardVersionFromVersionString();
    const bool newProtocol = XUtility::XcheckDeviceVersion (XDevoziFirmware::C_cpuNewUpgradeVersion, device->XgetDeviceVersion());
    const bool mainBoardUpgradable = XDevoziFirmware::XsupportNetworkMainBoardUpgrade (bootID, mainBoardVersion);
    const auto upgradeType = (int) image->XgetUpgradeType();

    std::vector<XFirmwareUploadPart> parts;
    bool cpuPart = false, mainBoardPart = false, cardPart = false, allCardsPart = false;

    if (upgradeType == QueltaDevoziFWUpgradeTypeCPU || upgradeType == QueltaDevoziFWUpgradeTypeBundle)
    {
        if (! xaddCPUPart (prefix, *image, C_cpuPath, "Invalid CPU firmware buffer size!", parts))
            return false;

        cpuPart = true;
    }

    if ((upgradeType == QueltaDevoziFWUpgradeTypeCardImage || upgradeType == QueltaDevoziFWUpgradeTypeBundle) && mainBoardUpgradable)
    {
        if (mainBoardVersion != image->XgetMainBoardVersion())
        {
            if (! xaddMainBoardPart (prefix, *image, parts))
                return false;

            mainBoardPart = true;
        }
    }
    else if (upgradeType == QueltaDevoziFWUpgradeTypeAllCards)
    {
        if (! xaddCPUPart (prefix, *image, C_allCardsPath, "Invalid All IO card firmware buffer size!", parts))
            return false;

        allCardsPart = true;
    }
    else if (upgradeType == QueltaDevoziFWUpgradeTypeFrontPanel)
    {
        if (image->XgetIOImage().isEmpty())
        {
            XLogger::Xlog (XLogLevelError, prefix + "Invalid Front Panel or IO card firmware buffer size!");
            return false;
        }

        parts = { { C_cardOrFrontPanelPath, xbytes (image->XgetIOImage()), (juce::uint32) image->XgetIOImage().getSize(), C_cpuValidation } };
        cardPart = true;
    }

    if (! xuploadAndVerifyFirmwareParts (prefix, *device, parts))
        return false;

    if (newProtocol)
    {
        int setType = upgradeType;

        if (cpuPart)
            setType = mainBoardPart ? C_setCPUAndMainBoard : C_setCPU;
        else if (cardPart)
            setType = C_setCardOrFrontPanel;
        else if (allCardsPart)
            setType = C_setAllCards;
        else if (mainBoardPart)
            setType = C_setMainBoardOnly;

        if (! XDevoziService::XsendDeviceFirmwareUpgradeSetRequest (device.get(), setType))
        {
            XLogger::Xlog (XLogLevelError, prefix + "error sending upgrade SETSTR command!");
            transferInProgress = false;
            return false;
        }
    }
    else if (cpuPart && ! XDevoziService::XsendDeviceFirmwareUpgradeRunRequest (device.get()))
    {
        XLogger::Xlog (XLogLevelError, prefix + "error sending upgrade Upgrade Run command!");
        transferInProgress = false;
        return false;
    }

    // The device restarts into the new firmware; the next full read clears the transfer flag.
    return true;
}

void XDevoziDSPDeviceProxy::XupdateDeviceFirmwareStatus()
{
    XDevoziDeviceProxy::XupdateDeviceFirmwareStatus();

    const auto* definition = XgetDeviceDefinitionCache();
    juce::String required, actual;

    {
        const juce::ScopedLock scope (identityLock);
        auto* id = xgetDevoziID();

        if (definition == nullptr || id == nullptr)
            return;

        required = definition->deviceModel != nullptr ? definition->deviceModel->analogFirmwareVersion : juce::String();
        actual = id->XextractMainBoardVersionFromVersionString();
    }

    XupdateDeviceIDLocalStatusFlag (C_mainBoardFirmwareOlder, ! XUtility::XcheckDeviceVersion (required, actual));
}

//==============================================================================
// The panels: the CPU image always, the other parts whose versions differ, then the Set request

namespace
{
    bool xsendSetRequest (const juce::String& prefix, XDeviceID& device, int setType, std::atomic<bool>& transferInProgress)
    {
        if (XDevoziService::XsendDeviceFirmwareUpgradeSetRequest (&device, setType))
            return true;

        XLogger::Xlog (XLogLevelError, prefix + "error sending upgrade SETSTR command!");
        transferInProgress = false;
        return false;
    }
}

bool XDevoziKPLIODeviceProxy::xloadDeviceFirmware (XQueltaFirmware* firmware)
{
    auto* image = xdevoziImage (firmware);

    if (image == nullptr)
        return false;

    const juce::String prefix ("XDevoziKPLIODeviceProxy::xloadDeviceFirmware: ");
    auto device = xidentityForFirmwareUpload (prefix);
    std::vector<XFirmwareUploadPart> parts;

    if (device == nullptr || ! xaddCPUPart (prefix, *image, C_cpuPath, "Invalid CPU firmware buffer size!", parts))
        return false;

    const bool mainBoardPart = image->XgetMainBoardVersion().isNotEmpty()
                               && image->XgetMainBoardVersion() != device->XextractMainBoardVersionFromVersionString();
    const bool frontPanelPart = image->XgetFrontPanelVersion().isNotEmpty()
                                && image->XgetFrontPanelVersion() != device->XextractFrontPanelVersionFromVersionString();

    if (mainBoardPart && ! xaddMainBoardPart (prefix, *image, parts))
        return false;

    if (frontPanelPart)
    {
        if (image->XgetFrontPanelImage().isEmpty())
        {
            XLogger::Xlog (XLogLevelError, prefix + "Invalid front panel firmware buffer size!");
            return false;
        }

        parts.push_back ({ C_kplFrontPanelPath, xbytes (image->XgetFrontPanelImage()), (juce::uint32) image->XgetFrontPanelImage().getSize(),
                           C_frontPanelValidation });
    }

    if (! xuploadAndVerifyFirmwareParts (prefix, *device, parts))
        return false;

    const int setType = mainBoardPart ? (frontPanelPart ? C_setAll : C_setCPUAndMainBoard)
                                      : (frontPanelPart ? C_setCPUAndFrontPanel : C_setCPU);
    return xsendSetRequest (prefix, *device, setType, transferInProgress);
}

bool XKPLOrlinaDeviceProxy::xloadDeviceFirmware (XQueltaFirmware* firmware)
{
    auto* image = xdevoziImage (firmware);

    if (image == nullptr)
        return XDevoziDeviceProxy::xloadDeviceFirmware (firmware);

    const juce::String prefix ("XKPLOrlinaDeviceProxy::xloadDeviceFirmware: ");
    auto device = xidentityForFirmwareUpload (prefix);
    std::vector<XFirmwareUploadPart> parts;

    if (device == nullptr || ! xaddCPUPart (prefix, *image, C_cpuPath, "Invalid CPU firmware buffer size!", parts))
        return false;

    // An empty version in the image counts as different from the panel's.
    const bool mainBoardPart = image->XgetMainBoardVersion() != device->XextractMainBoardVersionFromVersionString();

    if (mainBoardPart && ! xaddMainBoardPart (prefix, *image, parts))
        return false;

    if (! xuploadAndVerifyFirmwareParts (prefix, *device, parts))
        return false;

    return xsendSetRequest (prefix, *device, mainBoardPart ? C_setCPUAndMainBoard : C_setCPU, transferInProgress);
}
