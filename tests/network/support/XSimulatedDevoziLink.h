#pragma once

#include "model/identities/device/XDevoziDeviceID.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XTCPDevoziClient.h"

#include <gtest/gtest.h>

namespace HVTest
{
    /**
        One simulated Devozi device on an address of its own (its heartbeats go nowhere, its
        store keeps what it is sent) and the Devozi service's control client talking to it: what
        a test of the service's requests, or of a proxy sending them, stands on.

        XstartLink asserts (call it with ASSERT_NO_FATAL_FAILURE); XstopLink undoes it and may be
        called twice. A request handler set before the start answers first.
    */
    struct XSimulatedDevoziLink
    {
        void XstartLink (const char* address, int lifetimeMs, juce::uint32 replyTimeoutMs, int busyRetryDelayMs)
        {
            linkAddress = address;
            ASSERT_TRUE (XaddNamespaceAddress (address));
            device = std::make_unique<XSimulatedDevoziDevice> (XSimulatedDevoziDevice::XquietConfig (address, lifetimeMs));
            if (requestHandler)
                device->requestHandler = requestHandler;
            ASSERT_TRUE (device->XstartDevice());
            client.replyTimeoutMs = replyTimeoutMs;
            client.busyRetryDelayMs = busyRetryDelayMs;
            client.XstartClient (nullptr, 0, false);
            XDevoziService::XgetInstance()->XsetControlClient (&client);
        }

        void XstopLink()
        {
            if (auto* service = XDevoziService::XgetExistingInstance())
                service->XsetControlClient (nullptr);
            client.XstopClient();
            if (device != nullptr)
                device->XstopDevice();
        }

        /** An identity of the device at its address and control port. */
        void XfillIdentity (XDevoziDeviceID& identity, juce::uint64 deviceID) const
        {
            identity.deviceID = deviceID;
            identity.ipText = linkAddress;
            identity.controlPort = (juce::uint32) device->XgetControlPort();
        }

        XSimulatedDevoziStore& store()   { return device->XgetStore(); }

        std::function<bool (QueltaDevoziCommandID, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&, juce::MemoryBlock&)>
            requestHandler;
        juce::String linkAddress;
        std::unique_ptr<XSimulatedDevoziDevice> device;
        XTCPDevoziClient client;
    };
}
