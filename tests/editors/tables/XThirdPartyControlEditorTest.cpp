// The site manager's 3rd-party control table: sizes, renames, deletions and dropped controls.
#include "model/support/XTablesFixture.h"

#include "editors/tables/XSM3rdPartyControlEditor.h"
#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XComponentDefinitions.h"

using namespace HVTest;

namespace
{
    class ThirdPartyControlEditor : public XTablesFixture
    {
    protected:
        void SetUp() override
        {
            XTablesFixture::SetUp();
            list = xthirdParty();
            ASSERT_NE (list, nullptr);
            editor = std::make_unique<XSM3rdPartyControlEditor> (list);
        }

        void TearDown() override
        {
            views.clear();
            controls.clear();
            editor.reset();
            XTablesFixture::TearDown();
        }

        /** An entry bound to the parameter of that module, added as a drop adds it. */
        XProjectThirdPartyControlComponent* xaddEntry (const juce::String& name, XVirentolDSPDevice& device,
                                                       XDSPCompilableComponent& module, int parameter, int channel = 0, int aux = 0)
        {
            auto* entry = dynamic_cast<XProjectThirdPartyControlComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 78105, list, nullptr));
            entry->parameter.XsetDeviceProjectPermID (device.componentID);
            entry->parameter.XsetModulePermID (module.componentID);
            entry->parameter.XsetModuleDefinitionName (xmoduleName (module));
            entry->parameter.XsetDSPParamID ((juce::uint8) parameter);
            entry->parameter.XsetDSPChannelID ((juce::uint8) channel);
            entry->parameter.XsetDSPAuxID ((juce::uint8) aux);
            entry->parameter.XregenerateProxyKey();
            entry->parameter.XregenerateParamKey();
            entry->XsetName (name);
            EXPECT_TRUE (editor->XdropOrPasteComponentToContainer (entry));
            return entry;
        }

        /** The view of a control bound to that module parameter, with a definition. */
        XGUIControlComponent* xcontrolView (XVirentolDSPDevice& device, XDSPCompilableComponent& module, int parameter,
                                            XControlDefinition* definition, int channel = 0)
        {
            auto control = std::make_unique<XControlBaseComponent>();
            control->XobjectInitialize();
            control->controlType = 1;
            auto* id = new XDSPQueltaParameterID();
            id->XsetDeviceProjectPermID (device.componentID);
            id->XsetModulePermID (module.componentID);
            id->XsetModuleDefinitionName (xmoduleName (module));
            id->XsetDSPParamID ((juce::uint8) parameter);
            id->XsetDSPChannelID ((juce::uint8) channel);
            id->XregenerateProxyKey();
            id->XregenerateParamKey();
            control->dspParameters.add (id);
            control->definition = definition;
            views.add (new XGUIControlComponent (control.get()));
            controls.add (control.release());
            return views.getLast();
        }

        static juce::String xmoduleName (XDSPCompilableComponent& module)
        {
            return module.definition != nullptr ? module.definition->name : juce::String ("GAIN");
        }

        static std::unique_ptr<XControlDefinition> xdefinition (const juce::String& name, bool devoziOnly)
        {
            auto definition = std::make_unique<XControlDefinition>();
            definition->name = name;
            definition->devoziOnly = devoziOnly;
            return definition;
        }

        XProjectThirdPartyControlContainer* list = nullptr;
        std::unique_ptr<XSM3rdPartyControlEditor> editor;
        juce::OwnedArray<XGUIControlComponent> views;
        juce::OwnedArray<XControlBaseComponent> controls;
        XScriptedMessageBox boxes;
    };
}

TEST_F (ThirdPartyControlEditor, TheTableAndTheContainerFollowTheNumberOfEntries)
{
    EXPECT_EQ (editor->table.getHeight(), 110);
    EXPECT_EQ (editor->table.tableListBox.getHeight(), 30);
    EXPECT_EQ (list->containerWidth, 950);
    EXPECT_EQ (list->containerHeight, 400);

    const struct { int entries, table, container; } cases[] = { { 13, 396, 400 }, { 20, 550, 550 } };

    for (auto& c : cases)
    {
        while (list->XgetChildren().size() < c.entries)
            xaddEntry ("E" + juce::String (list->XgetChildren().size()), *dspA, *gainA, list->XgetChildren().size());

        EXPECT_EQ (editor->table.getHeight(), c.table) << c.entries;
        EXPECT_EQ (editor->table.tableListBox.getHeight(), c.table - 80) << c.entries;
        EXPECT_EQ (list->containerHeight, c.container) << c.entries;
        EXPECT_EQ (editor->getHeight(), c.container) << c.entries;
    }
}

TEST_F (ThirdPartyControlEditor, CellsShowTheBoundParameter)
{
    xaddEntry ("Main", *dspA, *gainA, 1, 0, 0);
    xaddEntry ("Aux", *dspA, *gainA, 1, 255, 255);
    auto& table = editor->table;
    ASSERT_EQ (table.getNumRows(), 2);

    // Sorted by name: "Aux" first.
    EXPECT_EQ (table.XgetCellText (0, 1), "1");
    EXPECT_EQ (table.XgetCellText (0, 2), "Aux");
    EXPECT_EQ (table.XgetCellText (0, 3), "DSP A");
    EXPECT_EQ (table.XgetCellText (0, 4), project->XgetProjectDeviceModuleName (dspA->componentID, gainA->componentID));
    EXPECT_EQ (table.XgetCellText (0, 5), XLabelText::XgetText (551)) << "channel 255";
    EXPECT_EQ (table.XgetCellText (0, 6), "256") << "aux 255 has no N/A";
    EXPECT_EQ (table.XgetCellText (1, 5), "1");
    EXPECT_EQ (table.XgetCellText (1, 6), "1");
    EXPECT_EQ (table.XgetCellText (5, 1), "");
}

TEST_F (ThirdPartyControlEditor, RenamesFollowTheNameRules)
{
    xaddEntry ("Alpha", *dspA, *gainA, 1);
    xaddEntry ("Beta", *dspA, *gainA, 2);
    auto& table = editor->table;

    const struct { const char* text; bool accepted; int message; } cases[] =
    {
        { "", false, 90 },
        { "Alpha", true, 0 },
        { "a b", false, 154 },
        { "abcdefghijabcdefghijabcdefghijabc", false, 280 },
        { "BETA", false, 275 },
        { "abcdefghijabcdefghijabcdefghijab", true, 0 },
    };

    for (auto& c : cases)
    {
        boxes.shown.clear();
        juce::String text (c.text);
        EXPECT_EQ (table.XupdateStringValue (0, 2, text), c.accepted) << c.text;

        if (c.message == 0)
            EXPECT_TRUE (boxes.shown.empty()) << c.text;
        else if (boxes.shown.size() == 1)
            EXPECT_TRUE (boxes.shown[0].message.startsWith (XLiteral::XgetText (c.message))) << c.text;
        else
            ADD_FAILURE() << c.text << ": " << boxes.shown.size() << " boxes";
    }

    // Sorted by name (code points: capitals first), the renamed row moved below "Beta".
    EXPECT_EQ (table.XgetRows()[0]->name, "Beta");
    EXPECT_EQ (table.XgetRows()[1]->name, "abcdefghijabcdefghijabcdefghijab");
}

TEST_F (ThirdPartyControlEditor, DeletingAsksAndRemovesTheEntry)
{
    xaddEntry ("Alpha", *dspA, *gainA, 1);
    xaddEntry ("Beta", *dspA, *gainA, 2);

    boxes.XqueueAnswer (false);
    EXPECT_FALSE (editor->table.XperformAction (0, 10, QueltaTableActionDeleteRow));
    EXPECT_EQ (list->XgetChildren().size(), 2);
    EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (185) + "\"Alpha\".\n\n" + XLiteral::XgetText (36));

    boxes.XqueueAnswer (true);
    EXPECT_TRUE (editor->table.XperformAction (0, 10, QueltaTableActionDeleteRow));
    ASSERT_EQ (list->XgetChildren().size(), 1);
    EXPECT_EQ (editor->table.XgetRows()[0]->name, "Beta");
    EXPECT_EQ (editor->table.getHeight(), 132);
}

TEST_F (ThirdPartyControlEditor, ADropAddsOnlyWhatMayStandAndKeepsEveryReason)
{
    xaddEntry ("Listed", *dspA, *gainA, 2);
    auto devoziOnly = xdefinition ("Devozi Fader", true);
    auto plain = xdefinition ("Fader", false);

    juce::Array<XBaseObject*> dragged { xcontrolView (*dspA, *gainA, 1, devoziOnly.get()),
                                        xcontrolView (*dspA, *gainA, 2, plain.get()),
                                        xcontrolView (*dspB, *gainB, 3, plain.get()) };

    EXPECT_EQ (editor->XdropControls (dragged), 1);
    ASSERT_EQ (list->XgetChildren().size(), 2);

    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (226) + "\n\n    - Devozi Fader\n" + "\n" + XLiteral::XgetText (271)
                                           + "\n" + XLiteral::XgetText (227));

    // The new entry is named after module, parameter and channel + 1, in the name rules.
    auto* added = dynamic_cast<XProjectThirdPartyControlComponent*> (list->XgetChildren().getLast());
    ASSERT_NE (added, nullptr);
    const auto expected = XSM3rdPartyControlEditor::XmakeEntryName (project->XgetProjectDeviceModuleName (dspB->componentID, gainB->componentID),
                                                                    project->XgetProjectDeviceModuleParamName (dspB->componentID, gainB->componentID, 3), 0);
    EXPECT_EQ (added->name, expected);
    EXPECT_TRUE (added->name.endsWith ("_1"));
    EXPECT_EQ (added->parameter.XgetDeviceProjectPermID(), dspB->componentID);
}

TEST_F (ThirdPartyControlEditor, GeneratedNamesPassTheRenameRules)
{
    const struct { const char* module; const char* parameter; int channel; const char* expected; } cases[] =
    {
        { "Gain", "Level", 0, "Gain_Level_1" },
        { "Gain", "Level", 1, "Gain_Level_2" },
        { "Main Gain", "Mute=\"x\"", 0, "Main_Gain_Mute__x__1" },
        { "", "", 254, "__255" },
        { "ModuleNameThatIsLongerThanAnyOther", "Parameter", 0, "ModuleNameThatIsLongerThanAnyOth" },
    };

    for (auto& c : cases)
    {
        const auto name = XSM3rdPartyControlEditor::XmakeEntryName (c.module, c.parameter, c.channel);
        EXPECT_EQ (name, c.expected);
        juce::String invalid;
        EXPECT_TRUE (XUtility::Xvalidate3rdPartyControlName (name, invalid)) << name;
        EXPECT_LE (name.length(), 32);
    }
}

TEST_F (ThirdPartyControlEditor, OnlyCanvasObjectsAreTakenAndOnlyWhileEditing)
{
    juce::Array<XBaseObject*> none;

    auto interested = [this, &none] (int type)
    {
        XDragAndDropData::Ptr data (new XDragAndDropData (type, &none));
        juce::DragAndDropTarget::SourceDetails details (juce::var (data.get()), nullptr, {});
        return editor->isInterestedInDragSource (details);
    };

    EXPECT_TRUE (interested (XDragAndDropTypeCanvasObjects));

    for (int type : { 1, 2, 4, 5, 6, 11, 12, 13, 14 })
        EXPECT_FALSE (interested (type)) << type;

    editor->XsetEditingState (false);
    EXPECT_FALSE (interested (XDragAndDropTypeCanvasObjects));

    auto plain = xdefinition ("Fader", false);
    juce::Array<XBaseObject*> dragged { xcontrolView (*dspA, *gainA, 1, plain.get()) };
    EXPECT_EQ (editor->XdropControls (dragged), 0);
    EXPECT_TRUE (list->XgetChildren().isEmpty());
}

// The list has no settings of its own: an empty tab showed the container in the grid as a stray
// object ("3rd Party Control", "Name-1", ID, place and size), which the user could edit.
TEST_F (ThirdPartyControlEditor, TheGridStaysEmptyAndThePaletteShowsNoTree)
{
    XObjectPropertyDisplay grid;
    XComponentSelectionDisplay palette;
    XBaseEditor::XinstallSidePanelDisplays (&grid, &palette);
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);

    editor->XinstantiateContainerGUIComponent();
    editor->xupdatePropertyEditor (true);
    EXPECT_EQ (grid.XgetNumSelectedObjects(), 0);
    EXPECT_EQ (grid.XgetNumRows(), 0);
    EXPECT_EQ ((int) palette.XgetSelectionTree(), 0);

    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
}
