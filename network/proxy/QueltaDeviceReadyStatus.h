#pragma once

/** The readiness a device proxy reports for its device (action text "b"). */
enum QueltaDeviceReadyStatus : int
{
    QueltaDeviceReadyUnknown = 0,           ///< not yet known
    QueltaDeviceReady = 1,                  ///< ready
    QueltaDeviceReadyCommunicationError = 2,
    QueltaDeviceReadyNoConfiguration = 3    ///< holds no project, or its project was just erased
};
