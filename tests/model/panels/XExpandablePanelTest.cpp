#include "XPanelTestSupport.h"

#include "model/controls/XControlBaseComponent.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/core/containers/XContainerListener.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "model/panels/XExpandableControlPanelContainer.h"

#include <map>
#include <set>

using namespace HVTest;

namespace
{
    using Page = XExpandableControlPanelContainer;

    std::unique_ptr<Page> xpage (const juce::String& components)
    {
        auto page = XmakePanelObject<Page> (130021);
        EXPECT_NE (page, nullptr);
        auto element = juce::parseXML ("<EXPANABLE_PANEL NAME=\"P\">" + components + "</EXPANABLE_PANEL>");
        EXPECT_TRUE (page->XloadXML (element.get()));
        return page;
    }

    juce::String xcontrol (int defID, const juce::String& attributes, const juce::String& parameters = "<DSP_CONTROL MN=\"M\" C=\"0\" P=\"1\"/>")
    {
        return "<COMPONENT DEF_ID=\"" + juce::String (defID) + "\" X=\"10\" Y=\"20\" WIDTH=\"30\" HEIGHT=\"40\" "
               + attributes + ">" + parameters + "</COMPONENT>";
    }

    std::vector<XControlBaseComponent*> xcontrols (Page& page)
    {
        std::vector<XControlBaseComponent*> found;

        for (auto* child : page.XgetChildren())
            if (auto* control = dynamic_cast<XControlBaseComponent*> (child))
                found.push_back (control);

        return found;
    }

    void xexpand (Page& page, int a, int b, int c, int g = 0, int h = 0, const juce::StringArray* inputs = nullptr)
    {
        juce::Array<XCompilableComponent*> none;
        page.XexpandMultiChannelControlElements (a, b, c, 0, inputs, nullptr, g, h, none);
    }

    struct XCountingView : XContainerListener
    {
        void XchildAddedHandler (XBaseObject*) override                          { ++added; }
        void XchildRemovedHandler (XBaseObject*) override                        { ++removed; }
        void XcontainerSizeChangedHandler (int, int) override                    {}
        void XcontainerBackgroundChangedHandler (juce::String&, juce::String&) override {}
        void XcontainerUndoOperationStart() override                             { ++starts; }
        void XcontainerUndoOperationEnd() override                               { ++ends; }
        int added = 0, removed = 0, starts = 0, ends = 0;
    };
}

TEST (ExpandablePages, PerInputDialsRunDownwardsOnTheirChannels)
{
    auto page = xpage (xcontrol (112000, "PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\" MULTI_Y_OFFSET=\"5\""));
    xexpand (*page, 4, 0, 0);
    const auto dials = xcontrols (*page);
    ASSERT_EQ (dials.size(), 4u);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (dials[(size_t) i]->x, 10) << i;
        EXPECT_EQ (dials[(size_t) i]->y, 20 + i * 45) << i;
        EXPECT_EQ (dials[(size_t) i]->dspParameters[0]->XgetDSPChannelID(), i) << i;
        EXPECT_EQ (dials[(size_t) i]->valueMode, 0);
    }

    EXPECT_EQ (page->containerWidth, 10 + 30 + 10);
    EXPECT_EQ (page->containerHeight, 20 + 3 * 45 + 40 + 10);
}

TEST (ExpandablePages, CrosspointsTakeLinearChannelsOrChannelAndAux)
{
    struct Case { const char* aux; std::vector<std::pair<int, int>> channelAux; };
    const Case cases[] {
        { "", { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 } } },
        { "USE_AUX=\"TRUE\"", { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 1 }, { 1, 2 } } },
    };

    for (const auto& c : cases)
    {
        auto page = xpage (xcontrol (112005, juce::String ("PER_INPUT=\"TRUE\" PER_OUTPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\" ") + c.aux));
        xexpand (*page, 2, 3, 0);
        const auto buttons = xcontrols (*page);
        ASSERT_EQ (buttons.size(), 6u) << c.aux;

        // Inputs run downwards, outputs across.
        for (size_t n = 0; n < buttons.size(); ++n)
        {
            auto* identity = buttons[n]->dspParameters[0];
            EXPECT_EQ ((int) identity->XgetDSPChannelID(), c.channelAux[n].first) << c.aux << " " << n;
            EXPECT_EQ ((int) identity->XgetDSPAuxID(), c.channelAux[n].second) << c.aux << " " << n;
            EXPECT_EQ (buttons[n]->x, 10 + (int) (n % 3) * 30);
            EXPECT_EQ (buttons[n]->y, 20 + (int) (n / 3) * 40);
        }
    }
}

TEST (ExpandablePages, SameRequestLeavesThePageAndAnotherRebuildsIt)
{
    auto page = xpage (xcontrol (112000, "PER_INPUT=\"TRUE\""));
    XCountingView view;
    page->XaddContainerListener (&view);

    xexpand (*page, 3, 0, 0);
    EXPECT_EQ (view.added, 2);
    EXPECT_EQ (view.starts, 1);
    EXPECT_EQ (view.ends, 1);

    xexpand (*page, 3, 0, 0);
    EXPECT_EQ (view.added, 2);
    EXPECT_EQ (view.starts, 1);

    xexpand (*page, 2, 0, 0);
    EXPECT_EQ (view.removed, 2);
    EXPECT_EQ (xcontrols (*page).size(), 2u);
    page->XremoveContainerListener (&view);

    // The copies are never saved as template elements: only the expansion makes them.
    EXPECT_EQ (XwriteObjectAsSaved (*page).find ("EXPANDED"), std::string::npos);
}

TEST (ExpandablePages, PerOutputFollowsTheInputsWithoutOutputs)
{
    auto page = xpage (xcontrol (112000, "PER_OUTPUT=\"TRUE\""));
    xexpand (*page, 3, 0, 0);
    const auto dials = xcontrols (*page);
    ASSERT_EQ (dials.size(), 3u);
    EXPECT_EQ (dials[2]->x, 10 + 2 * 30);   // horizontal: across
    EXPECT_EQ (dials[2]->y, 20);
}

TEST (ExpandablePages, InputsBeyondThePhysicalOnesAreOnlineDisabled)
{
    auto page = xpage (xcontrol (112000, "PER_INPUT=\"TRUE\""));
    xexpand (*page, 4, 0, 0, 2, 0);
    const auto dials = xcontrols (*page);
    ASSERT_EQ (dials.size(), 4u);
    EXPECT_FALSE (dials[0]->onlineDisabled);
    EXPECT_FALSE (dials[1]->onlineDisabled);
    EXPECT_TRUE (dials[2]->onlineDisabled);
    EXPECT_TRUE (dials[3]->onlineDisabled);
}

TEST (ExpandablePages, ControlsWithSeveralParametersStaySingle)
{
    XLogCapture log ("expand-multi");
    auto page = xpage (xcontrol (112000, "PER_INPUT=\"TRUE\"", "<DSP_CONTROL MN=\"M\" P=\"1\"/><DSP_CONTROL MN=\"M\" P=\"2\"/>"));
    xexpand (*page, 3, 0, 0);
    EXPECT_EQ (xcontrols (*page).size(), 1u);
    EXPECT_EQ (log.Xcount ("Cannot expand object with more than 1 DSP parameters"), 3);
}

TEST (ExpandablePages, AControlWithSeveralParametersStillServesItsModule)
{
    // The module sits in a device (component ID 12) of a project, as a placed module does.
    auto project = XmakePanelObject<XBaseObject> (130001);
    auto device = XmakePanelObject<XBaseObject> (130005);
    device->parent = project.get();
    device->componentID = 12;
    std::unique_ptr<XCompilableComponent> module (dynamic_cast<XCompilableComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 1, device.get(), nullptr)));
    ASSERT_NE (module, nullptr);
    module->componentID = 7;
    module->name = "PEQ 1";

    XLogCapture log ("expand-multi-module");
    auto page = xpage (xcontrol (112000, "PER_INPUT=\"TRUE\" ONLINE_DISABLE=\"TRUE\"",
                                 "<DSP_CONTROL MN=\"M\" C=\"0\" P=\"1\"/><MARVESSA_CONTROL INST=\"1\" MOD=\"Old\" HANDLE=\"2\"/>")
                       + "<COMPONENT DEF_ID=\"112010\" X=\"10\" Y=\"80\" WIDTH=\"300\" HEIGHT=\"100\" PER_INPUT=\"TRUE\">"
                         "<DSP_CONTROL MN=\"PEQ____0\" C=\"255\" P=\"0\"/><DSP_CONTROL MN=\"PEQ____0\" C=\"255\" P=\"1\"/>"
                         "<GRAPH_CONTROL GRAPH_TYPE=\"0\" GRAPH_MODULE_ID=\"0\" GRAPH_MODULE_DEF_NAME=\"PEQ____0\" GRAPH_NUM_BAND=\"1\""
                         " GRAPH_GAIN_PARAM_ID=\"0\" GRAPH_FREQ_PARAM_ID=\"1\"/></COMPONENT>");
    juce::Array<XCompilableComponent*> modules { module.get() };
    page->XexpandMultiChannelControlElements (3, 0, 4, 0, nullptr, nullptr, 0, 0, modules);

    // Neither is copied or moved, but each is bound to the module of the page.
    const auto controls = xcontrols (*page);
    ASSERT_EQ (controls.size(), 2u);
    EXPECT_EQ (log.Xcount ("Cannot expand object with more than 1 DSP parameters"), 6);

    for (auto* control : controls)
    {
        ASSERT_GT (control->dspParameters.size(), 1) << control->objectID;
        EXPECT_EQ (control->x, 10);

        for (auto* identity : control->dspParameters)
        {
            if (auto* marvessa = dynamic_cast<XDSPMarvessaParameterID*> (identity))
            {
                EXPECT_EQ (marvessa->XgetAWModuleName(), "PEQ 1");
                continue;
            }

            EXPECT_EQ ((int) identity->XgetModulePermID(), 7) << control->objectID;
            EXPECT_EQ ((int) identity->XgetDeviceProjectPermID(), 12) << control->objectID;
        }
    }

    EXPECT_FALSE (controls[0]->onlineDisabled);
    auto* graph = dynamic_cast<XControlGraphComponent*> (controls[1]);
    ASSERT_NE (graph, nullptr);
    EXPECT_EQ ((int) graph->bandCounts[0], 4);
}

TEST (ExpandablePages, DynamicMaximumFollowsTheCounts)
{
    auto page = xpage (xcontrol (112000, "DYN_INPUT_MAX=\"TRUE\" DYN_MAX_OFFSET=\"1\" DYN_INPUT_LABEL=\"TRUE\""));
    const juce::StringArray inputs { "Mic", "Line" };
    xexpand (*page, 2, 0, 0, 0, 0, &inputs);
    auto* dial = xcontrols (*page)[0];
    EXPECT_EQ (dial->uiMax, 2);
    EXPECT_TRUE (dial->hasDynName);
    EXPECT_EQ (dial->dynDisplayNames, inputs);
}

TEST (ExpandablePages, LabelTokensBecomeNumbersNamesOrBands)
{
    const juce::StringArray inputs { "Mic", "" }, none;
    struct Case { const char* text; int i, j, M; const char* expected; };
    const Case cases[] {
        { "In #i", 0, 0, 1, "Mic" },  { "In #i", 1, 0, 1, "In 2" },  { "Out #o", 0, 4, 8, "Out 5" },
        { "Band #f", 0, 2, 8, "Band 3" }, { "#i and #i", 3, 0, 1, "4 and #i" },
        { "#GEQFrequency", 0, 0, 10, "31.5" }, { "#GEQFrequency", 0, 1, 10, "63" }, { "#GEQFrequency", 0, 2, 10, "125" },
        { "#GEQFrequency", 0, 9, 10, "16K" }, { "#GEQFrequency", 0, 0, 31, "20" }, { "#GEQFrequency", 0, 30, 31, "20K" },
        { "#GEQFrequency", 0, 0, 15, "25" }, { "#GEQFrequency", 0, 5, 7, "20" },
    };

    for (const auto& c : cases)
    {
        juce::String result;
        EXPECT_TRUE (Page::XexpandLabelText (c.text, c.i, c.j, c.M, c.i == 3 ? none : inputs, none, result)) << c.text;
        EXPECT_EQ (result, c.expected) << c.text << " i=" << c.i << " j=" << c.j;
    }

    juce::String untouched ("same");
    EXPECT_FALSE (Page::XexpandLabelText ("Plain", 0, 0, 1, none, none, untouched));
    EXPECT_EQ (untouched, "same");
}

TEST (ExpandablePages, EveryTGEQBandGetsItsLabelFromTheTemplateLayout)
{
    const juce::StringArray expected { "31.5", "63", "125", "250", "500", "1K", "2K", "4K", "8K", "16K" }, none;

    for (int j = 0; j < expected.size(); ++j)
    {
        juce::String label;
        ASSERT_TRUE (Page::XexpandLabelText ("#GEQFrequency", 0, j, 10, none, none, label));
        EXPECT_EQ (label, expected[j]) << j;
    }
}

TEST (ExpandablePages, BuiltInModuleTemplatesLoadAndExpand)
{
    struct Case { const char* resource; int a, b, c; size_t controls; };
    const Case cases[] {
        { "Quelta_GainPerInput_xml", 8, 0, 0, 8 },
        { "Quelta_MatrixCrosspoints_xml", 4, 6, 0, 24 },
        { "Quelta_GEQ_xml", 1, 1, 31, 31 },
        // An analogue input has only outputs, an output only inputs: both give three per channel.
        { "Quelta_InAnlg_0_xml", 0, 16, 0, 48 },
        { "Quelta_OutAnlg0_xml", 16, 0, 0, 48 },
    };

    for (const auto& c : cases)
    {
        auto page = XmakePanelObject<Page> (130021);
        ASSERT_TRUE (page->XloadContainerXMLFromResource (c.resource)) << c.resource;
        xexpand (*page, c.a, c.b, c.c);
        EXPECT_EQ (xcontrols (*page).size(), c.controls) << c.resource;
    }

    XLogCapture log ("expand-template");
    auto page = XmakePanelObject<Page> (130021);
    EXPECT_FALSE (page->XloadContainerXMLFromResource ("CAN_B4_xml"));
    EXPECT_TRUE (log.XcontainsLine ("XExpandableControlPanelContainer->XloadContainerXMLFromResource: Node NOT found:"));
    EXPECT_FALSE (log.XcontainsLine ("Node NOT found:CAN_B4_xml")) << "the line ends at the colon";
}

// The parametric EQ's page: one dial per band and kind, each on the band (aux) of the whole
// module (channel 255), as the module keeps its band values; the master gain on the module.
TEST (ExpandablePages, TheParametricEQPageAddressesEachBandOfTheWholeModuleAndDrawsItsCurve)
{
    auto page = XmakePanelObject<Page> (130021);
    ASSERT_TRUE (page->XloadContainerXMLFromResource ("Quelta_PEQ____0_xml"));
    xexpand (*page, 2, 2, 8);
    const auto controls = xcontrols (*page);
    // master gain and bypass, the curve, and level, frequency, bandwidth, bypass and type per band
    ASSERT_EQ (controls.size(), (size_t) 43);
    std::map<int, std::set<int>> bandsOfParameter;
    int curves = 0;

    for (auto* control : controls)
    {
        if (auto* graph = dynamic_cast<XControlGraphComponent*> (control))
        {
            ++curves;
            EXPECT_EQ ((int) graph->bandCounts[0], 8) << "one peaking band per band of the module";
            EXPECT_EQ (graph->bandParameters[0][0].size(), 8);
            continue;
        }

        ASSERT_EQ (control->dspParameters.size(), 1);
        auto* parameter = control->dspParameters.getFirst();
        EXPECT_EQ ((int) parameter->XgetDSPChannelID(), 255);

        if (parameter->XgetDSPParamID() >= 60)
            EXPECT_EQ ((int) parameter->XgetDSPAuxID(), 0);
        else
            bandsOfParameter[(int) parameter->XgetDSPParamID()].insert ((int) parameter->XgetDSPAuxID());
    }

    EXPECT_EQ (curves, 1);
    const std::set<int> allBands { 0, 1, 2, 3, 4, 5, 6, 7 };

    for (int number : { 0, 1, 2, 3, 4 })
        EXPECT_EQ (bandsOfParameter[number], allBands) << number;
}
