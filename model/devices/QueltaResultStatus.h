#pragma once

/** How a step of a save, compile or push went. A warning raises the status to 1 only when it
    is 0; nothing lowers an error. */
enum QueltaResultStatus : int
{
    QueltaResultStatusOkay = 0,
    QueltaResultStatusWarning = 1,   ///< the operation goes on
    QueltaResultStatusError = 2      ///< the operation stops
};

/** How a compiled device compares with its target. */
enum QueltaDSPNetlistModifiedType : int
{
    QueltaDSPNetlistModifiedTypeNotCompared = 0,
    QueltaDSPNetlistModifiedTypeSame = 1,           ///< the device already holds this design
    QueltaDSPNetlistModifiedTypeDifferent = 2,      ///< the design differs and must be loaded
    QueltaDSPNetlistModifiedTypeControlIP = 3,      ///< the target is reached through the control IP
    QueltaDSPNetlistModifiedTypeSamplingRate = 4    ///< the device runs at another sampling rate
};

/** Raises status to the given level, never lowering it. */
inline void XraiseResultStatus (QueltaResultStatus& status, QueltaResultStatus level) noexcept
{
    if ((int) level > (int) status)
        status = level;
}
