#include "XSimulatedVirentolStore.h"

#include <juce_cryptography/juce_cryptography.h>

#include "network/virentol/XVirentolCPUCommand.h"
#include "network/virentol/XVirentolCPUPresetInfoMultiResponseMessage.h"
#include "network/virentol/XVirentolMessage.h"

#include <cstring>

namespace
{
    enum Kind { netlistKind = 0, schematicKind = 1, presetKind = 3, fileKind = 4, miniKind = 5, thirdPartyKind = 6 };

    struct Route
    {
        juce::uint16 begin, data, end;
        int kind;
        bool load;
        juce::uint32 chunk;
    };

    const Route C_routes[] = {
        { 0x14, 0x16, 0x18, netlistKind, true, 1024 },    { 0x13, 0x15, 0x17, netlistKind, false, 1024 },
        { 0x1C, 0x1E, 0x20, schematicKind, true, 512 },   { 0x1B, 0x1D, 0x1F, schematicKind, false, 512 },
        { 0x2C, 0x2E, 0x30, presetKind, true, 512 },      { 0x2B, 0x2D, 0x2F, presetKind, false, 512 },
        { 0x3D, 0x3F, 0x41, fileKind, true, 4096 },
        { 0x39, 0x33, 0x3B, miniKind, true, 1024 },       { 0x3A, 0x34, 0x3C, miniKind, false, 1024 },
        { 0x51, 0x53, 0x55, thirdPartyKind, true, 512 },  { 0x52, 0x54, 0x56, thirdPartyKind, false, 512 },
    };

    juce::uint16 xword (const juce::uint8* frame, int at)
    {
        return (juce::uint16) ((frame[at] << 8) | frame[at + 1]);
    }

    void xputWord (juce::uint8* frame, int at, juce::uint32 value)
    {
        frame[at] = (juce::uint8) (value >> 8);
        frame[at + 1] = (juce::uint8) value;
    }

    void xputLong (juce::uint8* frame, int at, juce::uint32 value)
    {
        xputWord (frame, at, value >> 16);
        xputWord (frame, at + 2, value & 0xFFFF);
    }

    juce::String xtext (const juce::uint8* frame, juce::uint32 size, juce::uint32 at, juce::uint32 width)
    {
        if (at >= size)
            return {};
        width = juce::jmin (width, size - at);
        juce::uint32 n = 0;
        while (n < width && frame[at + n] != 0)
            ++n;
        return juce::String::fromUTF8 (reinterpret_cast<const char*> (frame + at), (int) n);
    }

    void xputText (juce::uint8* frame, juce::uint32 at, juce::uint32 width, const juce::String& text)
    {
        std::memset (frame + at, 0, width);
        std::memcpy (frame + at, text.toRawUTF8(), juce::jmin ((size_t) width, text.getNumBytesAsUTF8()));
    }

    /** The device's answer to request: its header with the command's reply bit, a body of
        bodyLength zero bytes, the result code; addressed back to the sender and checksummed. */
    juce::MemoryBlock xreply (const juce::uint8* request, juce::uint8 result, juce::uint32 bodyLength = 0)
    {
        juce::MemoryBlock block (26 + bodyLength, true);
        auto* bytes = static_cast<juce::uint8*> (block.getData());
        std::memcpy (bytes, request, 25);
        std::memcpy (bytes + 5, request + 11, 6);
        std::memcpy (bytes + 11, request + 5, 6);
        const auto length = 24 + bodyLength;
        xputWord (bytes, 1, length);
        bytes[17] = 1;
        bytes[18] = result;
        bytes[19] |= 0x80;
        bytes[length + 1] = 0x05;
        return block;
    }

    void xseal (juce::MemoryBlock& block)
    {
        auto* bytes = static_cast<juce::uint8*> (block.getData());
        const auto length = ((juce::uint32) bytes[1] << 8) | bytes[2];
        bytes[3] = XVirentolMessage::XcalculateChecksum (bytes, length);
    }
}

XSimulatedVirentolStore::XSimulatedVirentolStore()
{
    for (int i = 0; i < 4094; ++i)
        currentValues[i] = 1000 + i;
}

juce::String XSimulatedVirentolStore::Xmd5 (const void* data, size_t size)
{
    return juce::MD5 (data, size).toHexString();
}

juce::String XSimulatedVirentolStore::xpresetHash (const juce::MemoryBlock& block)
{
    // The hash the design tool writes into the block at 33: the MD5 of the block with that
    // field set to 0xFF.
    if (block.getSize() < 65)
        return {};
    juce::MemoryBlock copy (block);
    std::memset (static_cast<juce::uint8*> (copy.getData()) + 33, 0xFF, 32);
    return Xmd5 (copy.getData(), copy.getSize());
}

juce::String XSimulatedVirentolStore::xheldPresetHash (int number)
{
    if (presetHashes[number].isEmpty())
        presetHashes[number] = xpresetHash (presets[number]);
    return presetHashes[number];
}

//==============================================================================
bool XSimulatedVirentolStore::XanswerRequest (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (! xanswerLocked (frame, size, reply))
        return false;
    if (reply.getSize() > 0)
        xseal (reply);
    return true;
}

juce::MemoryBlock* XSimulatedVirentolStore::ximageFor (int kind, int number)
{
    switch (kind)
    {
        case netlistKind:     return &netlist;
        case schematicKind:   return &schematic;
        case miniKind:        return &mini;
        case thirdPartyKind:  return &thirdParty;
        case presetKind:      return number >= 0 && number < C_numPresets ? &presets[number] : nullptr;
        default:              return nullptr;
    }
}

juce::MemoryBlock XSimulatedVirentolStore::xcurrentValues() const
{
    juce::MemoryBlock block (C_presetBlockSize, true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    bytes[0] = 0;
    for (int i = 0; i < 4094; ++i)
        xputLong (bytes, 4608 + 4 * i, (juce::uint32) currentValues[i]);
    return block;
}

void XSimulatedVirentolStore::xfinishLoad (Sequence& sequence)
{
    ++imageLoads;
    if (sequence.kind == fileKind)
    {
        files[sequence.fileName] = sequence.data;
        return;
    }
    if (auto* image = ximageFor (sequence.kind, sequence.number))
        *image = sequence.data;
    if (sequence.kind == presetKind && sequence.number >= 0 && sequence.number < C_numPresets)
        presetHashes[sequence.number] = {};
}

juce::MemoryBlock XSimulatedVirentolStore::XgetFirmware() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return firmware;
}

int XSimulatedVirentolStore::XgetFirmwareRuns() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return firmwareRuns;
}

bool XSimulatedVirentolStore::xanswerFirmware (juce::uint16 command, const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply)
{
    // The firmware transfer: load 0x22, 0x24 per segment, 0x25; read back 0x21, 0x23, 0x25.
    // The segment size is the one the load used (512, or 4096 for a zipped image); the read of
    // a zipped image sizes each reply exactly.
    const auto sequenceWord = xword (frame, 23);

    switch (command)
    {
        case XVirentolCPUFirmwareLoadBegin:
            pendingFirmware.reset();
            firmwareChunk = 0;
            reply = xreply (frame, 0);
            return true;

        case XVirentolCPUFirmwareLoadData:
        {
            const auto bytes = size - 26;
            if (sequenceWord == 0)
                firmwareChunk = bytes;
            const auto at = (juce::uint64) sequenceWord * juce::jmax ((juce::uint32) 1, firmwareChunk);
            if (pendingFirmware.getSize() < at + bytes)
                pendingFirmware.setSize ((size_t) (at + bytes), true);
            pendingFirmware.copyFrom (frame + 25, (size_t) at, bytes);
            reply = xreply (frame, 0);
            return true;
        }

        case XVirentolCPUFirmwareEnd:
            if (pendingFirmware.getSize() > 0)
            {
                firmware = pendingFirmware;
                pendingFirmware.reset();
                ++imageLoads;
            }
            reply = xreply (frame, 0);
            return true;

        case XVirentolCPUFirmwareReadBegin:
            reply = xreply (frame, 0);
            return true;

        case XVirentolCPUFirmwareReadData:
        {
            const auto chunk = juce::jmax ((juce::uint32) 1, firmwareChunk);
            const auto offset = (juce::uint64) sequenceWord * chunk;
            const auto left = offset < firmware.getSize() ? firmware.getSize() - offset : (juce::uint64) 0;
            const auto length = chunk == 4096 ? (juce::uint32) juce::jmin ((juce::uint64) chunk, left) : chunk;
            reply = xreply (frame, 0, length);
            auto* bytes = static_cast<juce::uint8*> (reply.getData());
            if (left > 0)
                std::memcpy (bytes + 25, static_cast<const juce::uint8*> (firmware.getData()) + offset, (size_t) juce::jmin ((juce::uint64) length, left));
            if (corruptPending && command == corruptCommand)
            {
                bytes[25] ^= 0x5A;
                corruptPending = false;
            }
            return true;
        }

        case XVirentolCPURunFirmware:
            ++firmwareRuns;
            reply.reset();      // the device restarts: no answer
            return true;

        default:
            return false;
    }
}

bool XSimulatedVirentolStore::xanswerLocked (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply)
{
    if (size < 26)
        return false;
    const auto type = frame[17];
    const auto command = xword (frame, 19);
    const auto number = xword (frame, 21);
    const auto sequenceWord = xword (frame, 23);
    const int count = ++counts[command];

    if (dropCommand != 0 && command == dropCommand && count == dropOccurrence)
    {
        reply.reset();     // no answer: the sender gives up as on a dropped connection
        return true;
    }
    if (failingCommand != 0 && command == failingCommand && count >= failFrom)
    {
        reply = xreply (frame, 1);
        return true;
    }

    if (type == 3)
    {
        // PC data: name at 25 (32 bytes), size at 57, data from 61.
        if (size < 62)
            return false;
        const auto dataSize = ((juce::uint32) xword (frame, 57) << 16) | xword (frame, 59);
        if (61 + (juce::uint64) dataSize + 1 > size)
        {
            reply = xreply (frame, 1);
            return true;
        }
        const auto fileName = xtext (frame, size, 25, 32);
        files[fileName] = juce::MemoryBlock (frame + 61, dataSize);
        ++imageLoads;
        reply = xreply (frame, 0);
        auto* bytes = static_cast<juce::uint8*> (reply.getData());
        xputWord (bytes, 19, (juce::uint32) command + 1);
        xputLong (bytes, 21, 0);     // the extended length stood here in the request
        return true;
    }
    if (type != 1)
        return false;

    if (xanswerFirmware (command, frame, size, reply))
        return true;

    for (const auto& route : C_routes)
    {
        if (command == route.begin)
        {
            auto& sequence = sequences[route.kind * 2 + (route.load ? 1 : 0)];
            sequence = Sequence();
            sequence.kind = route.kind;
            sequence.number = number;
            if (route.kind == fileKind)
            {
                sequence.fileName = xtext (frame, size, 25, 120);
                sequence.fileHash = xtext (frame, size, 19 + 126, 32);
            }
            reply = xreply (frame, 0);
            return true;
        }
        if (command == route.data)
        {
            auto& sequence = sequences[route.kind * 2 + (route.load ? 1 : 0)];
            if (route.load)
            {
                const auto at = (juce::uint64) sequenceWord * route.chunk;
                const auto bytes = size - 26;
                if (sequence.data.getSize() < at + bytes)
                    sequence.data.setSize ((size_t) (at + bytes), true);
                sequence.data.copyFrom (frame + 25, (size_t) at, bytes);
                reply = xreply (frame, 0);
                return true;
            }
            juce::MemoryBlock source;
            if (route.kind == presetKind && number == C_numPresets)
                source = xcurrentValues();
            else if (auto* image = ximageFor (route.kind, number))
                source = *image;
            reply = xreply (frame, 0, route.chunk);
            auto* bytes = static_cast<juce::uint8*> (reply.getData());
            const auto offset = (juce::uint64) sequenceWord * route.chunk;
            if (offset < source.getSize())
                std::memcpy (bytes + 25, static_cast<const juce::uint8*> (source.getData()) + offset,
                             (size_t) juce::jmin ((juce::uint64) route.chunk, source.getSize() - offset));
            if (corruptPending && command == corruptCommand)
            {
                bytes[25] ^= 0x5A;
                corruptPending = false;
            }
            return true;
        }
        if (command == route.end)
        {
            auto& sequence = sequences[route.kind * 2 + (route.load ? 1 : 0)];
            if (route.load && sequence.kind == route.kind)
                xfinishLoad (sequence);
            sequence = Sequence();
            reply = xreply (frame, 0);
            return true;
        }
    }

    switch (command)
    {
        case XVirentolCPUReadNetlistInfo:
        case XVirentolCPUReadSchematicInfo:
        {
            const bool isNetlist = command == XVirentolCPUReadNetlistInfo;
            reply = xreply (frame, 0, 36);
            auto* bytes = static_cast<juce::uint8*> (reply.getData());
            auto infoSize = isNetlist ? netlistInfoSize : schematicInfoSize;
            if (isNetlist && reportSize)
                infoSize = reportedSize;
            xputLong (bytes, 25, infoSize);
            xputText (bytes, 29, 32, isNetlist ? netlistHash : schematicHash);
            return true;
        }
        case XVirentolCPULoadNetlistInfo:
        case XVirentolCPULoadSchematicInfo:
        {
            const auto infoSize = ((juce::uint32) xword (frame, 25) << 16) | xword (frame, 27);
            const auto hash = xtext (frame, size, 29, 32);
            if (command == XVirentolCPULoadNetlistInfo)
            {
                netlistInfoSize = infoSize;
                netlistHash = hash;
            }
            else
            {
                schematicInfoSize = infoSize;
                schematicHash = hash;
            }
            reply = xreply (frame, 0);
            return true;
        }
        case XVirentolCPUPresetInfo:
        {
            XVirentolCPUPresetInfoMultiResponseMessage response;
            response.XinitializeMessage (nullptr, nullptr, 0);
            for (int k = 0; k < 10; ++k)
            {
                auto* info = response.XgetPresetInfo (k);
                const int n = number + k;
                info->XsetCommand ((juce::uint16) (XVirentolCPUPresetInfo | 0x8000));
                info->XsetNumber ((juce::uint16) n);
                const bool held = n < C_numPresets && presets[n].getSize() > 0 && static_cast<const juce::uint8*> (presets[n].getData())[0] == 0;
                info->XwriteU8 (6, held ? 0 : 0xFF);
                info->XwriteText (39, 32, held ? xheldPresetHash (n) : juce::String());
            }
            response.XupdateMessageLengthAndCRC();
            reply = juce::MemoryBlock (response.XgetBuffer(), response.XgetFrameSize());
            auto* bytes = static_cast<juce::uint8*> (reply.getData());
            std::memcpy (bytes + 4, frame + 4, 1);
            std::memcpy (bytes + 5, frame + 11, 6);
            std::memcpy (bytes + 11, frame + 5, 6);
            bytes[18] = 0;
            return true;
        }
        case XVirentolCPUReadFileInfo:
        {
            const auto fileName = xtext (frame, size, 25, 120);
            reply = xreply (frame, 0, 36);
            auto* bytes = static_cast<juce::uint8*> (reply.getData());
            auto found = files.find (fileName);
            if (found != files.end())
            {
                xputText (bytes, 25, 32, Xmd5 (found->second.getData(), found->second.getSize()));
                xputLong (bytes, 57, (juce::uint32) found->second.getSize());
            }
            else
                xputLong (bytes, 57, 0xFFFFFFFF);
            return true;
        }
        case XVirentolCPUReadRTC:
        {
            reply = xreply (frame, 0, 19);
            const auto now = juce::Time::currentTimeMillis() + (juce::int64) clockOffsetSeconds * 1000;
            xputText (static_cast<juce::uint8*> (reply.getData()), 25, 19,
                      clockText.isNotEmpty() ? clockText : juce::Time (now).formatted ("%Y-%m-%d %H:%M:%S"));
            return true;
        }
        case XVirentolCPUReadHubraInfo:
        {
            reply = xreply (frame, 0, 1024);
            auto* bytes = static_cast<juce::uint8*> (reply.getData());
            bytes[25] = ntp ? 1 : 0;
            xputText (bytes, 26, 80, timeZone);
            std::memcpy (bytes + 19 + 87, dns, 4);
            return true;
        }
        case XVirentolCPUSetDeviceName:
            name = xtext (frame, size, 25, 32);
            break;
        case XVirentolCPUSetPassword:
            password = xtext (frame, size, 25, 8);
            break;
        case XVirentolCPUSetEthernet:
            ethernet = juce::MemoryBlock (frame + 25, size > 26 ? size - 26 : 0);
            break;
        case XVirentolCPUSetDNS:
            if (size >= 30)
                std::memcpy (dns, frame + 25, 4);
            break;
        case XVirentolCPUSetTimeZone:
            ntp = frame[25] == 1;
            timeZone = xtext (frame, size, 26, 80);
            break;
        case XVirentolCPUClearUserData:
            netlist.reset();
            schematic.reset();
            netlistInfoSize = schematicInfoSize = 0xFFFFFFFF;
            netlistHash = schematicHash = {};
            for (auto& preset : presets)
                preset.reset();
            for (auto& hash : presetHashes)
                hash = {};
            break;
        default:
            return false;     // the device's bare answer
    }

    reply = xreply (frame, 0);
    return true;
}

//==============================================================================
#define HV_STORE_GETTER(type, getter, member) \
    type XSimulatedVirentolStore::getter() const { const std::lock_guard<std::mutex> guard (lock); return member; }

HV_STORE_GETTER (juce::MemoryBlock, XgetNetlist, netlist)
HV_STORE_GETTER (juce::MemoryBlock, XgetSchematic, schematic)
HV_STORE_GETTER (juce::MemoryBlock, XgetMiniConfig, mini)
HV_STORE_GETTER (juce::MemoryBlock, XgetThirdParty, thirdParty)
HV_STORE_GETTER (juce::String, XgetNetlistHash, netlistHash)
HV_STORE_GETTER (juce::String, XgetSchematicHash, schematicHash)
HV_STORE_GETTER (juce::String, XgetName, name)
HV_STORE_GETTER (juce::String, XgetPassword, password)
HV_STORE_GETTER (juce::MemoryBlock, XgetEthernet, ethernet)
HV_STORE_GETTER (int, XgetImageLoads, imageLoads)
HV_STORE_GETTER (juce::uint32, XgetFileCount, (juce::uint32) files.size())
#undef HV_STORE_GETTER

juce::MemoryBlock XSimulatedVirentolStore::XgetPreset (int number) const
{
    const std::lock_guard<std::mutex> guard (lock);
    return number >= 0 && number < C_numPresets ? presets[number] : juce::MemoryBlock();
}

juce::MemoryBlock XSimulatedVirentolStore::XgetFile (const juce::String& fileName) const
{
    const std::lock_guard<std::mutex> guard (lock);
    auto found = files.find (fileName);
    return found != files.end() ? found->second : juce::MemoryBlock();
}

int XSimulatedVirentolStore::XgetCount (juce::uint16 command) const
{
    const std::lock_guard<std::mutex> guard (lock);
    auto found = counts.find (command);
    return found != counts.end() ? found->second : 0;
}

void XSimulatedVirentolStore::XsetCurrentValue (int index, juce::int32 value)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (index >= 0 && index < 4094)
        currentValues[index] = value;
}

void XSimulatedVirentolStore::XsetClockOffsetSeconds (int seconds)
{
    const std::lock_guard<std::mutex> guard (lock);
    clockOffsetSeconds = seconds;
}

void XSimulatedVirentolStore::XsetClockText (const juce::String& text)
{
    const std::lock_guard<std::mutex> guard (lock);
    clockText = text;
}

void XSimulatedVirentolStore::XsetHubra (bool newNtp, const juce::String& zone, const juce::uint8* newDns)
{
    const std::lock_guard<std::mutex> guard (lock);
    ntp = newNtp;
    timeZone = zone;
    if (newDns != nullptr)
        std::memcpy (dns, newDns, 4);
}

void XSimulatedVirentolStore::XsetNetlist (const juce::MemoryBlock& bytes, const juce::String& hash)
{
    const std::lock_guard<std::mutex> guard (lock);
    netlist = bytes;
    netlistHash = hash;
    netlistInfoSize = 4096;
}

void XSimulatedVirentolStore::XsetSchematic (const juce::MemoryBlock& bytes, const juce::String& hash)
{
    const std::lock_guard<std::mutex> guard (lock);
    schematic = bytes;
    schematicHash = hash;
    schematicInfoSize = (juce::uint32) bytes.getSize();
}

void XSimulatedVirentolStore::XsetPreset (int number, const juce::MemoryBlock& block)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (number >= 0 && number < C_numPresets)
    {
        presets[number] = block;
        presetHashes[number] = {};
    }
}

void XSimulatedVirentolStore::XfailCommand (juce::uint16 command, int fromOccurrence)
{
    const std::lock_guard<std::mutex> guard (lock);
    failingCommand = command;
    failFrom = counts[command] + fromOccurrence;
}

void XSimulatedVirentolStore::XcorruptRead (juce::uint16 readDataCommand)
{
    const std::lock_guard<std::mutex> guard (lock);
    corruptCommand = readDataCommand;
    corruptPending = true;
}

void XSimulatedVirentolStore::XdropAt (juce::uint16 command, int occurrence)
{
    const std::lock_guard<std::mutex> guard (lock);
    dropCommand = command;
    dropOccurrence = counts[command] + occurrence;
}

void XSimulatedVirentolStore::XreportNetlistSize (juce::uint32 size)
{
    const std::lock_guard<std::mutex> guard (lock);
    reportSize = true;
    reportedSize = size;
}

void XSimulatedVirentolStore::XclearFaults()
{
    const std::lock_guard<std::mutex> guard (lock);
    failingCommand = 0;
    corruptPending = false;
    dropCommand = 0;
    reportSize = false;
}
