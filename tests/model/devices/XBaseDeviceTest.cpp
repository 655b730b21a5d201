#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"

using namespace HVTest;

using XBaseDeviceMapping = XDeviceFixture;

TEST_F (XBaseDeviceMapping, ControlAddressGivesTheControlDeviceID)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900002));

    struct Case { const char* text; juce::int64 expected; };
    const Case cases[] = {
        { "192.168.1.10", 0x0F000000C0A8010ALL },
        { "255.255.255.255", 0x0F000000FFFFFFFFLL },
        { "not an address", 0x0F00000000000000LL },
        { "", 0x0F00000000000000LL },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (device->XsetControlDeviceID (c.text));
        EXPECT_EQ (device->controlDeviceID, c.expected) << c.text;
        EXPECT_EQ (device->controlIP, c.text);
    }

    device->modified = false;
    EXPECT_TRUE (device->XclearControlDeviceID());
    EXPECT_EQ (device->controlDeviceID, 0);
    EXPECT_TRUE (device->controlIP.isEmpty());
    EXPECT_TRUE (device->modified) << "a change of the control address reaches the project";
}

TEST_F (XBaseDeviceMapping, MappingFollowsTheRegistryAndListensOnce)
{
    auto* physical = XregisterPhysical (42, true, true);
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));

    EXPECT_TRUE (device->XmapPhysicalDevice (42));
    EXPECT_TRUE (device->XmapPhysicalDevice (42));
    EXPECT_EQ (physical->statusListeners.size(), 1);
    EXPECT_EQ (physical->danteIdentityListeners.size(), 1);
    EXPECT_EQ (physical->danteDetailListeners.size(), 1);
    EXPECT_TRUE (device->XisOnline());
    EXPECT_EQ (device->XgetDeviceImageName(), "device_default_png") << "the mapped device's image wins over the definition's";

    // An ID the registry does not know drops the old mapping.
    EXPECT_FALSE (device->XmapPhysicalDevice (43));
    EXPECT_EQ (device->mappedPhysicalDevice, nullptr);
    EXPECT_EQ (device->mappedDeviceID, 0);
    EXPECT_TRUE (physical->statusListeners.isEmpty());
    EXPECT_TRUE (physical->danteIdentityListeners.isEmpty());
    EXPECT_FALSE (device->XisOnline());
}

TEST_F (XBaseDeviceMapping, TheDeviceUnmapsBeforeItsPhysicalDeviceGoes)
{
    XregisterPhysical (7);
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (701005));
    ASSERT_TRUE (device->XmapPhysicalDevice (7));
    device->modified = false;

    XPhysicalDeviceManager::XgetInstance().XremoveDevice (7);
    EXPECT_EQ (device->mappedPhysicalDevice, nullptr);
    EXPECT_EQ (device->mappedDeviceID, 0);
    EXPECT_TRUE (device->modified);
    EXPECT_EQ (device->XgetDeviceImageName(), "third_party_png") << "back to the definition's image";
    EXPECT_EQ (device->XgetNumIOPoints (QueltaIOTypeSystemAudio, QueltaIOBehaviorInput), 2);
}

TEST_F (XBaseDeviceMapping, OnlineNeedsAnIDAProxyAndAnOnlineProxy)
{
    auto* physical = XregisterPhysical (9, false);
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    ASSERT_TRUE (device->XmapPhysicalDevice (9));
    EXPECT_FALSE (device->XisOnline());

    physical->proxyOnline = true;
    EXPECT_TRUE (device->XisOnline());

    device->mappedDeviceID = 0;
    EXPECT_FALSE (device->XisOnline()) << "an ID of 0 is unmapped whatever the pointer says";
    device->mappedDeviceID = 9;

    physical->proxyIdentity = nullptr;
    EXPECT_FALSE (device->XisOnline());
    EXPECT_TRUE (device->XgetDeviceModel() == "ACME_AMP");
}

TEST_F (XBaseDeviceMapping, DanteInterfaceGettersCheckTheNumber)
{
    HVTest::XLogCapture log ("dante-if");
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    EXPECT_EQ (device->XgetDanteDeviceIp (2), nullptr);
    EXPECT_FALSE (device->XgetDanteDeviceDHCP (5));
    EXPECT_TRUE (log.XcontainsLine ("XBaseDevice->XgetDanteDeviceIp: Invalid interface Number 2"));
    EXPECT_TRUE (log.XcontainsLine ("XBaseDevice->XgetDanteDeviceDHCP: Invalid interface Number 5"));
    EXPECT_EQ (device->XgetDanteDeviceIp (1), nullptr) << "unmapped: nothing to forward";
}

//==============================================================================
using XDeviceCompile = XDeviceFixture;

namespace
{
    struct XCompileResult
    {
        bool result = false, hasTarget = false, online = false;
        juce::String name;
        QueltaDSPNetlistModifiedType type = QueltaDSPNetlistModifiedTypeNotCompared;
        QueltaResultStatus status = QueltaResultStatusOkay;
    };

    XCompileResult xcompile (XBaseDevice& device)
    {
        XDeviceIDMap ids, dspIDs;
        XDeviceParameterMap parameters;
        XDSPTypeMap types;
        XCompileResult r;
        juce::String message;
        r.result = device.XcompileDevice (ids, dspIDs, parameters, types, r.hasTarget, r.name, r.online, r.type, message, r.status);
        return r;
    }
}

TEST_F (XDeviceCompile, TargetsFollowTheMappingRules)
{
    // Configuration mapping, not mapped: skipped with a warning, the compile still succeeds.
    std::unique_ptr<X3rdPartyDevice> amp (XmakeDevice (900001));
    auto r = xcompile (*amp);
    EXPECT_TRUE (r.result);
    EXPECT_FALSE (r.hasTarget);
    EXPECT_EQ (r.status, QueltaResultStatusWarning);

    // Mapped: the physical device's name and online state.
    XregisterPhysical (11, true);
    ASSERT_TRUE (amp->XmapPhysicalDevice (11));
    r = xcompile (*amp);
    EXPECT_TRUE (r.hasTarget);
    EXPECT_TRUE (r.online);
    EXPECT_EQ (r.name, "Phys-11");
    EXPECT_EQ (r.type, QueltaDSPNetlistModifiedTypeNotCompared);
    EXPECT_EQ (r.status, QueltaResultStatusOkay);

    // Control mapping without an address: skipped, reached through the control IP.
    std::unique_ptr<X3rdPartyDevice> controller (XmakeDevice (900002));
    r = xcompile (*controller);
    EXPECT_FALSE (r.hasTarget);
    EXPECT_EQ (r.type, QueltaDSPNetlistModifiedTypeControlIP);
    EXPECT_EQ (r.status, QueltaResultStatusWarning);

    controller->XsetControlDeviceID ("10.1.2.3");
    r = xcompile (*controller);
    EXPECT_TRUE (r.hasTarget);
    EXPECT_FALSE (r.online);
    EXPECT_EQ (r.name, "10.1.2.3");
    EXPECT_EQ (r.type, QueltaDSPNetlistModifiedTypeControlIP);

    // A warning never lowers an error already found.
    XDeviceIDMap ids, dspIDs;
    XDeviceParameterMap parameters;
    XDSPTypeMap types;
    bool hasTarget = true, online = false;
    juce::String name, message;
    auto type = QueltaDSPNetlistModifiedTypeNotCompared;
    auto status = QueltaResultStatusError;
    std::unique_ptr<X3rdPartyDevice> unmapped (XmakeDevice (900001));
    unmapped->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, name, online, type, message, status);
    EXPECT_EQ (status, QueltaResultStatusError);
}

//==============================================================================
using XDeviceDante = XDeviceFixture;

TEST_F (XDeviceDante, DanteOutputLabelsMustBeUniqueAndNotEmpty)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (701005));
    const auto outputs = XDevoziBaseDevice::XgetNetworkAudioPoints (device->outputPoints);
    const auto inputs = XDevoziBaseDevice::XgetNetworkAudioPoints (device->inputPoints);
    ASSERT_EQ (outputs.size(), 2);
    ASSERT_EQ (inputs.size(), 2);
    outputs[0]->label = "Left";
    inputs[0]->label = "Mix";

    juce::String label, message;
    EXPECT_FALSE (device->XtriggerConnectivityComponentCheckLabelName (false, outputs[1], nullptr, label, message));
    EXPECT_EQ (message, "Dante Output label cannot be empty. Please retry.");

    label = "Left";
    EXPECT_FALSE (device->XtriggerConnectivityComponentCheckLabelName (false, outputs[1], nullptr, label, message));
    EXPECT_EQ (message, "Detected duplicate label name for Dante output channels :Left");

    label = "Mix";
    message = {};
    device->XtriggerConnectivityComponentCheckLabelName (false, outputs[1], nullptr, label, message);
    EXPECT_TRUE (message.isEmpty()) << "an input's label does not count";
}

TEST_F (XDeviceDante, PushSendsLabelsAndSubscriptionsOnlyToDanteDevices)
{
    auto* physical = XregisterPhysical (5, true, true);
    physical->danteNumOutputs = 4;
    physical->danteNumInputs = 3;
    physical->hasDanteData = true;
    physical->XgetDanteStandInNames().transmitNames[0] = "Left";

    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    ASSERT_TRUE (device->XmapPhysicalDevice (5));
    auto outputs = XDevoziBaseDevice::XgetNetworkAudioPoints (device->outputPoints);
    outputs[0]->label = "Left";
    outputs[1]->label = "Right";

    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
    EXPECT_TRUE (physical->requests.isEmpty()) << "skip-Dante sends nothing";

    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, false, message));
    EXPECT_EQ (physical->requests.joinIntoString ("|"),
               "tx-label 1 'Right'|tx-label 2 ''|tx-label 3 ''"
               "|rx-name 0 'Dante 1'|rx-clear 0|rx-name 1 'Dante 2'|rx-clear 1|rx-clear 2");
    EXPECT_TRUE (watch.isEmpty());

    physical->requests.clear();
    QueltaResultStatus status = QueltaResultStatusOkay;
    device->XpushProjectPreProcessing (status, message);
    device->XpushProjectPostProcessing (status, message);
    EXPECT_EQ (physical->requests.joinIntoString ("|"), "tx-mute 0 on|tx-mute 1 on|tx-mute 0 off|tx-mute 1 off");
}

TEST_F (XDeviceDante, APushThatCannotReachTheDeviceFailsAndSaysSo)
{
    auto* physical = XregisterPhysical (7, true, true);
    physical->takesRequests = false;
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    ASSERT_TRUE (device->XmapPhysicalDevice (7));
    device->name = "Amp A";

    HVTest::XLogCapture log ("push", XLogLevelError);
    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    QueltaResultStatus status = QueltaResultStatusOkay;
    EXPECT_FALSE (device->XpushProjectPreProcessing (status, message));
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, false, message));
    EXPECT_FALSE (device->XpushProjectPostProcessing (status, message));
    EXPECT_TRUE (physical->requests.isEmpty());
    const juce::String line ("Function not available in this platformAmp A\n");
    EXPECT_EQ (message, line + line + line);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziBaseDevice::XpushProjectToPhysicalDevice: Dante configuration not available for Amp A"));

    // Skipping Dante, or a device without Dante, has nothing to send: that push is true.
    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
}

TEST_F (XDeviceDante, NamesFromTheDeviceReplaceLabelsWithinTheChannelCount)
{
    auto* physical = XregisterPhysical (6, true, true);
    physical->hasDanteData = true;
    physical->danteNumInputs = 1;
    physical->danteNumOutputs = 2;
    physical->XgetDanteStandInNames().receiveNames[0] = "Mic";
    physical->XgetDanteStandInNames().transmitNames[0] = "Tx0";
    physical->XgetDanteStandInNames().transmitLabels[0] = "Main";
    physical->XgetDanteStandInNames().transmitNames[1] = "   ";

    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    ASSERT_TRUE (device->XmapPhysicalDevice (6));
    auto inputs = XDevoziBaseDevice::XgetNetworkAudioPoints (device->inputPoints);
    auto outputs = XDevoziBaseDevice::XgetNetworkAudioPoints (device->outputPoints);
    inputs[1]->label = "kept";
    outputs[1]->label = "gone";

    int receive = -1, transmit = -1;
    device->XupdateDanteIONamesFromPhysicalDevice (receive, transmit);
    EXPECT_EQ (receive, 1);
    EXPECT_EQ (transmit, 2);
    EXPECT_EQ (inputs[0]->label, "Mic");
    EXPECT_EQ (inputs[1]->label, "kept") << "an index equal to the channel count keeps its label";
    EXPECT_EQ (outputs[0]->label, "Main");
    EXPECT_EQ (outputs[1]->label, "") << "a blank name clears the label";

    HVTest::XLogCapture log ("non-dante", XLogLevelWarning);
    std::unique_ptr<X3rdPartyDevice> plain (XmakeDevice (900001));
    receive = transmit = -1;
    plain->XupdateDanteIONamesFromPhysicalDevice (receive, transmit);
    EXPECT_EQ (receive, -1);
    EXPECT_TRUE (log.XcontainsLine ("NON Dante device called. Ignored"));
}

//==============================================================================
using XDeviceIPUse = XDeviceFixture;

TEST_F (XDeviceIPUse, AnAddressInUseIsReportedWithTheDeviceName)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900002));
    device->XsetName ("Projector");
    device->XsetControlDeviceID ("10.0.0.5");

    juce::String address ("10.0.0.5"), message;
    EXPECT_TRUE (device->XcheckConfigIPUsed (address, message));
    EXPECT_TRUE (message.startsWith ("Device Config IP address 10.0.0.5 is being used by device Projector"));

    juce::String other ("10.0.0.6"), untouched ("x");
    EXPECT_FALSE (device->XcheckConfigIPUsed (other, untouched));
    EXPECT_EQ (untouched, "x");
}
