#include "model/firmware/XFirmwareFileReader.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"

namespace
{
    constexpr size_t C_inflateChunkSize = 64 * 1024;

    // Finds the entry of an open archive (by index, or by name when name is set) and streams it
    // into handler, or into whole (sized once from the announced length), never past the size
    // its header announces.
    bool xinflateEntry (juce::ZipFile& zip, int index, const juce::String* name,
                        const XFirmwareFileReader::ChunkHandler& handler, juce::MemoryBlock* whole)
    {
        if (zip.getNumEntries() < 1 || zip.getNumEntries() > XFirmwareFileReader::C_maxArchiveEntries)
            return false;

        if (name != nullptr)
            index = zip.getIndexOfFileName (*name, false);

        auto* entry = zip.getEntry (index);

        if (entry == nullptr)
            return false;

        const auto length = entry->uncompressedSize;

        if (length < 0 || length > XUtility::C_maxUnzippedEntrySize)
            return false;

        if (whole != nullptr)
            whole->reset();

        if (length == 0)
            return true;

        std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));

        if (stream == nullptr)
            return false;

        if (whole != nullptr)
        {
            whole->setSize ((size_t) length, false);
            auto* out = static_cast<char*> (whole->getData());
            juce::int64 done = 0;

            while (done < length)
            {
                const auto got = stream->read (out + done, (int) juce::jmin ((juce::int64) C_inflateChunkSize, length - done));

                if (got <= 0)
                    return false;

                done += got;
            }

            return true;
        }

        juce::HeapBlock<juce::uint8> chunk (C_inflateChunkSize);
        juce::int64 done = 0;

        while (done < length)
        {
            const auto wanted = (int) juce::jmin ((juce::int64) C_inflateChunkSize, length - done);
            const auto got = stream->read (chunk.get(), wanted);

            if (got <= 0)
                return false;

            if (! handler (chunk.get(), (size_t) got))
                return false;

            done += got;
        }

        return true;
    }

    // Opens the archive held in memory and unpacks one entry as xinflateEntry does.
    bool xinflate (const void* data, size_t size, int index, const juce::String* name,
                   const XFirmwareFileReader::ChunkHandler& handler, juce::MemoryBlock* whole = nullptr)
    {
        if (data == nullptr || size == 0)
            return false;

        try
        {
            juce::MemoryInputStream source (data, size, false);
            juce::ZipFile zip (source);
            return xinflateEntry (zip, index, name, handler, whole);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
    }
}

juce::int64 XFirmwareFileReader::XgetRegularFileSize (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! XUtility::XisRegularFile (file))
        return -1;

    return file.getSize();
}

XFirmwareFileReader::Result XFirmwareFileReader::XreadFile (const juce::File& file, juce::MemoryBlock& contents)
{
    contents.reset();

    const auto size = XgetRegularFileSize (file);

    if (size < 0)
        return Result::notAFile;

    if (size == 0 || size > C_maxFirmwareFileSize)
        return Result::badSize;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return Result::unreadable;

    // The length is taken again from the open stream: the file may have changed since it was
    // looked at, and the buffer must match what is read.
    const auto length = stream.getTotalLength();

    if (length <= 0 || length > C_maxFirmwareFileSize)
        return Result::badSize;

    try
    {
        contents.setSize ((size_t) length, false);
    }
    catch (const std::bad_alloc&)
    {
        contents.reset();
        return Result::unreadable;
    }

    if (stream.read (contents.getData(), (int) length) != (int) length)
    {
        contents.reset();
        return Result::unreadable;
    }

    return Result::ok;
}

XFirmwareFileReader::Result XFirmwareFileReader::XreadFile (const juce::File& file, juce::MemoryBlock& contents,
                                                           const char* logPrefix, juce::String& errorText)
{
    const auto result = XreadFile (file, contents);

    if (result == Result::badSize)
    {
        XLogger::Xlog (XLogLevelError, juce::String (logPrefix) + ": invalid firmware size for file:" + file.getFileName());
        errorText = XLiteral::XgetText (211);
    }
    else if (result == Result::unreadable)
    {
        XLogger::Xlog (XLogLevelError, juce::String (logPrefix) + ": cannot read firmware file:" + file.getFileName());
    }

    return result;
}

bool XFirmwareFileReader::XinflateEntry (const void* data, size_t size, int index, const ChunkHandler& handler)
{
    return xinflate (data, size, index, nullptr, handler);
}

bool XFirmwareFileReader::XinflateEntry (const void* data, size_t size, const juce::String& entryName,
                                         const ChunkHandler& handler)
{
    return xinflate (data, size, -1, &entryName, handler);
}

bool XFirmwareFileReader::XunpackEntry (const void* data, size_t size, const juce::String& entryName,
                                        juce::MemoryBlock& output)
{
    output.reset();
    const bool unpacked = xinflate (data, size, -1, &entryName, {}, &output);

    if (! unpacked)
        output.reset();

    return unpacked;
}

bool XFirmwareFileReader::XunpackEntries (const juce::File& file, const std::vector<std::pair<juce::String, juce::MemoryBlock*>>& entries)
{
    const auto emptyAll = [&entries]
    {
        for (const auto& entry : entries)
            entry.second->reset();

        return false;
    };

    const auto size = XgetRegularFileSize (file);

    if (size <= 0 || size > C_maxFirmwareFileSize)
        return emptyAll();

    juce::FileInputStream stream (file);

    // The length is taken again from the open stream: the file may have changed since it was
    // looked at.
    if (! stream.openedOk() || stream.getTotalLength() <= 0 || stream.getTotalLength() > C_maxFirmwareFileSize)
        return emptyAll();

    try
    {
        // The archive is read from the file as its entries are unpacked: only the entries are
        // ever held in memory.
        juce::ZipFile zip (stream);

        for (const auto& entry : entries)
            if (! xinflateEntry (zip, -1, &entry.first, {}, entry.second))
                return emptyAll();
    }
    catch (const std::bad_alloc&)
    {
        return emptyAll();
    }

    return true;
}

bool XFirmwareFileReader::XcheckArchive (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;

    int entries = 0;

    try
    {
        juce::MemoryInputStream source (data, size, false);
        juce::ZipFile zip (source);
        entries = zip.getNumEntries();
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    if (entries < 1 || entries > C_maxArchiveEntries)
        return false;

    juce::int64 total = 0;
    const auto countBytes = [&total] (const juce::uint8*, size_t count)
    {
        total += (juce::int64) count;
        return total <= XUtility::C_maxUnzippedEntrySize;
    };

    for (int i = 0; i < entries; ++i)
        if (! XinflateEntry (data, size, i, countBytes))
            return false;

    return true;
}

bool XFirmwareFileReader::XlistEntryNames (const juce::File& file, juce::StringArray& names)
{
    names.clear();

    if (XgetRegularFileSize (file) <= 0)
        return false;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    try
    {
        juce::ZipFile zip (stream);

        if (zip.getNumEntries() < 1 || zip.getNumEntries() > C_maxArchiveEntries)
            return false;

        for (int i = 0; i < zip.getNumEntries(); ++i)
            if (auto* entry = zip.getEntry (i))
                names.add (entry->filename);
    }
    catch (const std::bad_alloc&)
    {
        names.clear();
        return false;
    }

    return true;
}

juce::uint32 XFirmwareFileReader::XreadBigEndian32 (const juce::uint8* bytes) noexcept
{
    return ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16) | ((juce::uint32) bytes[2] << 8) | bytes[3];
}

void XFirmwareFileReader::XwriteBigEndian32 (juce::uint8* bytes, juce::uint32 value) noexcept
{
    bytes[0] = (juce::uint8) (value >> 24);
    bytes[1] = (juce::uint8) (value >> 16);
    bytes[2] = (juce::uint8) (value >> 8);
    bytes[3] = (juce::uint8) value;
}
