#include "network/transport/XSocketIO.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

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
