#include "XSimulatedDevoziStore.h"

#include <juce_cryptography/juce_cryptography.h>

#include "foundation/XUtility.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"

#include <cstring>

namespace
{
    juce::MemoryBlock xbytesOf (const XDevoziMessage& message)
    {
        return juce::MemoryBlock (message.XgetMessageBuffer(), message.XgetMessageLength());
    }

    juce::MemoryBlock xerrorFrame (int code)
    {
        XDevoziNumericMessage error;
        error.XinitializeMessage (QueltaDevoziCommandError, 0);
        error.XaddSegment (QueltaDevoziCommandError, "/Int/Error", juce::String (code));
        return xbytesOf (error);
    }

    juce::MemoryBlock xbinaryOk (juce::uint32 messageID, const juce::String& target, const juce::MemoryBlock& data)
    {
        XDevoziBinaryMessage ok;
        ok.XinitializeMessage (QueltaDevoziCommandOk, messageID);
        ok.XaddSegment (QueltaDevoziCommandOk, (const juce::uint8*) target.toRawUTF8(), (juce::uint32) target.getNumBytesAsUTF8(),
                        static_cast<const juce::uint8*> (data.getData()), (juce::uint32) data.getSize());
        return xbytesOf (ok);
    }

    juce::String xtext (const juce::MemoryBlock& block)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());
    }

    /** The text of a fixed-width field, up to its first zero byte. */
    juce::String xfield (const juce::MemoryBlock& block, size_t at, size_t width)
    {
        if (block.getSize() < at + width)
            return {};
        const auto* bytes = static_cast<const char*> (block.getData()) + at;
        size_t n = 0;
        while (n < width && bytes[n] != 0 && (juce::uint8) bytes[n] != 0xFF)
            ++n;
        return juce::String::fromUTF8 (bytes, (int) n);
    }

    /** "path[start end total]" split into its path and numbers. */
    bool xchunk (const juce::String& target, juce::String& path, juce::uint32& start, juce::uint32& end, juce::uint32& total)
    {
        juce::uint32 prefixLength = 0;
        juce::Array<juce::uint32> values;
        if (! XDevoziMessage::XinterpretFileTargetInfo ((const juce::uint8*) target.toRawUTF8(), (juce::uint32) target.getNumBytesAsUTF8(),
                                                        prefixLength, values)
            || values.size() < 3)
            return false;
        path = juce::String::fromUTF8 (target.toRawUTF8(), (int) prefixLength);
        start = values[0];
        end = values[1];
        total = values[2];
        return true;
    }

    const char* const C_presetPrefix = "/Dev/Preset/";

    /** The parameter records of a netlist image: after one program block per core and the ID
        sections, "target:value" records up to the CR that ends the image. A device running
        the netlist reports them as its current values. Empty when the image holds no whole
        records for either core count. */
    juce::MemoryBlock xparameterRecords (const juce::MemoryBlock& netlist)
    {
        const auto* bytes = static_cast<const juce::uint8*> (netlist.getData());
        const auto size = netlist.getSize();

        if (size == 0 || bytes[size - 1] != '\r')
            return {};

        for (juce::uint32 cores = 1; cores <= XDSPQueltaNetlist::C_maxNumOfCores; ++cores)
        {
            const size_t at = (size_t) cores * XDSPDevoziNetlist::C_blockSize + XDSPDevoziNetlist::C_parameterSectionOffset;

            if (at >= size || bytes[at] != '/')
                continue;

            const auto* records = bytes + at;
            const int length = (int) (size - at);
            int position = 0;
            const juce::uint8 *target = nullptr, *data = nullptr;
            int targetLength = 0, dataLength = 0;

            while (position < length - 1
                   && XUtility::XobtainNextTargetDataPairFromBuffer (records, length, position, target, targetLength, data, dataLength))
            {
            }

            if (position == length - 1)
                return juce::MemoryBlock (records, (size_t) length);
        }

        return {};
    }
}

juce::String XSimulatedDevoziStore::Xmd5 (const juce::MemoryBlock& bytes)
{
    // The toolkit copies from the pointer even for no bytes: an empty block hashes the empty text.
    return (bytes.isEmpty() ? juce::MD5 ("", 0) : juce::MD5 (bytes.getData(), bytes.getSize())).toHexString();
}

bool XSimulatedDevoziStore::XownsTarget (const juce::String& target)
{
    static const juce::StringArray exact { "/Dev/ProjectID", "/Dev/Scheduler/Enable", "/Dev/Controller/Enable", "/Dev/PresetDelete",
                                           "/Dev/PowerOnPreset", "/Dev/CurrentPreset", "/Dev/SamplingRate", "/Sys/Clock" };
    return exact.contains (target) || target.startsWith ("/Dev/Netlist/") || target.startsWith ("/Dev/Schematic/")
           || target.startsWith ("/CPU/");
}

//==============================================================================
XSimulatedDevoziStore::XAnswer XSimulatedDevoziStore::XanswerRequest (QueltaDevoziCommandID command, juce::uint32 messageID,
                                                                      const Segments& segments,
                                                                      const std::function<juce::MemoryBlock()>& liveValues,
                                                                      juce::MemoryBlock& reply)
{
    const juce::String first = segments.empty() ? juce::String() : segments.front().first;
    bool corrupt = false;

    {
        const std::lock_guard<std::mutex> guard (lock);
        log.emplace_back (command, first);

        for (auto& rule : rules)
        {
            if (rule.command != command || ! first.startsWith (rule.prefix))
                continue;
            const int occurrence = ++rule.seen;
            if (occurrence < rule.from || (rule.count >= 0 && occurrence >= rule.from + rule.count))
                continue;
            switch (rule.fault)
            {
                case XFault::busy:    reply = xerrorFrame (10); return XAnswer::reply;
                case XFault::fail:    reply = xerrorFrame (1); return XAnswer::reply;
                case XFault::drop:    reply.reset(); return XAnswer::drop;
                case XFault::corrupt: corrupt = true; break;
            }
        }
    }

    // The live values are the device's own (under its lock), so they are built outside ours.
    const bool currentValues = command == QueltaDevoziCommandDownload && first == "/Dev/CurrentValue";
    const auto live = currentValues && liveValues ? liveValues() : juce::MemoryBlock();

    const std::lock_guard<std::mutex> guard (lock);
    bool handled = false;

    if (currentValues)
    {
        // A device without values of its own reports those of the netlist it holds.
        auto buffer = live;
        if (buffer.isEmpty())
        {
            auto found = images.find ("/Dev/Netlist");
            if (found != images.end())
                buffer = xparameterRecords (found->second);
        }
        if (cutCurrentValues >= 0 && (size_t) cutCurrentValues < buffer.getSize())
            buffer.setSize ((size_t) cutCurrentValues);
        reply = xbinaryOk (messageID, first, buffer);
        return XAnswer::reply;
    }

    reply = xanswerLocked (command, messageID, segments, corrupt, handled);
    return handled ? XAnswer::reply : XAnswer::notMine;
}

juce::MemoryBlock XSimulatedDevoziStore::xanswerLocked (QueltaDevoziCommandID command, juce::uint32 messageID, const Segments& segments,
                                                        bool corrupt, bool& handled)
{
    handled = true;
    const juce::String first = segments.empty() ? juce::String() : segments.front().first;
    const auto* firstValue = segments.empty() ? nullptr : &segments.front().second;

    if (first == "/Dev/FirmwareRun" && (command == QueltaDevoziCommandRun || command == QueltaDevoziCommandSetStr))
    {
        firmwareRequests.add ((command == QueltaDevoziCommandRun ? "Run " : "Set ") + (firstValue != nullptr ? xtext (*firstValue) : juce::String()));
        return {};
    }

    switch (command)
    {
        case QueltaDevoziCommandGet:
        case QueltaDevoziCommandGetStr:
        case QueltaDevoziCommandSet:
        case QueltaDevoziCommandSetStr:
        {
            for (const auto& segment : segments)
                if (! XownsTarget (segment.first))
                {
                    handled = false;
                    return {};
                }
            const bool isText = command == QueltaDevoziCommandGetStr || command == QueltaDevoziCommandSetStr;
            std::unique_ptr<XDevoziMessage> ok;
            if (isText)
                ok = std::make_unique<XDevoziStringMessage>();
            else
                ok = std::make_unique<XDevoziNumericMessage>();
            ok->XinitializeMessage (QueltaDevoziCommandOk, messageID);
            const bool reading = command == QueltaDevoziCommandGet || command == QueltaDevoziCommandGetStr;
            for (const auto& segment : segments)
            {
                const auto value = xtext (segment.second);
                if (reading)
                {
                    if (leftOut.contains (segment.first))
                        continue;
                    auto found = reported.find (segment.first);
                    auto text = found != reported.end() ? found->second : XgetConfigUnlocked (segment.first);
                    if (text.isEmpty() && ! isText)
                        text = "0";
                    ok->XaddSegment (QueltaDevoziCommandOk, segment.first, text);
                }
                else if (segment.first == "/Dev/PresetDelete")
                {
                    presets.erase (value.getIntValue());
                }
                else
                {
                    config[segment.first] = value;
                }
            }
            return xbytesOf (*ok);
        }

        case QueltaDevoziCommandUpload:
        {
            if (firstValue == nullptr)
                return xerrorFrame (1);
            if (first.startsWith (C_presetPrefix))
            {
                const int number = first.fromLastOccurrenceOf ("/", false, false).getIntValue() - 1;
                if (number < 0 || number >= C_numPresets || firstValue->getSize() < C_presetHeaderSize)
                    return xerrorFrame (1);
                presets[number] = *firstValue;
            }
            else if (first == "/Dev/Netlist" || first == "/Dev/Schematic" || first == "/Dev/SlotInfo" || first == "/Dev/3rdPartyConfig")
            {
                images[first] = *firstValue;
            }
            else
            {
                return xerrorFrame (1);
            }
            XDevoziStringMessage ok;
            ok.XinitializeMessage (QueltaDevoziCommandOk, messageID);
            return xbytesOf (ok);
        }

        case QueltaDevoziCommandDownload:
        {
            juce::MemoryBlock data;
            if (first == "/Dev/PresetInfo")
                data = xpresetInfo();
            else if (first.startsWith (C_presetPrefix))
            {
                const int number = first.fromLastOccurrenceOf ("/", false, false).getIntValue() - 1;
                auto found = presets.find (number);
                if (found == presets.end())
                    return xerrorFrame (1);
                data.replaceAll (found->second.getData(), found->second.getSize());
            }
            else
            {
                auto found = images.find (first);
                if (found == images.end())
                    return xerrorFrame (1);
                data.replaceAll (found->second.getData(), found->second.getSize());
            }
            if (corrupt && data.getSize() > 0)
                static_cast<juce::uint8*> (data.getData())[data.getSize() / 2] ^= 0x5A;
            return xbinaryOk (messageID, first, data);
        }

        case QueltaDevoziCommandProjectGroup:
        {
            if (firstValue == nullptr || firstValue->getSize() % 8 != 0)
                return xerrorFrame (1);
            groupIDs.clear();
            const auto* bytes = static_cast<const juce::uint8*> (firstValue->getData());
            for (size_t at = 0; at + 8 <= firstValue->getSize(); at += 8)
            {
                juce::uint64 id = 0;
                for (int i = 0; i < 8; ++i)
                    id = (id << 8) | bytes[at + (size_t) i];
                groupIDs.add (id);
            }
            XDevoziStringMessage ok;
            ok.XinitializeMessage (QueltaDevoziCommandOk, messageID);
            return xbytesOf (ok);
        }

        case QueltaDevoziCommandRun:
        {
            if (first == "/Dev/NetlistInit")
                netlistRunning = false;
            else if (first == "/Dev/NetlistRun")
                netlistRunning = true;
            else if (first == "/Dev/ClearData")
                xclearProject();
            else
            {
                handled = false;
                return {};
            }
            XDevoziStringMessage ok;
            ok.XinitializeMessage (QueltaDevoziCommandOk, messageID);
            return xbytesOf (ok);
        }

        case QueltaDevoziCommandUploadFile:
        {
            juce::String path;
            juce::uint32 start = 0, end = 0, total = 0;
            if (! xchunk (first, path, start, end, total) || total > C_maxFileSize || firstValue == nullptr
                || firstValue->getSize() != end - start)
                return xerrorFrame (1);
            auto& pending = pendingFiles[path];
            if (start == 0)
                pending = Pending { juce::MemoryBlock (total, true), 0 };
            if (pending.data.getSize() != total)
                return xerrorFrame (1);
            pending.data.copyFrom (firstValue->getData(), (int) start, firstValue->getSize());
            pending.received += end - start;
            if (end == total)
            {
                files[path] = std::move (pending.data);
                pendingFiles.erase (path);
            }
            XDevoziStringMessage ok;
            ok.XinitializeMessage (QueltaDevoziCommandOk, messageID);
            return xbytesOf (ok);
        }

        case QueltaDevoziCommandDownloadFile:
        {
            juce::String path;
            juce::uint32 start = 0, end = 0, total = 0;
            auto found = xchunk (first, path, start, end, total) ? files.find (path) : files.end();
            if (found == files.end() || end > found->second.getSize())
                return xerrorFrame (1);
            juce::MemoryBlock data (static_cast<const char*> (found->second.getData()) + start, end - start);
            if (corrupt && data.getSize() > 0)
                static_cast<juce::uint8*> (data.getData())[0] ^= 0x5A;
            return xbinaryOk (messageID, first, data);
        }

        case QueltaDevoziCommandGetFileInfo:
        {
            XDevoziStringMessage ok;
            ok.XinitializeMessage (QueltaDevoziCommandOk, messageID);
            auto found = files.find (first);
            if (found == files.end())
                ok.XaddSegment (QueltaDevoziCommandOk, "/CPU/File/Info/size", "0");
            else
            {
                ok.XaddSegment (QueltaDevoziCommandOk, "/CPU/File/Info/size", juce::String ((juce::int64) found->second.getSize()));
                ok.XaddSegment (QueltaDevoziCommandOk, "/CPU/File/Info/hash", Xmd5 (found->second));
            }
            return xbytesOf (ok);
        }

        case QueltaDevoziCommandDeleteFile:
        {
            files.erase (first);
            XDevoziStringMessage ok;
            ok.XinitializeMessage (QueltaDevoziCommandOk, messageID);
            return xbytesOf (ok);
        }

        default:
            handled = false;
            return {};
    }
}

juce::MemoryBlock XSimulatedDevoziStore::xpresetInfo() const
{
    juce::MemoryBlock info;
    for (const auto& [number, block] : presets)
    {
        juce::uint8 record[C_presetHeaderSize] = {};
        record[0] = (juce::uint8) (number >> 8);
        record[1] = (juce::uint8) number;
        const auto size = (juce::uint32) (block.getSize() - C_presetHeaderSize);
        for (int i = 0; i < 4; ++i)
            record[2 + i] = (juce::uint8) (size >> (24 - 8 * i));
        const auto name = xfield (block, 7, 32);
        const auto hash = xfield (block, 39, 32);
        std::memcpy (record + 7, name.toRawUTF8(), juce::jmin ((size_t) 32, name.getNumBytesAsUTF8()));
        std::memcpy (record + 39, hash.toRawUTF8(), juce::jmin ((size_t) 32, hash.getNumBytesAsUTF8()));
        info.append (record, sizeof (record));
    }
    return info;
}

void XSimulatedDevoziStore::xclearProject()
{
    images.clear();
    presets.clear();
    groupIDs.clear();
    netlistRunning = false;
    for (auto* target : { "/Dev/ProjectID", "/Dev/Netlist/Hash", "/Dev/Netlist/Size", "/Dev/Schematic/Hash", "/Dev/Schematic/Size" })
        config.erase (target);
    for (auto it = files.begin(); it != files.end();)
        it = it->first.startsWith ("/root/data/") ? files.erase (it) : std::next (it);
}

//==============================================================================
juce::String XSimulatedDevoziStore::XgetConfigUnlocked (const juce::String& target) const
{
    auto found = config.find (target);
    if (found != config.end())
        return found->second;
    // A device keeps its own clock.
    return target == "/Sys/Clock" ? juce::Time::getCurrentTime().formatted ("%Y-%m-%d %H:%M:%S") : juce::String();
}

juce::MemoryBlock XSimulatedDevoziStore::XgetImage (const juce::String& target) const
{
    const std::lock_guard<std::mutex> guard (lock);
    auto found = images.find (target);
    return found != images.end() ? found->second : juce::MemoryBlock();
}

void XSimulatedDevoziStore::XsetImage (const juce::String& target, const juce::MemoryBlock& bytes)
{
    const std::lock_guard<std::mutex> guard (lock);
    images[target].replaceAll (bytes.getData(), bytes.getSize());
}

juce::MemoryBlock XSimulatedDevoziStore::XgetPreset (int number) const
{
    const std::lock_guard<std::mutex> guard (lock);
    auto found = presets.find (number);
    return found != presets.end() ? found->second : juce::MemoryBlock();
}

void XSimulatedDevoziStore::XsetPreset (int number, const juce::MemoryBlock& block)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (block.getSize() < C_presetHeaderSize)
        presets.erase (number);
    else
        presets[number].replaceAll (block.getData(), block.getSize());
}

int XSimulatedDevoziStore::XgetNumPresets() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return (int) presets.size();
}

juce::MemoryBlock XSimulatedDevoziStore::XgetFile (const juce::String& path) const
{
    const std::lock_guard<std::mutex> guard (lock);
    auto found = files.find (path);
    return found != files.end() ? found->second : juce::MemoryBlock();
}

bool XSimulatedDevoziStore::XhasFile (const juce::String& path) const
{
    const std::lock_guard<std::mutex> guard (lock);
    return files.count (path) > 0;
}

void XSimulatedDevoziStore::XsetFile (const juce::String& path, const juce::MemoryBlock& bytes)
{
    const std::lock_guard<std::mutex> guard (lock);
    files[path].replaceAll (bytes.getData(), bytes.getSize());
}

juce::StringArray XSimulatedDevoziStore::XgetFileNames() const
{
    const std::lock_guard<std::mutex> guard (lock);
    juce::StringArray names;
    for (const auto& file : files)
        names.add (file.first);
    return names;
}

juce::Array<juce::uint64> XSimulatedDevoziStore::XgetGroupIDs() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return groupIDs;
}

juce::String XSimulatedDevoziStore::XgetConfig (const juce::String& target) const
{
    const std::lock_guard<std::mutex> guard (lock);
    return XgetConfigUnlocked (target);
}

void XSimulatedDevoziStore::XsetConfig (const juce::String& target, const juce::String& value)
{
    const std::lock_guard<std::mutex> guard (lock);
    config[target] = value;
}

bool XSimulatedDevoziStore::XisNetlistRunning() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return netlistRunning;
}

int XSimulatedDevoziStore::XgetCount (QueltaDevoziCommandID command, const juce::String& prefix) const
{
    const std::lock_guard<std::mutex> guard (lock);
    int n = 0;
    for (const auto& entry : log)
        if (entry.first == command && entry.second.startsWith (prefix))
            ++n;
    return n;
}

juce::StringArray XSimulatedDevoziStore::XgetFirmwareRequests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return firmwareRequests;
}

juce::StringArray XSimulatedDevoziStore::XgetLog() const
{
    const std::lock_guard<std::mutex> guard (lock);
    juce::StringArray lines;
    for (const auto& entry : log)
        lines.add (juce::String (XDevoziMessage::XgetCommandKeyword (entry.first)) + " " + entry.second);
    return lines;
}

void XSimulatedDevoziStore::XclearLog()
{
    const std::lock_guard<std::mutex> guard (lock);
    log.clear();
}

void XSimulatedDevoziStore::XaddFault (XFault fault, QueltaDevoziCommandID command, const juce::String& prefix, int fromOccurrence, int count)
{
    const std::lock_guard<std::mutex> guard (lock);
    rules.push_back (Rule { fault, command, prefix, fromOccurrence, count });
}

void XSimulatedDevoziStore::XreportConfig (const juce::String& target, const juce::String& value)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (value.isEmpty())
        reported.erase (target);
    else
        reported[target] = value;
}

void XSimulatedDevoziStore::XleaveOutOfReplies (const juce::String& target)
{
    const std::lock_guard<std::mutex> guard (lock);
    leftOut.addIfNotAlreadyThere (target);
}

void XSimulatedDevoziStore::XcutCurrentValues (int bytes)
{
    const std::lock_guard<std::mutex> guard (lock);
    cutCurrentValues = bytes;
}

void XSimulatedDevoziStore::XclearFaults()
{
    const std::lock_guard<std::mutex> guard (lock);
    rules.clear();
    reported.clear();
    leftOut.clear();
    cutCurrentValues = -1;
}
