#include "network/transport/XTCPVirentolProcessor.h"

#include "foundation/XLogger.h"

bool XTCPVirentolProcessor::xshouldWriteReply (unsigned int replyLength) const
{
    if (replyLength >= 1 && replyLength <= reply.getSize())
        return true;
    XLogger::Xlog (XLogLevelDebug, "XTCPVirentolProcessor->run: No reply message generated!");
    return false;
}

void XTCPVirentolProcessor::xextractRequests()
{
    while (used > 0)
    {
        auto* bytes = static_cast<const juce::uint8*> (request.getData());
        if (bytes[0] != 0x04)
        {
            auto* next = static_cast<const juce::uint8*> (std::memchr (bytes + 1, 0x04, used - 1));
            const size_t skipped = next != nullptr ? (size_t) (next - bytes) : used;
            xlogFromPeer ("XTCPVirentolProcessor->run: " + juce::String ((juce::int64) skipped) + " bytes before a frame start dropped");
            xconsume (skipped);
            continue;
        }
        if (used < 3)
            return;

        juce::uint64 reported = ((juce::uint32) bytes[1] << 8) | bytes[2];
        if (reported == 0xFFFF)
        {
            if (used < 25)
                return;
            reported = ((juce::uint32) bytes[21] << 24) | ((juce::uint32) bytes[22] << 16) | ((juce::uint32) bytes[23] << 8) | bytes[24];
        }
        const juce::uint64 frameSize = reported + 2;
        if (frameSize < 20)
        {
            // Too short to be a frame: this 0x04 was not a frame start.
            xconsume (1);
            continue;
        }
        if (frameSize > xgetMaxRequestSize())
        {
            xlogFromPeer ("XTCPVirentolProcessor->run: Frame of " + juce::String ((juce::int64) frameSize) + " bytes exceeds "
                          + juce::String ((juce::int64) xgetMaxRequestSize()) + " and is skipped");
            discardRemaining = (size_t) (frameSize - juce::jmin ((juce::uint64) used, frameSize));
            xconsume (juce::jmin ((size_t) frameSize, used));
            continue;
        }
        if (used < frameSize)
        {
            xreserve ((size_t) frameSize);
            return;
        }
        if (bytes[frameSize - 1] != 0x05)
        {
            xlogFromPeer ("XTCPVirentolProcessor->run: Frame without end byte, " + juce::String ((juce::int64) used) + " bytes dropped");
            xconsume (used);
            return;
        }

        xhandleRequest (bytes, (size_t) frameSize, (unsigned int) reported);
        xconsume ((size_t) frameSize);
        if (used > 0)
            XLogger::Xlog (XLogLevelDebug, "XTCPVirentolProcessor->run: Still has data in buffer size " + juce::String ((juce::int64) used));
    }
}
