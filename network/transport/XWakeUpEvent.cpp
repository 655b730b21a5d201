#include "network/transport/XWakeUpEvent.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

XWakeUpEvent::XWakeUpEvent()
    : eventHandle (::eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

XWakeUpEvent::~XWakeUpEvent()
{
    if (eventHandle >= 0)
        ::close (eventHandle);
}

void XWakeUpEvent::Xsignal() noexcept
{
    if (eventHandle < 0)
        return;

    const uint64_t one = 1;
    // A full counter (never in practice) already wakes the waiter: the result can be ignored.
    [[maybe_unused]] const auto written = ::write (eventHandle, &one, sizeof (one));
}

void XWakeUpEvent::Xclear() noexcept
{
    if (eventHandle < 0)
        return;

    uint64_t value = 0;
    [[maybe_unused]] const auto read = ::read (eventHandle, &value, sizeof (value));
}

int XWakeUpEvent::XwaitForReading (int handle, int waitMs)
{
    return xwait (handle, POLLIN, waitMs);
}

int XWakeUpEvent::XwaitForWriting (int handle, int waitMs)
{
    return xwait (handle, POLLOUT, waitMs);
}

int XWakeUpEvent::xwait (int handle, short events, int waitMs)
{
    pollfd descriptors[2] {};
    int count = 0;

    if (handle >= 0)
        descriptors[count++] = { handle, events, 0 };

    const int eventIndex = eventHandle >= 0 ? count : -1;

    if (eventHandle >= 0)
        descriptors[count++] = { eventHandle, POLLIN, 0 };

    // Without the eventfd nothing could wake an endless wait: it goes in steps.
    if (eventHandle < 0 && (waitMs < 0 || waitMs > C_fallbackStepMs))
        waitMs = C_fallbackStepMs;

    if (count == 0)
    {
        juce::Thread::sleep (juce::jmax (0, waitMs));
        return 0;
    }

    for (;;)
    {
        const int result = ::poll (descriptors, (nfds_t) count, waitMs < 0 ? -1 : waitMs);

        if (result < 0 && errno == EINTR)
            continue;

        if (result < 0)
            return -1;

        if (result == 0)
            return 0;

        if (eventIndex >= 0 && (descriptors[eventIndex].revents & POLLIN) != 0)
        {
            Xclear();
            return 0;
        }

        if (handle >= 0 && (descriptors[0].revents & (events | POLLHUP | POLLERR)) != 0)
            return (descriptors[0].revents & POLLNVAL) != 0 ? -1 : 1;

        return (descriptors[0].revents & POLLNVAL) != 0 ? -1 : 0;
    }
}
