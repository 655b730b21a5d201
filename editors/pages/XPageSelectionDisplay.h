#pragma once

#include "foundation/widgets/label/XRotatableLabel.h"
#include "foundation/widgets/tree/XTreeBranchItem.h"
#include "foundation/widgets/tree/XTreeItemListener.h"
#include "foundation/widgets/tree/XTreeLeafItem.h"
#include "gui/base/QueltaGUITypes.h"
#include "gui/panels/XTopLevelPanelResizeListener.h"

class XBaseContainer;

/** What the page list asks of the multi-page editor panel that hosts it. */
class XPageSelectionDisplayListener
{
public:
    virtual ~XPageSelectionDisplayListener() = default;
    virtual void XpageSelected (int row, void* page) = 0;
    virtual void XpageAddRequest() = 0;
    virtual void XpageRenameRequest() = 0;
    virtual void XpageDeleteRequest() = 0;
    virtual void XpageResizeRequest() = 0;
    virtual void XpageReorder (int insertIndex, void* page) = 0;
};

/**
    The narrow page list beside a multi-page editor: the pages of a container as a tree whose
    items can be dragged into a new order, buttons to add, rename and delete pages and to resize
    the panel, a minimised strip with a turned title, and a right edge that resizes the list
    between 100 and 250 pixels. It changes nothing itself: every request goes to its page
    listeners, which change the container and rebuild the list with XreConstructPageItems.

    Message thread only.
*/
class XPageSelectionDisplay : public XTreeItemListener,
                              public juce::Component,
                              public juce::Button::Listener,
                              public juce::DragAndDropContainer
{
public:
    XPageSelectionDisplay();
    ~XPageSelectionDisplay() override;

    /** Lists every named child of the container, in display order (a stable sort: gaps and
        repeats hide nothing). */
    void XreConstructPageItems (XBaseContainer* container);

    /** Selects the page item at index (others deselected); outside the items nothing happens. */
    void XselectPageItem (int index);

    /** Minimises to the strip with the turned title, or restores; a repeat does nothing. */
    void xminimizePanel (bool minimise);

    void XtreeItemDoubleClicked (void*, int, void*) override {}
    void XtreeItemSelected (int row, void* page) override;
    void XtreeDropped (int insertIndex, void* page) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** Page and resize listeners (each once), called the last registered first. */
    void XaddPageListener (XPageSelectionDisplayListener* listener)     { pageListeners.add (listener); }
    void XremovePageListener (XPageSelectionDisplayListener* listener)  { pageListeners.remove (listener); }
    void XaddResizeListener (XTopLevelPanelResizeListener* listener)    { resizeListeners.add (listener); }
    void XremoveResizeListener (XTopLevelPanelResizeListener* listener) { resizeListeners.remove (listener); }

    bool XisMinimised() const noexcept                      { return minimised; }
    int XgetNumPageItems() const                            { return rootItem->getNumSubItems(); }
    XTreeLeafItem* XgetPageItem (int index) const           { return dynamic_cast<XTreeLeafItem*> (rootItem->getSubItem (index)); }
    XTreeBranchItem& XgetRootItem() const noexcept          { return *rootItem; }

    juce::ResizableBorderComponent& XgetBorder() noexcept   { return border; }
    juce::ComponentBoundsConstrainer& XgetConstrainer() noexcept { return constrainer; }

    bool showTitleRow = true;
    /** Outside design mode (0) the add, rename, delete and resize buttons do nothing. */
    QueltaGUIOperatingMode operatingMode = QueltaGUIOperatingModeEdit;
    XBaseContainer* pageContainer = nullptr;

    juce::ImageButton minimiseButton, restoreButton;
    juce::TextButton addButton, deleteButton, renameButton, resizePanelButton;
    XRotatableLabel titleLabel;

    static constexpr int C_minimumWidth = 100;
    static constexpr int C_maximumWidth = 250;
    static constexpr int C_pageDragType = 10;

private:
    void xtellResizeListeners();

    juce::ComponentBoundsConstrainer constrainer;
    juce::ResizableBorderComponent border { this, &constrainer };
    juce::TreeView treeView;
    std::unique_ptr<XTreeBranchItem> rootItem;
    bool minimised = false;
    juce::ListenerList<XTopLevelPanelResizeListener> resizeListeners;
    juce::ListenerList<XPageSelectionDisplayListener> pageListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XPageSelectionDisplay)
};
