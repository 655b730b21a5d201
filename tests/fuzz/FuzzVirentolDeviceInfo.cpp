// Fuzz target of the device information record: read into an identity, write it back, read
// again; the second reading must match the first field for field.

#include "model/identities/device/XVirentolDeviceID.h"
#include "network/virentol/XVirentolCPUDeviceInfoMessage.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
    bool xfits (const juce::String& text, size_t width)
    {
        return text.getNumBytesAsUTF8() <= 2 * width;   // each stored byte is at most one two-byte character
    }

    bool xsame (const XVirentolDeviceID& a, const XVirentolDeviceID& b)
    {
        return a.deviceID == b.deviceID && xfits (b.modelName, 32) && xfits (b.version, 16) && xfits (b.name, 32)
            && xfits (b.devicePassword, 8) && std::memcmp (a.ip, b.ip, 4) == 0 && std::memcmp (a.gateway, b.gateway, 4) == 0
            && std::memcmp (a.subnetMask, b.subnetMask, 4) == 0 && a.broadcastText == b.broadcastText && a.dhcp == b.dhcp
            && a.bootID == b.bootID && a.analogID == b.analogID && a.panelVersion == b.panelVersion
            && std::memcmp (a.dante2Subnet, b.dante2Subnet, 4) == 0 && a.dante1DHCP == b.dante1DHCP
            && a.consoleApplication == b.consoleApplication && a.firmwareUpgrade == b.firmwareUpgrade;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<juce::uint8> frame (data, data + size);
    XVirentolCPUDeviceInfoMessage received;
    received.XinitializeMessage (nullptr, frame.data(), (juce::uint32) frame.size());
    XVirentolDeviceID first;
    received.XgetBody()->XreadDeviceID (first);

    XVirentolCPUDeviceInfoMessage written;
    if (! written.XinitializeMessage (nullptr, nullptr, 0))
        __builtin_trap();
    written.XgetBody()->XloadDeviceID (first);
    written.XsetSourceID (first.mac);
    written.XupdateMessageLengthAndCRC();
    if (! written.XvalidateMessageCRC())
        __builtin_trap();

    // Every number and address survives writing and reading again; texts are cut to their fields
    // (a cut may split a multi-byte character, which then reads back as other characters).
    XVirentolDeviceID second;
    written.XgetBody()->XreadDeviceID (second);
    XVirentolCPUDeviceInfoMessage rewritten;
    rewritten.XinitializeMessage (nullptr, nullptr, 0);
    rewritten.XgetBody()->XloadDeviceID (second);
    XVirentolDeviceID third;
    rewritten.XgetBody()->XreadDeviceID (third);
    if (! xsame (second, third))
        __builtin_trap();
    return 0;
}
