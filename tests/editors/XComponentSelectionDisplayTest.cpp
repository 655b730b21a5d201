#include <gtest/gtest.h>

#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/support/XPaletteTestLibraries.h"
#include "foundation/XVersion.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/project/XProjectPresetContainer.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

#include <functional>

namespace
{
    XTreeBranchItem* xbranch (juce::TreeViewItem* parent, const juce::String& text)
    {
        for (int i = 0; parent != nullptr && i < parent->getNumSubItems(); ++i)
            if (auto* branch = dynamic_cast<XTreeBranchItem*> (parent->getSubItem (i)); branch != nullptr && branch->name == text)
                return branch;

        return nullptr;
    }

    /** The branch at the end of a path of texts below an item. */
    XTreeBranchItem* xpath (juce::TreeViewItem* root, std::initializer_list<const char*> texts)
    {
        XTreeBranchItem* at = nullptr;
        auto* item = root;

        for (auto* text : texts)
        {
            at = xbranch (item, text);
            item = at;

            if (at == nullptr)
                return nullptr;
        }

        return at;
    }

    XTreeLeafItem* xleaf (juce::TreeViewItem* item, const juce::String& text)
    {
        for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
        {
            auto* sub = item->getSubItem (i);

            if (auto* leaf = dynamic_cast<XTreeLeafItem*> (sub); leaf != nullptr && leaf->name == text)
                return leaf;

            if (auto* found = xleaf (sub, text))
                return found;
        }

        return nullptr;
    }

    juce::StringArray xleafTexts (juce::TreeViewItem* item)
    {
        juce::StringArray texts;

        for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
            if (auto* leaf = dynamic_cast<XTreeLeafItem*> (item->getSubItem (i)))
                texts.add (leaf->name);

        return texts;
    }

    /** What a keystroke in the search box leads to (the box tells its listeners asynchronously). */
    void xtype (XComponentSelectionDisplay& palette, const juce::String& text)
    {
        palette.XgetSearchBox().setText (text, false);
        palette.textEditorTextChanged (palette.XgetSearchBox());
    }

    int xdragTypeOf (XTreeLeafItem& leaf)
    {
        const auto description = leaf.getDragSourceDescription();
        juce::Desktop::getInstance().beginDragAutoRepeat (0);
        auto* data = XDragAndDropData::XfromDescription (description);
        return data != nullptr ? data->type : -1;
    }
}

TEST (ComponentPalette, CategoryLabelsFollowTheTableWalk)
{
    XSystemSetting::XensureInitialized();

    struct Case { const char* first; const char* second; const char* label1; int order1; const char* label2; int order2; };
    const Case cases[] = {
        { "Quelta", "AUDIO_PROCESSOR", "Quelta", 10, "Audio Processors", 108 },
        { "CONFERENCING", "", "Conferencing", 210, "", 900 },               // the walk runs to the end
        { "CONFERENCING", "DELAYS", "Conferencing Equipment", 120, "Delays", 204 },   // stops at row 26
        { "Zarnak", "SPEAKER", "Zarnak", 900, "Speakers", 115 },
        { "", "", "", 0, "", 0 },
        { "quelta", "", "quelta", 900, "", 900 },                            // keys match with case
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.first) + "/" + c.second);
        juce::String l1, l2;
        int o1 = -1, o2 = -1;
        XComponentSelectionDisplay::XcategoryLabels (c.first, c.second, l1, o1, l2, o2);
        EXPECT_EQ (l1, c.label1);
        EXPECT_EQ (o1, c.order1);
        EXPECT_EQ (l2, c.label2);
        EXPECT_EQ (o2, c.order2);
    }
}

TEST (ComponentPalette, DevicesAreGroupedByManufacturerAndByType)
{
    HVTest::XPaletteTestLibraries libraries;
    ASSERT_TRUE (libraries.loaded);
    XComponentSelectionDisplay palette;

    auto* byMaker = palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree);
    auto* audio = xpath (byMaker, { "Devices", "Quelta", "Audio Processors" });
    ASSERT_NE (audio, nullptr);
    EXPECT_EQ (xpath (byMaker, { "Devices", "Quelta" })->displayOrder, 10);
    EXPECT_EQ (audio->displayOrder, 108);
    // Leaves sort by unsigned display order: the negative one comes last.
    EXPECT_EQ (xleafTexts (audio), juce::StringArray ({ "Second MIX Console", "Test Audio Mixer", "Negative Order Mixer" }));

    auto* byType = palette.XgetTreeRoot (XComponentSelectionDisplay::C_typeTree);
    ASSERT_NE (xleaf (xpath (byType, { "Audio Processors", "Quelta" }), "Test Audio Mixer"), nullptr);

    // An unknown maker's key is its own branch, after the listed rows below 900.
    auto* devices = xpath (byMaker, { "Devices" });
    auto* zarnak = xbranch (devices, "Zarnak");
    ASSERT_NE (zarnak, nullptr);
    EXPECT_EQ (zarnak->displayOrder, 900);
    EXPECT_GT (zarnak->getIndexInParent(), xbranch (devices, "Quelta")->getIndexInParent());

    // GENERIC: only in the type tree, in a level-2 branch of its own, and never searched.
    EXPECT_EQ (xleaf (byMaker, "Generic Mix Device"), nullptr);
    auto* generic = xpath (byType, { "Mixers", "GENERIC" });
    ASSERT_NE (generic, nullptr);
    EXPECT_EQ (generic->styleIndex, 2);
    EXPECT_NE (xleaf (generic, "Generic Mix Device"), nullptr);

    // Hidden by flag or category, super-user-only and other brands' entries are not offered.
    for (auto* text : { "Hidden By Flag", "Hidden By Category", "Super User Mixer", "Other Brand Amp" })
        EXPECT_EQ (xleaf (byMaker, text), nullptr) << text;

    // A brand list admits to "Devices" by containment, to "Other System Components" by equality.
    EXPECT_NE (xleaf (devices, "Brand List Amp"), nullptr);
    auto* others = xpath (byMaker, { "Other System Components" });
    EXPECT_EQ (xleaf (others, "Listed Brand Sketch"), nullptr);
    EXPECT_NE (xleaf (others, "Own Brand Sketch"), nullptr);

    auto* leaf = xleaf (audio, "Test Audio Mixer");
    EXPECT_EQ (xdragTypeOf (*leaf), XDragAndDropTypeDeviceModel);
    EXPECT_EQ (leaf->tooltipTextID, 9);
}

// At this build's brand (an empty identifier) the top-level lists offer every brand list, while
// the single-category lists ask for the list to be the brand itself and so offer none of them.
TEST (ComponentPalette, ThisBuildsBrandSeesEveryBrandListOnlyInTheTopLevelLists)
{
    HVTest::XPaletteTestLibraries libraries;
    XOem::C_CurrentOEM = (QueltaOemID) XVersion::C_buildBrand;
    XComponentSelectionDisplay palette;
    auto* byMaker = palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree);
    auto* devices = xpath (byMaker, { "Devices" });
    ASSERT_NE (devices, nullptr);

    for (auto* text : { "Brand List Amp", "Other Brand Amp", "Test Audio Mixer" })
        EXPECT_NE (xleaf (devices, text), nullptr) << text;

    EXPECT_EQ (xleaf (devices, "Hidden By Flag"), nullptr);
    EXPECT_EQ (xleaf (devices, "Super User Mixer"), nullptr);

    if (auto* others = xpath (byMaker, { "Other System Components" }))
        for (auto* text : { "Listed Brand Sketch", "Own Brand Sketch" })
            EXPECT_EQ (xleaf (others, text), nullptr) << text;
}

TEST (ComponentPalette, RegionBrandAndSuperUserFilters)
{
    struct Case { int region; bool superUser; bool asiaAmp; bool otherBrand; bool superEntry; };
    const Case cases[] = {
        { 0, false, true, false, false },    // "All": only the brand test applies
        { 1, false, false, false, false },   // Europe
        { 5, false, true, false, false },    // Asia_Pacific
        { 1, true, true, true, true },       // super-user lifts both tests and shows its entries
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("region " + juce::String (c.region) + (c.superUser ? " super" : ""));
        HVTest::XPaletteTestLibraries libraries;
        XSystemSetting::C_Singleton.REGION = c.region;
        XSystemSetting::C_Singleton.SUPER_USER = c.superUser;
        XComponentSelectionDisplay palette;
        auto* devices = palette.XgetDevicesBranch();

        EXPECT_EQ (xleaf (devices, "Asia Only Amp") != nullptr, c.asiaAmp);
        EXPECT_EQ (xleaf (devices, "Other Brand Amp") != nullptr, c.otherBrand);
        EXPECT_EQ (xleaf (xbranch (devices, "SUPER_USER"), "Super User Mixer") != nullptr, c.superEntry);
        EXPECT_EQ (xleaf (devices, "Hidden By Flag"), nullptr) << "hidden stays hidden in every mode";
    }
}

TEST (ComponentPalette, AnotherEditionHasNoTypeTreeAndNoSortButtons)
{
    HVTest::XPaletteTestLibraries libraries;
    XOem::C_CurrentOEM = (QueltaOemID) 1;
    XComponentSelectionDisplay palette;
    palette.setSize (240, 400);

    EXPECT_EQ (palette.XgetTreeRoot (XComponentSelectionDisplay::C_typeTree), nullptr);
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    EXPECT_FALSE (palette.XgetManufacturerButton().isVisible());
    EXPECT_FALSE (palette.XgetTypeButton().isVisible());
    EXPECT_EQ (palette.XgetTreeView().getY(), 25);
    palette.buttonClicked (&palette.XgetTypeButton());
    EXPECT_TRUE (palette.XisOrganisedByManufacturer());
}

TEST (ComponentPalette, TheSortButtonsSwitchTheSystemTree)
{
    HVTest::XPaletteTestLibraries libraries;
    XComponentSelectionDisplay palette;
    palette.setSize (240, 400);
    auto& view = palette.XgetTreeView();

    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    EXPECT_EQ (view.getRootItem(), palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree));
    EXPECT_FALSE (view.isRootItemVisible());
    EXPECT_TRUE (palette.XgetTypeButton().isVisible());
    EXPECT_EQ (palette.XgetTypeButton().getBounds(), juce::Rectangle<int> (120, 25, 120, 20));
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 45, 240, 355));

    palette.buttonClicked (&palette.XgetTypeButton());
    EXPECT_EQ (view.getRootItem(), palette.XgetTreeRoot (XComponentSelectionDisplay::C_typeTree));
    EXPECT_TRUE (view.isRootItemVisible());
    EXPECT_EQ (palette.XgetTypeButton().findColour (juce::TextButton::textColourOffId), juce::Colours::black);
    EXPECT_EQ (palette.XgetManufacturerButton().findColour (juce::TextButton::textColourOffId), juce::Colours::darkgrey);

    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsDSP);
    EXPECT_FALSE (palette.XgetTypeButton().isVisible());
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 25, 240, 375));
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    EXPECT_EQ (view.getRootItem(), palette.XgetTreeRoot (XComponentSelectionDisplay::C_typeTree)) << "the organisation stays";
}

TEST (ComponentPalette, EachEditorKindShowsItsOwnTreeWithItsRoot)
{
    HVTest::XPaletteTestLibraries libraries;
    XComponentSelectionDisplay palette;
    palette.setSize (240, 400);
    auto& view = palette.XgetTreeView();

    struct Row { QueltaSelectionPanelTreeItems kind; juce::TreeViewItem* root; };
    const Row rows[] =
    {
        { QueltaSelectionPanelTreeItemsDSP, palette.XgetTreeRoot (XComponentSelectionDisplay::C_dspTree) },
        { QueltaSelectionPanelTreeItemsCTL, palette.XgetTreeRoot (XComponentSelectionDisplay::C_ctlTree) },
        { QueltaSelectionPanelTreeItemsControls, palette.XgetTreeRoot (XComponentSelectionDisplay::C_controlTree) },
        { QueltaSelectionPanelTreeItemsProjectPresets, palette.XgetPresetRoot() },
        { QueltaSelectionPanelTreeItemsLuaControls, palette.XgetLuaUIRoot() },
    };

    for (const auto& row : rows)
    {
        palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
        ASSERT_NE (row.root, nullptr);
        palette.XsetSelectionTree (row.kind);
        EXPECT_EQ (view.getRootItem(), row.root) << (int) row.kind;
        EXPECT_TRUE (view.isRootItemVisible()) << (int) row.kind;
        EXPECT_FALSE (palette.XisSearchActive()) << (int) row.kind;
    }

    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsNone);
    EXPECT_EQ (view.getRootItem(), nullptr);
}

TEST (ComponentPalette, DSPModulesUnderConferencingRowsAndObsoleteLeftOut)
{
    HVTest::XPaletteTestLibraries libraries;
    XComponentSelectionDisplay palette;
    auto* dsp = palette.XgetTreeRoot (XComponentSelectionDisplay::C_dspTree);

    auto* conferencing = xbranch (dsp, "Conferencing");
    ASSERT_NE (conferencing, nullptr);
    EXPECT_EQ (conferencing->displayOrder, 210);
    EXPECT_NE (xleaf (conferencing, "Echo Canceller"), nullptr);
    auto* equipment = xpath (dsp, { "Conferencing Equipment", "Delays" });
    ASSERT_NE (equipment, nullptr);
    EXPECT_EQ (xbranch (dsp, "Conferencing Equipment")->displayOrder, 120);
    EXPECT_NE (xleaf (equipment, "Conference Delay"), nullptr);
    EXPECT_EQ (xleaf (dsp, "Old Mixer"), nullptr);
    EXPECT_EQ (xdragTypeOf (*xleaf (conferencing, "Echo Canceller")), XDragAndDropTypeDSPModule);
}

TEST (ComponentPalette, LuaDriverStatusOfDeviceLeaves)
{
    HVTest::XPaletteTestLibraries libraries;
    XComponentSelectionDisplay palette;
    auto* devices = palette.XgetDevicesBranch();

    auto* ready = xleaf (devices, "Lua Ready Device");
    ASSERT_NE (ready, nullptr);
    EXPECT_TRUE (ready->enabled);
    EXPECT_EQ (ready->tooltipTextID, 9);
    EXPECT_EQ (xdragTypeOf (*ready), XDragAndDropTypeDeviceModel);

    auto* loading = xleaf (devices, "Lua Loading Device - Loading ...");
    ASSERT_NE (loading, nullptr);
    EXPECT_FALSE (loading->enabled);
    EXPECT_EQ (loading->tooltipTextID, 212);
    EXPECT_EQ (loading->disabledTextColour, juce::Colours::grey);
    EXPECT_EQ (xdragTypeOf (*loading), XDragAndDropTypeNone) << "a disabled leaf drags type 0";

    auto* missing = xleaf (devices, "Lua Missing Device - Not Installed Yet.");
    ASSERT_NE (missing, nullptr);
    EXPECT_FALSE (missing->enabled);
    EXPECT_TRUE (missing->doubleClickAllowed);
    EXPECT_EQ (missing->tooltipTextID, 211);
    EXPECT_EQ (xdragTypeOf (*missing), XDragAndDropTypeNone);

    // The double-click the tooltip invites starts nothing.
    palette.XtreeItemDoubleClicked (missing, 0, missing->userData);
    EXPECT_FALSE (missing->enabled);
}

TEST (ComponentPalette, BranchStatesNameOpenBranchesAndBadStatesFallBackToTheDefault)
{
    HVTest::XPaletteTestLibraries libraries;
    auto& settings = XSystemSetting::C_Singleton;

    {
        XComponentSelectionDisplay palette;
        juce::String state;
        XComponentSelectionDisplay::xobtainBranchOpenState (palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree), state);
        EXPECT_EQ (state, XComponentSelectionDisplay::C_defaultBrandTreeState);

        // An empty DSP state leaves every category open (the sort opened them).
        auto* dsp = palette.XgetTreeRoot (XComponentSelectionDisplay::C_dspTree);
        EXPECT_TRUE (xbranch (dsp, "Conferencing")->isOpen());
        XComponentSelectionDisplay::xobtainBranchOpenState (dsp, state);
        EXPECT_EQ (state, "(Conferencing Equipment->Delays)(Conferencing Equipment)(Conferencing)");

        XComponentSelectionDisplay::xobtainBranchOpenState (nullptr, state);
        EXPECT_TRUE (state.isEmpty());
    }

    const juce::String oneMegabyte = "(" + juce::String::repeatedString ("x", 1 << 20) + ")";
    const juce::String hostile[] = { "1010", "(Devices", "Devices)(", "((Devices))", oneMegabyte, "(Devices)junk" };

    for (const auto& bad : hostile)
    {
        settings.SYSTEM_VIRENTOL_BRAND_TREE = bad;
        XComponentSelectionDisplay palette;
        juce::String state;
        XComponentSelectionDisplay::xobtainBranchOpenState (palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree), state);
        EXPECT_EQ (state, XComponentSelectionDisplay::C_defaultBrandTreeState) << bad.substring (0, 20);
    }

    // A valid state opens exactly what it names.
    settings.SYSTEM_VIRENTOL_BRAND_TREE = "(Devices->Quelta->Amplifiers)(Devices->Quelta)(Devices)";
    settings.DSP_TREE = "(Conferencing)";
    XComponentSelectionDisplay palette;
    juce::String state;
    XComponentSelectionDisplay::xobtainBranchOpenState (palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree), state);
    EXPECT_EQ (state, settings.SYSTEM_VIRENTOL_BRAND_TREE);
    auto* dsp = palette.XgetTreeRoot (XComponentSelectionDisplay::C_dspTree);
    EXPECT_TRUE (xbranch (dsp, "Conferencing")->isOpen());
    EXPECT_FALSE (xbranch (dsp, "Conferencing Equipment")->isOpen());
}

TEST (ComponentPalette, SearchListsMatchesIgnoringCaseInDisplayOrder)
{
    HVTest::XPaletteTestLibraries libraries;
    XComponentSelectionDisplay palette;
    palette.setSize (240, 400);
    auto& box = palette.XgetSearchBox();
    auto* result = palette.XgetResultRoot();

    // No tree shown: typing shows the result root as it was.
    xtype (palette, "mix");
    EXPECT_EQ (palette.XgetTreeView().getRootItem(), result);
    EXPECT_EQ (result->getNumSubItems(), 0);

    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    EXPECT_FALSE (palette.XisSearchActive());
    EXPECT_TRUE (box.isEmpty());

    xtype (palette, "mix");
    EXPECT_TRUE (palette.XisSearchActive());
    EXPECT_TRUE (palette.XgetDoneButton().isEnabled());
    EXPECT_EQ (palette.XgetTreeView().getRootItem(), result);
    EXPECT_EQ (palette.XgetSearchLabel().findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (xleafTexts (result), juce::StringArray ({ "Quelta - Second MIX Console", "Quelta - Test Audio Mixer",
                                                         "Negative Order Mixer" }));

    // The same kind again keeps the search; Escape ends it; Return with nothing shows an empty result.
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    EXPECT_TRUE (palette.XisSearchActive());
    EXPECT_EQ (box.getText(), "mix");
    palette.textEditorEscapeKeyPressed (box);
    EXPECT_FALSE (palette.XisSearchActive());
    EXPECT_EQ (result->getNumSubItems(), 0);
    EXPECT_NE (palette.XgetTreeView().getRootItem(), result);
    palette.textEditorReturnKeyPressed (box);
    EXPECT_EQ (palette.XgetTreeView().getRootItem(), result);
    EXPECT_EQ (result->getNumSubItems(), 0);

    // Results stay owned by their list: ending a search detaches without deleting.
    xtype (palette, "LUA");
    EXPECT_EQ (result->getNumSubItems(), 3);
    palette.buttonClicked (&palette.XgetDoneButton());
    EXPECT_EQ (result->getNumSubItems(), 0);
    EXPECT_EQ (palette.XgetSearchListSize (0), 10) << "nine offered devices and one other component";

    // The DSP tree's search covers the DSP list only.
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsDSP);
    xtype (palette, "ECHO");
    EXPECT_EQ (xleafTexts (result), juce::StringArray ({ "Echo Canceller" }));
}

TEST (ComponentPalette, PresetBranchesFollowTheProjectAndItsClosing)
{
    HVTest::XPaletteTestLibraries libraries;
    XComponentSelectionDisplay palette;
    auto* panelBranch = palette.XgetPanelPresetBranch();
    auto* scheduleRoot = palette.XgetPresetRoot();
    ASSERT_NE (panelBranch, nullptr);
    EXPECT_EQ (palette.XgetTreeRoot (XComponentSelectionDisplay::C_controlTree)->getSubItem (
                   palette.XgetTreeRoot (XComponentSelectionDisplay::C_controlTree)->getNumSubItems() - 1), panelBranch);

    auto expectNoPreset = [&] (juce::Colour colour)
    {
        for (auto* branch : { panelBranch, scheduleRoot })
        {
            ASSERT_EQ (branch->getNumSubItems(), 1);
            auto* leaf = dynamic_cast<XTreeLeafItem*> (branch->getSubItem (0));
            EXPECT_EQ (leaf->name, "No Preset Defined");
            EXPECT_EQ (leaf->enabledTextColour, colour);
            EXPECT_EQ (leaf->tooltipTextID, 13);
            EXPECT_EQ (xdragTypeOf (*leaf), XDragAndDropTypeNone);
        }
    };

    expectNoPreset (XGUIConstant::C_objectSelectionTextColour);

    XProjectPresetContainer presets;
    palette.XsetProjectPresetContainer (&presets);
    expectNoPreset (juce::Colours::red);

    presets.XaddProjectPresetData (3, "Evening", false);
    presets.XnotifyPresetModified();
    ASSERT_EQ (panelBranch->getNumSubItems(), 1);
    auto* panelLeaf = dynamic_cast<XTreeLeafItem*> (panelBranch->getSubItem (0));
    auto* scheduleLeaf = dynamic_cast<XTreeLeafItem*> (scheduleRoot->getSubItem (0));
    EXPECT_EQ (panelLeaf->name, "Preset Button : Evening");
    EXPECT_EQ (panelLeaf->tooltipTextID, 14);
    EXPECT_EQ (scheduleLeaf->name, "Evening");
    EXPECT_EQ (scheduleLeaf->tooltipTextID, 33);
    EXPECT_EQ (xdragTypeOf (*scheduleLeaf), XDragAndDropTypeProjectPreset);
    EXPECT_EQ (scheduleLeaf->userData, presets.XgetProjectPreset (3));

    // Closing the project: no leaf may still name its presets.
    palette.XsetProjectPresetContainer (nullptr);
    expectNoPreset (XGUIConstant::C_objectSelectionTextColour);
    presets.XnotifyPresetModified();
    expectNoPreset (XGUIConstant::C_objectSelectionTextColour);
}

// The Virentol device definitions are the old ones that earlier designs name by ID: dropped on a
// drawing they made a block that opened no editor. The system tree and its search offer device
// models only, the maker's working processors among them.
TEST (ComponentPalette, TheOldVirentolDefinitionsAreOfferedNowhereInTheSystemTree)
{
    HVTest::XPaletteTestLibraries settingsAsKnown;
    XDefinitionLibraryManager::XcleanupLibraries();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
    ASSERT_FALSE (XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryTypeVirentolDevice).isEmpty());

    for (const bool superUser : { false, true })
    {
        SCOPED_TRACE (superUser ? "super user" : "user");
        XSystemSetting::C_Singleton.SUPER_USER = superUser;
        XComponentSelectionDisplay palette;
        palette.setSize (240, 400);

        std::function<void (juce::TreeViewItem*, juce::StringArray&)> walk = [&] (juce::TreeViewItem* item, juce::StringArray& old)
        {
            for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
            {
                auto* sub = item->getSubItem (i);

                if (auto* leaf = dynamic_cast<XTreeLeafItem*> (sub))
                    if (dynamic_cast<XVirentolDeviceDefinition*> (static_cast<XObjectDefinition*> (leaf->userData)) != nullptr)
                        old.add (leaf->name);

                walk (sub, old);
            }
        };

        juce::StringArray old;
        walk (palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree), old);
        walk (palette.XgetTreeRoot (XComponentSelectionDisplay::C_typeTree), old);
        EXPECT_TRUE (old.isEmpty()) << old.joinIntoString (", ");

        // The working processors are still there, in the tree and by search.
        for (auto* text : { "Devozi DSP Processor 1U", "Virentol DSP Processor A0808" })
        {
            auto* processor = xleaf (palette.XgetDevicesBranch(), text);
            ASSERT_NE (processor, nullptr) << text;
            EXPECT_EQ (xdragTypeOf (*processor), XDragAndDropTypeDeviceModel);
        }

        palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
        xtype (palette, "DSP VIRENTOL-A");
        EXPECT_TRUE (xleafTexts (palette.XgetResultRoot()).isEmpty()) << xleafTexts (palette.XgetResultRoot()).joinIntoString (", ");
        xtype (palette, "Processor A0808");
        EXPECT_EQ (xleafTexts (palette.XgetResultRoot()).size(), 1);
    }
}

TEST (ComponentPalette, TheSearchCaptionAndDoneHoldTheirTextsInEachLanguage)
{
    HVTest::XPaletteTestLibraries libraries;
    const HVTest::XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const HVTest::XLanguageScope scope (language);
        XComponentSelectionDisplay palette;
        palette.setSize (240, 400);
        auto& caption = palette.XgetSearchLabel();
        const auto area = caption.getBorderSize().subtractedFrom (caption.getLocalBounds());
        SCOPED_TRACE ("language " + juce::String (language) + ": " + caption.getText());

        EXPECT_TRUE (XLookAndFeel::XtextFits (caption.getText(), caption.getFont(), (float) area.getWidth(), (float) area.getHeight(), 1))
            << "in " << area.getWidth();
        EXPECT_GE (palette.XgetDoneButton().getWidth(), XLookAndFeel::XtextButtonWidth (palette.XgetDoneButton(), 20, 0));
        EXPECT_LE (caption.getRight(), palette.XgetSearchBox().getX());
        EXPECT_LE (palette.XgetSearchBox().getRight(), palette.XgetDoneButton().getX());
        EXPECT_GE (palette.XgetSearchBox().getWidth(), 100);
    }
}
