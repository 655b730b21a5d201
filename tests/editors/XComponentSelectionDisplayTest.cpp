#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "editors/palette/XComponentSelectionDisplay.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/project/XProjectPresetContainer.h"

namespace
{
    /** Loads the embedded libraries for one test and empties the catalogue afterwards. */
    struct XLoadedLibraries
    {
        XLoadedLibraries()
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            loaded = XDefinitionLibraryManager::XloadEmbeddedLibraries();
        }

        ~XLoadedLibraries() { XDefinitionLibraryManager::XcleanupLibraries(); }

        bool loaded = false;
    };

    XTreeLeafItem* xfindLeaf (juce::TreeViewItem* item, const juce::String& name)
    {
        for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
        {
            auto* sub = item->getSubItem (i);

            if (auto* leaf = dynamic_cast<XTreeLeafItem*> (sub); leaf != nullptr && leaf->name == name)
                return leaf;

            if (auto* found = xfindLeaf (sub, name))
                return found;
        }

        return nullptr;
    }
}

TEST (ComponentPalette, ListsTheOfferedDefinitionsUnderTheirCategoryCaptions)
{
    XLoadedLibraries libraries;
    ASSERT_TRUE (libraries.loaded);
    XComponentSelectionDisplay palette;

    // Every offered DSP module appears once, under a caption from the category table.
    auto* dsp = palette.XgetTreeRoot (XComponentSelectionDisplay::C_dspTree);
    ASSERT_NE (dsp, nullptr);
    int offered = 0;
    XObjectDefinition* sample = nullptr;

    for (auto id : XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryTypeDSP))
    {
        auto* definition = XDefinitionLibraryManager::XgetDefinition (id);

        if (definition != nullptr && definition->name.isNotEmpty()
            && definition->XisOfferedByPalette (XSystemSetting::C_Singleton.REGION, XOem::C_oemName[XOem::XisValidBrand (XOem::C_CurrentOEM) ? (int) XOem::C_CurrentOEM : 0], XSystemSetting::C_Singleton.SUPER_USER))
        {
            ++offered;
            sample = definition;
        }
    }

    ASSERT_GT (offered, 0);
    EXPECT_EQ (XComponentSelectionDisplay::XcountLeaves (dsp), offered);

    auto* leaf = xfindLeaf (dsp, sample->name);
    ASSERT_NE (leaf, nullptr);
    EXPECT_EQ (leaf->userData, sample);
    auto drag = leaf->getDragSourceDescription();
    EXPECT_EQ (XDragAndDropData::XfromDescription (drag)->type, XDragAndDropTypeDSPModule);

    for (int i = 0; i < dsp->getNumSubItems(); ++i)
        EXPECT_FALSE (dynamic_cast<XTreeBranchItem*> (dsp->getSubItem (i))->name.isEmpty());

    // The tree an editor asks for is the one shown; none shows nothing.
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsDSP);
    EXPECT_EQ (palette.XgetTreeView().getRootItem(), dsp);
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsNone);
    EXPECT_EQ (palette.XgetTreeView().getRootItem(), nullptr);
}

TEST (ComponentPalette, BranchOpenStatesRoundTripAndDamagedStatesCloseTheRest)
{
    XTreeBranchItem root ({}, 0, false);
    auto* a = new XTreeBranchItem ("a", 1, false);
    auto* b = new XTreeBranchItem ("b", 1, false);
    auto* a1 = new XTreeBranchItem ("a1", 2, false);
    root.addSubItem (a);
    root.addSubItem (b);
    a->addSubItem (a1);
    a->addSubItem (new XTreeLeafItem());

    a->setOpen (true);
    a1->setOpen (false);
    b->setOpen (true);
    juce::String state;
    XComponentSelectionDisplay::xobtainBranchOpenState (&root, state);
    EXPECT_EQ (state, "101");

    XComponentSelectionDisplay::xapplyBranchOpenState (&root, "011");
    EXPECT_FALSE (a->isOpen());
    EXPECT_TRUE (a1->isOpen());
    EXPECT_TRUE (b->isOpen());

    XComponentSelectionDisplay::xapplyBranchOpenState (&root, "x");
    EXPECT_FALSE (a->isOpen());
    EXPECT_FALSE (a1->isOpen());
    EXPECT_FALSE (b->isOpen());
}

TEST (ComponentPalette, PresetEntriesFollowTheProjectsPresetContainer)
{
    XSystemSetting::XensureInitialized();
    XGUIConstant::XinitializeConstant();
    XComponentSelectionDisplay palette;
    XProjectPresetContainer presets;

    palette.XsetProjectPresetContainer (&presets);
    auto* controls = palette.XgetTreeRoot (XComponentSelectionDisplay::C_controlTree);
    ASSERT_NE (controls, nullptr);
    EXPECT_EQ (XComponentSelectionDisplay::XcountLeaves (controls), 0) << "no libraries, no presets";

    palette.XsetProjectPresetContainer (nullptr);
    presets.XnotifyPresetModified();   // no longer listened to: nothing to do
    EXPECT_EQ (palette.XgetPresetContainer(), nullptr);
}
