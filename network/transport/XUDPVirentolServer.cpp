#include "network/transport/XUDPVirentolServer.h"

void XUDPVirentolServer::xhandleDatagram (const juce::uint8* data, int length)
{
    if (length < 1 || data[0] != 0x04)
    {
        xlogFromPeer (XLogLevelDebug, "XUDPVirentolServer->run: Invalid Start Byte Read \"" + juce::String ((int) (juce::int8) data[0])
                                      + "\". Ignore message.");
        return;
    }
    const juce::uint32 frameLength = length >= 3 ? (((juce::uint32) data[1] << 8) | data[2]) + 2 : 0xFFFFFFFFu;
    if (frameLength == 0xFFFFFFFFu || (juce::uint32) length < frameLength || data[frameLength - 1] != 0x05)
    {
        xlogFromPeer (XLogLevelDebug, "XUDPVirentolServer->run: Message buffer \"" + juce::String (length)
                                      + "\" shorter than expected message size \""
                                      + (frameLength == 0xFFFFFFFFu ? juce::String ("?") : juce::String (frameLength))
                                      + "\". Ignore message.");
        return;
    }
    if (xfilterDrops (XNetworkProtocolVirentol, data, frameLength))
        return;
    xassignProcessor (XNetworkProtocolVirentol, data, frameLength);
}
