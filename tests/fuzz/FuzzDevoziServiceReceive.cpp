// Fuzz target of what the Devozi service hears from the network, through its own handlers: a
// datagram (heartbeat, UDP test, reset), a device-information reply, and a frame a device pushes
// on its connection from the control or the update port. The first input byte picks the path
// and the sender; the rest is the frame. Every text handed to a listener must be valid UTF-8.

#include "model/identities/device/XDevoziDeviceID.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/services/XDevoziService.h"
#include "network/transport/XUDPServer.h"

#include <cstdint>
#include <vector>

namespace
{
    void xcheckText (const juce::String& text)
    {
        if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
            __builtin_trap();
    }

    struct XCheckingListener : XDevoziDeviceServiceListener, XDevoziDSPServiceListener
    {
        void XDeviceHeartBeatReceived (juce::uint64, bool& skip, bool& newDevice, bool& refreshDue) override
        {
            skip = false;
            newDevice = refreshDue = true;
        }
        void XNewDeviceHeartBeatReceived (juce::uint64, const juce::String& model, const juce::String& ip,
                                          const juce::String& gateway, const juce::String& subnet, bool) override
        {
            for (auto* text : { &model, &ip, &gateway, &subnet })
                xcheckText (*text);
        }
        void XDeviceInfoReceived (juce::uint64, XDeviceID* identity, bool, bool) override
        {
            auto* devozi = dynamic_cast<XDevoziDeviceID*> (identity);
            if (devozi == nullptr)
                __builtin_trap();
            for (auto* text : { &devozi->name, &devozi->modelName, &devozi->ipText, &devozi->version, &devozi->timeZone,
                                &devozi->installedOptions, &devozi->devicePassword })
                xcheckText (*text);
            for (const auto& version : devozi->slotVersions)
                xcheckText (version);
        }
        void XDSPDevoziDataUpdated (juce::uint64, juce::int64, const juce::String& value) override
        {
            xcheckText (value);
        }
    };

    struct XHarness
    {
        XHarness()
        {
            const juce::uint8 ownMac[6] = { 0x0A, 0, 0, 0, 0, 0x90 };
            service.XsetSystemMac (ownMac);
            service.XaddDeviceServiceListener (&listener);
            service.XaddDSPServiceListener (&listener);
        }

        XDevoziService service;
        XCheckingListener listener;
    };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static XHarness harness;
    if (size < 1)
        return 0;

    const auto path = data[0] & 0x03;
    const juce::String sender ((data[0] & 0x04) != 0 ? "10.77.0.90" : "10.77.0.91");
    // A block of exactly the frame's size, so a read past it shows up under the sanitizer.
    const auto length = (juce::uint32) (size - 1);
    juce::MemoryBlock frame (data + 1, length);
    juce::String address (sender);

    switch (path)
    {
        case 0:
            XUDPServer::XsetCurrentSender (sender);
            harness.service.XudpMessageHandler (frame, length, nullptr);
            XUDPServer::XsetCurrentSender ({});
            break;
        case 1:
        {
            XDevoziStringMessage reply;
            if (reply.XinterpretMessageBuffer (static_cast<const juce::uint8*> (frame.getData()), length))
                harness.service.xhandleDeviceInfoReplyMessage (&reply);
            break;
        }
        case 2:
            harness.service.XdevoziMessageHandler (0x0200DE000090ull, address, XDevoziService::C_controlPort, frame, length);
            break;
        default:
            harness.service.XdevoziMessageHandler (0x0200DE000090ull, address, XDevoziService::C_updatePort, frame, length);
            break;
    }
    return 0;
}
