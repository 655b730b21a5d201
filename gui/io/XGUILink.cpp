#include "gui/io/XGUILink.h"
#include "foundation/XFastCast.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUICanvasHost.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/blocks/XGUIThumb.h"
#include "gui/io/XGUIIO.h"
#include "model/core/QueltaPropertyID.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"

bool XGUILink::C_splittingLink = false;
bool XGUILink::C_movingSingleCorner = false;

namespace
{
    void xlog (XLogLevel level, const juce::String& text)   { XLogger::Xlog (level, text); }

    /** Anchors are cut down to the lattice, corners rounded to the nearest lattice line. */
    int xcut (int v) noexcept     { return v / 10 * 10; }
    int xround (int v) noexcept   { return (v + 5) / 10 * 10; }

    bool xbetween (int v, int a, int b) noexcept   { return juce::jmin (a, b) <= v && v <= juce::jmax (a, b); }
    bool xstrictlyBetween (int v, int a, int b) noexcept   { return juce::jmin (a, b) < v && v < juce::jmax (a, b); }

    constexpr int C_menuBreakIntoTag = 110;
    constexpr int C_menuResumeNormal = 111;
    constexpr int C_menuDelete = 40;
    constexpr int C_tagTitleLiteral = 430;
    constexpr int C_tagPromptLiteral = 431;
    constexpr int C_tagUsedLiteral = 432;
    constexpr int C_tagBlankLiteral = 528;
    constexpr int C_tagStub = 10;
    constexpr int C_tagHitLength = 60;
}

XGUILink::XGUILink (XComponent* modelToShow)
    : XGUIComponent (modelToShow)
{
}

XGUILink::~XGUILink()
{
    sourceTagLabel.reset();
    destTagLabel.reset();

    for (auto& thumb : thumbs)
        thumb.reset();
}

XLink* XGUILink::XgetLinkModel() const noexcept
{
    return XfastCast<XLink> (model);
}

XGUICanvasHost* XGUILink::XgetHost()
{
    return XGUICanvasHost::XfindHost (XgetGUIContainerComponent());
}

XGUIIO* XGUILink::XgetSourcePointView() const
{
    if (sourceBlock == nullptr)
        return nullptr;

    auto& views = linkBehavior == QueltaLinkBehaviorInOut ? sourceBlock->inputViews : sourceBlock->outputViews;
    return sourceIndex >= 0 && sourceIndex < views.size() ? views.getUnchecked (sourceIndex) : nullptr;
}

XGUIIO* XGUILink::XgetDestinationPointView() const
{
    if (destBlock == nullptr)
        return nullptr;

    return destIndex >= 0 && destIndex < destBlock->inputViews.size() ? destBlock->inputViews.getUnchecked (destIndex) : nullptr;
}

void XGUILink::xnotify (const std::function<void (XGUIComponentListener&)>& call)
{
    XnotifyListeners ([&call] (XGUIComponentListener& l) { call (l); });
}

//==============================================================================
void XGUILink::XobjectInitialize()
{
    setFill (juce::Colours::transparentBlack);
    loopShown = false;
    xapplyStroke();
    setInterceptsMouseClicks (true, false);
    setAlwaysOnTop (true);

    wholeWire = startSelected = endSelected = false;
    cornerSelected.fill (false);
    routeKind = 0;
    cornerCount = 0;
    cornerX.fill (0);
    cornerY.fill (0);
    isTag = false;
    tagName.clear();
    routed = false;
    savedRoute = {};
    moveStart = {};
    sourceTagLabel.reset();
    destTagLabel.reset();

    for (auto& thumb : thumbs)
        thumb.reset();

    sourceBlock = destBlock = nullptr;

    if (auto* link = XgetLinkModel())
    {
        sourceComponentID = link->sourceComponentID;
        destComponentID = link->destComponentID;
        sourceIndex = link->sourceIndex;
        destIndex = link->destIndex;
    }
    else
    {
        sourceComponentID = destComponentID = 0;
        sourceIndex = destIndex = 0;
    }

    XGUIComponent::XobjectInitialize();
}

void XGUILink::XobjectClone (XBaseObject*, bool)
{
    xlog (XLogLevelError, "XGUILink::XobjectClone: Does NOT support object clone for GUI Link!");
}

void XGUILink::xapplyStroke (bool pathChanged)
{
    // Loop highlight first, then a whole-wire selection, then the wire's own colour.
    if (loopShown)
    {
        strokeColour = juce::Colours::red;
        strokeThickness = 4.0f;
    }
    else if (selected && wholeWire)
    {
        strokeColour = XGUIConstant::C_highlightedLinkColour;
        strokeThickness = 4.0f;
    }
    else
    {
        strokeColour = xnormalColour();
        strokeThickness = 1.0f;
    }

    setStrokeFill (juce::FillType (strokeColour));

    // A wire just made has no path yet and is stroked once it gets one. Stroking its empty path
    // cost the toolkit a 16 kB scratch block each time, left between the wires' own blocks: for
    // the 2,000 wires of a large project that was megabytes of new heap touched, a good part of
    // a first open.
    const juce::PathStrokeType type (path.isEmpty() ? 0.0f : strokeThickness);

    if (! pathChanged && type == strokeType)
        return;

    // The outline waits for the first paint; the bounds are fitted now, as the toolkit's
    // strokeChanged would.
    strokeType = type;
    strokePath.clear();
    outlineStale = true;
    setBoundsToEnclose (getDrawableBounds());
    repaint();
}

void XGUILink::xmakeOutline() const
{
    if (! outlineStale)
        return;

    outlineStale = false;
    auto& outline = const_cast<juce::Path&> (strokePath);
    outline.clear();
    strokeType.createStrokedPath (outline, path, {}, 4.0f);
}

juce::Rectangle<float> XGUILink::getDrawableBounds() const
{
    if (! isStrokeVisible())
        return path.getBounds();

    if (! outlineStale)
        return strokePath.getBounds();

    // A mitred joint reaches at most three widths past the end of its segment (the toolkit's
    // limit), so this encloses any outline of the route.
    const auto thickness = strokeType.getStrokeThickness();
    return path.getBounds().expanded (thickness * 3.5f + 1.0f);
}

void XGUILink::paint (juce::Graphics& g)
{
    xmakeOutline();
    juce::DrawablePath::paint (g);
}

//==============================================================================
void XGUILink::XtriggerContainerAutoSelectNewComponent (bool)
{
    xlog (XLogLevelError, "XGUILink::XtriggerContainerAutoSelectNewComponent: Should not be called. Programming error!");
}

void XGUILink::XtriggerContainerMultiObjectUndo (bool)
{
    xlog (XLogLevelError, "XGUILink::XtriggerContainerMultiObjectUndo: Should not be called. Programming error!");
}

void XGUILink::XtriggerContainerSelect()
{
    cornerSelected.fill (true);
    xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
    xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkSingleSelectRequestHandler (this); });
    xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
}

void XGUILink::XtriggerContainerToggleSelect()
{
    cornerSelected.fill (true);
    xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
    xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkToggleSelectRequestHandler (this); });
    xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
}

void XGUILink::XtriggerContainerStartMultipleSelect()
{
    xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
}

void XGUILink::XtriggerContainerMulitpleSelect()
{
    xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkMultipleSelectRequestHandler (this); });
}

void XGUILink::XtriggerContainerEndMultipleSelect()
{
    xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
}

void XGUILink::XtriggerContainerDeSelect()
{
    cornerSelected.fill (false);
    xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
    xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkDeSelectRequestHandler (this); });
    xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
}

//==============================================================================
void XGUILink::XinstantiateGUIChildObject()
{
    XobtainDataFromModel();

    if (routeKind == 0)
        xautoRouteLink();

    XupdatePathPosition();
}

void XGUILink::XrefreshGUIObject()
{
    XfollowBlocks();
}

void XGUILink::XfollowBlocks()
{
    const auto startDone = XupdateStartPointPosition();
    const auto endDone = XupdateEndPointPosition();

    if (! startDone && ! endDone)
        XupdatePathPosition();
}

XComponent* XGUILink::XgetGUIContainerComponent()
{
    if (cachedContainer == nullptr)
        if (auto* owner = XfastCast<XGUIComponent> (parent))
            cachedContainer = owner->XgetGUIContainerComponent();

    return cachedContainer;
}

void XGUILink::XsetSelectState (bool state)
{
    if (state == selected)
        return;

    XGUIComponent::XsetSelectState (state);

    if (state)
    {
        wholeWire = true;

        for (int i = 0; i < cornerCount; ++i)
            if (! cornerSelected[(size_t) i])
                wholeWire = false;
    }
    else
    {
        cornerSelected.fill (false);
        wholeWire = false;
    }

    xsetThumbVisible (state);
    xapplyStroke();
}

void XGUILink::XupdateToDataModel()
{
    auto* link = XgetLinkModel();

    if (link == nullptr)
        return;

    link->startX = startX;
    link->startY = startY;
    link->endX = endX;
    link->endY = endY;
    link->routeType = routeKind;
    link->bendCount = (routeKind >= 2 && routeKind <= 4) ? 2 * routeKind - 2 : 0;
    link->behaviour = linkBehavior;
    link->bendsDefined = routed;

    for (int i = 0; i < juce::jlimit (0, C_maxCorners, cornerCount); ++i)
    {
        link->bendX[i] = cornerX[(size_t) i];
        link->bendY[i] = cornerY[(size_t) i];
    }
}

void XGUILink::XobtainDataFromModel()
{
    auto* link = XgetLinkModel();

    if (link == nullptr)
        return;

    sourceComponentID = link->sourceComponentID;
    destComponentID = link->destComponentID;
    sourceIndex = link->sourceIndex;
    destIndex = link->destIndex;
    linkBehavior = link->behaviour;
    startX = link->startX;
    startY = link->startY;
    endX = link->endX;
    endY = link->endY;
    routed = link->bendsDefined;

    // A route read from a file is used only when its kind and corner count agree; anything
    // else is routed afresh rather than drawn through corners that were never there.
    const auto kind = link->routeType;
    const auto count = link->bendCount;
    const auto consistent = (kind == 0 && count == 0) || (kind == 1 && count == 0)
                            || (kind >= 2 && kind <= 4 && count == 2 * kind - 2);

    if (consistent)
    {
        routeKind = kind;
        cornerCount = count;

        for (int i = 0; i < C_maxCorners; ++i)
        {
            cornerX[(size_t) i] = link->bendX[i];
            cornerY[(size_t) i] = link->bendY[i];
        }
    }
    else
    {
        xlog (XLogLevelWarning, "XGUILink::XobtainDataFromModel: Invalid route kind " + juce::String (kind) + " with "
                                    + juce::String (count) + " corners. The wire is routed again.");
        routeKind = 0;
        cornerCount = 0;
        routed = false;
    }

    if (linkBehavior != QueltaLinkBehaviorNormal && linkBehavior != QueltaLinkBehaviorInOut)
        xlog (XLogLevelWarning, "XGUILink::XobtainDataFromModel: Invalid link behaviour " + juce::String ((int) linkBehavior));

    isTag = link->isTag;
    tagName = link->tagName;

    originX = juce::jmin (startX, endX);
    originY = juce::jmin (startY, endY);

    for (int i = 0; i < cornerCount; ++i)
    {
        originX = juce::jmin (originX, cornerX[(size_t) i]);
        originY = juce::jmin (originY, cornerY[(size_t) i]);
    }

    if (isTag)
    {
        for (auto* label : { sourceTagLabel.get(), destTagLabel.get() })
            if (label != nullptr)
            {
                label->setText (tagName, juce::dontSendNotification);
                label->setTooltip (tagName);
            }
    }

    xsetThumbVisible (selected);
}

//==============================================================================
// Attaching and detaching

void XGUILink::XdisconnectGUIComponent()
{
    if (destBlock != nullptr)
    {
        auto* view = destIndex >= 0 && destIndex < destBlock->inputViews.size() ? destBlock->inputViews.getUnchecked (destIndex) : nullptr;

        // The far end files the wire by its own behaviour, as XreConnectGUILinks connected it:
        // an in-out point among its in-out destinations (also an output's ordinary wire), an
        // input as its input wire (also an in-out point's wire). Taking it off by the wire's
        // kind instead would leave a dangling wire behind on a mixed pair.
        if (view != nullptr && view->ioBehavior == QueltaIOBehaviorInOut)
        {
            if (! view->XremoveInOutDestLink (this))
            {
                xlog (XLogLevelError, "XGUIIO::XremoveInOutDestLink: Cannot remove input and output link");
                xlog (XLogLevelError, "XGUIConnectivityComponent::XdisconnectInOutDestPoint: Error disconnecting Output Point index:" + juce::String (destIndex));
            }
        }
        else if (view != nullptr)
        {
            view->XremoveInputLink (this);      // only when the point's input wire is this one
        }
        else if (linkBehavior == QueltaLinkBehaviorInOut)
        {
            xlog (XLogLevelError, "XGUIConnectivityComponent::XdisconnectInOutDestPoint: Error disconnecting Output Point index:" + juce::String (destIndex));
        }
        else
        {
            xlog (XLogLevelError, "XGUIConnectivityComponent::XdisconnectInputPoint: Error disconnecting Input Point index:" + juce::String (destIndex));
        }
    }

    destBlock = nullptr;
    destComponentID = 0;
    destIndex = 0;

    if (sourceBlock != nullptr)
    {
        const auto inOut = linkBehavior == QueltaLinkBehaviorInOut;
        auto& views = inOut ? sourceBlock->inputViews : sourceBlock->outputViews;
        auto* view = sourceIndex >= 0 && sourceIndex < views.size() ? views.getUnchecked (sourceIndex) : nullptr;
        const auto removed = view != nullptr && (inOut ? view->XremoveInOutSourceLink (this) : view->XremoveOutputLink (this));

        if (! removed)
        {
            if (view != nullptr)
                xlog (XLogLevelError, inOut ? "XGUIIO::XremoveInOutSourceLink: Cannot remove input and output link"
                                            : "XGUIIO::XremoveOutputLink: Cannot remove output link");

            xlog (XLogLevelError, juce::String (inOut ? "XGUIConnectivityComponent::XdisconnectInOutSourcePoint: Error disconnecting Output Point index:"
                                                      : "XGUIConnectivityComponent::XdisconnectOutputPoint: Error disconnecting Output Point index:")
                                      + juce::String (sourceIndex));
        }
    }

    sourceBlock = nullptr;
    sourceComponentID = 0;
    sourceIndex = 0;
}

bool XGUILink::XreConnectGUILinks()
{
    auto* host = XgetHost();

    if (host == nullptr)
    {
        xlog (XLogLevelError, "XGUILink::XreConnectGUILinks: Error connecting GUI link. No editor found!");
        return false;
    }

    auto* link = XgetLinkModel();

    if (link != nullptr)
    {
        sourceComponentID = link->sourceComponentID;
        sourceIndex = link->sourceIndex;
        linkBehavior = link->behaviour;
    }

    if (sourceComponentID != 0)
    {
        if (auto* block = XfastCast<XGUIConnectivityComponent> (host->XgetChildComponent (sourceComponentID)))
        {
            if (sourceBlock != nullptr && sourceBlock != block)
                xlog (XLogLevelWarning, "XGUILink::XreConnectGUILinks: Reconnecting with a different source object");

            sourceBlock = block;
        }
    }

    if (link != nullptr)
        destComponentID = link->destComponentID;

    auto* block = destComponentID != 0 ? XfastCast<XGUIConnectivityComponent> (host->XgetChildComponent (destComponentID)) : nullptr;

    if (block == nullptr)
        return true;

    if (destBlock != nullptr && destBlock != block)
        xlog (XLogLevelWarning, "XGUILink::XreConnectGUILinks: Reconnecting with a different destination object");

    const auto index = link != nullptr ? link->destIndex : destIndex;
    auto* view = index >= 0 && index < juce::jmin (block->inputCount, block->inputViews.size()) ? block->inputViews.getUnchecked (index) : nullptr;

    if (view == nullptr)
    {
        xlog (XLogLevelError, "XGUILink::XreConnectGUILinks: Input point index Not found for ID :" + juce::String (destComponentID));
        return false;
    }

    destIndex = index;

    if (view->ioBehavior == QueltaIOBehaviorInOut)
    {
        if (! block->XconnectInOutDestPoint (index, this))
        {
            xlog (XLogLevelError, "XGUILink::XreConnectGUILinks: Error connecting inout for destination object :" + juce::String (destComponentID));
            return false;
        }
    }
    else if (view->ioBehavior == QueltaIOBehaviorInput)
    {
        if (! block->XconnectInputPoint (index, this))
        {
            xlog (XLogLevelError, "XGUILink::XreConnectGUILinks: Error connecting inputs for destination object :" + juce::String (destComponentID));
            return false;
        }
    }
    else
    {
        xlog (XLogLevelError, "XGUILink::XreConnectGUILinks: Invlid type. Error connecting inputs for destination ID :" + juce::String (destComponentID));
        return false;
    }

    destBlock = block;
    return true;
}

void XGUILink::XshowLinkLoop (bool highlight)
{
    loopShown = highlight;
    xapplyStroke();
}

//==============================================================================
// Path

void XGUILink::xmakeTagLabel (std::unique_ptr<juce::Label>& label, juce::Component& canvas)
{
    if (label != nullptr)
        return;

    label = std::make_unique<juce::Label>();
    label->setColour (juce::Label::backgroundColourId, selected ? juce::Colours::red : juce::Colours::firebrick);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setText (tagName, juce::dontSendNotification);
    label->setTooltip (tagName);
    label->setJustificationType (juce::Justification::centred);
    label->setFont (juce::Font (9.0f));
    label->setBorderSize ({});
    label->setInterceptsMouseClicks (false, false);
    canvas.addAndMakeVisible (*label);
    label->setAlwaysOnTop (true);
}

void XGUILink::XupdatePathPosition()
{
    originX = juce::jmin (startX, endX);
    originY = juce::jmin (startY, endY);

    auto* host = XgetHost();
    auto* canvas = host != nullptr ? host->XgetCanvasComponent() : nullptr;

    if (canvas == nullptr)
    {
        xlog (XLogLevelError, "XGUILink->XupdatePathPosition : Null container to show label");
        return;
    }

    juce::Path route;

    if (isTag)
    {
        route.startNewSubPath ((float) startX, (float) startY);
        route.lineTo ((float) (startX + C_tagStub), (float) startY);
        route.startNewSubPath ((float) (endX - C_tagStub), (float) endY);
        route.lineTo ((float) endX, (float) endY);

        xmakeTagLabel (sourceTagLabel, *canvas);
        xmakeTagLabel (destTagLabel, *canvas);
        sourceTagLabel->setBounds (startX + C_tagStub, startY - 5, 50, 10);
        destTagLabel->setBounds (endX - 60, endY - 5, 50, 10);
    }
    else
    {
        route.startNewSubPath ((float) startX, (float) startY);

        for (int i = 0; i < juce::jlimit (0, C_maxCorners, cornerCount); ++i)
        {
            route.lineTo ((float) cornerX[(size_t) i], (float) cornerY[(size_t) i]);
            originX = juce::jmin (originX, cornerX[(size_t) i]);
            originY = juce::jmin (originY, cornerY[(size_t) i]);
        }

        route.lineTo ((float) endX, (float) endY);
        sourceTagLabel.reset();
        destTagLabel.reset();
    }

    // The route and its stroke change together and the bounds are fitted once: the toolkit's
    // setPath and setStrokeType would each outline the stroke again.
    path = route.createPathWithRoundedCorners (10.0f);
    xapplyStroke (true);

    if (C_splittingLink || C_movingSingleCorner)
        xupdateThumbPosition();
}

void XGUILink::parentHierarchyChanged()
{
    // Nothing to fit: see the declaration. A wire is stroked, and so fitted, with no parent.
    jassert (dynamic_cast<juce::DrawableComposite*> (getParentComponent()) == nullptr);
}

//==============================================================================
// Routing

bool XGUILink::xgetSourceAnchor (int& ax, int& ay)
{
    if (sourceBlock == nullptr)
        return false;

    if (linkBehavior == QueltaLinkBehaviorNormal)
        return sourceBlock->XgetOutputPointContainerPosition (sourceIndex, ax, ay);

    if (linkBehavior == QueltaLinkBehaviorInOut)
        return sourceBlock->XgetInputPointContainerPosition (sourceIndex, ax, ay);

    return false;
}

bool XGUILink::xgetDestAnchor (int& ax, int& ay)
{
    return destBlock != nullptr && destBlock->XgetInputPointContainerPosition (destIndex, ax, ay);
}

void XGUILink::xsaveRoute()
{
    savedRoute.kind = routeKind;
    savedRoute.x = cornerX;
    savedRoute.y = cornerY;
    savedRoute.count = cornerCount;
    savedRoute.marks = cornerSelected;
}

void XGUILink::xautoRouteLink()
{
    if (sourceBlock == nullptr || destBlock == nullptr)
        return;

    auto* link = XgetLinkModel();

    if (link != nullptr)
        destIndex = link->destIndex;

    int ex = 0, ey = 0;

    if (! destBlock->XgetInputPointContainerPosition (destIndex, ex, ey))
        return;

    endX = ex;
    endY = ey;

    if (link != nullptr)
        sourceIndex = link->sourceIndex;

    int sx = 0, sy = 0;

    if (! xgetSourceAnchor (sx, sy))
        return;

    sx = xcut (sx);
    sy = xcut (sy);
    ex = xcut (ex);
    ey = xcut (ey);
    startX = sx;
    startY = sy;
    endX = ex;
    endY = ey;

    auto routeAgain = true;

    if (routed)
    {
        routeAgain = false;

        if (routeKind == 2 && sy == ey)
        {
            xsaveRoute();
            routeAgain = true;
        }
        else if (routeKind == 1 && sy != ey)
        {
            routeAgain = true;
        }
    }

    if (routeAgain)
    {
        if (sy == ey && sx < ex)
        {
            routeKind = 1;
            cornerCount = 0;
        }
        else if (savedRoute.kind != 0)
        {
            routeKind = savedRoute.kind;
            cornerX = savedRoute.x;
            cornerY = savedRoute.y;
            cornerCount = juce::jlimit (0, C_maxCorners, savedRoute.count);
            cornerSelected = savedRoute.marks;

            if (cornerCount > 0)
            {
                cornerY[0] = sy;
                cornerY[(size_t) cornerCount - 1] = ey;
            }

            savedRoute = {};
        }
        else if (sx < ex)
        {
            int column = 0;

            if (linkBehavior == QueltaLinkBehaviorInOut)
            {
                column = sourceBlock->XgetNextInputVerticalPosition (sx - 20);

                for (int i = 0; i < 32 && std::any_of (destBlock->inputViews.begin(), destBlock->inputViews.end(),
                                                       [column] (XGUIIO* v) { return v != nullptr && v->XisVerticalPositionUsed (column); }); ++i)
                    column = sourceBlock->XgetNextInputVerticalPosition (column);
            }
            else
            {
                column = sourceBlock->XgetNextOutputVerticalPosition (sx + 20);

                for (int i = 0; i < 32 && std::any_of (destBlock->inputViews.begin(), destBlock->inputViews.end(),
                                                       [column] (XGUIIO* v) { return v != nullptr && v->XisVerticalPositionUsed (column); }); ++i)
                    column = sourceBlock->XgetNextOutputVerticalPosition (column);
            }

            routeKind = 2;
            cornerCount = 2;
            cornerX[0] = column; cornerY[0] = sy;
            cornerX[1] = column; cornerY[1] = ey;
        }
        else if (linkBehavior == QueltaLinkBehaviorInOut)
        {
            auto column = destBlock->XgetNextInputVerticalPosition (sx - 20);

            for (int i = 0; i < 32 && std::any_of (sourceBlock->inputViews.begin(), sourceBlock->inputViews.end(),
                                                   [column] (XGUIIO* v) { return v != nullptr && v->XisVerticalPositionUsed (column); }); ++i)
                column = destBlock->XgetNextInputVerticalPosition (column);

            routeKind = 2;
            cornerCount = 2;
            cornerX[0] = column; cornerY[0] = sy;
            cornerX[1] = column; cornerY[1] = ey;
        }
        else
        {
            const auto leaving = sourceBlock->XgetNextOutputVerticalPositionRight (sx + 20);
            const auto above = ey < sy;
            auto rowUsed = [this] (int r)
            {
                return std::any_of (destBlock->inputViews.begin(), destBlock->inputViews.end(),
                                    [r] (XGUIIO* v) { return v != nullptr && v->XisHorizontalPositionUsed (r); });
            };

            auto row = above ? sourceBlock->XgetNextOutputHorizontalPositionAbove (-1)
                             : sourceBlock->XgetNextOutputHorizontalPositionBelow (-1);

            for (int i = 0; i < 32 && rowUsed (row); ++i)
                row = above ? sourceBlock->XgetNextOutputHorizontalPositionAbove (row)
                            : sourceBlock->XgetNextOutputHorizontalPositionBelow (row);

            const auto entering = xstrictlyBetween (row, sy, ey) ? destBlock->XgetNextInputVerticalPositionRight (0)
                                                                 : destBlock->XgetNextInputVerticalPositionLeft (0);
            routeKind = 3;
            cornerCount = 4;
            cornerX[0] = leaving;  cornerY[0] = sy;
            cornerX[1] = leaving;  cornerY[1] = row;
            cornerX[2] = entering; cornerY[2] = row;
            cornerX[3] = entering; cornerY[3] = ey;
        }

        routed = true;
    }

    for (int i = 0; i < C_maxCorners; ++i)
    {
        cornerX[(size_t) i] = xround (cornerX[(size_t) i]);
        cornerY[(size_t) i] = xround (cornerY[(size_t) i]);
    }

    XupdateToDataModel();
}

void XGUILink::xfollowMovedEnd()
{
    if (cornerCount == 2 && startY == endY)
    {
        xsaveRoute();
        xautoRouteLink();
    }
    else if (routeKind == 1 && startY != endY)
    {
        xautoRouteLink();
    }

    XupdatePathPosition();
    XupdateToDataModel();
}

bool XGUILink::XupdateStartPointPosition()
{
    int ax = 0, ay = 0;

    if (! xgetSourceAnchor (ax, ay))
        return false;

    startX = xcut (ax);
    startY = xcut (ay);

    if (cornerCount > 0)
        cornerY[0] = startY;

    xfollowMovedEnd();
    return true;
}

bool XGUILink::XupdateEndPointPosition()
{
    int ax = 0, ay = 0;

    if (! xgetDestAnchor (ax, ay))
        return false;

    endX = xcut (ax);
    endY = xcut (ay);

    if (cornerCount > 0 && cornerCount <= C_maxCorners)
        cornerY[(size_t) cornerCount - 1] = endY;

    xfollowMovedEnd();
    return true;
}

//==============================================================================
// Gestures

bool XGUILink::xisNearEndOrCorner (int cx, int cy) const
{
    auto near = [cx, cy] (int px, int py) { return std::abs (cx - px) <= 5 && std::abs (cy - py) <= 5; };

    if (near (startX, startY) || near (endX, endY))
        return true;

    for (int i = 0; i < cornerCount; ++i)
        if (near (cornerX[(size_t) i], cornerY[(size_t) i]))
            return true;

    return false;
}

bool XGUILink::XhitsCanvasPoint (int cx, int cy) const
{
    if (isTag)
        return (std::abs (cy - startY) <= 5 && startX <= cx && cx <= startX + C_tagHitLength)
            || (std::abs (cy - endY) <= 5 && endX - C_tagHitLength <= cx && cx <= endX);

    if (cornerCount == 0)
        return std::abs (cy - startY) <= 3 && xbetween (cx, startX, endX);

    auto horizontal = [cx, cy] (int y0, int xa, int xb)
    {
        return std::abs (cy - y0) <= 3 && juce::jmin (xa, xb) - 3 <= cx && cx <= juce::jmax (xa, xb) + 3;
    };

    auto vertical = [cx, cy] (int x0, int ya, int yb)
    {
        return std::abs (cx - x0) <= 3 && juce::jmin (ya, yb) - 3 <= cy && cy <= juce::jmax (ya, yb) + 3;
    };

    const auto last = juce::jlimit (0, C_maxCorners, cornerCount) - 1;

    if (horizontal (startY, startX, cornerX[0]) || horizontal (endY, cornerX[(size_t) last], endX))
        return true;

    for (int i = 0; i < last; ++i)
    {
        const auto a = (size_t) i, b = (size_t) i + 1;

        if (i % 2 == 0 ? vertical (cornerX[a], cornerY[a], cornerY[b]) : horizontal (cornerY[a], cornerX[a], cornerX[b]))
            return true;
    }

    return false;
}

bool XGUILink::hitTest (int lx, int ly)
{
    const auto cx = lx + getX();
    const auto cy = ly + getY();

    if (! XhitsCanvasPoint (cx, cy))
        return false;

    auto* host = XgetHost();
    const auto splitPossible = ! isTag && host != nullptr && host->XgetNumSelectedLinks() == 1
                               && routeKind >= 1 && routeKind <= 3 && ! xisNearEndOrCorner (cx, cy);
    auto atCorner = false;

    for (int i = 0; i < cornerCount; ++i)
        if (std::abs (cx - cornerX[(size_t) i]) <= 5 && std::abs (cy - cornerY[(size_t) i]) <= 5)
            atCorner = true;

    if (splitPossible)
        setMouseCursor (XGUIConstant::XgetCopyCursor());
    else if (atCorner || wholeWire)
        setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);

    return true;
}

void XGUILink::mouseDown (const juce::MouseEvent& event)
{
    const auto& mods = event.mods;

    if (mods.isPopupMenu())
    {
        xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
        xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkSingleSelectRequestHandler (this); });
        xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });

        juce::PopupMenu menu;

        if (! XpreparePopup (&menu))
            return;

        juce::Component::SafePointer<juce::Component> weak (this);
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                            [weak] (int result)
                            {
                                if (auto* component = weak.getComponent())
                                    XpopupMenuCallback (result, XfastCast<XGUILink> (component));
                            });
        return;
    }

    if (! mods.isLeftButtonDown())
        return;

    const auto canvasPoint = event.getEventRelativeTo (getParentComponent() != nullptr ? getParentComponent() : this).getPosition();
    const auto cx = getParentComponent() != nullptr ? canvasPoint.x : event.x + getX();
    const auto cy = getParentComponent() != nullptr ? canvasPoint.y : event.y + getY();

    if (mods.isCtrlDown() || mods.isCommandDown())
    {
        cornerSelected.fill (! selected);
        xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
        xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkToggleSelectRequestHandler (this); });
        xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
    }
    else
    {
        auto hit = false;

        for (int i = 0; i < C_maxCorners; ++i)
        {
            const auto near = i < cornerCount && std::abs (cx - cornerX[(size_t) i]) <= 5 && std::abs (cy - cornerY[(size_t) i]) <= 5;
            cornerSelected[(size_t) i] = near;
            hit = hit || near;
        }

        if (hit)
        {
            C_splittingLink = true;
            xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
            xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkSingleSelectRequestHandler (this); });
            xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
            xnotify ([] (XGUIComponentListener& l) { l.XguiComponentStartMoveResizeRequestHandler(); });
            C_movingSingleCorner = true;
            xsetThumbVisible (true);
        }
        else
        {
            cornerSelected.fill (true);
            xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
            xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkSingleSelectRequestHandler (this); });
            xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
        }
    }

    pressX = xround (cx);
    pressY = xround (cy);
}

void XGUILink::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    const auto dx = juce::roundToInt (event.position.x - event.mouseDownPosition.x);
    const auto dy = juce::roundToInt (event.position.y - event.mouseDownPosition.y);

    if (C_splittingLink)
    {
        xnotify ([dx, dy] (XGUIComponentListener& l) { l.XguiComponentDragRequestHandler (dx, dy, 0, 0); });
        return;
    }

    auto* host = XgetHost();

    if (host == nullptr || host->XgetNumSelectedLinks() != 1 || routeKind < 1 || routeKind > 3)
        return;

    if (std::abs (dx) <= 5 && std::abs (dy) <= 5)
        return;

    if (xisNearEndOrCorner (pressX, pressY))
        return;

    if (xsplitLink (pressX, pressY, xround (pressX + dx), xround (pressY + dy)))
    {
        C_splittingLink = true;
        xsetThumbVisible (true);
        xnotify ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
        xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkMultipleSelectRequestHandler (this); });
        xnotify ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
        xnotify ([] (XGUIComponentListener& l) { l.XguiComponentStartMoveResizeRequestHandler(); });
    }
}

void XGUILink::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown() && C_splittingLink)
    {
        C_splittingLink = false;
        xnotify ([] (XGUIComponentListener& l) { l.XguiComponentEndMoveResizeRequestHandler(); });
        pressX = pressY = 0;
    }

    C_movingSingleCorner = false;
}

bool XGUILink::xsplitLink (int px, int py, int tx, int ty)
{
    if (routeKind == 0 || routeKind == 4 || routeKind < 0 || routeKind > 4)
        return false;

    int selectedCorner = -1;

    if (routeKind == 1)
    {
        if (py != startY || ! xstrictlyBetween (px, startX, endX))
            return false;

        cornerX[0] = px; cornerY[0] = py;
        cornerX[1] = px; cornerY[1] = ty;
        cornerX[2] = tx; cornerY[2] = ty;
        cornerX[3] = tx; cornerY[3] = py;
        cornerCount = 4;
        routeKind = 3;
        selectedCorner = 2;
    }
    else
    {
        const auto count = cornerCount;
        int position = -1;
        bool verticalSegment = false;

        if (py == startY && xstrictlyBetween (px, startX, cornerX[0]))
            position = 0;
        else if (py == endY && xstrictlyBetween (px, cornerX[(size_t) count - 1], endX))
            position = count;
        else
            for (int i = 0; i + 1 < count; ++i)
            {
                const auto a = (size_t) i, b = (size_t) i + 1;

                if (i % 2 == 1 && py == cornerY[a] && xstrictlyBetween (px, cornerX[a], cornerX[b]))
                {
                    position = i + 1;
                    verticalSegment = false;
                }
                else if (i % 2 == 0 && px == cornerX[a] && xstrictlyBetween (py, cornerY[a], cornerY[b]))
                {
                    position = i + 1;
                    verticalSegment = true;
                }
            }

        if (position < 0 || count + 2 > C_maxCorners)
            return false;

        for (int k = count - 1; k >= position; --k)
        {
            cornerX[(size_t) k + 2] = cornerX[(size_t) k];
            cornerY[(size_t) k + 2] = cornerY[(size_t) k];
        }

        const auto p = (size_t) position;

        if (position == 0)
        {
            cornerX[0] = px; cornerY[0] = py;
            cornerX[1] = px; cornerY[1] = ty;
            cornerY[2] = ty;
            selectedCorner = 1;
        }
        else if (position == count)
        {
            cornerY[p - 1] = ty;
            cornerX[p] = px;     cornerY[p] = ty;
            cornerX[p + 1] = px; cornerY[p + 1] = py;
            selectedCorner = position;
        }
        else if (verticalSegment)
        {
            cornerX[p] = px;     cornerY[p] = py;
            cornerX[p + 1] = tx; cornerY[p + 1] = py;
            cornerX[p + 2] = tx;
            selectedCorner = ((px < tx && startX < endX) || (tx < px && endX < startX)) ? position + 1 : position;
        }
        else
        {
            cornerX[p] = px;     cornerY[p] = py;
            cornerX[p + 1] = px; cornerY[p + 1] = ty;
            cornerY[p + 2] = ty;
            selectedCorner = ((py < ty && startY < endY) || (ty < py && endY < startY)) ? position + 1 : position;
        }

        cornerCount = count + 2;
        routeKind = routeKind + 1;
    }

    cornerSelected.fill (false);
    cornerSelected[(size_t) selectedCorner] = true;
    XupdatePathPosition();
    return true;
}

void XGUILink::XcalculateBoundingBox (int& left, int& top, int& right, int& bottom, int&, int&, int&, int&)
{
    if (startSelected)
    {
        left = juce::jmin (left, startX);
        top = juce::jmin (top, startY);
    }

    if (endSelected)
    {
        right = juce::jmax (right, endX);
        bottom = juce::jmax (bottom, endY);
    }

    for (int i = 0; i < cornerCount; ++i)
        if (cornerSelected[(size_t) i])
        {
            left = juce::jmin (left, cornerX[(size_t) i]);
            top = juce::jmin (top, cornerY[(size_t) i]);
        }
}

bool XGUILink::XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside)
{
    auto inside = [=] (int px, int py) { return left <= px && px <= right && top <= py && py <= bottom; };
    auto taken = false;

    // Segments are read from their first to their second end, as the band crosses them.
    auto rangeHit = [] (int edgeA, int edgeB, int from, int to)
    {
        return (from <= edgeA && edgeA <= to) || (from <= edgeB && edgeB <= to);
    };

    if (cornerCount == 0)
    {
        taken = (inside (startX, startY) && inside (endX, endY))
             || (! fullyInside && top <= startY && startY <= bottom && rangeHit (left, right, startX, endX));
    }
    else
    {
        auto anyInside = false;

        for (int i = 0; i < cornerCount; ++i)
            if (inside (cornerX[(size_t) i], cornerY[(size_t) i]))
            {
                cornerSelected[(size_t) i] = true;
                anyInside = true;
            }

        if (fullyInside || anyInside)
        {
            taken = anyInside;
        }
        else
        {
            const auto last = (size_t) cornerCount - 1;
            auto crossed = (top <= startY && startY <= bottom && rangeHit (left, right, startX, cornerX[0]))
                        || (top <= endY && endY <= bottom && rangeHit (left, right, cornerX[last], endX));

            for (int i = 0; ! crossed && i + 1 < cornerCount; ++i)
            {
                const auto a = (size_t) i, b = (size_t) i + 1;

                if (i % 2 == 1)
                    crossed = top <= cornerY[a] && cornerY[a] <= bottom && rangeHit (left, right, cornerX[a], cornerX[b]);
                else
                    crossed = left <= cornerX[a] && cornerX[a] <= right && rangeHit (top, bottom, cornerY[a], cornerY[b]);
            }

            if (crossed)
                cornerSelected.fill (true);

            taken = crossed;
        }
    }

    if (taken)
        xnotify ([this] (XGUIComponentListener& l) { l.XguiLinkMultipleSelectRequestHandler (this); });

    return taken;
}

void XGUILink::XstartMoveResize()
{
    xhideShowThumbs (false);
    moveStart.valid = true;
    moveStart.startX = startX;
    moveStart.startY = startY;
    moveStart.endX = endX;
    moveStart.endY = endY;
    moveStart.x = cornerX;
    moveStart.y = cornerY;

    if (auto* link = XgetLinkModel())
    {
        sourceIndex = link->sourceIndex;
        destIndex = link->destIndex;
    }

    moveStart.sourceIndex = sourceIndex;
    moveStart.destIndex = destIndex;
}

void XGUILink::XdragMoveResize (int dx, int dy, int, int, bool apply)
{
    if (cornerCount == 0 || ! moveStart.valid)
        return;

    const auto last = cornerCount - 1;
    auto moved = false;

    if (cornerSelected[0])
    {
        cornerX[0] = moveStart.x[0] + dx;

        if (cornerCount > 1 && ! cornerSelected[1])
            cornerX[1] = cornerX[0];

        moved = true;
    }

    for (int k = 1; k <= last; ++k)
    {
        const auto ku = (size_t) k;

        if (! cornerSelected[ku])
            continue;

        moved = true;
        cornerX[ku] = moveStart.x[ku] + dx;
        const auto xPartner = (k % 2 == 1) ? k - 1 : k + 1;

        if (xPartner >= 0 && xPartner <= last && ! cornerSelected[(size_t) xPartner])
            cornerX[(size_t) xPartner] = cornerX[ku];

        if (k != last)
        {
            cornerY[ku] = moveStart.y[ku] + dy;
            const auto yPartner = (k % 2 == 1) ? k + 1 : k - 1;

            if (yPartner >= 0 && yPartner <= last && ! cornerSelected[(size_t) yPartner])
                cornerY[(size_t) yPartner] = cornerY[ku];
        }
    }

    cornerY[0] = startY;
    cornerY[(size_t) last] = endY;

    if (moved && apply)
        XupdatePathPosition();
}

void XGUILink::XendMoveResize()
{
    if (auto* link = XgetLinkModel(); link != nullptr && moveStart.valid)
    {
        auto changed = startX != moveStart.startX || startY != moveStart.startY || endX != moveStart.endX || endY != moveStart.endY
                       || cornerX != moveStart.x || cornerY != moveStart.y;

        if (changed)
            link->XpropagateParentModifiedState (true);
    }

    if (routeKind != 1)
    {
        auto allLevel = startY == endY;

        for (int i = 0; allLevel && i < cornerCount; ++i)
            allLevel = cornerY[(size_t) i] == startY;

        if (allLevel)
        {
            cornerCount = 0;
            routeKind = 1;
            XupdatePathPosition();
        }
        else if (cornerCount > 2)
        {
            auto removed = false;

            for (int i = 0; i < cornerCount - 2; ++i)
            {
                const auto a = (size_t) i;
                const auto same = (i % 2 == 1) ? (cornerY[a] == cornerY[a + 1] && cornerY[a + 1] == cornerY[a + 2])
                                               : (cornerX[a] == cornerX[a + 1] && cornerX[a + 1] == cornerX[a + 2]);

                if (! same)
                    continue;

                for (int k = i + 1; k + 2 < cornerCount; ++k)
                {
                    cornerX[(size_t) k] = cornerX[(size_t) k + 2];
                    cornerY[(size_t) k] = cornerY[(size_t) k + 2];
                    cornerSelected[(size_t) k] = cornerSelected[(size_t) k + 2];
                }

                cornerCount -= 2;
                removed = true;
            }

            if (removed)
            {
                routeKind = cornerCount / 2 + 1;
                XupdatePathPosition();
            }
        }
    }

    XupdateToDataModel();
    xhideShowThumbs (true);
    xupdateThumbPosition();
    moveStart = {};
}

void XGUILink::XperformThumbAction (QueltaThumbType, QueltaThumbAction action, double dx, double dy, int)
{
    switch (action)
    {
        case QueltaThumbActionStart:
            xnotify ([] (XGUIComponentListener& l) { l.XguiComponentStartMoveResizeRequestHandler(); });
            break;
        case QueltaThumbActionEnd:
            xnotify ([] (XGUIComponentListener& l) { l.XguiComponentEndMoveResizeRequestHandler(); });
            break;
        case QueltaThumbActionDrag:
        {
            const auto ix = (int) dx, iy = (int) dy;
            xnotify ([ix, iy] (XGUIComponentListener& l) { l.XguiComponentDragRequestHandler (ix, iy, 0, 0); });
            break;
        }
        default:
            xlog (XLogLevelError, "XGUILink->XperformThumbAction : Invalid Thumb action:" + juce::String ((int) action));
            break;
    }
}

//==============================================================================
// Thumbs

void XGUILink::xsetThumbVisible (bool visible)
{
    auto* host = XgetHost();
    auto* canvas = host != nullptr ? host->XgetCanvasComponent() : nullptr;

    if (canvas == nullptr)
    {
        if (visible)
            xlog (XLogLevelError, "XGUILink->xsetThumbVisible : Null container to show Thumb");

        return;
    }

    if (isTag)
    {
        for (auto& thumb : thumbs)
            thumb.reset();

        for (auto* label : { sourceTagLabel.get(), destTagLabel.get() })
            if (label != nullptr)
                label->setColour (juce::Label::backgroundColourId, visible ? juce::Colours::red : juce::Colours::firebrick);

        return;
    }

    // A thumb that drives the gesture under way stays: deleting it inside its own mouse
    // handler would pull the floor away.
    if (! C_splittingLink && ! C_movingSingleCorner)
        for (auto& thumb : thumbs)
            thumb.reset();

    if (! visible)
    {
        for (auto& thumb : thumbs)
            if (thumb != nullptr)
                thumb->setVisible (false);

        return;
    }

    for (int i = 0; i < juce::jlimit (0, C_maxCorners, cornerCount); ++i)
    {
        auto& thumb = thumbs[(size_t) i];

        if (thumb == nullptr)
        {
            thumb = std::make_unique<XGUIThumb> (QueltaThumbFreeMove, juce::Colours::red, 8, 8, this);
            thumb->index = i;
            canvas->addChildComponent (*thumb);
        }

        thumb->XsetThumbPosition (cornerX[(size_t) i] - 4, cornerY[(size_t) i] - 4);
        thumb->setVisible (cornerSelected[(size_t) i]);
    }
}

void XGUILink::xupdateThumbPosition()
{
    for (int i = 0; i < C_maxCorners; ++i)
    {
        auto& thumb = thumbs[(size_t) i];

        if (thumb == nullptr)
            continue;

        if (i >= cornerCount)
        {
            thumb->setVisible (false);
            continue;
        }

        thumb->setVisible (cornerSelected[(size_t) i]);
        thumb->XsetThumbPosition (cornerX[(size_t) i] - 4, cornerY[(size_t) i] - 4);
    }
}

void XGUILink::xhideShowThumbs (bool show)
{
    for (int i = 0; i < C_maxCorners; ++i)
        if (auto& thumb = thumbs[(size_t) i]; thumb != nullptr)
            thumb->setVisible (show && i < cornerCount && cornerSelected[(size_t) i]);
}

//==============================================================================
// Popup menu and wire tags

XGUIIO* XGUILink::xsourcePointOfModel() const
{
    return XgetSourcePointView();
}

bool XGUILink::xsourceIsOutputToInput() const
{
    auto* link = XgetLinkModel();

    if (link == nullptr)
        return false;

    auto* source = link->XgetSourcePoint();
    auto* destination = link->XgetDestinationPoint();
    return source != nullptr && destination != nullptr && source->direction == QueltaIOBehaviorOutput
           && destination->direction == QueltaIOBehaviorInput;
}

bool XGUILink::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu == nullptr || operatingMode == QueltaGUIOperatingModeControl || ! dragAndDrop)
        return true;

    auto* host = XgetHost();

    if (host != nullptr && host->XgetNumSelectedLinks() == 1 && xsourceIsOutputToInput())
    {
        if (isTag)
            menu->addItem (C_menuResumeNormal, XLabelText::XgetText (888));
        else
            menu->addItem (C_menuBreakIntoTag, XLabelText::XgetText (887));

        menu->addSeparator();
    }

    menu->addItem (C_menuDelete, XLabelText::XgetText (89));
    return true;
}

void XGUILink::XpopupMenuCallback (int result, XGUILink* wire)
{
    if (wire != nullptr)
        wire->XperformPopupAction (result);
}

void XGUILink::xapplyTagName (const juce::String& name)
{
    auto* link = XgetLinkModel();

    if (link == nullptr)
        return;

    link->isTag = true;
    link->tagName = name;
    link->XpropagateParentModifiedState (true);
    link->sendSynchronousChangeMessage();
}

void XGUILink::xaskTagName()
{
    auto* link = XgetLinkModel();
    juce::String name;

    if (link == nullptr
        || ! XMessageBox::XgetUserStringInput (XLiteral::XgetText (C_tagTitleLiteral), XLiteral::XgetText (C_tagPromptLiteral), name, false))
        return;

    name = name.trim();

    // A blank name would name nothing: refused with its own reason, as the property grid does.
    if (name.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_tagBlankLiteral));
        return;
    }

    if (! link->XcheckLinkTagName (name))
    {
        XMessageBox::XshowWarningMessage ("\"" + name + "\" " + XLiteral::XgetText (C_tagUsedLiteral));
        return;
    }

    xapplyTagName (name);
}

void XGUILink::XperformPopupAction (int id)
{
    auto* link = XgetLinkModel();

    switch (id)
    {
        case C_menuResumeNormal:
            if (link != nullptr)
            {
                link->isTag = false;
                link->tagName.clear();
                link->XpropagateParentModifiedState (true);
                link->sendSynchronousChangeMessage();
            }
            break;

        case C_menuBreakIntoTag:
        {
            if (link == nullptr)
                break;

            auto* source = link->XgetSourcePoint();

            if (source != nullptr && source->direction == QueltaIOBehaviorOutput)
            {
                for (auto* item : source->outputLinks)
                    if (auto* other = XfastCast<XLink> (item); other != nullptr && other != link && other->isTag)
                    {
                        xapplyTagName (other->tagName);
                        return;
                    }
            }
            else
            {
                xlog (XLogLevelError, "XIO::XhasLinkTag: Trying to check name tag for an input point");
            }

            xaskTagName();
            break;
        }

        case C_menuDelete:
            xnotify ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); });
            break;

        default:
            XGUIComponent::XperformPopupAction (id);
            break;
    }
}

bool XGUILink::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (id != QueltaPropertyIDWireTagLabel)
        return XGUIComponent::XupdatePropertyAttributes (id, value);

    auto* link = XgetLinkModel();
    auto name = value.toString().trim();
    auto* source = link != nullptr ? link->XgetSourcePoint() : nullptr;

    if (link != nullptr && source != nullptr && source->direction != QueltaIOBehaviorOutput)
        xlog (XLogLevelError, "XIO::XapplyLinkTagName: Trying to modify name tag for an input point");

    if (link != nullptr && name.isEmpty())
    {
        // Not "already used": nothing uses a blank name, it only names nothing.
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_tagBlankLiteral));
        return false;
    }

    if (link == nullptr || source == nullptr || source->direction != QueltaIOBehaviorOutput
        || ! link->XcheckLinkTagName (name))
    {
        XMessageBox::XshowWarningMessage ("\"" + name + "\" " + XLiteral::XgetText (C_tagUsedLiteral));
        return false;
    }

    for (auto* item : source->outputLinks)
        if (auto* other = XfastCast<XLink> (item); other != nullptr && other->isTag)
        {
            other->tagName = name;
            other->sendSynchronousChangeMessage();
        }

    link->XpropagateParentModifiedState (true);
    return true;
}
