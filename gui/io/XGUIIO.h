#pragma once

#include "gui/base/XGUIComponent.h"
#include "gui/io/XGUIIOListener.h"
#include "model/core/connectivity/QueltaIOType.h"
#include "model/core/connectivity/XIO.h"

class XGUICanvasHost;
class XGUIConnectivityComponent;

/** The leading part of a point handed to XGUIIO::XisDropOkay: what kind of signal it carries,
    its direction and its index in its block. */
struct XIODescription
{
    int ioType = 0;
    int ioBehavior = 0;
    int index = 0;
};

/**
    The view of one IO point of a block: a small rectangle the connectivity block places along
    its edge. It selects itself on a click, starts a drag of the block's selected points of its
    side when pulled, accepts drops of other points (one wire per dragged point onto consecutive
    points of its block) and asks the model to link each pair. The model point tells the view of
    the new link, and the source point view makes, owns and shows the wire view; the view at
    the other end only refers to it.

    The DSP, physical, system and control-logic point views derive from it and paint their own
    look.

    The drag statics are shared by every point view of every editor: one IO drag at a time.

    Message thread only.

    @see XGUIConnectivityComponent, XGUILink, XGUIIOListener
*/
class XGUIIO : public XGUIComponent,
               public XIOListener,
               public juce::Component,
               public juce::DragAndDropTarget,
               public juce::DragAndDropContainer
{
public:
    explicit XGUIIO (XComponent* model);

    /** Deletes the owned wire views and leaves the model's listener list. */
    ~XGUIIO() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    void XtriggerContainerAutoSelectNewComponent (bool) override;
    void XtriggerContainerMultiObjectUndo (bool) override;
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
    void XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dragAndDrop) override;
    void XsetSelectState (bool state) override;
    bool XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside) override;
    void XupdateToDataModel() override {}
    void XobtainDataFromModel() override;
    void XdisconnectGUIComponent() override;
    void XcomponentDestroyedHandler (XComponent* component) override;

    //==============================================================================
    /** May this point be joined to a point with the given description. */
    virtual bool XisDropOkay (XIODescription* other);
    /** True when a wire from an output ends at this point: its input wire, or an ordinary wire
        among its in-out destination wires (an in-out point files every arriving wire there). */
    bool xhasInputWire() const;
    /** May points of these two parents (dragged point's, this point's) be joined: not a block to itself. */
    virtual bool XisDropParentOkay (XBaseObject* draggedParent, XBaseObject* targetParent);
    /** Creates the model link between this (target) point and the dragged point. */
    virtual void XhandleDropItem (XGUIIO* dragged);

    //==============================================================================
    void XIONewInputAndOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short, int, unsigned short, int) override;
    void XIONewOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short, int, unsigned short, int) override;
    void XIOInputAndOutputSourceLinkDeletedHandler (XBaseObject* link) override;
    void XIOOutputSourceLinkDeletedHandler (XBaseObject* link) override;

    //==============================================================================
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;

    //==============================================================================
    /** The drag protocol without the toolkit, as its overrides run it: collect the dragged
        points (true when a drag may start), accept a drag of C_draggingPoints onto this point
        (fills C_draggingDestPoints), drop them here, forget the drop targets. */
    bool XcollectDraggedPoints();
    bool XacceptDraggedPoints();
    void XdropDraggedPoints();
    void XclearDropTargets();

    /** Wire bookkeeping: owned output / in-out source wires, referred input / in-out
        destination wires. The adders refuse a wire already listed (logged). */
    void XaddOutputLink (XGUIComponent* wire);
    void XaddInOutSourceLink (XGUIComponent* wire);
    /** Keeps an existing different input wire (logged); true either way. */
    bool XaddInputLink (XGUIComponent* wire);
    bool XaddInOutDestLink (XGUIComponent* wire);
    /** Only when it is this wire: a point's input wire is never cleared by another wire leaving. */
    bool XremoveInputLink (XGUIComponent* wire);
    bool XremoveInOutDestLink (XGUIComponent* wire);
    /** Removes (without deleting) an owned wire view; false when not listed. */
    bool XremoveOutputLink (XGUIComponent* wire);
    bool XremoveInOutSourceLink (XGUIComponent* wire);

    /** Attaches every owned wire to its destination point view; false when any failed. */
    bool XreConnectGUIIOLinks();

    /** One step of the loop search from this point toward the start block; false when a path
        to start was found (the wires on it get the highlight). Iterative: deep chains do not
        grow the stack. */
    bool XhighlightLinkLoop (XGUIComponent* start, bool highlight, unsigned int marker);

    /** The point's position on the canvas: block position plus point position. */
    void XgetContainerBasedPosition (int& px, int& py) const;

    /** Lane tests of the wires attached to this point (column x, row y). */
    bool XisVerticalPositionUsed (int column) const;
    bool XisHorizontalPositionUsed (int row) const;

    /** The block view this point sits on, or null. */
    XGUIConnectivityComponent* XgetBlock() const noexcept;

    /** The editor hosting this point's block, or null. */
    XGUICanvasHost* XgetHost();

    /** Block registration (each block once). */
    void XaddIOListener (XGUIIOListener* listener);
    void XremoveIOListener (XGUIIOListener* listener);
    bool XhasIOListener (XGUIIOListener* listener) const    { return ioListeners.contains (listener); }

    /** The model as an IO point, or null. */
    XIO* XgetIOModel() const noexcept;

    /** This point's description for XisDropOkay. */
    XIODescription XgetDescription() const noexcept;

    /** The point's index in its block (the model's number). */
    int XgetPointIndex() const noexcept;

    //==============================================================================
    int ioWidth = 15;
    int ioHeight = 10;
    int ioX = 0;
    int ioY = 0;
    int pointStyle = 0;
    bool dropHighlight = false;
    QueltaIOBehavior ioBehavior = QueltaIOBehaviorInput;
    /** This point's place in a drag: its index minus the first dragged point's. */
    int dragOffset = 0;

    juce::Array<XGUIComponent*> outputLinks;            ///< owned
    XGUIComponent* inputLink = nullptr;                 ///< owned by its source point view
    juce::Array<XGUIComponent*> inOutSourceLinks;       ///< owned
    juce::Array<XGUIComponent*> inOutDestLinks;         ///< owned by their source point views

    //==============================================================================
    static bool C_draggingIO;
    static juce::Array<XGUIIO*> C_draggingPoints;
    static juce::Array<XGUIIO*> C_draggingDestPoints;

protected:
    /** Makes the wire view of a link through the factory with this view as parent; null when
        the link names no view or the object made is not one (deleted). */
    XGUIComponent* xcreateLinkView (XComponent* link);

    /** Calls the point's block listeners, last registered first. */
    void xnotifyIO (const std::function<void (XGUIIOListener&)>& call);

private:
    void xlinkCreated (XBaseObject* link, bool inOut);
    void xlinkDeleted (XBaseObject* link, bool inOut);
    /** The partner of a dragged point with that drag offset on this point's block, or null. */
    XGUIIO* xfindPartner (int offset);
    /** Lists a wire not yet listed (null ignored); a repeat is logged under the caller's name. */
    void xaddLink (juce::Array<XGUIComponent*>& links, XGUIComponent* wire, const char* caller);
    /** Unlists the wire and repaints; false when it was not listed. */
    bool xremoveLink (juce::Array<XGUIComponent*>& links, XGUIComponent* wire);

    juce::ListenerList<XGUIIOListener> ioListeners;
    XIO* listenedModel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIIO)
};
