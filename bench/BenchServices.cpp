#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "model/identities/device/XDevoziDeviceID.h"
#include "foundation/XThreadStop.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/services/XDevoziService.h"
#include "network/services/XVirentolService.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XServerListener.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XTCPServer.h"
#include "network/virentol/XVirentolMessage.h"

#include <cstdlib>
#include <cstring>

namespace
{
    /** A device that acknowledges every request: a bare frame for Virentol, "Ok" for Devozi. */
    struct XAcknowledgingDevice : XServerListener
    {
        void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
        void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
        void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}
        void XtcpMessageHandler (int, juce::MemoryBlock& request, unsigned int, juce::MemoryBlock& reply, unsigned int* replyLength,
                                 unsigned char*) override
        {
            auto* in = static_cast<const juce::uint8*> (request.getData());
            if (in[0] == 0x1B)
            {
                static const char ok[] = "\x1bOk /Dev/Mute:1\r";
                reply.replaceAll (ok, sizeof (ok) - 1);
                *replyLength = (unsigned int) sizeof (ok) - 1;
                return;
            }
            juce::uint8 bare[20] = {};
            std::memcpy (bare, in, 19);
            bare[1] = 0;
            bare[2] = 18;
            bare[19] = 0x05;
            bare[3] = XVirentolMessage::XcalculateChecksum (bare, 18);
            reply.replaceAll (bare, sizeof (bare));
            *replyLength = sizeof (bare);
        }
    };

    // One parameter write to a Virentol device and its acknowledgement: the service addresses and
    // stamps the frame, the TCP client writes it on the cached connection and reads the reply, and
    // the reply's length, checksum and result code are checked.
    void BM_VirentolParameterWriteRoundTrip (benchmark::State& state)
    {
        if (! HVBench::XisIsolated (state))
            return;
        XNetworkTimerManager::XdeleteInstance();
        XAcknowledgingDevice device;
        bool ok = false;
        XTCPServer server (0, XNetworkProtocolVirentol, ok, "127.0.0.1", 10);
        if (! ok)
        {
            state.SkipWithError ("cannot bind");
            return;
        }
        server.XaddListener (&device);
        server.startThread();
        XTCPClient client;
        client.XstartClient();
        XVirentolService service;
        service.XsetTCPClient (&client);
        service.tcpPort = server.XgetPort();
        XVirentolDeviceID identity;
        identity.ipText = "127.0.0.1";
        XDSPQueltaParameterID parameter;
        parameter.XsetModuleDefinitionName ("GAIN");
        parameter.XsetModulePermID (12);
        int value = 0;
        for (auto _ : state)
            if (! service.XsendDSPWriteCommand (&identity, &parameter, ++value))
            {
                state.SkipWithError ("write failed");
                break;
            }
        state.SetItemsProcessed ((int64_t) state.iterations());
        service.XsetTCPClient (nullptr);
        client.XstopClient();
        server.XstopServer();
        server.stopThread (XThreadStop::C_limitMs);
    }
    BENCHMARK (BM_VirentolParameterWriteRoundTrip)->UseRealTime();

    // One parameter write to a Devozi device and its "Ok" over the control connection.
    void BM_DevoziParameterWriteRoundTrip (benchmark::State& state)
    {
        if (! HVBench::XisIsolated (state))
            return;
        XNetworkTimerManager::XdeleteInstance();
        XAcknowledgingDevice device;
        bool ok = false;
        XTCPServer server (0, XNetworkProtocolDevozi, ok, "127.0.0.1", 10);
        if (! ok)
        {
            state.SkipWithError ("cannot bind");
            return;
        }
        server.XaddListener (&device);
        server.startThread();
        XTCPDevoziClient client;
        client.XstartClient (nullptr, 0, false);
        XDevoziService::XgetInstance()->XsetControlClient (&client);
        XDevoziDeviceID identity;
        identity.deviceID = 1;
        identity.ipText = "127.0.0.1";
        identity.controlPort = (juce::uint32) server.XgetPort();
        int value = 0;
        for (auto _ : state)
            if (! XDevoziService::XsendDSPWrite (&identity, "/Dev/Mute", ++value))
            {
                state.SkipWithError ("write failed");
                break;
            }
        state.SetItemsProcessed ((int64_t) state.iterations());
        XDevoziService::XgetInstance()->XsetControlClient (nullptr);
        client.XstopClient();
        server.XstopServer();
        server.stopThread (XThreadStop::C_limitMs);
        XDevoziService::XresetForTesting();   // the benchmark runs this function more than once
    }
    BENCHMARK (BM_DevoziParameterWriteRoundTrip)->UseRealTime();
}
