#pragma once

#include <juce_core/juce_core.h>

class XDeviceListReadAhead;

/**
    The device side of the console's network start-up: the proxy managers, the physical device
    registry as listener of each, the offline-device removers, the replay of "Devices.xml" and
    the DSP parameter proxy registry; and their unhooking and deletion at shutdown.

    Kept apart from the services so that neither side's headers meet the other's.

    Threads: the message thread only.
*/
class XConsoleDeviceRegistry
{
public:
    /** Creates the managers and the registry, hooks them together, turns on the registry's
        device-list writes and replays what deviceList read (waiting for the read if it still
        runs). Answers how many records were replayed. */
    static int XstartRegistry (XDeviceListReadAhead& deviceList);

    /** Unhooks the registry from the managers (Dante, Virentol, Devozi, ZU232). */
    static void XunhookRegistry();

    /** Deletes the registry (writing a pending device list), the processor pool and the
        managers, and empties the DSP parameter proxy registry. */
    static void XdeleteRegistry();

private:
    XConsoleDeviceRegistry() = delete;
};
