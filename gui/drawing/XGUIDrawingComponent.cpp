#include "gui/drawing/XGUIDrawingComponent.h"

#include "foundation/text/XLabelText.h"
#include "model/drawing/XDrawingComponent.h"

XGUIDrawingComponent::XGUIDrawingComponent (XComponent* drawingModel)
    : XGUIDragableComponent (drawingModel)
{
}

XGUIDrawingComponent::~XGUIDrawingComponent()
{
    selectionThumb.reset();
    editThumb.reset();
}

XDrawingComponent* XGUIDrawingComponent::XgetDrawingModel() const noexcept
{
    return dynamic_cast<XDrawingComponent*> (model);
}

//==============================================================================
void XGUIDrawingComponent::XinstantiateGUIChildObject()
{
    if (XgetDrawingModel() == nullptr)
        return;

    if (operatingMode == QueltaGUIOperatingModeEdit)
        XControlSelectThumb::XensureThumb (editThumb, QueltaControlThumbEdit, this).XshowOverOwner();

    XobtainDataFromModel();
    setBounds (x, y, width, height);
}

void XGUIDrawingComponent::XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dragAndDropFlag)
{
    if (mode == operatingMode)
        return;

    operatingMode = mode;
    dragAndDrop = dragAndDropFlag;

    if (mode == QueltaGUIOperatingModeControl || mode == QueltaGUIOperatingModeEdit)
        XControlSelectThumb::XsetShownOverOwner (editThumb, QueltaControlThumbEdit, this, mode == QueltaGUIOperatingModeEdit);
}

void XGUIDrawingComponent::XsetSelectState (bool state)
{
    const auto was = selected;
    XGUIDragableComponent::XsetSelectState (state);

    if (was == state)
        return;

    XControlSelectThumb::XsetShownOverOwner (selectionThumb, QueltaControlThumbSelection, this, state);
}

//==============================================================================
bool XGUIDrawingComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* drawing = XgetDrawingModel();

    if (menu != nullptr && operatingMode != QueltaGUIOperatingModeControl && dragAndDrop
        && drawing != nullptr && ! drawing->nonEditable)
    {
        menu->addSeparator();
        menu->addItem (C_itemCopy, XLabelText::XgetText (87));
        menu->addItem (C_itemDelete, XLabelText::XgetText (89));
        menu->addSeparator();
        menu->addItem (C_itemMoveToTop, XLabelText::XgetText (438));
        menu->addItem (C_itemMoveToBack, XLabelText::XgetText (439));
    }

    return true;
}

void XGUIDrawingComponent::XperformPopupAction (int id)
{
    switch (id)
    {
        case C_itemCopy:       XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentCopyRequestHandler(); }); return;
        case C_itemDelete:     XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); }); return;
        case C_itemMoveToTop:  XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToTopRequestHandler(); }); return;
        case C_itemMoveToBack: XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToBackRequestHandler(); }); return;
        default:               XGUIDragableComponent::XperformPopupAction (id); return;
    }
}

//==============================================================================
void XGUIDrawingComponent::paint (juce::Graphics& g)
{
    XGUIDragableComponent::paint (g);
    xpaintControlSelection (g);
}

void XGUIDrawingComponent::xpaintControlSelection (juce::Graphics& g)
{
    if (operatingMode == QueltaGUIOperatingModeControl && selected)
    {
        g.setColour (juce::Colours::orange.withAlpha ((juce::uint8) 0x80));
        g.fillRect (getLocalBounds());
    }
}

void XGUIDrawingComponent::resized()
{
    xsizeThumbs();
}

void XGUIDrawingComponent::xsizeThumbs()
{
    for (auto* thumb : { editThumb.get(), selectionThumb.get() })
        if (thumb != nullptr && thumb->getBounds() != getLocalBounds())
            thumb->XsetThumbSize (getWidth(), getHeight());
}

//==============================================================================
bool XGUIDrawingComponent::XisShowingThumb (const XControlSelectThumb* thumb) const noexcept
{
    return thumb != nullptr && thumb->getParentComponent() == this;
}
