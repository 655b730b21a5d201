#include "gui/io/XGUIIO.h"
#include "foundation/XFastCast.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUICanvasHost.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/io/XGUILink.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XLink.h"

bool XGUIIO::C_draggingIO = false;
juce::Array<XGUIIO*> XGUIIO::C_draggingPoints;
juce::Array<XGUIIO*> XGUIIO::C_draggingDestPoints;

namespace
{
    void xlog (XLogLevel level, const juce::String& text)   { XLogger::Xlog (level, text); }

    constexpr int C_loopWarningLiteral = 163;
}

XGUIIO::XGUIIO (XComponent* modelToShow)
    : XGUIComponent (modelToShow)
{
    if (auto* point = XgetIOModel())
    {
        point->listeners.add (this);
        listenedModel = point;
    }
}

XGUIIO::~XGUIIO()
{
    C_draggingPoints.removeAllInstancesOf (this);
    C_draggingDestPoints.removeAllInstancesOf (this);

    // Wires that end here forget this end: their owners may outlive this view.
    if (auto* wire = XfastCast<XGUILink> (inputLink))
        wire->destBlock = nullptr;

    for (auto* item : inOutDestLinks)
        if (auto* wire = XfastCast<XGUILink> (item))
            wire->destBlock = nullptr;

    inputLink = nullptr;
    inOutDestLinks.clear();

    auto owned = outputLinks;
    owned.addArray (inOutSourceLinks);
    outputLinks.clear();
    inOutSourceLinks.clear();

    for (auto* wire : owned)
    {
        if (auto* link = XfastCast<XGUILink> (wire))
        {
            link->sourceBlock = nullptr;            // this end is going; only the far end is detached
            link->XdisconnectGUIComponent();
        }

        delete wire;
    }

    if (listenedModel != nullptr)
        listenedModel->listeners.remove (this);
}

XIO* XGUIIO::XgetIOModel() const noexcept
{
    return XfastCast<XIO> (model);
}

XGUIConnectivityComponent* XGUIIO::XgetBlock() const noexcept
{
    return XfastCast<XGUIConnectivityComponent> (parent);
}

XGUICanvasHost* XGUIIO::XgetHost()
{
    return XGUICanvasHost::XfindHost (XgetGUIContainerComponent());
}

XIODescription XGUIIO::XgetDescription() const noexcept
{
    XIODescription description;

    if (auto* point = XgetIOModel())
    {
        description.ioType = (int) point->pointType;
        description.ioBehavior = (int) point->direction;
        description.index = point->number;
    }

    return description;
}

int XGUIIO::XgetPointIndex() const noexcept
{
    auto* point = XgetIOModel();
    return point != nullptr ? point->number : 0;
}

//==============================================================================
void XGUIIO::XobjectInitialize()
{
    setInterceptsMouseClicks (true, false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    dropHighlight = false;

    if (auto* point = XgetIOModel())
    {
        ioBehavior = point->direction;

        if (ioBehavior == QueltaIOBehaviorInOut)
        {
            for (auto* link : point->inOutSourceLinks)
                if (auto* view = xcreateLinkView (link))
                    XaddInOutSourceLink (view);
        }
        else if (ioBehavior == QueltaIOBehaviorOutput)
        {
            for (auto* link : point->outputLinks)
                if (auto* view = xcreateLinkView (link))
                    XaddOutputLink (view);
        }
    }

    XGUIComponent::XobjectInitialize();
}

void XGUIIO::XobjectClone (XBaseObject*, bool)
{
    xlog (XLogLevelError, "XGUIIO::XobjectClone: Does NOT support object clone for GUI IO!");
}

XGUIComponent* XGUIIO::xcreateLinkView (XComponent* link)
{
    if (link == nullptr || link->guiObjectID == QueltaObjectIDNone || (int) link->guiObjectID == 9999999)
        return nullptr;

    auto* created = XBaseObject::XcreateObject (link->guiObjectID, this, link);
    auto* view = XfastCast<XGUIComponent> (created);

    if (view == nullptr)
    {
        delete created;
        return nullptr;
    }

    view->XsetGUIOperatingMode (operatingMode, dragAndDrop);
    return view;
}

void XGUIIO::XcomponentDestroyedHandler (XComponent* component)
{
    if (component == listenedModel)
        listenedModel = nullptr;

    XGUIComponent::XcomponentDestroyedHandler (component);
}

//==============================================================================
void XGUIIO::xaddLink (juce::Array<XGUIComponent*>& links, XGUIComponent* wire, const char* caller)
{
    if (links.contains (wire))
        xlog (XLogLevelWarning, juce::String ("XGUIIO::") + caller + ": IO point already has the link added");
    else if (wire != nullptr)
        links.add (wire);
}

bool XGUIIO::xremoveLink (juce::Array<XGUIComponent*>& links, XGUIComponent* wire)
{
    if (! links.contains (wire))
        return false;

    links.removeAllInstancesOf (wire);
    repaint();
    return true;
}

void XGUIIO::XaddOutputLink (XGUIComponent* wire)
{
    xaddLink (outputLinks, wire, "XaddOutputLink");
}

void XGUIIO::XaddInOutSourceLink (XGUIComponent* wire)
{
    xaddLink (inOutSourceLinks, wire, "XaddInOutSourceLink");
}

bool XGUIIO::XaddInputLink (XGUIComponent* wire)
{
    if (inputLink != nullptr && inputLink != wire)
        xlog (XLogLevelWarning, "XGUIIO::XaddInputLink: Adding input link to IO points that already has input connected");
    else
        inputLink = wire;

    repaint();
    return true;
}

bool XGUIIO::XaddInOutDestLink (XGUIComponent* wire)
{
    xaddLink (inOutDestLinks, wire, "XaddInOutDestLink");
    repaint();
    return true;
}

bool XGUIIO::XremoveInputLink (XGUIComponent* wire)
{
    // Only this wire's own end is cleared: a wire that never reached this point (its input
    // was already taken) must not take the other wire's end with it.
    if (inputLink != wire)
    {
        xlog (XLogLevelWarning, "XGUIIO::XremoveInputLink: Link object does not match.");
        return false;
    }

    inputLink = nullptr;
    repaint();
    return true;
}

bool XGUIIO::XremoveInOutDestLink (XGUIComponent* wire)
{
    return xremoveLink (inOutDestLinks, wire);
}

bool XGUIIO::XremoveOutputLink (XGUIComponent* wire)
{
    return xremoveLink (outputLinks, wire);
}

bool XGUIIO::XremoveInOutSourceLink (XGUIComponent* wire)
{
    return xremoveLink (inOutSourceLinks, wire);
}

bool XGUIIO::XreConnectGUIIOLinks()
{
    auto result = true;

    auto reconnect = [&result] (const juce::Array<XGUIComponent*>& list)
    {
        for (int i = 0; i < list.size(); ++i)
        {
            auto* wire = XfastCast<XGUILink> (list.getUnchecked (i));

            if (wire == nullptr || ! wire->XreConnectGUILinks())
            {
                xlog (XLogLevelError, "XGUIIO::XreConnectGUIIOLinks: Error reconnecting GUI link number:" + juce::String (i));
                result = false;
            }
        }
    };

    reconnect (outputLinks);
    reconnect (inOutSourceLinks);
    return result;
}

//==============================================================================
void XGUIIO::xnotifyIO (const std::function<void (XGUIIOListener&)>& call)
{
    ioListeners.call ([&call] (XGUIIOListener& l) { call (l); });
}

void XGUIIO::XtriggerContainerAutoSelectNewComponent (bool)
{
    xlog (XLogLevelError, "XGUIIO::XtriggerContainerAutoSelectNewComponent: Should not be called. Programming error!");
}

void XGUIIO::XtriggerContainerMultiObjectUndo (bool)
{
    xlog (XLogLevelError, "XGUIIO::XtriggerContainerMultiObjectUndo: Should not be called. Programming error!");
}

void XGUIIO::XtriggerContainerSelect()
{
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOStartSelectRequestHandler(); });
    xnotifyIO ([this] (XGUIIOListener& l) { l.XguiIOSingleSelectRequestHandler (this); });
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOEndSelectRequestHandler(); });
}

void XGUIIO::XtriggerContainerToggleSelect()
{
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOStartSelectRequestHandler(); });
    xnotifyIO ([this] (XGUIIOListener& l) { l.XguiIOToggleSelectRequestHandler (this); });
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOEndSelectRequestHandler(); });
}

void XGUIIO::XtriggerContainerStartMultipleSelect()
{
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOStartSelectRequestHandler(); });
}

void XGUIIO::XtriggerContainerMulitpleSelect()
{
    xnotifyIO ([this] (XGUIIOListener& l) { l.XguiIOMultipleSelectRequestHandler (this); });
}

void XGUIIO::XtriggerContainerEndMultipleSelect()
{
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOEndSelectRequestHandler(); });
}

void XGUIIO::XtriggerContainerDeSelect()
{
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOStartSelectRequestHandler(); });
    xnotifyIO ([this] (XGUIIOListener& l) { l.XguiIODeSelectRequestHandler (this); });
    xnotifyIO ([] (XGUIIOListener& l) { l.XguiIOEndSelectRequestHandler(); });
}

void XGUIIO::XaddIOListener (XGUIIOListener* listener)
{
    if (listener != nullptr)
        ioListeners.add (listener);
}

void XGUIIO::XremoveIOListener (XGUIIOListener* listener)
{
    ioListeners.remove (listener);
}

//==============================================================================
void XGUIIO::XinstantiateGUIChildObject()
{
    setBounds (ioX, ioY, ioWidth, ioHeight);

    auto* host = XgetHost();

    if (host == nullptr)
        return;

    // Only the owning (source) end places a wire. While the host builds all its views, it routes
    // every wire once both ends exist, and a wire placed by this view's first pass stays placed.
    if (host->XisBuildingViews())
    {
        // Placing a wire leaves this point's lists as they are.
        for (auto* list : { &outputLinks, &inOutSourceLinks })
            for (auto* wire : *list)
                if (auto* shown = XfastCast<juce::Component> (wire); shown == nullptr || shown->getParentComponent() == nullptr)
                    host->XaddChild (wire);

        return;
    }

    // Routing a wire may change the lists: each is walked as it was.
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* wire : juce::Array<XGUIComponent*> (*list))
        {
            host->XaddChild (wire);
            wire->XinstantiateGUIChildObject();
        }
}

void XGUIIO::XunInstantiateGUIChildObject()
{
    auto* host = XgetHost();

    if (host == nullptr)
        return;

    juce::Array<XGUIComponent*> wires (outputLinks);
    wires.addArray (inOutSourceLinks);

    if (inputLink != nullptr)
        wires.add (inputLink);

    wires.addArray (inOutDestLinks);

    for (auto* wire : wires)
    {
        wire->XunInstantiateGUIChildObject();
        xnotifyIO ([wire] (XGUIIOListener& l) { l.XguiIOClearLinkSelectionHandler (wire); });
        host->XremoveChild (wire);
    }
}

void XGUIIO::XrefreshGUIObject()
{
    setBounds (ioX, ioY, ioWidth, ioHeight);
    repaint();
}

XComponent* XGUIIO::XgetGUIContainerComponent()
{
    if (cachedContainer == nullptr)
        if (auto* block = XfastCast<XGUIComponent> (parent))
            cachedContainer = block->XgetGUIContainerComponent();

    return cachedContainer;
}

void XGUIIO::XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dnd)
{
    XGUIComponent::XsetGUIOperatingMode (mode, dnd);

    for (auto* wire : outputLinks)
        wire->XsetGUIOperatingMode (mode, dnd);

    for (auto* wire : inOutSourceLinks)
        wire->XsetGUIOperatingMode (mode, dnd);
}

void XGUIIO::XsetSelectState (bool state)
{
    if (state == selected)
        return;

    XGUIComponent::XsetSelectState (state);

    auto tell = [] (XGUILink& wire)
    {
        if (wire.startSelected || wire.endSelected)
            wire.XnotifyListeners ([&wire] (XGUIComponentListener& l) { l.XguiLinkStartEndSelectRequestHandler (&wire); });
        else
            wire.XnotifyListeners ([&wire] (XGUIComponentListener& l) { l.XguiLinkStartEndDeSelectRequestHandler (&wire); });
    };

    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* item : juce::Array<XGUIComponent*> (*list))
            if (auto* wire = XfastCast<XGUILink> (item))
            {
                wire->startSelected = state;
                tell (*wire);
            }

    juce::Array<XGUIComponent*> ending (inOutDestLinks);

    if (inputLink != nullptr)
        ending.insert (0, inputLink);

    for (auto* item : ending)
        if (auto* wire = XfastCast<XGUILink> (item))
        {
            wire->endSelected = state;
            tell (*wire);
        }

    setMouseCursor (state ? XGUIConstant::XgetCopyCursor() : juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    repaint();
}

bool XGUIIO::XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside)
{
    auto any = false;

    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* wire : juce::Array<XGUIComponent*> (*list))
            if (wire->XcheckMultipleSelect (left, top, right, bottom, fullyInside))
                any = true;

    return any;
}

void XGUIIO::XobtainDataFromModel()
{
    if (auto* point = XgetIOModel())
        ioBehavior = point->direction;
}

void XGUIIO::XdisconnectGUIComponent()
{
    juce::Array<XGUIComponent*> wires (outputLinks);
    wires.addArray (inOutSourceLinks);

    if (inputLink != nullptr)
        wires.add (inputLink);

    wires.addArray (inOutDestLinks);

    for (auto* wire : wires)
    {
        wire->XdisconnectGUIComponent();

        // The wire's owner (this view or another point view) forgets it before it goes.
        if (auto* owner = XfastCast<XGUIIO> (wire->parent))
        {
            owner->outputLinks.removeAllInstancesOf (wire);
            owner->inOutSourceLinks.removeAllInstancesOf (wire);
        }

        delete wire;
    }

    outputLinks.clear();
    inOutSourceLinks.clear();
    inputLink = nullptr;
    inOutDestLinks.clear();
}

//==============================================================================
void XGUIIO::XgetContainerBasedPosition (int& px, int& py) const
{
    if (auto* block = XgetBlock())
    {
        px = block->x + ioX;
        py = block->y + ioY;
        return;
    }

    px = 0;
    py = 0;
}

bool XGUIIO::XisVerticalPositionUsed (int column) const
{
    auto firstColumn = [column] (XGUIComponent* item)
    {
        auto* wire = XfastCast<XGUILink> (item);
        return wire != nullptr && wire->cornerCount >= 1 && wire->cornerX[0] == column;
    };

    if (ioBehavior != QueltaIOBehaviorInput && ioBehavior != QueltaIOBehaviorInOut)
        return std::any_of (outputLinks.begin(), outputLinks.end(), firstColumn)
            || std::any_of (inOutSourceLinks.begin(), inOutSourceLinks.end(), firstColumn);

    if (auto* wire = XfastCast<XGUILink> (inputLink))
        if (wire->cornerCount >= 2 && wire->cornerCount <= XGUILink::C_maxCorners
            && wire->cornerX[(size_t) wire->cornerCount - 1] == column)
            return true;

    return std::any_of (inOutDestLinks.begin(), inOutDestLinks.end(), firstColumn);
}

bool XGUIIO::XisHorizontalPositionUsed (int row) const
{
    auto secondRow = [row] (XGUIComponent* item)
    {
        auto* wire = XfastCast<XGUILink> (item);
        return wire != nullptr && wire->cornerCount >= 4 && wire->cornerY[1] == row;
    };

    if (ioBehavior != QueltaIOBehaviorInput && ioBehavior != QueltaIOBehaviorInOut)
        return std::any_of (outputLinks.begin(), outputLinks.end(), secondRow)
            || std::any_of (inOutSourceLinks.begin(), inOutSourceLinks.end(), secondRow);

    if (auto* wire = XfastCast<XGUILink> (inputLink))
        if (wire->cornerCount >= 4 && wire->cornerCount <= XGUILink::C_maxCorners
            && wire->cornerY[(size_t) wire->cornerCount - 2] == row)
            return true;

    return std::any_of (inOutDestLinks.begin(), inOutDestLinks.end(), secondRow);
}

//==============================================================================
bool XGUIIO::XisDropOkay (XIODescription* other)
{
    auto* point = XgetIOModel();

    if (point == nullptr || other == nullptr || other->ioType != (int) point->pointType)
        return false;

    switch (ioBehavior)
    {
        case QueltaIOBehaviorInOut:
            return ! (other->ioBehavior == QueltaIOBehaviorOutput && xhasInputWire());
        case QueltaIOBehaviorOutput:
            return other->ioBehavior == QueltaIOBehaviorInput || other->ioBehavior == QueltaIOBehaviorInOut;
        case QueltaIOBehaviorInput:
            return (other->ioBehavior == QueltaIOBehaviorOutput || other->ioBehavior == QueltaIOBehaviorInOut)
                   && ! point->connected;
        default:
            return false;
    }
}

bool XGUIIO::xhasInputWire() const
{
    if (inputLink != nullptr)
        return true;

    // Every wire that ends at an in-out point is filed with its in-out destinations; one that
    // comes from an output (an ordinary wire) is the point's input all the same.
    for (auto* item : inOutDestLinks)
        if (auto* wire = XfastCast<XGUILink> (item))
            if (auto* link = XfastCast<XLink> (wire->model); link != nullptr && link->behaviour == QueltaLinkBehaviorNormal)
                return true;

    return false;
}

bool XGUIIO::XisDropParentOkay (XBaseObject* draggedParent, XBaseObject* targetParent)
{
    return draggedParent != targetParent;
}

void XGUIIO::XhandleDropItem (XGUIIO* dragged)
{
    auto* target = XgetIOModel();
    auto* source = dragged != nullptr ? dragged->XgetIOModel() : nullptr;

    if (target == nullptr || source == nullptr)
    {
        xlog (XLogLevelError, "XGUIIO->XhandleDropItem : Cannot create link");
        return;
    }

    auto idOf = [] (XIO* point) -> unsigned short { return point->parent != nullptr ? point->parent->componentID : 0; };

    const auto t = target->direction;
    const auto p = source->direction;
    XIO* from = nullptr;
    XIO* to = nullptr;
    bool inOut = false;

    if (t == QueltaIOBehaviorInput && p == QueltaIOBehaviorOutput)         { from = source; to = target; }
    else if (t == QueltaIOBehaviorInput && p == QueltaIOBehaviorInOut)     { from = source; to = target; inOut = true; }
    else if (t == QueltaIOBehaviorOutput && p == QueltaIOBehaviorInput)    { from = target; to = source; }
    else if (t == QueltaIOBehaviorOutput && p == QueltaIOBehaviorInOut)    { from = target; to = source; }
    else if (t == QueltaIOBehaviorInOut && p == QueltaIOBehaviorInput)     { from = target; to = source; inOut = true; }
    else if (t == QueltaIOBehaviorInOut && p == QueltaIOBehaviorOutput)    { from = source; to = target; }
    else if (t == QueltaIOBehaviorInOut && p == QueltaIOBehaviorInOut)     { from = source; to = target; inOut = true; }

    if (from == nullptr)
    {
        xlog (XLogLevelError, "XGUIIO->XhandleDropItem : Invalid Drop IO type. Add aborted!");
        return;
    }

    auto* link = inOut ? from->XcreateNewInputAndOutputSourceLink (idOf (from), from->number, idOf (to), to->number)
                       : from->XcreateNewOutputLink (idOf (from), from->number, idOf (to), to->number);

    if (link == nullptr)
        xlog (XLogLevelError, inOut ? "XGUIIO::XcreateNewInputAndOutputSourceLink: Error adding output GUI link! Data Model or Editor does not exists"
                                    : "XGUIIO::XcreateNewOutputLink: Error adding output GUI link! Data Model or Editor does not exists");
}

//==============================================================================
void XGUIIO::xlinkCreated (XBaseObject* link, bool inOut)
{
    auto* host = XgetHost();
    auto* component = XfastCast<XComponent> (link);
    auto* view = (host != nullptr && component != nullptr) ? xcreateLinkView (component) : nullptr;

    if (view == nullptr)
    {
        xlog (XLogLevelError, inOut ? "XGUIIO::XIONewInputAndOutputSourceLinkCreatedHandler: Error adding output GUI link! Data Model or Editor does not exists"
                                    : "XGUIIO::XIONewOutputSourceLinkCreatedHandler: Error adding output GUI link! Data Model or Editor does not exists");
        return;
    }

    if (inOut)
        XaddInOutSourceLink (view);
    else
        XaddOutputLink (view);

    if (auto* wire = XfastCast<XGUILink> (view))
        wire->XreConnectGUILinks();

    view->XinstantiateGUIChildObject();
    host->XaddChild (view);
}

void XGUIIO::xlinkDeleted (XBaseObject* link, bool inOut)
{
    auto& list = inOut ? inOutSourceLinks : outputLinks;

    for (auto* wire : list)
    {
        if (wire->model != link && ! (wire->model == nullptr && link == nullptr))
            continue;

        wire->XunInstantiateGUIChildObject();

        if (auto* host = XgetHost())
            host->XremoveChild (wire);

        wire->XdisconnectGUIComponent();
        list.removeAllInstancesOf (wire);
        delete wire;
        return;
    }

    xlog (XLogLevelError, inOut ? "XGUIIO::XIOInputAndOutputSourceLinkDeletedHandler: Error deleting Output GUI link object!"
                                : "XGUIIO::XIOOutputSourceLinkDeletedHandler: Error deleting Output GUI link object!");
}

void XGUIIO::XIONewInputAndOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short, int, unsigned short, int)
{
    xlinkCreated (link, true);
}

void XGUIIO::XIONewOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short, int, unsigned short, int)
{
    xlinkCreated (link, false);
}

void XGUIIO::XIOInputAndOutputSourceLinkDeletedHandler (XBaseObject* link)
{
    xlinkDeleted (link, true);
}

void XGUIIO::XIOOutputSourceLinkDeletedHandler (XBaseObject* link)
{
    xlinkDeleted (link, false);
}

//==============================================================================
bool XGUIIO::XhighlightLinkLoop (XGUIComponent* start, bool highlight, unsigned int marker)
{
    // A depth-first walk over the blocks reachable through output wires, with its own stack
    // so that a long chain of blocks does not grow the call stack. Each frame lists the
    // wires still to follow; `via` is the wire that led into the frame's block.
    struct Frame
    {
        XGUILink* via = nullptr;
        juce::Array<XGUILink*> wires;
        int next = 0;
    };

    auto outputWiresOf = [] (XGUIIO& point, juce::Array<XGUILink*>& wires)
    {
        if (point.ioBehavior != QueltaIOBehaviorOutput)
            return;

        for (auto* item : point.outputLinks)
            if (auto* wire = XfastCast<XGUILink> (item))
                wires.add (wire);
    };

    auto blockWires = [&outputWiresOf] (XGUIConnectivityComponent& block, juce::Array<XGUILink*>& wires)
    {
        for (int i = 0; i < juce::jmin (block.outputViews.size(), XGUIConnectivityComponent::C_maxPointViews); ++i)
            if (auto* view = block.outputViews.getUnchecked (i))
                outputWiresOf (*view, wires);
    };

    std::vector<Frame> stack;
    stack.emplace_back();

    if (ioBehavior == QueltaIOBehaviorOutput)
    {
        outputWiresOf (*this, stack.back().wires);
    }
    else
    {
        auto* block = XgetBlock();

        if (block == nullptr || block->visitMarker == marker)
            return true;

        block->visitMarker = marker;

        if (block == start)
            return false;

        blockWires (*block, stack.back().wires);
    }

    while (! stack.empty())
    {
        auto& frame = stack.back();

        if (frame.next >= frame.wires.size())
        {
            stack.pop_back();
            continue;
        }

        auto* wire = frame.wires.getUnchecked (frame.next++);
        auto* reached = wire->destBlock;

        if (reached == nullptr || reached->visitMarker == marker)
            continue;

        reached->visitMarker = marker;

        if (reached == start)
        {
            wire->XshowLinkLoop (highlight);

            for (auto& onPath : stack)
                if (onPath.via != nullptr)
                    onPath.via->XshowLinkLoop (highlight);

            return false;
        }

        Frame inner;
        inner.via = wire;
        blockWires (*reached, inner.wires);
        stack.push_back (std::move (inner));
    }

    return true;
}

//==============================================================================
XGUIIO* XGUIIO::xfindPartner (int offset)
{
    if (offset == 0)
        return this;

    auto* block = XgetBlock();

    if (block == nullptr)
        return nullptr;

    const auto inputs = ioBehavior == QueltaIOBehaviorInput || ioBehavior == QueltaIOBehaviorInOut;
    auto& views = inputs ? block->inputViews : block->outputViews;
    const auto count = inputs ? block->inputCount : block->outputCount;
    const auto index = XgetPointIndex() + offset;

    if (index < 0 || index >= count || index >= views.size() || index >= XGUIConnectivityComponent::C_maxPointViews)
        return nullptr;

    return views.getUnchecked (index);
}

bool XGUIIO::XcollectDraggedPoints()
{
    auto* block = XgetBlock();

    if (block == nullptr || XgetIOModel() == nullptr)
    {
        xlog (XLogLevelError, "XGUIIO->mouseDrag : Dragging IO from non Connectivity component! Abort Operation!");
        return false;
    }

    C_draggingPoints.clearQuick();
    C_draggingDestPoints.clearQuick();

    const juce::Array<XGUIIO*>* views = nullptr;
    int count = 0;

    if (ioBehavior == QueltaIOBehaviorInput || ioBehavior == QueltaIOBehaviorInOut)
    {
        views = &block->inputViews;
        count = block->inputCount;
    }
    else if (ioBehavior == QueltaIOBehaviorOutput)
    {
        views = &block->outputViews;
        count = block->outputCount;
    }
    else
    {
        xlog (XLogLevelError, "XGUIConnectivityComponent::XgetSelectedIOPointInfo: Error invalid IO Behavior :" + juce::String ((int) ioBehavior));
        return false;
    }

    int first = -1;

    for (int i = 0; i < juce::jmin (count, views->size(), XGUIConnectivityComponent::C_maxPointViews); ++i)
    {
        auto* view = views->getUnchecked (i);

        if (view == nullptr || ! view->selected || view->XgetIOModel() == nullptr)
            continue;

        if (first < 0)
            first = i;

        view->dragOffset = i - first;
        C_draggingPoints.add (view);
    }

    return true;
}

bool XGUIIO::XacceptDraggedPoints()
{
    C_draggingDestPoints.clearQuick();

    if (! dragAndDrop || XgetBlock() == nullptr)
        return false;

    if (! C_draggingPoints.isEmpty())
    {
        auto* first = C_draggingPoints.getFirst();

        if (first->XgetIOModel() != nullptr && XgetIOModel() != nullptr
            && ! XisDropParentOkay (first->XgetIOModel()->parent, XgetIOModel()->parent))
            return false;
    }

    for (auto* dragged : C_draggingPoints)
    {
        auto* partner = xfindPartner (dragged->dragOffset);

        if (partner == nullptr || partner == dragged)
        {
            C_draggingDestPoints.clearQuick();
            return false;
        }

        auto draggedDescription = dragged->XgetDescription();
        auto partnerDescription = partner->XgetDescription();

        if (! partner->XisDropOkay (&draggedDescription) || ! dragged->XisDropOkay (&partnerDescription))
        {
            C_draggingDestPoints.clearQuick();
            return false;
        }

        C_draggingDestPoints.add (partner);
    }

    dropHighlight = true;
    repaint();

    for (auto* point : C_draggingDestPoints)
    {
        point->dropHighlight = true;
        point->repaint();
    }

    return true;
}

void XGUIIO::XclearDropTargets()
{
    dropHighlight = false;
    repaint();

    for (auto* point : C_draggingDestPoints)
    {
        point->dropHighlight = false;
        point->repaint();
    }

    C_draggingDestPoints.clearQuick();
}

void XGUIIO::XdropDraggedPoints()
{
    if (! dragAndDrop)
        return;

    auto* block = XgetBlock();

    if (block == nullptr)
    {
        XclearDropTargets();
        return;
    }

    block->XtriggerContainerMultiObjectUndo (true);

    auto loopFound = false;
    auto* first = C_draggingPoints.isEmpty() ? nullptr : C_draggingPoints.getFirst();

    if (ioBehavior != QueltaIOBehaviorInOut && first != nullptr)
    {
        auto* firstBlock = first->XgetBlock();

        if (firstBlock == nullptr)
        {
            loopFound = true;       // no wire without a block to start from
        }
        else
        {
            auto* sourceBlock = ioBehavior == QueltaIOBehaviorInput ? firstBlock : block;
            auto* destBlock = ioBehavior == QueltaIOBehaviorInput ? block : firstBlock;
            auto* destModel = destBlock->XgetConnectivityModel();
            const auto marker = XGUIConnectivityComponent::XnextVisitMarker();

            if (destModel != nullptr && ! destModel->XcheckLinkLoop (sourceBlock->model, true, marker))
            {
                loopFound = true;

                if (destBlock->visitMarker != marker)
                {
                    destBlock->visitMarker = marker;

                    if (destBlock != sourceBlock)
                        for (int i = 0; i < juce::jmin (destBlock->outputViews.size(), XGUIConnectivityComponent::C_maxPointViews); ++i)
                            if (auto* view = destBlock->outputViews.getUnchecked (i))
                                if (! view->XhighlightLinkLoop (sourceBlock, true, marker))
                                    break;
                }

                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_loopWarningLiteral));
                destBlock->XcheckLinkLoop (sourceBlock, XGUIConnectivityComponent::XnextVisitMarker());
            }
        }
    }

    if (! loopFound)
    {
        block->XtriggerContainerAutoSelectNewComponent (true);

        int targetX = 0, targetY = 0, firstX = 0, firstY = 0;
        XgetContainerBasedPosition (targetX, targetY);

        if (first != nullptr)
            first->XgetContainerBasedPosition (firstX, firstY);

        const auto targetIsOutput = ioBehavior == QueltaIOBehaviorOutput;
        const auto reverse = (targetY < firstY && targetIsOutput) || (firstY < targetY && ! targetIsOutput);
        auto dragged = C_draggingPoints;

        if (reverse)
            std::reverse (dragged.begin(), dragged.end());

        for (auto* point : dragged)
            if (auto* partner = xfindPartner (point->dragOffset))
                partner->XhandleDropItem (point);

        block->XtriggerContainerAutoSelectNewComponent (false);
    }

    block->XtriggerContainerMultiObjectUndo (false);
    XclearDropTargets();
}

//==============================================================================
bool XGUIIO::isInterestedInDragSource (const SourceDetails& details)
{
    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (! dragAndDrop || data == nullptr || data->type != XDragAndDropTypeIOPoints || XgetBlock() == nullptr)
        return false;

    return XacceptDraggedPoints();
}

void XGUIIO::itemDropped (const SourceDetails& details)
{
    if (! dragAndDrop)
        return;

    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (data == nullptr || data->type != XDragAndDropTypeIOPoints)
    {
        XclearDropTargets();
        return;
    }

    XdropDraggedPoints();
}

void XGUIIO::itemDragExit (const SourceDetails&)
{
    XclearDropTargets();
}

void XGUIIO::paint (juce::Graphics& g)
{
    // The point kinds paint their own look; a plain point view is a red rectangle.
    g.setColour (juce::Colours::red);
    g.fillRect (getLocalBounds());
}

bool XGUIIO::hitTest (int px, int py)
{
    return 0 <= px && px <= ioWidth && 0 <= py && py <= ioHeight;
}

void XGUIIO::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || event.mods.isRightButtonDown())
        return;

    if (event.mods.isCtrlDown() || event.mods.isCommandDown())
        XtriggerContainerToggleSelect();
    else
        XtriggerContainerSelect();
}

void XGUIIO::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || C_draggingIO)
        return;

    C_draggingIO = true;

    if (! XcollectDraggedPoints())
        return;

    beginDragAutoRepeat (50);
    const juce::var description (new XDragAndDropData (XDragAndDropTypeIOPoints, &C_draggingPoints));

    // The toolkit looks for drop targets only inside the container that runs the drag: the
    // editor's (an ancestor that is a drag container) when there is one; otherwise this point
    // runs it with its image on the desktop, so that the points of other blocks are found.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        container->startDragging (description, this, juce::ScaledImage(), false);
    else
        startDragging (description, this, juce::ScaledImage(), true);
}

void XGUIIO::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        C_draggingIO = false;
}
