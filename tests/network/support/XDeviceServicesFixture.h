#pragma once

#include "network/support/XMessageThreadWait.h"

#include "foundation/XThreadStop.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/services/XDevoziService.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/transport/XUDPVirentolServer.h"

namespace HVTest
{
    /**
        The real Devozi and Virentol services on UDP servers of free ports, connected to the real
        managers and the registry through the start-up's one connection call, on the fixture's
        hand-driven tick.

        A test's SetUp calls XstartServices (after anything it sets on the control client), adds
        its own clients, then calls XstartServers; its TearDown drops its devices, then calls
        XstopServers and XstopServices.
    */
    class XDeviceServicesFixture : public XMessageThreadGateFixture
    {
    protected:
        /** Fresh services; the Devozi control client started and handed to its service, which
            fetches the information of each device it hears. */
        void XstartServices (const juce::uint8* ownMac)
        {
            XVirentolService::XresetForTesting();
            XDevoziService::XresetForTesting();
            devoziService = XDevoziService::XgetInstance();
            virentolService = XVirentolService::XgetInstance();
            ASSERT_NE (devoziService, nullptr);
            ASSERT_NE (virentolService, nullptr);

            devoziService->XsetSystemMac (ownMac);
            control.replyTimeoutMs = 2000;
            control.XstartClient (nullptr, 0, false);
            devoziService->XsetControlClient (&control);
            devoziService->fetchDeviceInfo = true;
        }

        /** The managers connected to the services, and a server of a free port for each. */
        void XstartServers()
        {
            XconnectProxyManagersToServices (&tick);

            bool ok = false;
            devoziServer = std::make_unique<XUDPDevoziServer> (0, ok);
            ASSERT_TRUE (ok);
            devoziServer->XaddListener (devoziService);
            devoziServer->startThread();

            virentolServer = std::make_unique<XUDPVirentolServer> (0, ok);
            ASSERT_TRUE (ok);
            virentolServer->XaddListener (virentolService);
            virentolServer->startThread();
        }

        /** Stops both servers' threads, then disconnects the managers. */
        void XstopServers()
        {
            for (auto* server : { (XUDPServer*) devoziServer.get(), (XUDPServer*) virentolServer.get() })
                if (server != nullptr)
                {
                    server->XstopServer();
                    server->stopThread (XThreadStop::C_limitMs);
                }

            XdisconnectProxyManagersFromServices();
        }

        /** Stops the Devozi service's clients and makes both services creatable again. */
        void XstopServices()
        {
            if (devoziService != nullptr)
                devoziService->XstopClient();

            XDevoziService::XresetForTesting();
            XVirentolService::XresetForTesting();
        }

        /** Online as the registry's device sees it. */
        static bool XisOnline (juce::uint64 id)
        {
            auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
            return device != nullptr && device->XgetDeviceProxy() != nullptr && device->XgetDeviceProxy()->XisProxyOnline();
        }

        XDevoziService* devoziService = nullptr;
        XVirentolService* virentolService = nullptr;
        XTCPDevoziClient control;
        std::unique_ptr<XUDPDevoziServer> devoziServer;
        std::unique_ptr<XUDPVirentolServer> virentolServer;
    };
}
