#include "network/transport/XSocketIO.h"

#include "network/transport/XNetworkStop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

int XSocketIO::XwaitForHandle (int handle, bool forReading, int waitMs)
{
    if (handle < 0)
        return -1;
    pollfd descriptor {};
    descriptor.fd = handle;
    descriptor.events = forReading ? POLLIN : POLLOUT;
    for (;;)
    {
        const int result = ::poll (&descriptor, 1, waitMs);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return result < 0 ? -1 : 0;
        if ((descriptor.revents & (forReading ? POLLIN : POLLOUT)) != 0)
            return 1;
        // Hang-up or error: a read then reports the end, a write fails.
        return forReading && (descriptor.revents & (POLLHUP | POLLERR)) != 0 ? 1 : -1;
    }
}

int XSocketIO::XreadAvailable (juce::StreamingSocket& socket, void* buffer, int maxBytes)
{
    const int handle = socket.getRawSocketHandle();
    if (handle < 0 || maxBytes <= 0)
        return handle < 0 ? -1 : 0;
    const auto got = ::recv (handle, buffer, (size_t) maxBytes, MSG_DONTWAIT);
    if (got > 0)
        return (int) got;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    return -1;
}

bool XSocketIO::XisClosedByPeer (juce::StreamingSocket& socket)
{
    const int handle = socket.getRawSocketHandle();
    if (handle < 0)
        return true;
    char byte = 0;
    const auto got = ::recv (handle, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0)
        return false;
    return got == 0 || ! (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

int XSocketIO::XwaitAndRead (juce::StreamingSocket& socket, void* buffer, int maxBytes, int waitMs)
{
    const int ready = XwaitForHandle (socket.getRawSocketHandle(), true, waitMs);
    if (ready < 0)
        return -1;
    if (ready == 0)
        return 0;
    return XreadAvailable (socket, buffer, maxBytes);
}

bool XSocketIO::XwriteAll (juce::StreamingSocket& socket, const void* data, size_t length, int waitMs, int& lastResult)
{
    lastResult = 0;
    size_t written = 0;
    while (written < length)
    {
        const int handle = socket.getRawSocketHandle();
        if (handle < 0 || XwaitForHandle (handle, false, waitMs) != 1)
            return false;
        const auto sent = ::send (handle, static_cast<const char*> (data) + written, length - written, MSG_NOSIGNAL);
        lastResult = (int) sent;
        if (sent < 0)
        {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            return false;
        }
        written += (size_t) sent;
    }
    return true;
}

bool XSocketIO::XprobeConnection (const juce::String& ipv4, int port, int timeoutMs,
                                  const std::function<bool()>& shouldStop)
{
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons ((uint16_t) port);

    if (port < 1 || port > 65535 || ::inet_pton (AF_INET, ipv4.toRawUTF8(), &remote.sin_addr) != 1)
        return false;

    const int handle = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);

    if (handle < 0)
        return false;

    bool connected = ::connect (handle, reinterpret_cast<const sockaddr*> (&remote), sizeof (remote)) == 0;

    if (! connected && errno == EINPROGRESS)
    {
        constexpr int C_stepMs = 50;

        for (int waited = 0; waited < timeoutMs && ! (shouldStop && shouldStop()); waited += C_stepMs)
        {
            const int ready = XwaitForHandle (handle, false, juce::jmin (C_stepMs, timeoutMs - waited));

            if (ready == 0)
                continue;

            int error = 0;
            socklen_t length = sizeof (error);
            connected = ready > 0 && ::getsockopt (handle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            break;
        }
    }

    ::close (handle);
    return connected;
}

bool XSocketIO::XconnectUnlessClosing (std::unique_ptr<juce::StreamingSocket>& socket, const juce::String& host,
                                       int port, int timeoutMs)
{
    socket.reset();

    if (XNetworkStop::XisStopping())
        return false;

    // What the connecting thread and its caller share; whichever lets go last deletes it.
    struct Attempt
    {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        bool connected = false;
        bool abandoned = false;
        std::unique_ptr<juce::StreamingSocket> socket;
    };

    auto attempt = std::make_shared<Attempt>();

    try
    {
        std::thread ([attempt, host, port, timeoutMs]
        {
            auto made = std::make_unique<juce::StreamingSocket>();
            const bool connected = made->connect (host, port, timeoutMs);
            const std::lock_guard<std::mutex> held (attempt->lock);

            if (! attempt->abandoned)
            {
                attempt->connected = connected;
                attempt->socket = std::move (made);
            }

            attempt->done = true;
            attempt->finished.notify_all();
        }).detach();
    }
    catch (const std::system_error&)
    {
        // No thread to spare: connect here, as the toolkit alone would.
        auto made = std::make_unique<juce::StreamingSocket>();

        if (! made->connect (host, port, timeoutMs))
            return false;

        socket = std::move (made);
        return true;
    }

    std::unique_lock<std::mutex> held (attempt->lock);

    while (! attempt->done)
    {
        if (XNetworkStop::XisStopping())
        {
            attempt->abandoned = true;
            return false;
        }

        attempt->finished.wait_for (held, std::chrono::milliseconds (XNetworkStop::C_stepMs));
    }

    if (! attempt->connected)
        return false;

    socket = std::move (attempt->socket);
    return true;
}
