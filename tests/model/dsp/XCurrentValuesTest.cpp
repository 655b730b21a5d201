#include "XDSPTestSupport.h"

#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"

using namespace HVTest;

namespace
{
    constexpr int C_policies = 10;

    /** Records every listener call as "<name>:<key>:<all>". */
    struct XRecordingListener : public XModuleComponentListener
    {
        XRecordingListener (juce::StringArray& l, const char* n) : log (l), name (n) {}

        void XcurrentValueUpdatedHandler (juce::uint32 key, bool all) override
        {
            log.add (juce::String (name) + ":" + juce::String::toHexString ((int) key) + ":" + (all ? "all" : "one"));
        }

        void XnumOfFrequencyBandUpdatedHandler (juce::uint32 bands) override
        {
            log.add (juce::String (name) + ":bands:" + juce::String ((int) bands));
        }

        void XmoduleResourceUpdateRequestHandler (XBaseObject*) override
        {
            log.add (juce::String (name) + ":resource");
        }

        juce::StringArray& log;
        const char* name;
    };
}

class CurrentValues : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        definition = XaddModule (C_policies, "Policies",
                                 Xparameter (1, "MODULE", "DEFAULT=\"1\"") + Xparameter (2, "CHANNEL", "DEFAULT=\"2\"")
                                 + Xparameter (3, "AUX", "DEFAULT=\"3\"") + Xparameter (4, "AUX_CHNL0", "DEFAULT=\"4\"")
                                 + Xparameter (5, "CHANNEL_AUX", "DEFAULT=\"5\"") + Xparameter (6, "NONE")
                                 + Xparameter (7, "CHANNEL", "NON_CURRENT_VALUE_PARAM=\"TRUE\"")
                                 + Xparameter (8, "CHANNEL", "NO_PRESET=\"TRUE\" DEFAULT=\"8\"")
                                 + Xparameter (9, "CHANNEL", "LIMIT=\"TRUE\" D_MAX=\"100\" D_MIN=\"-100\" PRECISION=\"1\" UNIT=\"dB\""));
        module = Xcreate (C_policies, "M");
    }

    void xsetDimensions (int inputs, int outputs, int aux)
    {
        module->numInGroups = inputs;
        module->numOutGroups = outputs;
        module->auxCount = aux;
        module->xreGenerateCurrentValueList (false, false, 0);
    }

    int xcountParameter (XModulePreset& set, int parameter)
    {
        int n = 0;

        for (auto key : set.XgetKeys())
            n += (key & 0xFF) == parameter ? 1 : 0;

        return n;
    }

    XDSPModuleDefinition* definition = nullptr;
    XDSPCompilableComponent* module = nullptr;
};

/** Which values each duplicate policy makes, for the channel and aux counts the module derives. */
TEST_F (CurrentValues, PoliciesMakeTheirValuesForTheDerivedCounts)
{
    struct Case { int inputs, outputs, aux, channels, auxes; };
    const Case cases[] = { { 0, 0, 0, 1, 1 }, { 2, 0, 3, 2, 3 }, { 1, 3, 0, 1, 3 }, { 2, 3, 5, 2, 3 } };

    for (const auto& c : cases)
    {
        xsetDimensions (c.inputs, c.outputs, c.aux);
        auto& values = *module->currentValues;
        const auto label = juce::String (c.inputs) + "/" + juce::String (c.outputs) + "/" + juce::String (c.aux);

        EXPECT_EQ (xcountParameter (values, 1), 1) << label;
        EXPECT_EQ (xcountParameter (values, 2), c.channels) << label;
        EXPECT_EQ (xcountParameter (values, 3), c.auxes) << label;
        EXPECT_EQ (xcountParameter (values, 4), c.auxes) << label;
        EXPECT_EQ (xcountParameter (values, 5), c.channels * c.auxes) << label;
        EXPECT_EQ (xcountParameter (values, 6), 0) << label;
        EXPECT_EQ (xcountParameter (values, 7), 0) << label;

        EXPECT_TRUE (values.XhasKey (0x03FF0001)) << "MODULE: channel 255, aux 0";
        EXPECT_TRUE (values.XhasKey (XModuleValue::XpackKey (3, 255, (juce::uint8) (c.auxes - 1), 3))) << "AUX: channel 255";
        EXPECT_TRUE (values.XhasKey (XModuleValue::XpackKey (3, 0, (juce::uint8) (c.auxes - 1), 4))) << "AUX_CHNL0: channel 0";
        EXPECT_TRUE (values.XhasKey (XModuleValue::XpackKey (3, (juce::uint8) (c.channels - 1), 0, 2)));
        EXPECT_EQ ((int) values.XgetValue (0x03FF0001)->value, 1) << "defaults";
    }
}

TEST_F (CurrentValues, ChangingTheAuxCountKeepsValuesAndTrimsThePresets)
{
    xsetDimensions (1, 0, 2);
    ASSERT_TRUE (module->XsetCurrentValue (3, 255, 1, 3, juce::var (33)));
    ASSERT_TRUE (module->XsetCurrentValueToPreset (4));

    xsetDimensions (1, 0, 4);
    juce::var value;
    ASSERT_TRUE (module->XgetCurrentValue (3, 255, 1, 3, value));
    EXPECT_EQ ((int) value, 33) << "aux 1 keeps its value";
    ASSERT_TRUE (module->XgetCurrentValue (3, 255, 3, 3, value));
    EXPECT_EQ ((int) value, 3) << "aux 3 starts at its default";
    EXPECT_FALSE (module->XgetPreset (4)->XhasKey (XModuleValue::XpackKey (3, 255, 3, 3))) << "presets gain no keys";

    xsetDimensions (1, 0, 2);
    EXPECT_FALSE (module->XgetCurrentValue (3, 255, 3, 3, value));
    EXPECT_EQ (xcountParameter (*module->XgetPreset (4), 3), 2);
    EXPECT_EQ ((int) module->XgetPreset (4)->XgetValue (XModuleValue::XpackKey (3, 255, 1, 3))->value, 33);
}

TEST_F (CurrentValues, ListenersHearChangesLastFirst)
{
    juce::StringArray log;
    XRecordingListener first (log, "first"), second (log, "second");
    module->XaddModuleListener (&first);
    module->XaddModuleListener (&second);

    EXPECT_TRUE (module->XsetCurrentValue (3, 255, 0, 1, juce::var (9)));
    EXPECT_EQ (log, juce::StringArray ({ "second:3ff0001:one", "first:3ff0001:one" }));
    EXPECT_TRUE (module->modified);

    log.clear();
    module->XapplyDefaultValueToModule();
    EXPECT_EQ (log, juce::StringArray ({ "second:0:all", "first:0:all" }));
    juce::var value;
    module->XgetCurrentValue (3, 255, 0, 1, value);
    EXPECT_EQ ((int) value, 1) << "back to the default";

    module->XremoveModuleListener (&first);
    module->XremoveModuleListener (&second);
}

TEST_F (CurrentValues, WithoutCurrentValuesNothingIsReadOrWritten)
{
    juce::StringArray log;
    XRecordingListener listener (log, "l");
    module->currentValues.reset();
    module->XaddModuleListener (&listener);

    juce::var value (77);
    EXPECT_FALSE (module->XgetCurrentValue (3, 255, 0, 1, value));
    EXPECT_EQ ((int) value, 77);
    EXPECT_FALSE (module->XsetCurrentValue (3, 255, 0, 1, value));
    EXPECT_TRUE (log.isEmpty());
    module->XremoveModuleListener (&listener);
}

TEST_F (CurrentValues, AParameterWithoutADefinitionIsLoggedAndTheOthersAreBuilt)
{
    XLogCapture log ("missing-parameter");
    definition->parameterNumbers.add (99);
    module->currentValues.reset();
    module->xreGenerateCurrentValueList (true, false, 0);
    EXPECT_TRUE (log.XcontainsLine ("Not able to locate parameter Definition for ID:99"));
    EXPECT_TRUE (module->currentValues->XhasKey (0x03FF0001));
}

TEST_F (CurrentValues, ADeviceReadTakesWhatTheProxiesHold)
{
    constexpr juce::uint64 device = 0x1234;
    auto& registry = XDSPProxyManager::XgetInstance();
    registry.XclearAll();

    const auto proxyKeyOf = [this] (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter)
    {
        XDSPQueltaParameterID id;
        id.XsetModuleDefinitionName ("Policies");
        id.XsetDSPType (QueltaDSPTypeVirentol);
        id.XsetDevicePhysicalID (device);
        id.XsetModulePermID (module->componentID);
        id.XsetDSPModType (3);
        id.XsetDSPChannelID (channel);
        id.XsetDSPAuxID (aux);
        id.XsetDSPParamID (parameter);
        return id.XregenerateProxyKey();
    };

    auto proxy = std::make_unique<XDSPProxy>();
    proxy->XsetCurrentValue (juce::var (111));
    registry.XaddDSPProxy (device, proxyKeyOf (255, 0, 1), std::move (proxy));

    ASSERT_TRUE (module->XsetCurrentValue (3, 0, 0, 2, juce::var (222)));
    module->xreGenerateCurrentValueList (false, true, device);

    juce::var value;
    module->XgetCurrentValue (3, 255, 0, 1, value);
    EXPECT_EQ ((int) value, 111) << "a proxy's value is taken";
    module->XgetCurrentValue (3, 0, 0, 2, value);
    EXPECT_EQ ((int) value, 222) << "a value without a proxy keeps what the user set";

    module->xreGenerateCurrentValueList (true, true, device);
    module->XgetCurrentValue (3, 255, 0, 1, value);
    EXPECT_EQ ((int) value, 1) << "a reset reads no device";

    XLogCapture log ("device-read");
    registry.XclearAll();
    module->XsetCurrentValue (3, 255, 0, 1, juce::var (5));
    module->xreGenerateCurrentValueList (false, true, device);
    module->XgetCurrentValue (3, 255, 0, 1, value);
    EXPECT_EQ ((int) value, 5);
    EXPECT_TRUE (log.XcontainsLine ("No parameter proxy of device 1234 for module M; the current values are kept"));
}

TEST_F (CurrentValues, NoPresetChannelParametersResetOneChannel)
{
    xsetDimensions (2, 0, 1);
    module->XsetCurrentValue (3, 0, 0, 8, juce::var (80));
    module->XsetCurrentValue (3, 1, 0, 8, juce::var (81));
    module->XsetCurrentValue (3, 1, 0, 2, juce::var (21));

    module->XresetNoPresetValueParamToModule (1);
    juce::var value;
    module->XgetCurrentValue (3, 1, 0, 8, value);
    EXPECT_EQ ((int) value, 8);
    module->XgetCurrentValue (3, 0, 0, 8, value);
    EXPECT_EQ ((int) value, 80) << "another channel";
    module->XgetCurrentValue (3, 1, 0, 2, value);
    EXPECT_EQ ((int) value, 21) << "a parameter that takes part in presets";
}

TEST_F (CurrentValues, RangeAndPhantomCount)
{
    double displayMax = 0, displayMin = 0;
    int rawMax = 0, rawMin = 0;
    juce::String unit;
    XCompilableComponent::XgetModuleParameterRange (definition, 9, displayMax, displayMin, rawMax, rawMin, unit);
    EXPECT_DOUBLE_EQ (displayMax, 10.0);
    EXPECT_DOUBLE_EQ (displayMin, -10.0);
    EXPECT_EQ (rawMax, 100);
    EXPECT_EQ (rawMin, -100);
    EXPECT_EQ (unit, "dB");

    XCompilableComponent::XgetModuleParameterRange (definition, 42, displayMax, displayMin, rawMax, rawMin, unit);
    EXPECT_EQ (rawMax, 0);
    EXPECT_TRUE (unit.isEmpty());

    xsetDimensions (4, 0, 1);
    module->XsetCurrentValue (3, 0, 0, 9, juce::var (1));
    module->XsetCurrentValue (3, 1, 0, 9, juce::var (true));
    module->XsetCurrentValue (3, 2, 0, 9, juce::var (0));
    module->XsetCurrentValue (3, 3, 0, 9, juce::var (2));
    EXPECT_EQ (module->XcheckNumberOfLimitedPowerDSPParameter(), 2);
}
