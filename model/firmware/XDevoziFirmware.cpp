#include "model/firmware/XDevoziFirmware.h"
#include "model/firmware/XFirmwareFileReader.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"

namespace
{
    constexpr int C_imageHeaderSize = 10;
    constexpr juce::int64 C_minImageSize = 9;

    const char* const C_crcErrorText = "Invalid CRC32 checksum";
    const char* const C_lengthErrorText = "Detected invalid Devozi DSP fimware file!";

    /** The text of name after the first occurrence of prefix up to the last occurrence of
        extension (the rest of the name when the extension is missing). */
    juce::String xversionFromEntryName (const juce::String& name, const juce::String& prefix, const juce::String& extension)
    {
        const auto start = name.indexOf (prefix) + prefix.length();
        const auto end = name.lastIndexOf (extension);
        return name.substring (start, end >= start ? end : name.length());
    }
}

XDevoziFirmware::XDevoziFirmware()
{
    firmwareType = QueltaFirmwareTypeDevoziXfw;
}

//==============================================================================
// Devozi image file

bool XDevoziFirmware::XcheckDevoziImageArchive (const void* zipData, size_t zipSize, juce::uint8& bootHigh, juce::uint8& bootLow,
                                                bool withMessages, juce::String& errorText)
{
    juce::uint8 header[C_imageHeaderSize] = {};
    juce::int64 length = 0;
    juce::uint32 crc = 0xFFFFFFFFu;

    const bool unpacked = XFirmwareFileReader::XinflateEntry (zipData, zipSize, 0, [&] (const juce::uint8* bytes, size_t count)
    {
        // The first ten bytes are kept for the fields; the CRC runs over everything after byte 3.
        size_t i = 0;

        for (; i < count && length < C_imageHeaderSize; ++i, ++length)
        {
            header[length] = bytes[i];

            if (length >= 4)
                crc = XUtility::XcalculateCRC32 (crc, bytes + i, 1);
        }

        crc = XUtility::XcalculateCRC32 (crc, bytes + i, (int) (count - i));
        length += (juce::int64) (count - i);
        return true;
    });

    if (! unpacked)
    {
        if (withMessages)
            errorText = XLiteral::XgetText (214);

        return false;
    }

    if (length < C_minImageSize)
        return false;

    if (XFirmwareFileReader::XreadBigEndian32 (header) != ~crc)
    {
        if (withMessages)
            errorText = C_crcErrorText;

        return false;
    }

    if ((juce::int64) XFirmwareFileReader::XreadBigEndian32 (header + 4) + 8 != length)
    {
        if (withMessages)
            errorText = C_lengthErrorText;

        return false;
    }

    bootHigh = header[8];
    bootLow = header[9];   // 0 for an image of exactly nine bytes
    return true;
}

bool XDevoziFirmware::XloadFirmwareFile (QueltaFirmwareType type, juce::File& file, juce::String& errorText)
{
    if (XFirmwareFileReader::XgetRegularFileSize (file) < 0)
    {
        errorText = XLiteral::XgetText (450) + file.getFullPathName();
        return false;
    }

    juce::MemoryBlock contents;

    if (XFirmwareFileReader::XreadFile (file, contents, "XDevoziFirmware::XloadFirmwareFile", errorText)
            != XFirmwareFileReader::Result::ok)
        return false;

    if (! XcheckDevoziImageArchive (contents.getData(), contents.getSize(), bootIDHigh, bootIDLow, true, errorText))
        return false;

    data.swapWith (contents);
    firmwareType = type;
    return true;
}

bool XDevoziFirmware::XvalidateFirmwareData (unsigned short bootID, unsigned char, juce::String& errorText)
{
    const auto fileBootID = (unsigned short) ((bootIDHigh << 8) | bootIDLow);
    bool accepted = false;

    if (bootID == 0x5020 || bootID == 0x5021)
        accepted = bootIDHigh == 0x50 && (bootIDLow == 0x20 || bootIDLow == 0x21);
    else if (bootID >= 0x6120 && bootID <= 0x6124)
        accepted = bootIDHigh == 0x61 && bootIDLow >= 0x20 && bootIDLow <= 0x24;
    else if (bootID == 0x6024 || bootID == 0x3022)
        accepted = fileBootID == 0x6024 || fileBootID == 0x3022;
    else
        accepted = fileBootID == bootID;

    if (! accepted)
        errorText = XLiteral::XgetText (213) + juce::String::formatted ("%2x", (unsigned int) bootIDHigh)
                    + juce::String::formatted ("%2x", (unsigned int) bootIDLow) + "->" + juce::String::toHexString ((int) bootID);

    return accepted;
}

bool XDevoziFirmware::XsupportNetworkMainBoardUpgrade (unsigned short bootID, const juce::String& mainBoardVersion)
{
    if (bootID == 0x5020)
        return XUtility::XcheckDeviceVersion (C_mjNewMainVersion, mainBoardVersion);

    if (bootID == 0x5021)
        return XUtility::XcheckDeviceVersion (C_tlNewMainVersion, mainBoardVersion);

    return false;
}

//==============================================================================
// Bundles

bool XDevoziFirmware::XisFirmwareIncludeCPUAndMain (unsigned short bootID, juce::File& file, juce::String& errorText)
{
    const auto size = XFirmwareFileReader::XgetRegularFileSize (file);

    if (size < 0)
    {
        errorText = XLiteral::XgetText (450) + file.getFullPathName();
        return false;
    }

    cpuVersion.clear();
    mainBoardVersion.clear();
    frontPanelVersion.clear();

    // A boot ID without a CPU prefix has no bundle; empty main-board or front-panel prefixes
    // are parts the family does not need.
    const auto cpuPrefix = XgetCpuFirmwarePrefix (bootID);
    const auto mainPrefix = XgetMainBoardFirmwarePrefix (bootID);
    const auto fpPrefix = XgetFPFirmwarePrefix (bootID);

    if (cpuPrefix.isEmpty())
    {
        errorText = XLiteral::XgetText (453) + juce::String::formatted ("0x%04x", (unsigned int) bootID);
        return false;
    }

    if (size == 0 || size > XFirmwareFileReader::C_maxFirmwareFileSize)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziFirmware::XisFirmwareIncludeCPUAndMain: invalid firmware size for file:" + file.getFileName());
        errorText = XLiteral::XgetText (211);
        return false;
    }

    juce::StringArray names;

    if (! XFirmwareFileReader::XlistEntryNames (file, names))
    {
        errorText = XLiteral::XgetText (214);
        return false;
    }

    bool cpuFound = false, mainFound = false, fpFound = false;

    for (const auto& name : names)
    {
        if (! cpuFound && name.startsWith (cpuPrefix))
        {
            cpuVersion = xversionFromEntryName (name, cpuPrefix, C_zipSubfix);
            cpuFound = true;
        }
        else if (mainPrefix.isNotEmpty() && ! mainFound && name.startsWith (mainPrefix))
        {
            mainBoardVersion = xversionFromEntryName (name, mainPrefix, C_xfwSubfix);
            mainFound = true;
        }
        else if (fpPrefix.isNotEmpty() && ! fpFound && name.startsWith (fpPrefix))
        {
            frontPanelVersion = xversionFromEntryName (name, fpPrefix, C_binSubfix);
            fpFound = true;
        }
    }

    if (! cpuFound)
        errorText = XLiteral::XgetText (451);
    else if (mainPrefix.isNotEmpty() && ! mainFound)
        errorText = XLiteral::XgetText (452);
    else if (fpPrefix.isNotEmpty() && ! fpFound)
        errorText = XLiteral::XgetText (475);

    return cpuFound && (mainPrefix.isEmpty() || mainFound) && (fpPrefix.isEmpty() || fpFound);
}

bool XDevoziFirmware::XisBundleFile (const juce::File& file)
{
    juce::StringArray names;

    if (XFirmwareFileReader::XgetRegularFileSize (file) <= 0 || ! XFirmwareFileReader::XlistEntryNames (file, names))
        return false;

    for (juce::uint16 bootID : { 0x5020, 0x5021, 0x6120, 0x6121, 0x6122, 0x6123, 0x6124 })
    {
        const auto prefix = XgetCpuFirmwarePrefix (bootID);

        for (const auto& name : names)
            if (prefix.isNotEmpty() && name.startsWith (prefix))
                return true;
    }

    return false;
}

bool XDevoziFirmware::XloadFirmwareIncludeCPUAndMain (unsigned short bootID, QueltaFirmwareType,
                                                      QueltaDevoziFWUpgradeType newUpgradeType, juce::File& file)
{
    if (XFirmwareFileReader::XgetRegularFileSize (file) < 0)
        return false;

    upgradeType = newUpgradeType;

    const auto cpuPrefix = XgetCpuFirmwarePrefix (bootID);
    const auto mainPrefix = XgetMainBoardFirmwarePrefix (bootID);
    const auto fpPrefix = XgetFPFirmwarePrefix (bootID);

    if (cpuPrefix.isEmpty())
        return false;

    // The parts are unpacked straight from the file in one opening of it; the bundle itself is
    // never held in memory, so only the parts stay with the stream through the CRC.
    juce::MemoryBlock cpuPackage, mainImage, fpImage;
    std::vector<std::pair<juce::String, juce::MemoryBlock*>> parts { { cpuPrefix + cpuVersion + C_zipSubfix, &cpuPackage } };

    if (mainPrefix.isNotEmpty())
        parts.push_back ({ mainPrefix + mainBoardVersion + C_xfwSubfix, &mainImage });

    if (fpPrefix.isNotEmpty())
        parts.push_back ({ fpPrefix + frontPanelVersion + C_binSubfix, &fpImage });

    if (! XFirmwareFileReader::XunpackEntries (file, parts))
        return false;

    juce::String ignored;
    juce::uint8 high = 0, low = 0;

    if (! XcheckDevoziImageArchive (cpuPackage.getData(), cpuPackage.getSize(), high, low, false, ignored))
        return false;

    bootIDHigh = high;
    bootIDLow = low;
    firmwareType = QueltaFirmwareTypeDevoziXfw;
    data.swapWith (cpuPackage);
    mainBoardImage.swapWith (mainImage);
    frontPanelImage.swapWith (fpImage);
    return true;
}

//==============================================================================
// Single images and packages

bool XDevoziFirmware::XloadXFWFirmwareFile (QueltaDevoziFWUpgradeType newUpgradeType, juce::File& file, juce::String& errorText)
{
    if (XFirmwareFileReader::XgetRegularFileSize (file) < 0)
        return false;

    upgradeType = newUpgradeType;

    juce::MemoryBlock contents;

    if (XFirmwareFileReader::XreadFile (file, contents, "XDevoziFirmware::XloadXFWFirmwareFile", errorText)
            != XFirmwareFileReader::Result::ok)
        return false;

    ioImage.swapWith (contents);
    return true;
}

bool XDevoziFirmware::XloadDataFromPlainZipFirmwareFile (QueltaFirmwareType, juce::File& file,
                                                         QueltaDevoziFWUpgradeType, juce::String& errorText)
{
    if (XFirmwareFileReader::XgetRegularFileSize (file) < 0)
    {
        errorText = XLiteral::XgetText (450) + file.getFullPathName();
        return false;
    }

    juce::MemoryBlock contents;
    const auto result = XFirmwareFileReader::XreadFile (file, contents, "XDevoziFirmware::XloadDataFromPlainZipFirmwareFile", errorText);

    if (result == XFirmwareFileReader::Result::unreadable)
        errorText = "Cannot read fimware file!";

    if (result != XFirmwareFileReader::Result::ok)
        return false;

    // The device unpacks the package itself; a damaged or oversized archive is refused here.
    if (! XFirmwareFileReader::XcheckArchive (contents.getData(), contents.getSize()))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziFirmware::XloadDataFromPlainZipFirmwareFile: not a valid firmware archive:" + file.getFileName());
        errorText = XLiteral::XgetText (214);
        return false;
    }

    data.swapWith (contents);
    upgradeType = QueltaDevoziFWUpgradeTypeAllCards;
    return true;
}
