#pragma once

#include "editors/palette/QueltaSelectionPanelTreeItems.h"
#include "foundation/widgets/tree/XTreeBranchItem.h"
#include "foundation/widgets/tree/XTreeItemListener.h"
#include "foundation/widgets/tree/XTreeLeafItem.h"
#include "model/project/XProjectPresetContainerListener.h"

#include <array>
#include <memory>

class XObjectDefinition;
class XProjectPresetContainer;

/**
    The component palette: the placeable definitions of the definition libraries, grouped by
    category in five trees (devices by brand, devices and system components by type, DSP
    modules, panel controls with the project presets, control-logic blocks). Entries are
    dragged into editors; what the palette offers follows the region, the brand and the
    super-user setting, as XObjectDefinition::XisOfferedByPalette decides.

    The open state of each tree's branches is restored from the settings when the trees are
    built and read back with xobtainBranchOpenState before shutdown.

    Message thread only.
*/
class XComponentSelectionDisplay : public juce::Component,
                                   public XTreeItemListener,
                                   public XProjectPresetContainerListener
{
public:
    XComponentSelectionDisplay();
    ~XComponentSelectionDisplay() override;

    /** The five trees, in the order of their settings. */
    enum Tree { C_brandTree = 0, C_typeTree, C_dspTree, C_controlTree, C_ctlTree, C_numTrees };

    /** Rebuilds the five trees from the definition libraries (after they loaded). */
    void XrebuildTrees();

    /** Shows the tree an editor wants (none hides every tree). */
    void XsetSelectionTree (QueltaSelectionPanelTreeItems item);

    /** Appends the open state of the branch and its sub-branches, depth first: "1" open,
        "0" closed. */
    static void xobtainBranchOpenState (XTreeBranchItem* branch, juce::String& state);

    /** Opens and closes branches from a state xobtainBranchOpenState wrote; a short or damaged
        state leaves the remaining branches closed. */
    static void xapplyBranchOpenState (XTreeBranchItem* branch, const juce::String& state);

    /** Hands over the project's preset container (null: none): the preset entries follow it. */
    void XsetProjectPresetContainer (XProjectPresetContainer* container);

    /** Refreshes the preset entries from the preset container. */
    void XpresetModified (XBaseObject* presetContainer) override;

    void XtreeItemDoubleClicked (void*, int, void*) override {}
    void XtreeItemSelected (int, void*) override {}
    void XtreeDropped (int, void*) override {}

    XTreeBranchItem* XgetTreeRoot (int tree) const noexcept;
    QueltaSelectionPanelTreeItems XgetSelectionTree() const noexcept { return selection; }
    juce::TreeView& XgetTreeView() noexcept { return treeView; }
    XProjectPresetContainer* XgetPresetContainer() const noexcept { return presetContainer; }

    /** The number of leaves under a branch, at any depth. */
    static int XcountLeaves (juce::TreeViewItem* item);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void xbuildTree (int tree);
    void xaddDefinitions (XTreeBranchItem& root, int libraryType, int dragType, bool byManufacturer);
    XTreeBranchItem& xbranchFor (XTreeBranchItem& parent, const juce::String& keyword, int style);
    void xfillPresetBranch();
    juce::String& xstateSettingOf (int tree) const;

    juce::TreeView treeView;
    std::array<std::unique_ptr<XTreeBranchItem>, C_numTrees> roots;
    XTreeBranchItem* presetBranch = nullptr;
    XProjectPresetContainer* presetContainer = nullptr;
    QueltaSelectionPanelTreeItems selection = QueltaSelectionPanelTreeItemsNone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XComponentSelectionDisplay)
};
