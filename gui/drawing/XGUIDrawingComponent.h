#pragma once

#include "gui/blocks/XGUIDragableComponent.h"
#include "gui/controls/XControlSelectThumb.h"

class XDrawingComponent;

/**
    The common view of the drawing items of panels and the system drawing (labels, shapes,
    images, page and logout buttons, the web browser). In edit mode an edit thumb covers the
    item and takes every mouse gesture (select, move, popup, double-click); a selected item
    also carries the orange selection thumb on top. In control mode the edit thumb is taken
    away, so the item gets its own presses, and a selected item shows the orange cover.

    The popup offers copy, delete, move to top and move to back while the item is edited on a
    host with drag and drop and the model is not marked non-editable.

    Message thread only.

    @see XGUIDrawingInactiveComponent, XGUIDrawingPageButtonComponent, XControlSelectThumb
*/
class XGUIDrawingComponent : public XGUIDragableComponent
{
public:
    explicit XGUIDrawingComponent (XComponent* model);
    ~XGUIDrawingComponent() override;

    void XinstantiateGUIChildObject() override;
    void XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dragAndDrop) override;
    void XsetSelectState (bool state) override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The model as a drawing item, or null. */
    XDrawingComponent* XgetDrawingModel() const noexcept;

    XControlSelectThumb* XgetEditThumb() const noexcept        { return editThumb.get(); }
    XControlSelectThumb* XgetSelectionThumb() const noexcept   { return selectionThumb.get(); }

    /** The thumb is one of this item's children (it is shown). */
    bool XisShowingThumb (const XControlSelectThumb* thumb) const noexcept;

    /** The picture of image items and page buttons, and its pixel size. */
    juce::Image image;
    int imageWidth = 0;
    int imageHeight = 0;

    static constexpr int C_itemDelete = 40;
    static constexpr int C_itemCopy = 41;
    static constexpr int C_itemMoveToTop = 42;
    static constexpr int C_itemMoveToBack = 43;

protected:
    /** The orange cover of an item selected in control mode. */
    void xpaintControlSelection (juce::Graphics& g);

    /** Sizes each existing thumb to the item. */
    void xsizeThumbs();

private:
    std::unique_ptr<XControlSelectThumb> editThumb, selectionThumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingComponent)
};
