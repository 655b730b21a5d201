#pragma once

#include "network/services/XVirentolDSPServiceListener.h"
#include "network/services/XVirentolDeviceServiceListener.h"

#include <juce_core/juce_core.h>

#include <memory>

/**
    The computer's answers as a Virentol PC panel to another design tool (device mode): it is
    fed whole request frames and leaves the reply frame in the reply buffer. Simple requests are
    acknowledged, a new device name is taken, a flash action and DSP writes go to the
    listeners, bulk transfers (netlist, schematic, digital upgrade, preset, file, mini panel)
    land in fixed temporary files of the data folder, and PC data loads store the panel
    configuration, panel images and panel firmware.

    Nothing in the program switches device mode on: the Virentol service's device-mode flag
    stays clear and no operation creates the TCP server that would feed this handler.

    What a peer sends is checked before it is written: every size against the frame that
    carries it and against a bound (C_maxTransferBytes per transfer), an image name is reduced
    to a plain file name inside the folder "ReceivedImages" (never a path), and a bulk segment
    out of sequence aborts its transfer and removes the temporary file.

    Threads: one call per frame on the connection's processor thread; the receive slots are
    guarded by one lock.
*/
class XVirentolTCPDeviceMode
{
public:
    explicit XVirentolTCPDeviceMode (const juce::File& dataFolder);
    ~XVirentolTCPDeviceMode();

    /** Handles one frame of L + 2 bytes; replyLength in: the buffer's capacity, out: the
        reply's length (unchanged when no reply is built); result: the result code. */
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* result);

    void XaddDeviceServiceListener (XVirentolDeviceServiceListener* l)     { deviceListeners.add (l); }
    void XremoveDeviceServiceListener (XVirentolDeviceServiceListener* l)  { deviceListeners.remove (l); }
    void XaddDSPServiceListener (XVirentolDSPServiceListener* l)           { dspListeners.add (l); }
    void XremoveDSPServiceListener (XVirentolDSPServiceListener* l)        { dspListeners.remove (l); }

    /** The temporary file of a bulk kind (0 to 5) and the folder of received images. */
    juce::File XgetBulkFile (int kind) const;
    juce::File XgetImageFolder() const;

    /** Result codes. */
    enum : unsigned char
    {
        C_handled = 0,
        C_badPayload = 130,
        C_unknownCommand = 131,
        C_alreadyActive = 133,
        C_notActive = 134,
        C_fileError = 135,
        C_badSequence = 136,
        C_oldFileError = 137,
        C_badLength = 138
    };

    static constexpr juce::uint64 C_maxTransferBytes = 64u * 1024u * 1024u;
    static constexpr int C_numBulkKinds = 6;

private:
    struct Slot
    {
        bool active = false;
        std::unique_ptr<juce::FileOutputStream> file;
        juce::uint16 expectedSequence = 0;
        juce::uint64 received = 0;
    };

    unsigned char xhandleCPU (const juce::uint8* frame, juce::uint32 frameSize, juce::uint16& replyCommand);
    unsigned char xhandleBulk (int kind, int action, const juce::uint8* frame, juce::uint32 frameSize);
    unsigned char xhandlePCData (const juce::uint8* frame, juce::uint32 frameSize, juce::uint16& replyCommand);
    void xabort (Slot& slot, int kind);

    juce::File folder;
    juce::CriticalSection slotLock;
    Slot slots[C_numBulkKinds];

    juce::ListenerList<XVirentolDeviceServiceListener, juce::Array<XVirentolDeviceServiceListener*, juce::CriticalSection>> deviceListeners;
    juce::ListenerList<XVirentolDSPServiceListener, juce::Array<XVirentolDSPServiceListener*, juce::CriticalSection>> dspListeners;

    JUCE_DECLARE_NON_COPYABLE (XVirentolTCPDeviceMode)
};
