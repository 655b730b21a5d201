#pragma once

#include "model/firmware/QueltaDevoziFWUpgradeType.h"
#include "model/firmware/XQueltaFirmware.h"
#include "model/identities/XIdentityConstants.h"

/**
    A Devozi firmware image (firmware type 4) in one of its four forms:

    - a Devozi image file: a zip whose first entry is the image, bytes 0-3 the CRC-32 of bytes 4
      to the end, bytes 4-7 the image length minus 8, bytes 8-9 the boot ID (big-endian); the zip
      file itself is what is uploaded (XloadFirmwareFile);
    - a bundle of one board family: a zip holding the CPU package (a Devozi image file named
      CPU prefix + version + ".zip"), the main-board image (prefix + version + ".xfw") and the
      front-panel image (prefix + version + ".bin") as the family needs them
      (XisFirmwareIncludeCPUAndMain, XloadFirmwareIncludeCPUAndMain);
    - a single I/O-card or front-panel image (".xfw"), sent unchanged (XloadXFWFirmwareFile);
    - a plain zip package with the images of all I/O cards, sent unchanged
      (XloadDataFromPlainZipFirmwareFile).

    The Devozi image inside a file is checked by streaming it through the CRC once; only its
    boot ID is kept. Files are refused unread when empty or too large (message 211) and
    archives that do not open or unpack within bounds are refused with message 214.

    Loaded and checked on the message thread; read by one proxy processor thread afterwards.

    @see XQueltaFirmware, XFirmwareFileReader
*/
class XDevoziFirmware : public XQueltaFirmware,
                        public XDevoziFirmwareConstants
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDevoziFirmware>;

    XDevoziFirmware();
    ~XDevoziFirmware() override = default;

    /** Reads a Devozi image file: message 450 for a missing file, "Invalid CRC32 checksum" and
        "Detected invalid Devozi DSP fimware file!" for a damaged image; an image shorter than 9
        bytes fails without a message. */
    bool XloadFirmwareFile (QueltaFirmwareType type, juce::File& file, juce::String& errorText) override;

    /** Checks the loaded boot ID against the device's (families accept each other's files as
        the table in the source says); message 213 + file "->" device otherwise. subType is
        not used. */
    bool XvalidateFirmwareData (unsigned short bootID, unsigned char subType, juce::String& errorText) override;

    /** Whether the main board of a device may take an I/O or front-panel image over the network:
        0x5020 from main-board version 6.0, 0x5021 from 4.1, never for other boot IDs. */
    static bool XsupportNetworkMainBoardUpgrade (unsigned short bootID, const juce::String& mainBoardVersion);

    /** Whether file is a bundle holding every part the board family of bootID needs; fills the
        version texts. Messages 450, 453, 451, 452, 475 (and 211, 214 for a file that is refused
        unread). */
    bool XisFirmwareIncludeCPUAndMain (unsigned short bootID, juce::File& file, juce::String& errorText);

    /** Whether file is a bundle of some board family (a zip with a member named like a CPU
        package), whichever device it was made for. */
    static bool XisBundleFile (const juce::File& file);

    /** Loads the parts found by XisFirmwareIncludeCPUAndMain; writes no message. */
    bool XloadFirmwareIncludeCPUAndMain (unsigned short bootID, QueltaFirmwareType type,
                                         QueltaDevoziFWUpgradeType upgradeType, juce::File& file);

    /** Reads a single ".xfw" file unchanged into the I/O or front-panel image. */
    bool XloadXFWFirmwareFile (QueltaDevoziFWUpgradeType upgradeType, juce::File& file, juce::String& errorText);

    /** Reads a plain zip package unchanged; the upgrade type becomes 7. */
    bool XloadDataFromPlainZipFirmwareFile (QueltaFirmwareType type, juce::File& file,
                                            QueltaDevoziFWUpgradeType upgradeType, juce::String& errorText);

    juce::uint8 XgetBootIDHigh() const noexcept                       { return bootIDHigh; }
    juce::uint8 XgetBootIDLow() const noexcept                        { return bootIDLow; }
    QueltaDevoziFWUpgradeType XgetUpgradeType() const noexcept        { return upgradeType; }
    const juce::String& XgetCPUVersion() const noexcept               { return cpuVersion; }
    const juce::String& XgetMainBoardVersion() const noexcept         { return mainBoardVersion; }
    const juce::String& XgetFrontPanelVersion() const noexcept        { return frontPanelVersion; }
    const juce::MemoryBlock& XgetMainBoardImage() const noexcept      { return mainBoardImage; }
    /** The single ".xfw" file (I/O card or front panel). */
    const juce::MemoryBlock& XgetIOImage() const noexcept             { return ioImage; }
    /** The front-panel image of a bundle. */
    const juce::MemoryBlock& XgetFrontPanelImage() const noexcept     { return frontPanelImage; }

    /** Checks the Devozi image that is the first entry of the zip held in zipData: CRC-32 and
        length field. Sets the boot ID bytes. With withMessages the CRC and length refusals set
        errorText; an archive that does not unpack sets message 214. */
    static bool XcheckDevoziImageArchive (const void* zipData, size_t zipSize, juce::uint8& bootHigh, juce::uint8& bootLow,
                                          bool withMessages, juce::String& errorText);

private:
    juce::uint8 bootIDHigh = 0, bootIDLow = 0;
    QueltaDevoziFWUpgradeType upgradeType = QueltaDevoziFWUpgradeTypeCPU;
    juce::String cpuVersion, mainBoardVersion, frontPanelVersion;
    juce::MemoryBlock mainBoardImage, ioImage, frontPanelImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziFirmware)
};
