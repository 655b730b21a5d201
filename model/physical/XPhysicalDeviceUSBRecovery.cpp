// The USB recovery of the Virentol and Devozi physical devices: the file is loaded and checked
// on the message thread, then the loaded image goes to the proxy's serial load (command 24), which reports
// through "l", "m" and "n". Everything that would stop the load half-way (a damaged file, an
// image the board routines cannot send whole) is refused here, before the port opens.

#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XMurvelPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

namespace
{
    constexpr unsigned short C_diagnosticBootID = 0x4040;
    constexpr int C_labelUpgradeInProgress = 624;

    // The Virentol trailer's blocks must lie inside the image before the trailer.
    bool xvirentolBlocksFit (const juce::uint8* data, juce::uint32 length)
    {
        juce::uint32 count = 0, size = 0, first = 0, second = 0;
        return data != nullptr && XUtility::XgetVirentolFirmwareInfo (data, length, count, size, first, second)
               && count >= 1 && size >= 1 && (juce::uint64) count * size <= (juce::uint64) length - 14;
    }

    // What each board routine can send whole: the CPU board's program in 4-byte writes and its
    // 32 MiB flash, records of 4,098 bytes for the boards, a 32 MiB image for the panels.
    bool xrecoveryPartsFit (int recoveryType, const XDevoziRecoveryFirmware& image)
    {
        const juce::uint64 first = image.XgetPartLength (1), second = image.XgetPartLength (2);
        constexpr juce::uint64 flash = XDevoziDeviceProxy::C_flashImageSize;

        switch (recoveryType)
        {
            case 3:
                return first > 0 && first % 4 == 0 && second == flash;

            case 2: case 4: case 5:
            {
                if (first < 256 + 4096)
                    return false;

                const auto records = (first - 256) / 4096;
                return records * 4098 <= first;
            }

            case 9: case 10: case 11: case 12: case 13:
                return first == flash;

            default:
                return false;
        }
    }
}

bool XVirentolPhysicalDevice::xusbRunRefused (juce::String& errorText) const
{
    auto* proxy = xgetVirentolProxy();

    if (proxy == nullptr || ! (proxy->XisUSBUpgradeRunning() || proxy->XisFirmwareJobRunning()))
        return false;

    errorText = XLabelText::XgetText (C_labelUpgradeInProgress);
    return true;
}

bool XVirentolPhysicalDevice::xhandOverUSBImage (juce::String& errorText)
{
    auto* proxy = xgetVirentolProxy();

    if (proxy != nullptr && firmwareImage != nullptr && proxy->XloadUSBFirmwareFile (firmwareImage.get(), errorText))
        return true;

    xreleaseFirmwareImage();
    return false;
}

//==============================================================================
bool XVirentolPhysicalDevice::XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                                 juce::File& file, juce::String& errorText)
{
    if (xgetVirentolProxy() == nullptr || (int) recoveryType > 1 || xusbRunRefused (errorText))
        return false;

    const auto bootID = XgetDeviceBootID();
    xsetFirmwareImage (new XQueltaFirmware());
    auto* firmware = XgetFirmwareImage();

    if (bootID == 0 || ! firmware->XloadFirmwareFile (QueltaFirmwareTypeVirentolImg, file, errorText))
    {
        xreleaseFirmwareImage();
        return false;
    }

    firmware->XsetSerialPortName (portPath);

    if (recoveryType == QueltaDevoziRecoveryTypeVirentolDiagnostic)
    {
        if (! firmware->XvalidateFirmwareData (C_diagnosticBootID, 0, errorText))
        {
            xreleaseFirmwareImage();
            return false;
        }

        firmware->XreplaceFirmwareBootID (bootID);
    }
    else if (! firmware->XvalidateFirmwareData (bootID, 0, errorText))
    {
        xreleaseFirmwareImage();
        return false;
    }

    if (! xvirentolBlocksFit (firmware->XgetData(), firmware->XgetDataLength()))
    {
        errorText = XLiteral::XgetText (214);
        xreleaseFirmwareImage();
        return false;
    }

    return xhandOverUSBImage (errorText);
}

bool XVirentolPhysicalDevice::xperformDevoziUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                                 juce::File& file, juce::String& errorText)
{
    if (dynamic_cast<XDevoziDeviceProxy*> (XgetDeviceProxy()) == nullptr || xusbRunRefused (errorText))
        return false;

    const auto bootID = XgetDeviceBootID();
    auto* firmware = new XDevoziRecoveryFirmware (recoveryType);
    xsetFirmwareImage (firmware);

    // A recovery file carries its own CRC-32: a damaged one never reaches the board.
    if (bootID == 0 || XDevoziRecoveryFirmware::XValidategetFWFileBootID (file) == 0
        || ! firmware->XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, file))
    {
        errorText = XLiteral::XgetText (214);
        xreleaseFirmwareImage();
        return false;
    }

    const int type = (int) recoveryType;
    const bool anyBoard = type == 4 || type == 5 || (type >= 9 && type <= 13);
    const unsigned short fileBootID = (unsigned short) ((firmware->XgetBootIDHigh() << 8) | firmware->XgetBootIDLow());

    if (! anyBoard && fileBootID != bootID)
    {
        errorText = XLiteral::XgetText (213) + juce::String::toHexString ((int) bootID) + "->"
                    + juce::String::formatted ("%2x%2x", (unsigned int) firmware->XgetBootIDHigh(), (unsigned int) firmware->XgetBootIDLow());
        xreleaseFirmwareImage();
        return false;
    }

    if (! xrecoveryPartsFit (type, *firmware))
    {
        errorText = XLiteral::XgetText (214);
        xreleaseFirmwareImage();
        return false;
    }

    firmware->XsetSerialPortName (portPath);
    return xhandOverUSBImage (errorText);
}

//==============================================================================
bool XDevoziPhysicalDevice::XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                               juce::File& file, juce::String& errorText)
{
    return xperformDevoziUSBFirmwareRecovery (recoveryType, portPath, file, errorText);
}

bool XMurvelPhysicalDevice::XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                               juce::File& file, juce::String& errorText)
{
    return xperformDevoziUSBFirmwareRecovery (recoveryType, portPath, file, errorText);
}

bool XTactraPhysicalDevice::XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                               juce::File& file, juce::String& errorText)
{
    return xperformDevoziUSBFirmwareRecovery (recoveryType, portPath, file, errorText);
}
