#include "editors/support/XEditorTestSupport.h"

#include "editors/schematic/XSchematicEditor.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/core/connectivity/XConnectivityTestSupport.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/core/connectivity/XDeviceIOCard.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"

// The DSP schematic editor: which modules may enter a processor's schematic, the warnings that
// still place a module, the fixed-architecture refusals and the sampling-rate property.

using namespace HVTest;

namespace
{
    juce::String xmodule (int id, const juce::String& desc, const juce::String& attributes, const juce::String& children = {})
    {
        return "<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"M" + juce::String (id) + "\" DESC=\"" + desc + "\" "
               + attributes + "><IO G_1_T_0_IN=\"1\" G_1_T_0_IN_0=\"In\" G_1_T_0_OUT=\"1\" G_1_T_0_OUT_0=\"Out\"/>"
               + children + "</DEFINITION>";
    }

    class SchematicEditor : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            schematic.reset (dynamic_cast<XSchematicContainer*> (XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer,
                                                                                            nullptr, nullptr)));
            ASSERT_NE (schematic, nullptr);
            schematic->containerWidth = 1000;
            schematic->containerHeight = 800;
            editor = std::make_unique<XSchematicEditor> (schematic.get());
            editor->XinstantiateContainerGUIComponent();
        }

        void TearDown() override
        {
            editor.reset();
            schematic.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        XDSPModuleDefinition* xdefine (int id, const juce::String& desc, const juce::String& attributes = {},
                                       const juce::String& children = {})
        {
            return XaddDefinition<XDSPModuleDefinition> (xmodule (id, desc, attributes, children));
        }

        /** A module of that type offered to the editor as a paste at (x, y); true when placed. */
        bool xpaste (int id, int x = 100, int y = 100, XDSPModuleComponent** placed = nullptr, int width = 0)
        {
            std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) id, schematic.get(), nullptr));
            auto* module = dynamic_cast<XDSPModuleComponent*> (object.get());

            if (module == nullptr)
            {
                ADD_FAILURE() << "no module made for " << id;
                return false;
            }

            module->x = x;
            module->y = y;

            if (width > 0)
                module->width = width;

            if (! editor->XdropOrPasteComponentToContainer (module))
                return false;

            object.release();

            if (placed != nullptr)
                *placed = module;

            return true;
        }

        /** The newest information box (they go on at once; the warnings are boxes.shown). */
        juce::String xlastBox() const   { return boxes.notices.empty() ? juce::String() : boxes.notices.back().message; }

        XLogCapture log { "schematic-editor" };
        XScriptedMessageBox boxes;
        std::unique_ptr<XSchematicContainer> schematic;
        std::unique_ptr<XSchematicEditor> editor;
    };
}

TEST (SchematicEditorLimit, TotalAndPerCoreLimitsCombineWithZeroMeaningNoLimit)
{
    struct Case { int total, perCore, dspType; juce::uint32 cores, expected; };
    const Case cases[] = {
        { 2, 0, 0, 1, 2 },      // total only
        { 0, 1, 0, 2, 2 },      // per core times cores
        { 3, 1, 0, 4, 3 },      // the smaller of both
        { 0, 0, 0, 4, 0 },      // both absent: nothing allowed
        { 5, 2, 1, 2, 4 },      // the Devozi figure on DSP type 1
        { 5, 2, 7, 2, 5 },      // no per-core figure on another DSP type
    };

    for (const auto& c : cases)
    {
        XDSPModuleDefinition definition;
        definition.totalLimit = c.total;
        definition.resources[0].perCoreLimit = c.dspType == 0 ? c.perCore : 0;
        definition.resources[1].perCoreLimit = c.dspType == 1 ? c.perCore : 0;

        if (c.dspType == 7)
            definition.resources[0].perCoreLimit = definition.resources[1].perCoreLimit = c.perCore;

        EXPECT_EQ (XSchematicEditor::XgetModuleLimit (definition, c.dspType, c.cores), c.expected)
            << c.total << " " << c.perCore << " " << c.dspType << " " << c.cores;
    }
}

TEST_F (SchematicEditor, TheThirdModuleOverATotalOfTwoIsRefusedNamingTheLimit)
{
    xdefine (5, "Limited Gain", "LIMITED_OBJ=\"TRUE\" TOTAL_LIMIT=\"2\" SUPPORTED_PROCESSOR=\"(P1)\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");

    EXPECT_TRUE (xpaste (5));
    EXPECT_TRUE (xpaste (5));
    EXPECT_TRUE (boxes.notices.empty());
    EXPECT_FALSE (xpaste (5));

    EXPECT_EQ (schematic->XgetChildren().size(), 2);
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (122) + "\"Limited Gain\"" + XLiteral::XgetText (164) + "2" + XLiteral::XgetText (165));
}

TEST_F (SchematicEditor, BothLimitsZeroRefuseEveryModuleWithLimitZero)
{
    xdefine (5, "Locked", "LIMITED_OBJ=\"TRUE\" SUPPORTED_PROCESSOR=\"(P1)\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");

    EXPECT_FALSE (xpaste (5));
    EXPECT_TRUE (xlastBox().contains (XLiteral::XgetText (164) + "0" + XLiteral::XgetText (165)));
    EXPECT_TRUE (schematic->XgetChildren().isEmpty());
}

TEST_F (SchematicEditor, CoExistenceConsultsOnlyTheListOfTheModuleBeingAdded)
{
    xdefine (10, "Feedback A", "EXCLUSIVE_MOD_ID=\"11\" SUPPORTED_PROCESSOR=\"(P1)\"");
    xdefine (11, "Feedback B", "SUPPORTED_PROCESSOR=\"(P1)\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");

    // B is placed first, then A names B in its list: refused.
    EXPECT_TRUE (xpaste (11));
    EXPECT_FALSE (xpaste (10));
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (122) + "\"Feedback A\" cannot co-exists with module type \"Feedback B\""
                               + XLiteral::XgetText (165));

    // A placed first, then B (whose list is empty): allowed.
    schematic->XremoveChild (schematic->XgetChildren().getFirst());
    EXPECT_TRUE (xpaste (10));
    EXPECT_TRUE (xpaste (11));
}

TEST_F (SchematicEditor, AnUnsupportedProcessorWarnsAndPlacesTheModuleUnsupported)
{
    // The rate would be refused too, but is not examined after the processor warning.
    xdefine (5, "Gain", "SUPPORTED_PROCESSOR=\"(P2)\" EXCLUDED_SAMPLING_RATE=\"0\"");
    editor->XsetEditingDeviceModelName ("Box 16", "P1");

    XDSPModuleComponent* module = nullptr;
    ASSERT_TRUE (xpaste (5, 100, 100, &module));

    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (122) + "\"Gain\"" + XLiteral::XgetText (123) + "\"Box 16\"" + XLiteral::XgetText (124));
    EXPECT_FALSE (module->valid);
}

TEST_F (SchematicEditor, AnExcludedSamplingRateWarnsWithTextThreeSeventyThree)
{
    xdefine (5, "Gain", "SUPPORTED_PROCESSOR=\"(P1)\" EXCLUDED_SAMPLING_RATE=\"0\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");

    XDSPModuleComponent* module = nullptr;
    ASSERT_TRUE (xpaste (5, 100, 100, &module));

    EXPECT_EQ (xlastBox(), XLiteral::XgetText (122) + "\"Gain\"" + XLiteral::XgetText (373) + "48KHz" + XLiteral::XgetText (124));
    EXPECT_FALSE (module->valid);
}

TEST_F (SchematicEditor, AWarnedModuleStillMeetsTheCountLimit)
{
    xdefine (5, "Gain", "LIMITED_OBJ=\"TRUE\" TOTAL_LIMIT=\"1\"");
    editor->XsetEditingDeviceModelName ("Box", {});

    EXPECT_TRUE (xpaste (5));
    EXPECT_FALSE (xpaste (5));
    ASSERT_EQ (boxes.notices.size(), 3u);   // processor, processor, then the limit
    EXPECT_TRUE (xlastBox().contains (XLiteral::XgetText (164)));
}

TEST_F (SchematicEditor, PlacementPullsBackOnlyWhatPassesThePageEdge)
{
    xdefine (5, "Gain", "SUPPORTED_PROCESSOR=\"(P1)\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");

    XDSPModuleComponent* inside = nullptr;
    ASSERT_TRUE (xpaste (5, 103, 47, &inside));
    EXPECT_EQ (juce::Point<int> (inside->x, inside->y), juce::Point<int> (103, 47));

    // The document fits itself to its children after each add; held still here, as while a
    // file loads, the placement alone is seen.
    schematic->loading = true;
    const int W = schematic->containerWidth;
    XDSPModuleComponent* outside = nullptr;
    ASSERT_TRUE (xpaste (5, W - 5, 47, &outside, 100));
    schematic->loading = false;
    EXPECT_EQ (outside->x, XSelectableDisplay::XsnapToLattice (W - 100));
    EXPECT_EQ (outside->y, 40);
}

TEST_F (SchematicEditor, APaletteDropIsNamedAfterTheDefinitionAndSnapped)
{
    auto* definition = xdefine (5, "Gain", "SUPPORTED_PROCESSOR=\"(P1)\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");

    auto* placed = editor->XdropDefinition (XDragAndDropTypeDSPModule, definition, { 37, 58 });
    ASSERT_NE (placed, nullptr);
    EXPECT_EQ (juce::Point<int> (placed->x, placed->y), juce::Point<int> (30, 50));
    EXPECT_FALSE (editor->autoSelectNewComponent);

    // Wrong kind of payload for the drag type, and a wire drag: nothing.
    EXPECT_EQ (editor->XdropDefinition (XDragAndDropTypeSystemComponent, definition, { 37, 58 }), nullptr);
    EXPECT_EQ (editor->XdropDefinition (XDragAndDropTypeIOPoints, definition, { 37, 58 }), nullptr);
    EXPECT_EQ (schematic->XgetChildren().size(), 1);
}

TEST_F (SchematicEditor, ADragIsOfInterestOnlyForSystemComponentsModulesAndWires)
{
    juce::StringArray interested;

    for (int type = 0; type <= 14; ++type)
    {
        const juce::var description (new XDragAndDropData (type, nullptr));
        juce::DragAndDropTarget::SourceDetails details (description, nullptr, {});

        if (editor->isInterestedInDragSource (details))
            interested.add (juce::String (type));
    }

    EXPECT_EQ (interested.joinIntoString (","), "2,4,8");

    editor->XsetEditingState (false);
    const juce::var description (new XDragAndDropData (XDragAndDropTypeDSPModule, nullptr));
    EXPECT_FALSE (editor->isInterestedInDragSource ({ description, nullptr, {} }));
}

TEST_F (SchematicEditor, AFixedArchitectureDeviceEmptiesThePaletteAndRefusesPastesAndDeletes)
{
    XaddDefinition<XDevoziDeviceDefinition> ("<DEFINITION ID=\"701099\" NAME=\"Fixed Box\" FIXED_MODS=\"TRUE\"/>");
    xdefine (5, "Gain", "SUPPORTED_PROCESSOR=\"(P1)\"");
    XDSPModuleComponent* module = nullptr;
    editor->XsetEditingDeviceModelName ("Box", "P1");
    ASSERT_TRUE (xpaste (5, 100, 100, &module));

    schematic->containerKind = 2;
    editor->XsetEditingDeviceModelName ("Fixed Box", "P1");
    EXPECT_EQ (schematic->containerKind, 0);

    EXPECT_FALSE (xpaste (5));
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (381));

    auto* twin = dynamic_cast<XGUISizableComponent*> (editor->XgetTwinOf (module->componentID));

    if (twin == nullptr)
    {
        twin = new XGUISizableComponent (module);
        twin->XobjectInitialize();
        editor->XaddChild (twin);
    }

    editor->XguiComponentSingleSelectRequestHandler (twin);
    boxes.notices.clear();
    editor->XguiComponentDeleteRequestHandler();

    EXPECT_EQ (xlastBox(), XLiteral::XgetText (381));
    EXPECT_EQ (schematic->XgetChildren().size(), 1);

    // Nothing selected: the base deletion runs (wires only) and no box is shown.
    editor->xdeSelectAll();
    boxes.notices.clear();
    editor->XguiComponentDeleteRequestHandler();
    EXPECT_TRUE (boxes.notices.empty());
    EXPECT_EQ (schematic->XgetChildren().size(), 1);
}

TEST_F (SchematicEditor, ARateLeftUnchangedAsksNothingAndRevalidatesNothing)
{
    xdefine (5, "Gain", "SUPPORTED_PROCESSOR=\"(P1)\" EXCLUDED_SAMPLING_RATE=\"1\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");
    ASSERT_TRUE (xpaste (5));

    juce::var same (schematic->samplingRate + 1);
    EXPECT_FALSE (editor->XupdatePropertyAttributes ((QueltaPropertyID) XSchematicEditor::C_samplingRateProperty, same));
    EXPECT_TRUE (boxes.shown.empty());

    // 96 kHz leaves the module unsupported: a warning lists it and the rate stays changed.
    juce::var faster (2);
    EXPECT_TRUE (editor->XupdatePropertyAttributes ((QueltaPropertyID) XSchematicEditor::C_samplingRateProperty, faster));
    EXPECT_EQ (schematic->samplingRate, 1);
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown.back().title, XLabelText::XgetText (341));
    auto* module = dynamic_cast<XDSPModuleComponent*> (schematic->XgetChildren().getFirst());
    EXPECT_FALSE (module->valid);
}

TEST_F (SchematicEditor, NullObjectsAreLoggedAndRefusedWithoutABox)
{
    EXPECT_FALSE (editor->XdropOrPasteComponentToContainer (nullptr));
    EXPECT_TRUE (boxes.shown.empty() && boxes.notices.empty());
    EXPECT_TRUE (log.XgetText().contains ("XSchematicEditor::XdropOrPasteComponentToContainer: Null object or container"));
}

TEST_F (SchematicEditor, TheMicPreShortcutNeedsTheFixedModulesButNoInputModule)
{
    XRecordingEditorListener listener;
    editor->XaddEditorListener (&listener);

    // No CPU and system module: nobody is asked.
    editor->XeditMicPreParameters();
    EXPECT_TRUE (listener.calls.isEmpty());

    // With them, the panel is asked even without an analog input module (it refuses itself).
    xdefine (5, "Fixed");
    auto xfixed = [this] (juce::uint16 id)
    {
        std::unique_ptr<XDSPCompilableComponent> module (dynamic_cast<XDSPCompilableComponent*> (
            XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic.get(), nullptr)));
        module->componentID = id;
        return module;
    };

    schematic->cpuModule = xfixed (XSchematicContainer::C_cpuComponentID);
    schematic->systemModule = xfixed (XSchematicContainer::C_systemComponentID);
    editor->XeditMicPreParameters();
    EXPECT_EQ (listener.calls, juce::StringArray ("editMicPre 1"));
    editor->XremoveEditorListener (&listener);
}

//==============================================================================
namespace
{
    /** A Devozi card device holding the schematic: one slot card and a Dante card. */
    class SchematicRateCards : public SchematicEditor
    {
    protected:
        void xbuild (bool danteOption, int slotRate, int danteRate)
        {
            auto* definition = XaddDefinition<XDevoziDeviceDefinition> (
                "<DEFINITION ID=\"701099\" NAME=\"Card Box\"" + juce::String (danteOption ? " DANTE_OPTION_AVAILABLE=\"TRUE\"" : "") + "/>");
            auto* slot = XaddDefinition<XIOBoardDefinition> ("<DEFINITION ID=\"600102\" NAME=\"CARD_OUT\" DESC=\"Analog Out 8\" SUPPORT_RATE=\""
                                                             + juce::String (slotRate) + "\"/>");
            auto* dante = XaddDefinition<XIOBoardDefinition> ("<DEFINITION ID=\"600104\" NAME=\"CARD_DANTE\" DESC=\"Dante 64\" SUPPORT_RATE=\""
                                                              + juce::String (danteRate) + "\"/>");
            device.definition = definition;
            device.slotCards[0] = std::make_unique<XDeviceIOCard> (slot);
            device.danteCard = std::make_unique<XDeviceIOCard> (dante);
            schematic->parent = &device;
            schematic->dspType = QueltaDSPTypeDevozi;
        }

        void TearDown() override
        {
            schematic->parent = nullptr;
            SchematicEditor::TearDown();
        }

        bool xsetRate (int rate)
        {
            juce::var value (rate + 1);
            return editor->XupdatePropertyAttributes ((QueltaPropertyID) XSchematicEditor::C_samplingRateProperty, value);
        }

        XCardConnectivityComponent device;
    };
}

TEST_F (SchematicRateCards, TheQuestionNamesTheDanteCardThatYesWillReplace)
{
    xbuild (false, 0, 0);
    boxes.XqueueAnswer (false);

    EXPECT_FALSE (xsetRate (1));

    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].title, XLabelText::XgetText (85));
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (383) + "    Analog Out 8\n    Dante 64\n" + XLiteral::XgetText (384));
    EXPECT_EQ (schematic->samplingRate, 0);
    EXPECT_NE (device.XgetSlotCard (0), nullptr);
}

TEST_F (SchematicRateCards, TheDanteCardAloneGivesTheDanteText)
{
    xbuild (false, 4, 0);
    boxes.XqueueAnswer (false);

    EXPECT_FALSE (xsetRate (1));
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (429) + XLiteral::XgetText (384));
}

TEST_F (SchematicRateCards, WithTheDanteOptionTheDanteCardIsListedLikeTheOthers)
{
    xbuild (true, 4, 0);
    boxes.XqueueAnswer (false);

    EXPECT_FALSE (xsetRate (1));
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (383) + "    Dante 64\n" + XLiteral::XgetText (384));
}

TEST_F (SchematicRateCards, YesRemovesTheCardsAndTheRateChanges)
{
    xbuild (true, 0, 4);
    boxes.XqueueAnswer (true);

    EXPECT_TRUE (xsetRate (1));
    EXPECT_EQ (schematic->samplingRate, 1);
    EXPECT_EQ (device.XgetSlotCard (0), nullptr);
    EXPECT_NE (device.danteCard, nullptr);      // it runs at every rate
}

TEST_F (SchematicRateCards, CompatibleCardsAskNothing)
{
    xbuild (false, 4, 1);

    EXPECT_TRUE (xsetRate (1));
    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_EQ (schematic->samplingRate, 1);
}

TEST_F (SchematicEditor, AModuleWithoutDefinitionIsKeptWithoutChecks)
{
    // Every module of this type would be refused by its limit, were its definition known.
    xdefine (5, "Locked", "LIMITED_OBJ=\"TRUE\"");
    editor->XsetEditingDeviceModelName ("Box", "P1");
    std::unique_ptr<XDSPModuleComponent> module (dynamic_cast<XDSPModuleComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic.get(), nullptr)));
    ASSERT_NE (module, nullptr);
    module->definition = nullptr;

    ASSERT_TRUE (editor->XdropOrPasteComponentToContainer (module.get()));
    module.release();
    EXPECT_TRUE (boxes.notices.empty());

    // A second editor opened on the schematic shows it without trouble.
    XSchematicEditor second (schematic.get());
    second.XinstantiateContainerGUIComponent();
    EXPECT_EQ (schematic->XgetChildren().size(), 1);
}

TEST_F (SchematicRateCards, ARefusedCardSlotStaysAsItWas)
{
    // The card first: the device definition lists its slot choices when it loads.
    auto* analog = XaddDefinition<XIOBoardDefinition> ("<DEFINITION ID=\"600100\" NAME=\"CARD_ANALOG_IN_8\" DESC=\"Analog In 8\">"
                                                        "<IO G_3_T_4_IN=\"8\"/></DEFINITION>");
    auto* definition = XaddDefinition<XDevoziDeviceDefinition> (
        "<DEFINITION ID=\"701098\" NAME=\"Slot Box\" IOCARD_CONFIGURABLE=\"TRUE\" IOCARD_MAX=\"4\""
        " SLOT_TYPE=\"CARD_ANALOG_IN_8\" MAX_ANALOG_IN=\"8\"/>");
    device.definition = definition;
    device.slotCards[0] = std::make_unique<XDeviceIOCard> (analog);
    device.slotCards[0]->XobjectInitialize();
    device.cardNames[0] = "CARD_ANALOG_IN_8";
    schematic->parent = &device;

    juce::String expectedReason;
    ASSERT_FALSE (device.XvalidateCardSlotChange (1, "Analog In 8", expectedReason));

    juce::var value ("Analog In 8");
    EXPECT_FALSE (editor->XupdatePropertyAttributes ((QueltaPropertyID) (XSchematicEditor::C_firstCardSlotProperty + 1), value));

    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, expectedReason);
    EXPECT_EQ (boxes.shown[0].title, XLabelText::XgetText (341));
    EXPECT_EQ (device.XgetSlotCard (1), nullptr);
}
