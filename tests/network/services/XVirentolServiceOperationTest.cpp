#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/support/XLogCapture.h"
#include "network/services/XVirentolRequestFixture.h"
#include "network/transport/XUDPClient.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolCPUDeviceHubraInfoPayload.h"

using HVTest::Bytes;
using HVTest::xbytes;

namespace
{
    juce::uint16 xword (const juce::MemoryBlock& frame, int at)
    {
        auto* b = static_cast<const juce::uint8*> (frame.getData());
        return frame.getSize() >= (size_t) at + 2 ? (juce::uint16) ((b[at] << 8) | b[at + 1]) : 0xFFFF;
    }

    /** A reply whose body is given byte by byte from frame offset 25 on. */
    juce::MemoryBlock xreplyWithBody (const juce::uint8* request, const Bytes& body, juce::uint8 resultCode = 0)
    {
        auto reply = HVTest::xreply (request, resultCode, (juce::uint32) body.size());
        auto* bytes = static_cast<juce::uint8*> (reply.getData());
        std::memcpy (bytes + 25, body.data(), body.size());
        bytes[3] = XVirentolMessage::XcalculateChecksum (bytes, 24 + (juce::uint32) body.size());
        return reply;
    }

    struct XVirentolOperationFixture : HVTest::XVirentolRequestFixture
    {
        XVirentolOperationFixture() : HVTest::XVirentolRequestFixture ("10.77.0.43", 0x43) {}

        juce::MemoryBlock xlastRequest() const
        {
            const auto requests = device->XgetRequests();
            return requests.empty() ? juce::MemoryBlock() : requests.back();
        }
    };
}

TEST_F (XVirentolOperationFixture, SettingsAndCommandsSendTheirCommandAndBody)
{
    XDeviceID settings;
    const juce::uint8 ip[4] = { 10, 77, 0, 99 }, gateway[4] = { 10, 77, 0, 1 }, mask[4] = { 255, 255, 255, 0 };
    std::memcpy (settings.ip, ip, 4);
    std::memcpy (settings.gateway, gateway, 4);
    std::memcpy (settings.subnetMask, mask, 4);
    settings.dhcp = false;
    juce::uint8 presetMask[70] = {};
    presetMask[69] = 1;

    struct Case { const char* name; std::function<bool()> run; juce::uint16 command; juce::uint16 number; Bytes body; };
    const std::vector<Case> cases {
        { "netlist info", [&] { return service.XloadNetlistInfoToDevice (&identity, 0x01020304, "abc"); }, 0x0012, 0,
          [] { Bytes b { 1, 2, 3, 4, 'a', 'b', 'c' }; b.resize (36); return b; }() },
        { "schematic info", [&] { return service.XloadSchematicInfoToDevice (&identity, 5, "h"); }, 0x001A, 0,
          [] { Bytes b { 0, 0, 0, 5, 'h' }; b.resize (36); return b; }() },
        { "name", [&] { return service.XsendDeviceNameChangeRequest (&identity, "Hall"); }, 0x000B, 0,
          [] { Bytes b { 'H', 'a', 'l', 'l' }; b.resize (32); return b; }() },
        { "netlist run", [&] { return service.XsendDeviceNetlistRunRequest (&identity); }, 0x0027, 0, {} },
        { "password", [&] { return service.XsendDevicePasswordChangeRequest (&identity, "pw"); }, 0x0003, 0,
          [] { Bytes b { 'p', 'w' }; b.resize (8); return b; }() },
        { "ethernet", [&] { return service.XsendDeviceEthernetSetupRequest (&identity, settings); }, 0x000C, 0,
          [] { Bytes b { 10, 77, 0, 99, 10, 77, 0, 1, 255, 255, 255, 0, 0 }; b.resize (39); return b; }() },
        { "dns", [&] { return service.XloadDNSIPToDevice (&identity, ip); }, 0x004C, 0, { 10, 77, 0, 99 } },
        { "time zone", [&] { return service.XloadTimeZoneToDevice (&identity, true, "UTC"); }, 0x004D, 0,
          [] { Bytes b { 1, 'U', 'T', 'C' }; b.resize (81); return b; }() },
        { "clock", [&] { return service.XloadRTClockToDevice (&identity, "2026-12-12 21:00:00"); }, 0x0045, 0,
          [] { const char* t = "2026-12-12 21:00:00"; return Bytes (t, t + 19); }() },
        { "preset recall", [&] { return service.XsendDevicePresetRecallRequest (&identity, 7); }, 0x0031, 7, {} },
        { "preset mask", [&] { return service.XloadPresetMaskToDevice (&identity, presetMask); }, 0x0010, 0,
          [] { Bytes b (70); b[69] = 1; return b; }() },
        { "site clear", [&] { return service.XsendDeviceSiteManagerClearConfigRequest (&identity); }, 0x0048, 0, {} },
        { "site reload", [&] { return service.XsendDeviceSiteManagerConfigReloadRequest (&identity); }, 0x0047, 0, {} },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (c.run()) << c.name;
        const auto frame = xlastRequest();
        ASSERT_EQ (frame.getSize(), 26u + c.body.size()) << c.name;
        EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (static_cast<const juce::uint8*> (frame.getData()), (juce::uint32) frame.getSize()));
        EXPECT_EQ (xword (frame, 19), c.command) << c.name;
        EXPECT_EQ (xword (frame, 21), c.number) << c.name;
        const auto bytes = xbytes (frame);
        EXPECT_EQ (Bytes (bytes.begin() + 25, bytes.end() - 1), c.body) << c.name;
    }
}

TEST_F (XVirentolOperationFixture, InformationReadsFillTheirOutputsOnlyFromAWholeAcknowledgedReply)
{
    Bytes body { 0, 0, 0x10, 0 };
    for (char c : juce::String ("0123456789abcdef0123456789abcdef"))
        body.push_back ((juce::uint8) c);
    juce::uint8 resultCode = 0;
    bool shortReply = false;
    device->cpuHandler = [&] (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply)
    {
        if (XVirentolCPUMessage::XgetCPUCommand (frame, size) != XVirentolCPUReadNetlistInfo)
            return false;
        reply = shortReply ? HVTest::xreply (frame, 0) : xreplyWithBody (frame, body, resultCode);
        return true;
    };
    unsigned int size = 0;
    juce::String hash;
    ASSERT_TRUE (service.XsendNetlistInfoRequest (&identity, &size, hash));
    EXPECT_EQ (size, 0x1000u);
    EXPECT_EQ (hash, "0123456789abcdef0123456789abcdef");

    struct Case { const char* name; juce::uint8 code; bool shortReply; };
    for (const auto& c : { Case { "result code 3", 3, false }, Case { "Ok without body", 0, true } })
    {
        HVTest::XLogCapture log ("virentolinfo");
        resultCode = c.code;
        shortReply = c.shortReply;
        unsigned int keptSize = 77;
        juce::String keptHash ("kept");
        EXPECT_FALSE (service.XsendNetlistInfoRequest (&identity, &keptSize, keptHash)) << c.name;
        EXPECT_EQ (keptSize, 77u) << c.name;
        EXPECT_EQ (keptHash, "kept") << c.name;
        EXPECT_TRUE (log.XcontainsLine ("XVirentolService->XsendNetlistInfoRequest: Error sending Netlist Info Request to device!")) << c.name;
        client.XtimerCallback();
    }
}

TEST_F (XVirentolOperationFixture, PresetInformationComesInSevenExchangesAndStopsAtTheFirstFailure)
{
    int exchanges = 0;
    int failAt = 0;
    device->cpuHandler = [&] (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply)
    {
        if (XVirentolCPUMessage::XgetCPUCommand (frame, size) != XVirentolCPUPresetInfo)
            return false;
        ++exchanges;
        if (exchanges == failAt)
        {
            reply = HVTest::xreply (frame, 9);
            return true;
        }
        const auto first = XVirentolCPUMessage::XgetCPUPresetNumber (frame, size);
        Bytes body;
        for (int k = 0; k < 10; ++k)
        {
            Bytes record (65, 0);     // state, 32 characters of name, 32 of hash
            if (k > 0)
            {
                // Each further payload starts with its own header (command, number, sequence).
                record.insert (record.begin(), { 0x80, 0x0F, 0, (juce::uint8) (first + k), 0, 0 });
            }
            const auto name = "P" + juce::String (first + k);
            std::memcpy (record.data() + (k > 0 ? 7 : 1), name.toRawUTF8(), (size_t) name.length());
            body.insert (body.end(), record.begin(), record.end());
        }
        reply = xreplyWithBody (frame, body);
        return true;
    };
    std::vector<juce::uint8> states (70, 0xAA);
    std::vector<juce::String> names (70), hashes (70);
    ASSERT_TRUE (service.XsendPresetInfoRequest (&identity, states.data(), names.data(), hashes.data()));
    EXPECT_EQ (exchanges, 7);
    EXPECT_EQ (names[0], "P0");
    EXPECT_EQ (names[69], "P69");
    EXPECT_EQ (states[35], 0);

    exchanges = 0;
    failAt = 4;
    std::vector<juce::String> partial (70);
    EXPECT_FALSE (service.XsendPresetInfoRequest (&identity, states.data(), partial.data(), hashes.data()));
    EXPECT_EQ (exchanges, 4);
    EXPECT_EQ (partial[29], "P29");
    EXPECT_TRUE (partial[30].isEmpty());
}

TEST_F (XVirentolOperationFixture, AParameterWrittenIsReadBack)
{
    XDSPQueltaParameterID parameter;
    parameter.XsetModuleDefinitionName ("GAIN");
    parameter.XsetModulePermID (12);
    parameter.XsetDSPParamID (1);
    ASSERT_TRUE (service.XsendDSPWriteCommand (&identity, &parameter, -42));
    const auto write = xlastRequest();
    ASSERT_EQ (write.getSize(), 38u);
    EXPECT_EQ (static_cast<const juce::uint8*> (write.getData())[17], XVirentolMessage::PayloadTypeDSP);
    EXPECT_EQ (static_cast<const juce::uint8*> (write.getData())[28] & 0x80, 0x80);    // the write flag
    int value = 0;
    ASSERT_TRUE (service.XsendDSPReadCommand (&identity, &parameter, &value));
    EXPECT_EQ (value, -42);
    EXPECT_EQ (xlastRequest().getSize(), 34u);
}

TEST_F (XVirentolOperationFixture, PCDataTravelsInOneExtendedFrame)
{
    std::vector<unsigned char> image (5000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (unsigned char) (i * 13);
    ASSERT_TRUE (service.XloadPCImageFileToDevice (&identity, "logo.png", image.data(), 5000));
    const auto frame = xlastRequest();
    ASSERT_EQ (frame.getSize(), 5062u);
    auto* bytes = static_cast<const juce::uint8*> (frame.getData());
    EXPECT_EQ (xword (frame, 1), 0xFFFF);
    EXPECT_EQ (bytes[17], XVirentolMessage::PayloadTypePCData);
    EXPECT_EQ (xword (frame, 19), 0x8202);
    EXPECT_EQ (bytes[5061], 0x05);
    EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (bytes, 5062));
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes + 25), "logo.png");
    EXPECT_EQ (std::memcmp (bytes + 61, image.data(), 5000), 0);
}

TEST_F (XVirentolOperationFixture, RemoteResetAndUDPRequests)
{
    juce::DatagramSocket listener (true);
    ASSERT_TRUE (listener.bindToPort (0, C_address));
    XUDPClient udp;
    udp.XstartClient();
    service.XsetUDPClient (&udp);
    service.udpPort = listener.getBoundPort();

    auto receive = [&listener]
    {
        juce::uint8 buffer[64] = {};
        return listener.waitUntilReady (true, 30000) == 1 ? Bytes (buffer, buffer + juce::jmax (0, listener.read (buffer, 64, false))) : Bytes();
    };

    // The device cannot be reached over TCP: the UDP reset still goes, and the answer is false.
    service.tcpPort = 1;
    HVTest::XLogCapture log ("virentolreset");
    EXPECT_FALSE (service.XsendRemoteResetRequest (&identity, true, false));
    auto datagram = receive();
    ASSERT_EQ (datagram.size(), 26u);
    EXPECT_EQ (datagram[4], XVirentolMessage::C_transportUDP);
    EXPECT_EQ (Bytes (datagram.begin() + 11, datagram.begin() + 17), Bytes (identity.mac, identity.mac + 6));
    EXPECT_EQ (datagram[20], 0x01);
    EXPECT_TRUE (log.XcontainsLine ("XsendRemoteResetRequest: Error sending TCP remote reset message to device!"));

    ASSERT_TRUE (service.XperformUdpTest (&identity));
    datagram = receive();
    ASSERT_EQ (datagram.size(), 26u);
    EXPECT_EQ (datagram[20], 0x37);

    service.XsetUDPClient (nullptr);
    EXPECT_FALSE (service.XsendDeviceInfoRequest());
    EXPECT_TRUE (log.XcontainsLine ("XVirentolService->XsendDeviceInfoRequest: UDP Client not available. Send Aborted!"));
    udp.XstopClient();
}

TEST_F (XVirentolOperationFixture, DeviceInformationRequestsFromManyHeartbeatsGoOutOncePerInterval)
{
    juce::DatagramSocket listener (true);
    ASSERT_TRUE (listener.bindToPort (0));      // broadcasts reach only a socket bound to any address
    XUDPClient udp;
    udp.XstartClient();
    service.XsetUDPClient (&udp);
    service.udpPort = listener.getBoundPort();
    service.infoRequestIntervalMs = 400;

    auto drain = [&listener]
    {
        int requests = 0;
        juce::uint8 buffer[64] = {};
        while (listener.waitUntilReady (true, 200) == 1 && listener.read (buffer, 64, false) > 0)
            requests += buffer[20] == 0x0E ? 1 : 0;
        return requests;
    };

    // Heartbeats of a hundred devices not yet known ask within the same moment.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE (service.XsendDeviceInfoRequest());
    const int burst = drain();
    EXPECT_GE (burst, 1);

    juce::Thread::sleep (450);
    EXPECT_TRUE (service.XsendDeviceInfoRequest());
    EXPECT_EQ (drain(), burst);

    service.XsetUDPClient (nullptr);
    udp.XstopClient();
}

TEST_F (XVirentolOperationFixture, TheHubraRecordsNTPFlagIsOnOnlyWhenItIsOne)
{
    juce::uint8 ntpByte = 0;
    device->cpuHandler = [&] (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply)
    {
        if (XVirentolCPUMessage::XgetCPUCommand (frame, size) != XVirentolCPUReadHubraInfo)
            return false;
        Bytes body (XVirentolCPUDeviceHubraInfoPayload::C_bodyLength, 0);
        body[0] = ntpByte;
        const juce::String zone ("Europe/Oslo");
        std::memcpy (body.data() + 1, zone.toRawUTF8(), (size_t) zone.length());
        const Bytes dns { 10, 77, 0, 53 };
        std::memcpy (body.data() + 81, dns.data(), 4);
        reply = xreplyWithBody (frame, body);
        return true;
    };

    struct Case { juce::uint8 byte; bool on; };
    for (const auto& c : { Case { 0, false }, Case { 1, true }, Case { 2, false }, Case { 0x80, false }, Case { 0xFF, false } })
    {
        ntpByte = c.byte;
        bool ntp = ! c.on;
        juce::String zone;
        juce::uint8 dns[4] = {};
        ASSERT_TRUE (service.XreadDeviceHubraInfo (&identity, ntp, zone, dns)) << (int) c.byte;
        EXPECT_EQ (ntp, c.on) << (int) c.byte;
        EXPECT_EQ (zone, "Europe/Oslo");
        EXPECT_EQ (Bytes (dns, dns + 4), (Bytes { 10, 77, 0, 53 }));
        client.XtimerCallback();
    }
}
