#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"

namespace
{
    class XRecordingListener : public XLuaDeviceDriverListener
    {
    public:
        explicit XRecordingListener (juce::String n, std::vector<juce::String>& calls) : name (std::move (n)), log (calls) {}

        void XLuaDeviceDriverDataUpdated (XDSPGenericParameterID*, juce::var& value, bool create) override
        {
            log.push_back (name + " updated " + value.toString() + (create ? " create" : ""));

            if (removeOnCall != nullptr)
                removeOnCall->XremoveListener (this);
        }

        void XLuaDeviceDriverDataGetState (XDSPGenericParameterID*, juce::var& value) override
        {
            log.push_back (name + " get");
            value = name;
        }

        void XLuaDeviceDriverZuvovazLogUpdated (juce::String& text) override   { log.push_back (name + " log " + text); }

        juce::String name;
        std::vector<juce::String>& log;
        XLuaDeviceDriverManager* removeOnCall = nullptr;
    };

    class LuaDriverManagerTest : public ::testing::Test
    {
    protected:
        void TearDown() override    { XLuaDeviceDriverManager::XdeleteInstance(); }

        static XLuaDeviceDriverManager& Xmanager()   { return *XLuaDeviceDriverManager::XgetInstance(); }

        static bool Xregister (juce::String address, juce::String& error)
        {
            return Xmanager().XregisterLuaDeviceDriverProcessing (address, nullptr, nullptr, error);
        }
    };
}

TEST_F (LuaDriverManagerTest, OneProcessorPerAddress)
{
    juce::String error;
    ASSERT_TRUE (Xregister ("192.168.1.20", error));
    EXPECT_TRUE (error.isEmpty());
    auto* first = Xmanager().XgetLuaDeviceDriverProcessor ("192.168.1.20");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->processorID, 1u);
    EXPECT_EQ (first->getThreadName(), "LuaDriverProcessor");
    EXPECT_EQ (first->XgetNumListeners(), 1);

    EXPECT_FALSE (Xregister ("192.168.1.20", error));
    EXPECT_EQ (error, "Device Driver already registered for IP address : 192.168.1.20");
    EXPECT_EQ (Xmanager().XgetLuaDeviceDriverProcessor ("192.168.1.20"), first);

    for (auto* bad : { "0.0.0.0", "not an address", "192.168.1", "" })
    {
        error.clear();
        EXPECT_FALSE (Xregister (bad, error)) << bad;
        EXPECT_EQ (error, "Device Driver already registered for IP address : " + juce::String (bad));
    }

    EXPECT_EQ (Xmanager().XgetLuaDeviceDriverProcessor ("192.168.1.21"), nullptr);
    EXPECT_EQ (Xmanager().XgetLuaDeviceDriverProcessor ("garbage"), nullptr);
    EXPECT_EQ (Xmanager().XgetNumProcessors(), 1);
}

TEST_F (LuaDriverManagerTest, ClearingReleasesAddressesAndIDs)
{
    juce::String error;
    ASSERT_TRUE (Xregister ("10.0.0.1", error));
    ASSERT_TRUE (Xregister ("10.0.0.2", error));

    const auto started = juce::Time::getMillisecondCounter();
    Xmanager().XclearAllLuaDeviceDriverProcessing();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, HVTest::C_hangMilliseconds);   // the threads end, none hangs
    EXPECT_EQ (Xmanager().XgetNumProcessors(), 0);
    EXPECT_EQ (Xmanager().XgetLuaDeviceDriverProcessor ("10.0.0.1"), nullptr);

    ASSERT_TRUE (Xregister ("10.0.0.1", error));
    const auto id = Xmanager().XgetLuaDeviceDriverProcessor ("10.0.0.1")->processorID;
    EXPECT_TRUE (id == 1u || id == 2u);   // an ID the clear released

    Xmanager().XclearAllLuaDeviceDriverProcessing();
    Xmanager().XclearAllLuaDeviceDriverProcessing();   // nothing left to clear
}

TEST_F (LuaDriverManagerTest, InertProcessor)
{
    juce::String error;
    ASSERT_TRUE (Xregister ("10.0.0.3", error));
    auto* processor = Xmanager().XgetLuaDeviceDriverProcessor ("10.0.0.3");
    EXPECT_TRUE (processor->waitForThreadToExit (5000));
    EXPECT_FALSE (processor->isTimerRunning());

    juce::MemoryBlock data ("abc", 3);
    bool keep = true;
    processor->XtcpLuaMessageHandler (1, 2, data, 3);
    processor->XudpLuaMessageHandler (1, data, 3);
    processor->XURLCompleted (1, "u", true, 200, keep, "r");
    processor->XwriteValue (nullptr, 5);
    processor->timerCallback();
    EXPECT_FALSE (processor->isTimerRunning());
}

TEST_F (LuaDriverManagerTest, EventsReachEveryListenerLastAddedFirst)
{
    std::vector<juce::String> calls;
    XRecordingListener a ("a", calls), b ("b", calls), c ("c", calls);

    juce::var value (1);
    Xmanager().XLuaDeviceDriverDataUpdated (nullptr, value, false);   // no listener: nothing
    EXPECT_TRUE (calls.empty());

    Xmanager().XaddListener (&a);
    Xmanager().XaddListener (&b);
    Xmanager().XaddListener (&b);
    Xmanager().XaddListener (&c);

    // b removes itself while it is called; a is still called after it.
    b.removeOnCall = &Xmanager();
    Xmanager().XLuaDeviceDriverDataUpdated (nullptr, value, true);
    EXPECT_EQ (calls, (std::vector<juce::String> { "c updated 1 create", "b updated 1 create", "a updated 1 create" }));

    calls.clear();
    juce::String text ("hello");
    Xmanager().XLuaDeviceDriverZuvovazLogUpdated (text);
    EXPECT_EQ (calls, (std::vector<juce::String> { "c log hello", "a log hello" }));

    juce::var state;
    Xmanager().XLuaDeviceDriverDataGetState (nullptr, state);
    EXPECT_EQ (state.toString(), "a");
}
