// A stand-in for another maker's device on a fixed address and TCP port, for the end-to-end
// tests of the 3rd-party command dialogs: it answers every chunk it receives in one of four
// ways and logs what it got. It ends by itself after its time limit.
//
//   hv_tcp_peer <address> <port> <echo|silent|close|reply=HEX> <log file> [seconds]
//
// Every chunk is logged as one line "got <hex bytes>" (flushed at once). Runs only inside
// scripts/isolated-net, like every program of these tests.

#include "network/support/XSimulatedRawPeer.h"

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
    juce::MemoryBlock xparseHex (const juce::String& text)
    {
        juce::MemoryBlock bytes;
        bytes.loadFromHexString (text);
        return bytes;
    }
}

int main (int argc, char** argv)
{
    if (argc < 5)
    {
        std::cerr << "usage: hv_tcp_peer <address> <port> <echo|silent|close|reply=HEX> <log file> [seconds]\n";
        return 2;
    }

    const juce::String address (argv[1]), mode (argv[3]);
    const int port = juce::String (argv[2]).getIntValue();
    const juce::File log (juce::File::getCurrentWorkingDirectory().getChildFile (argv[4]));
    const int seconds = juce::jlimit (1, 600, argc > 5 ? juce::String (argv[5]).getIntValue() : 120);

    XSimulatedRawPeer peer (address, seconds * 1000, port);

    if (mode == "echo")
        peer.XsetEcho (true);
    else if (mode == "close")
        peer.XsetCloseAfterAnswer (true);
    else if (mode.startsWith ("reply="))
        peer.XsetReply (xparseHex (mode.fromFirstOccurrenceOf ("=", false, false)));
    else if (mode != "silent")
    {
        std::cerr << "hv_tcp_peer: unknown mode " << mode << "\n";
        return 2;
    }

    if (! peer.XstartPeer())
    {
        std::cerr << "hv_tcp_peer: cannot listen on " << address << ":" << port << "\n";
        return 1;
    }

    log.replaceWithText ("listening " + address + ":" + juce::String (port) + "\n");
    size_t logged = 0;
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) seconds * 1000u;

    while (juce::Time::getMillisecondCounter() < until && peer.isThreadRunning())
    {
        const auto received = peer.XgetReceived();

        for (; logged < received.size(); ++logged)
            log.appendText ("got " + juce::String::toHexString (received[logged].bytes.getData(),
                                                               (int) received[logged].bytes.getSize()) + "\n");

        juce::Thread::sleep (20);
    }

    peer.XstopPeer();
    return 0;
}
