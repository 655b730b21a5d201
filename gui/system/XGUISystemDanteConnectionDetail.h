#pragma once

#include "foundation/widgets/XMouseFilterEventListener.h"
#include "gui/system/XGUISystemIO.h"
#include "gui/system/XGUISystemLink.h"

/**
    A transmit or receive channel of a Dante device in the Dante view. Where it is shown is its
    point style: 0 on any other block, 1 on the horizontal transmitter strip, 2 on the vertical
    receiver strip, 3 in the detail grid (a full-width row or a full-height column).

    Dragging a transmit point onto a receive point (or back) on the strips, or clicking a grid
    point, asks the receiving device to subscribe that receive channel to that transmit channel,
    after checking that both devices run at the same sampling rate. While the request waits, the
    grid row shows a translucent red square at the column; the subscription arrives later as a
    model link, whose square (XGUISystemDanteConnectionDetailLink) clears it. A request left
    unanswered loses its square after 5 s; the receive view keeps that timeout and drops it with
    itself. No model link is made here.

    In the grid, the point under the mouse is found through the block's listeners (the display
    answers), and its hover flag is kept while the mouse moves, at most every 40 ms through the
    shared mouse-move filter. A receive point on the receiver strip shows the names of its
    subscriptions as its tooltip and an arrow while it has any.

    Message thread only.

    @see XSystemDanteConnectionDetailIO, XGUISystemDanteConnectionDetailLink
*/
class XGUISystemDanteConnectionDetailIO : public XGUISystemIO,
                                          public XMouseFilterEventListener,
                                          public juce::TooltipClient
{
public:
    /** Point styles of the Dante view. */
    enum : int { C_otherBlock = 0, C_transmitterStrip = 1, C_receiverStrip = 2, C_detailGrid = 3 };

    explicit XGUISystemDanteConnectionDetailIO (XComponent* model);
    ~XGUISystemDanteConnectionDetailIO() override;

    /** In the grid, a receive point shows (or drops) its pending square; then the IO behaviour. */
    void XobtainDataFromModel() override;

    /** The point rule, and a receive point takes a drop only while it has no subscription. */
    bool XisDropOkay (XIODescription* other) override;

    /** The subscription request (no model link is made). */
    void XhandleDropItem (XGUIIO* other) override;

    /** Squares appear only in the grid: elsewhere the link handlers do nothing. */
    void XIONewInputAndOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short, int, unsigned short, int) override;
    void XIONewOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short, int, unsigned short, int) override;
    void XIOInputAndOutputSourceLinkDeletedHandler (XBaseObject* link) override;
    void XIOOutputSourceLinkDeletedHandler (XBaseObject* link) override;

    void XIOClearDanteConnectionName() override;
    void XIOAddDanteConnectionName (const juce::String& name) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;

    void XmouseFilterEventHandler (QueltaMouseEventType type, int x, int y, int, int) override;

    /** The subscription names on the receiver strip; nothing elsewhere. */
    juce::String getTooltip() override;

    /** Ends the pending request shown for this model point (its grid view drops the square). */
    static void XclearPendingLinkIndicator (XBaseObject* point);

    /** The point the display names at canvas position (x, y), or null. */
    XGUIIO* XlocatePoint (int x, int y);

    /** The x the pending square of a request from or to this point is drawn at. */
    int XgetMarkerPosition() const;

    /** Drawn now: the pending square's bounds, or empty without one. */
    juce::Rectangle<float> XgetPendingMarkerBounds() const;

    juce::String connectionNames;
    XGUISystemDanteConnectionDetailIO* hoveredPoint = nullptr;
    std::unique_ptr<juce::DrawablePath> pendingMarker;

private:
    /** Clears the receive point's pending mark when its request has waited too long, unless a
        later request has moved the mark. Owned by the receive view, so it cannot outlive it. */
    class PendingTimeout final : public juce::Timer
    {
    public:
        explicit PendingTimeout (XGUISystemDanteConnectionDetailIO& viewToClear) : view (viewToClear) {}

        /** (Re)starts the wait for the request whose mark is at markerPosition. */
        void XstartFor (int markerPosition, int timeoutMs);

        void timerCallback() override;

    private:
        XGUISystemDanteConnectionDetailIO& view;
        int awaitedMarker = -1;
    };

    bool xinGrid() const noexcept     { return pointStyle == C_detailGrid; }
    /** Sets or clears the hover flag of a point's model, with a change message when it changes. */
    static void xsetHover (XGUIIO* point, bool hover);
    void xhover (XGUIIO* found);
    void xforgetHover();

    PendingTimeout pendingTimeout { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUISystemDanteConnectionDetailIO)
};

/**
    A subscription of the Dante view: a 12-pixel square at the crossing of its receive row and
    its transmit column, lime while established and translucent red while a request on it
    waits. A click asks the receiving device to clear that receive channel. It is not routed,
    moved, split or labelled.

    Message thread only.

    @see XSystemDanteConnectionDetailLink, XGUISystemDanteConnectionDetailIO
*/
class XGUISystemDanteConnectionDetailLink : public XGUISystemLink
{
public:
    /** A route kind of its own: the auto-router routes only kind 0. */
    static constexpr int C_squareRouteKind = 5;

    explicit XGUISystemDanteConnectionDetailLink (XComponent* model);

    void XobjectInitialize() override;
    void XrefreshGUIObject() override;
    void XsetSelectState (bool state) override;
    bool XreConnectGUILinks() override;
    void XupdatePathPosition() override;

    bool hitTest (int, int) override     { return true; }
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    /** The clear request of the receive channel (what a left click asks); false when the link
        does not lead to a Dante receive channel of a Dante connection-detail device (logged). */
    bool XrequestRemoval();

    /** The model link's colour now: in progress while its removal waits, else lime. */
    juce::Colour XgetDanteColour() const;

protected:
    juce::Colour xnormalColour() const override     { return restingColour; }

private:
    void xsetEndsHover (bool hover);

    juce::Colour restingColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUISystemDanteConnectionDetailLink)
};
