#include "network/transport/XUDPDevoziServer.h"

void XUDPDevoziServer::xhandleDatagram (const juce::uint8* data, int length)
{
    int position = 0;
    while (position < length)
    {
        auto* escape = static_cast<const juce::uint8*> (std::memchr (data + position, 0x1B, (size_t) (length - position)));
        if (escape == nullptr)
        {
            xlogFromPeer (XLogLevelDebug, "XUDPDevoziServer->run: " + juce::String (length - position)
                                          + " bytes without a frame start dropped");
            return;
        }
        const int start = (int) (escape - data);
        auto* end = static_cast<const juce::uint8*> (std::memchr (data + start + 1, 0x0D, (size_t) (length - start - 1)));
        if (end == nullptr)
        {
            xlogFromPeer (XLogLevelDebug, "XUDPDevoziServer->run: Frame without end in datagram, "
                                          + juce::String (length - start) + " bytes dropped");
            return;
        }
        const int stop = (int) (end - data);
        if (! xfilterDrops (XNetworkProtocolDevozi, data + start, (juce::uint32) (stop - start + 1)))
            xassignProcessor (XNetworkProtocolDevozi, data + start, (juce::uint32) (stop - start + 1));
        position = stop + 1;
    }
}
