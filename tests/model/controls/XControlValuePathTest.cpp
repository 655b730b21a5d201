#include "XControlTestSupport.h"

#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"

using namespace HVTest;

namespace
{
    constexpr juce::int64 C_device1 = 0x5001, C_device2 = 0x5002, C_device3 = 0x5003;
}

class ControlValuePath : public XControlFixture
{
protected:
    XFakeProxyRegistry registry;
};

//==============================================================================
// Online

TEST_F (ControlValuePath, ToAllDevicesDialWritesTheSnappedValueToEveryProxy)
{
    auto control = XmakeControl (1);
    control->toAllDevices = true;
    control->allDeviceIDs = { C_device1, C_device2, C_device3 };
    control->allDSPTypes = { 1, 1, 1 };
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    control->xexpandToAllDeviceDSPParameterList (dynamic_cast<XDSPQueltaParameterID*> (control->dspParameters.getFirst()));
    ASSERT_EQ (control->dspParameters.size(), 3);
    control->XupdateDSPParameterCache();

    ASSERT_TRUE (control->xremapAllDSPProxy());
    ASSERT_EQ (control->dspProxies.size(), 3);

    control->XupdateNetworkDSPValue (13);

    for (auto* parameter : control->dspParameters)
    {
        auto* proxy = registry.Xget ((juce::int64) parameter->XgetDevicePhysicalID(), *parameter);
        ASSERT_NE (proxy, nullptr);
        ASSERT_EQ (proxy->writes.size(), 1u);
        EXPECT_EQ ((int) proxy->writes[0].value, 10);
        EXPECT_FALSE (proxy->writes[0].force);
        EXPECT_EQ (proxy->writes[0].interval, -1);
    }
}

TEST_F (ControlValuePath, ThirdPartyDialSendsTheMappedRawValueAndKeepsItsUIValue)
{
    auto control = XmakeControl (2);
    control->uiMin = 0;
    control->uiMax = 100;
    auto* parameter = XmakeThirdParty (0, 255);
    control->dspParameters.add (parameter);
    control->XupdateDSPParameterCache();
    ASSERT_TRUE (control->xremapAllDSPProxy());
    ASSERT_EQ (control->dspProxies.size(), 1);

    control->XupdateNetworkDSPValue (50);

    auto* proxy = static_cast<XFakeDSPProxy*> (control->dspProxies.getFirst());
    ASSERT_EQ (proxy->writes.size(), 1u);
    EXPECT_EQ ((int) proxy->writes[0].value, 127);
    EXPECT_EQ (control->displayRawValue, 50);
    EXPECT_EQ (control->displayString, "50");
}

TEST_F (ControlValuePath, RepeatedValueSendsNothingUnlessAlwaysSend)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    ASSERT_TRUE (control->xremapAllDSPProxy());
    auto* proxy = static_cast<XFakeDSPProxy*> (control->dspProxies.getFirst());
    proxy->writes.clear();

    control->XupdateNetworkDSPValue (40);
    control->XupdateNetworkDSPValue (40);
    EXPECT_EQ (proxy->writes.size(), 1u);

    control->alwaysSend = true;
    control->XupdateNetworkDSPValue (40);
    ASSERT_EQ (proxy->writes.size(), 2u);
    EXPECT_TRUE (proxy->writes[1].force);
}

TEST_F (ControlValuePath, ReportedValueRefreshesTheTextAndTellsEachViewOnce)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 0, C_device1)));
    registry.onlineByDefault = false;
    ASSERT_TRUE (control->xremapAllDSPProxy());
    EXPECT_FALSE (control->onlineAvailable);

    XRecordingControlView first, second;
    control->XaddControlListener (&first);
    control->XaddControlListener (&second);

    auto* proxy = static_cast<XFakeDSPProxy*> (control->dspProxies.getFirst());
    proxy->Xreport (juce::var (-35));

    EXPECT_TRUE (control->onlineAvailable);
    EXPECT_EQ (control->displayString, "-3.5dB");
    EXPECT_EQ (first.valueCalls, 1);
    EXPECT_EQ (second.valueCalls, 1);
    EXPECT_EQ (first.statusCalls, juce::Array<bool> ({ true }));

    // The same value again tells nobody.
    proxy->Xreport (juce::var (-35));
    EXPECT_EQ (first.valueCalls, 1);
    EXPECT_GE (proxy->lockTaken, 1);

    control->XremoveControlListener (&first);
    control->XremoveControlListener (&second);
}

TEST_F (ControlValuePath, AvailabilityFollowsTheRuleOfEachMode)
{
    // Three proxies, only the second online: available with toAllDevices, showing its value.
    auto control = XmakeControl (1);
    control->toAllDevices = true;
    control->allDeviceIDs = { C_device1, C_device2, C_device3 };
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    control->xexpandToAllDeviceDSPParameterList (dynamic_cast<XDSPQueltaParameterID*> (control->dspParameters.getFirst()));
    control->XupdateDSPParameterCache();
    registry.onlineByDefault = false;
    ASSERT_TRUE (control->xremapAllDSPProxy());
    EXPECT_FALSE (control->onlineAvailable);

    auto* p2 = static_cast<XFakeDSPProxy*> (control->dspProxies[1]);
    p2->value = 77;
    p2->XsetState (true, false);
    EXPECT_TRUE (control->onlineAvailable);
    EXPECT_EQ ((int) control->dspValue, 77);

    // alwaysOnline: available after any proxy's message, even an offline one.
    auto always = XmakeControl (1);
    always->alwaysOnline = true;
    ASSERT_TRUE (always->XaddDSPParameter (XmakeOwnParameter ("Gains", 2, C_device1)));
    ASSERT_TRUE (always->xremapAllDSPProxy());
    EXPECT_TRUE (always->onlineAvailable);

    // onlineDisabled: views are told not enabled even when available.
    auto disabled = XmakeControl (1);
    disabled->onlineDisabled = true;
    ASSERT_TRUE (disabled->XaddDSPParameter (XmakeOwnParameter ("Gains", 0, C_device2)));
    XRecordingControlView view;
    disabled->XaddControlListener (&view);
    ASSERT_TRUE (disabled->xremapAllDSPProxy());
    static_cast<XFakeDSPProxy*> (disabled->dspProxies.getFirst())->Xreport (juce::var (5));
    EXPECT_TRUE (disabled->onlineAvailable);
    ASSERT_FALSE (view.statusCalls.isEmpty());
    EXPECT_FALSE (view.statusCalls.getLast());
    disabled->XremoveControlListener (&view);
}

TEST_F (ControlValuePath, TwoSynchronisedProxiesShowTheLastOneExamined)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device2)));
    registry.onlineByDefault = false;
    ASSERT_TRUE (control->xremapAllDSPProxy());
    auto* p1 = static_cast<XFakeDSPProxy*> (control->dspProxies[0]);
    auto* p2 = static_cast<XFakeDSPProxy*> (control->dspProxies[1]);
    p1->online = p1->synchronized = p2->online = p2->synchronized = true;
    p1->value = 11;
    p2->value = 22;

    p1->sendSynchronousChangeMessage();
    EXPECT_TRUE (control->onlineAvailable);
    EXPECT_EQ ((int) control->dspValue, 22);
}

TEST_F (ControlValuePath, ChangeMessageOfflineIsLoggedAndIgnored)
{
    XLogCapture log ("control-offline-message");
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    ASSERT_TRUE (control->xremapAllDSPProxy());
    control->valueMode = 0;
    const auto before = control->dspValue;
    static_cast<XFakeDSPProxy*> (control->dspProxies.getFirst())->Xreport (juce::var (99));
    EXPECT_EQ (control->dspValue, before);
    EXPECT_TRUE (log.XcontainsLine ("XControlBaseComponent::changeListenerCallback: Received DSP proxy update while NOT in online mode!"));
}

TEST_F (ControlValuePath, NonCurrentValueParameterAttachesNoProxy)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 3, C_device1)));
    XRecordingControlView view;
    control->XaddControlListener (&view);
    EXPECT_TRUE (control->xremapAllDSPProxy());
    EXPECT_TRUE (control->dspProxies.isEmpty());
    EXPECT_EQ (view.statusCalls, juce::Array<bool> ({ false }));
    control->XremoveControlListener (&view);
}

TEST_F (ControlValuePath, MissingProxyIsLoggedAndAnswersFalse)
{
    XLogCapture log ("control-missing-proxy");
    registry.refuse = true;
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    EXPECT_FALSE (control->xremapAllDSPProxy());
    EXPECT_TRUE (log.XcontainsLine ("XControlBaseComponent::xremapAllDSPProxy: Cannot obtain DSP Proxy"));
}

TEST_F (ControlValuePath, WithoutAnInstalledRegistryNothingIsAttached)
{
    XLogCapture log ("control-no-registry");
    XControlDSPProxyRegistry::XsetInstance (nullptr);
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    EXPECT_FALSE (control->xremapAllDSPProxy());
    EXPECT_TRUE (log.XcontainsLine ("DSP parameter proxies are not available"));
    XControlDSPProxyRegistry::XsetInstance (&registry);
}

TEST_F (ControlValuePath, DestroyingTheLastUserRaisesTheCleanupFlag)
{
    auto first = XmakeControl (1);
    auto second = XmakeControl (1);
    ASSERT_TRUE (first->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    ASSERT_TRUE (second->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    ASSERT_TRUE (first->xremapAllDSPProxy());
    ASSERT_TRUE (second->xremapAllDSPProxy());
    auto* proxy = static_cast<XFakeDSPProxy*> (first->dspProxies.getFirst());
    ASSERT_EQ (proxy, second->dspProxies.getFirst());
    EXPECT_EQ (proxy->useCount, 2);

    first.reset();
    EXPECT_EQ (proxy->useCount, 1);
    EXPECT_FALSE (XControlDSPProxy::C_needDSPProxyCleanup);

    second.reset();
    EXPECT_EQ (proxy->useCount, 0);
    EXPECT_TRUE (XControlDSPProxy::C_needDSPProxyCleanup);

    // No listener is left behind on the proxy.
    proxy->Xreport (juce::var (3));
}

TEST_F (ControlValuePath, TextValuesOnlyForOwnAndGenericParameters)
{
    XLogCapture log ("control-text");
    auto control = XmakeControl (2);
    control->dspParameters.add (XmakeThirdParty (0, 10));
    control->XupdateDSPParameterCache();
    control->XupdateNetworkDSPValue (juce::String ("abc"));
    EXPECT_TRUE (log.XcontainsLine ("String type not supported other than Generic parameter"));

    auto own = XmakeControl (1);
    ASSERT_TRUE (own->XaddDSPParameter (XmakeOwnParameter ("Gains", 1, C_device1)));
    ASSERT_TRUE (own->xremapAllDSPProxy());
    auto* proxy = static_cast<XFakeDSPProxy*> (own->dspProxies.getFirst());
    own->XupdateNetworkDSPValue (juce::String ("hello"));
    own->XupdateNetworkDSPValue (juce::String ("hello"));
    ASSERT_EQ (proxy->writes.size(), 1u);
    EXPECT_EQ (proxy->writes[0].value.toString(), "hello");
}

//==============================================================================
// Offline

TEST_F (ControlValuePath, OfflineSecondControlOnTheParameterFollows)
{
    auto* module = Xcreate (20, "G");
    ASSERT_NE (module, nullptr);
    module->xreGenerateCurrentValueList (true, false, 0);
    ASSERT_NE (module->currentValues, nullptr);

    auto first = XmakeControl (1);
    auto second = XmakeControl (1);
    ASSERT_TRUE (first->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    ASSERT_TRUE (second->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));

    for (auto* c : { first.get(), second.get() })
    {
        c->valueMode = 0;
        c->xattachOfflineDSPModule (module);
    }

    XRecordingControlView firstView, secondView;
    first->XaddControlListener (&firstView);
    second->XaddControlListener (&secondView);

    first->XupdateNetworkDSPValue (42);

    juce::var stored;
    EXPECT_TRUE (module->XgetCurrentValue (3, 255, 0, 1, stored));
    EXPECT_EQ ((int) stored, 42);
    EXPECT_EQ (second->displayRawValue, 42);
    EXPECT_EQ (second->displayString, "42");
    EXPECT_EQ (secondView.valueCalls, 1);
    EXPECT_EQ (firstView.valueCalls, 0);

    first->XremoveControlListener (&firstView);
    second->XremoveControlListener (&secondView);
}

TEST_F (ControlValuePath, OfflineWithoutModuleLogsAndKeepsTheForms)
{
    XLogCapture log ("control-offline-no-module");
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    control->valueMode = 0;
    control->XupdateNetworkDSPValue (7);
    EXPECT_EQ (control->displayRawValue, 7);
    EXPECT_TRUE (log.XcontainsLine ("XControlBaseComponent->XupdateNetworkDSPValue: Error DSP module object null under offline edit mode"));
}

TEST_F (ControlValuePath, DeletedModuleIsForgotten)
{
    std::unique_ptr<XBaseObject> owned (XBaseObject::XcreateObject ((QueltaObjectID) 20, nullptr, nullptr));
    auto* module = dynamic_cast<XCompilableComponent*> (owned.get());
    ASSERT_NE (module, nullptr);
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    control->valueMode = 0;
    control->xattachOfflineDSPModule (module);
    EXPECT_EQ (control->offlineModule, module);
    owned.reset();
    EXPECT_EQ (control->offlineModule, nullptr);
    EXPECT_EQ (control->lastOfflineModule, nullptr);
}

TEST_F (ControlValuePath, GoingOfflineResetsOtherKindsToRawZero)
{
    auto control = XmakeControl (3);
    control->XcreateInitialGenericControlParameter();
    control->uiMin = 0;
    control->uiMax = 100;
    control->genericParameter->dspMin = 0;
    control->genericParameter->dspMax = 10;
    control->xupdateObjectDSPValue (juce::var (5));
    control->valueMode = 0;
    control->XcurrentValueUpdatedHandler (0, true);
    EXPECT_EQ ((int) control->dspValue, 0);
    EXPECT_EQ (control->displayRawValue, 0);
}
