#include "XControlTestSupport.h"

#include "model/definitions/XParameterDefinition.h"
#include "model/dsp/values/XModulePreset.h"

// A control writes its bound values into a numbered preset of its module and takes them out again.

using namespace HVTest;

namespace
{
    class ControlModulePreset : public XControlFixture
    {
    protected:
        void SetUp() override
        {
            XControlFixture::SetUp();
            module = Xcreate (20, "G");
            ASSERT_NE (module, nullptr);
            module->xreGenerateCurrentValueList (true, false, 0);
            ASSERT_NE (module->currentValues, nullptr);
            ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 0, juce::var (-35)));
            ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 1, juce::var (42)));
            ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 2, juce::var (2)));
        }

        void TearDown() override
        {
            control.reset();
            XControlFixture::TearDown();
        }

        /** An own-parameter control on the given parameters of the module, offline and attached. */
        XControlBaseComponent& xbind (std::initializer_list<int> parameters)
        {
            control = XmakeControl (1);

            for (auto p : parameters)
                EXPECT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", p)));

            control->valueMode = 0;
            control->xattachOfflineDSPModule (module);
            module->modified = false;
            return *control;
        }

        static int xkey (int p)   { return XModuleValue::XpackKey (3, 255, 0, (juce::uint8) p); }

        /** The value preset `index` of the module holds for parameter p, or a void var. */
        juce::var xpresetValue (int index, int p) const
        {
            auto* preset = module->XgetPreset (index);
            auto* value = preset != nullptr ? preset->XgetValue (xkey (p)) : nullptr;
            return value != nullptr ? value->value : juce::var();
        }

        XDSPCompilableComponent* module = nullptr;
        std::unique_ptr<XControlBaseComponent> control;
    };
}

TEST_F (ControlModulePreset, TheBoundValuesGoIntoThePresetAndOnlyThose)
{
    auto& dial = xbind ({ 0, 1 });
    EXPECT_FALSE (dial.XhasPresetDefined (4));

    EXPECT_EQ (dial.XcopyValueToPreset (4), 2);
    auto* preset = module->XgetPreset (4);
    ASSERT_NE (preset, nullptr);
    EXPECT_EQ (preset->XgetNumValues(), 2);
    EXPECT_EQ ((int) xpresetValue (4, 0), -35);
    EXPECT_EQ ((int) xpresetValue (4, 1), 42);
    EXPECT_TRUE (xpresetValue (4, 2).isVoid()) << "a value the control is not bound to stays out";
    EXPECT_TRUE (dial.XhasPresetDefined (4));
    EXPECT_TRUE (module->modified);

    // Saving again takes the module's value of now, in place.
    ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 1, juce::var (7)));
    EXPECT_EQ (dial.XcopyValueToPreset (4), 2);
    EXPECT_EQ (module->XgetPreset (4), preset);
    EXPECT_EQ (preset->XgetNumValues(), 2);
    EXPECT_EQ ((int) xpresetValue (4, 1), 7);
    EXPECT_EQ (module->XgetPreset (5), nullptr);
}

TEST_F (ControlModulePreset, RemovingTakesOutTheControlsValuesAndDropsAPresetLeftEmpty)
{
    // Preset 6 also holds the module's other values; preset 8 only this control's.
    ASSERT_TRUE (module->XsetCurrentValueToPreset (6));
    const auto before = module->XgetPreset (6)->XgetNumValues();
    auto& dial = xbind ({ 1 });
    ASSERT_EQ (dial.XcopyValueToPreset (8), 1);

    EXPECT_EQ (dial.XremoveFromPreset (6), 1);
    ASSERT_NE (module->XgetPreset (6), nullptr);
    EXPECT_EQ (module->XgetPreset (6)->XgetNumValues(), before - 1);
    EXPECT_TRUE (xpresetValue (6, 1).isVoid());
    EXPECT_EQ ((int) xpresetValue (6, 2), 2);
    EXPECT_FALSE (dial.XhasPresetDefined (6));

    EXPECT_EQ (dial.XremoveFromPreset (8), 1);
    EXPECT_EQ (module->XgetPreset (8), nullptr);
    EXPECT_EQ (dial.XremoveFromPreset (8), 0) << "nothing left to remove";
    EXPECT_EQ (dial.XremoveFromPreset (9), 0) << "a preset that never existed";
}

TEST_F (ControlModulePreset, ControlsThatCannotTakePartWriteNothing)
{
    struct Case { const char* what; std::function<void (XControlBaseComponent&)> spoil; const char* logLine; };
    const Case cases[] = {
        { "3rd-party binding",  [] (XControlBaseComponent& c) { c.controlType = 2; }, nullptr },
        { "online",             [] (XControlBaseComponent& c) { c.valueMode = 1; }, nullptr },
        { "no module",          [] (XControlBaseComponent& c) { c.xdetachOfflineDSPModule(); }, nullptr },
        { "no definition",      [] (XControlBaseComponent& c) { c.parameterDefinition = nullptr; }, nullptr },
        { "NO_PRESET",          [] (XControlBaseComponent& c) { c.parameterDefinition->noPreset = true; }, nullptr },
        { "preset number 200",  nullptr, "XControlBaseComponent::XcopyValueToPreset: Invalid Preset ID:200" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        XLogCapture log ("control-module-preset");
        auto& dial = xbind ({ 1 });
        const auto index = c.spoil == nullptr ? 200 : 3;

        if (c.spoil != nullptr)
            c.spoil (dial);

        EXPECT_EQ (dial.XcopyValueToPreset ((unsigned short) index), 0);
        EXPECT_EQ (module->XgetPreset (3), nullptr);
        EXPECT_FALSE (module->modified);

        if (c.logLine != nullptr)
            EXPECT_TRUE (log.XcontainsLine (c.logLine));

        if (dial.parameterDefinition != nullptr)
            dial.parameterDefinition->noPreset = false;
    }
}

TEST_F (ControlModulePreset, AParameterWithoutACurrentValueLeavesNoEmptyPreset)
{
    // Parameter 3 is a meter: the module keeps no current value for it.
    auto& meter = xbind ({ 3 });
    EXPECT_EQ (meter.XcopyValueToPreset (2), 0);
    EXPECT_EQ (module->XgetPreset (2), nullptr);
    EXPECT_FALSE (module->modified);
}

TEST_F (ControlModulePreset, RemovalIgnoresNoPresetSoEarlierValuesCanAlwaysGo)
{
    auto& dial = xbind ({ 1 });
    ASSERT_EQ (dial.XcopyValueToPreset (11), 1);
    dial.parameterDefinition->noPreset = true;
    EXPECT_EQ (dial.XremoveFromPreset (11), 1);
    EXPECT_EQ (module->XgetPreset (11), nullptr);
    dial.parameterDefinition->noPreset = false;
}
