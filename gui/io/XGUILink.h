#pragma once

#include <array>

#include "gui/base/XGUIComponent.h"
#include "model/core/connectivity/QueltaIOType.h"

class XGUICanvasHost;
class XGUIConnectivityComponent;
class XGUIIO;
class XGUIThumb;
class XLink;

/**
    The view of one link on an editor canvas: an orthogonal path from the anchor of its source
    point to the anchor of its destination point, with 0, 2, 4 or 6 bends (corners) on the
    10-pixel lattice, rounded at the joints; or, as a wire tag, two 10-pixel stubs with a red
    label carrying the tag name at each end.

    Segments alternate: start to corner 0 horizontal, corner 0 to 1 vertical, 1 to 2 horizontal
    and so on, the last corner to the end horizontal. Route kinds: 0 not routed, 1 straight,
    2 two corners, 3 four, 4 six.

    It is owned by the point view where the link starts, drawn on the hosting editor's canvas
    (XGUICanvasHost), routes itself when it has no route, re-anchors when a block moves
    (XfollowBlocks: one call for any host) and keeps hand-made shapes through moves.

    Message thread only; the two gesture statics are shared by every wire view.

    @see XGUIIO, XGUIConnectivityComponent, XGUICanvasHost
*/
class XGUILink : public XGUIComponent,
                 public juce::DrawablePath
{
public:
    static constexpr int C_maxCorners = 6;

    explicit XGUILink (XComponent* model);
    ~XGUILink() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    void XtriggerContainerAutoSelectNewComponent (bool) override;
    void XtriggerContainerMultiObjectUndo (bool) override;
    void XtriggerContainerSelect() override;
    void XtriggerContainerToggleSelect() override;
    void XtriggerContainerStartMultipleSelect() override;
    void XtriggerContainerMulitpleSelect() override;
    void XtriggerContainerEndMultipleSelect() override;
    void XtriggerContainerDeSelect() override;

    void XinstantiateGUIChildObject() override;
    void XunInstantiateGUIChildObject() override {}
    void XrefreshGUIObject() override;
    XComponent* XgetGUIContainerComponent() override;
    void XsetSelectState (bool state) override;
    void XcalculateBoundingBox (int& left, int& top, int& right, int& bottom, int&, int&, int&, int&) override;
    bool XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside) override;
    void XstartMoveResize() override;
    void XendMoveResize() override;
    void XdragMoveResize (int dx, int dy, int dw, int dh, bool apply) override;
    void XperformThumbAction (QueltaThumbType type, QueltaThumbAction action, double dx, double dy, int index) override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void XupdateToDataModel() override;
    void XobtainDataFromModel() override;
    void XdisconnectGUIComponent() override;

    //==============================================================================
    /** Attaches the wire to its source and destination point views; true when the destination
        was found or is not shown yet. */
    virtual bool XreConnectGUILinks();
    /** Red, 4 px while part of a signal loop; black, 1 px otherwise. */
    void XshowLinkLoop (bool highlight);
    /** Rebuilds the drawn path (and the tag labels) from the geometry. */
    virtual void XupdatePathPosition();

    /** Re-anchor one end after its block moved; false when the end cannot be anchored. */
    bool XupdateStartPointPosition();
    bool XupdateEndPointPosition();

    /** What a host calls while blocks move or after they moved: both ends re-anchored, routes
        re-made only where their shape must change; the path is rebuilt even when neither end
        can be anchored. */
    void XfollowBlocks();

    /** Routes the wire between its anchors (Part of the drop and of the first showing). */
    void xautoRouteLink();

    /** Inserts two corners where (x, y) on the lattice lies on a segment, detouring to (tx, ty);
        false when no segment holds the point or six corners are there already. */
    bool xsplitLink (int x, int y, int tx, int ty);

    void xsetThumbVisible (bool visible);
    void xupdateThumbPosition();
    void xhideShowThumbs (bool show);

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;

    /** A wire's bounds enclose its stroke wherever it is placed: its parent is a canvas, never a
        group of drawables, so a new parent leaves them as they are. (The toolkit fits them again
        on every change of the parents above, finding out with a cast over the whole class of
        the editor: for the wires of a large project, a good part of building its views.) */
    void parentHierarchyChanged() override;

    /** The outline of the stroke is made when the wire is first painted after a change (most
        wires of a large project are never on screen): until then the bounds are the route's,
        widened by the most a stroke of this width can reach. */
    void paint (juce::Graphics& g) override;
    juce::Rectangle<float> getDrawableBounds() const override;

    /** The hit test in canvas coordinates. */
    bool XhitsCanvasPoint (int cx, int cy) const;

    static void XpopupMenuCallback (int result, XGUILink* wire);

    XLink* XgetLinkModel() const noexcept;
    XGUICanvasHost* XgetHost();

    /** The point views at either end, or null. */
    XGUIIO* XgetSourcePointView() const;
    XGUIIO* XgetDestinationPointView() const;

    /** The stroke as it is drawn now. */
    juce::Colour XgetStrokeColour() const noexcept      { return strokeColour; }
    float XgetStrokeThickness() const noexcept          { return strokeThickness; }

    //==============================================================================
    XGUIConnectivityComponent* sourceBlock = nullptr;
    XGUIConnectivityComponent* destBlock = nullptr;
    bool wholeWire = false;
    QueltaLinkBehavior linkBehavior = QueltaLinkBehaviorNormal;
    int routeKind = 0;
    unsigned short sourceComponentID = 0;
    unsigned short destComponentID = 0;
    int sourceIndex = 0;
    int destIndex = 0;
    int startX = 0, startY = 0, endX = 0, endY = 0;
    std::array<int, C_maxCorners> cornerX {}, cornerY {};
    int cornerCount = 0;
    bool isTag = false;
    juce::String tagName;
    bool startSelected = false;
    bool endSelected = false;
    std::array<bool, C_maxCorners> cornerSelected {};
    std::array<std::unique_ptr<XGUIThumb>, C_maxCorners> thumbs;
    std::unique_ptr<juce::Label> sourceTagLabel, destTagLabel;
    int originX = 0, originY = 0;
    bool routed = false;

    struct XSavedRoute
    {
        int kind = 0;
        std::array<int, C_maxCorners> x {}, y {};
        int count = 0;
        std::array<bool, C_maxCorners> marks {};
    };
    XSavedRoute savedRoute;

    struct XMoveStart
    {
        bool valid = false;
        int sourceIndex = 0, destIndex = 0;
        int startX = 0, startY = 0, endX = 0, endY = 0;
        std::array<int, C_maxCorners> x {}, y {};
    };
    XMoveStart moveStart;
    int pressX = 0, pressY = 0;

    static bool C_splittingLink;
    static bool C_movingSingleCorner;

    /** The route kind that holds n corners (0, 2, 4, 6 -> 1, 2, 3, 4); 0 otherwise. */
    static int XkindForCorners (int count) noexcept     { return (count >= 0 && count <= 6 && count % 2 == 0) ? count / 2 + 1 : 0; }

protected:
    juce::Colour strokeColour { juce::Colours::black };
    float strokeThickness = 1.0f;
    bool loopShown = false;
    mutable bool outlineStale = false;
    /** The colour a normal wire is stroked in; subclasses colour their kind of signal. */
    virtual juce::Colour xnormalColour() const       { return juce::Colours::black; }
    /** Strokes the wire in the colour and width of its state. With pathChanged, the path was
        just replaced (through the path member) and the bounds are fitted again whatever the
        stroke; otherwise only a change of stroke fits them. The outline waits for the next
        paint either way. */
    void xapplyStroke (bool pathChanged = false);

    /** Makes the outline of the stroke now if a change left it to be made. */
    void xmakeOutline() const;

private:
    void xnotify (const std::function<void (XGUIComponentListener&)>& call);
    bool xgetSourceAnchor (int& ax, int& ay);
    bool xgetDestAnchor (int& ax, int& ay);
    void xsaveRoute();
    /** After an end moved: a two-corner route that became straight is kept aside and routed
        again, a straight one that is no longer level is routed again; then the path and the
        model follow. */
    void xfollowMovedEnd();
    void xmakeTagLabel (std::unique_ptr<juce::Label>& label, juce::Component& canvas);
    void xaskTagName();
    void xapplyTagName (const juce::String& name);
    bool xsourceIsOutputToInput() const;
    XGUIIO* xsourcePointOfModel() const;
    bool xisNearEndOrCorner (int cx, int cy) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUILink)
};
