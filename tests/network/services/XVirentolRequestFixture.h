#pragma once

#include "model/identities/device/XVirentolDeviceID.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPClient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace HVTest
{
    using Bytes = std::vector<juce::uint8>;

    inline Bytes xbytes (const juce::MemoryBlock& block)
    {
        auto* data = static_cast<const juce::uint8*> (block.getData());
        return Bytes (data, data + block.getSize());
    }

    /** A reply frame as a device would send it: command | 0x8000, a body of bodyLength bytes,
        the given result code, stamped. */
    inline juce::MemoryBlock xreply (const juce::uint8* request, juce::uint8 resultCode, juce::uint32 bodyLength = 0)
    {
        juce::MemoryBlock frame (26 + bodyLength, true);
        auto* bytes = static_cast<juce::uint8*> (frame.getData());
        std::memcpy (bytes, request, 25);
        const auto length = 24 + bodyLength;
        bytes[1] = (juce::uint8) (length >> 8);
        bytes[2] = (juce::uint8) length;
        bytes[17] = 1;
        bytes[18] = resultCode;
        bytes[19] |= 0x80;
        bytes[length + 1] = 0x05;
        bytes[3] = XVirentolMessage::XcalculateChecksum (bytes, length);
        return frame;
    }

    /** One simulated Virentol device on its own address, and a service whose TCP client talks to
        it on the device's free port; a busy device is asked again after 20 ms, not 2 s. */
    struct XVirentolRequestFixture : ::testing::Test
    {
        explicit XVirentolRequestFixture (const char* address = "10.77.0.41", juce::uint8 lastMacByte = 0x41)
            : C_address (address), lastMacByte (lastMacByte) {}

        const char* C_address;
        juce::uint8 lastMacByte;

        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (HVTest::XaddNamespaceAddress (C_address));
            XSimulatedVirentolDevice::XConfig config;
            config.address = C_address;
            config.announceTo = C_address;      // its own heartbeats go nowhere else
            config.announcePort = 9;
            config.requestPort = 0;
            config.tcpPort = 0;
            config.heartbeatMs = 60000;
            config.lifetimeMs = 20000;
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, lastMacByte };
            std::memcpy (config.mac, mac, 6);
            device = std::make_unique<XSimulatedVirentolDevice> (config);
            ASSERT_TRUE (device->XstartDevice());

            identity.ipText = C_address;
            std::memcpy (identity.mac, mac, 6);

            client.replyWaitLimitMs = 1000;     // a cut-short reply fails fast
            client.XstartClient();
            service.XsetTCPClient (&client);
            service.tcpPort = device->XgetTCPPort();
            service.busyRetryDelayMs = 20;
        }

        void TearDown() override
        {
            service.XsetTCPClient (nullptr);
            client.XstopClient();
            if (device != nullptr)
                device->XstopDevice();
            XVirentolMessage::C_systemDevice = nullptr;
        }

        std::unique_ptr<XSimulatedVirentolDevice> device;
        XVirentolDeviceID identity;
        XTCPClient client;
        XVirentolService service;
    };
}
