#include "network/serial/XSerialPortOutputStream.h"

#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"

#if JUCE_LINUX || JUCE_MAC
 #include <cerrno>
 #include <poll.h>
 #include <unistd.h>
#endif

XSerialPortOutputStream::XSerialPortOutputStream (XSerialPort* p, XWriter w)
    : juce::Thread ("SerialOutThread"), port (p), writer (std::move (w))
{
   #if JUCE_LINUX || JUCE_MAC
    if (! writer)
        writer = [] (int fd, const void* bytes, int count) { return (int) ::write (fd, bytes, (size_t) count); };
   #endif

    startThread();
}

XSerialPortOutputStream::~XSerialPortOutputStream()
{
    // The writer may be waiting for data: woken at once, a port re-opened at a new speed does
    // not wait for its wait to run out.
    signalThreadShouldExit();
    dataEvent.signal();

    // The limit is only the shared hang bound: a thread still running at it is killed, and that
    // ends the program (a one-second limit did so under load).
    stopThread (XThreadStop::C_limitMs);
}

bool XSerialPortOutputStream::write (const void* bytes, size_t count)
{
    if (failed.load())
        return false;

    if (bytes == nullptr || count == 0)
        return true;

    {
        const juce::ScopedLock scope (lock);
        pending.append (bytes, count);
        pendingCount += (int) count;
        drainedEvent.reset();
    }

    dataEvent.signal();
    return true;
}

int XSerialPortOutputStream::XgetPendingCount() const
{
    const juce::ScopedLock scope (lock);
    return pendingCount;
}

bool XSerialPortOutputStream::XwaitUntilSent (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);

    while (XgetPendingCount() > 0 && ! failed.load() && isThreadRunning())
    {
        const auto now = juce::Time::getMillisecondCounter();

        if (now >= end)
            break;

        drainedEvent.wait ((int) juce::jmin ((juce::uint32) 50, end - now));
    }

    return XgetPendingCount() == 0;
}

void XSerialPortOutputStream::run()
{
   #if JUCE_LINUX || JUCE_MAC
    char chunk[C_chunkSize];

    while (! threadShouldExit() && port != nullptr && port->XisOpen())
    {
        int count = 0;

        {
            const juce::ScopedLock scope (lock);
            count = juce::jmin (pendingCount, C_chunkSize);

            if (count > 0)
                std::memcpy (chunk, pending.getData(), (size_t) count);
            else
                drainedEvent.signal();
        }

        if (count == 0)
        {
            dataEvent.wait (100);
            continue;
        }

        const int fd = port->XgetFileDescriptor();
        pollfd request { fd, POLLOUT, 0 };

        if (::poll (&request, 1, 100) <= 0 || (request.revents & POLLOUT) == 0)
        {
            if ((request.revents & (POLLERR | POLLNVAL)) != 0)
            {
                XLogger::Xlog (XLogLevelError, "XSerialPortOutputStream : " + port->XgetDevicePath() + " is gone");
                failed = true;
                break;
            }

            continue;
        }

        const int written = writer (fd, chunk, count);

        if (written > 0)
        {
            const juce::ScopedLock scope (lock);
            pending.removeSection (0, (size_t) written);
            pendingCount -= written;
            continue;
        }

        if (written < 0 && (errno == EIO || errno == ENXIO))
        {
            XLogger::Xlog (XLogLevelError, "XSerialPortOutputStream : writing " + port->XgetDevicePath() + " failed: "
                                               + juce::String (std::strerror (errno)));
            failed = true;
            break;
        }

        wait (C_retryDelayMs);
    }

    drainedEvent.signal();
   #endif
}
