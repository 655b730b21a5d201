#include "gui/system/XGUISystemDanteConnectionDetail.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "model/core/components/XComponent.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XLink.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/system/XSystemDanteConnectionDetail.h"

namespace
{
    constexpr int C_samplingRateMismatchText = 220;
    constexpr int C_pendingTimeoutMs = 5000;
    constexpr float C_squareSide = 12.0f;
    constexpr float C_squareCorner = 4.0f;
    /** The fill of a grid row or column (the start value of the Dante view's detail colour). */
    const juce::Colour C_gridPointColour (0x6684a0e8u);

    XSystemDanteConnectionDetailIO* xdetailModel (XGUIIO* view)
    {
        return view != nullptr ? dynamic_cast<XSystemDanteConnectionDetailIO*> (view->XgetIOModel()) : nullptr;
    }

    XDanteConnectionDetailDevice* xdetailDevice (XIO* point)
    {
        return point != nullptr ? dynamic_cast<XDanteConnectionDetailDevice*> (point->parent) : nullptr;
    }

    juce::Path xsquareAt (float x, float y)
    {
        juce::Path square;
        square.addRoundedRectangle (x, y, C_squareSide, C_squareSide, C_squareCorner);
        square.closeSubPath();
        return square;
    }
}

//==============================================================================
XGUISystemDanteConnectionDetailIO::XGUISystemDanteConnectionDetailIO (XComponent* model)
    : XGUISystemIO (model)
{
    ioWidth = 15;
    ioHeight = 10;
}

XGUISystemDanteConnectionDetailIO::~XGUISystemDanteConnectionDetailIO()
{
    if (XMouseMoveEventFilter::XhasInstance())
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);

    pendingMarker.reset();
}

void XGUISystemDanteConnectionDetailIO::XobtainDataFromModel()
{
    auto* point = xdetailModel (this);

    if (xinGrid() && point != nullptr && point->direction == QueltaIOBehaviorInput)
    {
        const auto p = point->pendingLinkPosition;

        if (p >= 1)
        {
            if (pendingMarker == nullptr)
            {
                pendingMarker = std::make_unique<juce::DrawablePath>();
                pendingMarker->setFill (XGUIConstant::C_danteConnectionLinkInProgressColour);
                pendingMarker->setStrokeType (juce::PathStrokeType (1.0f));
                pendingMarker->setInterceptsMouseClicks (true, false);
                pendingMarker->setMouseCursor (juce::MouseCursor::PointingHandCursor);
                addAndMakeVisible (*pendingMarker);
                pendingMarker->toFront (false);
            }

            pendingMarker->setPath (xsquareAt ((float) p, 0.0f));
        }
        else if (pendingMarker != nullptr)
        {
            removeChildComponent (pendingMarker.get());
            pendingMarker.reset();
        }
    }

    XGUISystemIO::XobtainDataFromModel();
}

juce::Rectangle<float> XGUISystemDanteConnectionDetailIO::XgetPendingMarkerBounds() const
{
    return pendingMarker != nullptr ? pendingMarker->getPath().getBounds() : juce::Rectangle<float>();
}

bool XGUISystemDanteConnectionDetailIO::XisDropOkay (XIODescription* other)
{
    if (! XGUISystemIO::XisDropOkay (other))
        return false;

    if (ioBehavior == QueltaIOBehaviorOutput)
        return true;

    return ioBehavior == QueltaIOBehaviorInput && connectionNames.isEmpty();
}

bool XGUISystemDanteConnectionDetailIO::isInterestedInDragSource (const SourceDetails& details)
{
    return ! xinGrid() && XGUISystemIO::isInterestedInDragSource (details);
}

void XGUISystemDanteConnectionDetailIO::mouseDrag (const juce::MouseEvent& event)
{
    if (! xinGrid())
        XGUISystemIO::mouseDrag (event);
}

int XGUISystemDanteConnectionDetailIO::XgetMarkerPosition() const
{
    if (pointStyle == C_transmitterStrip)
    {
        int px = 0, py = 0;
        XgetContainerBasedPosition (px, py);
        return px;
    }

    return ioX;
}

//==============================================================================
void XGUISystemDanteConnectionDetailIO::XhandleDropItem (XGUIIO* other)
{
    auto* otherView = dynamic_cast<XGUISystemDanteConnectionDetailIO*> (other);

    if (xdetailModel (this) == nullptr || otherView == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUISystemDanteConnectionDetailIO::XhandleDropItem: Invalid IO point");
        return;
    }

    XGUISystemDanteConnectionDetailIO* transmit = nullptr;
    XGUISystemDanteConnectionDetailIO* receive = nullptr;

    if (ioBehavior == QueltaIOBehaviorOutput)
    {
        transmit = this;
        receive = otherView;
    }
    else if (ioBehavior == QueltaIOBehaviorInput)
    {
        transmit = otherView;
        receive = this;
    }
    else
    {
        return;
    }

    const auto markerPosition = transmit->XgetMarkerPosition();
    auto* transmitPoint = xdetailModel (transmit);
    auto* receivePoint = xdetailModel (receive);
    auto* transmitDevice = xdetailDevice (transmitPoint);
    auto* receiveDevice = xdetailDevice (receivePoint);

    if (transmitPoint == nullptr || receivePoint == nullptr || transmitDevice == nullptr || receiveDevice == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUISystemDanteConnectionDetailIO::XhandleDropItem: Error obtaining IO information. Dante Config Abort!");
        return;
    }

    receivePoint->pendingLinkPosition = markerPosition;
    receivePoint->sendChangeMessage();

    // A request the device never answers must not leave its mark for good.
    receive->pendingTimeout.XstartFor (markerPosition, C_pendingTimeoutMs);

    auto* transmitter = transmitDevice->mappedPhysicalDevice;
    auto* receiver = receiveDevice->mappedPhysicalDevice;
    const auto transmitRate = transmitter != nullptr ? transmitter->XgetDanteDeviceSRate() : 0;
    const auto receiveRate = receiver != nullptr ? receiver->XgetDanteDeviceSRate() : 0;

    if (transmitRate != 0 && receiveRate != 0 && transmitRate != receiveRate)
    {
        XLogger::Xlog (XLogLevelError, "XGUISystemDanteConnectionDetailIO::XhandleDropItem: mismatch on sampling rate :"
                                  + juce::String (transmitRate) + "->" + juce::String (receiveRate));
        XComponent::xshowWarningMessage (XLiteral::XgetText (C_samplingRateMismatchText) + juce::String (transmitRate)
                                         + " -- " + juce::String (receiveRate));
        XclearPendingLinkIndicator (transmitPoint);
        XclearPendingLinkIndicator (receivePoint);
        return;
    }

    const auto sourceDevice = transmitter != nullptr ? transmitter->XgetDanteDeviceName() : juce::String();
    const auto sourceChannel = transmitter != nullptr ? transmitter->XgetDanteTransmitChannelName (transmitPoint->number)
                                                      : juce::String();
    receiveDevice->XconfigConnectDeviceReceiveChannel ((unsigned int) juce::jmax (0, receivePoint->number),
                                                       sourceDevice, sourceChannel);
}

void XGUISystemDanteConnectionDetailIO::PendingTimeout::XstartFor (int markerPosition, int timeoutMs)
{
    awaitedMarker = markerPosition;
    startTimer (timeoutMs);
}

void XGUISystemDanteConnectionDetailIO::PendingTimeout::timerCallback()
{
    stopTimer();
    auto* point = xdetailModel (&view);

    if (point == nullptr || point->pendingLinkPosition != awaitedMarker)
        return;

    XLogger::Xlog (XLogLevelWarning, "XGUISystemDanteConnectionDetailIO: subscription request unanswered after "
                                         + juce::String (C_pendingTimeoutMs / 1000) + " s; its mark is cleared");
    XclearPendingLinkIndicator (point);
}

void XGUISystemDanteConnectionDetailIO::XclearPendingLinkIndicator (XBaseObject* point)
{
    if (auto* detail = dynamic_cast<XSystemDanteConnectionDetailIO*> (point))
    {
        detail->pendingLinkPosition = -1;
        detail->sendChangeMessage();
    }
}

//==============================================================================
void XGUISystemDanteConnectionDetailIO::XIONewInputAndOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short a, int b,
                                                                                      unsigned short c, int d)
{
    if (xinGrid())
        XGUISystemIO::XIONewInputAndOutputSourceLinkCreatedHandler (link, a, b, c, d);
}

void XGUISystemDanteConnectionDetailIO::XIONewOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short a, int b,
                                                                              unsigned short c, int d)
{
    if (xinGrid())
        XGUISystemIO::XIONewOutputSourceLinkCreatedHandler (link, a, b, c, d);
}

void XGUISystemDanteConnectionDetailIO::XIOInputAndOutputSourceLinkDeletedHandler (XBaseObject* link)
{
    if (xinGrid())
        XGUISystemIO::XIOInputAndOutputSourceLinkDeletedHandler (link);
}

void XGUISystemDanteConnectionDetailIO::XIOOutputSourceLinkDeletedHandler (XBaseObject* link)
{
    if (xinGrid())
        XGUISystemIO::XIOOutputSourceLinkDeletedHandler (link);
}

void XGUISystemDanteConnectionDetailIO::XIOClearDanteConnectionName()
{
    connectionNames.clear();
    repaint();
}

void XGUISystemDanteConnectionDetailIO::XIOAddDanteConnectionName (const juce::String& name)
{
    if (connectionNames.isNotEmpty())
        connectionNames << "\n";

    connectionNames << name;
    repaint();
}

juce::String XGUISystemDanteConnectionDetailIO::getTooltip()
{
    return pointStyle == C_receiverStrip ? connectionNames : juce::String();
}

//==============================================================================
void XGUISystemDanteConnectionDetailIO::paint (juce::Graphics& g)
{
    if (xinGrid())
    {
        g.fillAll (C_gridPointColour);
        return;
    }

    auto* point = xdetailModel (this);

    if (point == nullptr)
    {
        xpaintPlain (g);
        return;
    }

    auto colour = XGUIConstant::C_danteConnectionIOColour;

    if (dropHighlight)
        colour = XGUIConstant::C_danteConnectionIOHighlightColour;
    else if (point->highlighted)
        colour = juce::Colours::red;
    else if (selected)
        colour = XGUIConstant::C_danteConnectionIOHighlightColour;
    else if (point->connected)
        colour = XGUIConstant::C_datneConnectionIOConnectedColour;

    const auto* shape = ioBehavior == QueltaIOBehaviorOutput ? XGUIConstant::C_danteDetailTransmitPath
                      : ioBehavior == QueltaIOBehaviorInput  ? XGUIConstant::C_danteDetailReceivePath
                                                             : nullptr;

    if (shape != nullptr)
    {
        g.setColour (colour);
        g.fillPath (*shape);
    }
    else
    {
        xpaintPlain (g);
    }

    if (connectionNames.isNotEmpty() && ioBehavior == QueltaIOBehaviorInput)
    {
        const auto w = (float) getWidth(), h = (float) getHeight();
        g.setColour (juce::Colours::lightgrey);
        g.drawArrow ({ w, h / 2.0f, w / 3.0f, h / 2.0f }, 1.0f, h / 2.0f, w / 3.0f);
    }
}

//==============================================================================
XGUIIO* XGUISystemDanteConnectionDetailIO::XlocatePoint (int x, int y)
{
    XBaseObject* found = nullptr;
    xnotifyIO ([this, x, y, &found] (XGUIIOListener& l) { l.XguiIODanteLocateIOObjectRequestHandler (this, x, y, found); });
    return dynamic_cast<XGUIIO*> (found);
}

void XGUISystemDanteConnectionDetailIO::mouseDown (const juce::MouseEvent& event)
{
    if (! xinGrid())
    {
        XGUISystemIO::mouseDown (event);
        return;
    }

    if (xdetailModel (this) == nullptr)
        return;

    int px = 0, py = 0;
    XgetContainerBasedPosition (px, py);

    if (auto* found = XlocatePoint (px + event.x, py + event.y))
        XhandleDropItem (found);
}

void XGUISystemDanteConnectionDetailIO::xsetHover (XGUIIO* point, bool hover)
{
    if (auto* model = xdetailModel (point); model != nullptr && model->highlighted != hover)
    {
        model->highlighted = hover;
        model->sendChangeMessage();
    }
}

void XGUISystemDanteConnectionDetailIO::xhover (XGUIIO* found)
{
    auto* point = dynamic_cast<XGUISystemDanteConnectionDetailIO*> (found);

    if (point == nullptr || xdetailModel (point) == nullptr)
    {
        xforgetHover();
        return;
    }

    if (point == hoveredPoint)
        return;

    xsetHover (hoveredPoint, false);
    hoveredPoint = point;
    xsetHover (hoveredPoint, true);
}

void XGUISystemDanteConnectionDetailIO::xforgetHover()
{
    xsetHover (hoveredPoint, false);
    hoveredPoint = nullptr;
}

void XGUISystemDanteConnectionDetailIO::mouseEnter (const juce::MouseEvent& event)
{
    if (! xinGrid())
        return;

    xsetHover (this, true);

    int px = 0, py = 0;
    XgetContainerBasedPosition (px, py);

    if (auto* found = dynamic_cast<XGUISystemDanteConnectionDetailIO*> (XlocatePoint (px + event.x, py + event.y)))
        xhover (found);

    XMouseMoveEventFilter::XgetInstance().XaddListener (this);
}

void XGUISystemDanteConnectionDetailIO::mouseMove (const juce::MouseEvent& event)
{
    if (! xinGrid())
        return;

    int px = 0, py = 0;
    XgetContainerBasedPosition (px, py);
    XMouseMoveEventFilter::XgetInstance().XpostEvent (QueltaMouseEventMove, px + event.x, py + event.y, 0, 0);
}

void XGUISystemDanteConnectionDetailIO::XmouseFilterEventHandler (QueltaMouseEventType, int x, int y, int, int)
{
    xhover (XlocatePoint (x, y));
}

void XGUISystemDanteConnectionDetailIO::mouseExit (const juce::MouseEvent&)
{
    if (! xinGrid())
        return;

    auto& filter = XMouseMoveEventFilter::XgetInstance();
    XMouseMoveEventFilter::C_mouseEventType = QueltaMouseEventNone;
    filter.XcancelEvent();
    filter.XremoveListener (this);

    xsetHover (this, false);
    xforgetHover();
}

//==============================================================================
XGUISystemDanteConnectionDetailLink::XGUISystemDanteConnectionDetailLink (XComponent* model)
    : XGUISystemLink (model)
{
}

juce::Colour XGUISystemDanteConnectionDetailLink::XgetDanteColour() const
{
    auto* link = dynamic_cast<XSystemDanteConnectionDetailLink*> (model);
    return link != nullptr && link->changeState != 0 ? XGUIConstant::C_danteConnectionLinkInProgressColour
                                                     : XGUIConstant::C_danteConnectionLinkColour;
}

void XGUISystemDanteConnectionDetailLink::XobjectInitialize()
{
    XGUISystemLink::XobjectInitialize();

    if (dynamic_cast<XSystemDanteConnectionDetailLink*> (model) != nullptr)
        restingColour = XgetDanteColour();

    setInterceptsMouseClicks (true, false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    routeKind = C_squareRouteKind;
    routed = true;
    xapplyStroke();
}

void XGUISystemDanteConnectionDetailLink::XrefreshGUIObject()
{
    restingColour = XgetDanteColour();
    xapplyStroke();
    XGUISystemLink::XrefreshGUIObject();
}

void XGUISystemDanteConnectionDetailLink::XsetSelectState (bool state)
{
    if (state == selected)
        return;

    // Off the selection the square is drawn as a network wire until the model refreshes it.
    restingColour = XGUIConstant::C_networkLinkColour;
    XGUISystemLink::XsetSelectState (state);
    xapplyStroke();
}

bool XGUISystemDanteConnectionDetailLink::XreConnectGUILinks()
{
    if (! XGUISystemLink::XreConnectGUILinks())
        return false;

    if (destBlock != nullptr && juce::isPositiveAndBelow (destIndex, destBlock->inputViews.size()))
        if (auto* point = dynamic_cast<XGUISystemDanteConnectionDetailIO*> (destBlock->inputViews[destIndex]))
            XGUISystemDanteConnectionDetailIO::XclearPendingLinkIndicator (point->XgetIOModel());

    return true;
}

void XGUISystemDanteConnectionDetailLink::XupdatePathPosition()
{
    if (sourceBlock == nullptr || destBlock == nullptr)
        return;

    if (auto* link = XgetLinkModel())
    {
        sourceIndex = link->sourceIndex;
        destIndex = link->destIndex;
    }

    if (! juce::isPositiveAndBelow (sourceIndex, sourceBlock->outputViews.size()) || sourceBlock->outputViews[sourceIndex] == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XgetOutputPointContainerStartPosition: Error getting Output Point index:"
                                  + juce::String (sourceIndex));
        return;
    }

    if (! juce::isPositiveAndBelow (destIndex, destBlock->inputViews.size()) || destBlock->inputViews[destIndex] == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XgetInputPointContainerStartPosition: Error getting input Point index:"
                                  + juce::String (destIndex));
        return;
    }

    const auto x = sourceBlock->x + sourceBlock->outputViews[sourceIndex]->ioX;
    const auto y = destBlock->y + destBlock->inputViews[destIndex]->ioY;
    startX = endX = x;
    startY = endY = y;
    originX = x;
    originY = y;
    setPath (xsquareAt ((float) x, (float) y));
    xapplyStroke();
}

bool XGUISystemDanteConnectionDetailLink::XrequestRemoval()
{
    auto* link = dynamic_cast<XSystemDanteConnectionDetailLink*> (model);
    auto* destination = link != nullptr ? link->destComponent : nullptr;
    XSystemDanteConnectionDetailIO* point = nullptr;

    if (destination != nullptr && juce::isPositiveAndBelow (link->destIndex, destination->inputPoints.size()))
        point = dynamic_cast<XSystemDanteConnectionDetailIO*> (destination->inputPoints[link->destIndex]);

    auto* device = xdetailDevice (point);

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUISystemDanteConnectionDetailLink::mouseUp: Cannot obtain dante information to remove link. Abort!");
        return false;
    }

    if (auto* physical = device->mappedPhysicalDevice; physical != nullptr && physical->XisDanteCapable())
        physical->XconfigClearDeviceReceiveChannel (link->destIndex);

    link->changeState = 1;
    link->sendChangeMessage();
    return true;
}

void XGUISystemDanteConnectionDetailLink::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        XrequestRemoval();
}

void XGUISystemDanteConnectionDetailLink::xsetEndsHover (bool hover)
{
    auto* link = XgetLinkModel();

    if (link == nullptr)
        return;

    auto set = [hover] (XIO* point)
    {
        if (auto* detail = dynamic_cast<XSystemDanteConnectionDetailIO*> (point); detail != nullptr && detail->highlighted != hover)
        {
            detail->highlighted = hover;
            detail->sendChangeMessage();
        }
    };

    if (auto* source = link->sourceComponent)
    {
        auto& points = linkBehavior == QueltaLinkBehaviorInOut ? source->inputPoints : source->outputPoints;

        if (juce::isPositiveAndBelow (link->sourceIndex, points.size()))
            set (points[link->sourceIndex]);
    }

    if (auto* destination = link->destComponent; destination != nullptr && juce::isPositiveAndBelow (link->destIndex, destination->inputPoints.size()))
        set (destination->inputPoints[link->destIndex]);
}

void XGUISystemDanteConnectionDetailLink::mouseEnter (const juce::MouseEvent&)
{
    xsetEndsHover (true);
}

void XGUISystemDanteConnectionDetailLink::mouseExit (const juce::MouseEvent&)
{
    xsetEndsHover (false);
}
