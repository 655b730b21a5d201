#include "network/proxy/XVirentolDeviceProxy.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/firmware/XQueltaFirmware.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/services/XVirentolService.h"

namespace
{
    constexpr int actionUpgrading = 9;              // "j"
    constexpr int C_localStatusAction = 5;          // "f"
    constexpr int C_labelUpgradeInProgress = 624;   // "FIRMWARE UPDATE IN PROGRESS. ..."
    constexpr unsigned int C_imageSegment = 512, C_zipSegment = 4096;

    /** The first position where the two blocks differ, or -1. */
    juce::int64 xfirstDifference (const juce::uint8* a, const juce::uint8* b, juce::uint32 length)
    {
        for (juce::uint32 i = 0; i < length; ++i)
            if (a[i] != b[i])
                return (juce::int64) i;

        return -1;
    }
}

bool XVirentolDeviceProxy::XloadFirmwareFile (XQueltaFirmware* firmware, juce::String& errorText)
{
    if (firmware == nullptr)
        return false;

    // One firmware job per proxy: a second one would upload over the first while the device
    // is installing it.
    if (firmwareJob.exchange (true))
    {
        errorText = XLabelText::XgetText (C_labelUpgradeInProgress);
        return false;
    }

    firmwareJobFailed = false;

    if (XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandLoadFirmware, juce::var (firmware)))
        return true;

    firmwareJob = false;
    errorText = XLiteral::XgetText (214);
    return false;
}

bool XVirentolDeviceProxy::xrunFirmwareJob (const juce::var& argument)
{
    // The command holds its own reference: the physical device may drop or replace its image
    // while the upload runs.
    XQueltaFirmware::Ptr firmware (dynamic_cast<XQueltaFirmware*> (argument.getObject()));
    const bool done = xloadDeviceFirmware (firmware.get());

    // The job runs on a pool thread after the user's request was taken: its failure would
    // otherwise be a log line only. The tile learns of it through its local status.
    firmwareJobFailed = ! done;
    firmwareJob = false;

    if (! done)
        XpostActionText (C_localStatusAction);

    return done;
}

bool XVirentolDeviceProxy::xloadDeviceFirmware (XQueltaFirmware* firmware)
{
    const juce::String prefix ("XVirentolDeviceProxy::xloadDeviceFirmware: ");

    if (firmware == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Null firmware data passed in!");
        return false;
    }

    const auto type = firmware->XgetFirmwareType();

    if (type == QueltaFirmwareTypeAndroidZip)
        return xloadAndroidDeviceFirmware (firmware);

    if (type != QueltaFirmwareTypeVirentolImg && type != QueltaFirmwareTypeVirentolZip)
        return false;

    auto device = xcopyIdentityForRequest();

    if (device == nullptr || dynamic_cast<XVirentolDeviceID*> (device.get()) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid Device ID object");
        return false;
    }

    const auto length = firmware->XgetDataLength();

    if (length == 0)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid buffer size!");
        return false;
    }

    auto* service = XVirentolService::XgetInstance();
    const bool zipped = type == QueltaFirmwareTypeVirentolZip;
    juce::HeapBlock<juce::uint8> readBack (length, true);

    transferStepCount = 2;
    transferStepsDone = 0;
    transferInProgress = true;

    auto* image = const_cast<juce::uint8*> (firmware->XgetData());   // only read by the load
    const bool transferred = service != nullptr
                             && service->XloadFirmwareToDevice (device.get(), image, length, zipped)
                             && (zipped ? service->XreadZipFirmwareFromDevice (device.get(), readBack.get(), length, C_zipSegment)
                                        : service->XreadFirmwareFromDevice (device.get(), readBack.get(), length, C_imageSegment));

    if (! transferred)
    {
        XLogger::Xlog (XLogLevelError, prefix + "error loading device firmware!");
        transferInProgress = false;
        return false;
    }

    const auto position = xfirstDifference (firmware->XgetData(), readBack.get(), length);

    if (position >= 0)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Validation error at positoin :" + juce::String (position) + " value:"
                                           + juce::String ((unsigned int) firmware->XgetData()[position]) + " device value:"
                                           + juce::String ((unsigned int) readBack[position]));
        transferInProgress = false;
        return false;
    }

    if (! service->XsendDeviceFirmwareUpgradeRunRequest (device.get()))
    {
        XLogger::Xlog (XLogLevelError, prefix + "error sending upgrade run command!");
        transferInProgress = false;
        return false;
    }

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* upgrading = xgetPasswordFields().upgrading)
            *upgrading = true;
    }

    transferInProgress = false;
    XpostActionText (actionUpgrading);
    return true;
}

bool XVirentolDeviceProxy::xloadAndroidDeviceFirmware (XQueltaFirmware* firmware)
{
    const juce::String prefix ("XVirentolDeviceProxy::xloadAndroidDeviceFirmware: ");

    if (firmware == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Null firmware data passed in!");
        return false;
    }

    if (firmware->XgetFirmwareType() != QueltaFirmwareTypeAndroidZip)
        return false;

    auto device = xcopyIdentityForRequest();

    if (device == nullptr || dynamic_cast<XVirentolDeviceID*> (device.get()) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid Device ID object");
        return false;
    }

    const auto length = (juce::int64) firmware->XgetDataLength();

    if (length < XQueltaFirmware::C_minAndroidPackageSize || length > XQueltaFirmware::C_maxAndroidPackageSize)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Invalid buffer size!");
        return false;
    }

    auto* service = XVirentolService::XgetInstance();
    auto* image = const_cast<juce::uint8*> (firmware->XgetData());   // only read by the load

    if (service == nullptr || ! service->XloadAndroidFirmwareToDevice (device.get(), "AndroidApp.zip", image, (unsigned int) length))
    {
        XLogger::Xlog (XLogLevelError, prefix + "error loading Android device firmware!");
        return false;
    }

    const juce::ScopedLock scope (identityLock);

    if (auto* upgrading = xgetPasswordFields().upgrading)
        *upgrading = true;

    return true;
}
