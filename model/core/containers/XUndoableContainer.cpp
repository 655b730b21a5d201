#include "model/core/containers/XUndoableContainer.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "foundation/XLogger.h"

XUndoableContainer::~XUndoableContainer()
{
    XclearUndoBuffer();
    undoing = false;
}

//==============================================================================
// Children

void XUndoableContainer::XaddChild (XBaseObject* child)
{
    XNamedContainer::XaddChild (child);
    XpushUndoBufferStart();

    if (xrecordingSuspended())
        return;

    if (child == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XUndoableContainer::XpushUndoBuffer: Trying to push in empty object. Ignored!");
        return;
    }

    xappendEntry (QueltaUndoActionTypeAdd, child, false);
}

void XUndoableContainer::XremoveChild (XBaseObject* child)
{
    // The buffer keeps the removed child, so the base removal must not delete it.
    if (child != nullptr && ! xrecordingSuspended())
        child->undoHeld = true;

    // A child removed without a record is deleted: entries that still name it (its add)
    // must go first, or a later undo would reach a deleted object.
    if (child != nullptr && ! child->undoHeld)
        xforgetObject (child);

    XNamedContainer::XremoveChild (child);
    XpushUndoBufferStart();
    XpushUndoBuffer (QueltaUndoActionTypeRemove, child);
}

void XUndoableContainer::XclearContainer()
{
    const juce::Array<XBaseObject*> copy (children.begin(), children.size());

    for (auto* child : copy)
        XremoveChild (child);

    XclearUndoBuffer();
}

void XUndoableContainer::xforgetObject (XBaseObject* object)
{
    for (auto i = undoBuffer.begin(); i != undoBuffer.end();)
    {
        if (*i != nullptr && (*i)->object == object && ! (*i)->owned)
            i = undoBuffer.erase (i);
        else
            ++i;
    }
}

void XUndoableContainer::xappendEntry (QueltaUndoActionType action, XBaseObject* object, bool owned)
{
    undoBuffer.push_back (std::make_unique<UndoEntry> (UndoEntry { action, object, owned }));
}

//==============================================================================
// Recording

void XUndoableContainer::XpushUndoBufferStart()
{
    if (xrecordingSuspended() || groupOpen)
        return;

    if (! undoBuffer.empty() && undoBuffer.back() != nullptr && undoBuffer.back()->action == QueltaUndoActionTypeGroupStart)
        return;

    xappendEntry (QueltaUndoActionTypeGroupStart, nullptr, false);
}

void XUndoableContainer::XpushUndoBuffer (QueltaUndoActionType type, XBaseObject* object)
{
    if (xrecordingSuspended())
        return;

    if (object == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XUndoableContainer::XpushUndoBuffer: Trying to push in empty object. Ignored!");
        return;
    }

    switch (type)
    {
        case QueltaUndoActionTypeAdd:
            xappendEntry (type, object, false);
            return;

        case QueltaUndoActionTypeRemove:
            object->undoHeld = true;
            xappendEntry (type, object, true);
            return;

        case QueltaUndoActionTypeModify:
        {
            // A second change of the same object in a row keeps the copy of the first: undo
            // goes back to the state before the whole run of changes.
            auto* newest = undoBuffer.empty() ? nullptr : undoBuffer.back().get();

            if (newest != nullptr && newest->action == QueltaUndoActionTypeModify && newest->object != nullptr)
            {
                if (auto* sizable = dynamic_cast<XSizableComponent*> (object))
                {
                    if (dynamic_cast<XSizableComponent*> (newest->object) != nullptr
                        && newest->object->componentID == sizable->componentID)
                        return;
                }
                else if (auto* link = dynamic_cast<XLink*> (object))
                {
                    if (auto* copy = dynamic_cast<XLink*> (newest->object))
                        if (copy->sourceComponentID == link->sourceComponentID && copy->sourceIndex == link->sourceIndex
                            && copy->destComponentID == link->destComponentID && copy->destIndex == link->destIndex)
                            return;
                }
                else
                {
                    XLogger::Xlog (XLogLevelError, "XUndoableContainer::XpushUndoBuffer: Unhandled object type! Abort push!");
                    return;
                }
            }

            std::unique_ptr<XBaseObject> copy (XBaseObject::XcreateObject (object->objectID, object->parent, nullptr));

            if (copy == nullptr)
            {
                XLogger::Xlog (XLogLevelError, "XUndoableContainer::XpushUndoBuffer: Error creating a copy of the object! Abort push!");
                return;
            }

            object->XobjectClone (copy.get(), false);
            copy->undoHeld = true;
            xappendEntry (type, copy.release(), true);
            return;
        }

        case QueltaUndoActionTypeGroupStart:
        default:
            XLogger::Xlog (XLogLevelError, "XUndoableContainer::XpushUndoBuffer: Invalid Type :" + juce::String ((int) type));
            return;
    }
}

void XUndoableContainer::XclearUndoBuffer()
{
    while (! undoBuffer.empty())
    {
        const auto entry = std::move (undoBuffer.back());
        undoBuffer.pop_back();

        // An object the buffer still holds (removed, or a copy before a change) goes with it.
        if (entry != nullptr && entry->owned && entry->object != nullptr && entry->object->undoHeld)
        {
            std::unique_ptr<XBaseObject> discarded (entry->object);
        }
    }
}

//==============================================================================
// Undo

void XUndoableContainer::XperformUndoAction()
{
    undoing = true;
    containerChangeListeners.call ([] (XContainerListener& l) { l.XcontainerUndoOperationStart(); });

    // Trailing group markers.
    while (! undoBuffer.empty())
    {
        auto* entry = undoBuffer.back().get();

        if (entry == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XUndoableContainer::xpopUndoStart: Null undo entry detected");
            undoBuffer.pop_back();
            break;
        }

        if (entry->action != QueltaUndoActionTypeGroupStart)
            break;

        undoBuffer.pop_back();
    }

    struct Popped
    {
        QueltaUndoActionType action;
        XBaseObject* object;
    };

    juce::Array<Popped> objects, links;

    while (! undoBuffer.empty())
    {
        if (undoBuffer.back() == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XUndoableContainer::XpopUndoBuffer: Null undo entry detected");
            undoBuffer.pop_back();
            break;
        }

        if (undoBuffer.back()->action == QueltaUndoActionTypeGroupStart)
            break;     // the marker stays; the next undo drops it

        const auto entry = std::move (undoBuffer.back());
        undoBuffer.pop_back();

        auto* object = entry->object;

        if (object == nullptr)
            continue;

        object->undoHeld = false;

        if (dynamic_cast<XSizableComponent*> (object) != nullptr)
            objects.add ({ entry->action, object });
        else if (dynamic_cast<XLink*> (object) != nullptr)
            links.add ({ entry->action, object });
        else
            XLogger::Xlog (XLogLevelError, "XUndoableContainer::XperformUndoAction: Undo Pop operation. Unknown object type :"
                                               + juce::String ((int) object->objectID));
    }

    // Removed objects come back and modified ones get their old state, before the links that
    // may refer to them.
    for (const auto& popped : objects)
    {
        if (popped.action == QueltaUndoActionTypeRemove)
        {
            // Its ID may have been handed out since the removal.
            const juce::ScopedValueSetter<bool> renumber (renumberDuplicateIDs, true);
            XaddChild (popped.object);
        }
        else if (popped.action == QueltaUndoActionTypeModify)
        {
            std::unique_ptr<XBaseObject> copy (popped.object);

            if (auto* child = dynamic_cast<XSizableComponent*> (XgetChildComponent (copy->componentID)))
            {
                copy->XobjectClone (child, false);
                child->sendChangeMessage();
            }
            else
            {
                XLogger::Xlog (XLogLevelError, "XUndoableContainer::XperformUndoAction: Cannot obtain object to undo. Object ID:"
                                                   + juce::String ((int) copy->componentID));
            }
        }
    }

    for (const auto& popped : links)
        xundoLink (popped.action, popped.object);

    for (const auto& popped : objects)
    {
        if (popped.action == QueltaUndoActionTypeAdd)
            XremoveChild (popped.object);
        else if (popped.action != QueltaUndoActionTypeRemove && popped.action != QueltaUndoActionTypeModify)
            XLogger::Xlog (XLogLevelError, "XUndoableContainer::XperformUndoAction: Invalid Action:" + juce::String ((int) popped.action));
    }

    containerChangeListeners.call ([] (XContainerListener& l) { l.XcontainerUndoOperationEnd(); });
    undoing = false;
    XreArrangeChildDisplayOrder();
}

void XUndoableContainer::xundoLink (QueltaUndoActionType action, XBaseObject* linkObject)
{
    std::unique_ptr<XLink> link (dynamic_cast<XLink*> (linkObject));
    auto* point = dynamic_cast<XIO*> (link->XreObtainSourceIOObject());
    const bool inOut = point != nullptr && point->direction == QueltaIOBehaviorInOut;
    const bool output = point != nullptr && point->direction == QueltaIOBehaviorOutput;

    const auto log = [] (const char* text) { XLogger::Xlog (XLogLevelError, text); };

    switch (action)
    {
        case QueltaUndoActionTypeRemove:
        {
            if (point == nullptr)
                return log ("XUndoableContainer::XperformUndoAction: Error add link object. Abort undo");

            if (! (inOut || output))
                return log ("XUndoableContainer::XperformUndoAction: Error add link object. Inavlid IO type. Abort undo");

            auto* owner = dynamic_cast<XComponent*> (point->parent);

            if (owner == nullptr || owner->componentID != link->sourceComponentID)
                return log (inOut ? "XIO::XreConnectRemovedInputAndOutputLink: Cannot Add link. Unexpected Comp ID "
                                  : "XIO::XreConnectRemovedOutputLink: Cannot Add link. Unexpected Comp ID ");

            const bool connected = link->XreConnectLinks();
            const bool added = connected && (inOut ? point->XaddInOutSourceLink (link.get())
                                                   : point->XaddOutputLink (link.get()));

            if (! added)
            {
                // Not back in place: detach whatever end did attach before the link goes.
                link->XdisconnectComponent();
                return log (inOut ? "XIO::XreConnectRemovedInputAndOutputLink: Cannot Add link."
                                  : "XIO::XreConnectRemovedOutputLink: Cannot Add link.");
            }

            auto* restored = link.release();
            point->XnotifyLinkAdded (restored);
            point->XpropagateParentModifiedState (true);
            return;
        }

        case QueltaUndoActionTypeModify:
        {
            if (point == nullptr)
                return log ("XUndoableContainer::XperformUndoAction: Error modify link object. Abort undo");

            if (! (inOut || output))
                return log ("XUndoableContainer::XperformUndoAction: Error modify link object. Inavlid IO type. Abort undo");

            const auto& candidates = inOut ? point->inOutSourceLinks : point->outputLinks;

            for (auto* candidate : candidates)
            {
                auto* current = dynamic_cast<XLink*> (candidate);

                if (current != nullptr && current->destComponentID == link->destComponentID
                    && current->destIndex == link->destIndex)
                {
                    link->XobjectClone (current, false);
                    current->sendChangeMessage();
                    break;
                }
            }

            return;
        }

        case QueltaUndoActionTypeAdd:
        {
            // The link goes in every case; it must not stay attached to either end.
            link->XdisconnectComponent();

            if (point == nullptr)
                return log ("XUndoableContainer::XperformUndoAction: Error delete link object. Abort undo");

            if (! (inOut || output))
                return log ("XUndoableContainer::XperformUndoAction: Error deleting link object. Inavlid IO type. Abort undo");

            point->XnotifyLinkRemoved (link.get());
            point->XpropagateParentModifiedState (true);
            return;
        }

        case QueltaUndoActionTypeGroupStart:
        default:
            XLogger::Xlog (XLogLevelError, "XUndoableContainer::XperformUndoAction: Invalid Action:" + juce::String ((int) action));
            return;
    }
}
