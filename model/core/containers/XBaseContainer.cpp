#include "model/core/containers/XBaseContainer.h"
#include "foundation/XFastCast.h"
#include "model/core/XBaseObject.h"
#include "model/core/components/XContainerEditingAttributes.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XLink.h"
#include "model/identities/XUniqueName.h"
#include "model/identities/XUnique32BitID.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

#include <algorithm>
#include <limits>

const juce::String XBaseContainer::C_containerWidthTag { " CONTAINER_WIDTH=\"" };
const juce::String XBaseContainer::C_containerHeightTag { " CONTAINER_HEIGHT=\"" };
const juce::String XBaseContainer::C_endQuoteTag { "\"" };
const juce::String XBaseContainer::C_editingAttributesElementName { "EDIT_ATTR" };
int XBaseContainer::C_creatingLoadedChildren = 0;

namespace
{
    /** Older files name the Dante IO objects by these IDs and tell them apart by DEF_NAME. */
    constexpr int C_oldDanteIOID1 = 70015;
    constexpr int C_oldDanteIOID2 = 70016;
    constexpr int C_danteTransmitterID = 70019;
    constexpr int C_danteReceiverID = 70020;

    constexpr int C_containerEditingAttributesID = 231001;

    /** Name derivation always moves on; this only stops a corrupted registry from hanging us. */
    constexpr int C_maxNameAttempts = 100000;
}

XBaseContainer::XBaseContainer() = default;

XBaseContainer::~XBaseContainer()
{
    xdeleteChildren();
    idTables.reset();
}

XBaseContainer::XIDTables& XBaseContainer::xtables()
{
    if (idTables == nullptr)
        idTables = std::make_unique<XIDTables>();

    return *idTables;
}

void XBaseContainer::xdeleteChildren()
{
    // Taken out of the list first, so a child's destructor that looks at its container never
    // meets a half-deleted sibling.
    juce::OwnedArray<XBaseObject> toDelete;
    toDelete.swapWith (children);

    if (idTables != nullptr)
        idTables->childMap.clear();

    // First to last, as they were added.
    while (! toDelete.isEmpty())
        toDelete.remove (0);
}

//==============================================================================
// Registries

void XBaseContainer::XsetNameRegistry (std::unique_ptr<XUniqueName> registry)
{
    nameRegistry = std::move (registry);
}

void XBaseContainer::XsetIDAllocator (std::unique_ptr<XUnique32BitID> allocator)
{
    idAllocator = std::move (allocator);
}

void XBaseContainer::XsetEditingAttributes (std::unique_ptr<XContainerEditingAttributes> attributes)
{
    editingAttributes = std::move (attributes);
}

juce::String XBaseContainer::XobtainAvailableName (const juce::String& requestedName) const
{
    if (nameRegistry == nullptr)
        return requestedName;

    return nameRegistry->XobtainFreeName (requestedName, C_maxNameAttempts);
}

//==============================================================================
// Children

XBaseObject* XBaseContainer::XgetChildComponent (unsigned short componentID)
{
    return idTables != nullptr ? idTables->childMap[(int) componentID] : nullptr;
}

juce::String XBaseContainer::XgetChildComponentName (unsigned short componentID)
{
    if (auto* named = XfastCast<XNamedComponent> (XgetChildComponent (componentID)))
        return named->name;

    return {};
}

bool XBaseContainer::XallowComponentPaste (unsigned int)
{
    return false;
}

void XBaseContainer::XsetContainerSize (int width, int height)
{
    if (width == containerWidth && height == containerHeight)
        return;

    containerWidth = width;
    containerHeight = height;

    containerChangeListeners.call ([width, height] (XContainerListener& l) { l.XcontainerSizeChangedHandler (width, height); });
}

//==============================================================================
// Listeners

void XBaseContainer::XaddContainerListener (XContainerListener* listener)
{
    if (listener == nullptr)
        return;

    containerChangeListeners.add (listener);
    containerRemovalListeners.add (listener);
}

void XBaseContainer::XremoveContainerListener (XContainerListener* listener)
{
    if (listener == nullptr)
        return;

    containerChangeListeners.remove (listener);
    containerRemovalListeners.remove (listener);
}

void XBaseContainer::XnotifyBackgroundChanged (juce::String& colourName, juce::String& imageName)
{
    containerChangeListeners.call ([&] (XContainerListener& l) { l.XcontainerBackgroundChangedHandler (colourName, imageName); });
}

bool XBaseContainer::xneedsNewComponentID (XBaseObject* child)
{
    const int id = child->componentID;
    auto& tables = xtables();
    return id == 0 || (tables.usedIDs.contains (id) && tables.usedIDs[id] != child);
}

bool XBaseContainer::xhasFreeComponentID()
{
    auto& tables = xtables();

    for (juce::HashMap<int, int>::Iterator i (tables.releasedIDs); i.next();)
        if (i.getValue() != 0)
            return true;

    // Loading moves the last assigned ID up, so this walk is short except in a full container.
    for (int id = lastAssignedID; id < (int) C_lastComponentID; ++id)
        if (! tables.usedIDs.contains (id))
            return true;

    return false;
}

juce::uint16 XBaseContainer::xallocateComponentID (XBaseObject* child)
{
    auto& tables = xtables();

    // Released IDs first, slot by slot; an entry 0 is never handed out.
    for (juce::HashMap<int, int>::Iterator i (tables.releasedIDs); i.next();)
    {
        const int id = i.getValue();

        if (id == 0)
            continue;

        tables.releasedIDs.remove (i.getKey());
        tables.usedIDs.set (id, child);

        if (id > (int) lastAssignedID)
            lastAssignedID = (juce::uint16) id;

        return (juce::uint16) id;
    }

    int id = lastAssignedID;

    while (id < (int) C_lastComponentID && tables.usedIDs.contains (id))
        ++id;

    // 65535 is never assigned: the child stays without an ID.
    if (id >= (int) C_lastComponentID)
        return 0;

    tables.usedIDs.set (id, child);
    lastAssignedID = (juce::uint16) id;
    return (juce::uint16) id;
}

bool XBaseContainer::xregisterComponentID (XBaseObject* child)
{
    auto& tables = xtables();

    const int id = child->componentID;

    if (tables.usedIDs.contains (id))
    {
        if (tables.usedIDs[id] == child)
            return true;

        XLogger::Xlog (XLogLevelError, "XBaseContainer::XaddChild: duplicate child compID. Cannot add to ID list :"
                                           + juce::String (id));
        return false;
    }

    tables.usedIDs.set (id, child);
    tables.releasedIDs.remove (id);

    if ((juce::uint16) id > lastAssignedID)
        lastAssignedID = (juce::uint16) id;

    return true;
}

void XBaseContainer::xgiveOwnedLinksSourceID (XBaseObject* child)
{
    // A component owns the links that leave its points; after it got a new ID they must name
    // it as their source, or the re-connection would attach them to the other holder of the
    // old ID.
    auto* component = XfastCast<XConnectivityComponent> (child);

    if (component == nullptr)
        return;

    const auto update = [component] (const juce::OwnedArray<XIO>& points)
    {
        for (auto* point : points)
        {
            if (point == nullptr)
                continue;

            for (auto* list : { &point->outputLinks, &point->inOutSourceLinks })
                for (auto* owned : *list)
                    if (auto* link = XfastCast<XLink> (owned))
                        link->sourceComponentID = component->componentID;
        }
    };

    update (component->inputPoints);
    update (component->outputPoints);
}

void XBaseContainer::XaddChild (XBaseObject* child)
{
    if (child == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XBaseContainer::XaddChild: trying to add null child");
        return;
    }

    if (auto* named = XfastCast<XNamedComponent> (child))
    {
        if (nameRegistry != nullptr)
        {
            named->XsetName (XobtainAvailableName (named->name));
            nameRegistry->XaddName (named->name);
        }
    }

    if (child->componentID == 0)
    {
        child->componentID = xallocateComponentID (child);

        if (child->componentID == 0)
            XLogger::Xlog (XLogLevelError, "XBaseContainer::XaddChild: No free component ID left (a container holds at most "
                                               + juce::String ((int) C_lastComponentID - 1) + " children); the child has none");
    }
    else if (! xregisterComponentID (child) && renumberDuplicateIDs)
    {
        // Two children under one ID would make one of them unreachable (links, undo and
        // every look-up by ID): the newcomer gets a fresh ID instead.
        const auto oldID = child->componentID;
        child->componentID = xallocateComponentID (child);
        xgiveOwnedLinksSourceID (child);
        XLogger::Xlog (XLogLevelWarning, "XBaseContainer::XaddChild: duplicate child compID " + juce::String ((int) oldID)
                                             + " renumbered to " + juce::String ((int) child->componentID));
    }

    const int id = child->componentID;

    auto& map = xtables().childMap;

    // A child without an ID is not mapped: ID 0 finds nothing, and no other child's look-up
    // may find it.
    if (id == 0)
        ;
    else if (map.contains (id))
        XLogger::Xlog (XLogLevelError, "XBaseContainer::XaddChild: duplicate child compID :" + juce::String (id));
    else
        map.set (id, child);

    // A file may carry any display order, up to the top of the int range: there the orders are
    // compacted first (their relative order kept), so the next one cannot overflow.
    if (child->displayOrder < 0 && highestDisplayOrder == std::numeric_limits<int>::max())
        XreArrangeChildDisplayOrder();

    children.add (child);

    if (child->displayOrder < 0)
        child->displayOrder = ++highestDisplayOrder;
    else if (child->displayOrder > highestDisplayOrder)
        highestDisplayOrder = child->displayOrder;

    containerChangeListeners.call ([child] (XContainerListener& l) { l.XchildAddedHandler (child); });
}

void XBaseContainer::XremoveChild (XBaseObject* child)
{
    if (child == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XBaseContainer::XremoveChild: trying to remove null child");
        return;
    }

    if (auto* sizable = XfastCast<XSizableComponent> (child))
        sizable->XdisconnectComponent();

    if (nameRegistry != nullptr)
        if (auto* named = XfastCast<XNamedComponent> (child))
            nameRegistry->XreleaseName (named->name);

    // Only the ID's own holder gives it back: a child that kept a duplicate ID must not free
    // the ID of the child that really holds it.
    const int id = child->componentID;

    auto& tables = xtables();

    if (tables.usedIDs.contains (id) && tables.usedIDs[id] == child)
    {
        tables.usedIDs.remove (id);

        if (! tables.releasedIDs.contains (id))
            tables.releasedIDs.set (id, id);
    }

    tables.childMap.removeValue (child);

    for (int index; (index = children.indexOf (child)) >= 0;)
        children.remove (index, false);

    // The container's to delete from here on (the listeners still see it alive), unless the
    // undo buffer has taken it over.
    std::unique_ptr<XBaseObject> removed (child);
    XreArrangeChildDisplayOrder();

    containerRemovalListeners.call ([child] (XContainerListener& l) { l.XchildRemovedHandler (child); });

    if (child->undoHeld)
        removed.release();
}

void XBaseContainer::XremoveChild (unsigned short componentID)
{
    if (auto* child = XgetChildComponent (componentID))
        XremoveChild (child);
}

void XBaseContainer::XclearContainer()
{
    const juce::Array<XBaseObject*> copy (children.begin(), children.size());

    for (auto* child : copy)
        XremoveChild (child);
}

bool XBaseContainer::XcreateDefaultChild()
{
    return false;
}

//==============================================================================
// Editors and panels (the editor layer registers the classes; containers only create them)

bool XBaseContainer::XcreateObjectEditor (XBaseObject*, QueltaEditingPanelType&, juce::Array<XBaseObject*>&)
{
    XLogger::Xlog (XLogLevelError, "XBaseContainer->XcreateObjectEditor: No Editor defined for object!");
    return false;
}

void XBaseContainer::XcreateObjectControlPanel (XBaseObject*, juce::Array<XBaseObject*>&, juce::StringArray&)
{
    XLogger::Xlog (XLogLevelError, "XBaseContainer->XcreateObjectControlPanel: No Control Panel defined for object!");
}

XBaseObject* XBaseContainer::XcreateObjectEditorForChild (XBaseObject*, XBaseObject*)
{
    XLogger::Xlog (XLogLevelError, "XBaseContainer->XcreateObjectEditorForChild: No Editor defined for object!");
    return nullptr;
}

bool XBaseContainer::XloadContainerXMLFromResource (const char* resourceName)
{
    XLogger::Xlog (XLogLevelError, "XBaseContainer->XloadContainerXMLFromResource: Not implemented for resource:"
                                       + juce::String (resourceName != nullptr ? resourceName : ""));
    return false;
}

bool XBaseContainer::XloadContainerXMLFromDataBuffer (unsigned char*, unsigned int)
{
    XLogger::Xlog (XLogLevelError, "XBaseContainer->XloadContainerXMLFromDataBuffer: Not implemented");
    return false;
}

//==============================================================================
// Cloning

void XBaseContainer::XcontainerClone (XBaseContainer* target)
{
    auto* targetObject = XfastCast<XBaseObject> (target);

    if (targetObject == nullptr)
        return;

    for (auto* child : children)
    {
        if (child == nullptr)
            continue;

        auto* copy = XBaseObject::XcreateObject (child->objectID, targetObject, nullptr);

        if (copy == nullptr)
            continue;

        child->XobjectClone (copy, true);

        auto* childContainer = XfastCast<XBaseContainer> (child);
        auto* copyContainer = XfastCast<XBaseContainer> (copy);

        if (childContainer != nullptr && copyContainer != nullptr)
            childContainer->XcontainerClone (copyContainer);

        target->XaddChild (copy);
    }

    if (auto* targetComponent = XfastCast<XComponent> (targetObject))
    {
        for (auto* copy : target->children)
            if (auto* connectivity = XfastCast<XConnectivityComponent> (copy))
                connectivity->XupdateParentContainer (targetComponent);
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XBaseContainer::XupdateChildParentContainer: Invalid parent container object!");
    }

    target->XreConnectChildComponentLinks();
}

void XBaseContainer::XreArrangeChildDisplayOrder()
{
    // A stable sort by the old order: ties keep their list order.
    juce::Array<XBaseObject*> sorted (children.begin(), children.size());
    std::stable_sort (sorted.begin(), sorted.end(),
                      [] (const XBaseObject* a, const XBaseObject* b) { return a->displayOrder < b->displayOrder; });

    for (int i = 0; i < sorted.size(); ++i)
        sorted.getUnchecked (i)->displayOrder = i;

    highestDisplayOrder = sorted.size() - 1;
}

//==============================================================================
// XML

bool XBaseContainer::XloadContainerXML (juce::XmlElement* element)
{
    auto* self = XfastCast<XBaseObject> (this);

    if (self == nullptr)
    {
        XLogger::Xlog (XLogLevelInfo, "XBaseContainer->XloadContainerXML: Non Base Object passed in. Invalid object!");
        return false;
    }

    if (element == nullptr)
        return false;

    for (auto* childElement : element->getChildIterator())
    {
        const auto& tag = childElement->getTagName();
        bool allowed = false;

        for (int i = 0; i < numAllowedChildElementNames && allowedChildElementNames != nullptr && ! allowed; ++i)
            allowed = XUtility::XsameText (tag, allowedChildElementNames[i]);

        if (! allowed || ! childElement->hasAttribute ("DEF_ID"))
            continue;

        int id = XUtility::XparseInt (childElement->getStringAttribute ("DEF_ID"));

        if (id == C_oldDanteIOID1 || id == C_oldDanteIOID2)
        {
            const auto oldName = childElement->getStringAttribute ("DEF_NAME");

            if (oldName == "SYSTEM_DANTE_IO_TRANSMITTER")
                id = C_danteTransmitterID;
            else if (oldName == "SYSTEM_DANTE_IO_RECEIVER")
                id = C_danteReceiverID;
        }

        if (id == (int) QueltaObjectIDNone)
            continue;

        ++C_creatingLoadedChildren;
        std::unique_ptr<XBaseObject> child (XBaseObject::XcreateObject ((QueltaObjectID) id, self, nullptr));
        --C_creatingLoadedChildren;

        if (child == nullptr)
            return false;

        if (! child->XloadXML (childElement))
            return false;

        // 16-bit IDs: a file with more children than IDs is refused, not loaded with children
        // that links and look-ups cannot tell apart.
        if (xneedsNewComponentID (child.get()) && ! xhasFreeComponentID())
        {
            XLogger::Xlog (XLogLevelError, "XBaseContainer->XloadContainerXML: Too many children, no free component ID left (at most "
                                               + juce::String ((int) C_lastComponentID - 1) + " children in one container)");
            return false;
        }

        const juce::ScopedValueSetter<bool> renumber (renumberDuplicateIDs, true);
        XaddChild (child.release());
    }

    for (auto* childElement : element->getChildIterator())
    {
        if (! childElement->getTagName().equalsIgnoreCase (C_editingAttributesElementName))
            continue;

        auto attributes = std::make_unique<XContainerEditingAttributes>();
        attributes->objectID = (QueltaObjectID) C_containerEditingAttributesID;

        if (! attributes->XloadXML (childElement))
        {
            XLogger::Xlog (XLogLevelError, "XBaseContainer->XloadXML: Error loading Editing Attriubte!");
            editingAttributes.reset();
            return false;
        }

        editingAttributes = std::move (attributes);
    }

    if (! XreConnectChildComponentLinks())
    {
        XLogger::Xlog (XLogLevelInfo, "XBaseContainer->XloadContainerXML: Error re-connecting all links");
        return false;
    }

    return true;
}

bool XBaseContainer::XupdateContainerXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    for (auto* child : children)
        if (child == nullptr || ! child->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    if (editingAttributes != nullptr)
        return editingAttributes->XupdateXML (stream, flag1, flag2, flag3);

    return true;
}

//==============================================================================
// Links

bool XBaseContainer::XreConnectChildComponentLinks()
{
    bool allConnected = true;

    for (auto* child : children)
    {
        auto* component = XfastCast<XConnectivityComponent> (child);

        if (component == nullptr || component->XreConnectComponentLinks())
            continue;

        XLogger::Xlog (XLogLevelError, "XBaseContainer::XreConnectChildComponentLinks: Error connecting component ID:"
                                           + juce::String ((int) component->componentID) + " Component Name:" + component->name);
        allConnected = false;
    }

    return allConnected;
}

//==============================================================================
// DXF

bool XBaseContainer::XprintContainerDXF (juce::OutputStream* stream, juce::Point<int>* origin,
                                         juce::Point<int>* extent, unsigned int& handle)
{
    const auto originPoint = origin != nullptr ? *origin : juce::Point<int>();
    const auto extentPoint = extent != nullptr ? *extent : juce::Point<int>();

    XDxfDocWriter::C_SingletonDXF.originX = originPoint.x;
    XDxfDocWriter::C_SingletonDXF.originY = originPoint.y;

    // Ascending display order, list order among equal ones. Children after a gap in the
    // numbering are printed too: a drawing must not silently lose objects.
    juce::Array<XBaseObject*> ordered;

    for (auto* child : children)
        if (child != nullptr)
            ordered.add (child);

    std::stable_sort (ordered.begin(), ordered.end(),
                      [] (const XBaseObject* a, const XBaseObject* b) { return a->displayOrder < b->displayOrder; });

    for (auto* next : ordered)
    {
        if (auto* container = XfastCast<XBaseContainer> (next))
            if (container->ownPage)
                continue;

        auto childOrigin = originPoint;
        auto childExtent = extentPoint;

        if (! next->XprintDXF (stream, &childOrigin, &childExtent, handle))
            return false;
    }

    return true;
}
