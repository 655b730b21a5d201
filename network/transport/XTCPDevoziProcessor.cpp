#include "network/transport/XTCPDevoziProcessor.h"

void XTCPDevoziProcessor::xextractRequests()
{
    while (used > 0)
    {
        auto* bytes = static_cast<const juce::uint8*> (request.getData());
        const auto startByte = xgetStartByte();
        size_t start = 0;
        if (startByte != 0)
        {
            auto* found = static_cast<const juce::uint8*> (std::memchr (bytes, startByte, used));
            start = found != nullptr ? (size_t) (found - bytes) : used;
        }
        else
        {
            while (start < used && bytes[start] == 0x0D)
                ++start;
        }
        if (start > 0)
        {
            if (startByte != 0)
                xlogFromPeer (className + "->run: " + juce::String ((juce::int64) start) + " bytes before a frame start dropped");
            xconsume (start);
            continue;
        }

        auto* end = static_cast<const juce::uint8*> (std::memchr (bytes + 1, 0x0D, used - 1));
        if (end == nullptr)
            return;   // incomplete: kept for the next read
        const auto length = (size_t) (end - bytes) + 1;
        xhandleRequest (bytes, length, (unsigned int) length);
        xconsume (length);
    }
}
