#include "XDSPTestSupport.h"

using namespace HVTest;

class ModulePresets : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        XaddModule (20, "Gain", Xparameter (1, "CHANNEL", "DEFAULT=\"0\" UNIT=\"dB\" PRECISION=\"1\"")
                                + Xparameter (2, "MODULE", {}, 1)
                                + Xparameter (3, "MODULE", "NO_PRESET=\"TRUE\""),
                    "IS_USE_AUX=\"TRUE\"");
        XaddModule (21, "NoPresets", Xparameter (1, "CHANNEL"), "NO_PRESET=\"TRUE\"");
        module = Xcreate (20, "B");
    }

    XDSPCompilableComponent* module = nullptr;
};

TEST_F (ModulePresets, EmptyPresetsFillSlotsUpTo199Only)
{
    XLogCapture log ("empty-preset");
    module->xcreateEmptyPreset (199);
    ASSERT_NE (module->XgetPreset (199), nullptr);
    EXPECT_EQ (module->XgetPreset (199)->presetID, 199);
    EXPECT_EQ ((int) module->XgetPreset (199)->objectID, 230000);
    EXPECT_EQ (module->XgetPreset (199)->parent, module);

    const auto before = XwriteModule (*module);
    module->xcreateEmptyPreset (200);
    EXPECT_TRUE (log.XcontainsLine ("XCompilableComponent::xcreateEmptyPreset: Invalid Preset ID:200"));
    EXPECT_EQ (XwriteModule (*module), before) << "nothing of the module changes";
}

TEST_F (ModulePresets, CopyingPresetsBetweenNumbers)
{
    module->XsetCurrentValue (3, 0, 0, 1, juce::var (5));
    module->XsetCurrentValueToPreset (3);
    module->xcreateEmptyPreset (7);
    module->XgetPreset (7)->XsetValue (0x7F000001, juce::var (1));

    EXPECT_TRUE (module->XcopyPreset (3, 7));
    EXPECT_EQ (module->XgetPreset (7)->XgetKeys().size(), module->XgetPreset (3)->XgetKeys().size());
    EXPECT_FALSE (module->XgetPreset (7)->XhasKey (0x7F000001)) << "values preset 3 lacks are gone";
    EXPECT_TRUE (module->XcopyPreset (3, 3));
    EXPECT_EQ ((int) module->XgetPreset (3)->XgetValue (0x03000001)->value, 5);

    EXPECT_TRUE (module->XcopyPreset (9, 7)) << "a missing source";
    EXPECT_EQ (module->XgetPreset (7), nullptr);

    module->xcreateEmptyPreset (8);
    module->XcopyPreset (8, 3);
    EXPECT_EQ (module->XgetPreset (3), nullptr) << "an empty source deletes the destination";

    EXPECT_FALSE (module->XcopyPreset (3, 200));
}

TEST_F (ModulePresets, StoringTheCurrentValues)
{
    XLogCapture log ("store-preset");
    EXPECT_TRUE (module->XsetCurrentValueToPreset (5));
    EXPECT_EQ (module->XgetPreset (5)->XgetNumValues(), module->currentValues->XgetNumValues());

    EXPECT_FALSE (module->XsetCurrentValueToPreset (250));
    EXPECT_TRUE (log.XcontainsLine ("Invalid Preset ID:250"));
    EXPECT_TRUE (log.XcontainsLine ("XCompilableComponent::XsetCurrentValueToPreset: Error copying Preset ID:250"));

    auto* noPresets = Xcreate (21);
    EXPECT_TRUE (noPresets->XsetCurrentValueToPreset (5));
    EXPECT_EQ (noPresets->XgetPreset (5), nullptr);

    module->currentValues.reset();
    EXPECT_FALSE (module->XsetCurrentValueToPreset (6));
    EXPECT_TRUE (log.XcontainsLine ("Current value does not exists!"));
}

TEST_F (ModulePresets, TheListIsSortedAndLeavesOutControlAndNoPresetValues)
{
    auto* a = Xcreate (20, "A");
    juce::var two (2);

    for (auto* m : { module, a })
    {
        m->XupdatePropertyAttributes (QueltaPropertyIDNumInputGroups, two);
        m->XsetCurrentValue (3, 1, 0, 1, juce::var (-35));
        m->XsetCurrentValueToPreset (0);
    }

    juce::Array<XModuleValue*> list;
    const juce::String device ("Dev");
    module->XfillModulePresetList (list, 0, device);
    a->XfillModulePresetList (list, 0, device);
    module->XfillModulePresetList (list, 1, device);

    ASSERT_EQ (list.size(), 4);
    EXPECT_EQ (*list[0]->moduleName, "A");
    EXPECT_EQ (list[0]->displayChannel, 0);
    EXPECT_EQ (list[1]->displayChannel, 1);
    EXPECT_EQ (*list[2]->moduleName, "B");
    EXPECT_EQ (list[1]->displayText, "-3.5dB");
    EXPECT_EQ (list[1]->displayAux, 0) << "the definition uses aux";
    EXPECT_EQ (*list[1]->parameterName, "P1");

    auto* control = module->XgetPreset (0)->XgetValue (0x01FF0002);
    ASSERT_NE (control, nullptr);
    EXPECT_TRUE (control->displayFilled) << "filled even though it is not listed";

    // A later listing under a renamed device points at the new name.
    juce::Array<XModuleValue*> again;
    const juce::String renamed ("Renamed");
    module->XfillModulePresetList (again, 0, renamed);
    ASSERT_FALSE (again.isEmpty());
    EXPECT_EQ (again[0]->deviceName, &renamed);
}

TEST_F (ModulePresets, TheCopyBufferPastesOnlyOntoTheSameKindAndSize)
{
    module->XsetCurrentValue (3, 0, 0, 1, juce::var (12));
    ASSERT_TRUE (module->XsetCurrentValueToParamCopyBuffer());
    EXPECT_EQ (XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName, "Gain");

    auto* same = Xcreate (20);
    ASSERT_TRUE (same->XapplyParamCopyBuffer());
    juce::var value;
    same->XgetCurrentValue (3, 0, 0, 1, value);
    EXPECT_EQ ((int) value, 12);

    auto* wider = Xcreate (20);
    juce::var three (3);
    wider->XupdatePropertyAttributes (QueltaPropertyIDNumInputGroups, three);
    const auto before = XwriteModule (*wider);
    wider->modified = false;
    EXPECT_FALSE (wider->XapplyParamCopyBuffer());
    EXPECT_EQ (XwriteModule (*wider), before);
    EXPECT_FALSE (wider->modified);

    auto* other = Xcreate (21);
    EXPECT_FALSE (other->XapplyParamCopyBuffer());
}

TEST (ModuleValue, SameValueComparesBlocksBySizeAndBytesAndOtherValuesAsTheToolkitDoes)
{
    const auto block = [] (std::initializer_list<juce::uint8> bytes)
    {
        juce::MemoryBlock made;
        for (auto byte : bytes)
            made.append (&byte, 1);
        return juce::var (std::move (made));
    };

    struct Case { juce::var a, b; bool same; };
    const Case cases[] = {
        { block ({}), block ({}), true },             // two empty blocks (null data pointers)
        { block ({}), block ({ 0 }), false },
        { block ({ 1, 2 }), block ({ 1, 2 }), true },
        { block ({ 1, 2 }), block ({ 1, 3 }), false },
        { juce::var (5), juce::var (5), true },
        { juce::var (5), juce::var (5.0), true },
        { juce::var (5), juce::var ("6"), false },
        { juce::var(), block ({}), false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (XModuleValue::XsameValue (c.a, c.b), c.same) << c.a.toString() << " / " << c.b.toString();
        EXPECT_EQ (XModuleValue::XsameValue (c.b, c.a), c.same) << c.b.toString() << " / " << c.a.toString();
    }
}
