#include "network/support/XSimulatedRawPeer.h"
#include "foundation/XThreadStop.h"

XSimulatedRawPeer::XSimulatedRawPeer (juce::String peerAddress, int lifetime)
    : juce::Thread ("Simulated raw peer"), address (std::move (peerAddress)), lifetimeMs (lifetime)
{
}

XSimulatedRawPeer::~XSimulatedRawPeer()
{
    XstopPeer();
}

bool XSimulatedRawPeer::XstartPeer()
{
    if (! listener.createListener (0, address) || ! datagrams.bindToPort (0, address))
        return false;

    tcpPort = listener.getBoundPort();
    udpPort = datagrams.getBoundPort();
    startThread();
    return true;
}

void XSimulatedRawPeer::XstopPeer()
{
    signalThreadShouldExit();
    listener.close();
    datagrams.shutdown();
    stopThread (XThreadStop::C_limitMs);
}

void XSimulatedRawPeer::XsetReply (const juce::MemoryBlock& newReply)
{
    const std::lock_guard<std::mutex> guard (mutex);
    reply = newReply;
}

std::vector<XSimulatedRawPeer::XReceived> XSimulatedRawPeer::XgetReceived() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return received;
}

void XSimulatedRawPeer::run()
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) lifetimeMs;
    std::unique_ptr<juce::StreamingSocket> connection;

    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < until)
    {
        if (datagrams.waitUntilReady (true, 5) == 1)
        {
            char buffer[2048];
            const int got = datagrams.read (buffer, (int) sizeof (buffer), false);

            if (got > 0)
            {
                const std::lock_guard<std::mutex> guard (mutex);
                received.push_back ({ true, juce::MemoryBlock (buffer, (size_t) got) });
            }
        }

        if (connection == nullptr && listener.waitUntilReady (true, 5) == 1)
            connection.reset (listener.waitForNextConnection());

        if (connection != nullptr)
        {
            const int ready = connection->waitUntilReady (true, 5);

            if (ready == 1)
            {
                char buffer[2048];
                const int got = connection->read (buffer, (int) sizeof (buffer), false);

                if (got <= 0)
                {
                    connection.reset();   // the peer closed: wait for the next connection
                    continue;
                }

                juce::MemoryBlock answer;
                {
                    const std::lock_guard<std::mutex> guard (mutex);
                    received.push_back ({ false, juce::MemoryBlock (buffer, (size_t) got) });
                    answer = reply;
                }

                if (! answer.isEmpty())
                    connection->write (answer.getData(), (int) answer.getSize());
            }
            else if (ready < 0)
            {
                connection.reset();
            }
        }
    }
}
