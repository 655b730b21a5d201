#include "XDSPTestSupport.h"

#include "model/core/XPropertyDataList.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/identities/XUniqueName.h"

using namespace HVTest;

namespace
{
    struct XBandListener : public XModuleComponentListener
    {
        void XnumOfFrequencyBandUpdatedHandler (juce::uint32 bands) override   { calls.add ("bands " + juce::String ((int) bands)); }
        void XmoduleResourceUpdateRequestHandler (XBaseObject*) override       { calls.add ("resource"); }
        juce::StringArray calls;
    };

    std::string xattributes (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXMLAttribute (&stream, false, false));
        return XwrittenBytes (stream);
    }
}

class DSPModule : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        XaddModule (5, "Plain", Xparameter (1, "CHANNEL"));
        XaddModule (65, "FIR", Xparameter (1, "MODULE") + "<DSP_FREQUENCY FRQ_1=\"TRUE\" FRQ_4=\"TRUE\" FRQ_12=\"TRUE\"/>",
                    "IS_MULTI_FREQUENCY=\"TRUE\"");
        XaddModule (66, "FIR_CUSTOM", Xparameter (6, "MODULE", "VT=\"4\"", 0) + "<DSP_FREQUENCY FRQ_2=\"TRUE\" FRQ_3=\"TRUE\"/>",
                    "IS_MULTI_FREQUENCY=\"TRUE\"");
        XaddModule (125, "ROOM", Xparameter (1, "AUX") + "<DSP_FREQUENCY FRQ_4=\"TRUE\" FRQ_8=\"TRUE\" FRQ_32=\"TRUE\"/>",
                    "IS_MULTI_FREQUENCY=\"TRUE\"");
        XaddModule (24, "GEQ", Xparameter (1, "AUX") + "<DSP_FREQUENCY FRQ_31=\"TRUE\" FRQ_10=\"TRUE\" FRQ_15=\"TRUE\"/>",
                    "IS_MULTI_FREQUENCY=\"TRUE\"");
    }

    std::unique_ptr<XDSPCompilableComponent> xload (int id, const juce::String& attributes)
    {
        auto module = std::unique_ptr<XDSPCompilableComponent> (dynamic_cast<XDSPCompilableComponent*> (
            XBaseObject::XcreateObject ((QueltaObjectID) id, document.get(), nullptr)));
        auto element = juce::parseXML ("<COMPONENT DEF_ID=\"" + juce::String (id) + "\" " + attributes + "/>");
        EXPECT_TRUE (module->XloadXML (element.get()));
        return module;
    }
};

TEST_F (DSPModule, AFreshModuleWritesItsDefaults)
{
    auto* module = Xcreate (5);
    const auto text = xattributes (*module);
    EXPECT_NE (text.find (" DSP_TYPE=\"0\" NUM_FRQ=\"0\" CORE=\"0\" MIPS=\"0\" Memory=\"0 0 0 0 0 0 0 \""), std::string::npos) << text;
    EXPECT_EQ (text.find ("INVALID"), std::string::npos);

    module->valid = false;
    module->coreNumber = -1;
    module->mipsShare = 37.5;
    module->memoryUse[0] = 0.001;
    module->memoryUse[6] = 1.0e6;
    module->dspType = -2;
    const auto changed = xattributes (*module);
    EXPECT_NE (changed.find (" DSP_TYPE=\"-2\" NUM_FRQ=\"0\" INVALID=\"TRUE\" CORE=\"4294967295\" MIPS=\"37.5\""
                             " Memory=\"0.001 0 0 0 0 0 1e+06 \""), std::string::npos) << changed;

    XPropertyDataList list;
    Xcreate (5)->XloadPropertyAttributes (list, false, false);
    EXPECT_EQ ((int) list.XgetPropertyData (QueltaPropertyIDDSPCore)->value, 1) << "core 0 shows as 1";
    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDNumBands)->present) << "no band row without bands";
}

/** The attributes read back, including damaged ones. */
TEST_F (DSPModule, AttributesAreReadWithTheirDefaults)
{
    XLogCapture log ("module-attributes");

    auto lowerCase = xload (5, "INVALID=\"true\" Memory=\"1 2.5 3\"");
    EXPECT_TRUE (lowerCase->valid);
    EXPECT_EQ (lowerCase->memoryUse[1], 2.5);
    EXPECT_EQ (lowerCase->memoryUse[2], 3.0);
    EXPECT_EQ (lowerCase->memoryUse[3], 0.0);

    auto invalid = xload (5, "INVALID=\"TRUE\" CORE=\"2\" MIPS=\"1e-3\"");
    EXPECT_FALSE (invalid->valid);
    EXPECT_EQ (invalid->coreNumber, 2);
    EXPECT_DOUBLE_EQ (invalid->mipsShare, 0.001);

    auto garbage = xload (5, "Memory=\"x\ty &amp; 9 9 9 9 9 9 9 9\" MIPS=\"zz\"");
    EXPECT_EQ (garbage->mipsShare, 0.0);
    EXPECT_EQ (garbage->memoryUse[3], 9.0) << "tokens at blanks and tabs";
    EXPECT_TRUE (log.XcontainsLine ("are not all numbers"));

    auto huge = xload (65, "NUM_FRQ=\"99\" NUM_IN=\"100000\"");
    EXPECT_EQ (huge->bandCount, 12);
    EXPECT_EQ (huge->auxCount, 12);
    EXPECT_EQ (huge->numInGroups, 256);
    EXPECT_TRUE (log.XcontainsLine ("NUM_FRQ 99"));
    EXPECT_TRUE (log.XcontainsLine ("NUM_IN 100000"));

    auto negative = xload (125, "NUM_FRQ=\"-5\" NUM_OUT=\"-1\"");
    EXPECT_EQ (negative->bandCount, 4);
    EXPECT_EQ (negative->numOutGroups, 0);
}

TEST_F (DSPModule, MultiBandModulesStartWithTheirSmallestOption)
{
    EXPECT_EQ (Xcreate (24)->bandCount, 10);
    EXPECT_EQ (Xcreate (24)->auxCount, 10);
    EXPECT_EQ (Xcreate (5)->bandCount, 0);
}

TEST_F (DSPModule, BandPropertiesTellTheRightListeners)
{
    struct Case { int definition; QueltaPropertyID property; int value; const char* expected; };
    const Case cases[] = { { 24, QueltaPropertyIDNumBands, 15, "resource" },
                           { 125, QueltaPropertyIDNumGroups, 8, "resource" },
                           { 65, QueltaPropertyIDNumTaps, 4, "resource|bands 4" } };

    for (const auto& c : cases)
    {
        auto* module = Xcreate (c.definition);
        XBandListener listener;
        module->XaddResourceListener (&listener);
        module->XaddModuleListener (&listener);
        module->modified = false;

        juce::var value (c.value);
        EXPECT_TRUE (module->XupdatePropertyAttributes (c.property, value));
        EXPECT_EQ (listener.calls.joinIntoString ("|"), c.expected) << c.definition;
        EXPECT_EQ (module->bandCount, c.value);
        EXPECT_EQ (module->auxCount, c.value);
        EXPECT_TRUE (module->modified);

        module->XremoveResourceListener (&listener);
        module->XremoveModuleListener (&listener);
    }

    juce::var other (3);
    EXPECT_FALSE (Xcreate (5)->XupdatePropertyAttributes ((QueltaPropertyID) 999, other));
}

TEST_F (DSPModule, PropertyRowsByDefinition)
{
    XPropertyDataList room;
    Xcreate (125)->XloadPropertyAttributes (room, false, false);
    ASSERT_NE (room.XgetPropertyData (QueltaPropertyIDNumGroups), nullptr);
    EXPECT_EQ (room.XgetPropertyData (QueltaPropertyIDNumGroups)->choiceValues, juce::Array<int> ({ 4, 8, 32 }));
    EXPECT_FALSE (room.XgetPropertyData (QueltaPropertyIDNumBands)->present);

    auto* custom = Xcreate (66);
    XPropertyDataList fir;
    custom->XloadPropertyAttributes (fir, false, false);
    EXPECT_EQ ((int) fir.XgetPropertyData (QueltaPropertyIDNumTaps)->value, 2);
    EXPECT_EQ (fir.XgetPropertyData (QueltaPropertyIDLoadCoefficients)->value.toString(), "Load Coefficients");
    EXPECT_EQ ((int) fir.XgetPropertyData (QueltaPropertyIDCoefficientTaps)->value, 0) << "no coefficient data";
    EXPECT_FALSE (fir.XgetPropertyData (QueltaPropertyIDCoefficientTaps)->readOnly);

    juce::MemoryBlock coefficients (1024, true);
    ASSERT_TRUE (custom->XsetCurrentValue (0, 255, 0, 6, juce::var (coefficients)));
    XPropertyDataList filled;
    custom->XloadPropertyAttributes (filled, false, false);
    EXPECT_EQ ((int) filled.XgetPropertyData (QueltaPropertyIDCoefficientTaps)->value, 256);
}

TEST_F (DSPModule, EditingAttributesAreMadeOnDemandAndTravelWithTheModule)
{
    auto* module = Xcreate (5);
    auto* attributes = dynamic_cast<XDSPComponentEditingAttributes*> (module->XcreateEditingAttributes());
    ASSERT_NE (attributes, nullptr);
    EXPECT_EQ ((int) attributes->objectID, 231002);
    EXPECT_EQ (attributes->graphMaximum, 40.0);
    EXPECT_EQ (attributes->graphMinimum, -40.0);
    EXPECT_EQ (module->XcreateEditingAttributes(), attributes) << "made once";

    attributes->graphMinimum = -60.0;
    module->xcreateEmptyPreset (2);
    const auto text = XwriteModule (*module);
    const auto preset = text.find ("<PRESET DEF_ID=\"230000\" ID=\"2\"");
    const auto edit = text.find ("<EDIT_ATTR DEF_ID=\"231002\" GARPH_MIN=\"-60\">");
    ASSERT_NE (preset, std::string::npos) << text;
    ASSERT_NE (edit, std::string::npos) << text;
    EXPECT_LT (preset, edit) << "after the presets";

    auto element = XparseElement (text);
    auto copy = std::unique_ptr<XDSPCompilableComponent> (dynamic_cast<XDSPCompilableComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 5, document.get(), nullptr)));
    ASSERT_TRUE (copy->XloadXML (element.get()));
    auto* loaded = dynamic_cast<XDSPComponentEditingAttributes*> (copy->editingAttributes.get());
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->graphMinimum, -60.0);
}

TEST_F (DSPModule, TheCPUComponentOfDevoziSchematicsIsTheActionTriggerClass)
{
    XaddModule (65517, "DEVOZI_CPU", Xparameter (7, "CHANNEL", {}, 7) + Xparameter (8, "CHANNEL", "DEFAULT=\"-1\"", 7));
    XaddModule (65529, "OTHER_CPU", Xparameter (7, "CHANNEL", {}, 7) + Xparameter (8, "CHANNEL", "DEFAULT=\"-1\"", 7));

    auto* trigger = Xcreate<XDSPCompilableComponent> (65517, "CPU");
    auto* plain = Xcreate<XDSPCompilableComponent> (65529, "CPU2");
    EXPECT_NE (dynamic_cast<XDSPActionTriggerCompilableComponent*> (trigger), nullptr);
    EXPECT_EQ (dynamic_cast<XDSPActionTriggerCompilableComponent*> (plain), nullptr);
    EXPECT_EQ ((int) trigger->guiObjectID, 500000);

    trigger->XsetCurrentValue (7, 0, 0, 8, juce::var (12));
    const auto text = XwriteModule (*trigger);
    auto element = XparseElement (text);
    auto copy = std::unique_ptr<XBaseObject> (XBaseObject::XcreateObject ((QueltaObjectID) 65517, document.get(), nullptr));
    ASSERT_NE (dynamic_cast<XDSPActionTriggerCompilableComponent*> (copy.get()), nullptr);
    ASSERT_TRUE (copy->XloadXML (element.get()));
    EXPECT_EQ (XwriteModule (*copy), text);

    juce::var value;
    ASSERT_TRUE (dynamic_cast<XDSPCompilableComponent*> (copy.get())->XgetCurrentValue (7, 0, 0, 8, value));
    EXPECT_EQ ((int) value, 12);
}

TEST_F (DSPModule, PresetsOnLoad)
{
    XLogCapture log ("load-presets");
    const juce::String values ("<DSP_V MT=\"3\" C=\"0\" A=\"0\" P=\"1\" V=\"7\"/>");

    auto legacy = std::unique_ptr<XDSPCompilableComponent> (dynamic_cast<XDSPCompilableComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 5, document.get(), nullptr)));
    auto legacyElement = juce::parseXML ("<COMPONENT DEF_ID=\"5\"><PRESET DEF_ID=\"230000\" ID=\"70\">" + values
                                         + "</PRESET></COMPONENT>");
    ASSERT_TRUE (legacy->XloadXML (legacyElement.get()));
    ASSERT_NE (legacy->currentValues, nullptr);
    EXPECT_EQ (legacy->currentValues->presetID, 1000);
    EXPECT_EQ ((int) legacy->currentValues->XgetValue (0x03000001)->value, 7);

    auto module = std::unique_ptr<XBaseObject> (XBaseObject::XcreateObject ((QueltaObjectID) 5, document.get(), nullptr));
    auto element = juce::parseXML ("<COMPONENT DEF_ID=\"5\" DSP_TYPE=\"1\"><PRESET ID=\"70\">" + values + "</PRESET>"
                                   "<preset ID=\"3\">" + values + "</preset><PRESET ID=\"200\"/></COMPONENT>");
    EXPECT_FALSE (module->XloadXML (element.get())) << "preset 200 fails the load";
    auto* dsp = dynamic_cast<XDSPCompilableComponent*> (module.get());
    EXPECT_NE (dsp->XgetPreset (70), nullptr) << "70 is a preset on Devozi modules";
    EXPECT_NE (dsp->XgetPreset (3), nullptr) << "tag compared without case";
    EXPECT_NE (dsp->currentValues, nullptr) << "generated when the file has none";
    EXPECT_TRUE (log.XcontainsLine ("XCompilableComponent->XloadXML: Invalid Preset id: 200"));
}

TEST_F (DSPModule, AClonedModuleCarriesItsValuesPresetsAndConfigurations)
{
    XLogCapture log ("module-clone");
    auto* source = Xcreate (24, "Src");
    juce::var fifteen (15);
    source->XupdatePropertyAttributes (QueltaPropertyIDNumBands, fifteen);
    source->XsetCurrentValue (3, 255, 14, 1, juce::var (4));
    source->XsetCurrentValueToPreset (9);
    source->valid = false;
    source->mipsShare = 2.5;

    XUniqueName names;
    juce::uint32 count = 0;
    juce::String name ("band 15");
    source->Xset3rdPartyConfig (XModuleValue::XpackKey (3, 255, 14, 1), name, names, count);

    auto copy = std::unique_ptr<XDSPCompilableComponent> (dynamic_cast<XDSPCompilableComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 24, document.get(), nullptr)));
    source->XobjectClone (copy.get(), true);

    EXPECT_EQ (copy->bandCount, 15);
    EXPECT_FALSE (copy->valid);
    EXPECT_EQ (copy->mipsShare, 2.5);
    juce::var value;
    ASSERT_TRUE (copy->XgetCurrentValue (3, 255, 14, 1, value));
    EXPECT_EQ ((int) value, 4);
    ASSERT_NE (copy->XgetPreset (9), nullptr);
    EXPECT_EQ (copy->XgetPreset (9)->parent, copy.get());
    ASSERT_NE (copy->thirdPartyList, nullptr);
    EXPECT_EQ (copy->thirdPartyList->XgetConfig (XModuleValue::XpackKey (3, 255, 14, 1))->name, "band 15");
    EXPECT_NE (copy->currentValues.get(), source->currentValues.get());

    XModulePreset notAModule;
    source->XobjectClone (&notAModule, true);
    EXPECT_TRUE (log.XcontainsLine ("XCompilableComponent::XobjectClone: Invalid object type!")
                 || log.XcontainsLine ("Invalid object type!"));
}
