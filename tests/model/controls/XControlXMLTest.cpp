#include "XControlTestSupport.h"

#include "model/identities/parameter/XControlGraphID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"

using namespace HVTest;

namespace
{
    /** What a control writes as its element. */
    std::string xwrite (XControlBaseComponent& control, bool panelDevice = false)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (control.XupdateXML (&stream, true, panelDevice, false));
        return XwrittenBytes (stream);
    }

    /** A fresh control filled from one element. */
    std::unique_ptr<XControlBaseComponent> xread (const juce::String& xml, bool expected = true)
    {
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr) << xml;
        auto control = XmakeControl();

        if (element != nullptr)
            EXPECT_EQ (control->XloadXML (element.get()), expected) << xml;

        return control;
    }

    std::string xattributesOfThisPart (const std::string& written)
    {
        static const char* const names[] = { "THIRD_PARTY", "GENERIC", "LUA_DRIVER", "MARVESSA", "SHOW_UNIT", " MAX=",
                                             " MIN=", " STEP=", " VALUE=", "CTRL_DESC", "NON_CONTROLLABLE",
                                             "ONLINE_DISABLE", "USE_AUX", "ALWAYS_ONLINE", "NET_DELAY",
                                             "TO_ALL_DEVICES", "ALL_DEVICE_ID", "ALL_DSP_TYPE", "D_MAX", "STR_" };
        std::string found;

        for (auto* name : names)
            if (written.find (name) != std::string::npos)
                found += std::string (name) + ";";

        return found;
    }

    /** A panel template control in the older forms: the identity on the element itself and a
        loudspeaker graph described by GRAPH_TYPE 100. */
    const char* const C_templateControl =
        "<COMPONENT ID=\"3\" X=\"10\" Y=\"20\" W=\"60\" H=\"40\" MOD_DEF_NAME=\"Gains\" DEVICE_PERM_ID=\"7\" MOD_ID=\"7\""
        " MOD_TYPE=\"3\" CHNL_ID=\"255\" AUX_ID=\"0\" PARAM_ID=\"1\" GRAPH_TYPE=\"100\" GRAPH_GAIN_PARAM_ID=\"0\""
        " GRAPH_FREQ_PARAM_ID=\"1\" GRAPH_BAND_PARAM_ID=\"2\" 3RD_PARTY=\"FALSE\"/>";
}

class ControlXML : public XControlFixture
{
protected:
    XFakeProxyRegistry registry;
};

TEST_F (ControlXML, DefaultControlWritesNoAttributeOfItsOwnAndNoChild)
{
    auto control = XmakeControl();
    const auto written = xwrite (*control);
    EXPECT_EQ (xattributesOfThisPart (written), "");
    EXPECT_EQ (written.find ("_CONTROL"), std::string::npos);
    EXPECT_EQ (written.rfind ("\n</COMPONENT>"), written.size() - 13);

    auto reread = xread (juce::String (written));
    EXPECT_EQ (xwrite (*reread), written);
    EXPECT_EQ (reread->controlType, 1);
    EXPECT_TRUE (reread->showUnit);
}

TEST_F (ControlXML, EveryAttributeSurvivesASecondSave)
{
    auto control = XmakeControl (1);
    control->showUnit = false;
    control->uiMax = 90;
    control->uiMin = -90;
    control->uiStep = 0;
    control->targetValue = 3;
    control->controlDescription = "Level \"main\" & <hall>";
    control->nonControllable = control->onlineDisabled = control->useAux = control->alwaysOnline = true;
    control->networkDelay = 250;
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));

    const auto first = xwrite (*control);
    EXPECT_NE (first.find ("CTRL_DESC=\"Level &quot;main&quot; &amp; &lt;hall&gt;\""), std::string::npos);
    auto reread = xread (juce::String (first));
    EXPECT_EQ (reread->controlDescription, control->controlDescription);
    EXPECT_EQ (reread->uiStep, 0);   // taken as it stands; a step of 0 snaps nothing
    EXPECT_EQ (reread->xsnapToStep (13), 13);
    EXPECT_EQ (xwrite (*reread), first);
}

TEST_F (ControlXML, BindingKindRuleAndOlderName)
{
    struct Case { const char* attributes; int kind; };
    const Case cases[] = {
        { "THIRD_PARTY=\"true\"", 1 },
        { "THIRD_PARTY=\"FALSE\" GENERIC=\"TRUE\"", 3 },
        { "3RD_PARTY=\"TRUE\"", 2 },
        { "LUA_DRIVER=\"TRUE\"", 4 },
        { "MARVESSA=\"TRUE\"", 5 },
    };

    for (auto& c : cases)
        EXPECT_EQ (xread (juce::String ("<COMPONENT ") + c.attributes + "/>")->controlType, c.kind) << c.attributes;

    auto older = xread ("<COMPONENT 3RD_PARTY=\"TRUE\"/>");
    const auto written = xwrite (*older);
    EXPECT_NE (written.find (" THIRD_PARTY=\"TRUE\""), std::string::npos);
    EXPECT_EQ (written.find ("3RD_PARTY"), std::string::npos);
}

TEST_F (ControlXML, ShowUnitIsClearedOnlyByExactlyFALSE)
{
    EXPECT_TRUE (xread ("<COMPONENT SHOW_UNIT=\"false\"/>")->showUnit);
    EXPECT_FALSE (xread ("<COMPONENT SHOW_UNIT=\"FALSE\"/>")->showUnit);
}

TEST_F (ControlXML, DeviceListsPairByPositionAndOnlyWithToAllDevices)
{
    auto control = xread ("<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"1 2 3\" ALL_DSP_TYPE=\"0 1\"/>");
    EXPECT_EQ (control->allDeviceIDs, juce::Array<juce::int64> ({ 1, 2 }));
    EXPECT_EQ (control->allDSPTypes, juce::Array<int> ({ 0, 1 }));

    EXPECT_TRUE (xread ("<COMPONENT ALL_DEVICE_ID=\"1 2 3\" ALL_DSP_TYPE=\"0 1\"/>")->allDeviceIDs.isEmpty());

    auto empty = XmakeControl();
    empty->toAllDevices = true;
    const auto written = xwrite (*empty);
    EXPECT_NE (written.find (" ALL_DEVICE_ID=\"\" ALL_DSP_TYPE=\"\""), std::string::npos);

    // Unsigned 64-bit device IDs keep all their bits.
    auto wide = xread ("<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"18446744073709551615\" ALL_DSP_TYPE=\"1\"/>");
    EXPECT_NE (xwrite (*wide).find ("ALL_DEVICE_ID=\"18446744073709551615\""), std::string::npos);
}

TEST_F (ControlXML, ToAllDevicesWritesOneIdentityAndExpandsItAgain)
{
    auto control = XmakeControl (1);
    control->toAllDevices = true;
    control->allDeviceIDs = { 1, 2, 3, 4, 5 };
    control->allDSPTypes = { 0, 0, 0, 0, 0 };
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    control->xexpandToAllDeviceDSPParameterList (dynamic_cast<XDSPQueltaParameterID*> (control->dspParameters.getFirst()));
    ASSERT_EQ (control->dspParameters.size(), 5);

    const auto written = xwrite (*control);
    size_t children = 0;

    for (auto at = written.find ("<DSP_CONTROL"); at != std::string::npos; at = written.find ("<DSP_CONTROL", at + 1))
        ++children;

    EXPECT_EQ (children, 1u);
    auto reread = xread (juce::String (written));
    EXPECT_EQ (reread->dspParameters.size(), 5);
    EXPECT_EQ (xwrite (*reread), written);
}

TEST_F (ControlXML, ChildNamesIgnoreCaseAndGenericTakesTheDescription)
{
    auto own = XmakeControl (1);
    ASSERT_TRUE (own->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    auto written = juce::String (xwrite (*own)).replace ("DSP_CONTROL", "dsp_control");
    EXPECT_EQ (xread (written)->dspParameters.size(), 1);

    auto generic = xread ("<COMPONENT GENERIC=\"TRUE\" CTRL_DESC=\"Volume\"><GENERIC_CONTROL PROTOCOL=\"0\"/></COMPONENT>");
    ASSERT_EQ (generic->dspParameters.size(), 1);
    EXPECT_EQ (generic->dspParameters[0]->XgetParameterDescriptionName(), "Volume");
    EXPECT_EQ (generic->genericParameter, generic->dspParameters[0]);
}

TEST_F (ControlXML, EachIdentityChildBindsOneIdentityOfItsKind)
{
    struct Case { const char* xml; bool (*isKind) (XDSPParameterID*); };
    const Case cases[] =
    {
        { "<COMPONENT><DSP_CONTROL MOD_DEF_NAME=\"Gains\" PARAM_ID=\"1\"/></COMPONENT>",
          [] (XDSPParameterID* p) { return dynamic_cast<XDSPQueltaParameterID*> (p) != nullptr; } },
        { "<COMPONENT THIRD_PARTY=\"TRUE\"><THIRD_PARTY_CONTROL PORT=\"4001\"/></COMPONENT>",
          [] (XDSPParameterID* p) { return dynamic_cast<XDSP3rdPartyParameterID*> (p) != nullptr; } },
        { "<COMPONENT THIRD_PARTY=\"TRUE\"><3RD_PARTY_CONTROL PORT=\"4001\"/></COMPONENT>",
          [] (XDSPParameterID* p) { return dynamic_cast<XDSP3rdPartyParameterID*> (p) != nullptr; } },
        { "<COMPONENT GENERIC=\"TRUE\"><GENERIC_CONTROL PROTOCOL=\"0\"/></COMPONENT>",
          [] (XDSPParameterID* p) { return dynamic_cast<XDSPGenericParameterID*> (p) != nullptr; } },
        { "<COMPONENT><MARVESSA_CONTROL INST=\"2\" MOD=\"Gain\"/></COMPONENT>",
          [] (XDSPParameterID* p) { return dynamic_cast<XDSPMarvessaParameterID*> (p) != nullptr; } },
    };

    for (const auto& c : cases)
    {
        auto control = xread (c.xml);
        ASSERT_EQ (control->dspParameters.size(), 1) << c.xml;
        EXPECT_TRUE (c.isKind (control->dspParameters[0])) << c.xml;
    }
}

TEST_F (ControlXML, GraphSetsFillTheirSlots)
{
    // Two sets of one type: the second is dropped and the load goes on.
    auto twice = xread ("<COMPONENT><GRAPH_CONTROL GRAPH_TYPE=\"3\"/><GRAPH_CONTROL GRAPH_TYPE=\"3\"/></COMPONENT>");
    EXPECT_NE (twice->graphParameters[3], nullptr);

    // The loudspeaker form fills 0, 5 and 6 with the module of the element.
    auto speaker = xread (C_templateControl);
    for (int slot : { 0, 5, 6 })
    {
        ASSERT_NE (speaker->graphParameters[(size_t) slot], nullptr) << slot;
        EXPECT_EQ ((int) speaker->graphParameters[(size_t) slot]->graphType, slot);
        EXPECT_EQ (speaker->graphParameters[(size_t) slot]->graphModuleDefinitionName, "Gains");
        EXPECT_EQ (speaker->graphParameters[(size_t) slot]->graphModulePermID, 7);
    }

    // ... and fails when one of them is taken.
    XLogCapture log ("control-graph");
    xread ("<COMPONENT GRAPH_TYPE=\"100\"><GRAPH_CONTROL GRAPH_TYPE=\"5\"/></COMPONENT>", false);
    EXPECT_TRUE (log.XcontainsLine ("Error loading VirZuvovaz LoudSpeaker Graph ID: Duplicate ID"));
}

TEST_F (ControlXML, TemplateIdentityOnTheElementComesFirst)
{
    auto control = xread (juce::String (C_templateControl).replace ("/>", "><DSP_CONTROL MOD_DEF_NAME=\"Gains\" MOD_TYPE=\"3\" CHNL_ID=\"255\" PARAM_ID=\"0\"/></COMPONENT>"));
    ASSERT_EQ (control->dspParameters.size(), 2);
    EXPECT_EQ ((int) control->dspParameters[0]->XgetDSPParamID(), 1);
    EXPECT_EQ (control->parameterDefinition, definition->XgetParameter (1));

    // Saved, reopened and saved again: the same bytes.
    const auto first = xwrite (*control);
    EXPECT_EQ (xwrite (*xread (juce::String (first))), first);
}

TEST_F (ControlXML, PanelDescriptionListsTheValueNames)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 2)));
    control->parameterDefinition->maximum = 3;   // 0..3 with names for 0..2

    const auto all = xwrite (*control, true);
    EXPECT_NE (all.find (" D_MAX=\"3\" D_MIN=\"0\" D_STEP=\"1\" UNIT=\"\" PRECISION=\"0\" MAP_STR=\"TRUE\" STR_0=\"Off\" STR_1=\"Low\" STR_2=\"High\" STR_3=\"3\""),
               std::string::npos) << all;

    control->uiMin = 1;
    control->uiMax = 2;
    const auto narrowed = xwrite (*control, true);
    EXPECT_NE (narrowed.find (" D_MAX=\"2\" D_MIN=\"1\""), std::string::npos);
    EXPECT_NE (narrowed.find ("STR_1=\"Low\" STR_2=\"High\""), std::string::npos);
    EXPECT_EQ (narrowed.find ("STR_0"), std::string::npos);

    control->uiStep = 0;
    EXPECT_NE (xwrite (*control, true).find (" D_STEP=\"1\""), std::string::npos);

    // Without the panel-device flag, and for the mapped kinds, nothing of it.
    EXPECT_EQ (xwrite (*control, false).find ("D_MAX"), std::string::npos);
    auto thirdParty = XmakeControl (2);
    EXPECT_EQ (xwrite (*thirdParty, true).find ("D_MAX"), std::string::npos);
}

TEST_F (ControlXML, FailedProxyAttachmentKeepsTheControl)
{
    registry.refuse = true;
    XLogCapture log ("control-load-proxy");
    auto control = xread ("<COMPONENT><DSP_CONTROL MN=\"Gains\" MT=\"3\" C=\"255\" P=\"1\" DEVICE_PHYSICAL_ID=\"5\"/></COMPONENT>");
    EXPECT_EQ (control->dspParameters.size(), 1);
    EXPECT_TRUE (log.XcontainsLine ("Cannot obtain DSP Proxy"));
}

TEST_F (ControlXML, HostileValuesLoadWithoutHarm)
{
    auto control = xread ("<COMPONENT MAX=\"99999999999999\" MIN=\"-x\" STEP=\"-0\" NET_DELAY=\"  12abc\" VALUE=\"\"/>");
    EXPECT_EQ (control->uiMin, 0);
    EXPECT_EQ (control->networkDelay, 12);
    EXPECT_EQ (control->targetValue, 0);

    // A long device list is cut, not followed into the millions.
    juce::String ids, types;

    for (int i = 0; i < XControlBaseComponent::C_maxListedDevices + 10; ++i)
    {
        ids << (i ? " " : "") << "1";
        types << (i ? " " : "") << "0";
    }

    auto listed = xread ("<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"" + ids + "\" ALL_DSP_TYPE=\"" + types + "\"/>");
    EXPECT_EQ (listed->allDeviceIDs.size(), XControlBaseComponent::C_maxListedDevices);
}
