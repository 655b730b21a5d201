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
    The component palette: one tree per editor kind, built once from the definition libraries.
    Each definition is a leaf under branches named after its two category keys (through the
    54-row category table), filtered by the edition's brand, the user's region and the
    super-user mode, and sorted by category order and definition display order. The system tree
    is organised by manufacturer or, in the maker's own edition, by component type.

    A search box filters the shown tree's definitions into a flat result branch; the two preset
    branches list the open project's presets. Branch open states are written and applied as
    strings of "(L1)", "(L1->L2)" and "(L1->L2->L3)" entries naming open branches by their texts.

    A drag from a leaf carries its drag type (0 for a disabled leaf) and its definition or preset.

    Message thread only.
*/
class XComponentSelectionDisplay : public XProjectPresetContainerListener,
                                   public XTreeItemListener,
                                   public juce::Component,
                                   public juce::Button::Listener,
                                   public juce::TextEditor::Listener
{
public:
    XComponentSelectionDisplay();
    ~XComponentSelectionDisplay() override;

    /** The five trees whose states are kept in the settings, in the order of their settings. */
    enum Tree { C_brandTree = 0, C_typeTree, C_dspTree, C_controlTree, C_ctlTree, C_numTrees };

    /** The state used for the manufacturer tree when its setting is empty. */
    static const char* const C_defaultBrandTreeState;

    /** Shows the tree of an editor kind; the kind already shown changes nothing. */
    void XsetSelectionTree (QueltaSelectionPanelTreeItems kind);

    /** Writes the open branches of a tree (none: the empty string). */
    static void xobtainBranchOpenState (XTreeBranchItem* root, juce::String& out);

    /** Opens exactly the branches the state names; an empty or malformed state (unbalanced
        brackets, none of the "(...)" form, larger than a megabyte) changes nothing. */
    static void xinitializeBranchOpenState (XTreeBranchItem* root, const juce::String& state);

    /** Whether a state string has the "(...)" form and a sane size. */
    static bool XisValidBranchState (const juce::String& state);

    /** Hands over the open project's preset container (null: no project); the preset branches
        are rebuilt from it. */
    void XsetProjectPresetContainer (XProjectPresetContainer* container);

    /** Rebuilds the two preset branches from the source (a preset container, or anything else:
        "No Preset Defined"). */
    void XpresetModified (XBaseObject* source) override;

    // The palette starts nothing on a double-click: a driver is never fetched from here.
    void XtreeItemDoubleClicked (void*, int, void*) override {}
    void XtreeItemSelected (int, void*) override {}
    void XtreeDropped (int, void*) override {}

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    //==============================================================================
    /** The root of one of the five saved trees (the type tree is null in other editions). */
    XTreeBranchItem* XgetTreeRoot (int tree) const noexcept;
    XTreeBranchItem* XgetPresetRoot() const noexcept      { return presetRoot.get(); }
    XTreeBranchItem* XgetLuaUIRoot() const noexcept       { return luaUIRoot.get(); }
    XTreeBranchItem* XgetResultRoot() const noexcept      { return resultRoot.get(); }
    XTreeBranchItem* XgetPanelPresetBranch() const noexcept { return panelPresetBranch; }
    XTreeBranchItem* XgetDevicesBranch() const noexcept   { return devicesBranch; }
    XTreeBranchItem* XgetOtherComponentsBranch() const noexcept { return otherComponentsBranch; }

    QueltaSelectionPanelTreeItems XgetSelectionTree() const noexcept { return currentKind; }
    bool XisSearchActive() const noexcept                 { return searchActive; }
    bool XisOrganisedByManufacturer() const noexcept      { return byManufacturer; }
    int XgetSearchListSize (int list) const noexcept;
    juce::TreeView& XgetTreeView() noexcept               { return treeView; }
    juce::TextEditor& XgetSearchBox() noexcept            { return searchBox; }
    juce::TextButton& XgetDoneButton() noexcept           { return doneButton; }
    juce::TextButton& XgetManufacturerButton() noexcept   { return manufacturerButton; }
    juce::TextButton& XgetTypeButton() noexcept           { return typeButton; }
    juce::Label& XgetSearchLabel() noexcept               { return searchLabel; }
    XProjectPresetContainer* XgetPresetContainer() const noexcept { return presetContainer; }

    /** The number of leaves under an item, at any depth. */
    static int XcountLeaves (juce::TreeViewItem* item);

    /** The labels and orders of a definition's two category keys (table walk; unknown keys are
        their own label with order 900). */
    static void XcategoryLabels (const juce::String& first, const juce::String& second,
                                 juce::String& firstLabel, int& firstOrder,
                                 juce::String& secondLabel, int& secondOrder);

    /** Whether this edition is the maker's own (type tree and sort buttons). */
    static bool XisMakersEdition() noexcept;

private:
    using SearchList = juce::OwnedArray<XTreeLeafItem>;
    enum SearchListIndex { C_systemList = 0, C_dspList, C_ctlList, C_controlList, C_presetList, C_luaList, C_numSearchLists };

    void xcreateTopLevelDeviceItems (XTreeBranchItem& parent, int libraryType, int dragType, bool cat1First,
                                     const juce::StringArray& exclusions, bool makeSearchLeaves, SearchList* list);
    void xcreateCategoryDeviceItems (XTreeBranchItem& parent, int libraryType, int dragType,
                                     const juce::String& category, SearchList* list);
    void xplaceLeaf (XTreeBranchItem& parent, XObjectDefinition& definition, int dragType,
                     const juce::String& firstLabel, int firstOrder, const juce::String& secondLabel, int secondOrder,
                     bool makeSearchLeaf, SearchList* list);
    void xcheckTreeLeafLuaProtocolStatus (XTreeLeafItem& leaf);
    void xconstructSearchResult (const juce::String& text);
    void xrestoreSelectionTree();
    void xsetSortButtonEnableState();
    void xshowSelectionTree (QueltaSelectionPanelTreeItems kind);
    void xenterSearch (const juce::String& text);
    void xclearDeviceTreeSearchItems();
    static void xsortTree (XTreeBranchItem& root, bool open);
    static XTreeBranchItem& xbranchNamed (XTreeBranchItem& parent, const juce::String& text, int level, int order);

    XProjectPresetContainer* presetContainer = nullptr;
    juce::TreeView treeView;
    std::unique_ptr<XTreeBranchItem> manufacturerRoot, typeRoot, dspRoot, ctlRoot, controlRoot, presetRoot, luaUIRoot;
    XTreeBranchItem* panelPresetBranch = nullptr;
    XTreeBranchItem* devicesBranch = nullptr;
    XTreeBranchItem* otherComponentsBranch = nullptr;
    std::unique_ptr<XTreeBranchItem> resultRoot;
    bool byManufacturer = true;
    bool searchActive = false;
    QueltaSelectionPanelTreeItems currentKind = QueltaSelectionPanelTreeItemsNone;
    SearchList* currentSearchList = nullptr;
    std::array<SearchList, C_numSearchLists> searchLists;
    juce::Label searchLabel;
    juce::TextButton doneButton;
    juce::TextEditor searchBox;
    juce::TextButton manufacturerButton;
    juce::TextButton typeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XComponentSelectionDisplay)
};
