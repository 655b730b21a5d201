// The USB serial firmware load of the Virentol proxy: the image's trailer read and checked, the
// model text written in, then the ready signal, the start command and the acknowledged blocks
// on the serial engine.

#include "network/proxy/XVirentolDeviceProxy.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/proxy/XProxyClock.h"
#include "model/firmware/XQueltaFirmware.h"

bool XVirentolDeviceProxy::XloadUSBFirmwareFile (XQueltaFirmware* image, juce::String& errorText)
{
    if (image == nullptr)
        return false;

    if (! XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandLoadUSBFirmware, juce::var (image)))
    {
        errorText = XLiteral::XgetText (214);
        return false;
    }

    return true;
}

bool XVirentolDeviceProxy::xloadDeviceUSBFirmware (XQueltaFirmware* image)
{
    const char* const prefix = "XVirentolDeviceProxy::xloadDeviceUSBFirmware: ";

    if (image == nullptr || image->XgetSerialPortName().isEmpty())
    {
        XLogger::Xlog (XLogLevelError, juce::String (prefix) + "Null firmware data or null serial port passed in!");
        return false;
    }

    if (usbUpgradeRunning.load())
    {
        XLogger::Xlog (XLogLevelError, juce::String (prefix) + "Loading already in progress! Abort!");
        return false;
    }

    if (image->XgetFirmwareType() != QueltaFirmwareTypeVirentolImg)
        return false;

    if (xgetVirentolID() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, juce::String (prefix) + "Invalid Device ID object");
        return false;
    }

    auto* bytes = image->XgetWritableData();
    const auto length = image->XgetDataLength();
    juce::uint32 blockCount = 0, blockSize = 0, startCode1 = 0, startCode2 = 0;

    // The trailer comes from the file: the blocks it announces must lie inside the image before
    // the trailer, or the transfer would read past the image.
    const bool trailerFits = length > 0 && XUtility::XgetVirentolFirmwareInfo (bytes, length, blockCount, blockSize, startCode1, startCode2)
                             && blockCount >= 1 && blockSize >= 1 && (juce::uint64) blockCount * blockSize <= (juce::uint64) length - 14;

    if (! trailerFits)
    {
        XLogger::Xlog (XLogLevelError, juce::String (prefix) + "Invalid buffer size or invalid buffer data!");
        return false;
    }

    const juce::String baseName = deviceDefinition != nullptr ? deviceDefinition->baseName : juce::String();

    if (! XUtility::XinsertModelStringIntoVirentolFirmware (bytes, length, blockCount, blockSize, baseName, baseName))
    {
        XLogger::Xlog (XLogLevelError, juce::String (prefix) + "the model text does not fit the image; not loaded");
        return false;
    }

    xsetUSBUpgrading (true);
    const bool result = xprocessVirentolUSBFirmwareUpgrade (image->XgetSerialPortName(), bytes, blockCount, blockSize,
                                                            (juce::uint8) startCode1, (juce::uint8) startCode2);
    xsetUSBUpgrading (false);
    return result;
}

void XVirentolDeviceProxy::xsetUSBUpgrading (bool upgrading)
{
    if (upgrading)
        usbCancel = false;

    usbUpgradeRunning = upgrading;

    {
        const juce::ScopedLock scope (identityLock);

        if (auto* flag = xgetPasswordFields().upgrading)
            *flag = upgrading;
    }

    if (upgrading)
        XpostActionText (9);
}

bool XVirentolDeviceProxy::xprocessVirentolUSBFirmwareUpgrade (const juce::String& portPath, const juce::uint8* image,
                                                               juce::uint32 blockCount, juce::uint32 blockSize,
                                                               juce::uint8 startCode1, juce::uint8 startCode2)
{
    if (image == nullptr || portPath.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDeviceProxy::xprocessVirentolUSBFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }

    using Run = XSerialRun;
    Run run (*this, xclock(), portPath);
    const auto ready = Run::Xbytes ({ 0x03, 0x03 }), ack = Run::Xbytes ({ 0x06, 0x02, 0x03 });
    juce::uint32 block = 0;

    const auto sendStart = [&]
    {
        run.Xsend ({ 0x02, startCode1, startCode2, 0x03 });
        run.XdropHeld (run.XgetHeldCount());
        run.XsetCountdown (4000);
        return 3;
    };

    // Each state watches its own timer (the table's "timer above 0" and "timer at 0" columns);
    // none of them uses the engine's phase time-out.
    const std::vector<Run::XPhase> phases {
        { "start", 0, [&] {
            run.Xreport (249, 0.0);
            run.XdiscardInput();
            run.XsetCountdown (1000);
            block = 0;
            return 1; } },
        { "waiting board", 0, [&] {
            if (run.XgetCountdown() > 0)
                return run.Xreceive ({ ready }) == 0 ? sendStart() : 1;
            run.Xreport (250, 0.0);
            run.XdropHeld (run.XgetHeldCount());
            run.XsetCountdown (120000);
            return 2; } },
        { "power cycle", 0, [&] {
            if (run.XgetCountdown() <= 0)
                return run.XtimeOut();
            if (run.Xreceive ({ ready }) != 0)
                return 2;
            run.Xreport (251, 0.0);
            run.XdiscardInput();
            return sendStart(); } },
        { "start acknowledgement", 0, [&] {
            if (run.XgetCountdown() <= 0)
                return run.XtimeOut();
            if (run.Xreceive ({ ack }) != 0)
                return 3;
            run.XsetCountdown (0);
            run.XdropHeld (run.XgetHeldCount());
            return Run::now (4); } },
        { "send block", 0, [&] {
            run.XdiscardInput();
            run.Xsend (image + (size_t) block * blockSize, blockSize);
            run.XsetCountdown (10000);
            return 5; } },
        { "block acknowledgement", 0, [&] {
            if (run.XgetCountdown() <= 0)
                return run.XtimeOut();
            if (run.Xreceive ({ ack }) != 0)
                return 5;
            if (++block == blockCount)
                return Run::succeeded;
            run.Xreport (252, block / (double) blockCount);
            run.XsetCountdown (0);
            run.XdropHeld (run.XgetHeldCount());
            return Run::now (4); } },
    };

    return run.Xrun (phases, 115200);
}
