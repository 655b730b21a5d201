#include <gtest/gtest.h>

#include "model/processor/XControlDSPData.h"
#include "model/processor/XProcessorChannelLinks.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/dsp/XDSPTestSupport.h"

#include <set>

namespace
{
    const XControlDSPData& xmap()
    {
        auto* map = XControlDSPDataManager::XgetInstance();
        EXPECT_NE (map, nullptr);
        static XControlDSPData C_empty;
        return map != nullptr ? *map : C_empty;
    }

    std::unique_ptr<XControlDSPData> xload (const juce::String& text)
    {
        auto root = juce::parseXML (text);
        auto map = std::make_unique<XControlDSPData>();

        if (root == nullptr || ! map->XloadXML (*root))
            return nullptr;

        return map;
    }
}

TEST (K7ParameterMap, EachBlockTheFixedArchitectureNeedsHasItsClassModuleFactoryMarkAndItemsPerList)
{
    const auto& map = xmap();
    EXPECT_EQ ((int) map.inNum, 4);
    EXPECT_EQ ((int) map.outNum, 8);
    EXPECT_EQ ((int) map.physicalIn, 4);
    EXPECT_EQ ((int) map.physicalOut, 8);

    struct Case { int side, kind, index; const char* module; bool factory; int p, band, items; const std::type_info& type; };
    const Case cases[] = {
        { 0, QueltaProcessorDSPTypeMixer, 0, "MatrixM0", false, 5, 0, 192, typeid (XParameterMixer) },
        { 0, QueltaProcessorDSPTypeMeter, 0, "InACor_0", false, 5, 0, 64, typeid (XParameterMeter) },
        { 0, QueltaProcessorDSPTypeMute, 0, "InACor_0", false, 1, 0, 64, typeid (XParameterMute) },
        { 0, QueltaProcessorDSPTypeMute, 1, "Mute___0", false, 0, 0, 4, typeid (XParameterMute) },
        { 0, QueltaProcessorDSPTypeGain, 0, "Level__0", false, 0, 0, 4, typeid (XParameterGain) },
        { 0, QueltaProcessorDSPTypeDelay, 0, "D500ms_0", false, 0, 0, 4, typeid (XParameterDelay) },
        { 0, QueltaProcessorDSPTypeHPF, 0, "HPF48__0", false, 61, 0, 4, typeid (XParameterHLPF) },
        { 0, QueltaProcessorDSPTypeLPF, 0, "LPF48__0", false, 2, 0, 4, typeid (XParameterHLPF) },
        { 0, QueltaProcessorDSPTypeCompressor, 0, "Comp___0", false, 4, 0, 4, typeid (XParameterComperssor) },
        { 0, QueltaProcessorDSPTypeEQ, 0, "PEQ____0", false, 3, 7, 4, typeid (XParameterPEQ) },
        { 0, QueltaProcessorDSPTypeLowShelf, 0, "LSF____0", false, 0, 0, 4, typeid (XParameterHLShelf) },
        { 0, QueltaProcessorDSPTypeHighShelf, 0, "HSF____0", false, 61, 0, 4, typeid (XParameterHLShelf) },
        { 1, QueltaProcessorDSPTypeGain, 0, "Level__0", false, 0, 0, 8, typeid (XParameterGain) },
        { 1, QueltaProcessorDSPTypeGain, 2, "Level__0", true, 0, 0, 8, typeid (XParameterGain) },
        { 1, QueltaProcessorDSPTypeMute, 0, "Mute___0", false, 0, 0, 8, typeid (XParameterMute) },
        { 1, QueltaProcessorDSPTypeDelay, 0, "D500ms_0", false, 0, 0, 8, typeid (XParameterDelay) },
        { 1, QueltaProcessorDSPTypeDelay, 2, "D50ms__0", true, 61, 0, 8, typeid (XParameterDelay) },
        { 1, QueltaProcessorDSPTypePolarity, 1, "Pol____0", true, 0, 0, 8, typeid (XParameterPolarity) },
        { 1, QueltaProcessorDSPTypeHPF, 1, "HPF48__0", true, 1, 0, 8, typeid (XParameterHLPF) },
        { 1, QueltaProcessorDSPTypeLPF, 0, "LPF48__0", true, 0, 0, 8, typeid (XParameterHLPF) },
        { 1, QueltaProcessorDSPTypeEQ, 0, "PEQ____0", false, 0, 3, 8, typeid (XParameterPEQ) },
        { 1, QueltaProcessorDSPTypeEQ, 2, "PEQ____0", true, 2, 7, 8, typeid (XParameterPEQ) },
        { 1, QueltaProcessorDSPTypeLowShelf, 1, "LSF____0", false, 0, 0, 8, typeid (XParameterHLShelf) },
        { 1, QueltaProcessorDSPTypeLowShelf, 3, "LSF____0", true, 61, 0, 8, typeid (XParameterHLShelf) },
        { 1, QueltaProcessorDSPTypeHighShelf, 3, "HSF____0", false, 1, 0, 8, typeid (XParameterHLShelf) },
        { 1, QueltaProcessorDSPTypeHighShelf, 5, "HSF____0", true, 2, 0, 8, typeid (XParameterHLShelf) },
        { 1, QueltaProcessorDSPTypeAllPass, 1, "APF2SP_0", false, 2, 0, 8, typeid (XParameterAllPassSecond) },
        { 1, QueltaProcessorDSPTypeAllPass, 4, "APF2SP_0", true, 0, 0, 8, typeid (XParameterAllPassSecond) },
        { 1, QueltaProcessorDSPTypeCompressor, 1, "Comp___0", true, 3, 0, 8, typeid (XParameterComperssor) },
        { 1, QueltaProcessorDSPTypeDymeq, 1, "DEQ____0", true, 15, 7, 8, typeid (XParameterDymeq) },
        { 1, QueltaProcessorDSPTypeDymeq, 0, "DEQ____0", true, 62, 0, 8, typeid (XParameterDymeq) },
        { 1, QueltaProcessorDSPTypeFIR, 0, "FIR____0", true, 61, 0, 8, typeid (XParameterFIR) },
        { 1, QueltaProcessorDSPTypeLimiter, 0, "Limit__0", true, 0, 0, 8, typeid (XParameterLimiter) },
        { 1, QueltaProcessorDSPTypeSpeakerChannelName, 0, "ChName_0", true, 0, 0, 8, typeid (XParameterSpeakerChannelName) },
        { 1, QueltaProcessorDSPTypeMeter, 0, "OutACor0", false, 5, 0, 64, typeid (XParameterMeter) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.side) + " " + XProcessorParameter::XtagOfKind (c.kind) + " " + juce::String (c.index));
        auto* block = map.XgetSide (c.side).XfindBlock (c.kind, c.index);
        ASSERT_NE (block, nullptr);
        EXPECT_TRUE (typeid (*block) == c.type);
        EXPECT_EQ (block->factory, c.factory);
        const auto* list = block->XgetItemList (c.p, c.band);
        ASSERT_NE (list, nullptr);
        EXPECT_EQ (list->size(), c.items);

        for (int n = 0; n < list->size(); ++n)
        {
            EXPECT_EQ ((*list)[n]->moduleName, c.module);
            EXPECT_EQ ((int) (*list)[n]->p, c.p);

            if (c.kind != QueltaProcessorDSPTypeMixer && c.kind != QueltaProcessorDSPTypeMeter && c.index == 0 && c.kind != QueltaProcessorDSPTypeMute)
                EXPECT_EQ ((int) (*list)[n]->channelIndex, n);   // position n is channel n
        }
    }

    // Output EQ 0 has bands 0 to 3 only; the first output MUTE 0 is the user mute, a second
    // MUTE 0 follows; input COMPRESSOR meter items have C 0 and module type 1.
    auto* userEQ = map.outputs.XfindBlock (QueltaProcessorDSPTypeEQ, 0);
    EXPECT_EQ (userEQ->XgetItemList (0, 3)->size(), 8);
    EXPECT_EQ (userEQ->XgetItemList (0, 4), nullptr);
    EXPECT_EQ (map.outputs.XfindBlock (QueltaProcessorDSPTypeMute, 0)->XgetItems()[0]->moduleName, "Mute___0");
    EXPECT_EQ (map.outputs.XgetBlocks (QueltaProcessorDSPTypeMute).size(), 2);
    auto* meter = map.inputs.XfindBlock (QueltaProcessorDSPTypeCompressor, 0)->XgetItem (4, 0, 2);
    EXPECT_EQ ((int) meter->c, 0);
    EXPECT_EQ ((int) meter->moduleType, 1);
    EXPECT_EQ (map.inputs.XfindBlockOfClass<XParameterMixer> (QueltaProcessorDSPTypeMixer, 0)->XfindCrosspoint (5, 23, 7)->p, 5);
    EXPECT_EQ (map.inputs.XfindBlockOfClass<XParameterMeter> (QueltaProcessorDSPTypeMixer, 0), nullptr);
}

class K7ParameterMapCatalogue : public HVTest::XEmbeddedCatalogueFixture {};

TEST_F (K7ParameterMapCatalogue, EveryItemNamesACatalogueParameterAndEveryTargetIsUnique)
{
    const auto& map = xmap();
    std::set<juce::String> targets;
    int items = 0;

    for (int side = 0; side < 2; ++side)
    {
        for (int kind = 0; kind < QueltaProcessorDSPTypeCount; ++kind)
        {
            for (auto* block : map.XgetSide (side).XgetBlocks (kind))
            {
                for (auto* item : block->XgetItems())
                {
                    ++items;
                    auto* definition = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String (item->moduleName)));
                    ASSERT_NE (definition, nullptr) << item->moduleName;
                    EXPECT_NE (definition->XgetParameter ((int) item->p), nullptr) << item->moduleName << " P " << (int) item->p;
                    auto id = item->XgetParameterID();
                    targets.insert (id->XgetControlString());
                }
            }
        }
    }

    EXPECT_GT (items, 3500);
    EXPECT_EQ ((int) targets.size(), items);
    auto id = map.inputs.XfindBlock (QueltaProcessorDSPTypeGain, 0)->XgetItem (0, 0, 0)->XgetParameterID();
    EXPECT_EQ (id->XgetControlString(), "/D_B/Level__0/" + juce::String (map.inputs.XfindBlock (QueltaProcessorDSPTypeGain, 0)->XgetItem (0, 0, 0)->moduleID) + "/0/255/0/0");
    EXPECT_EQ (id->XgetDSPType(), QueltaDSPTypeDevozi);
}

TEST (K7ParameterMap, ItemsOfAParameterOrBandABlockDoesNotKeepAreDropped)
{
    auto map = xload (R"(<DEVOZI_CONTROL IN_NUM="1" OUT_NUM="1"><INPUTS>
        <EQ><DSP_CONTROL CH="0" MN="PEQ____0" MID="1" MT="0" C="255" A="9" P="0"/>
            <DSP_CONTROL CH="0" MN="PEQ____0" MID="1" MT="0" C="255" A="2" P="0"/></EQ>
        <COMPRESSOR><DSP_CONTROL CH="0" MN="Comp___0" MID="2" MT="0" C="255" A="0" P="99"/>
            <DSP_CONTROL CH="0" MN="Comp___0" MID="2" MT="0" C="255" A="0" P="61"/></COMPRESSOR>
        <DYMEQ><DSP_CONTROL CH="0" MN="DEQ____0" MID="3" MT="0" C="255" A="9" P="3"/>
            <DSP_CONTROL CH="0" MN="DEQ____0" MID="3" MT="0" C="255" A="5" P="62"/></DYMEQ>
        </INPUTS></DEVOZI_CONTROL>)");
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->inputs.XfindBlock (QueltaProcessorDSPTypeEQ, 0)->XgetItems().size(), 1);
    EXPECT_EQ (map->inputs.XfindBlock (QueltaProcessorDSPTypeEQ, 0)->XgetItemList (0, 2)->size(), 1);
    EXPECT_EQ (map->inputs.XfindBlock (QueltaProcessorDSPTypeCompressor, 0)->XgetItems().size(), 1);
    // The module bypass takes its item whichever band it names.
    EXPECT_EQ (map->inputs.XfindBlock (QueltaProcessorDSPTypeDymeq, 0)->XgetItemList (62, 0)->size(), 1);
    EXPECT_EQ (map->inputs.XfindBlock (QueltaProcessorDSPTypeDymeq, 0)->XgetItems().size(), 1);
}

TEST (K7ParameterMap, HostileMapsLoseTheBadPartsOnly)
{
    struct Case { const char* name; const char* text; bool loads; int inNum; int gainItems; };
    const Case cases[] = {
        { "another root", "<CONTROL IN_NUM=\"4\"/>", false, 0, 0 },
        { "counts out of range", "<DEVOZI_CONTROL IN_NUM=\"300\" OUT_NUM=\"-1\"/>", true, 0, 0 },
        { "bad numbers", R"(<DEVOZI_CONTROL IN_NUM="1"><INPUTS><GAIN>
              <DSP_CONTROL CH="0" MN="Level__0" MID="70000" MT="0" C="255" A="0" P="0"/>
              <DSP_CONTROL CH="x" MN="Level__0" MID="1" MT="0" C="255" A="0" P="0"/>
              <DSP_CONTROL CH="0" MN="Le/vel" MID="1" MT="0" C="255" A="0" P="0"/>
              <DSP_CONTROL CH="0" MN="Level__0" MID="1" MT="0" C="256" A="0" P="0"/>
              <DSP_CONTROL CH="0" MN="Level__0" MID="1" MT="0" C="255" A="0" P="0"/>
              </GAIN><BOGUS/><GAIN INDEX="999"/></INPUTS></DEVOZI_CONTROL>)", true, 1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto map = xload (c.text);
        ASSERT_EQ (map != nullptr, c.loads);

        if (map == nullptr)
            continue;

        EXPECT_EQ ((int) map->inNum, c.inNum);
        auto* gain = map->inputs.XfindBlock (QueltaProcessorDSPTypeGain, 0);
        EXPECT_EQ (gain != nullptr ? gain->XgetItems().size() : 0, c.gainItems);
        EXPECT_LE (map->inputs.XgetBlocks (QueltaProcessorDSPTypeGain).size(), 1);
    }

    // A map of more items than the bound reads up to the bound.
    juce::MemoryOutputStream many;
    many << "<DEVOZI_CONTROL><INPUTS><GAIN>";

    for (int i = 0; i < XControlDSPData::C_maxItems + 5; ++i)
        many << "<DSP_CONTROL CH=\"0\" MN=\"Level__0\" MID=\"1\" MT=\"0\" C=\"255\" A=\"0\" P=\"0\"/>";

    many << "</GAIN></INPUTS></DEVOZI_CONTROL>";
    auto big = xload (many.toString());
    ASSERT_NE (big, nullptr);
    EXPECT_EQ (big->inputs.XfindBlock (QueltaProcessorDSPTypeGain, 0)->XgetItems().size(), XControlDSPData::C_maxItems);
}

TEST (K7ParameterMap, ALinkedChannelIsTheSameListsItemAtThatChannel)
{
    const auto& map = xmap();

    struct Case { const char* name; int side, kind, index, p, band, channel; juce::String module; int expectedBand; };
    const Case cases[] = {
        { "input gain", 0, QueltaProcessorDSPTypeGain, 0, 0, 0, 2, "Level__0", 0 },
        { "output PEQ band 3 level", 1, QueltaProcessorDSPTypeEQ, 0, 0, 3, 5, "PEQ____0", 3 },
        { "dynamic EQ module bypass", 1, QueltaProcessorDSPTypeDymeq, 1, 62, 6, 7, "DEQ____0", 0 },
        { "dynamic EQ channel bypass", 1, QueltaProcessorDSPTypeDymeq, 0, 1, 0, 1, "DEQ____0", 0 },
        { "dynamic EQ band ratio", 1, QueltaProcessorDSPTypeDymeq, 0, 10, 4, 1, "DEQ____0", 4 },
        { "dynamic EQ band above 7", 1, QueltaProcessorDSPTypeDymeq, 0, 10, 8, 1, "", 0 },
        { "dynamic EQ other parameter", 1, QueltaProcessorDSPTypeDymeq, 0, 60, 0, 1, "", 0 },
        { "channel 200", 0, QueltaProcessorDSPTypeGain, 0, 0, 0, 200, "", 0 },
        { "side 5", 5, QueltaProcessorDSPTypeGain, 0, 0, 0, 1, "", 0 },
        { "missing block", 0, QueltaProcessorDSPTypeGain, 7, 0, 0, 1, "", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        XControlProcessorLink link;
        link.deviceID = 0x77;
        link.ioSide = c.side;
        link.parameterKind = c.kind;
        link.blockIndex = (juce::uint8) c.index;
        link.parameterNumber = (juce::uint8) c.p;
        link.band = (juce::uint8) c.band;
        link.channel = 0;
        auto id = XProcessorChannelLinks::XcreateLinkedParameter (&map, link, (juce::uint8) c.channel);

        if (c.module.isEmpty())
        {
            EXPECT_EQ (id, nullptr);
            continue;
        }

        ASSERT_NE (id, nullptr);
        auto* expected = map.XgetSide (c.side).XfindBlock (c.kind, c.index)->XgetItem (c.p, c.expectedBand, c.channel);
        EXPECT_EQ (id->XgetModuleDefinitionName(), c.module);
        EXPECT_EQ (id->XgetModulePermID(), expected->moduleID);
        EXPECT_EQ ((int) id->XgetDSPParamID(), c.p);
        EXPECT_EQ ((int) id->XgetDSPAuxID(), (int) expected->a);
        EXPECT_EQ (id->XgetDevicePhysicalID(), 0x77u);
    }
}
