// Fuzz target of the Devozi frame reader: command recognition, the segment walk of all three
// value encodings, target look-up, file targets and byte unstuffing. Stuffing then unstuffing the
// input must give it back.

#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto length = (juce::uint32) size;
    XDevoziMessage::XobtainValidateCommandID (data, length);

    XDevoziNumericMessage numeric;
    XDevoziStringMessage text;
    XDevoziBinaryMessage binary;
    for (XDevoziMessage* message : { (XDevoziMessage*) &numeric, (XDevoziMessage*) &text, (XDevoziMessage*) &binary })
    {
        if (! message->XinterpretMessageBuffer (data, length))
            continue;
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        for (int segment = 0; segment < 100000 && message->XinterpretNextSegment (target, targetLength, value, valueLength); ++segment)
        {
            if (target < data || target + targetLength > data + size)
                __builtin_trap();
            juce::int64 hash = 0;
            XDevoziMessage::XdetermineTargetID (target, targetLength, hash);
            juce::uint32 prefix = 0;
            juce::Array<juce::uint32> values;
            XDevoziMessage::XinterpretFileTargetInfo (target, targetLength, prefix, values);
            if (value != nullptr && valueLength > 0)
            {
                volatile auto sink = value[valueLength - 1];
                (void) sink;
            }
        }
    }

    juce::MemoryBlock plain;
    XDevoziBinaryMessage::XdecodeBuffer (data, length, plain);

    if (size > 0)
    {
        juce::MemoryBlock stuffed, back;
        XDevoziBinaryMessage::XencodeBuffer (data, length, stuffed);
        if (std::memchr (stuffed.getData(), 0x0D, stuffed.getSize()) != nullptr)
            __builtin_trap();
        if (! XDevoziBinaryMessage::XdecodeBuffer (static_cast<const juce::uint8*> (stuffed.getData()), (juce::uint32) stuffed.getSize(), back)
            || back.getSize() != size || std::memcmp (back.getData(), data, size) != 0)
            __builtin_trap();
    }
    return 0;
}
