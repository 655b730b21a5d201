#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "XBenchDialRoad.h"

#include "foundation/XThreadStop.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "network/XNetworkClassRegistry.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"
#include "network/services/XGenericDSPService.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XTCPGenericClient.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

// A turned dial on its way to a device of a user-described protocol on loopback: the parameter
// proxy, its pooled processor, the user-protocol service and its TCP client, a device that notes
// when each "SET <key> <value>\r" frame arrived.
namespace
{
    using HVBench::XnowMs;

    /** Accepts one connection and notes the arrival time and value of each frame. */
    struct XFrameRecorder : juce::Thread
    {
        XFrameRecorder() : juce::Thread ("Benchmark user-protocol device")
        {
            ok = listener.createListener (0, "127.0.0.1");
            startThread();
        }

        ~XFrameRecorder() override
        {
            signalThreadShouldExit();
            listener.close();
            stopThread (XThreadStop::C_limitMs);
        }

        void run() override
        {
            std::unique_ptr<juce::StreamingSocket> connection;
            juce::String pending;
            const auto until = XnowMs() + 60000;

            while (! threadShouldExit() && XnowMs() < until)
            {
                if (connection == nullptr)
                {
                    if (listener.waitUntilReady (true, 10) == 1)
                        connection.reset (listener.waitForNextConnection());
                    continue;
                }

                if (connection->waitUntilReady (true, 10) != 1)
                    continue;

                char buffer[2048];
                const int got = connection->read (buffer, (int) sizeof (buffer), false);

                if (got <= 0)
                {
                    connection.reset();
                    continue;
                }

                const auto now = XnowMs();
                pending += juce::String::fromUTF8 (buffer, got);

                while (pending.containsChar ('\r'))
                {
                    const auto frame = pending.upToFirstOccurrenceOf ("\r", false, false);
                    pending = pending.fromFirstOccurrenceOf ("\r", false, false);
                    const std::lock_guard<std::mutex> guard (mutex);
                    arrivals.push_back ({ now, frame.fromLastOccurrenceOf (" ", false, false) });
                }
            }
        }

        size_t XgetCount()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return arrivals.size();
        }

        bool ok = false;
        juce::StreamingSocket listener;
        std::mutex mutex;
        std::vector<std::pair<double, juce::String>> arrivals;
    };

    juce::uint32 C_benchProtocolID = 2997000;

    struct XGenericRig
    {
        XGenericRig()
        {
            // The registry makes user-protocol proxies through the object factory.
            XregisterNetworkClasses();
            XNetworkTimerManager::XdeleteInstance();
            XProxyTickSource::XsetDefault (&tick);

            if (! device.ok)
                return;

            auto made = std::make_unique<XGenericProtocolDefinition>();
            made->definitionID = ++C_benchProtocolID;
            made->name = "Benchmark protocol " + juce::String (C_benchProtocolID);
            auto element = juce::parseXML ("<DEFINITION REMOTE_PORT=\"" + juce::String (device.listener.getBoundPort())
                                           + "\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d\">"
                                             "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"8\" NAME=\"Key\" DEFAULT=\"0\"/>"
                                             "<MSG ID=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"SET \"/>"
                                             "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
                                             "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
                                             "</DEFINITION>");
            made->protocolDescription.XloadXML (element.get());
            definition = made.get();

            if (! XDefinitionLibraryManager::XaddDefinition (std::move (made)))
                return;

            XGenericDSPService::XresetForTesting();
            service = XGenericDSPService::XgetInstance();
            client.idleTimeoutMs = 500;
            client.XstartClient();
            service->XsetTCPClient (&client);
            juce::String error;
            ok = service->XregisterGenericProtocolProcessing ("127.0.0.1", &definition->protocolDescription, nullptr, error);
        }

        ~XGenericRig()
        {
            XProxyProcessorPool::XdeleteInstance();
            registry.XclearAll();

            if (service != nullptr)
            {
                service->XclearAllGenericProtocolProcessing();
                service->XsetTCPClient (nullptr);
            }

            client.XstopClient();
            XGenericDSPService::XresetForTesting();   // the benchmark runs its function more than once
            XProxyTickSource::XsetDefault (nullptr);
        }

        XDSPProxy::Ptr XmakeProxy (int key)
        {
            XDSPGenericParameterID id;
            id.protocolID = definition->definitionID;
            id.writeMessageID = 1;
            id.deviceIP = "127.0.0.1";
            id.XaddKeyAttr ((juce::int32) key);
            id.XregenerateProxyKey();
            return registry.XgetOrCreateProxy (id.XgetDevicePhysicalID(), &id);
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
        XFrameRecorder device;
        XGenericProtocolDefinition* definition = nullptr;
        XGenericDSPService* service = nullptr;
        XTCPGenericClient client;
        XDSPProxyManager registry;
    };

    void BM_GenericProxyFirstWriteReachesTheDevice (benchmark::State& state)
    {
        HVBench::XmeasureFirstWrites<XGenericRig> (state, "cannot register the protocol");
    }
    BENCHMARK (BM_GenericProxyFirstWriteReachesTheDevice)->Iterations (xbenchIterations (400))->UseRealTime()->Unit (benchmark::kMillisecond);

    void BM_GenericProxyDialTurnedFor2Seconds (benchmark::State& state)
    {
        HVBench::XmeasureDialTurnedFor2Seconds<XGenericRig> (state, "cannot register the protocol");
    }
    BENCHMARK (BM_GenericProxyDialTurnedFor2Seconds)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
}
