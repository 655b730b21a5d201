#include "editors/base/XSelectableDisplay.h"
#include "foundation/XFastCast.h"

#include "foundation/XLogger.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "model/core/XObjectFactory.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/components/XSizableComponent.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/containers/XUndoableContainer.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/controls/XControlBaseComponent.h"

#include <algorithm>
#include <unordered_set>

XSelectableDisplay::XSelectableDisplay (XBaseContainer* container)
{
    objectID = QueltaObjectIDNone;
    rubberBand.setFill (juce::FillType (juce::Colours::transparentBlack));
    rubberBand.setStrokeFill (juce::FillType (juce::Colours::blue));
    rubberBand.setStrokeThickness (1.0f);
    rubberBand.setInterceptsMouseClicks (false, false);
    setMouseCursor (juce::MouseCursor::CrosshairCursor);

    if (container == nullptr)
        return;

    dataContainer = container;
    dataContainer->XaddContainerListener (this);
    containerWidth = container->containerWidth;
    containerHeight = container->containerHeight;
}

XSelectableDisplay::~XSelectableDisplay()
{
    if (dataContainer != nullptr)
        dataContainer->XremoveContainerListener (this);

    dataContainer = nullptr;

    if (XMouseMoveEventFilter::XhasInstance())
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);

    xdeleteTwins();
}

void XSelectableDisplay::xdeleteTwins()
{
    xforgetWaitingTwins();
    selectedComponents.clear();
    selectedIOs.clear();
    selectedLinks.clear();
    linkEndSelection.clear();

    // The twins go before the component part they report to.
    for (auto* child : XgetChildren())
        if (auto* twin = XfastCast<XGUIComponent> (child))
            twin->XremoveGUIComponentListener (this);

    xdeleteChildren();
}

//==============================================================================
// Own container

void XSelectableDisplay::XsetContainerSize (int width, int height)
{
    if (width != containerWidth || height != containerHeight)
    {
        containerWidth = width;
        containerHeight = height;
        containerChangeListeners.call ([width, height] (XContainerListener& l) { l.XcontainerSizeChangedHandler (width, height); });
    }

    setSize (width, height);
}

void XSelectableDisplay::XaddChild (XBaseObject* object)
{
    if (auto* sizable = XfastCast<XGUISizableComponent> (object))
    {
        XBaseContainer::XaddChild (object);

        // While all views are built the wires (kept above the blocks) pile up at the end of the
        // child list, and the toolkit would look past each of them for every block it adds: the
        // blocks go straight below them instead.
        if (blockInsertIndex >= 0 && ! sizable->isAlwaysOnTop())
            addAndMakeVisible (sizable, juce::jmin (blockInsertIndex++, getNumChildComponents()));
        else
            addAndMakeVisible (sizable);

        sizable->XaddGUIComponentListener (this);

        if (autoSelectNewComponent)
            XguiComponentMultipleSelectRequestHandler (object);

        return;
    }

    if (auto* link = XasLinkView (object))
    {
        if (auto* view = XfastCast<juce::Component> (link))
            addAndMakeVisible (view);

        link->XaddGUIComponentListener (this);

        if (autoSelectNewComponent)
        {
            link->XsetSelectState (true);
            link->XnotifyListeners ([link] (XGUIComponentListener& l) { l.XguiLinkStartEndSelectRequestHandler (link); });
            link->XnotifyListeners ([link] (XGUIComponentListener& l) { l.XguiLinkStartEndSelectRequestHandler (link); });
            XguiLinkMultipleSelectRequestHandler (link);
        }

        return;
    }

    XLogger::Xlog (XLogLevelError, "XBaseEditor::XaddChild: Invalid GUI component type to add! Skipped!");
}

void XSelectableDisplay::XremoveChild (XBaseObject* object)
{
    if (auto* sizable = XfastCast<XGUISizableComponent> (object))
    {
        removeChildComponent (sizable);
        sizable->XremoveGUIComponentListener (this);
        XBaseContainer::XremoveChild (object);
        return;
    }

    if (auto* link = XasLinkView (object))
    {
        // Its point view is about to delete it: nothing may keep it selected.
        selectedLinks.removeAllInstancesOf (link);
        linkEndSelection.removeAllInstancesOf (link);

        if (auto* view = XfastCast<juce::Component> (link))
            removeChildComponent (view);

        link->XremoveGUIComponentListener (this);
        return;
    }

    XLogger::Xlog (XLogLevelError, "XBaseEditor::XremoveChild: Invalid GUI component type to remove! Skipped!");
}

XGUIComponent* XSelectableDisplay::XasLinkView (XBaseObject* object)
{
    auto* view = XfastCast<XGUIComponent> (object);

    if (view == nullptr || XfastCast<XGUISizableComponent> (object) != nullptr || XfastCast<XGUIIO> (object) != nullptr)
        return nullptr;

    return XfastCast<XLink> (view->model) != nullptr ? view : nullptr;
}

XGUIComponent* XSelectableDisplay::XgetTwinOf (unsigned short id)
{
    return XfastCast<XGUIComponent> (XgetChildComponent (id));
}

//==============================================================================
// Twins

XGUIComponent* XSelectableDisplay::xcreateTwin (XBaseObject* child, bool building)
{
    if (child == nullptr || child->guiObjectID == QueltaObjectIDNone)
        return nullptr;

    // A view class that is not built yet is not asked of the factory (which would report the
    // type as unknown): the child is kept unseen, with one line.
    const auto* row = XObjectFactory::XfindRow ((int) child->guiObjectID);
    const bool viewBuilt = row != nullptr && row->className != nullptr && XObjectFactory::XisClassRegistered (row->className);
    std::unique_ptr<XBaseObject> object (viewBuilt ? XBaseObject::XcreateObject (child->guiObjectID, this, child) : nullptr);

    if (object == nullptr)
    {
        XLogger::Xlog (XLogLevelWarning, "XSelectableDisplay: no view for component ID " + juce::String ((int) child->componentID)
                                             + " (object type " + juce::String ((int) child->objectID) + "); it is kept unseen");
        return nullptr;
    }

    auto* twin = XfastCast<XGUIComponent> (object.get());

    if (twin == nullptr)
        return nullptr;

    object.release();

    if (building)
    {
        twin->XinstantiateGUIChildObject();
        XaddChild (twin);
        twin->XinstantiateGUIChildObject();

        if (auto* sizable = XfastCast<XGUISizableComponent> (twin))
        {
            if (auto* model = sizable->XgetSizableModel())
            {
                sizable->x = model->x;
                sizable->y = model->y;
                sizable->width = juce::jmax (model->width, sizable->minimumWidth);
                sizable->height = juce::jmax (model->height, sizable->minimumHeight);
                sizable->setBounds (sizable->x, sizable->y, sizable->width, sizable->height);
            }
            else
            {
                XLogger::Xlog (XLogLevelError, "XGUIComponent->XobtainSizePositionFromDataModel : Null data model");
            }
        }
    }
    else
    {
        XaddChild (twin);
        twin->XsetGUIOperatingMode (operatingMode, supportDragAndDrop);
        twin->XinstantiateGUIChildObject();
    }

    // A twin the own container could not take (not a sizable twin) is not kept.
    if (XfastCast<XGUISizableComponent> (twin) == nullptr && XasLinkView (twin) == nullptr)
    {
        delete twin;
        return nullptr;
    }

    return twin;
}

std::vector<XBaseObject*> XSelectableDisplay::xchildrenInDisplayOrder() const
{
    // One stable sort by display order: every child gets its twin, ties in list order.
    std::vector<XBaseObject*> ordered (dataContainer->XgetChildren().begin(), dataContainer->XgetChildren().end());
    std::stable_sort (ordered.begin(), ordered.end(),
                      [] (const XBaseObject* a, const XBaseObject* b) { return a->displayOrder < b->displayOrder; });
    return ordered;
}

int XSelectableDisplay::xfirstOnTopIndex() const
{
    int firstOnTop = getNumChildComponents();

    while (firstOnTop > 0 && getChildComponent (firstOnTop - 1)->isAlwaysOnTop())
        --firstOnTop;

    return firstOnTop;
}

void XSelectableDisplay::XinstantiateContainerGUIComponent()
{
    if (dataContainer == nullptr)
        return;

    xforgetWaitingTwins();
    auto ordered = xchildrenInDisplayOrder();

    if (buildTwinsOnSight && ! ordered.empty())
    {
        twinOrder = std::move (ordered);
        builtTwins.assign (twinOrder.size(), nullptr);
        waiting.assign (twinOrder.size(), true);
        numWaiting = (int) twinOrder.size();

        for (int i = 0; i < numWaiting; ++i)
        {
            placeOf[twinOrder[(size_t) i]] = i;
            ++waitingIDs[twinOrder[(size_t) i]->componentID];
        }

        return;
    }

    juce::Array<XGUIComponent*> built;

    {
        // The point views place their wires as their blocks come; the wires are routed once,
        // below, when both ends of every wire exist.
        const juce::ScopedValueSetter<bool> building (buildingViews, true);
        const juce::ScopedValueSetter<int> blocksGo (blockInsertIndex, xfirstOnTopIndex());

        for (auto* child : ordered)
            xcreateTwin (child, true);
    }

    xconnectAndRouteWires (built, true);
}

void XSelectableDisplay::xconnectAndRouteWires (const juce::Array<XGUIComponent*>& newTwins, bool fullBuild)
{
    bool anyFailed = false;

    const auto connect = [this, &anyFailed] (XGUIComponent* child)
    {
        auto* twin = XfastCast<XGUIConnectivityComponent> (child);

        if (twin == nullptr || xreConnectTwinLinks (twin))
            return;

        anyFailed = true;
        juce::String name;

        if (auto* named = XfastCast<XNamedComponent> (twin->model))
            name = named->name;
        else
            XLogger::Xlog (XLogLevelError, "XGUINamedComponent::XgetComponentName : Null data model");

        XLogger::Xlog (XLogLevelError, "XSelectableDisplay::XreConnectGUIChildComponentLinks: Error connecting component ID:"
                                           + juce::String ((int) static_cast<XBaseObject*> (twin)->componentID) + " Component Name:" + name);
    };

    if (fullBuild)
    {
        for (auto* child : XgetChildren())
            connect (XfastCast<XGUIComponent> (child));

        // Once both ends of every wire exist, the wires take their routes.
        for (int i = 0; i < getNumChildComponents(); ++i)
            if (auto* wire = XfastCast<XGUILink> (getChildComponent (i)))
                wire->XinstantiateGUIChildObject();
    }
    else
    {
        const juce::ScopedValueSetter<bool> building (buildingViews, true);

        std::unordered_set<const XGUIComponent*> isNew;

        for (auto* twin : newTwins)
        {
            connect (twin);
            isNew.insert (twin);
        }

        // The new twins' own wires, and the wires of twins built before that end at a new
        // twin (they waited without a destination), take their routes now.
        for (int i = 0; i < getNumChildComponents(); ++i)
        {
            auto* wire = XfastCast<XGUILink> (getChildComponent (i));

            if (wire == nullptr)
                continue;

            const bool ownsNew = isNew.count (wire->sourceBlock) > 0;
            bool endsAtNew = false;

            if (! ownsNew && wire->destBlock == nullptr && wire->destComponentID != 0)
            {
                wire->XreConnectGUILinks();
                endsAtNew = wire->destBlock != nullptr;
            }

            if (ownsNew || endsAtNew)
                wire->XinstantiateGUIChildObject();
        }
    }

    if (anyFailed)
        XLogger::Xlog (XLogLevelWarning, "XSelectableDisplay::XinstantiateContainerGUIComponent: Cannot re-connect some links!");
}

//==============================================================================
// Twins on sight

void XSelectableDisplay::xforgetWaitingTwins()
{
    twinOrder.clear();
    builtTwins.clear();
    waiting.clear();
    placeOf.clear();
    waitingIDs.clear();
    numWaiting = 0;
}

XBaseObject* XSelectableDisplay::XgetChildComponent (unsigned short componentID)
{
    // Asked from outside for a twin that waits: whoever asks may go on to others, so all come.
    if (numWaiting > 0 && ! buildingViews && waitingIDs.count (componentID) > 0)
        XcompleteTwins();

    return XBaseContainer::XgetChildComponent (componentID);
}

int XSelectableDisplay::xinsertIndexFor (int place)
{
    const auto indexOf = [this] (XGUIComponent* twin)
    {
        auto* view = twin != nullptr ? XfastCast<juce::Component> (twin) : nullptr;
        return view != nullptr ? getIndexOfChildComponent (view) : -1;
    };

    for (int p = place - 1; p >= 0; --p)
        if (const auto index = indexOf (builtTwins[(size_t) p]); index >= 0)
            return index + 1;

    for (auto p = (size_t) place + 1; p < builtTwins.size(); ++p)
        if (const auto index = indexOf (builtTwins[p]); index >= 0)
            return index;

    return xfirstOnTopIndex();
}

void XSelectableDisplay::xbuildWaitingTwins (const std::vector<int>& places)
{
    juce::Array<XGUIComponent*> built;

    {
        const juce::ScopedValueSetter<bool> building (buildingViews, true);
        const juce::ScopedValueSetter<bool> noAutoSelect (autoSelectNewComponent, false);

        for (auto place : places)
        {
            const auto at = (size_t) place;

            if (at >= waiting.size() || ! waiting[at])
                continue;

            waiting[at] = false;
            --numWaiting;

            if (const auto id = waitingIDs.find (twinOrder[at]->componentID); id != waitingIDs.end() && --id->second <= 0)
                waitingIDs.erase (id);

            const juce::ScopedValueSetter<int> blockGoes (blockInsertIndex, xinsertIndexFor (place));

            if (auto* twin = xcreateTwin (twinOrder[at], true))
            {
                builtTwins[at] = twin;
                built.add (twin);
            }
        }
    }

    xconnectAndRouteWires (built, false);

    for (auto* twin : built)
        xtwinBuiltOnSight (*twin);

    if (numWaiting == 0)
        xforgetWaitingTwins();
}

void XSelectableDisplay::XcompleteTwins()
{
    if (numWaiting == 0 || buildingViews)
        return;

    std::vector<int> places;

    for (size_t i = 0; i < waiting.size(); ++i)
        if (waiting[i])
            places.push_back ((int) i);

    xbuildWaitingTwins (places);
}

void XSelectableDisplay::XbuildTwinsIn (juce::Rectangle<int> area)
{
    if (numWaiting == 0 || buildingViews)
        return;

    const auto sight = area.expanded (C_sightMargin);
    std::vector<bool> wanted (twinOrder.size(), false);

    const auto boundsOf = [] (const XSizableComponent& block)
    {
        return juce::Rectangle<int> (block.x, block.y, juce::jmax (1, block.width), juce::jmax (1, block.height));
    };

    const auto want = [this, &wanted] (const XBaseObject* child)
    {
        if (const auto found = placeOf.find (child); found != placeOf.end())
            wanted[(size_t) found->second] = true;
    };

    for (size_t i = 0; i < twinOrder.size(); ++i)
    {
        auto* child = twinOrder[i];

        if (waiting[i])
            if (auto* sizable = XfastCast<XSizableComponent> (child); sizable == nullptr || boundsOf (*sizable).intersects (sight))
                wanted[i] = true;

        // Both ends of every wire that may cross the area: its route stays within the blocks it
        // joins, its stored ends and its bends (the margin takes the router's detours round a
        // block). A wire belongs to the point it leaves.
        auto* block = XfastCast<XConnectivityComponent> (child);

        if (block == nullptr)
            continue;

        const auto wantLinksOf = [&] (const XIO* point)
        {
            if (point == nullptr)
                return;

            for (auto* links : { &point->outputLinks, &point->inOutSourceLinks })
            {
                for (auto* component : *links)
                {
                    auto* link = XfastCast<XLink> (component);

                    if (link == nullptr)
                        continue;

                    auto reach = boundsOf (*block);

                    // A wire not routed yet keeps no ends: it will be routed between its blocks.
                    if (link->routeType != 0)
                        reach = reach.getUnion ({ link->startX, link->startY, 1, 1 }).getUnion ({ link->endX, link->endY, 1, 1 });

                    if (link->destComponent != nullptr)
                        reach = reach.getUnion (boundsOf (*link->destComponent));

                    if (link->bendsDefined)
                        for (int bend = 0; bend < juce::jlimit (0, XLink::C_numBends, link->bendCount); ++bend)
                            reach = reach.getUnion ({ link->bendX[bend], link->bendY[bend], 1, 1 });

                    if (reach.intersects (sight))
                    {
                        wanted[i] = true;
                        want (link->destComponent);
                    }
                }
            }
        };

        for (auto* point : block->inputPoints)
            wantLinksOf (point);

        for (auto* point : block->outputPoints)
            wantLinksOf (point);
    }

    std::vector<int> places;

    for (size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i] && waiting[i])
            places.push_back ((int) i);

    if (! places.empty())
        xbuildWaitingTwins (places);
}

bool XSelectableDisplay::xreConnectTwinLinks (XGUIComponent* twin)
{
    auto* block = XfastCast<XGUIConnectivityComponent> (twin);

    if (block == nullptr)
        return true;

    bool allConnected = true;

    for (int i = 0; i < block->outputViews.size(); ++i)
    {
        if (auto* point = block->outputViews[i]; point != nullptr && ! point->XreConnectGUIIOLinks())
        {
            XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XreConnectGUIComponentLinks: Error conencting GUI Output Point index:"
                                               + juce::String (i));
            allConnected = false;
        }
    }

    for (int i = 0; i < block->inputViews.size(); ++i)
    {
        if (auto* point = block->inputViews[i]; point != nullptr && ! point->XreConnectGUIIOLinks())
        {
            XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XreConnectGUIComponentLinks: Error conencting Input Point index:"
                                               + juce::String (i));
            allConnected = false;
        }
    }

    return allConnected;
}

void XSelectableDisplay::XsetGUIContainerMode (QueltaGUIOperatingMode mode)
{
    // Every twin takes the mode; none may be built later in the mode before.
    XcompleteTwins();
    operatingMode = mode;

    for (auto* child : XgetChildren())
        if (auto* twin = XfastCast<XGUIComponent> (child))
            twin->XsetGUIOperatingMode (mode, supportDragAndDrop);

    repaint();
}

bool XSelectableDisplay::XprepareDisplayPopup (juce::PopupMenu*)
{
    return false;
}

void XSelectableDisplay::XperformDisplayPopupAction (int id)
{
    if (id != 0)
        XLogger::Xlog (XLogLevelError, "XGUIComponent->XperformDisplayPopupAction : Invalid Popup menu action ID=" + juce::String (id));
}

//==============================================================================
// Following the container

void XSelectableDisplay::XchildAddedHandler (XBaseObject* child)
{
    // A change of the container meets every twin built, as the wiring of the new child expects.
    XcompleteTwins();

    auto* sizable = XfastCast<XSizableComponent> (child);

    if (sizable == nullptr || sizable->guiObjectID == QueltaObjectIDNone)
        return;

    xcreateTwin (child, false);
}

void XSelectableDisplay::XchildRemovedHandler (XBaseObject* child)
{
    XcompleteTwins();

    auto* component = XfastCast<XComponent> (child);

    if (component == nullptr)
        return;

    auto* twin = XfastCast<XGUIComponent> (XgetChildComponent (component->componentID));

    // The entry under that ID must be the removed child's own twin (an ID handed out again
    // must not take another child's twin away).
    if (twin == nullptr || twin->model != component)
        return;

    XguiComponentDeSelectRequestHandler (twin);
    twin->XunInstantiateGUIChildObject();

    if (XfastCast<XGUISizableComponent> (twin) != nullptr)
        twin->XdisconnectGUIComponent();

    XremoveChild (twin);
}

void XSelectableDisplay::XcontainerSizeChangedHandler (int width, int height)
{
    setBounds (0, 0, width, height);
}

void XSelectableDisplay::XcontainerUndoOperationStart()
{
    XcompleteTwins();
    xdeSelectAll();
    autoSelectNewComponent = true;
}

void XSelectableDisplay::XguiContainerMultiObjectUndo (bool open)
{
    auto* undoable = XfastCast<XUndoableContainer> (dataContainer);

    if (undoable == nullptr)
        return;

    if (open)
    {
        undoable->XpushUndoBufferStart();
        undoable->groupOpen = true;
    }
    else
    {
        undoable->groupOpen = false;
    }
}

//==============================================================================
// Selection

void XSelectableDisplay::xselect (XGUIComponent* object, bool state)
{
    object->XsetSelectState (state);
}

void XSelectableDisplay::xlogNonGUIObject (const char* handler)
{
    XLogger::Xlog (XLogLevelError, juce::String ("XBaseEditor::") + handler + ": Trying to handle non-GUI object. Skipped!");
}

void XSelectableDisplay::xdeSelectAll()
{
    for (auto* object : selectedComponents)
        if (object != nullptr)
            object->XsetSelectState (false);

    for (auto* object : selectedIOs)
        if (object != nullptr)
            object->XsetSelectState (false);

    for (auto* object : selectedLinks)
        if (object != nullptr)
            object->XsetSelectState (false);

    selectedComponents.clear();
    selectedIOs.clear();
    selectedLinks.clear();
    linkEndSelection.clear();
}

void XSelectableDisplay::xsetDisplaySelected()
{
    displayListeners.call ([this] (XSelectableDisplayListener& l) { l.XdisplaySelectedRequest (this); });
}

namespace
{
    XGUISizableComponent* xasComponent (XBaseObject* o)  { return XfastCast<XGUISizableComponent> (o); }
    XGUIIO* xasIO (XBaseObject* o)                       { return XfastCast<XGUIIO> (o); }
    XGUIComponent* xasLink (XBaseObject* o)              { return XSelectableDisplay::XasLinkView (o); }
}

// The four request kinds are the same for the three families; only the list and the kind test
// differ, so each family's handlers call one of these.
#define HV_SELECTION_HANDLERS(Family, Kind, cast, list)                                             \
    void XSelectableDisplay::Xgui##Family##DeSelectRequestHandler (XBaseObject* object)             \
    {                                                                                               \
        auto* typed = cast (object);                                                                \
        if (typed == nullptr) { xlogNonGUIObject ("Xgui" #Family "DeSelectRequestHandler"); return; } \
        if (! list.contains (typed)) return;                                                        \
        typed->XsetSelectState (false);                                                             \
        list.removeAllInstancesOf (typed);                                                          \
    }                                                                                               \
    void XSelectableDisplay::Xgui##Family##SingleSelectRequestHandler (XBaseObject* object)         \
    {                                                                                               \
        auto* typed = cast (object);                                                                \
        if (typed == nullptr || list.contains (typed)) return;                                      \
        xdeSelectAll();                                                                             \
        typed->XsetSelectState (true);                                                              \
        list.add (typed);                                                                           \
        xsetDisplaySelected();                                                                      \
    }                                                                                               \
    void XSelectableDisplay::Xgui##Family##MultipleSelectRequestHandler (XBaseObject* object)       \
    {                                                                                               \
        auto* typed = cast (object);                                                                \
        if (typed == nullptr) { xlogNonGUIObject ("Xgui" #Family "MultipleSelectRequestHandler"); return; } \
        if (list.contains (typed)) return;                                                          \
        typed->XsetSelectState (true);                                                              \
        list.add (typed);                                                                           \
    }                                                                                               \
    void XSelectableDisplay::Xgui##Family##ToggleSelectRequestHandler (XBaseObject* object)         \
    {                                                                                               \
        auto* typed = cast (object);                                                                \
        if (typed == nullptr) { xlogNonGUIObject ("Xgui" #Family "ToggleSelectRequestHandler"); return; } \
        if (list.contains (typed))                                                                  \
        {                                                                                           \
            typed->XsetSelectState (false);                                                         \
            list.removeAllInstancesOf (typed);                                                      \
        }                                                                                           \
        else                                                                                        \
        {                                                                                           \
            typed->XsetSelectState (true);                                                          \
            list.add (typed);                                                                       \
        }                                                                                           \
        xsetDisplaySelected();                                                                      \
    }

HV_SELECTION_HANDLERS (Component, XGUISizableComponent, xasComponent, selectedComponents)
HV_SELECTION_HANDLERS (IO, XGUIIO, xasIO, selectedIOs)
HV_SELECTION_HANDLERS (Link, XGUIComponent, xasLink, selectedLinks)

#undef HV_SELECTION_HANDLERS

void XSelectableDisplay::XguiLinkStartEndSelectRequestHandler (XBaseObject* object)
{
    auto* link = XasLinkView (object);

    if (link == nullptr)
        return xlogNonGUIObject ("XguiLinkStartEndSelectRequestHandler");

    linkEndSelection.addIfNotAlreadyThere (link);
}

void XSelectableDisplay::XguiLinkStartEndDeSelectRequestHandler (XBaseObject* object)
{
    auto* link = XasLinkView (object);

    if (link == nullptr)
        return xlogNonGUIObject ("XguiLinkStartEndDeSelectRequestHandler");

    linkEndSelection.removeAllInstancesOf (link);
}

void XSelectableDisplay::XguiComponentClearSelectionHandler (XBaseObject* object)
{
    if (auto* typed = XfastCast<XGUISizableComponent> (object))
        selectedComponents.removeAllInstancesOf (typed);
}

void XSelectableDisplay::XguiComponentClearIOSelectionHandler (XBaseObject* object)
{
    if (auto* typed = XfastCast<XGUIIO> (object))
        selectedIOs.removeAllInstancesOf (typed);
}

void XSelectableDisplay::XguiComponentClearLinkSelectionHandler (XBaseObject* object)
{
    if (auto* typed = XasLinkView (object))
    {
        selectedLinks.removeAllInstancesOf (typed);
        linkEndSelection.removeAllInstancesOf (typed);
    }
}

void XSelectableDisplay::XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& out)
{
    for (auto* object : selectedComponents)
        if (object != nullptr)
            out.addIfNotAlreadyThere (object);
}

//==============================================================================
// Presets

void XSelectableDisplay::XguiComponentCopyValueToPresetRequestHandler (unsigned short preset)
{
    for (auto* twin : selectedComponents)
    {
        auto* model = twin != nullptr ? twin->model : nullptr;

        if (auto* device = XfastCast<XDevoziDSPDevice> (model))
            device->XsetCurrentValueToPreset (preset);
        else if (auto* module = XfastCast<XDSPModuleComponent> (model))
            module->XsetCurrentValueToPreset (preset);
        else if (auto* dsp = XfastCast<XDSPBaseDevice> (model); dsp != nullptr && XfastCast<XBaseDevice> (model) != nullptr
                                                                    && XfastCast<XBaseDevice> (model)->XisDSPDevice())
            dsp->XsetCurrentValueToPreset (preset);
        else if (auto* control = XfastCast<XControlBaseComponent> (model))
            control->XcopyValueToPreset (preset);
    }

    displayListeners.call ([preset] (XSelectableDisplayListener& l) { l.XdisplayPresetModifiedRequest (preset); });
}

void XSelectableDisplay::XguiComponentRemovePresetRequestHandler (unsigned short preset)
{
    for (auto* twin : selectedComponents)
    {
        auto* model = twin != nullptr ? twin->model : nullptr;

        if (auto* device = XfastCast<XDevoziDSPDevice> (model))
        {
            device->XremovePresetValues (preset);
        }
        else if (auto* module = XfastCast<XDSPModuleComponent> (model))
        {
            if (preset < XCompilableComponent::C_numPresets)
                module->presets[(size_t) preset].reset();
        }
        else if (auto* dsp = XfastCast<XDSPBaseDevice> (model); dsp != nullptr && XfastCast<XBaseDevice> (model) != nullptr
                                                                    && XfastCast<XBaseDevice> (model)->XisDSPDevice())
        {
            dsp->XremovePresetValues (preset);
        }
        else if (auto* control = XfastCast<XControlBaseComponent> (model))
        {
            control->XremoveFromPreset (preset);
        }
    }

    displayListeners.call ([preset] (XSelectableDisplayListener& l) { l.XdisplayPresetModifiedRequest (preset); });
}

//==============================================================================
// Mouse

void XSelectableDisplay::xsetRubberBand (int x, int y, int dx, int dy)
{
    rubberBandArea[0] = x;
    rubberBandArea[1] = y;
    rubberBandArea[2] = dx;
    rubberBandArea[3] = dy;
    const juce::Parallelogram<float> corners ({ (float) x, (float) y }, { (float) (x + dx), (float) y },
                                              { (float) x, (float) (y + dy) });

    if (rubberBand.getRectangle() != corners)
        rubberBand.setRectangle (corners);
}

void XSelectableDisplay::mouseDown (const juce::MouseEvent& event)
{
    XMouseMoveEventFilter::XgetInstance().XaddListener (this);

    if (event.mods.isPopupMenu())
    {
        juce::PopupMenu menu;

        // An empty menu is not shown (an editor that is not editing fills none).
        if (! XprepareDisplayPopup (&menu) || menu.getNumItems() == 0)
            return;

        juce::Component::SafePointer<XSelectableDisplay> weak (this);
        menu.showMenuAsync (juce::PopupMenu::Options(), [weak] (int result)
        {
            if (auto* display = weak.getComponent())
                display->XperformDisplayPopupAction (result);
        });
        return;
    }

    if (! event.mods.isLeftButtonDown())
        return;

    mouseDownPosition = event.position.roundToInt();
    xsetRubberBand (mouseDownPosition.x, mouseDownPosition.y, 1, 1);
    addAndMakeVisible (rubberBand);
    rubberBand.toFront (false);
}

void XSelectableDisplay::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    const auto offset = (event.position - event.mouseDownPosition).roundToInt();
    XMouseMoveEventFilter::C_mouseEventType = QueltaMouseEventSelectionDrag;
    XMouseMoveEventFilter::XgetInstance().XpostEvent (QueltaMouseEventSelectionDrag, mouseDownPosition.x, mouseDownPosition.y,
                                                      offset.x, offset.y);
}

void XSelectableDisplay::XmouseFilterEventHandler (QueltaMouseEventType type, int x, int y, int dx, int dy)
{
    if (type != QueltaMouseEventSelectionDrag)
        return;

    if (x == rubberBandArea[0] && y == rubberBandArea[1] && dx == rubberBandArea[2] && dy == rubberBandArea[3])
        return;

    xsetRubberBand (x, y, dx, dy);
}

void XSelectableDisplay::mouseUp (const juce::MouseEvent& event)
{
    if (XMouseMoveEventFilter::XhasInstance())
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);

    if (! event.mods.isLeftButtonDown())
        return;

    removeChildComponent (&rubberBand);
    xdeSelectAll();

    const auto offset = (event.position - event.mouseDownPosition).roundToInt();
    const auto dx = offset.x;
    const auto dy = offset.y;

    if (std::abs (dx) >= 10 && std::abs (dy) >= 10)
    {
        const auto x = mouseDownPosition.x;
        const auto y = mouseDownPosition.y;
        const auto left = juce::jmin (x, x + dx), right = juce::jmax (x, x + dx);
        const auto top = juce::jmin (y, y + dy), bottom = juce::jmax (y, y + dy);
        const bool enclosedOnly = dy > 0;

        // Whatever the band may take has its twin.
        XbuildTwinsIn (juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom));

        // A copy: a twin that qualifies asks for its own selection while the walk runs.
        const juce::Array<XBaseObject*> twins (XgetChildren().begin(), XgetChildren().size());

        for (auto* child : twins)
            if (auto* twin = XfastCast<XGUIComponent> (child))
                twin->XcheckMultipleSelect (left, top, right, bottom, enclosedOnly);
    }

    xsetDisplaySelected();
}

void XSelectableDisplay::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (wheel.isInertial)
        return;

    if ((event.mods.isCtrlDown() || event.mods.isCommandDown()) && wheel.deltaY != 0.0f)
    {
        const float step = wheel.deltaY > 0.0f ? 0.01f : -0.01f;
        displayListeners.call ([step] (XSelectableDisplayListener& l) { l.XdisplayZoomChangeRequest (step); });
        return;
    }

    juce::Component::mouseWheelMove (event, wheel);
}

void XSelectableDisplay::paint (juce::Graphics& g)
{
    if (showTileBackground && operatingMode == QueltaGUIOperatingModeEdit && ! printMode)
    {
        const auto& tile = useBlackTile ? XGUIConstant::C_editorTileBlackImageData : XGUIConstant::C_editorTileImageData;

        if (tile.isValid())
            g.setTiledImageFill (tile, 0, 0, 1.0f);
        else
            g.setColour (juce::Colour (backgroundColour));

        g.fillRect (g.getClipBounds());
    }
    else if (useBackgroundColour && ! printMode)
    {
        g.setColour (juce::Colour (backgroundColour));
        g.fillRect (g.getClipBounds());
    }

    if (printMode && dataContainer != nullptr)
    {
        g.setColour (juce::Colours::white);
        g.fillRect (g.getClipBounds());
        g.setColour (juce::Colours::grey);
        g.drawRect (juce::Rectangle<int> (0, 0, dataContainer->containerWidth, dataContainer->containerHeight), 5);
    }
}

void XSelectableDisplay::changeListenerCallback (juce::ChangeBroadcaster*)
{
    modified = true;
    sendChangeMessage();
}

//==============================================================================
void XSelectableDisplay::XaddDisplayListener (XSelectableDisplayListener* listener)
{
    if (listener != nullptr && ! displayListeners.contains (listener))
        displayListeners.add (listener);
}

void XSelectableDisplay::XremoveDisplayListener (XSelectableDisplayListener* listener)
{
    displayListeners.remove (listener);
}
