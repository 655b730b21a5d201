#pragma once

#include "network/devozi/XDevoziStringMessage.h"

#include <map>
#include <mutex>
#include <vector>

/**
    The files of a simulated Devozi device: "UploadFile" chunks joined by their byte ranges
    ("path[start end total]"), "DeleteFile", and "GetFileInfo" with the size and MD5 of what the
    device holds. Hand requests to XanswerFileRequest from a simulated device's requestHandler.

    Threads: any; one lock guards the files.
*/
class XSimulatedDevoziFiles
{
public:
    using Segments = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

    /** Answers a file request ("Ok" frames) and true; false for any other command or a request
        it cannot read (the device then answers as it would without files). */
    bool XanswerFileRequest (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock& reply)
    {
        if (segments.empty())
            return false;

        switch (command)
        {
            case QueltaDevoziCommandUploadFile:
            {
                const auto& target = segments.front().first;
                const auto path = target.upToLastOccurrenceOf ("[", false, false);
                const auto range = juce::StringArray::fromTokens (target.fromLastOccurrenceOf ("[", false, false)
                                                                      .upToFirstOccurrenceOf ("]", false, false), " ", {});
                if (range.size() != 3)
                    return false;

                const std::lock_guard<std::mutex> guard (mutex);
                auto& file = files[path];
                if (range[0].getLargeIntValue() == 0)
                    file.reset();
                file.append (segments.front().second.getData(), segments.front().second.getSize());
                if ((juce::int64) file.getSize() == range[2].getLargeIntValue())
                    stored.push_back (path);
                reply = XokFrame();
                return true;
            }

            case QueltaDevoziCommandDeleteFile:
            {
                const std::lock_guard<std::mutex> guard (mutex);
                for (const auto& s : segments)
                    files.erase (s.first);
                reply = XokFrame();
                return true;
            }

            case QueltaDevoziCommandGetFileInfo:
            {
                const auto data = XgetFile (segments.front().first);
                reply = XokFrame ({ { "/CPU/File/Info/size", juce::String ((juce::int64) data.getSize()) },
                                    { "/CPU/File/Info/hash", juce::MD5 (data).toHexString() } });
                return true;
            }

            default:
                return false;
        }
    }

    bool XhasFile (const juce::String& path) const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return files.count (path) != 0;
    }

    juce::MemoryBlock XgetFile (const juce::String& path) const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        auto found = files.find (path);
        return found != files.end() ? found->second : juce::MemoryBlock();
    }

    void XputFile (const juce::String& path, const juce::MemoryBlock& data)
    {
        const std::lock_guard<std::mutex> guard (mutex);
        files[path] = data;
    }

    /** The paths of the files stored whole, in the order they were completed. */
    std::vector<juce::String> XgetStored() const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return stored;
    }

    static juce::MemoryBlock XokFrame (const std::vector<std::pair<juce::String, juce::String>>& segments = {})
    {
        XDevoziStringMessage ok;
        ok.XinitializeMessage (QueltaDevoziCommandOk, 0);
        for (const auto& s : segments)
            ok.XaddSegment (QueltaDevoziCommandOk, s.first, s.second);
        return { ok.XgetMessageBuffer(), ok.XgetMessageLength() };
    }

private:
    mutable std::mutex mutex;
    std::map<juce::String, juce::MemoryBlock> files;
    std::vector<juce::String> stored;
};
