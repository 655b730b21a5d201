#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "XBenchDialRoad.h"

#include "foundation/XThreadStop.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"
#include "network/services/XDevoziService.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XServerListener.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XTCPServer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

// A turned dial on its way to a Devozi device on loopback: the parameter proxy, its pooled
// processor, the Devozi service and its control connection, a device that answers "Ok".
namespace
{
    using HVBench::XnowMs;

    /** Answers "Ok" to every Devozi request and notes when each "Set" arrived. */
    struct XRecordingDevice : XServerListener
    {
        void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
        void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
        void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}

        void XtcpMessageHandler (int, juce::MemoryBlock& request, unsigned int length, juce::MemoryBlock& reply,
                                 unsigned int* replyLength, unsigned char*) override
        {
            const auto text = juce::String::fromUTF8 (static_cast<const char*> (request.getData()),
                                                      (int) juce::jmin ((size_t) length, request.getSize()));
            {
                const std::lock_guard<std::mutex> guard (mutex);
                arrivals.push_back ({ XnowMs(), text.fromLastOccurrenceOf (":", false, false).trimEnd() });
            }
            static const char ok[] = "\x1bOk /Dev/Mute:1\r";
            reply.replaceAll (ok, sizeof (ok) - 1);
            *replyLength = (unsigned int) sizeof (ok) - 1;
        }

        size_t XgetCount()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return arrivals.size();
        }

        std::mutex mutex;
        std::vector<std::pair<double, juce::String>> arrivals;
    };

    /** A Devozi device on loopback, the service's control client and a registry that knows the
        device without discovery. */
    struct XDialRig
    {
        XDialRig()
        {
            XNetworkTimerManager::XdeleteInstance();
            XProxyTickSource::XsetDefault (&tick);
            server = std::make_unique<XTCPServer> (0, XNetworkProtocolDevozi, ok, "127.0.0.1", 10);

            if (! ok)
                return;

            server->XaddListener (&device);
            server->startThread();
            client.XstartClient (nullptr, 0, false);
            XDevoziService::XgetInstance()->XsetControlClient (&client);
            identity.deviceID = 0x0200DE0000F1ull;
            identity.ipText = "127.0.0.1";
            identity.controlPort = (juce::uint32) server->XgetPort();
            registry.XsetDeviceLookup ([this] (juce::uint64 id) -> XDeviceID* { return id == identity.deviceID ? &identity : nullptr; });
        }

        ~XDialRig()
        {
            XProxyProcessorPool::XdeleteInstance();
            registry.XclearAll();
            XDevoziService::XgetInstance()->XsetControlClient (nullptr);
            client.XstopClient();

            if (server != nullptr)
            {
                server->XstopServer();
                server->stopThread (XThreadStop::C_limitMs);
            }

            XDevoziService::XresetForTesting();   // the benchmark runs its function more than once
            XProxyTickSource::XsetDefault (nullptr);
        }

        XDSPProxy::Ptr XmakeProxy (int parameterNumber)
        {
            XDSPQueltaParameterID id;
            id.XsetDSPType (QueltaDSPTypeDevozi);
            id.XsetDevoziProcessType (XDevoziProcessTypeDSP);
            id.XsetModuleDefinitionName ("GAIN");
            id.XsetModulePermID ((juce::uint16) (parameterNumber / 200 + 1));
            id.XsetDSPModType (3);
            id.XsetDSPChannelID (255);
            id.XsetDSPAuxID (0);
            id.XsetDSPParamID ((juce::uint8) (parameterNumber % 200));
            id.XsetDevicePhysicalID (identity.deviceID);
            id.XregenerateProxyKey();
            return registry.XgetOrCreateProxy (identity.deviceID, &id);
        }

        bool XwaitForArrivals (size_t count, int timeoutMs = 2000)
        {
            const auto until = XnowMs() + timeoutMs;

            while (device.XgetCount() < count && XnowMs() < until)
                juce::Thread::yield();

            return device.XgetCount() >= count;
        }

        bool ok = false;
        XProxyTickSource tick;
        XRecordingDevice device;
        std::unique_ptr<XTCPServer> server;
        XTCPDevoziClient client;
        XDevoziDeviceID identity;
        XDSPProxyManager registry;
    };

    void BM_DSPProxyFirstWriteReachesTheDevice (benchmark::State& state)
    {
        HVBench::XmeasureFirstWrites<XDialRig> (state, "cannot bind");
    }
    BENCHMARK (BM_DSPProxyFirstWriteReachesTheDevice)->Iterations (xbenchIterations (400))->UseRealTime()->Unit (benchmark::kMillisecond);

    void BM_DSPProxyDialTurnedFor2Seconds (benchmark::State& state)
    {
        HVBench::XmeasureDialTurnedFor2Seconds<XDialRig> (state, "cannot bind");
    }
    BENCHMARK (BM_DSPProxyDialTurnedFor2Seconds)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
}
