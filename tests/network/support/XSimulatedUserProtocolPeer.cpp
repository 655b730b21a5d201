#include "network/support/XSimulatedUserProtocolPeer.h"
#include "foundation/XThreadStop.h"

XSimulatedUserProtocolPeer::XSimulatedUserProtocolPeer (juce::String peerAddress, int lifetime)
    : juce::Thread ("Simulated user-protocol peer"), address (std::move (peerAddress)), lifetimeMs (lifetime)
{
}

XSimulatedUserProtocolPeer::~XSimulatedUserProtocolPeer()
{
    XstopPeer();
}

bool XSimulatedUserProtocolPeer::XstartPeer()
{
    if (! listener.createListener (0, address) || ! datagrams.bindToPort (0, address))
        return false;

    tcpPort = listener.getBoundPort();
    udpPort = datagrams.getBoundPort();
    startThread();
    return true;
}

void XSimulatedUserProtocolPeer::XstopPeer()
{
    signalThreadShouldExit();
    listener.close();
    datagrams.shutdown();
    stopThread (XThreadStop::C_limitMs);
}

void XSimulatedUserProtocolPeer::XsetReply (const juce::MemoryBlock& newReply)
{
    const std::lock_guard<std::mutex> guard (mutex);
    reply = newReply;
}

void XSimulatedUserProtocolPeer::XpushTCP (const juce::MemoryBlock& bytes)
{
    const std::lock_guard<std::mutex> guard (mutex);
    pending.append (bytes.getData(), bytes.getSize());
}

bool XSimulatedUserProtocolPeer::XsendUDP (const juce::String& toAddress, int toPort, const juce::MemoryBlock& bytes)
{
    return datagrams.write (toAddress, toPort, bytes.getData(), (int) bytes.getSize()) == (int) bytes.getSize();
}

juce::MemoryBlock XSimulatedUserProtocolPeer::XgetTCPBytes() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return tcpBytes;
}

std::vector<juce::MemoryBlock> XSimulatedUserProtocolPeer::XgetDatagrams() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return received;
}

int XSimulatedUserProtocolPeer::XgetConnectionCount() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return connections;
}

bool XSimulatedUserProtocolPeer::XisConnected() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return connected;
}

void XSimulatedUserProtocolPeer::run()
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) lifetimeMs;
    std::unique_ptr<juce::StreamingSocket> connection;

    auto drop = [&]
    {
        connection.reset();
        const std::lock_guard<std::mutex> guard (mutex);
        connected = false;
    };

    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < until)
    {
        if (datagrams.waitUntilReady (true, 2) == 1)
        {
            char buffer[2048];
            const int got = datagrams.read (buffer, (int) sizeof (buffer), false);

            if (got > 0)
            {
                const std::lock_guard<std::mutex> guard (mutex);
                received.emplace_back (buffer, (size_t) got);
            }
        }

        if (connection == nullptr && listener.waitUntilReady (true, 2) == 1)
        {
            connection.reset (listener.waitForNextConnection());

            if (connection != nullptr)
            {
                const std::lock_guard<std::mutex> guard (mutex);
                ++connections;
                connected = true;
            }
        }

        if (connection == nullptr)
            continue;

        juce::MemoryBlock push;
        {
            const std::lock_guard<std::mutex> guard (mutex);
            push.swapWith (pending);
        }

        if (! push.isEmpty() && connection->write (push.getData(), (int) push.getSize()) != (int) push.getSize())
        {
            drop();
            continue;
        }

        const int ready = connection->waitUntilReady (true, 2);

        if (ready == 1)
        {
            char buffer[2048];
            const int got = connection->read (buffer, (int) sizeof (buffer), false);

            if (got <= 0)
            {
                drop();   // the console closed: wait for the next connection
                continue;
            }

            juce::MemoryBlock answer;
            {
                const std::lock_guard<std::mutex> guard (mutex);
                tcpBytes.append (buffer, (size_t) got);
                answer.replaceAll (reply.getData(), reply.getSize());
            }

            if (! answer.isEmpty())
                connection->write (answer.getData(), (int) answer.getSize());
        }
        else if (ready < 0)
        {
            drop();
        }
    }
}
