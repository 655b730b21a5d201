#include "XConnectivityTestSupport.h"
#include "../../support/XLogCapture.h"
#include "model/core/XPropertyDataList.h"

using namespace HVTest;

namespace
{
    /** A user-defined block: its points come from the user counts. */
    class XTestUserBlock : public XTestSystemComponent
    {
    public:
        void XobjectInitialize() override
        {
            XTestSystemComponent::XobjectInitialize();
            userDefinedPoints = true;
        }
    };

    juce::StringArray xbaseLabels (const juce::OwnedArray<XIO>& points)
    {
        juce::StringArray labels;

        for (auto* point : points)
            labels.add (point == nullptr ? "<null>" : point->baseLabel);

        return labels;
    }
}

/** Definition 76010: group 0 two logic inputs "A" and "B", group 1 one audio input "In" and
    one audio output "Out", group 3 one logic input "Trig" (1 to 8 input groups). */
class XModuleRebuild : public XConnectivityFixture
{
protected:
    void SetUp() override
    {
        XConnectivityFixture::SetUp();
        XaddDefinition<XConnectivityObjectDefinition> (
            R"(<DEFINITION ID="76010" NAME="DSP">
                 <IO G_0_T_5_IN="2" G_0_T_5_IN_0="A" G_0_T_5_IN_1="B"
                     G_1_T_4_IN="1" G_1_T_4_IN_0="In" G_1_T_4_OUT="1" G_1_T_4_OUT_0="Out"
                     IN_1_TO_64="TRUE"/>
               </DEFINITION>)");
        XaddDefinition<XConnectivityObjectDefinition> (
            R"(<DEFINITION ID="76011" NAME="DSP_TRIG">
                 <IO G_1_T_4_IN="1" G_1_T_4_IN_0="In" G_3_T_5_IN="1" G_3_T_5_IN_0="Trig" IN_1_TO_64="TRUE"/>
               </DEFINITION>)");
    }

    void xsetGroups (XModuleConnectivityComponent* module, QueltaPropertyID id, int count)
    {
        juce::var value (count);
        EXPECT_TRUE (module->XupdatePropertyAttributes (id, value));
    }
};

TEST_F (XModuleRebuild, GroupsAreBuiltInOrderWithNumberedLabelsAndOffsets)
{
    auto* module = XaddSystemComponent (76010, "M");
    xsetGroups (module, QueltaPropertyIDNumInputGroups, 3);

    EXPECT_EQ (xbaseLabels (module->inputPoints), juce::StringArray ({ "A", "B", "In 1", "In 2", "In 3" }));
    EXPECT_EQ (xbaseLabels (module->outputPoints), juce::StringArray ({ "Out 1", "Out 2", "Out 3" }));
    EXPECT_EQ (module->inputPoints[1]->groupType, 0);
    EXPECT_EQ (module->inputPoints[4]->groupType, 1);
    EXPECT_EQ (module->inputPoints[4]->groupIndex, 2);
    EXPECT_EQ (module->inputPoints[4]->number, 4);
    EXPECT_EQ (module->inputPoints[0]->pointType, QueltaIOTypeSystemLogic);
    EXPECT_EQ (module->inOffset, 2);
    EXPECT_EQ (module->outOffset, 0);
    EXPECT_TRUE (module->chOffsetDone);
    EXPECT_TRUE (module->modified);

    xsetGroups (module, QueltaPropertyIDNumInputGroups, 1);
    EXPECT_EQ (xbaseLabels (module->inputPoints), juce::StringArray ({ "A", "B", "In" }));
    EXPECT_EQ (xbaseLabels (module->outputPoints), juce::StringArray ({ "Out" }));
}

TEST_F (XModuleRebuild, RaisingTheGroupCountKeepsEveryPointAndItsWires)
{
    auto* module = XaddSystemComponent (76010, "M");
    auto* source = XaddSystemComponent (76000, "Src");
    xsetGroups (module, QueltaPropertyIDNumInputGroups, 2);
    source->outputPoints[0]->XcreateNewOutputLink (source->componentID, 0, module->componentID, 3);
    const juce::Array<XIO*> before (module->inputPoints.begin(), module->inputPoints.size());

    xsetGroups (module, QueltaPropertyIDNumInputGroups, 3);

    ASSERT_EQ (module->inputPoints.size(), 5);

    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ (module->inputPoints[i], before[i]);

    EXPECT_NE (module->inputPoints[3]->inputLink, nullptr);
    EXPECT_EQ (module->inputPoints[3]->baseLabel, "In 2");
}

TEST_F (XModuleRebuild, LoweringTheGroupCountReplacesPointsWhoseTypeNoLongerFits)
{
    auto* module = XaddSystemComponent (76011, "M");
    auto* source = XaddSystemComponent (76001, "Src");
    xsetGroups (module, QueltaPropertyIDNumInputGroups, 4);
    ASSERT_EQ (xbaseLabels (module->inputPoints), juce::StringArray ({ "In 1", "In 2", "In 3", "In 4", "Trig" }));

    source->outputPoints[0]->XcreateNewOutputLink (source->componentID, 0, module->componentID, 2);
    source->outputPoints[1]->XcreateNewOutputLink (source->componentID, 1, module->componentID, 4);
    auto* keptAudio = module->inputPoints[1];

    xsetGroups (module, QueltaPropertyIDNumInputGroups, 2);

    EXPECT_EQ (xbaseLabels (module->inputPoints), juce::StringArray ({ "In 1", "In 2", "Trig" }));
    EXPECT_EQ (module->inputPoints[1], keptAudio);
    EXPECT_EQ (module->inputPoints[2]->pointType, QueltaIOTypeSystemLogic);
    EXPECT_EQ (module->inputPoints[2]->inputLink, nullptr);
    EXPECT_EQ (module->numInPoints, 3);

    // Both wires went with the points they ended at.
    EXPECT_TRUE (source->outputPoints[0]->outputLinks.isEmpty());
    EXPECT_TRUE (source->outputPoints[1]->outputLinks.isEmpty());
}

TEST_F (XModuleRebuild, AGroupCountFarBeyondTheListsIsBoundedAndQuick)
{
    XLogCapture log ("module-huge");
    auto* module = XaddSystemComponent (76010, "M");
    xsetGroups (module, QueltaPropertyIDNumInputGroups, 99999999);

    EXPECT_EQ (module->numInPoints, XConnectivityComponent::C_maxPointsPerList);
    EXPECT_EQ (module->numOutPoints, XConnectivityComponent::C_maxPointsPerList);
    EXPECT_TRUE (log.XcontainsLine ("points in one list; the rest are not created"));

    // Outside the choices, but taken as it is.
    xsetGroups (module, QueltaPropertyIDNumInputGroups, -3);
    EXPECT_EQ (module->numInGroups, -3);
    EXPECT_EQ (module->numInPoints, 2);
}

TEST_F (XModuleRebuild, GroupCountsAndTheirChoicesAreOfferedAndWrittenWhenNotZero)
{
    auto* module = XaddSystemComponent (76010, "M");
    XPropertyDataList list;
    module->XloadPropertyAttributes (list, true, true);

    auto* inputs = list.XgetPropertyData (QueltaPropertyIDNumInputGroups);
    ASSERT_NE (inputs, nullptr);
    EXPECT_EQ ((int) inputs->value, 1);
    EXPECT_FALSE (inputs->readOnly);
    EXPECT_EQ (inputs->choiceValues.size(), 64);
    EXPECT_TRUE (list.XgetPropertyData (QueltaPropertyIDNumOutputGroups)->present);

    EXPECT_NE (XwriteAttributes (*module).find (" NUM_IN=\"1\""), std::string::npos);
    EXPECT_EQ (XwriteAttributes (*module).find (" NUM_OUT=\""), std::string::npos);
}

TEST_F (XModuleRebuild, AUserDefinedBlockBuildsItsPointsFromTheUserCounts)
{
    auto* block = XmakeObject<XTestUserBlock> (76010, xcontainerObject());
    container->XaddChild (block);
    block->numUserIn[QueltaIOTypeLocalAudio] = 2;
    block->numUserOut[QueltaIOTypeControllerByteStream] = 1;
    block->numUserIn[QueltaIOTypeSystemAudio] = 5;   // not a user point type: ignored
    ASSERT_TRUE (block->XreConstructIOPointsFromDefinition());

    ASSERT_EQ (block->numInPoints, 2);
    ASSERT_EQ (block->numOutPoints, 1);
    EXPECT_EQ (block->outputPoints[0]->pointType, QueltaIOTypeControllerByteStream);
    EXPECT_EQ (block->inputPoints[1]->baseLabel, "");
    EXPECT_EQ (block->inputPoints[1]->groupType, 0);

    const auto attributes = XwriteAttributes (*block);
    EXPECT_NE (attributes.find (" U_IN_0=\"2\" U_OUT_19=\"1\""), std::string::npos);
    EXPECT_EQ (attributes.find ("U_IN_4"), std::string::npos);

    XPropertyDataList list;
    block->XloadPropertyAttributes (list, true, true);
    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDNumInputGroups)->present);

    // Read back into another block; an ordinary module ignores the user counts.
    auto element = juce::parseXML ("<B" + juce::String (attributes) + "/>");
    std::unique_ptr<XTestUserBlock> reread (XmakeObject<XTestUserBlock> (76010, nullptr));
    reread->XloadXMLAttribute (element.get());
    EXPECT_EQ (reread->numUserIn[QueltaIOTypeLocalAudio], 2);
    EXPECT_EQ (reread->numUserOut[QueltaIOTypeControllerByteStream], 1);

    std::unique_ptr<XTestSystemComponent> plain (XmakeObject<XTestSystemComponent> (76010, nullptr));
    plain->XloadXMLAttribute (element.get());
    EXPECT_EQ (plain->numUserIn[QueltaIOTypeLocalAudio], 0);
}

TEST_F (XModuleRebuild, WithoutAConnectivityDefinitionNothingIsRebuilt)
{
    XLogCapture log ("module-no-definition");
    auto* module = XaddSystemComponent (76010, "M");
    const juce::Array<XIO*> before (module->inputPoints.begin(), module->inputPoints.size());
    module->definition = nullptr;

    EXPECT_FALSE (module->XreConstructIOPointsFromDefinition());
    EXPECT_EQ (juce::Array<XIO*> (module->inputPoints.begin(), module->inputPoints.size()), before);
    EXPECT_TRUE (log.XcontainsLine ("XModuleConnectivityComponent::XreConstructIOPointsFromDefinition: no defintion found!"));
}

TEST_F (XModuleRebuild, ACloneBuildsTheSamePointsFromItsOwnCounts)
{
    auto* module = XaddSystemComponent (76010, "M");
    xsetGroups (module, QueltaPropertyIDNumInputGroups, 3);
    module->inputPoints[3]->label = "Spare";

    std::unique_ptr<XTestSystemComponent> copy (XmakeObject<XTestSystemComponent> (76010, nullptr));
    module->XobjectClone (copy.get(), false);

    EXPECT_EQ (copy->numInGroups, 3);
    EXPECT_EQ (xbaseLabels (copy->inputPoints), xbaseLabels (module->inputPoints));
    EXPECT_EQ (copy->inputPoints[3]->label, "Spare");
}
