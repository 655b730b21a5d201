#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"

#include "model/ctl/blocks/bridge/XCTLBinaryIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLNumericIOModuleComponent.h"
#include "network/proxy/XDSPProxy.h"

#include <limits>
#include <optional>

using namespace HVTest;

namespace
{
    /** A proxy that records every value handed to it instead of writing to a device. */
    class XRecordingProxy : public XDSPProxy
    {
    public:
        bool XupdateNetwork (juce::var& value, bool force) override
        {
            written.push_back (value);
            forced = forced || force;
            return true;
        }

        std::vector<juce::var> written;
        bool forced = false;
    };

    juce::var xbytes (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;

        for (auto v : values)
            block.append (&v, 1);   // little-endian hosts: the low byte

        return juce::var (block);
    }

    enum class ProxyState { none, offline, online };

    /** One processing step: what arrives (void: nothing) and what must come out. */
    struct Step
    {
        juce::var input;                    // written to the Control input before the step
        juce::var device;                   // stored in the proxy as read from the device
        std::vector<juce::var> writes;      // values handed to the proxy during the step
        juce::var read;                     // the Read output after the step (void: not present)
        bool readUpdated = false;
        juce::StringArray reports;          // report texts of the step
    };

    struct Scenario
    {
        const char* name;
        int objectID;
        ProxyState proxy;
        bool inputConnected;
        std::vector<Step> steps;
        juce::var invalidDeviceValue {};    // a proxy value never marked as read from the device
    };

    constexpr int C_logic = 800000, C_numeric = 800001, C_bytes = 800006;
    constexpr int C_in = 10, C_out = 100;
    const juce::var C_none;

    const std::vector<Scenario> C_scenarios {
        { "logic: true at several steps writes DSP_MAX each time, reports once", C_logic, ProxyState::online, true, {
            { true, C_none, { 1 }, true, true, { "1" } },
            { true, C_none, { 1 }, true, false, {} },
            { true, C_none, { 1 }, true, false, {} },
            { false, C_none, { 0 }, false, true, { "0" } } } },
        { "logic: a device value between the ends is brought to one", C_logic, ProxyState::online, true, {
            { C_none, 5, { 1 }, true, true, { "1" } },
            { C_none, 0, { 0 }, false, true, { "0" } },
            { C_none, C_none, { 0 }, false, false, {} } } },
        { "logic: hostile device values saturate", C_logic, ProxyState::online, true, {
            { C_none, 1.0e300, { 1 }, true, true, { "1" } },
            { C_none, std::numeric_limits<double>::quiet_NaN(), { 0 }, false, true, { "0" } },
            { C_none, juce::var ((juce::int64) 1 << 40), { 1 }, true, true, { "1" } },
            { C_none, "junk", { 0 }, false, true, { "0" } },
            { C_none, xbytes ({ 7 }), { 0 }, false, false, {} } } },
        { "logic: an unconnected input writes nothing, Read still follows the device", C_logic, ProxyState::online, false, {
            { true, C_none, {}, C_none, false, {} },
            { true, 1, { 1 }, true, true, { "1" } } } },
        { "logic: an offline proxy is written nothing and read nothing", C_logic, ProxyState::offline, true, {
            { true, 0, {}, true, true, { "1" } } } },
        { "logic: no proxy, nothing at all", C_logic, ProxyState::none, true, {
            { true, 1, {}, C_none, false, {} } } },
        { "logic: a value the device never reported is not read", C_logic, ProxyState::online, true, {
            { C_none, C_none, {}, C_none, false, {} },
            { true, C_none, { 1 }, true, true, { "1" } } }, 1 },

        { "numeric: UI -80..10 onto DSP 0..900, not clamped", C_numeric, ProxyState::online, true, {
            { 0.0, C_none, { 800 }, C_none, false, {} },   // equal to the initial value: not forwarded
            { -80.0, C_none, { 0 }, -80.0, true, { "-80" } },
            { 10.0, C_none, { 900 }, 10.0, true, { "10" } },
            { 20.0, C_none, { 1000 }, 20.0, true, { "20" } },
            { 20.0, C_none, { 1000 }, 20.0, false, {} },
            { -35.25, C_none, { 447 }, -35.25, true, { "-35.25" } } } },   // 447.5 truncated
        { "numeric: the device value is mapped back and rewritten", C_numeric, ProxyState::online, true, {
            { C_none, 450, { 450 }, -35.0, true, { "-35" } },
            { C_none, C_none, { 450 }, -35.0, false, {} },
            { C_none, 900, { 900 }, 10.0, true, { "10" } } } },
        { "numeric: an unconnected input writes nothing", C_numeric, ProxyState::online, false, {
            { 5.0, C_none, {}, C_none, false, {} },
            { 5.0, 0, { 0 }, -80.0, true, { "-80" } } } },
        { "numeric: offline", C_numeric, ProxyState::offline, true, {
            { 5.0, 450, {}, 5.0, true, { "5" } } } },

        { "bytes: the same data twice is forwarded and reported twice", C_bytes, ProxyState::online, true, {
            { xbytes ({ 1, 0xab }), C_none, { xbytes ({ 1, 0xab }) }, xbytes ({ 1, 0xab }), true, { "01ab" } },
            { xbytes ({ 1, 0xab }), C_none, { xbytes ({ 1, 0xab }) }, xbytes ({ 1, 0xab }), true, { "01ab" } },
            { xbytes ({}), C_none, { xbytes ({}) }, xbytes ({}), true, { "" } } } },
        { "bytes: unchanged device data marks Read updated once", C_bytes, ProxyState::online, true, {
            { C_none, xbytes ({ 2, 3 }), {}, xbytes ({ 2, 3 }), true, { "0203" } },
            { C_none, xbytes ({ 2, 3 }), {}, xbytes ({ 2, 3 }), false, {} },
            { C_none, xbytes ({ 4 }), {}, xbytes ({ 4 }), true, { "04" } } } },
        { "bytes: an input without data is not forwarded", C_bytes, ProxyState::online, true, {
            { 7, C_none, {}, C_none, false, {} },
            { C_none, 7, {}, C_none, false, {} } } },
        { "bytes: offline", C_bytes, ProxyState::offline, true, {
            { xbytes ({ 9 }), xbytes ({ 8 }), {}, xbytes ({ 9 }), true, { "09" } } } },
    };
}

class CTLBridgeSteps : public XCTLFixture
{
protected:
    /** A bridge of that class, its Control on buffer 10 (or unconnected) and Read on 100, with
        the ranges of a two-state parameter (logic) or of a gain in dB on 0..900 (numeric). */
    XCTLIOModuleComponent* xbridge (int objectID, bool inputConnected)
    {
        auto* bridge = Xblock<XCTLIOModuleComponent> (objectID);

        if (bridge == nullptr)
            return nullptr;

        XsetBuffers (bridge, inputConnected ? C_in : 0, C_out);

        if (objectID == C_logic)
        {
            bridge->dspMinimum = 0;
            bridge->dspMaximum = 1;
        }
        else if (objectID == C_numeric)
        {
            bridge->uiMinimum = -80.0;
            bridge->uiMaximum = 10.0;
            bridge->uiStep = 0.5;
            bridge->dspMinimum = 0;
            bridge->dspMaximum = 900;
        }

        return bridge;
    }
};

TEST_F (CTLBridgeSteps, EachStepWritesTheControlAndReadsTheDevice)
{
    for (const auto& scenario : C_scenarios)
    {
        SCOPED_TRACE (scenario.name);
        auto* bridge = xbridge (scenario.objectID, scenario.inputConnected);
        ASSERT_NE (bridge, nullptr);

        XRecordingProxy proxy;
        proxy.XsetProxyOnlineStatus (scenario.proxy == ProxyState::online);
        proxy.XsetCurrentValue (scenario.invalidDeviceValue);

        if (scenario.proxy != ProxyState::none)
            bridge->XattachProxy (&proxy);

        XCTLTestEngine engine { bridge };
        const auto target = bridge->valueTarget;
        ASSERT_TRUE (target.startsWith ("/CTL/")) << target;

        for (size_t i = 0; i < scenario.steps.size(); ++i)
        {
            const auto& step = scenario.steps[i];
            SCOPED_TRACE ("step " + std::to_string (i));
            proxy.written.clear();
            engine.reports.clear();

            if (! step.input.isVoid())
                engine.Xset (C_in, step.input);

            if (! step.device.isVoid())
                proxy.XsetValueReadFromDevice (step.device);

            // The offline proxy stands for one that went offline after the device reported.
            if (scenario.proxy == ProxyState::offline)
                proxy.XsetProxyOnlineStatus (false);

            engine.Xrun();

            ASSERT_EQ (proxy.written.size(), step.writes.size());

            for (size_t w = 0; w < step.writes.size(); ++w)
                EXPECT_TRUE (XDSPProxy::XisSameValue (proxy.written[w], step.writes[w]))
                    << "write " << w << ": " << proxy.written[w].toString() << " for " << step.writes[w].toString();

            EXPECT_FALSE (proxy.forced);
            EXPECT_EQ (engine.XisPresent (C_out), ! step.read.isVoid());

            if (! step.read.isVoid())
                EXPECT_TRUE (XDSPProxy::XisSameValue (engine.Xget (C_out), step.read)) << engine.Xget (C_out).toString();

            EXPECT_EQ (engine.XwasUpdated (C_out), step.readUpdated);

            juce::StringArray expectedReports;

            for (const auto& text : step.reports)
                expectedReports.add (target + "=" + text);

            EXPECT_EQ (engine.reports.joinIntoString ("|"), expectedReports.joinIntoString ("|"));
            EXPECT_FALSE (bridge->XisUpdatePending());
        }

    }
}

TEST_F (CTLBridgeSteps, AZeroSpanWritesNothingButStillForwards)
{
    for (const bool uiSpanZero : { true, false })
    {
        auto* bridge = dynamic_cast<XCTLNumericIOModuleComponent*> (xbridge (C_numeric, true));
        ASSERT_NE (bridge, nullptr);

        if (uiSpanZero)
            bridge->uiMaximum = bridge->uiMinimum;
        else
            bridge->dspMaximum = bridge->dspMinimum;

        XRecordingProxy proxy;
        proxy.XsetProxyOnlineStatus (true);
        bridge->XattachProxy (&proxy);
        XCTLTestEngine engine { bridge };

        engine.Xset (C_in, 5.0);
        proxy.XsetValueReadFromDevice (3);
        engine.Xrun();

        EXPECT_TRUE (proxy.written.empty()) << uiSpanZero;
        EXPECT_EQ ((double) engine.Xget (C_out), 5.0) << "the input is forwarded; the unmappable read is not";
    }
}

TEST_F (CTLBridgeSteps, InitialisationStartsFromTheCurrentValue)
{
    // A logic bridge whose stored state is already true reports nothing when true arrives,
    // but still writes it; the byte-stream bridge starts empty whatever is stored.
    auto* logic = dynamic_cast<XCTLLogicIOModuleComponent*> (xbridge (C_logic, true));
    ASSERT_NE (logic, nullptr);
    ASSERT_TRUE (logic->XsetCurrentValue (9, 255, 0, 0, juce::var (true)));

    XRecordingProxy proxy;
    proxy.XsetProxyOnlineStatus (true);
    logic->XattachProxy (&proxy);
    XCTLTestEngine engine { logic };
    EXPECT_TRUE (logic->lastState);
    EXPECT_TRUE (logic->XisUpdatePending());
    EXPECT_EQ (logic->valueTarget, "/CTL/LIN____C/" + juce::String (logic->componentID) + "/9/255/0/0");

    engine.Xset (C_in, true);
    engine.Xrun();
    EXPECT_TRUE (engine.reports.isEmpty());
    ASSERT_EQ (proxy.written.size(), 1u);
    EXPECT_EQ ((int) proxy.written[0], 1);

    auto* bytes = dynamic_cast<XCTLBinaryIOModuleComponent*> (xbridge (C_bytes, true));
    ASSERT_NE (bytes, nullptr);
    bytes->heldData = juce::MemoryBlock ("stale", 5);
    bytes->XinitializeProcessControl();
    EXPECT_TRUE (bytes->heldData.isEmpty());
}

TEST (DSPProxy, DropsRepeatsAndGoingOfflineInvalidatesTheValue)
{
    XDSPProxy::Ptr held (new XDSPProxy());
    auto& proxy = *held;
    proxy.XsetProxyOnlineStatus (true);
    proxy.XsetValueReadFromDevice (juce::var (1));
    EXPECT_TRUE (proxy.XisValueValid());

    XLogCapture log;
    juce::var same (1), otherKind (1.0);
    EXPECT_TRUE (proxy.XupdateNetwork (same, false));
    EXPECT_EQ (proxy.XgetWriteState(), QueltaDSPWriteState::idle) << "a repeat starts no write";

    // A proxy of no device family has nowhere to write: the write fails, says why and leaves
    // the proxy idle again.
    EXPECT_TRUE (proxy.XupdateNetwork (otherKind, false));
    const auto until = juce::Time::getMillisecondCounter() + 30000;

    while ((proxy.useCount.load() > 0 || proxy.XgetWriteState() != QueltaDSPWriteState::idle)
           && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep (5);

    EXPECT_EQ (proxy.XgetWriteState(), QueltaDSPWriteState::idle);
    EXPECT_TRUE (log.XcontainsLine ("XDSPProxy->xDSPWrite: the parameter has no device family; writing is not available"));

    EXPECT_TRUE (XDSPProxy::XisSameValue (xbytes ({ 1, 2 }), xbytes ({ 1, 2 })));
    EXPECT_TRUE (XDSPProxy::XisSameValue (xbytes ({}), xbytes ({})));
    EXPECT_FALSE (XDSPProxy::XisSameValue (xbytes ({ 1 }), xbytes ({ 1, 2 })));
    EXPECT_FALSE (XDSPProxy::XisSameValue (xbytes ({ 1 }), juce::var (1)));
    EXPECT_FALSE (XDSPProxy::XisSameValue (juce::var (true), juce::var (1)));

    proxy.XsetProxyOnlineStatus (false);
    EXPECT_FALSE (proxy.XisValueValid());
    EXPECT_TRUE (XDSPProxy::XisSameValue (proxy.XgetCurrentValue(), otherKind)) << "the value itself is kept";
}
