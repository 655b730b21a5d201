#include "XControlTestSupport.h"

#include "model/controls/graph/XControlGraphComponent.h"
#include "model/identities/parameter/XControlGraphID.h"

using namespace HVTest;

namespace
{
    using Graph = XControlGraphComponent;

    std::unique_ptr<Graph> xgraph()
    {
        XregisterModelClasses();
        return std::unique_ptr<Graph> (dynamic_cast<Graph*> (XBaseObject::XcreateObject ((QueltaObjectID) 112010, nullptr, nullptr)));
    }

    struct XRecordingGraphView : public XControlGraphComponentListener
    {
        void XcontrolGraphComponentValueChangedHandler (XBaseObject*, QueltaControlGraphType type) override { types.add ((int) type); }
        juce::Array<int> types;
    };

    /** A parametric equaliser set on module "Gains" with gain 0, frequency 1, bandwidth 2 and
        bypass 3 (or no bandwidth). */
    std::unique_ptr<XControlGraphID> xeqSet (int bands, bool withBandwidth = true)
    {
        auto set = std::make_unique<XControlGraphID>();
        set->graphType = QueltaControlGraphTypePeakingEQ;
        set->graphModuleDefinitionName = "Gains";
        set->graphModulePermID = 7;
        set->paramID[XControlGraphID::gainSlot] = 0;
        set->paramID[XControlGraphID::frequencySlot] = 1;
        set->paramID[XControlGraphID::bandSlot] = withBandwidth ? 2 : -1;
        set->paramID[XControlGraphID::bypassSlot] = 3;
        set->numOfBand = (juce::uint8) bands;
        return set;
    }

    int xcount (Graph& graph, int type)
    {
        int n = 0;

        for (auto& list : graph.bandParameters[type])
            n += list.size();

        return n;
    }
}

class ControlGraph : public XControlFixture
{
protected:
    XFakeProxyRegistry registry;
};

TEST_F (ControlGraph, BandCountsFollowTheTypeLimits)
{
    auto graph = xgraph();
    ASSERT_TRUE (graph->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));

    for (int type : { 0, 3, 7, 8, 9 })
    {
        graph->graphParameters[(size_t) type] = std::make_unique<XControlGraphID>();
        graph->graphParameters[(size_t) type]->graphType = (QueltaControlGraphType) type;
    }

    graph->XsetNumberOfFrequencyBand (0);
    EXPECT_EQ (graph->bandCounts, (std::array<juce::uint8, 10> { 1, 0, 0, 1, 0, 0, 0, 10, 1, 1 }));
    graph->XsetNumberOfFrequencyBand (40);
    EXPECT_EQ (graph->bandCounts, (std::array<juce::uint8, 10> { 8, 0, 0, 1, 0, 0, 0, 31, 10, 10 }));
}

TEST_F (ControlGraph, ExpansionMakesOneIdentityPerBandAndFunctionParameter)
{
    auto graph = xgraph();
    ASSERT_TRUE (graph->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    graph->graphParameters[0] = xeqSet (5);
    graph->xexpandDSPParameterBasedOnBand (0);
    EXPECT_EQ (xcount (*graph, 0), 20);
    EXPECT_EQ ((int) graph->bandParameters[0][0][4]->XgetDSPAuxID(), 4);
    EXPECT_EQ ((int) graph->bandParameters[0][0][4]->XgetDSPChannelID(), 255);
    EXPECT_NE (graph->bandDefinitions[0][0], nullptr);

    graph->graphParameters[0] = xeqSet (5, false);
    graph->xexpandDSPParameterBasedOnBand (0);
    EXPECT_EQ (xcount (*graph, 0), 15);
}

TEST_F (ControlGraph, CustomFIRBandsShareOneIdentity)
{
    XLogCapture log ("graph-fir");
    auto graph = xgraph();
    ASSERT_TRUE (graph->XaddDSPParameter (XmakeOwnParameter ("Gains", 0, 0x31)));
    graph->XsetFirInfo (9);
    graph->XsetFirInfo (10);
    EXPECT_EQ (graph->graphParameters[9]->graphModulePermID, 9);
    EXPECT_TRUE (log.XcontainsLine ("XControlGraphComponent::XsetFirInfo: Duplicate graph type definition ID:9"));

    graph->XsetNumberOfFrequencyBand (6);
    ASSERT_EQ (graph->bandParameters[9][11].size(), 6);
    EXPECT_EQ (graph->bandKeys[9].size(), 1u);

    ASSERT_TRUE (graph->xremapAllDSPProxy());
    ASSERT_EQ (graph->bandProxies[9][11].size(), 6);
    auto* proxy = static_cast<XFakeDSPProxy*> (graph->bandProxies[9][11][0]);
    EXPECT_EQ (proxy, graph->bandProxies[9][11][5]);   // one shared proxy

    XRecordingGraphView view;
    graph->XaddGraphListener (&view);
    juce::MemoryBlock coefficients ("abc", 3);
    proxy->Xreport (juce::var (coefficients));
    EXPECT_EQ (graph->bandData[9][11][0], coefficients);
    EXPECT_TRUE (graph->bandData[9][11][1].isEmpty());
    EXPECT_EQ (view.types, juce::Array<int> ({ 9 }));
    graph->XremoveGraphListener (&view);
}

TEST_F (ControlGraph, OfflineValuesFollowTheModule)
{
    auto* module = Xcreate (20, "G");
    module->xreGenerateCurrentValueList (true, false, 0);

    auto graph = xgraph();
    auto* first = XmakeOwnParameter ("Gains", 0);
    ASSERT_TRUE (graph->XaddDSPParameter (first));
    auto set = xeqSet (1);
    graph->graphParameters[0] = std::move (set);
    graph->xexpandDSPParameterBasedOnBand (0);
    graph->valueMode = 0;
    graph->xattachOfflineDSPModule (module);

    XRecordingGraphView view;
    graph->XaddGraphListener (&view);

    graph->XcurrentValueUpdatedHandler (0x12345678u, false);   // no band has it
    EXPECT_TRUE (view.types.isEmpty());

    graph->XupdateGraphNetworkDSPValue (0, 0, 0, 35);   // gain of band 0 (aux 0 = the module's value)
    juce::var stored;
    EXPECT_TRUE (module->XgetCurrentValue (3, 255, 0, 0, stored));
    EXPECT_EQ ((int) stored, 35);
    EXPECT_EQ (graph->bandDisplayStrings[0][0][0], "3.5dB");
    EXPECT_TRUE (view.types.isEmpty());   // the graph's own write tells nobody

    graph->XcurrentValueUpdatedHandler (0, true);
    EXPECT_EQ (view.types.getLast(), 10);
    graph->XremoveGraphListener (&view);
}

TEST_F (ControlGraph, LoadWithoutGraphSetsAttachesNothing)
{
    auto graph = xgraph();
    auto element = juce::parseXML ("<COMPONENT><DSP_CONTROL MN=\"Gains\" MT=\"3\" C=\"255\" P=\"0\"/></COMPONENT>");
    EXPECT_TRUE (graph->XloadXML (element.get()));
    EXPECT_EQ (graph->bandCounts, (std::array<juce::uint8, 10> {}));
    EXPECT_TRUE (registry.proxies.empty());
}

// Online, the graph counts as ready only once every band proxy is online and synchronised; one
// proxy that falls out makes it not ready, and it becomes ready again only when all are. The
// views hear of each change once.
TEST_F (ControlGraph, TheOnlineReadyStateWaitsForEveryBandProxy)
{
    registry.onlineByDefault = false;
    auto graph = xgraph();
    ASSERT_TRUE (graph->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    graph->graphParameters[0] = xeqSet (2);
    graph->xexpandDSPParameterBasedOnBand (0);

    struct XView : public XControlComponentListener
    {
        void XcontrolComponentOnlineStatusChangedHandler (XBaseObject*, bool enabled) override { states.add (enabled); }
        void XcontrolComponentValueChangedHandler (XBaseObject*) override {}
        juce::Array<bool> states;
    } view;

    graph->XaddControlListener (&view);
    ASSERT_TRUE (graph->xremapAllDSPProxy());
    EXPECT_FALSE (graph->onlineAvailable);
    EXPECT_EQ (view.states, juce::Array<bool> ({ false }));
    view.states.clear();

    juce::Array<XFakeDSPProxy*> proxies;

    for (auto& list : graph->bandProxies[0])
        for (auto* proxy : list)
            proxies.addIfNotAlreadyThere (static_cast<XFakeDSPProxy*> (proxy));

    ASSERT_EQ (proxies.size(), 8);   // gain, frequency, bandwidth and bypass of two bands

    for (int i = 0; i < proxies.size() - 1; ++i)
        proxies[i]->XsetState (true, true);

    EXPECT_FALSE (graph->onlineAvailable) << "one proxy still waits";
    EXPECT_TRUE (view.states.isEmpty());

    proxies.getLast()->XsetState (true, true);
    EXPECT_TRUE (graph->onlineAvailable);
    EXPECT_EQ (view.states, juce::Array<bool> ({ true }));

    proxies[2]->XsetState (true, false);
    EXPECT_FALSE (graph->onlineAvailable);
    proxies[5]->XsetState (true, true);
    EXPECT_FALSE (graph->onlineAvailable) << "another ready proxy does not outvote the one that fell out";
    proxies[2]->XsetState (true, true);
    EXPECT_TRUE (graph->onlineAvailable);
    EXPECT_EQ (view.states, juce::Array<bool> ({ true, false, true }));
    graph->XremoveControlListener (&view);
}

// Dragging a band to the value it already has writes nothing, unless the graph always sends.
TEST_F (ControlGraph, AnUnchangedBandValueIsSentOnlyWhenTheGraphAlwaysSends)
{
    for (bool always : { false, true })
    {
        SCOPED_TRACE (always);
        auto graph = xgraph();
        ASSERT_TRUE (graph->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
        graph->graphParameters[0] = xeqSet (1);
        graph->xexpandDSPParameterBasedOnBand (0);
        ASSERT_TRUE (graph->xremapAllDSPProxy());
        graph->valueMode = 1;
        graph->alwaysSend = always;
        auto* gain = static_cast<XFakeDSPProxy*> (graph->bandProxies[0][XControlGraphID::gainSlot][0]);
        gain->writes.clear();

        graph->XupdateGraphNetworkDSPValue (0, XControlGraphID::gainSlot, 0, 35);
        graph->XupdateGraphNetworkDSPValue (0, XControlGraphID::gainSlot, 0, 35);

        ASSERT_EQ (gain->writes.size(), always ? 2u : 1u);

        for (const auto& write : gain->writes)
        {
            EXPECT_EQ ((int) write.value, 35);
            EXPECT_EQ (write.force, always);
        }
    }
}
