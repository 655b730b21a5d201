#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "model/firmware/XFirmwareFileReader.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XZipEntryTime.h"

const char* const XDevoziRecoveryFirmware::C_recoveryContainerName = "recovery.xfw";
const char* const XDevoziRecoveryFirmware::C_recoveryArchiveName = "recovery.zip";

namespace
{
    constexpr juce::int64 C_headerSize = 6;      // CRC-32 and boot ID
    constexpr int C_deflateLevel = 9;

    juce::uint32 xstandardCRC (const juce::uint8* bytes, juce::int64 size) noexcept
    {
        auto crc = 0xFFFFFFFFu;

        // The routine takes an int count; a file is far below that, but walk in steps anyway.
        while (size > 0)
        {
            const auto step = (int) juce::jmin (size, (juce::int64) (1 << 30));
            crc = XUtility::XcalculateCRC32 (crc, bytes, step);
            bytes += step;
            size -= step;
        }

        return ~crc;
    }

    // Writes bytes to target through a temporary file beside it, so that target is either the
    // old file or the complete new one.
    bool xwriteFileWhole (const juce::File& target, const void* bytes, size_t size)
    {
        juce::TemporaryFile temporary (target);

        {
            juce::FileOutputStream out (temporary.getFile());

            if (! out.openedOk() || ! out.write (bytes, size))
                return false;

            out.flush();

            if (out.getStatus().failed())
                return false;
        }

        return temporary.overwriteTargetFileWithTemporary();
    }
}

XDevoziRecoveryFirmware::XDevoziRecoveryFirmware (QueltaDevoziRecoveryType type)
    : recoveryType (type)
{
    firmwareType = QueltaFirmwareTypeDevoziXfw;
}

void XDevoziRecoveryFirmware::xclearParts() noexcept
{
    for (auto& part : parts)
        part = {};
}

const juce::uint8* XDevoziRecoveryFirmware::XgetPartData (int part) const noexcept
{
    if (part < 1 || part > 4 || ! parts[part - 1].present || parts[part - 1].length == 0)
        return nullptr;

    return static_cast<const juce::uint8*> (fileData.getData()) + parts[part - 1].offset;
}

juce::uint8* XDevoziRecoveryFirmware::XgetWritablePartData (int part) noexcept
{
    return const_cast<juce::uint8*> (XgetPartData (part));
}

juce::uint32 XDevoziRecoveryFirmware::XgetPartLength (int part) const noexcept
{
    if (part < 1 || part > 4 || ! parts[part - 1].present)
        return 0;

    return parts[part - 1].length;
}

unsigned short XDevoziRecoveryFirmware::XValidategetFWFileBootID (juce::File file)
{
    juce::MemoryBlock contents;

    if (XFirmwareFileReader::XreadFile (file, contents) != XFirmwareFileReader::Result::ok
        || (juce::int64) contents.getSize() < C_headerSize)
        return 0;

    const auto* bytes = static_cast<const juce::uint8*> (contents.getData());

    if (XFirmwareFileReader::XreadBigEndian32 (bytes) != xstandardCRC (bytes + 4, (juce::int64) contents.getSize() - 4))
        return 0;

    return (unsigned short) ((bytes[4] << 8) | bytes[5]);
}

bool XDevoziRecoveryFirmware::XloadDataFromFirmwareFile (QueltaFirmwareType type, juce::File file)
{
    xclearParts();
    fileData.reset();

    if (XFirmwareFileReader::XreadFile (file, fileData) != XFirmwareFileReader::Result::ok)
        return false;

    const auto size = (juce::int64) fileData.getSize();
    const auto* bytes = static_cast<const juce::uint8*> (fileData.getData());

    if (size < C_headerSize)
    {
        fileData.reset();
        return false;
    }

    bootIDHigh = bytes[4];
    bootIDLow = bytes[5];

    if (! (type == QueltaFirmwareTypeDevoziXfw && recoveryType == QueltaDevoziRecoveryTypeDevoziCPUBoard))
    {
        parts[0] = { C_headerSize, (juce::uint32) (size - C_headerSize), true };
        return true;
    }

    // The CPU-board file: every length comes from the file, so each sum is taken in 64 bits and
    // compared with the size before a part is placed.
    if (size < C_headerSize + 4)
    {
        fileData.reset();
        return false;
    }

    const juce::int64 length1 = XFirmwareFileReader::XreadBigEndian32 (bytes + 6);
    const juce::int64 part2At = C_headerSize + 4 + length1;
    const juce::int64 length3At = part2At + C_part2Size;

    if (size < length3At + 4)
    {
        fileData.reset();
        return false;
    }

    parts[0] = { C_headerSize + 4, (juce::uint32) length1, true };
    parts[1] = { part2At, (juce::uint32) C_part2Size, true };

    const juce::int64 length3 = XFirmwareFileReader::XreadBigEndian32 (bytes + length3At);
    const juce::int64 part3At = length3At + 4;

    if (size >= part3At + length3)
    {
        parts[2] = { part3At, (juce::uint32) length3, true };

        const juce::int64 length4At = part3At + length3;

        if (size >= length4At + 4)
        {
            const juce::int64 length4 = XFirmwareFileReader::XreadBigEndian32 (bytes + length4At);

            if (size >= length4At + 4 + length4)
                parts[3] = { length4At + 4, (juce::uint32) length4, true };
        }
    }

    return true;
}

juce::MemoryBlock XDevoziRecoveryFirmware::XbuildNetworkRecoveryContainer (const juce::uint8* part3, juce::uint32 length3,
                                                                           const juce::uint8* part4, juce::uint32 length4)
{
    juce::MemoryBlock container ((size_t) length3 + length4 + 16, false);
    auto* out = static_cast<juce::uint8*> (container.getData());

    XFirmwareFileReader::XwriteBigEndian32 (out + 4, length3 + length4 + 8);
    XFirmwareFileReader::XwriteBigEndian32 (out + 8, length3);

    if (length3 > 0)
        std::memcpy (out + 12, part3, length3);

    XFirmwareFileReader::XwriteBigEndian32 (out + 12 + length3, length4);

    if (length4 > 0)
        std::memcpy (out + 16 + length3, part4, length4);

    XFirmwareFileReader::XwriteBigEndian32 (out, xstandardCRC (out + 4, (juce::int64) container.getSize() - 4));
    return container;
}

bool XDevoziRecoveryFirmware::XprepareDevoziNetworkRecoveryBuffer()
{
    if (! parts[2].present || ! parts[3].present)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziRecoveryFirmware::XprepareDevoziNetworkRecoveryBuffer: Invalid data buffer");
        return false;
    }

    auto container = XbuildNetworkRecoveryContainer (XgetPartData (3), parts[2].length, XgetPartData (4), parts[3].length);

    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const auto containerFile = folder.getChildFile (C_recoveryContainerName);
    const auto archiveFile = folder.getChildFile (C_recoveryArchiveName);

    for (const auto& old : { containerFile, archiveFile })
        if (old.existsAsFile())
            old.deleteFile();

    if (! xwriteFileWhole (containerFile, container.getData(), container.getSize()))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziRecoveryFirmware::XprepareDevoziNetworkRecoveryBuffer: cannot write " + containerFile.getFullPathName());
        return false;
    }

    juce::MemoryBlock archive;

    {
        juce::ZipFile::Builder builder;
        builder.addEntry (new juce::MemoryInputStream (container, false), C_deflateLevel, C_recoveryContainerName,
                          XZipEntryTime::Xclamp (juce::Time::getCurrentTime()));
        juce::MemoryOutputStream zipped (archive, false);

        if (! builder.writeToStream (zipped, nullptr))
            return false;
    }

    if (! xwriteFileWhole (archiveFile, archive.getData(), archive.getSize()))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziRecoveryFirmware::XprepareDevoziNetworkRecoveryBuffer: cannot write " + archiveFile.getFullPathName());
        return false;
    }

    juce::MemoryBlock written;

    if (XFirmwareFileReader::XreadFile (archiveFile, written) != XFirmwareFileReader::Result::ok)
        return false;

    data.swapWith (written);
    return true;
}

bool XDevoziRecoveryFirmware::XprepareZororNetworkRecoveryBuffer()
{
    if (! parts[0].present || parts[0].length == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziRecoveryFirmware::XprepareZororNetworkRecoveryBuffer: Invalid data buffer");
        return false;
    }

    data.replaceAll (XgetPartData (1), parts[0].length);
    parts[0] = {};
    return true;
}
