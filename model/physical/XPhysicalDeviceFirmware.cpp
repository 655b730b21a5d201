// The firmware operations of the Virentol and Devozi physical devices: each checks the device
// and the file, loads the file into a new image that the device keeps and hands it to the proxy.

#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"
#include "model/physical/XMurvelPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/firmware/XDevoziFirmware.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

namespace
{
    constexpr int C_labelUpgradeInProgress = 624;
    constexpr QueltaFirmwareType C_zororRecoveryType = (QueltaFirmwareType) 5;

    /** The device version and main-board version of a Devozi identity, copied under the
        proxy's identity lock; false without a Devozi identity. */
    bool xreadDevoziVersions (const XDeviceProxy& proxy, juce::String& version, juce::String& mainBoardVersion)
    {
        const juce::ScopedLock scope (proxy.XgetIdentityLock());
        auto* id = dynamic_cast<const XDevoziDeviceID*> (proxy.XgetDeviceID());

        if (id == nullptr)
            return false;

        version = id->XgetDeviceVersion();
        mainBoardVersion = id->XextractMainBoardVersionFromVersionString();
        return true;
    }
}

//==============================================================================
// Shared steps

bool XVirentolPhysicalDevice::xcheckOnlineForFirmware (juce::String& errorText) const
{
    auto* proxy = xgetVirentolProxy();

    if (proxy != nullptr && proxy->XisProxyOnline())
        return true;

    errorText = XLiteral::XgetText (210);
    return false;
}

bool XVirentolPhysicalDevice::xfirmwareJobRunning (juce::String& errorText) const
{
    auto* proxy = xgetVirentolProxy();

    if (proxy == nullptr || ! proxy->XisFirmwareJobRunning())
        return false;

    errorText = XLabelText::XgetText (C_labelUpgradeInProgress);
    return true;
}

bool XVirentolPhysicalDevice::xhandOverFirmware (juce::String& errorText)
{
    auto* proxy = xgetVirentolProxy();

    if (proxy != nullptr && firmwareImage != nullptr && proxy->XloadFirmwareFile (firmwareImage.get(), errorText))
        return true;

    xreleaseFirmwareImage();
    return false;
}

//==============================================================================
// Virentol implementations

bool XVirentolPhysicalDevice::XreconnectWanDevice()
{
    return false;
}

bool XVirentolPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType,
                                                             juce::File& file, juce::String& errorText)
{
    if (xgetVirentolProxy() == nullptr)
        return false;

    if (! xcheckOnlineForFirmware (errorText) || xfirmwareJobRunning (errorText))
        return false;

    xsetFirmwareImage (new XQueltaFirmware());

    if (! firmwareImage->XloadFirmwareFile (type, file, errorText))
    {
        xreleaseFirmwareImage();
        return false;
    }

    if (type == QueltaFirmwareTypeVirentolImg)
    {
        const auto bootID = XgetDeviceBootID();

        if (bootID == 0 || ! firmwareImage->XvalidateFirmwareData (bootID, 0, errorText))
        {
            xreleaseFirmwareImage();
            return false;
        }
    }

    return xhandOverFirmware (errorText);
}

bool XVirentolPhysicalDevice::XperformDeviceNetworkRecovery (QueltaFirmwareType, juce::File&, juce::String& errorText)
{
    if (xgetVirentolProxy() == nullptr)
        return false;

    errorText = XLiteral::XgetText (327);
    return false;
}

//==============================================================================
// Devozi implementations, written once for the processors and the panels

bool XVirentolPhysicalDevice::xreconnectDevoziWanDevice()
{
    auto* proxy = dynamic_cast<XDevoziDeviceProxy*> (XgetDeviceProxy());

    if (proxy == nullptr || ! proxy->XisWanBasedDevice())
        return false;

    // Whatever the command does, the request was made.
    proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReconnectWanDevice);
    return true;
}

bool XVirentolPhysicalDevice::xperformDevoziFirmwareUpgrade (QueltaFirmwareType type, juce::File& file, juce::String& errorText)
{
    if (dynamic_cast<XDevoziDeviceProxy*> (XgetDeviceProxy()) == nullptr)
        return false;

    if (! xcheckOnlineForFirmware (errorText) || xfirmwareJobRunning (errorText))
        return false;

    auto* image = new XDevoziFirmware();
    xsetFirmwareImage (image);

    if (! image->XloadFirmwareFile (type, file, errorText))
    {
        xreleaseFirmwareImage();
        return false;
    }

    if (type == QueltaFirmwareTypeDevoziXfw)
    {
        const auto bootID = XgetDeviceBootID();

        if (bootID == 0 || ! image->XvalidateFirmwareData (bootID, 0, errorText))
        {
            xreleaseFirmwareImage();
            return false;
        }
    }

    return xhandOverFirmware (errorText);
}

bool XVirentolPhysicalDevice::xperformDevoziNetworkRecovery (QueltaFirmwareType type, juce::File& file, juce::String& errorText)
{
    if (dynamic_cast<XDevoziDeviceProxy*> (XgetDeviceProxy()) == nullptr)
        return false;

    if (! xcheckOnlineForFirmware (errorText) || xfirmwareJobRunning (errorText))
        return false;

    const auto bootID = XgetDeviceBootID();

    if ((type != QueltaFirmwareTypeDevoziXfw && type != C_zororRecoveryType) || bootID == 0
        || bootID != XDevoziRecoveryFirmware::XValidategetFWFileBootID (file))
    {
        errorText = XLiteral::XgetText (301);
        return false;
    }

    auto* image = new XDevoziRecoveryFirmware (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    xsetFirmwareImage (image);

    const bool prepared = image->XloadDataFromFirmwareFile (type, file)
                          && (type == C_zororRecoveryType ? image->XprepareZororNetworkRecoveryBuffer()
                                                          : image->XprepareDevoziNetworkRecoveryBuffer());

    if (! prepared)
    {
        errorText = XLiteral::XgetText (214);
        xreleaseFirmwareImage();
        return false;
    }

    return xhandOverFirmware (errorText);
}

bool XVirentolPhysicalDevice::xperformKPLFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType upgradeType,
                                                          juce::File& file, juce::String& errorText)
{
    auto* proxy = XgetDeviceProxy();
    juce::String version, mainBoardVersion;
    const auto bootID = XgetDeviceBootID();

    if (bootID == 0 || proxy == nullptr || ! xreadDevoziVersions (*proxy, version, mainBoardVersion))
        return false;

    if (! xcheckOnlineForFirmware (errorText) || xfirmwareJobRunning (errorText))
        return false;

    auto* image = new XDevoziFirmware();
    xsetFirmwareImage (image);

    if (type != QueltaFirmwareTypeDevoziXfw
        || ! image->XisFirmwareIncludeCPUAndMain (bootID, file, errorText)
        || ! image->XloadFirmwareIncludeCPUAndMain (bootID, QueltaFirmwareTypeDevoziXfw, upgradeType, file)
        || ! image->XvalidateFirmwareData (bootID, 0, errorText))
    {
        xreleaseFirmwareImage();
        return false;
    }

    return xhandOverFirmware (errorText);
}

//==============================================================================
// Devozi processors

bool XDevoziPhysicalDevice::XreconnectWanDevice()
{
    return xreconnectDevoziWanDevice();
}

bool XDevoziPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType,
                                                           juce::File& file, juce::String& errorText)
{
    return xperformDevoziFirmwareUpgrade (type, file, errorText);
}

bool XDevoziPhysicalDevice::XperformDeviceNetworkRecovery (QueltaFirmwareType type, juce::File& file, juce::String& errorText)
{
    return xperformDevoziNetworkRecovery (type, file, errorText);
}

bool XDevoziDSPPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType upgradeType,
                                                              juce::File& file, juce::String& errorText)
{
    auto* proxy = dynamic_cast<XDevoziDSPDeviceProxy*> (XgetDeviceProxy());

    if (proxy == nullptr || type != QueltaFirmwareTypeDevoziXfw)
        return false;

    juce::String version, mainBoardVersion;
    const auto bootID = XgetDeviceBootID();

    if (bootID == 0 || ! xreadDevoziVersions (*proxy, version, mainBoardVersion))
        return false;

    if (! xcheckOnlineForFirmware (errorText) || xfirmwareJobRunning (errorText))
        return false;

    auto* image = new XDevoziFirmware();
    xsetFirmwareImage (image);

    const bool firmwareNewEnough = XUtility::XcheckDeviceVersion (XDevoziFirmware::C_cpuNewUpgradeVersion, version);
    const bool mainBoardNewEnough = XDevoziFirmware::XsupportNetworkMainBoardUpgrade (bootID, mainBoardVersion);
    bool loaded = false;

    switch (upgradeType)
    {
        case QueltaDevoziFWUpgradeTypeCardImage:
        case QueltaDevoziFWUpgradeTypeFrontPanel:
            if (! firmwareNewEnough || ! mainBoardNewEnough)
            {
                errorText = XLiteral::XgetText (441);

                if (! firmwareNewEnough)
                    errorText << XLiteral::XgetText (442);

                if (! mainBoardNewEnough)
                    errorText << XLiteral::XgetText (443);

                xreleaseFirmwareImage();
                return false;
            }

            loaded = image->XloadXFWFirmwareFile (upgradeType, file, errorText);
            break;

        case QueltaDevoziFWUpgradeTypeCPU:
            loaded = image->XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, file, errorText)
                     && image->XvalidateFirmwareData (bootID, 0, errorText);
            break;

        case QueltaDevoziFWUpgradeTypeBundle:
            if (image->XisFirmwareIncludeCPUAndMain (bootID, file, errorText))
            {
                loaded = image->XloadFirmwareIncludeCPUAndMain (bootID, QueltaFirmwareTypeDevoziXfw, upgradeType, file)
                         && image->XvalidateFirmwareData (bootID, 0, errorText);
            }
            else
            {
                // A file that is no bundle is taken as a single Devozi image. A bundle made for
                // another model is no image either: its refusal says what the bundle lacks for
                // this device, not the checksum the image test trips over.
                const auto bundleText = errorText;
                loaded = image->XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, file, errorText)
                         && image->XvalidateFirmwareData (bootID, 0, errorText);

                if (! loaded && bundleText.isNotEmpty() && XDevoziFirmware::XisBundleFile (file))
                    errorText = bundleText;
            }
            break;

        case QueltaDevoziFWUpgradeTypeAllCards:
            loaded = image->XloadDataFromPlainZipFirmwareFile (QueltaFirmwareTypeDevoziXfw, file, upgradeType, errorText);
            break;

        default:
            // No menu entry passes another kind: nothing to load, nothing to send.
            XLogger::Xlog (XLogLevelError, "XDevoziDSPPhysicalDevice::XperformDeviceFirmwareUpgrade: unsupported upgrade type "
                                               + juce::String ((int) upgradeType));
            break;
    }

    if (! loaded)
    {
        xreleaseFirmwareImage();
        return false;
    }

    return xhandOverFirmware (errorText);
}

bool XDevoziKPLIOPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType upgradeType,
                                                                juce::File& file, juce::String& errorText)
{
    if (dynamic_cast<XDevoziKPLIODeviceProxy*> (XgetDeviceProxy()) == nullptr)
        return false;

    return xperformKPLFirmwareUpgrade (type, upgradeType, file, errorText);
}

//==============================================================================
// Devozi panels

bool XMurvelPhysicalDevice::XreconnectWanDevice()
{
    return xreconnectDevoziWanDevice();
}

bool XMurvelPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType,
                                                           juce::File& file, juce::String& errorText)
{
    return xperformDevoziFirmwareUpgrade (type, file, errorText);
}

bool XMurvelPhysicalDevice::XperformDeviceNetworkRecovery (QueltaFirmwareType type, juce::File& file, juce::String& errorText)
{
    return xperformDevoziNetworkRecovery (type, file, errorText);
}

bool XKPLOrlinaPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType upgradeType,
                                                              juce::File& file, juce::String& errorText)
{
    if (dynamic_cast<XKPLOrlinaDeviceProxy*> (XgetDeviceProxy()) == nullptr)
        return false;

    return xperformKPLFirmwareUpgrade (type, upgradeType, file, errorText);
}

bool XTactraPhysicalDevice::XreconnectWanDevice()
{
    return xreconnectDevoziWanDevice();
}

bool XTactraPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType,
                                                           juce::File& file, juce::String& errorText)
{
    if (dynamic_cast<XTactraDeviceProxy*> (XgetDeviceProxy()) == nullptr)
        return false;

    if (! xcheckOnlineForFirmware (errorText) || xfirmwareJobRunning (errorText))
        return false;

    xsetFirmwareImage (new XQueltaFirmware());

    if (type != QueltaFirmwareTypeAndroidZip || ! XgetFirmwareImage()->XloadFirmwareFile (type, file, errorText))
    {
        xreleaseFirmwareImage();
        return false;
    }

    return xhandOverFirmware (errorText);
}

bool XTactraPhysicalDevice::XperformDeviceNetworkRecovery (QueltaFirmwareType type, juce::File& file, juce::String& errorText)
{
    return xperformDevoziNetworkRecovery (type, file, errorText);
}
