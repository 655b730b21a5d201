#pragma once

#include "model/firmware/QueltaDevoziRecoveryType.h"
#include "model/firmware/XQueltaFirmware.h"

/**
    A Devozi recovery image (firmware type 4), for recovery over the USB serial console and over
    the network.

    A recovery file holds the CRC-32 of bytes 4 to the end in bytes 0-3, the boot ID in bytes
    4-5 and the payload (part 1) after that. The CPU-board recovery file (recovery type 3 loaded
    with firmware type 4) holds four parts instead: the 32-bit length L1, part 1, part 2 of
    exactly C_part2Size bytes, then L3 and part 3, L4 and part 4. The USB recovery sends parts 1
    and 2; the network recovery packs parts 3 and 4 into "recovery.xfw", zips it as
    "recovery.zip" in the application data folder and uploads that archive.

    The file is read once into one buffer and the parts are places in it, so a 32 MiB part 2 is
    not copied; all lengths from the file are checked in 64 bits against the file's size.

    Loaded on the message thread; read by one proxy processor thread afterwards.

    @see XQueltaFirmware, XFirmwareFileReader
*/
class XDevoziRecoveryFirmware : public XQueltaFirmware
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDevoziRecoveryFirmware>;

    explicit XDevoziRecoveryFirmware (QueltaDevoziRecoveryType recoveryType);
    ~XDevoziRecoveryFirmware() override = default;

    /** The boot ID of a recovery file whose CRC-32 is right; 0 otherwise (also for a file that
        cannot be read, is empty or too large). */
    static unsigned short XValidategetFWFileBootID (juce::File file);

    /** Reads a recovery file into its parts. False for a file that cannot be read whole, is
        shorter than its header or (CPU-board file) than its first two parts; a part 3 or 4 that
        the file does not hold whole stays absent. Writes no message. */
    bool XloadDataFromFirmwareFile (QueltaFirmwareType type, juce::File file);

    /** Builds the upload data of a Devozi network recovery from parts 3 and 4: writes
        "recovery.xfw" and "recovery.zip" into the application data folder and takes the zip's
        bytes. False (with a log line) without both parts or when a file cannot be written. */
    bool XprepareDevoziNetworkRecoveryBuffer();

    /** Makes part 1 the upload data (part 1 is then absent). False without part 1. */
    bool XprepareZororNetworkRecoveryBuffer();

    /** Builds the network-recovery container (CRC-32, L3 + L4 + 8, L3, part 3, L4, part 4). */
    static juce::MemoryBlock XbuildNetworkRecoveryContainer (const juce::uint8* part3, juce::uint32 length3,
                                                            const juce::uint8* part4, juce::uint32 length4);

    QueltaDevoziRecoveryType XgetRecoveryType() const noexcept  { return recoveryType; }
    juce::uint8 XgetBootIDHigh() const noexcept                 { return bootIDHigh; }
    juce::uint8 XgetBootIDLow() const noexcept                  { return bootIDLow; }

    /** Part 1 to 4 of the loaded file: null and 0 for an absent part or another number. */
    const juce::uint8* XgetPartData (int part) const noexcept;
    /** Part n for the loads that write a panel's boot ID into it before sending it. */
    juce::uint8* XgetWritablePartData (int part) noexcept;
    juce::uint32 XgetPartLength (int part) const noexcept;

    /** Size of part 2 of a CPU-board recovery file. */
    static constexpr juce::int64 C_part2Size = 0x2000000;

    static const char* const C_recoveryContainerName;   // "recovery.xfw"
    static const char* const C_recoveryArchiveName;     // "recovery.zip"

private:
    struct Part
    {
        juce::int64 offset = 0;
        juce::uint32 length = 0;
        bool present = false;
    };

    QueltaDevoziRecoveryType recoveryType;
    juce::uint8 bootIDHigh = 0, bootIDLow = 0;
    juce::MemoryBlock fileData;
    Part parts[4];

    void xclearParts() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziRecoveryFirmware)
};
