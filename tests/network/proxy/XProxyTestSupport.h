#pragma once

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceListener.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/support/XLogCapture.h"
#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XListenerGate.h"
#include "network/proxy/XProxyClock.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"

#include <gtest/gtest.h>
#include <mutex>

namespace HVTest
{
    /** The message-thread lock as a plain recursive mutex: the managers' listener calls are
        serialised without a running message loop, and posted calls run at once. */
    class XSerialListenerGate : public XListenerGate
    {
    public:
        bool XrunLocked (const std::function<void()>& call) override
        {
            if (XisClosed())
                return false;

            const std::lock_guard<std::recursive_mutex> guard (mutex);
            call();
            return true;
        }

        bool XpostLocked (const void*, std::function<void()> call) override
        {
            return XrunLocked (call);
        }

    private:
        std::recursive_mutex mutex;
    };

    /** A clock the test sets. */
    class XManualClock : public XProxyClock
    {
    public:
        juce::int64 XgetMilliseconds() const override   { return now.load(); }
        std::atomic<juce::int64> now { 1700000000000 };
    };

    /** Records what a proxy manager tells its listeners, as "added 7", "removed 7", "updated 7". */
    class XRecordingProxyListener : public XProxyListener
    {
    public:
        void XproxyAddedHandler (XBaseProxy* p) override    { xrecord ("added", p); }
        void XproxyRemovedHandler (XBaseProxy* p) override  { xrecord ("removed", p); }
        void XproxyUpdatedHandler (XBaseProxy* p) override  { xrecord ("updated", p); }

        juce::StringArray XgetEvents() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return events;
        }

    private:
        void xrecord (const char* what, XBaseProxy* p)
        {
            auto* device = dynamic_cast<XDeviceProxy*> (p);
            const std::lock_guard<std::mutex> guard (mutex);
            events.add (juce::String (what) + " " + juce::String (device != nullptr ? device->XgetDeviceIDValue() : 0));
        }

        mutable std::mutex mutex;
        juce::StringArray events;
    };

    /** Records what the registry tells its listeners. */
    class XRecordingDeviceListener : public XPhysicalDeviceListener
    {
    public:
        void XdeviceAddedHandler (XComponent* d) override       { xrecord ("added", d); }
        void XdeviceRemovedHandler (XComponent* d) override     { xrecord ("removed", d); }
        void XdeviceDanteAddedHandler (XComponent* d) override  { xrecord ("dante", d); }

        void xrecord (const char* what, XComponent* d)
        {
            auto* device = dynamic_cast<XPhysicalDevice*> (d);
            events.add (juce::String (what) + " " + juce::String (device != nullptr ? device->XgetProxyDeviceID() : 0));
        }

        juce::StringArray events;
    };

    /** Delivers the pending action and change messages (up to the given time). */
    inline void XpumpMessages (int milliseconds = 20)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /**
        The frame of every proxy test: a manual network tick as the default tick, a serial
        listener gate, a captured log (which also holds the data folder, so "Devices.xml" goes
        there), the embedded catalogue, and a fresh pool and registry afterwards.
    */
    class XProxyFixture : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            if (! catalogueLoaded)
            {
                XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
                XDefinitionLibraryManager::XcleanupLibraries();
                catalogueLoaded = XDefinitionLibraryManager::XloadEmbeddedLibraries();
            }
        }

        void SetUp() override
        {
            ASSERT_TRUE (catalogueLoaded);
            XProxyTickSource::XsetDefault (&tick);
            XListenerGate::XsetDefault (&gate);

            // Commands an earlier test left in the program's pool hold proxies that test may have
            // deleted since; this test's tear-down would release them.
            if (auto* left = XProxyProcessorPool::XgetExistingInstance())
                EXPECT_EQ (left->XgetNumInUse(), 0) << "an earlier test left commands in the processor pool";
            log = std::make_unique<XLogCapture> ("proxy");
            XSystemSetting::C_Singleton.OFFLINE_TORANCE = 3;
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
        }

        void TearDown() override
        {
            XPhysicalDeviceManager::XdeleteInstance();
            XProxyProcessorPool::XdeleteInstance();
            XpumpMessages (5);
            XListenerGate::XsetDefault (nullptr);
            XProxyTickSource::XsetDefault (nullptr);
            log.reset();
        }

        /** Ticks n times. */
        void Xtick (int n = 1)
        {
            for (int i = 0; i < n; ++i)
                tick.XtickNow();
        }

        /** A Virentol identity of the given model. */
        static std::unique_ptr<XVirentolDeviceID> XmakeVirentol (juce::uint64 id, const juce::String& model = "VIRENTOL-A0808",
                                                                  const juce::String& name = {})
        {
            auto identity = std::make_unique<XVirentolDeviceID>();
            identity->deviceID = id;
            identity->modelName = model;
            identity->name = name.isEmpty() ? "Dev-" + juce::String (id) : name;

            for (int i = 0; i < 6; ++i)
                identity->mac[i] = (juce::uint8) (id >> (8 * (5 - i)));

            return identity;
        }

        static std::unique_ptr<XDevoziDeviceID> XmakeDevozi (juce::uint64 id, const juce::String& model = "DEVOZI-TL1616")
        {
            auto identity = std::make_unique<XDevoziDeviceID>();
            identity->deviceID = id;
            identity->modelName = model;
            identity->name = "Devozi-" + juce::String (id);
            return identity;
        }

        XProxyTickSource tick;
        XSerialListenerGate gate;
        std::unique_ptr<XLogCapture> log;
        static inline bool catalogueLoaded = false;
    };
}
