#pragma once

#include "gui/blocks/XGUINamedComponent.h"
#include "gui/io/XGUIIOListener.h"
#include "model/core/connectivity/QueltaIOType.h"

class XConnectivityComponent;
class XGUIIO;

/**
    A block with numbered IO points along its edges: one point view per IO point of its
    XConnectivityComponent model, made through the object factory, laid out along the chosen
    edge, rebuilt when the model's points change (views of unchanged points are kept), labelled,
    selected with the block, and relaying their requests to the block's listeners.

    Sides: 0 none, 1 top, 2 bottom, 3 left, 4 right, 5 stretched (inputs as full-width rows,
    outputs as full-height columns). At most C_maxPointViews views per kind are made; points
    beyond are ignored by every loop. The block owns its point views.

    Message thread only.

    @see XGUINamedComponent, XGUIIO
*/
class XGUIConnectivityComponent : public XGUINamedComponent,
                                  public XGUIIOListener
{
public:
    explicit XGUIConnectivityComponent (XComponent* model);

    /** Deletes every point view. */
    ~XGUIConnectivityComponent() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XinstantiateGUIChildObject() override;
    void XunInstantiateGUIChildObject() override;
    void XrefreshGUIObject() override;
    void XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dragAndDrop) override;
    void XsetSelectState (bool state) override;
    bool XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside) override;
    void XstartMoveResize() override;
    void XendMoveResize() override;
    void XupdateToDataModel() override;
    void XobtainDataFromModel() override;
    void XdisconnectGUIComponent() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    void XguiIOStartSelectRequestHandler() override;
    void XguiIOEndSelectRequestHandler() override;
    void XguiIODeSelectRequestHandler (XBaseObject* io) override;
    void XguiIOSingleSelectRequestHandler (XBaseObject* io) override;
    void XguiIOMultipleSelectRequestHandler (XBaseObject* io) override;
    void XguiIOToggleSelectRequestHandler (XBaseObject* io) override;
    void XguiIOClearLinkSelectionHandler (XBaseObject* object) override;
    void XguiIODanteConnectionSelectRequestHandler (XBaseObject* object, int first, int second) override;
    void XguiIODanteLocateIOObjectRequestHandler (XBaseObject* object, int first, int second, XBaseObject*& found) override;

    /** Brings the views of one kind in line with the model's points; true unless the model's
        point list is shorter than count (logged). Views of unchanged points are kept, with
        their wires; changed is set when the array was rebuilt. */
    virtual bool xreConstructIOPoints (QueltaIOBehavior behaviour, int count, juce::Array<XGUIIO*>& views,
                                       bool& changed);

    //==============================================================================
    /** The model as a connectivity component, or null. */
    XConnectivityComponent* XgetConnectivityModel() const noexcept;

    /** The step between points: 13 for tall or wide points, 10 otherwise. */
    int XgetPointStep() const noexcept          { return pointStyle != 0 ? 13 : 10; }

    //==============================================================================
    /** Where a wire attaches to input (or in-out) point `index` / output point `index`, on the
        canvas; false (logged, px and py untouched) when the block has no such point view. */
    bool XgetInputPointContainerPosition (int index, int& px, int& py) const;
    bool XgetOutputPointContainerPosition (int index, int& px, int& py) const;

    /** Free lanes on the 10-pixel lattice for the bends of a new wire (see the class notes of
        XGUILink): columns right of the outputs and left of the inputs, rows above and below. */
    int XgetNextOutputVerticalPosition (int after) const;
    int XgetNextInputVerticalPosition (int after) const;
    int XgetNextOutputVerticalPositionRight (int after) const;
    int XgetNextOutputHorizontalPositionAbove (int after) const;
    int XgetNextOutputHorizontalPositionBelow (int after) const;
    int XgetNextInputVerticalPositionRight (int unused) const;
    int XgetNextInputVerticalPositionLeft (int unused) const;

    /** Makes a wire the input wire (an in-out destination wire) of point `index`; false
        (logged) when there is no such point view. */
    bool XconnectInputPoint (int index, XGUIComponent* wire);
    bool XconnectInOutDestPoint (int index, XGUIComponent* wire);

    /** Restores the normal look of the wires of a signal loop from this block back to source. */
    void XcheckLinkLoop (XGUIConnectivityComponent* source, juce::uint32 marker);

    /** Re-anchors every wire that touches one of this block's points (after a move). */
    void XfollowLinks();

    /** A visit marker no earlier search used: the millisecond counter, or one past the last
        marker when the counter has not moved on. */
    static juce::uint32 XnextVisitMarker();

    /** Recomputes minimumWidth and minimumHeight from the point counts and offsets. */
    void xcalculateMinimumSize();

    /** One port label as paint draws it: its text, the box it is drawn in (block coordinates,
        small font) and its justification. */
    struct XPointLabel
    {
        juce::String text;
        juce::Rectangle<int> box;
        juce::Justification justification { juce::Justification::centredLeft };
        bool input = true;
        int index = 0;
    };

    /** The port labels the block draws at its present size, inputs first. */
    juce::Array<XPointLabel> XgetPointLabels() const;

    /** The least width at which every port label is drawn whole (capped at maximumWidth). */
    int xgetLabelWidth() const;

    /** Whether the least width also holds the name and every port label whole (the DSP and
        control-logic schematic blocks). */
    bool widenForLabels = false;

    int inputSide = 3;
    int outputSide = 4;
    int leftOffset = 3;
    int topOffset = 35;
    int inputHighlightCount = 0;
    int outputHighlightCount = 0;
    int pointStyle = 0;
    int inputCount = 0;
    int outputCount = 0;
    juce::Colour labelColour { juce::Colours::white };
    juce::Array<XGUIIO*> inputViews;
    juce::Array<XGUIIO*> outputViews;
    juce::uint32 visitMarker = 0;

    static constexpr int C_maxPointViews = 256;

protected:
    void xaddInputPoints (int index, XGUIIO* view);
    void xaddOutputPoints (int index, XGUIIO* view);

    /** Unregisters, takes the view off the block (clearing the IO selection first) and deletes
        it; the arrays are not touched. */
    void xremoveInputPoints (XGUIIO* view);
    void xremoveOutputPoints (XGUIIO* view)     { xremoveInputPoints (view); }

    /** Makes the view of a model point through the factory; null when none can be made. */
    XGUIIO* xcreatePointView (XComponent* point);

private:
    static void xaddAt (juce::Array<XGUIIO*>& views, int index, XGUIIO* view);
    void xunplaceAndDelete (XGUIIO* view);
    void xforEachView (const std::function<void (XGUIIO&)>& action);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIConnectivityComponent)
};
