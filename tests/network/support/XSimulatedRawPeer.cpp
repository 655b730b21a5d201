#include "network/support/XSimulatedRawPeer.h"
#include "foundation/XThreadStop.h"

#include <sys/socket.h>

XSimulatedRawPeer::XSimulatedRawPeer (juce::String peerAddress, int lifetime, int port)
    : juce::Thread ("Simulated raw peer"), address (std::move (peerAddress)), lifetimeMs (lifetime), requestedTCPPort (port)
{
}

XSimulatedRawPeer::~XSimulatedRawPeer()
{
    XstopPeer();
}

bool XSimulatedRawPeer::XstartPeer()
{
    if (! listener.createListener (requestedTCPPort, address) || ! datagrams.bindToPort (0, address))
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
    reply.replaceAll (newReply.getData(), newReply.getSize());
}

void XSimulatedRawPeer::XsetEcho (bool shouldEcho)
{
    const std::lock_guard<std::mutex> guard (mutex);
    echo = shouldEcho;
}

void XSimulatedRawPeer::XsetCloseAfterAnswer (bool shouldClose)
{
    const std::lock_guard<std::mutex> guard (mutex);
    closeAfterAnswer = shouldClose;
}

bool XSimulatedRawPeer::xwriteAnswer (juce::StreamingSocket& connection, const juce::MemoryBlock& answer)
{
    constexpr size_t C_step = 4096;
    size_t done = 0;

    while (done < answer.getSize() && ! threadShouldExit())
    {
        const int ready = connection.waitUntilReady (false, 20);

        if (ready < 0)
            return false;

        if (ready == 0)
            continue;

        const auto step = juce::jmin (C_step, answer.getSize() - done);
        // Sent without SIGPIPE: a client that closes while a long answer is still going out (as a
        // flood test's client does once its buffer is full) must end this answer, not the test
        // program, which keeps the default SIGPIPE action.
        const auto wrote = ::send (connection.getRawSocketHandle(), static_cast<const char*> (answer.getData()) + done,
                                   step, MSG_NOSIGNAL);

        if (wrote <= 0)
            return false;

        done += (size_t) wrote;
    }

    return done == answer.getSize();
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
                bool closeAfter = false;
                {
                    const std::lock_guard<std::mutex> guard (mutex);
                    received.push_back ({ false, juce::MemoryBlock (buffer, (size_t) got) });
                    answer = echo ? juce::MemoryBlock (buffer, (size_t) got) : reply;
                    closeAfter = closeAfterAnswer;
                }

                if (! answer.isEmpty() && ! xwriteAnswer (*connection, answer))
                    closeAfter = true;

                if (closeAfter)
                    connection.reset();
            }
            else if (ready < 0)
            {
                connection.reset();
            }
        }
    }
}
