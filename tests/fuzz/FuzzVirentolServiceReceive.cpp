// Fuzz target of what the Virentol service hears on UDP, through its own handler: heartbeats,
// device-information records (checked against their sender), DSP writes and multi-writes,
// notices. The first input byte picks the sender; the rest is the datagram. Every text handed to
// a listener must be valid UTF-8, and the table of heard devices stays bounded.

#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/services/XVirentolService.h"
#include "network/transport/XUDPServer.h"

#include <cstdint>

namespace
{
    void xcheckText (const juce::String& text)
    {
        if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
            __builtin_trap();
    }

    struct XCheckingListener : XVirentolDeviceServiceListener, XVirentolDSPServiceListener
    {
        void XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool) override
        {
            if (identity == nullptr || identity->deviceID != deviceID)
                __builtin_trap();
            for (auto* text : { &identity->name, &identity->modelName, &identity->ipText, &identity->version })
                xcheckText (*text);
        }
        void XDSPVirentolDataUpdated (juce::uint64, XDSPQueltaParameterID* parameter, int) override
        {
            if (parameter == nullptr)
                __builtin_trap();
        }
        void XDSPQueryInterestedInDevice (juce::uint64, bool& interested) override { interested = true; }
    };

    struct XHarness
    {
        XHarness()
        {
            service.XaddDeviceServiceListener (&listener);
            service.XaddDSPServiceListener (&listener);
        }

        XVirentolService service;
        XCheckingListener listener;
    };

    const char* const C_senders[4] = { "10.77.0.92", "10.77.0.93", "10.77.0.94", "" };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static XHarness harness;
    if (size < 1)
        return 0;

    const auto length = (unsigned int) (size - 1);
    juce::MemoryBlock frame (data + 1, length);
    unsigned char result = 0;
    XUDPServer::XsetCurrentSender (C_senders[data[0] & 0x03]);
    harness.service.XudpMessageHandler (frame, length, &result);
    XUDPServer::XsetCurrentSender ({});

    if (harness.service.heardDevices.XgetNumDevices() > 3 * XHeardDeviceAddresses::C_maxDevicesPerAddress)
        __builtin_trap();
    return 0;
}
