#pragma once

#include <juce_core/juce_core.h>

/**
    What a USB serial load hands to a device proxy (remote command 24): the images of a
    firmware or recovery file as the physical device loaded and checked them, the serial port
    the user chose and the kind of load. The physical device builds it from its firmware image,
    so the proxies need nothing of the model's firmware classes.

    Built on the message thread, then read (and, for the panel boot ID, written) by the one
    processor thread that runs the load.
*/
class XUSBFirmwareImage : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XUSBFirmwareImage>;

    /** The firmware type of the load: 1 a Virentol USB image, 4 a Devozi recovery file. */
    int firmwareType = 0;

    /** The recovery type (QueltaDevoziRecoveryType) of a Devozi recovery file. */
    int recoveryType = 0;

    juce::String serialPortPath;

    /** The first image (Virentol image, recovery program, board or panel image) and the
        second (the CPU board's flash image). */
    juce::MemoryBlock firstImage, secondImage;

    /** The two boot-ID bytes of a recovery file's header, in the order of the file. */
    juce::uint8 bootID1 = 0, bootID2 = 0;
};
