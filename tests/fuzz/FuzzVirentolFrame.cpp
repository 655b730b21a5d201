// Fuzz target of the Virentol frame readers: checksum and length checks, the header readers, and
// every message class laid over the received bytes reading its fields (chunks, PC data, DSP
// writes and multi-writes).

#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolCPUNetlistLoadMessage.h"
#include "network/virentol/XVirentolCPUPCDataLoadMessage.h"
#include "network/virentol/XVirentolDSPMultiWriteMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Laying a message out writes its header fields in place, as on a received buffer.
    std::vector<juce::uint8> frame (data, data + size);
    auto* bytes = frame.data();
    const auto n = (juce::uint32) size;

    XVirentolMessage::XvalidateFrameCRC (bytes, n);
    XVirentolMessage::XgetAnnouncedFrameSize (bytes, n);
    XVirentolMessage::XgetDeviceID (bytes, n);
    XVirentolMessage::XgetPayloadType (bytes, n);
    XVirentolMessage::XgetResultCode (bytes, n);
    XVirentolCPUMessage::XgetCPUCommand (bytes, n);
    XVirentolCPUMessage::XgetCPUPresetNumber (bytes, n);
    XVirentolCPUMessage::XgetCPUPayloadSequence (bytes, n);

    {
        XVirentolCPUCommandMessage command;
        command.XinitializeMessage (nullptr, bytes, n);
        command.XreadCommand();
        command.XvalidateMessageCRC();
    }
    {
        XVirentolCPUNetlistLoadMessage chunk;
        chunk.XinitializeMessage (nullptr, bytes, n);
        juce::MemoryBlock read;
        chunk.XreadDataSegment (read);
    }
    {
        XVirentolCPUPCDataLoadMessage pc;
        pc.XinitializeMessage (nullptr, bytes, n);
        juce::uint32 dataSize = 0;
        const juce::uint8* pcData = nullptr;
        if (pc.XgetDataSizeAndBufferFromMessage (dataSize, pcData) && dataSize > 0)
            if (pcData < bytes || pcData + dataSize > bytes + size)
                __builtin_trap();
    }
    {
        XDSPQueltaParameterID parameter;
        int value = 0;
        XVirentolDSPWriteMessage write;
        write.XinitializeMessage (nullptr, bytes, n);
        write.XreadDSPParameter (&parameter, &value);

        XVirentolDSPMultiWriteMessage multi;
        multi.XinitializeMessage (nullptr, bytes, n);
        const auto count = multi.XgetEntries()->XgetEntryCount();
        for (juce::uint16 k = 0; k < count && k < 71; ++k)
            multi.XreadDSPParameter (k, &parameter, &value);
    }
    return 0;
}
