#include "editors/pages/XPageSelectionDisplay.h"

#include "foundation/text/XLabelText.h"
#include "foundation/widgets/XEmbeddedImage.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/containers/XBaseContainer.h"

#include <algorithm>

namespace
{
    constexpr int C_pagesLabel = 375;           // "Pages"
    constexpr int C_titleLabel = 372;           // "Page Selection"
    constexpr int C_addLabel = 373;
    constexpr int C_deleteLabel = 89;
    constexpr int C_renameLabel = 374;
    constexpr int C_resizePanelLabel = 422;
    constexpr int C_wholeParent = 268435455;    // keeps the list wholly inside its parent

    void xsetArrowImage (juce::ImageButton& button, const char* name)
    {
        const auto image = XEmbeddedImage::XgetImage (name);
        button.setImages (false, true, true,
                          image, 1.0f, juce::Colours::transparentBlack,
                          image, 0.8f, juce::Colours::transparentBlack,
                          image, 0.8f, juce::Colours::transparentBlack);
    }
}

XPageSelectionDisplay::XPageSelectionDisplay()
    : titleLabel (XGUIConstant::C_objectSelectionTitleBackgroundColour, XGUIConstant::C_objectSelectionTitleTextColour)
{
    XTreeBranchItem::C_textColour[0] = XGUIConstant::C_objectSelectionTopLevelTextColour;
    XTreeBranchItem::C_textColour[1] = XGUIConstant::C_objectSelectionCategoryTextColour;
    XTreeBranchItem::C_textColour[2] = XGUIConstant::C_objectSelectionCategoryTextColour;
    XTreeBranchItem::C_textColour[3] = XGUIConstant::C_objectSelectionTextColour;

    rootItem = std::make_unique<XTreeBranchItem> (XLabelText::XgetText (C_pagesLabel), 0, true);
    rootItem->XaddTreeItemListener (this);
    treeView.setRootItem (rootItem.get());
    treeView.setRootItemVisible (false);
    addAndMakeVisible (treeView);

    constrainer.setMinimumWidth (C_minimumWidth);
    constrainer.setMaximumWidth (C_maximumWidth);
    constrainer.setMinimumOnscreenAmounts (C_wholeParent, C_wholeParent, C_wholeParent, C_wholeParent);
    border.setBorderThickness ({ 0, 0, 0, 3 });
    addAndMakeVisible (border);

    xsetArrowImage (minimiseButton, "LeftArrowIcon_png");
    xsetArrowImage (restoreButton, "RightArrowIcon_png");
    addAndMakeVisible (minimiseButton);
    addChildComponent (restoreButton);

    titleLabel.text = XLabelText::XgetText (C_titleLabel);
    titleLabel.fontHeight = 20.0f;
    titleLabel.orientation = 1;
    addChildComponent (titleLabel);

    addButton.setButtonText (XLabelText::XgetText (C_addLabel));
    deleteButton.setButtonText (XLabelText::XgetText (C_deleteLabel));
    renameButton.setButtonText (XLabelText::XgetText (C_renameLabel));
    resizePanelButton.setButtonText (XLabelText::XgetText (C_resizePanelLabel));

    for (auto* button : std::initializer_list<juce::Button*> { &minimiseButton, &restoreButton, &addButton, &deleteButton,
                                                               &renameButton, &resizePanelButton })
    {
        button->addListener (this);

        if (button != &restoreButton)
            addAndMakeVisible (button);
    }

    deleteButton.setEnabled (false);
    renameButton.setEnabled (false);
    resizePanelButton.setEnabled (false);
}

XPageSelectionDisplay::~XPageSelectionDisplay()
{
    treeView.setRootItem (nullptr);
    rootItem.reset();
    resizeListeners.clear();
    pageListeners.clear();
}

//==============================================================================
// Pages

void XPageSelectionDisplay::XreConstructPageItems (XBaseContainer* container)
{
    pageContainer = container;
    rootItem->clearSubItems();
    juce::Array<XNamedComponent*> pages;

    if (container != nullptr)
        for (auto* child : container->XgetChildren())
            if (auto* named = dynamic_cast<XNamedComponent*> (child))
                pages.add (named);

    // Every named page is listed, by display order, ties in list order.
    std::stable_sort (pages.begin(), pages.end(), [] (const XNamedComponent* a, const XNamedComponent* b)
    {
        return a->displayOrder < b->displayOrder;
    });

    for (auto* page : pages)
    {
        auto* item = new XTreeLeafItem();
        item->name = page->name;
        item->userData = page;
        item->enabledTextColour = XGUIConstant::C_objectSelectionTextColour;
        item->disabledTextColour = XGUIConstant::C_objectSelectionTextDisabledColour;
        item->dragType = C_pageDragType;
        item->XaddTreeItemListener (this);
        rootItem->addSubItem (item);
    }

    rootItem->setOpen (true);
    const bool any = ! pages.isEmpty();
    renameButton.setEnabled (any);
    resizePanelButton.setEnabled (any);
    deleteButton.setEnabled (any);
    addButton.setEnabled (true);
}

void XPageSelectionDisplay::XselectPageItem (int index)
{
    if (rootItem == nullptr || ! juce::isPositiveAndBelow (index, rootItem->getNumSubItems()))
        return;

    rootItem->getSubItem (index)->setSelected (true, true);
}

void XPageSelectionDisplay::xtellResizeListeners()
{
    resizeListeners.call ([] (XTopLevelPanelResizeListener& l) { l.XtopLevelPanelResizedHandler (QueltaTopLevelPanelTypePageSelection); });
}

void XPageSelectionDisplay::XtreeItemSelected (int row, void* page)
{
    pageListeners.call ([&] (XPageSelectionDisplayListener& l) { l.XpageSelected (row, page); });
}

void XPageSelectionDisplay::XtreeDropped (int insertIndex, void* page)
{
    pageListeners.call ([&] (XPageSelectionDisplayListener& l) { l.XpageReorder (insertIndex, page); });
}

void XPageSelectionDisplay::buttonClicked (juce::Button* button)
{
    if (button == &minimiseButton)
        xminimizePanel (true);
    else if (button == &restoreButton)
        xminimizePanel (false);
    else if (operatingMode != QueltaGUIOperatingModeEdit)
        return;
    else if (button == &addButton)
        pageListeners.call ([] (XPageSelectionDisplayListener& l) { l.XpageAddRequest(); });
    else if (button == &renameButton)
        pageListeners.call ([] (XPageSelectionDisplayListener& l) { l.XpageRenameRequest(); });
    else if (button == &deleteButton)
        pageListeners.call ([] (XPageSelectionDisplayListener& l) { l.XpageDeleteRequest(); });
    else if (button == &resizePanelButton)
        pageListeners.call ([] (XPageSelectionDisplayListener& l) { l.XpageResizeRequest(); });
}

//==============================================================================
// Layout

void XPageSelectionDisplay::xminimizePanel (bool minimise)
{
    if (minimised == minimise)
        return;

    minimised = minimise;
    minimiseButton.setVisible (! minimised);
    restoreButton.setVisible (minimised);
    titleLabel.setVisible (minimised);

    for (auto* button : { &addButton, &renameButton, &resizePanelButton, &deleteButton })
        button->setVisible (! minimised);

    xtellResizeListeners();
}

void XPageSelectionDisplay::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_objectSelectionBackgroundColour);
}

void XPageSelectionDisplay::resized()
{
    const int W = getWidth(), H = getHeight();
    treeView.setBounds (0, 40, W - 3, H - 40);
    border.setBounds (0, 0, W, H);
    int rowTop = 0, rowHeight = 40;

    if (showTitleRow)
    {
        minimiseButton.setBounds (W - 20, 0, 20, 20);
        restoreButton.setBounds (W - 20, 0, 20, 20);
        titleLabel.setBounds (-20, 0, H - 20, W);
        resizePanelButton.setBounds (0, 0, W - 20, 20);
        rowTop = 20;
        rowHeight = 20;
    }

    const int w = W / 3;
    addButton.setBounds (0, rowTop, w, rowHeight);
    deleteButton.setBounds (w, rowTop, w, rowHeight);
    renameButton.setBounds (2 * w, rowTop, w, rowHeight);
    xtellResizeListeners();
}
