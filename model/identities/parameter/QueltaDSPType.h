#pragma once

/** The processor family of a DSP device, of its schematic, of its modules and of the parameter
    identities that address them: how a parameter is reached on the device. Stored as "DSP_TYPE".
    Any other value is kept as read and counts as no known family. */
enum QueltaDSPType : int
{
    QueltaDSPTypeVirentol = 0,  // parameters addressed by numbers in binary frames
    QueltaDSPTypeDevozi = 1     // parameters addressed by their control string (text protocol)
};
