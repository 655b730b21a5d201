#include "editors/palette/XComponentSelectionDisplay.h"

#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTextIDTables.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XCardBasedDeviceDefinition.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/XObjectDefinitionLibrary.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"

const char* const XComponentSelectionDisplay::C_defaultBrandTreeState = "(Devices->Quelta)(Devices)(Other System Components)";

namespace
{
    namespace Palette = XTextIDTables::ComponentSelectionDisplay;

    // Label texts.
    constexpr int C_systemComponentsLabel = 39, C_dspModulesLabel = 61, C_ctlModulesLabel = 716,
                  C_panelControlsLabel = 71, C_projectPresetsLabel = 625, C_devicesLabel = 644,
                  C_otherComponentsLabel = 645, C_searchResultLabel = 584, C_searchLabel = 586,
                  C_doneLabel = 219, C_byManufacturerLabel = 642, C_byTypeLabel = 643,
                  C_loadingLabel = 744, C_notInstalledLabel = 925, C_presetButtonLabel = 626,
                  C_noPresetLabel = 316;

    // Tooltips.
    constexpr int C_dragTooltip = 9, C_doneTooltip = 8, C_searchTooltip = 7, C_byManufacturerTooltip = 15,
                  C_byTypeTooltip = 16, C_driverLoadingTooltip = 212, C_driverMissingTooltip = 211,
                  C_panelPresetTooltip = 14, C_schedulePresetTooltip = 33, C_noPresetTooltip = 13;

    /** A state string larger than this is refused (the settings file is outside input). */
    constexpr int C_maxStateLength = 1 << 20;

    const char* const C_excludeDeviceCategory[] = { "GENERIC", "DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "USER_DEFINED" };

    const juce::String& xlabel (int id)   { return XLabelText::XgetText (id); }

    juce::uint32 xdisplayOrderOf (const juce::TreeViewItem* item)
    {
        auto* leaf = dynamic_cast<const XTreeLeafItem*> (item);

        if (leaf == nullptr || leaf->userData == nullptr)
            return 0;

        auto* definition = dynamic_cast<XDragableDefinition*> (static_cast<XObjectDefinition*> (leaf->userData));
        return definition != nullptr ? (juce::uint32) definition->displayOrder : 0;
    }

    bool xisObjectLeaf (const juce::TreeViewItem* item)
    {
        auto* leaf = dynamic_cast<const XTreeLeafItem*> (item);
        return leaf != nullptr && leaf->userData != nullptr;
    }

    /** Branches by display order, then text ignoring case; object leaves by unsigned display
        order; anything else compares equal (the sort keeps their order). */
    struct XCategoryOrderComparator
    {
        static int compareElements (juce::TreeViewItem* a, juce::TreeViewItem* b)
        {
            auto* first = dynamic_cast<XTreeBranchItem*> (a);
            auto* second = dynamic_cast<XTreeBranchItem*> (b);

            if (first != nullptr && second != nullptr)
            {
                if (first->displayOrder != second->displayOrder)
                    return first->displayOrder < second->displayOrder ? -1 : 1;

                return first->name.compareIgnoreCase (second->name);
            }

            if (xisObjectLeaf (a) && xisObjectLeaf (b))
            {
                const auto x = xdisplayOrderOf (a), y = xdisplayOrderOf (b);
                return x < y ? -1 : (x > y ? 1 : 0);
            }

            return 0;
        }
    };

    struct XDefinitionDisplayOrderComparator
    {
        static int compareElements (juce::TreeViewItem* a, juce::TreeViewItem* b)
        {
            if (! xisObjectLeaf (a) || ! xisObjectLeaf (b))
                return 0;

            const auto x = xdisplayOrderOf (a), y = xdisplayOrderOf (b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    };

    std::unique_ptr<XTreeLeafItem> xmakeLeaf (const juce::String& text, void* object, int dragType, int tooltip)
    {
        auto leaf = std::make_unique<XTreeLeafItem>();
        leaf->name = text;
        leaf->userData = object;
        leaf->dragType = dragType;
        leaf->tooltipTextID = tooltip;
        leaf->enabled = true;
        leaf->enabledTextColour = XGUIConstant::C_objectSelectionTextColour;
        leaf->disabledTextColour = juce::Colours::red;
        return leaf;
    }

    juce::String xbrandName()
    {
        return XOem::XisValidBrand (XOem::C_CurrentOEM) ? XOem::C_oemName[(int) XOem::C_CurrentOEM] : juce::String();
    }

    /** Visits the branches of up to three levels below a root with their paths. */
    template <typename Visit>
    void xforEachBranchPath (XTreeBranchItem& root, Visit&& visitLevel)
    {
        for (int i = 0; i < root.getNumSubItems(); ++i)
        {
            auto* l1 = dynamic_cast<XTreeBranchItem*> (root.getSubItem (i));

            if (l1 == nullptr)
                continue;

            for (int j = 0; j < l1->getNumSubItems(); ++j)
            {
                auto* l2 = dynamic_cast<XTreeBranchItem*> (l1->getSubItem (j));

                if (l2 == nullptr)
                    continue;

                for (int k = 0; k < l2->getNumSubItems(); ++k)
                    if (auto* l3 = dynamic_cast<XTreeBranchItem*> (l2->getSubItem (k)))
                        visitLevel (*l3, "(" + l1->name + "->" + l2->name + "->" + l3->name + ")");

                visitLevel (*l2, "(" + l1->name + "->" + l2->name + ")");
            }

            visitLevel (*l1, "(" + l1->name + ")");
        }
    }
}

//==============================================================================
bool XComponentSelectionDisplay::XisMakersEdition() noexcept
{
    return (int) XOem::C_CurrentOEM == 0;
}

void XComponentSelectionDisplay::XcategoryLabels (const juce::String& first, const juce::String& second,
                                                  juce::String& firstLabel, int& firstOrder,
                                                  juce::String& secondLabel, int& secondOrder)
{
    firstLabel.clear();
    secondLabel.clear();
    firstOrder = secondOrder = 0;

    if (first.isEmpty() && second.isEmpty())
        return;

    // A later row with the same key overwrites an earlier one; the walk stops once both are set.
    for (int row = 0; row < Palette::C_numCategories && (firstLabel.isEmpty() || secondLabel.isEmpty()); ++row)
    {
        const juce::String key (Palette::C_categories[row]);

        if (key == first)
        {
            firstLabel = xlabel (Palette::C_categoriesLabels[row]);
            firstOrder = Palette::C_categoriesDisplayOrder[row];
        }

        if (key == second)
        {
            secondLabel = xlabel (Palette::C_categoriesLabels[row]);
            secondOrder = Palette::C_categoriesDisplayOrder[row];
        }
    }

    if (firstLabel.isEmpty())
    {
        firstLabel = first;
        firstOrder = Palette::C_unlistedCategoryDisplayOrder;
    }

    if (secondLabel.isEmpty())
    {
        secondLabel = second;
        secondOrder = Palette::C_unlistedCategoryDisplayOrder;
    }
}

//==============================================================================
XComponentSelectionDisplay::XComponentSelectionDisplay()
{
    const auto& settings = XSystemSetting::C_Singleton;
    const auto makers = XisMakersEdition();
    const juce::StringArray exclusions (C_excludeDeviceCategory, (int) std::size (C_excludeDeviceCategory));
    const juce::StringArray noExclusions;

    XTreeBranchItem::C_textColour[0] = XGUIConstant::C_objectSelectionTopLevelTextColour;
    XTreeBranchItem::C_textColour[1] = XGUIConstant::C_objectSelectionCategoryTextColour;
    XTreeBranchItem::C_textColour[2] = XGUIConstant::C_objectSelectionCategoryTextColour;
    XTreeBranchItem::C_textColour[3] = XGUIConstant::C_objectSelectionTextColour;

    treeView.setRootItemVisible (true);
    treeView.setIndentSize (10);
    treeView.setDefaultOpenness (false);
    treeView.setColour (juce::TreeView::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (treeView);

    resultRoot = std::make_unique<XTreeBranchItem> (xlabel (C_searchResultLabel), 0, false);
    manufacturerRoot = std::make_unique<XTreeBranchItem> (xlabel (C_systemComponentsLabel), 0, false);

    if (makers)
        typeRoot = std::make_unique<XTreeBranchItem> (xlabel (C_systemComponentsLabel), 0, false);

    devicesBranch = new XTreeBranchItem (xlabel (C_devicesLabel), 0, false);
    otherComponentsBranch = new XTreeBranchItem (xlabel (C_otherComponentsLabel), 0, false);
    manufacturerRoot->addSubItem (devicesBranch);
    manufacturerRoot->addSubItem (otherComponentsBranch);
    devicesBranch->setOpen (true);
    otherComponentsBranch->setOpen (true);

    auto* systemList = &searchLists[C_systemList];

    // Device models only: the Virentol device definitions are the old ones that earlier designs
    // name, kept so that those files open; nothing new is placed from them.
    xcreateTopLevelDeviceItems (*devicesBranch, QueltaDefintionLibraryTypeDevoziDevice, XDragAndDropTypeDeviceModel, true,
                                exclusions, true, systemList);

    xcreateTopLevelDeviceItems (*devicesBranch, QueltaDefintionLibraryTypeSystemComponent, XDragAndDropTypeSystemComponent,
                                true, exclusions, true, systemList);

    for (auto* key : { "DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "USER_DEFINED" })
        xcreateCategoryDeviceItems (*otherComponentsBranch, QueltaDefintionLibraryTypeDevoziDevice, XDragAndDropTypeDeviceModel,
                                    key, systemList);

    for (auto* key : { "DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "USER_DEFINED" })
        xcreateCategoryDeviceItems (*otherComponentsBranch, QueltaDefintionLibraryTypeSystemComponent,
                                    XDragAndDropTypeSystemComponent, key, systemList);

    xsortTree (*devicesBranch, false);
    xsortTree (*otherComponentsBranch, false);
    xsortTree (*manufacturerRoot, false);

    if (typeRoot != nullptr)
    {
        xcreateTopLevelDeviceItems (*typeRoot, QueltaDefintionLibraryTypeDevoziDevice, XDragAndDropTypeDeviceModel, false,
                                    noExclusions, false, nullptr);

        xcreateTopLevelDeviceItems (*typeRoot, QueltaDefintionLibraryTypeSystemComponent, XDragAndDropTypeSystemComponent,
                                    false, noExclusions, false, nullptr);
        xsortTree (*typeRoot, false);
    }

    auto applyBrandStates = [&]
    {
        xinitializeBranchOpenState (manufacturerRoot.get(), XisValidBranchState (settings.SYSTEM_VIRENTOL_BRAND_TREE)
                                                                ? settings.SYSTEM_VIRENTOL_BRAND_TREE
                                                                : juce::String (C_defaultBrandTreeState));
        xinitializeBranchOpenState (typeRoot.get(), settings.SYSTEM_VIRENTOL_TYPE_TREE);
    };

    applyBrandStates();

    dspRoot = std::make_unique<XTreeBranchItem> (xlabel (C_dspModulesLabel), 0, false);
    xcreateTopLevelDeviceItems (*dspRoot, QueltaDefintionLibraryTypeDSP, XDragAndDropTypeDSPModule, true, noExclusions,
                                true, &searchLists[C_dspList]);
    xcreateCategoryDeviceItems (*dspRoot, QueltaDefintionLibraryTypeSystemComponent, XDragAndDropTypeSystemComponent,
                                "DRAWING_ELEMENTS", &searchLists[C_dspList]);
    xsortTree (*dspRoot, true);

    ctlRoot = std::make_unique<XTreeBranchItem> (xlabel (C_ctlModulesLabel), 0, false);
    xcreateTopLevelDeviceItems (*ctlRoot, QueltaDefintionLibraryTypeCTL, XDragAndDropTypeCTLBlock, true, noExclusions,
                                true, &searchLists[C_ctlList]);
    xcreateCategoryDeviceItems (*ctlRoot, QueltaDefintionLibraryTypeSystemComponent, XDragAndDropTypeSystemComponent,
                                "DRAWING_ELEMENTS", &searchLists[C_ctlList]);
    xsortTree (*ctlRoot, true);

    controlRoot = std::make_unique<XTreeBranchItem> (xlabel (C_panelControlsLabel), 0, false);
    xcreateTopLevelDeviceItems (*controlRoot, QueltaDefintionLibraryTypeControl, XDragAndDropTypePanelControl, true,
                                noExclusions, true, &searchLists[C_controlList]);
    xcreateTopLevelDeviceItems (*controlRoot, QueltaDefintionLibraryTypeThirdPartyControl, XDragAndDropType3rdPartyControl,
                                true, noExclusions, true, &searchLists[C_controlList]);
    xcreateTopLevelDeviceItems (*controlRoot, QueltaDefintionLibraryTypeGenericControl, XDragAndDropTypeGenericControl,
                                true, noExclusions, true, &searchLists[C_controlList]);
    xsortTree (*controlRoot, true);
    panelPresetBranch = new XTreeBranchItem (xlabel (C_projectPresetsLabel), 0, false);
    controlRoot->addSubItem (panelPresetBranch);

    presetRoot = std::make_unique<XTreeBranchItem> (xlabel (C_projectPresetsLabel), 0, false);
    luaUIRoot = std::make_unique<XTreeBranchItem> ("Lua UI Components", 0, false);
    xcreateTopLevelDeviceItems (*luaUIRoot, QueltaDefintionLibraryTypeControl, XDragAndDropTypePanelControl, true,
                                noExclusions, true, &searchLists[C_luaList]);
    xcreateTopLevelDeviceItems (*luaUIRoot, QueltaDefintionLibraryTypeGenericControl, XDragAndDropTypeLuaGenericControl,
                                true, noExclusions, true, &searchLists[C_luaList]);
    xsortTree (*luaUIRoot, true);

    XpresetModified (nullptr);

    byManufacturer = true;
    searchActive = false;
    currentSearchList = nullptr;

    searchLabel.setText (xlabel (C_searchLabel), juce::dontSendNotification);
    searchLabel.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
    searchLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    searchLabel.setJustificationType (juce::Justification::centredRight);

    doneButton.setButtonText (xlabel (C_doneLabel));
    doneButton.setTooltip (XTooltips::XgetText (C_doneTooltip));
    doneButton.setSize (30, 20);
    doneButton.setEnabled (false);

    searchBox.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
    searchBox.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    searchBox.setColour (juce::TextEditor::textColourId, XGUIConstant::C_objectSelectionTextColour);
    searchBox.setTooltip (XTooltips::XgetText (C_searchTooltip));
    searchBox.setText ({}, false);

    manufacturerButton.setButtonText (xlabel (C_byManufacturerLabel));
    manufacturerButton.setTooltip (XTooltips::XgetText (C_byManufacturerTooltip));
    typeButton.setButtonText (xlabel (C_byTypeLabel));
    typeButton.setTooltip (XTooltips::XgetText (C_byTypeTooltip));

    doneButton.addListener (this);
    manufacturerButton.addListener (this);
    typeButton.addListener (this);
    searchBox.addListener (this);

    for (juce::Component* c : { (juce::Component*) &searchLabel, (juce::Component*) &doneButton, (juce::Component*) &searchBox,
                                (juce::Component*) &manufacturerButton, (juce::Component*) &typeButton })
        addAndMakeVisible (c);

    currentKind = QueltaSelectionPanelTreeItemsNone;
    applyBrandStates();
    xinitializeBranchOpenState (dspRoot.get(), settings.DSP_TREE);
    xinitializeBranchOpenState (controlRoot.get(), settings.CONTROL_TREE);
    xinitializeBranchOpenState (ctlRoot.get(), settings.CTL_TREE);
    xsetSortButtonEnableState();
}

XComponentSelectionDisplay::~XComponentSelectionDisplay()
{
    if (presetContainer != nullptr)
        presetContainer->XremovePresetContainerListener (this);

    presetContainer = nullptr;
    treeView.setRootItem (nullptr);

    while (resultRoot->getNumSubItems() > 0)
        resultRoot->removeSubItem (resultRoot->getNumSubItems() - 1, false);

    for (auto& list : searchLists)
        list.clear();

    doneButton.removeListener (this);
    manufacturerButton.removeListener (this);
    typeButton.removeListener (this);
    searchBox.removeListener (this);
}

XTreeBranchItem* XComponentSelectionDisplay::XgetTreeRoot (int tree) const noexcept
{
    switch (tree)
    {
        case C_brandTree:   return manufacturerRoot.get();
        case C_typeTree:    return typeRoot.get();
        case C_dspTree:     return dspRoot.get();
        case C_controlTree: return controlRoot.get();
        case C_ctlTree:     return ctlRoot.get();
        default:            return nullptr;
    }
}

int XComponentSelectionDisplay::XgetSearchListSize (int list) const noexcept
{
    return juce::isPositiveAndBelow (list, (int) C_numSearchLists) ? searchLists[(size_t) list].size() : 0;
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
// Fills

void XComponentSelectionDisplay::xcreateTopLevelDeviceItems (XTreeBranchItem& parent, int libraryType, int dragType, bool cat1First,
                                                             const juce::StringArray& exclusions, bool makeSearchLeaves, SearchList* list)
{
    const auto& settings = XSystemSetting::C_Singleton;
    const auto brandName = xbrandName();

    for (auto id : XDefinitionLibraryManager::XgetDefinitionIDList ((QueltaDefintionLibraryType) libraryType))
    {
        auto* definition = XDefinitionLibraryManager::XgetDefinition (id);

        if (definition == nullptr || ! definition->XisOfferedByPalette (settings.REGION, brandName, settings.SUPER_USER))
            continue;

        const auto& first = cat1First ? definition->category1 : definition->category2;
        const auto& second = cat1First ? definition->category2 : definition->category1;

        if (libraryType == QueltaDefintionLibraryTypeDSP)
            if (auto* module = dynamic_cast<XDSPModuleDefinition*> (definition); module != nullptr && module->obsolete)
                continue;

        juce::String firstLabel, secondLabel;
        int firstOrder = 0, secondOrder = 0;
        XcategoryLabels (first, second, firstLabel, firstOrder, secondLabel, secondOrder);

        if (exclusions.contains (first))
            continue;

        xplaceLeaf (parent, *definition, dragType, firstLabel, firstOrder, secondLabel, secondOrder, makeSearchLeaves, list);
    }
}

void XComponentSelectionDisplay::xcreateCategoryDeviceItems (XTreeBranchItem& parent, int libraryType, int dragType,
                                                             const juce::String& category, SearchList* list)
{
    const auto& settings = XSystemSetting::C_Singleton;
    const auto brandName = xbrandName();

    for (auto id : XDefinitionLibraryManager::XgetDefinitionIDList ((QueltaDefintionLibraryType) libraryType))
    {
        auto* definition = XDefinitionLibraryManager::XgetDefinition (id);

        if (definition == nullptr || definition->hidden || definition->category1 != category)
            continue;

        if (definition->category1 == "HIDDEN" || definition->category2 == "HIDDEN")
            continue;

        // These lists take no "SUPER_USER" test, and the brand must be the one named, not one
        // of a list.
        if (auto* maker = dynamic_cast<XManufacturerDefinition*> (definition);
            maker != nullptr && ! settings.SUPER_USER
                && ! maker->XisOfferedInRegionAndBrand (settings.REGION, brandName, XManufacturerDefinition::XBrandMatch::equal))
            continue;

        juce::String firstLabel, secondLabel;
        int firstOrder = 0, secondOrder = 0;
        XcategoryLabels (definition->category1, definition->category2, firstLabel, firstOrder, secondLabel, secondOrder);
        xplaceLeaf (parent, *definition, dragType, firstLabel, firstOrder, secondLabel, secondOrder, true, list);
    }
}

XTreeBranchItem& XComponentSelectionDisplay::xbranchNamed (XTreeBranchItem& parent, const juce::String& text, int level, int order)
{
    for (int i = 0; i < parent.getNumSubItems(); ++i)
        if (auto* branch = dynamic_cast<XTreeBranchItem*> (parent.getSubItem (i)); branch != nullptr && branch->name == text)
            return *branch;

    auto* branch = new XTreeBranchItem (text, level, false);
    branch->displayOrder = order;
    parent.addSubItem (branch);
    return *branch;
}

void XComponentSelectionDisplay::xplaceLeaf (XTreeBranchItem& parent, XObjectDefinition& definition, int dragType,
                                             const juce::String& firstLabel, int firstOrder,
                                             const juce::String& secondLabel, int secondOrder,
                                             bool makeSearchLeaf, SearchList* list)
{
    auto leaf = xmakeLeaf (definition.description, &definition, dragType, C_dragTooltip);

    auto* branch = firstLabel.isNotEmpty() ? &xbranchNamed (parent, firstLabel, 1, firstOrder) : &parent;

    if (secondLabel.isNotEmpty())
        branch = &xbranchNamed (*branch, secondLabel, 2, secondOrder);

    auto* placed = leaf.release();
    branch->addSubItem (placed);
    xcheckTreeLeafLuaProtocolStatus (*placed);

    if (makeSearchLeaf && list != nullptr)
    {
        auto* maker = dynamic_cast<XManufacturerDefinition*> (&definition);
        const auto text = maker != nullptr && maker->manufacturer.isNotEmpty()
                              ? maker->manufacturer + " - " + definition.description
                              : definition.description;
        auto* searchLeaf = list->add (xmakeLeaf (text, &definition, dragType, C_dragTooltip).release());
        xcheckTreeLeafLuaProtocolStatus (*searchLeaf);
    }
}

void XComponentSelectionDisplay::xcheckTreeLeafLuaProtocolStatus (XTreeLeafItem& leaf)
{
    auto* device = dynamic_cast<XCardBasedDeviceDefinition*> (static_cast<XObjectDefinition*> (leaf.userData));

    if (device == nullptr || device->controlDriverType != 1)
        return;

    auto* library = XDefinitionLibraryManager::XgetLuaDeviceDriverLibrary();
    auto* driver = library != nullptr ? dynamic_cast<XLuaDeviceDriverDefinition*> (library->XgetDefinition ((unsigned int) device->controlDefinitionID))
                                      : nullptr;

    if (driver == nullptr)
        return;

    leaf.enabledTextColour = XGUIConstant::C_objectSelectionTextColour;
    leaf.disabledTextColour = juce::Colours::grey;

    if (driver->installed && driver->loading)
    {
        leaf.name = device->description + " - " + xlabel (C_loadingLabel);
        leaf.enabled = false;
        leaf.tooltipTextID = C_driverLoadingTooltip;
        leaf.doubleClickAllowed = false;
        leaf.XremoveTreeItemListener (this);
    }
    else if (driver->installed)
    {
        leaf.name = device->description;
        leaf.enabled = true;
        leaf.tooltipTextID = C_dragTooltip;
        leaf.doubleClickAllowed = false;
        leaf.XremoveTreeItemListener (this);
    }
    else
    {
        // The tooltip invites a double-click to fetch the driver; the palette fetches nothing.
        leaf.name = device->description + xlabel (C_notInstalledLabel);
        leaf.enabled = false;
        leaf.tooltipTextID = C_driverMissingTooltip;
        leaf.doubleClickAllowed = true;
        leaf.XremoveTreeItemListener (this);
        leaf.XaddTreeItemListener (this);
    }
}

void XComponentSelectionDisplay::xsortTree (XTreeBranchItem& root, bool open)
{
    XDefinitionDisplayOrderComparator byDefinition;
    XCategoryOrderComparator byCategory;

    for (int i = 0; i < root.getNumSubItems(); ++i)
    {
        auto* b = dynamic_cast<XTreeBranchItem*> (root.getSubItem (i));

        if (b == nullptr)
            continue;

        for (int j = 0; j < b->getNumSubItems(); ++j)
        {
            if (auto* c = dynamic_cast<XTreeBranchItem*> (b->getSubItem (j)))
            {
                c->sortSubItems (byDefinition);
                c->setOpen (open);
            }
        }

        b->sortSubItems (byCategory);
        b->setOpen (open);
    }

    root.sortSubItems (byCategory);
    root.setOpen (true);
}

void XComponentSelectionDisplay::xclearDeviceTreeSearchItems()
{
    searchLists[C_systemList].clear();
}

//==============================================================================
// Branch states

bool XComponentSelectionDisplay::XisValidBranchState (const juce::String& state)
{
    if (state.isEmpty() || state.length() > C_maxStateLength)
        return false;

    int depth = 0;

    for (auto p = state.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (c == '(')
        {
            if (++depth > 1)
                return false;
        }
        else if (c == ')')
        {
            if (--depth < 0)
                return false;
        }
        else if (depth == 0)
        {
            return false;   // text outside the brackets: the "1"/"0" form of older builds, or damage
        }
    }

    return depth == 0;
}

void XComponentSelectionDisplay::xobtainBranchOpenState (XTreeBranchItem* root, juce::String& out)
{
    out.clear();

    if (root == nullptr)
        return;

    xforEachBranchPath (*root, [&out] (XTreeBranchItem& branch, const juce::String& entry)
    {
        if (branch.isOpen())
            out << entry;
    });
}

void XComponentSelectionDisplay::xinitializeBranchOpenState (XTreeBranchItem* root, const juce::String& state)
{
    if (root == nullptr || ! XisValidBranchState (state))
        return;

    xforEachBranchPath (*root, [&state] (XTreeBranchItem& branch, const juce::String& entry)
    {
        branch.setOpen (state.contains (entry));
    });
}

//==============================================================================
// Presets

void XComponentSelectionDisplay::XsetProjectPresetContainer (XProjectPresetContainer* container)
{
    if (presetContainer != nullptr)
        presetContainer->XremovePresetContainerListener (this);

    presetContainer = container;

    if (presetContainer != nullptr)
        presetContainer->XaddPresetContainerListener (this);

    // No container (the project closed): the branches must not keep its presets.
    XpresetModified (presetContainer);
}

void XComponentSelectionDisplay::XpresetModified (XBaseObject* source)
{
    if (panelPresetBranch == nullptr || presetRoot == nullptr)
        return;

    panelPresetBranch->clearSubItems();
    presetRoot->clearSubItems();

    auto* container = dynamic_cast<XProjectPresetContainer*> (source);
    bool any = false;

    if (container != nullptr)
    {
        for (int number = 0; number < XProjectPreset::C_numPresets; ++number)
        {
            const auto* name = container->XgetIndexedPresetName (number);

            if (name == nullptr || name->isEmpty())
                continue;

            any = true;
            auto* preset = container->XgetProjectPreset ((juce::uint16) number);

            auto panelLeaf = xmakeLeaf (xlabel (C_presetButtonLabel) + *name, preset, XDragAndDropTypeProjectPreset, C_panelPresetTooltip);
            panelLeaf->disabledTextColour = XGUIConstant::C_objectSelectionTextDisabledColour;
            panelPresetBranch->addSubItem (panelLeaf.release());

            auto scheduleLeaf = xmakeLeaf (*name, preset, XDragAndDropTypeProjectPreset, C_schedulePresetTooltip);
            scheduleLeaf->disabledTextColour = XGUIConstant::C_objectSelectionTextDisabledColour;
            presetRoot->addSubItem (scheduleLeaf.release());
        }
    }

    if (! any)
    {
        for (auto* branch : { panelPresetBranch, presetRoot.get() })
        {
            auto leaf = xmakeLeaf (xlabel (C_noPresetLabel), nullptr, XDragAndDropTypeNone, C_noPresetTooltip);
            leaf->disabledTextColour = XGUIConstant::C_objectSelectionTextDisabledColour;
            leaf->enabledTextColour = container != nullptr ? juce::Colours::red : XGUIConstant::C_objectSelectionTextColour;
            branch->addSubItem (leaf.release());
        }
    }

    panelPresetBranch->setOpen (true);
    presetRoot->setOpen (true);
    treeView.repaint();
}

//==============================================================================
// Trees, search, sort buttons

void XComponentSelectionDisplay::XsetSelectionTree (QueltaSelectionPanelTreeItems kind)
{
    if (kind == currentKind)
        return;

    xshowSelectionTree (kind);
}

void XComponentSelectionDisplay::xrestoreSelectionTree()
{
    xshowSelectionTree (currentKind);
}

void XComponentSelectionDisplay::xshowSelectionTree (QueltaSelectionPanelTreeItems kind)
{
    currentKind = kind;
    searchActive = false;

    // Every tree but the system one shows its root; the system one shows it only when sorted by type.
    auto show = [this] (XTreeBranchItem* root, bool rootVisible, size_t list)
    {
        treeView.setRootItem (root);
        treeView.setRootItemVisible (rootVisible);
        currentSearchList = &searchLists[list];
    };

    switch ((int) kind)
    {
        case QueltaSelectionPanelTreeItemsNone:
            treeView.setRootItem (nullptr);
            currentSearchList = nullptr;
            break;
        case QueltaSelectionPanelTreeItemsSystem:
        {
            auto* root = byManufacturer || typeRoot == nullptr ? manufacturerRoot.get() : typeRoot.get();
            show (root, root != manufacturerRoot.get(), C_systemList);
            break;
        }
        case QueltaSelectionPanelTreeItemsDSP:            show (dspRoot.get(), true, C_dspList); break;
        case QueltaSelectionPanelTreeItemsCTL:            show (ctlRoot.get(), true, C_ctlList); break;
        case QueltaSelectionPanelTreeItemsControls:       show (controlRoot.get(), true, C_controlList); break;
        case QueltaSelectionPanelTreeItemsProjectPresets: show (presetRoot.get(), true, C_presetList); break;
        case QueltaSelectionPanelTreeItemsLuaControls:    show (luaUIRoot.get(), true, C_luaList); break;
        default:
            break;
    }

    doneButton.setEnabled (false);
    searchBox.setText ({}, false);
    searchLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    xconstructSearchResult ({});
    xsetSortButtonEnableState();
    resized();
}

void XComponentSelectionDisplay::xenterSearch (const juce::String& text)
{
    searchActive = true;
    doneButton.setEnabled (true);
    searchLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    treeView.setRootItem (resultRoot.get());
    xsetSortButtonEnableState();
    xconstructSearchResult (text);
}

void XComponentSelectionDisplay::xconstructSearchResult (const juce::String& text)
{
    if (currentSearchList == nullptr)
        return;

    // The result only borrows the leaves: they stay owned by their search list.
    while (resultRoot->getNumSubItems() > 0)
        resultRoot->removeSubItem (resultRoot->getNumSubItems() - 1, false);

    if (text.isEmpty())
        return;

    for (auto* leaf : *currentSearchList)
        if (leaf->name.containsIgnoreCase (text))
            resultRoot->addSubItem (leaf);

    XDefinitionDisplayOrderComparator byDefinition;
    resultRoot->sortSubItems (byDefinition);
    resultRoot->setOpen (true);
}

void XComponentSelectionDisplay::xsetSortButtonEnableState()
{
    const auto visible = currentKind == QueltaSelectionPanelTreeItemsSystem && XisMakersEdition();
    manufacturerButton.setVisible (visible);
    typeButton.setVisible (visible);

    if (! visible || searchActive)
        return;

    auto& active = byManufacturer ? manufacturerButton : typeButton;
    auto& other = byManufacturer ? typeButton : manufacturerButton;

    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId })
    {
        active.setColour (id, XGUIConstant::C_objectSelectionBackgroundColour);
        other.setColour (id, juce::Colours::lightgrey);
    }

    for (auto id : { juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
    {
        active.setColour (id, juce::Colours::black);
        other.setColour (id, juce::Colours::darkgrey);
    }
}

void XComponentSelectionDisplay::buttonClicked (juce::Button* button)
{
    if (button == &doneButton)
    {
        xrestoreSelectionTree();
        return;
    }

    if (! XisMakersEdition())
        return;

    if ((button == &manufacturerButton && ! byManufacturer) || (button == &typeButton && byManufacturer))
    {
        byManufacturer = ! byManufacturer;
        currentKind = QueltaSelectionPanelTreeItemsNone;
        XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    }
}

void XComponentSelectionDisplay::textEditorTextChanged (juce::TextEditor& editor)
{
    const auto text = editor.getText();

    if (text.isEmpty())
        xrestoreSelectionTree();
    else
        xenterSearch (text);
}

void XComponentSelectionDisplay::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    xenterSearch (editor.getText());
}

void XComponentSelectionDisplay::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    xrestoreSelectionTree();
}

//==============================================================================
void XComponentSelectionDisplay::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_objectSelectionBackgroundColour);
    g.setColour (juce::Colours::grey);
    g.drawLine (0.0f, 25.0f, (float) (getWidth() - 2), 25.0f);
}

void XComponentSelectionDisplay::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The caption and "Done" as wide as their texts need (at least 37 and 30), the search box
    // between them.
    const auto labelWidth = XLookAndFeel::XtextLabelWidth (searchLabel, 37);
    searchLabel.setBounds (0, 4, labelWidth, 18);
    const auto doneWidth = XLookAndFeel::XtextButtonWidth (doneButton, 20, 30);
    doneButton.setBounds (w - 3 - doneWidth, 3, doneWidth, 20);
    searchBox.setBounds (labelWidth + 3, 3, w - labelWidth - 8 - doneWidth, 18);

    if (currentKind == QueltaSelectionPanelTreeItemsSystem && XisMakersEdition())
    {
        manufacturerButton.setBounds (0, 25, w / 2, 20);
        typeButton.setBounds (w / 2, 25, w / 2, 20);
        treeView.setBounds (0, 45, w, h - 45);
    }
    else
    {
        treeView.setBounds (0, 25, w, h - 25);
    }
}
