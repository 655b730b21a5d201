#include "network/serial/XSerialPortInputStream.h"

#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"

#if JUCE_LINUX || JUCE_MAC
 #include <cerrno>
 #include <poll.h>
 #include <unistd.h>
#endif

namespace
{
    constexpr int C_pollMs = 10;
}

XSerialPortInputStream::XSerialPortInputStream (XSerialPort* p) : juce::Thread ("SerialInThread"), port (p)
{
    startThread();
}

XSerialPortInputStream::~XSerialPortInputStream()
{
    XstopReading();
}

void XSerialPortInputStream::XstopReading()
{
    // The reader sees the request within one 10 ms poll; the limit is only the shared hang bound
    // (a thread still running at it is killed, and that ends the program).
    stopThread (XThreadStop::C_limitMs);
}

juce::int64 XSerialPortInputStream::getTotalLength()
{
    const juce::ScopedLock scope (lock);
    return bufferedCount;
}

bool XSerialPortInputStream::isExhausted()
{
    return getTotalLength() == 0;
}

int XSerialPortInputStream::read (void* destination, int maxBytes)
{
    if (destination == nullptr || maxBytes <= 0)
        return 0;

    const juce::ScopedLock scope (lock);
    const int count = juce::jmin (maxBytes, bufferedCount);

    if (count > 0)
    {
        std::memcpy (destination, buffer.get(), (size_t) count);
        std::memmove (buffer.get(), buffer.get() + count, (size_t) (bufferedCount - count));
        bufferedCount -= count;
    }

    return count;
}

juce::String XSerialPortInputStream::readNextLine()
{
    juce::MemoryOutputStream line;
    const juce::ScopedLock scope (lock);

    for (;;)
    {
        juce::uint8 byte = 0;

        if (read (&byte, 1) == 0 || byte == '\n')
            break;

        line.writeByte ((char) byte);
    }

    // One character per byte, as the consoles speak plain ASCII.
    juce::String text;
    const auto* bytes = static_cast<const juce::uint8*> (line.getData());

    for (size_t i = 0; i < line.getDataSize(); ++i)
        text += (juce::juce_wchar) bytes[i];

    return text.trim();
}

void XSerialPortInputStream::XsetNotification (int mode, juce::uint8 character)
{
    notifyCharacter = character;
    notifyMode = mode;
}

void XSerialPortInputStream::xappend (const juce::uint8* bytes, int count)
{
    const juce::ScopedLock scope (lock);

    if (count > C_maxBuffered)
    {
        dropped += count - C_maxBuffered;
        bytes += count - C_maxBuffered;
        count = C_maxBuffered;
    }

    if (bufferedCount + count > C_maxBuffered)
    {
        const int excess = bufferedCount + count - C_maxBuffered;

        if (dropped.load() == 0)
            XLogger::Xlog (XLogLevelWarning, "XSerialPortInputStream : more than " + juce::String (C_maxBuffered)
                                                 + " bytes unread from " + port->XgetDevicePath() + "; the oldest are dropped");

        dropped += excess;
        std::memmove (buffer.get(), buffer.get() + excess, (size_t) (bufferedCount - excess));
        bufferedCount -= excess;
    }

    if ((size_t) (bufferedCount + count) > capacity)
    {
        auto newCapacity = juce::jmax ((size_t) 256, capacity);

        while (newCapacity < (size_t) (bufferedCount + count))
            newCapacity *= 2;

        buffer.realloc (juce::jmin (newCapacity, (size_t) C_maxBuffered));
        capacity = juce::jmin (newCapacity, (size_t) C_maxBuffered);
    }

    std::memcpy (buffer.get() + bufferedCount, bytes, (size_t) count);
    bufferedCount += count;
}

void XSerialPortInputStream::run()
{
   #if JUCE_LINUX || JUCE_MAC
    juce::uint8 chunk[4096];

    while (! threadShouldExit() && port != nullptr && port->XisOpen())
    {
        // A short wait: stopping the reader (a port re-opened at a new speed) waits for it.
        pollfd request { port->XgetFileDescriptor(), POLLIN, 0 };
        const int ready = ::poll (&request, 1, C_pollMs);

        if (ready <= 0)
            continue;

        if ((request.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (request.revents & POLLIN) == 0)
        {
            XLogger::Xlog (XLogLevelError, "XSerialPortInputStream : " + port->XgetDevicePath() + " is gone (hang-up)");
            failed = true;
            break;
        }

        const auto count = ::read (request.fd, chunk, sizeof (chunk));

        if (count > 0)
        {
            xappend (chunk, (int) count);
            arrival.signal();
            const int mode = notifyMode.load();

            if (mode == 2 || (mode == 1 && std::memchr (chunk, notifyCharacter.load(), (size_t) count) != nullptr))
                sendChangeMessage();

            continue;
        }

        if (count < 0 && (errno == EIO || errno == ENXIO))
        {
            XLogger::Xlog (XLogLevelError, "XSerialPortInputStream : reading " + port->XgetDevicePath() + " failed: "
                                               + juce::String (std::strerror (errno)));
            failed = true;
            break;
        }

        // A hang-up can show as readable with nothing to read.
        if (count == 0 && (request.revents & POLLHUP) != 0)
        {
            failed = true;
            break;
        }

        if (count < 0 && errno != EINTR && errno != EAGAIN)
            wait (10);
    }

    // A run waiting for an answer sees the lost line at once.
    arrival.signal();
   #endif
}
