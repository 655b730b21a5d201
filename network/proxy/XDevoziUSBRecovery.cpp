// The serial recovery routines of the Devozi proxy: the CPU board, the main and I/O boards, the
// KPL panels and the recovery-mode boot, each a phase table of XSerialRun.

#include "network/proxy/XDevoziDeviceProxy.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XProxyClock.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"

namespace
{
    using Run = XSerialRun;

    const juce::uint8 C_ack[] = { 0x06, 0x02, 0x03 };

    juce::MemoryBlock xbytes (std::initializer_list<juce::uint8> b)     { return Run::Xbytes (b); }

    // Sends one flash block: the erased-block marker alone, or the data marker, the bytes and
    // their CRC-32 with the most significant byte first.
    void xsendFlashBlock (Run& run, const juce::uint8* block, int size)
    {
        if (std::all_of (block, block + size, [] (juce::uint8 b) { return b == 0xFF; }))
        {
            run.Xsend ({ 0x02 });
            return;
        }

        const auto crc = ~XUtility::XcalculateCRC32 (0xFFFFFFFF, block, size);
        juce::MemoryBlock frame ((size_t) size + 5);
        auto* bytes = static_cast<juce::uint8*> (frame.getData());
        bytes[0] = 0x01;
        std::memcpy (bytes + 1, block, (size_t) size);
        bytes[size + 1] = (juce::uint8) (crc >> 24);
        bytes[size + 2] = (juce::uint8) (crc >> 16);
        bytes[size + 3] = (juce::uint8) (crc >> 8);
        bytes[size + 4] = (juce::uint8) crc;
        run.Xsend (frame.getData(), frame.getSize());
    }

    // The boot prompt of the device's console, then five carriage returns and the recovery boot.
    const std::vector<juce::MemoryBlock>& xbootPrompts()
    {
        static const std::vector<juce::MemoryBlock> C_prompts { Run::Xbytes ("Hit any key to stop autoboot: "),
                                                                 Run::Xbytes ("Hit 'ENTER' to stop autoboot: ") };
        return C_prompts;
    }

    void xstartRecoveryBoot (Run& run)
    {
        for (int i = 0; i < 5; ++i)
            run.Xsend ({ 0x0D });

        run.Xsleep (3000);
        run.Xsend ("run rcvboot\r", 12);
    }
}

//==============================================================================
bool XDevoziDeviceProxy::xprocessDevoziUSBDSPFirmwareUpgrade (const juce::String& portPath, const juce::uint8* program,
                                                              juce::uint32 programLength, const juce::uint8* image,
                                                              juce::uint32 imageLength)
{
    // The program goes out in 4-byte writes and the flash image as whole blocks: anything else
    // would be cut short on the line, so it is refused here.
    if (portPath.isEmpty() || program == nullptr || image == nullptr || imageLength != C_flashImageSize
        || programLength == 0 || programLength % 4 != 0)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xprocessDevoziUSBDSPFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }

    Run run (*this, XgetClock(), portPath);
    constexpr int blockSize = 16384, blockCount = (int) (C_flashImageSize / blockSize);
    int block = 0, eraseSecondsShown = 0, dumped = 0;
    juce::int64 eraseStartMs = 0;

    const std::vector<Run::XPhase> phases {
        { "start", 0, [&] {
            run.Xreport (249, 0.0);
            run.XdiscardInput();
            run.Xsend ({ 0x07, 0x01, 0x06 });
            run.XsetCountdown (60000);
            return 1; } },
        { "CPU wait", 60000, [&] {
            if (run.Xreceive ({ xbytes ({ 0x0C, 0x06, 0x09 }) }) != 0)
                return 1;
            run.Xreport (299);
            run.XsetCountdown (60000);
            return 2; } },
        { "boot ID wait", 60000, [&] {
            run.XreceiveOnly();
            if (run.XgetHeldCount() == 0)
                return 2;
            if (run.Xreceive ({ xbytes ({ 0x20, 0x50 }), xbytes ({ 0x21, 0x50 }) }) < 0)
                return run.Xfail (301);
            run.Xreport (300, 0.0);
            block = 0;
            run.XsetCountdown (60000);
            return 3; } },
        { "recovery port", 0, [&] {
            if (! run.Xreopen (115200))
                return run.Xfail (303);
            run.Xsleep (3000);
            run.Xsend ({ 0x40 });
            run.Xreport (302, 0.0);
            run.XsetCountdown (60000);
            return 4; } },
        { "program request", 60000, [&] {
            if (run.Xreceive ({ xbytes ({ 0xBF, 0x0D, 0x00, 0x00 }) }) != 0)
                return 4;
            run.Xreport (304, 0.0);
            for (juce::uint32 offset = 0; offset + 4 <= programLength; offset += 4)
            {
                run.Xsend (program + offset, 4);
                run.Xsleep (1);
            }
            if (! run.Xreopen (460800))
                return run.Xfail (303);
            run.Xreport (305, 0.0);
            run.XsetCountdown (60000);
            return 5; } },
        { "loader sync", 60000, [&] {
            if (run.Xreceive ({ xbytes ({ 0x03, 0x03 }) }) != 0)
            {
                run.Xsend ({ 0x7E });
                return 5;
            }
            run.Xsend ({ 0x02, 0x50, 0x20, 0x03 });
            run.Xreport (306, 0.0);
            run.XsetCountdown (600000);
            eraseStartMs = XgetClock().XgetMilliseconds();
            eraseSecondsShown = 0;
            return 6; } },
        { "erase wait", 600000, [&] {
            const int found = run.Xreceive ({ xbytes ({ 0x06, 0x02, 0x03 }), xbytes ({ 0x05, 0x08, 0x01 }) });
            if (found == 0)
            {
                run.XsetCountdown (60000);
                return Run::now (7);
            }
            if (found == 1)
                return run.Xfail (301);
            const int seconds = (int) ((XgetClock().XgetMilliseconds() - eraseStartMs) / 1000);
            if (seconds > eraseSecondsShown)
            {
                eraseSecondsShown = seconds;
                run.XsetStatus (XLiteral::XgetText (307) + juce::String (seconds / 60) + ":" + juce::String (seconds % 60));
                run.Xannounce ('l');
            }
            return 6; } },
        { "send block", 0, [&] {
            run.XdiscardInput();
            xsendFlashBlock (run, image + (size_t) block * blockSize, blockSize);
            run.XsetCountdown (10000);
            dumped = 0;
            return 8; } },
        { "block acknowledgement", 10000, [&] {
            const int found = run.Xreceive ({ xbytes ({ 0x06, 0x02, 0x03 }), xbytes ({ 0x09, 0x04, 0x07 }), xbytes ({ 0x08, 0x02, 0x09 }) });
            if (found == 1)
                return run.Xfail (309);
            if (found == 2)
                return run.Xfail (310);
            if (found < 0)
            {
                if (run.XgetHeldCount() != dumped)
                    XUtility::XdumpBuffer ("Read back : ", run.XgetHeldBytes(), dumped = run.XgetHeldCount());
                return 8;
            }
            if (block == blockCount - 1)
            {
                run.Xreport (308, 0.0);
                if (! run.Xreopen (57600))
                    return run.Xfail (303);
                run.XsetCountdown (999000);
                return 9;
            }
            ++block;
            run.Xreport (252, block / (double) blockCount);
            if (block % 100 == 0 && ! run.Xreopen (460800))
                return run.Xfail (303);
            return Run::now (7); } },
        { "boot prompt", 999000, [&] {
            if (run.Xreceive (xbootPrompts()) < 0)
                return 9;
            xstartRecoveryBoot (run);
            return Run::succeeded; } },
    };

    return run.Xrun (phases, 57600);
}

//==============================================================================
bool XDevoziDeviceProxy::xprocessDevoziUSBMainIOFirmwareUpgrade (int type, const juce::String& portPath, const juce::uint8* image,
                                                                 juce::uint32 length, juce::uint8 bootID1, juce::uint8 bootID2)
{
    constexpr juce::uint32 recordSize = 4098, recordStep = 4096, headerSize = 256;

    // Records are read at k x 4,098 for k below N = (L - 256) / 4,096: an image too short for
    // one record, or whose records would reach past its end, is refused.
    const juce::uint32 records = length >= headerSize ? (length - headerSize) / recordStep : 0;

    if (portPath.isEmpty() || image == nullptr || length < headerSize + recordStep || (juce::uint64) records * recordSize > length)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xprocessDevoziUSBMainIOFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }

    Run run (*this, XgetClock(), portPath);
    const bool mainBoard = type == 2;
    const juce::String boardText (mainBoard ? "Main board " : "I/O board ");
    juce::uint32 record = 0;

    const std::vector<Run::XPhase> phases {
        { "start", 0, [&] {
            run.XsetStatus (XLiteral::XgetText (249));
            run.Xreport (mainBoard ? 311 : 312, 0.0);
            run.XdiscardInput();
            if (type == 2)
                run.Xsend ({ 0x05, 0x03, 0x08 });
            else if (type == 4)
                run.Xsend ({ 0x06, 0x09, 0x02, bootID1, bootID2 });
            else if (type == 5)
                run.Xsend ({ 0x08, 0x02, 0x07, bootID1, bootID2 });
            run.XsetCountdown (240000);
            return 1; } },
        { "recovery boot", 240000, [&] {
            if (run.Xreceive ({ xbytes ({ 0x0C, 0x06, 0x09 }) }) != 0)
                return 1;
            run.XsetCountdown (240000);
            if (mainBoard)
            {
                run.XsetStatus (boardText + XLiteral::XgetText (315));
                run.Xannounce ('l');
                return 2;
            }
            run.XsetStatus (boardText + XLiteral::XgetText (316));
            run.XsetProgress (0.0);
            run.Xannounce ('l');
            record = 0;
            return 3; } },
        { "boot ID", 240000, [&] {
            run.XreceiveOnly();
            if (run.XgetHeldCount() == 0)
                return 2;
            if (run.Xreceive ({ xbytes ({ bootID2, bootID1 }) }) != 0)
                return run.Xfail (301);
            run.XsetStatus (boardText + XLiteral::XgetText (316));
            run.XsetProgress (0.0);
            run.Xannounce ('l');
            record = 0;
            run.XsetCountdown (240000);
            return 3; } },
        { "record request", 240000, [&] {
            if (record > records)
                return Run::succeeded;
            switch (run.Xreceive ({ xbytes ({ 1, 2, 3, 4 }), xbytes ({ 1, 2, 3, 5 }), xbytes ({ 1, 2, 3, 6 }), xbytes ({ 1, 2, 3, 7 }) }))
            {
                case 0:
                    if (record >= records)
                        return Run::succeeded;
                    run.Xreport (252, record / (double) records);
                    return Run::now (4);
                case 1:  return run.Xfail (313);
                case 2:  return run.Xfail (310);
                case 3:  return run.Xfail (314);
                default: return 3;
            } } },
        { "send record", 0, [&] {
            run.Xsend (image + (size_t) record * recordSize, recordSize);
            if (type == 4 && record == 1)
                run.Xsleep (1000);
            ++record;
            run.XsetCountdown (240000);
            return 3; } },
    };

    return run.Xrun (phases, 57600);
}

//==============================================================================
bool XDevoziDeviceProxy::xprocessOrlinaUSBFirmwareUpgrade (const juce::String& portPath, const juce::uint8* image, juce::uint32 length)
{
    if (portPath.isEmpty() || image == nullptr || length != C_flashImageSize)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xprocessOrlinaUSBFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }

    Run run (*this, XgetClock(), portPath);
    constexpr int blockSize = 8192, blockCount = (int) (C_flashImageSize / blockSize);
    int block = 0, erasePasses = 0;

    const std::vector<Run::XPhase> phases {
        { "start", 0, [&] {
            run.Xreport (249, 0.0);
            run.XdiscardInput();
            run.XsetCountdown (240000);
            return 1; } },
        { "recovery boot", 240000, [&] {
            run.Xreport (485, 0.0);
            run.Xsend ({ 0x7E });
            if (run.Xreceive ({ xbytes ({ 0x0C, 0x06, 0x09 }) }) != 0)
                return 1;
            run.Xreport (315);
            run.XsetCountdown (240000);
            return 2; } },
        { "device ready", 240000, [&] {
            if (run.Xreceive ({ xbytes ({ 0x03 }) }) != 0)
                return 2;
            run.Xreport (480);
            run.Xsend ({ 0x08, 0x61, 0x20, 0x05 });
            if (! run.Xreopen (460800))
                return run.Xfail (303);
            run.XsetStatus (XLiteral::XgetText (482) + juce::String (erasePasses++) + "s");
            run.XsetProgress (0.0);
            run.Xannounce ('l');
            run.XsetCountdown (500000);
            return 3; } },
        { "erase wait", 500000, [&] {
            const int found = run.Xreceive ({ xbytes ({ 0x06, 0x02, 0x03 }), xbytes ({ 0x05, 0x08, 0x01 }) });
            if (found == 1)
                return run.Xfail (484);
            if (found != 0)
                return 3;
            run.Xreport (252, 0.0);
            run.XsetCountdown (240000);
            return Run::now (4); } },
        { "send block", 0, [&] {
            run.XdiscardInput();
            xsendFlashBlock (run, image + (size_t) block * blockSize, blockSize);
            run.XsetCountdown (240000);
            return 5; } },
        { "block acknowledgement", 240000, [&] {
            switch (run.Xreceive ({ xbytes ({ 0x06, 0x02, 0x03 }), xbytes ({ 0x09, 0x04, 0x07 }), xbytes ({ 0x08, 0x02, 0x09 }) }))
            {
                case 0:
                    if (block == blockCount - 1)
                        return Run::succeeded;
                    ++block;
                    run.Xreport (252, block / (double) blockCount);
                    return Run::now (4);
                case 1:  return run.Xfail (313);
                case 2:  return run.Xfail (310);
                default: return 5;
            } } },
    };

    return run.Xrun (phases, 57600);
}

//==============================================================================
bool XDevoziDeviceProxy::xbootDeviceIntoRecoveryMode (const juce::String& portPath, int bootType)
{
    if (portPath.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xbootDeviceIntoRecoveryMode: Invalid serial port");
        return false;
    }

    if (bootType < 6 || bootType > 8)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xbootDeviceIntoRecoveryMode: Invalid boot type");
        return false;
    }

    if (usbUpgradeRunning.load())
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xbootDeviceIntoRecoveryMode: Loading already in progress! Abort!");
        return false;
    }

    usbCancel = false;
    usbUpgradeRunning = true;

    Run run (*this, XgetClock(), portPath);
    run.XsetSuccessMessage (331);

    const std::vector<Run::XPhase> phases {
        { "start", 0, [&] {
            run.Xreport (329, 0.0);
            run.XsetCountdown (C_recoveryBootWaitMs);
            return 1; } },
        { "boot wait", C_recoveryBootWaitMs, [&] {
            if (bootType == 6)
            {
                if (run.Xreceive (xbootPrompts()) < 0)
                    return 1;
                xstartRecoveryBoot (run);
                run.Xreport (330, 1.0);
                return 2;
            }
            if (run.Xreceive ({ Run::Xbytes ("Seting MAC Address") }) != 0)
                return 1;
            run.Xsend (bootType == 7 ? "g1" : "g0", 2);
            run.XsetStatus (bootType == 7 ? "Running diagnostic Quick Test mode" : "Running diagnostic Full Test mode");
            run.XsetProgress (1.0);
            run.Xannounce ('l');
            return 2; } },
        { "booted", 0, [&] {
            run.Xsleep (bootType == 6 ? 60000 : 5000);
            return Run::succeeded; } },
    };

    const bool result = run.Xrun (phases, 57600);
    usbUpgradeRunning = false;
    return result;
}

//==============================================================================
bool XDevoziDeviceProxy::XbootDeviceIntoRecoveryMode (const juce::String& portPath, int bootType)
{
    return XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandBootRecoveryMode, juce::var (portPath), juce::var (bootType));
}

bool XDevoziDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2)
{
    if (command == XProxyCommandBootRecoveryMode)
        return xbootDeviceIntoRecoveryMode (a1.toString(), (int) a2);

    return XVirentolDeviceProxy::XperformRemoteCommand (command, a1, a2);
}

bool XDevoziDeviceProxy::xloadDeviceUSBFirmware (XQueltaFirmware* firmware)
{
    auto* image = dynamic_cast<XDevoziRecoveryFirmware*> (firmware);

    if (image == nullptr || image->XgetSerialPortName().isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xloadDeviceUSBFirmware: Null firmware data or null serial port passed in!");
        return false;
    }

    if (usbUpgradeRunning.load())
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xloadDeviceUSBFirmware: Loading already in progress! Abort!");
        return false;
    }

    if (xgetDevoziID() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xloadDeviceUSBFirmware: Invalid Device ID object");
        return false;
    }

    xsetUSBUpgrading (true);
    const auto* first = image->XgetPartData (1);
    const auto firstLength = image->XgetPartLength (1);
    const auto recoveryType = (int) image->XgetRecoveryType();
    const auto& port = image->XgetSerialPortName();
    bool result = false;

    switch (recoveryType)
    {
        case 2: case 4: case 5:
            result = xprocessDevoziUSBMainIOFirmwareUpgrade (recoveryType, port, first, firstLength,
                                                             image->XgetBootIDHigh(), image->XgetBootIDLow());
            break;

        case 3:
            result = xprocessDevoziUSBDSPFirmwareUpgrade (port, first, firstLength, image->XgetPartData (2), image->XgetPartLength (2));
            break;

        default:
            XLogger::Xlog (XLogLevelError, "XDevoziDeviceProxy::xloadDeviceUSBFirmware: recovery type " + juce::String (recoveryType)
                                               + " is not a board of this device");
            break;
    }

    xsetUSBUpgrading (false);
    return result;
}

bool XDevoziDeviceProxy::xloadPanelUSBFirmware (const char* className, XQueltaFirmware* firmware, juce::uint16 panelBootID)
{
    const juce::String prefix (className);
    auto* image = dynamic_cast<XDevoziRecoveryFirmware*> (firmware);

    if (image == nullptr || image->XgetSerialPortName().isEmpty())
    {
        XLogger::Xlog (XLogLevelError, prefix + "::xloadDeviceUSBFirmware: Null firmware data or null serial port passed in!");
        return false;
    }

    if (image->XgetPartLength (1) <= C_panelBootIDOffset + 1)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziRecoveryFirmware::XreplaceOrlinaFirmwareInfo: Invalid data buffer : BootID segment not exists");
        XLogger::Xlog (XLogLevelError, prefix + "::xloadDeviceUSBFirmware: Error replacing data to FW file!");
        return false;
    }

    auto* bytes = image->XgetWritablePartData (1);
    bytes[C_panelBootIDOffset] = (juce::uint8) (panelBootID & 0xFF);
    bytes[C_panelBootIDOffset + 1] = (juce::uint8) (panelBootID >> 8);

    if (usbUpgradeRunning.load())
    {
        XLogger::Xlog (XLogLevelError, prefix + "::xloadDeviceUSBFirmware: Loading already in progress! Abort!");
        return false;
    }

    if (xgetDevoziID() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "::xloadDeviceUSBFirmware: Invalid Device ID object");
        return false;
    }

    xsetUSBUpgrading (true);
    const bool result = xprocessOrlinaUSBFirmwareUpgrade (image->XgetSerialPortName(), bytes, image->XgetPartLength (1));
    xsetUSBUpgrading (false);
    return result;
}
