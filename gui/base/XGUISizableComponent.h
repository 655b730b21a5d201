#pragma once

#include "gui/base/XGUIComponent.h"

class XSizableComponent;
class XGUIThumb;

/**
    A GUI object with a rectangle on a canvas: the base of every block, tile, drawing item and
    control widget. It mirrors the position, size and colours of its XSizableComponent model,
    paints a rounded body with border and selection frame, turns mouse gestures into selection,
    move, resize and popup requests to its listeners, carries out the moves and resizes the
    editor then orders, and writes the result back into the model.

    With the position-bound (size-bound) flag set, position (size) is read from and written to
    the model; tiles and Dante view objects clear both and keep their geometry themselves.

    While selected on an editor (a container that is an XGUICanvasHost) the object shows four
    corner thumbs on the editor's canvas; elsewhere the selection shows only the orange frame.

    Message thread only.

    @see XGUIComponent, XGUINamedComponent
*/
class XGUISizableComponent : public XGUIComponent,
                             public juce::Component,
                             public juce::SettableTooltipClient
{
public:
    explicit XGUISizableComponent (XComponent* model);
    ~XGUISizableComponent() override;

    //==============================================================================
    void XobjectInitialize() override;

    void XtriggerContainerAutoSelectNewComponent (bool on) override;
    void XtriggerContainerMultiObjectUndo (bool open) override;
    void XtriggerContainerSelect() override;
    void XtriggerContainerToggleSelect() override;
    void XtriggerContainerStartMultipleSelect() override;
    void XtriggerContainerMulitpleSelect() override;
    void XtriggerContainerEndMultipleSelect() override;
    void XtriggerContainerDeSelect() override;

    void XinstantiateGUIChildObject() override;
    void XunInstantiateGUIChildObject() override;
    void XrefreshGUIObject() override;
    XComponent* XgetGUIContainerComponent() override;

    void XsetSelectState (bool state) override;
    void XsetPresetHighlightState (bool state) override;
    void Xset3rdPartyControlHighlightState (bool state) override;
    void XcalculateBoundingBox (int& left, int& top, int& right, int& bottom,
                                int& growWidth, int& growHeight, int& shrinkWidth, int& shrinkHeight) override;
    bool XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside) override;
    void XstartMoveResize() override;
    void XendMoveResize() override;
    void XdragMoveResize (int dx, int dy, int dw, int dh, bool apply) override;
    void XperformThumbAction (QueltaThumbType type, QueltaThumbAction action, double dx, double dy, int index) override;
    void XupdateToDataModel() override;
    void XobtainDataFromModel() override;

    /** The selection thumb of a control widget; nothing here. */
    virtual void XperformControlThumbAction (QueltaControlSelectThumbAction action, const juce::MouseEvent& event);

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    //==============================================================================
    /** Places the object (the network view lays out its tiles with it). */
    void XsetComponentPosition (int newX, int newY);

    /** Sizes the object, each side raised to its minimum. */
    void XsetComponentSize (int newWidth, int newHeight);

    /** Shows the popup the object prepares (right click), the choice coming back through
        XperformPopupAction only while the object still exists. */
    void XshowPopupMenu();

    /** Runs a popup choice on the object when it still exists. */
    static void XpopupMenuCallback (int result, XGUISizableComponent* object);

    /** The colour a model colour name stands for: transparent black for an empty or transparent
        name, the toolkit's named colour, or fallback for an unknown name. */
    static juce::Colour XcolourFromName (const juce::String& name, juce::Colour fallback);

    /** The model as a sizable component, or null. */
    XSizableComponent* XgetSizableModel() const noexcept;

    //==============================================================================
    bool positionBound = false;
    bool sizeBound = false;
    int x = 0, y = 0, width = 0, height = 0;
    int baseMinimumWidth = 10, baseMinimumHeight = 10;
    int minimumWidth = 10, maximumWidth = 3000, minimumHeight = 10, maximumHeight = 3000;
    int extraHeight = 0;
    bool paintDevice = false;
    bool gradient = false;
    juce::Colour baseColour, borderColour, gradientSideColour;
    int paintCursor = 0;
    bool moveResizeInProgress = false;
    juce::Colour bodyColour, textColour;
    int startX = 0, startY = 0, startWidth = 0, startHeight = 0;

    /** True while this object's popup menu is open. */
    bool popupMenuOpen = false;

    /** The corner thumbs on the editor's canvas (top-left, top-right, bottom-left,
        bottom-right) while selected there, else null. */
    std::unique_ptr<XGUIThumb> thumbs[4];

protected:
    /** Shows the four corner thumbs on the editor's canvas, or takes them off it. Only on an
        editor's canvas. During a move or resize hiding only makes them invisible, so the thumb
        that drives the gesture keeps its mouse; otherwise hidden thumbs are deleted. */
    virtual void xsetThumbVisible (bool visible);

    /** Moves each existing thumb to its corner of the object's rectangle. */
    virtual void xupdateThumbPosition();


    /** Writes X, Y, width and height into the model; logs without a sizable model. */
    void xupdateSizePositionToDataModel();

    /** Re-reads the three colours from the model's colour names. */
    void xreadColoursFromModel();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUISizableComponent)
};
