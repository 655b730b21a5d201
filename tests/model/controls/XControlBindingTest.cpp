#include "XControlTestSupport.h"

#include "model/identities/device/XDeviceID.h"

using namespace HVTest;

class ControlBinding : public XControlFixture
{
protected:
    XFakeProxyRegistry registry;
};

TEST_F (ControlBinding, NewControlHasItsDefaults)
{
    auto control = XmakeControl();
    EXPECT_EQ (control->valueMode, 1);
    EXPECT_EQ ((int) control->dspValue, -1);
    EXPECT_EQ (control->uiMax, 2147483647);
    EXPECT_EQ (control->uiMin, -2147483647);
    EXPECT_EQ (control->uiStep, 2147483647);
    EXPECT_EQ (control->width, 60);
    EXPECT_EQ (control->height, 40);
    EXPECT_EQ (control->pasteTargets & 0xD8u, 0xD8u);
    EXPECT_TRUE (control->onlineAvailable);
}

TEST_F (ControlBinding, BindingOwnParameterPutsTheControlAtItsDefaultAndKeepsTheFirstCache)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    EXPECT_EQ ((int) control->dspValue, 10);
    EXPECT_EQ (control->displayString, "10");
    auto* cache = control->parameterDefinition;
    ASSERT_NE (cache, nullptr);

    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    EXPECT_EQ (control->parameterDefinition, cache);
    EXPECT_EQ (control->dspParameters.size(), 2);
    EXPECT_EQ (control->dspParameterKeys.size(), 2);
}

TEST_F (ControlBinding, KeysFollowTheBoundIdentities)
{
    auto control = XmakeControl (1);
    auto* a = XmakeOwnParameter ("Gains", 1, 1);
    auto* b = XmakeOwnParameter ("Gains", 1, 2);   // another device, the same key
    ASSERT_TRUE (control->XaddDSPParameter (a));
    ASSERT_TRUE (control->XaddDSPParameter (b));
    EXPECT_EQ (control->dspParameterKeys.size(), 1);

    ASSERT_TRUE (control->XremoveDSPParameter (a));
    EXPECT_EQ (control->dspParameterKeys.size(), 0);
    EXPECT_EQ (control->dspParameters.size(), 1);
    // The cache pointed at the removed identity's definition chain: nulled at once.
    EXPECT_EQ (control->parameterDefinition, nullptr);
    control->XupdateDSPParameterCache();
    EXPECT_NE (control->parameterDefinition, nullptr);
}

TEST_F (ControlBinding, RemovingAnIdentityOfAnotherControlLeavesItToItsOwner)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));

    XLogCapture log ("control-remove-foreign");
    auto foreign = std::unique_ptr<XDSPQueltaParameterID> (XmakeOwnParameter ("Gains", 1));
    EXPECT_FALSE (control->XremoveDSPParameter (foreign.get()));
    EXPECT_TRUE (log.XcontainsLine ("XControlBaseComponent::XremoveDSPParameter: Parameter is not bound to this control"));
    EXPECT_EQ (control->dspParameters.size(), 1);
    EXPECT_EQ (control->dspParameterKeys.size(), 1);
    EXPECT_EQ (foreign->XgenerateParamKey(), control->dspParameters[0]->XgenerateParamKey()) << "still alive, still the caller's";
}

TEST_F (ControlBinding, KindsRefuseWhatTheyCannotHold)
{
    auto thirdParty = XmakeControl (2);
    auto own = std::unique_ptr<XDSPQueltaParameterID> (XmakeOwnParameter ("Gains", 1));
    EXPECT_FALSE (thirdParty->XaddDSPParameter (own.get()));   // the caller keeps it

    auto* identity = XmakeThirdParty (0, 10);
    thirdParty->dspParameters.add (identity);
    thirdParty->XupdateDSPParameterCache();
    EXPECT_FALSE (thirdParty->XremoveDSPParameter (identity));
    EXPECT_EQ (thirdParty->dspParameters.size(), 1);
    EXPECT_EQ (thirdParty->thirdPartyParameter, identity);

    thirdParty->XclearAllDSPControlParameters();
    EXPECT_EQ (thirdParty->thirdPartyParameter, nullptr);
    EXPECT_TRUE (thirdParty->dspParameters.isEmpty());
}

TEST_F (ControlBinding, MissingModuleDefinitionLeavesNoCache)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    ASSERT_NE (control->parameterDefinition, nullptr);
    control->dspParameters.getFirst()->XsetModuleDefinitionName (juce::String ("Nowhere"));
    control->XupdateDSPParameterCache();
    EXPECT_EQ (control->parameterDefinition, nullptr);
}

TEST_F (ControlBinding, ExpansionRenamesThePresetModulePerDeviceType)
{
    auto control = XmakeControl (1);
    control->toAllDevices = true;
    control->allDeviceIDs = { 11, 12, 13 };
    control->allDSPTypes = { 1, 0 };
    auto* model = XmakeOwnParameter (XControlBaseComponent::C_virentolPresetModuleDefName, 4);
    ASSERT_TRUE (control->XaddDSPParameter (model));
    control->xexpandToAllDeviceDSPParameterList (model);

    ASSERT_EQ (control->dspParameters.size(), 3);
    const juce::StringArray expected { "CORCPU_0", "CPU____0", "CPU____0" };

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (control->dspParameters[i]->XgetModuleDefinitionName(), expected[i]);
        EXPECT_EQ ((juce::int64) control->dspParameters[i]->XgetDevicePhysicalID(), control->allDeviceIDs[i]);
    }

    EXPECT_EQ (control->parameterDefinition, nullptr);   // not rebuilt by the expansion
    EXPECT_EQ (control->dspParameterKeys.size(), 1);
}

TEST_F (ControlBinding, CloneCopiesIdentitiesButNotProxies)
{
    auto source = XmakeControl (3);
    source->XcreateInitialGenericControlParameter();
    auto* second = new XDSPGenericParameterID();
    second->XaddKeyAttr (juce::String ("two"));
    source->dspParameters.add (second);
    source->uiMin = 0;
    source->uiMax = 50;
    ASSERT_TRUE (source->xremapAllDSPProxy());
    ASSERT_EQ (source->dspProxies.size(), 2);

    auto target = XmakeControl (1);
    source->XobjectClone (target.get(), false);

    ASSERT_EQ (target->dspParameters.size(), 2);
    EXPECT_NE (target->dspParameters[0], source->dspParameters[0]);
    EXPECT_EQ (target->genericParameter, target->dspParameters[0]);
    EXPECT_TRUE (target->dspProxies.isEmpty());
    EXPECT_EQ (target->uiMax, 50);
    EXPECT_EQ (target->controlType, 3);
}

TEST_F (ControlBinding, CloneIntoAnotherClassIsLogged)
{
    XLogCapture log ("control-clone");
    auto source = XmakeControl (1);
    XSizableComponent other;
    source->XobjectClone (&other, false);
    EXPECT_TRUE (log.XcontainsLine ("XControlBaseComponent::XobjectClone: Invalid object type!"));
}

TEST_F (ControlBinding, PrecisionTextsAndPresetIndexLimit)
{
    auto control = XmakeControl (1);
    control->dspParameters.add (XmakeOwnParameter ("Nowhere", 1));
    EXPECT_EQ (control->Xget3rdPartyDevoziControlPrecision(), "No decimal (value x 1)");

    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 4)));
    control->dspParameters.remove (0);
    control->XupdateDSPParameterCache();
    EXPECT_EQ (control->Xget3rdPartyDevoziControlPrecision(), "4 decimal places (value x 10000)");
    control->parameterDefinition->precision = 5;
    EXPECT_EQ (control->Xget3rdPartyDevoziControlPrecision(), "");
    control->parameterDefinition->precision = 4;

    EXPECT_FALSE (control->XhasPresetDefined (200));
}

TEST_F (ControlBinding, DevoziMeterOnTwoControlsSubscribesOnce)
{
    struct Sender : public XControlDevoziSubscriptionSender
    {
        bool XsendDSPSubscriptionMessage (XDeviceID*, const juce::StringArray& t) override   { log.add ("sub " + t[0]); return true; }
        bool XsendDSPUnsubscriptionMessage (XDeviceID*, const juce::StringArray& t) override { log.add ("unsub " + t[0]); return true; }
        juce::StringArray log;
    } sender;

    XControlDevoziSubscriptionSender::XsetInstance (&sender);
    XDeviceID device;

    auto make = [&]
    {
        auto control = XmakeControl (1);
        auto* id = XmakeOwnParameter ("Gains", 1, 0x77);
        id->XsetDSPModType (1);               // values the device broadcasts
        id->XsetDSPType (QueltaDSPTypeDevozi);
        id->XsetDevoziProcessType (XDevoziProcessTypeCTL);
        id->XregenerateProxyKey();
        EXPECT_TRUE (control->XaddDSPParameter (id));
        EXPECT_TRUE (control->periodicBroadcast);
        EXPECT_TRUE (control->xremapAllDSPProxy());
        static_cast<XFakeDSPProxy*> (control->dspProxies.getFirst())->device = &device;
        return control;
    };

    auto first = make();
    auto second = make();
    ASSERT_EQ (first->dspProxies.getFirst(), second->dspProxies.getFirst());

    first->XsubscribeDevoziDSPValueUpdate (true);
    second->XsubscribeDevoziDSPValueUpdate (true);
    EXPECT_EQ (sender.log.size(), 1);

    first->XsubscribeDevoziDSPValueUpdate (false);
    EXPECT_EQ (sender.log.size(), 1);
    second->XsubscribeDevoziDSPValueUpdate (false);
    ASSERT_EQ (sender.log.size(), 2);
    EXPECT_TRUE (sender.log[0].startsWith ("sub /CTL/Gains/"));
    EXPECT_TRUE (sender.log[1].startsWith ("unsub "));

    XControlDevoziSubscriptionSender::XsetInstance (nullptr);
}

TEST_F (ControlBinding, LinkedChannelsFollowThroughTheirOwnProxies)
{
    struct Links : public XControlProcessorLinks
    {
        bool XfindLinkGroup (juce::int64, int, juce::uint8 channel, int& group) override { group = channel <= 2 ? 4 : -1; return true; }
        int XlinkSize (juce::int64, int, int) override                                   { return 3; }
        juce::uint8 XlinkChannel (juce::int64, int, int, int index) override             { return (juce::uint8) index; }

        std::unique_ptr<XDSPQueltaParameterID> XcreateLinkedParameter (const XControlProcessorLink& link, juce::uint8 channel) override
        {
            return std::unique_ptr<XDSPQueltaParameterID> (XmakeOwnParameter ("GAIN___0", link.parameterNumber, 0, channel));
        }
    } links;

    XControlProcessorLinks::XsetInstance (&links);

    struct Case { int kind; int suppress; size_t linkedWrites; };
    const Case cases[] = { { 0, 0, 2 }, { 0, 1, 0 }, { 10, 0, 0 }, { 11, 0, 0 }, { 16, 0, 0 } };

    for (auto& c : cases)
    {
        registry.proxies.clear();
        auto control = XmakeControl (1);
        ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, 0x900)));
        ASSERT_TRUE (control->xremapAllDSPProxy());
        control->processorLink.deviceID = 0x900;
        control->processorLink.parameterKind = c.kind;
        control->processorLink.suppress = c.suppress;
        control->processorLink.channel = 0;

        control->XupdateNetworkDSPValue (33);

        size_t linked = 0;

        for (juce::uint8 channel = 0; channel < 3; ++channel)
        {
            std::unique_ptr<XDSPQueltaParameterID> id (XmakeOwnParameter ("GAIN___0", 0, 0x900, channel));

            if (auto* proxy = registry.Xget (0x900, *id))
            {
                EXPECT_NE (channel, 0);
                linked += proxy->writes.size();
                EXPECT_EQ ((int) proxy->writes.at (0).value, 33);
            }
        }

        EXPECT_EQ (linked, c.linkedWrites) << "kind " << c.kind << " suppress " << c.suppress;
    }

    XControlProcessorLinks::XsetInstance (nullptr);
}

TEST_F (ControlBinding, DescriptionOfTheFirstParameter)
{
    auto none = XmakeControl (1);
    EXPECT_EQ (none->XgetFirstControlParamDescriptionName(), "Unknown");

    XregisterModelClasses();
    std::unique_ptr<XBaseObject> project (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr));
    auto generic = XmakeControl (3);
    generic->parent = project.get();
    generic->XcreateInitialGenericControlParameter();
    generic->dspParameters.getFirst()->XsetParameterDescriptionName ("Volume");
    EXPECT_EQ (generic->XgetFirstControlParamDescriptionName(), "Unknown\nVolume");
    generic->parent = nullptr;

    auto third = XmakeControl (2);
    auto* id = XmakeThirdParty (0, 1);
    id->XsetParameterDescriptionName ("Relay");
    third->dspParameters.add (id);
    EXPECT_EQ (third->XgetFirstControlParamDescriptionName(), "Relay");
}

TEST_F (ControlBinding, ControllerDeviceWithoutTheOptionTakesProjectDeviceZero)
{
    XregisterModelClasses();
    std::unique_ptr<XBaseObject> project (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr));
    auto control = XmakeControl (1);
    control->parent = project.get();
    auto* id = XmakeOwnParameter ("Gains", 1, 5);
    id->XsetDeviceProjectPermID (0xFFFE);   // the project's controller device
    ASSERT_TRUE (control->XaddDSPParameter (id));

    juce::HashMap<int, juce::int64> physicalIDs, dspIDs;
    juce::HashMap<int, XDeviceGenericParameterID*> generic;
    juce::HashMap<int, int> types;
    physicalIDs.set (0, 77);
    control->XupdateDSPParameterPhysicalDeviceID (physicalIDs, dspIDs, generic, types);
    EXPECT_EQ ((juce::int64) id->XgetDevicePhysicalID(), 77);

    physicalIDs.clear();
    control->XupdateDSPParameterPhysicalDeviceID (physicalIDs, dspIDs, generic, types);
    EXPECT_EQ ((juce::int64) id->XgetDevicePhysicalID(), 0);
    control->parent = nullptr;
}

TEST_F (ControlBinding, TooltipsNameChannelOrBand)
{
    XregisterModelClasses();
    std::unique_ptr<XBaseObject> project (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr));

    // A parameter of every channel and aux, so that each address below is kept as bound (a
    // module-wide one would be moved to channel 255).
    ASSERT_NE (XaddModule (21, "Tips", Xparameter (1, "CHANNEL_AUX", "D_MIN=\"0\" D_MAX=\"10\"")), nullptr);

    struct Case { int channel; int aux; bool perFrequency; bool useAux; const char* start; };
    const Case cases[] = {
        { 0, 255, false, false, "Ch 1 " },
        { 255, 3, true, false, "Band 4 " },
        { 255, 3, false, false, "" },
        { 1, 2, false, true, "In 2 Out 3 " },
    };

    for (auto& c : cases)
    {
        auto control = XmakeControl (1);
        control->parent = project.get();
        control->perChFreq = c.perFrequency;
        control->useAux = c.useAux;
        ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Tips", 1, 0, (juce::uint8) c.channel, (juce::uint8) c.aux)));
        control->xupdateToolTips();
        EXPECT_TRUE (control->toolTip.startsWith (c.start)) << control->toolTip;
        control->parent = nullptr;
    }
}
