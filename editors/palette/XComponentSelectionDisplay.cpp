#include "editors/palette/XComponentSelectionDisplay.h"

#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTextIDTables.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/project/XProjectPresetContainer.h"

#include <functional>
#include <map>
#include <vector>

namespace
{
    namespace Palette = XTextIDTables::ComponentSelectionDisplay;

    /** A category keyword's caption and place: the palette's table, or the keyword itself after
        every listed category. */
    std::pair<int, juce::String> xcategoryCaption (const juce::String& keyword)
    {
        for (int i = 0; i < Palette::C_numCategories; ++i)
            if (keyword == Palette::C_categories[i])
                return { Palette::C_categoriesDisplayOrder[i], XLabelText::XgetText (Palette::C_categoriesLabels[i]) };

        return { Palette::C_unlistedCategoryDisplayOrder, keyword };
    }

    std::unique_ptr<XTreeLeafItem> xmakeLeaf (const juce::String& name, void* data, int dragType)
    {
        auto leaf = std::make_unique<XTreeLeafItem>();
        leaf->name = name;
        leaf->userData = data;
        leaf->dragType = dragType;
        leaf->enabledTextColour = XGUIConstant::C_objectSelectionTextColour;
        leaf->disabledTextColour = XGUIConstant::C_objectSelectionTextDisabledColour;
        return leaf;
    }

    using Leaves = std::vector<XObjectDefinition*>;
    using SubGroups = std::map<std::pair<int, juce::String>, Leaves>;
    using Groups = std::map<std::pair<int, juce::String>, SubGroups>;

    const std::pair<int, juce::String> C_noSubGroup { -1, {} };

    /** "Project Presets", the branch of the control tree that lists the open project's presets. */
    constexpr int C_projectPresetsLabel = 625;
}

XComponentSelectionDisplay::XComponentSelectionDisplay()
{
    XTreeBranchItem::C_textColour[0] = XGUIConstant::C_objectSelectionTopLevelTextColour;
    XTreeBranchItem::C_textColour[1] = XGUIConstant::C_objectSelectionCategoryTextColour;
    XTreeBranchItem::C_textColour[2] = XGUIConstant::C_objectSelectionCategoryTextColour;
    XTreeBranchItem::C_textColour[3] = XGUIConstant::C_objectSelectionTextColour;

    treeView.setRootItemVisible (false);
    treeView.setDefaultOpenness (false);
    treeView.setColour (juce::TreeView::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (treeView);

    XrebuildTrees();
    XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
}

XComponentSelectionDisplay::~XComponentSelectionDisplay()
{
    XsetProjectPresetContainer (nullptr);
    treeView.setRootItem (nullptr);
}

XTreeBranchItem* XComponentSelectionDisplay::XgetTreeRoot (int tree) const noexcept
{
    return tree >= 0 && tree < C_numTrees ? roots[(size_t) tree].get() : nullptr;
}

juce::String& XComponentSelectionDisplay::xstateSettingOf (int tree) const
{
    auto& settings = XSystemSetting::C_Singleton;

    switch (tree)
    {
        case C_brandTree:   return settings.SYSTEM_VIRENTOL_BRAND_TREE;
        case C_typeTree:    return settings.SYSTEM_VIRENTOL_TYPE_TREE;
        case C_dspTree:     return settings.DSP_TREE;
        case C_controlTree: return settings.CONTROL_TREE;
        default:            return settings.CTL_TREE;
    }
}

//==============================================================================
void XComponentSelectionDisplay::XrebuildTrees()
{
    const auto shown = selection;
    treeView.setRootItem (nullptr);
    presetBranch = nullptr;

    for (int tree = 0; tree < C_numTrees; ++tree)
        xbuildTree (tree);

    xfillPresetBranch();
    selection = QueltaSelectionPanelTreeItemsNone;
    XsetSelectionTree (shown);
}

void XComponentSelectionDisplay::xbuildTree (int tree)
{
    auto root = std::make_unique<XTreeBranchItem> (juce::String(), 0, false);

    switch (tree)
    {
        case C_brandTree:
            xaddDefinitions (*root, QueltaDefintionLibraryTypeVirentolDevice, XDragAndDropTypeDeviceModel, true);
            xaddDefinitions (*root, QueltaDefintionLibraryTypeDevoziDevice, XDragAndDropTypeDeviceModel, true);
            break;
        case C_typeTree:
            xaddDefinitions (*root, QueltaDefintionLibraryTypeVirentolDevice, XDragAndDropTypeDeviceModel, false);
            xaddDefinitions (*root, QueltaDefintionLibraryTypeDevoziDevice, XDragAndDropTypeDeviceModel, false);
            xaddDefinitions (*root, QueltaDefintionLibraryTypeSystemComponent, XDragAndDropTypeSystemComponent, false);
            break;
        case C_dspTree:
            xaddDefinitions (*root, QueltaDefintionLibraryTypeDSP, XDragAndDropTypeDSPModule, false);
            break;
        case C_controlTree:
        {
            xaddDefinitions (*root, QueltaDefintionLibraryTypeControl, XDragAndDropTypePanelControl, false);
            auto branch = std::make_unique<XTreeBranchItem> (XLabelText::XgetText (C_projectPresetsLabel), 1, false);
            presetBranch = branch.get();
            root->addSubItem (branch.release());
            break;
        }
        default:
            xaddDefinitions (*root, QueltaDefintionLibraryTypeCTL, XDragAndDropTypeCTLBlock, false);
            break;
    }

    xapplyBranchOpenState (root.get(), xstateSettingOf (tree));
    root->setOpen (true);
    roots[(size_t) tree] = std::move (root);
}

void XComponentSelectionDisplay::xaddDefinitions (XTreeBranchItem& root, int libraryType, int dragType, bool byManufacturer)
{
    const auto& settings = XSystemSetting::C_Singleton;
    const auto brand = XOem::XisValidBrand (XOem::C_CurrentOEM) ? (int) XOem::C_CurrentOEM : 0;
    const auto& brandName = XOem::C_oemName[brand];

    Groups groups;

    for (auto id : XDefinitionLibraryManager::XgetDefinitionIDList ((QueltaDefintionLibraryType) libraryType))
    {
        auto* definition = XDefinitionLibraryManager::XgetDefinition (id);

        if (definition == nullptr || definition->name.isEmpty()
            || ! definition->XisOfferedByPalette (settings.REGION, brandName, settings.SUPER_USER))
            continue;

        std::pair<int, juce::String> group, subGroup = C_noSubGroup;

        if (byManufacturer)
        {
            auto* maker = dynamic_cast<XManufacturerDefinition*> (definition);
            group = { 0, maker != nullptr && maker->manufacturer.isNotEmpty() ? maker->manufacturer
                                                                                : xcategoryCaption ("OTHERS").second };
        }
        else
        {
            group = xcategoryCaption (definition->category1.isNotEmpty() ? definition->category1 : juce::String ("OTHERS"));

            if (definition->category2.isNotEmpty() && definition->category2 != definition->category1)
                subGroup = xcategoryCaption (definition->category2);
        }

        groups[group][subGroup].push_back (definition);
    }

    auto addLeaves = [dragType] (XTreeBranchItem& branch, Leaves& leaves)
    {
        std::sort (leaves.begin(), leaves.end(), [] (auto* a, auto* b) { return a->name.compareNatural (b->name) < 0; });

        for (auto* definition : leaves)
            branch.addSubItem (xmakeLeaf (definition->name, definition, dragType).release());
    };

    for (auto& [groupKey, subGroups] : groups)
    {
        auto& branch = xbranchFor (root, groupKey.second, 1);

        for (auto& [subKey, leaves] : subGroups)
        {
            if (subKey == C_noSubGroup)
                addLeaves (branch, leaves);
            else
                addLeaves (xbranchFor (branch, subKey.second, 2), leaves);
        }
    }
}

XTreeBranchItem& XComponentSelectionDisplay::xbranchFor (XTreeBranchItem& parent, const juce::String& caption, int style)
{
    for (int i = 0; i < parent.getNumSubItems(); ++i)
        if (auto* branch = dynamic_cast<XTreeBranchItem*> (parent.getSubItem (i)); branch != nullptr && branch->name == caption)
            return *branch;

    auto* branch = new XTreeBranchItem (caption, style, false);
    parent.addSubItem (branch);
    return *branch;
}

//==============================================================================
void XComponentSelectionDisplay::XsetSelectionTree (QueltaSelectionPanelTreeItems item)
{
    if (item == selection && treeView.getRootItem() != nullptr)
        return;

    selection = item;
    XTreeBranchItem* root = nullptr;

    switch (item)
    {
        case QueltaSelectionPanelTreeItemsSystem:         root = roots[C_typeTree].get(); break;
        case QueltaSelectionPanelTreeItemsDSP:            root = roots[C_dspTree].get(); break;
        case QueltaSelectionPanelTreeItemsCTL:            root = roots[C_ctlTree].get(); break;
        case QueltaSelectionPanelTreeItemsControls:
        case QueltaSelectionPanelTreeItemsProjectPresets:
        case QueltaSelectionPanelTreeItemsLuaControls:    root = roots[C_controlTree].get(); break;
        default: break;
    }

    treeView.setRootItem (root);
}

void XComponentSelectionDisplay::xobtainBranchOpenState (XTreeBranchItem* branch, juce::String& state)
{
    if (branch == nullptr)
        return;

    for (int i = 0; i < branch->getNumSubItems(); ++i)
    {
        if (auto* sub = dynamic_cast<XTreeBranchItem*> (branch->getSubItem (i)))
        {
            state << (sub->isOpen() ? "1" : "0");
            xobtainBranchOpenState (sub, state);
        }
    }
}

void XComponentSelectionDisplay::xapplyBranchOpenState (XTreeBranchItem* branch, const juce::String& state)
{
    int position = 0;

    // Depth first over our own trees (three levels); the text only says open or closed.
    std::function<void (XTreeBranchItem*)> apply = [&] (XTreeBranchItem* item)
    {
        for (int i = 0; i < item->getNumSubItems(); ++i)
        {
            if (auto* sub = dynamic_cast<XTreeBranchItem*> (item->getSubItem (i)))
            {
                sub->setOpen (position < state.length() && state[position] == '1');
                ++position;
                apply (sub);
            }
        }
    };

    if (branch != nullptr)
        apply (branch);
}

int XComponentSelectionDisplay::XcountLeaves (juce::TreeViewItem* item)
{
    if (item == nullptr)
        return 0;

    int count = 0;

    for (int i = 0; i < item->getNumSubItems(); ++i)
    {
        auto* sub = item->getSubItem (i);
        count += dynamic_cast<XTreeLeafItem*> (sub) != nullptr ? 1 : XcountLeaves (sub);
    }

    return count;
}

//==============================================================================
void XComponentSelectionDisplay::XsetProjectPresetContainer (XProjectPresetContainer* container)
{
    if (presetContainer != nullptr)
        presetContainer->XremovePresetContainerListener (this);

    presetContainer = container;

    if (presetContainer != nullptr)
    {
        XpresetModified (presetContainer);
        presetContainer->XaddPresetContainerListener (this);
    }
    else
    {
        xfillPresetBranch();
    }
}

void XComponentSelectionDisplay::XpresetModified (XBaseObject*)
{
    xfillPresetBranch();
}

void XComponentSelectionDisplay::xfillPresetBranch()
{
    if (presetBranch == nullptr)
        return;

    presetBranch->clearSubItems();

    if (presetContainer == nullptr)
        return;

    for (int id = 0; id < XProjectPreset::C_numPresets; ++id)
        if (const auto* name = presetContainer->XgetIndexedPresetName (id); name != nullptr && name->isNotEmpty())
            presetBranch->addSubItem (xmakeLeaf ("(" + juce::String (id + 1) + ") - " + *name,
                                                 presetContainer->XgetProjectPreset ((juce::uint16) id),
                                                 XDragAndDropTypeProjectPreset).release());
}

//==============================================================================
void XComponentSelectionDisplay::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_objectSelectionBackgroundColour);
}

void XComponentSelectionDisplay::resized()
{
    treeView.setBounds (getLocalBounds());
}
