#include "model/core/connectivity/XIO.h"
#include "foundation/XFastCast.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/XBOMData.h"
#include "model/core/XComponentConstants.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XUndoableContainer.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/text/XLabelText.h"

namespace
{
    void xlogError (const juce::String& text)     { XLogger::Xlog (XLogLevelError, text); }
    void xlogWarning (const juce::String& text)   { XLogger::Xlog (XLogLevelWarning, text); }
}

//==============================================================================
XIO::~XIO()
{
    // The point owns the links that leave it. A link the undo buffer holds is the buffer's, so
    // it is let go before the lists delete the rest.
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (int i = list->size(); --i >= 0;)
            if (auto* link = list->getUnchecked (i); link != nullptr && link->undoHeld)
                list->remove (i, false);

    outputLinks.clear();
    inOutSourceLinks.clear();
    inOutDestLinks.clear();
    inputLink = nullptr;
    listeners.clear();
}

void XIO::XobjectInitialize()
{
    pointType = QueltaIOTypeLocalAudio;
    direction = QueltaIOBehaviorInput;
    number = 0;
    typeIndex = 0;
    groupType = 0;
    groupIndex = 0;
    cardIndex = -1;
    connected = false;
    label.clear();
    baseLabel.clear();
    outputLinks.clear (false);
    inputLink = nullptr;
    inOutSourceLinks.clear (false);
    inOutDestLinks.clear();

    XComponent::XobjectInitialize();
}

QueltaObjectID XIO::XgetLinkObjectID()
{
    return C_plainLinkObjectID;
}

QueltaObjectID XIO::XgetIOTypeObjectID (int type) noexcept
{
    return juce::isPositiveAndBelow (type, (int) QueltaIOTypeCount) ? C_IOTypeToObjectID[type] : QueltaObjectIDNone;
}

XComponent* XIO::XgetContainerComponent()
{
    if (auto* owner = xgetParentComponent())
        return owner->XgetContainerComponent();

    return nullptr;
}

void XIO::XupdateParentContainer (XComponent* container)
{
    containerComponent = container;

    for (auto* link : outputLinks)
        if (link != nullptr)
            link->XupdateParentContainer (container);

    for (auto* link : inOutSourceLinks)
        if (link != nullptr)
            link->XupdateParentContainer (container);
}

//==============================================================================
// Link bookkeeping

void XIO::XupdateConnectedState() noexcept
{
    connected = ! inOutSourceLinks.isEmpty() || ! inOutDestLinks.isEmpty()
                || inputLink != nullptr || ! outputLinks.isEmpty();
}

void XIO::xpushUndo (int actionType, XComponent* link)
{
    if (auto* undoable = XfastCast<XUndoableContainer> (XgetContainerComponent()))
    {
        undoable->XpushUndoBufferStart();
        undoable->XpushUndoBuffer ((QueltaUndoActionType) actionType, link);
    }
}

bool XIO::XaddOutputLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorOutput)
    {
        xlogError ("XIO::XaddOutputLink: Wrong point type cannot add output to input point: " + xlogNumber());
        return false;
    }

    if (outputLinks.contains (link))
    {
        xlogWarning ("XIO::XaddOutputLink: IO point already has the link added to point: " + xlogNumber());
        return true;
    }

    xpushUndo (QueltaUndoActionTypeAdd, link);
    outputLinks.add (link);
    connected = true;
    return true;
}

bool XIO::XaddInputLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorInput && direction != QueltaIOBehaviorInOut)
    {
        xlogError ("XIO::XaddInputLink: Wrong point type cannot add input link pointer to point: " + xlogNumber());
        return false;
    }

    if (inputLink != nullptr && inputLink != link)
    {
        xlogError ("XIO::XaddInputLink: Input alrady connected, cannot add link: " + xlogNumber());
        return false;
    }

    inputLink = link;
    connected = true;
    return true;
}

bool XIO::XaddInOutSourceLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorInOut)
    {
        xlogError ("XIO::XaddInOutSourceLink: Wrong point type cannot add INOUT link to point: " + xlogNumber());
        return false;
    }

    if (inOutSourceLinks.contains (link))
    {
        xlogWarning ("XIO::XaddInOutSourceLink: IO point already has the link added to point: " + xlogNumber());
        return true;
    }

    xpushUndo (QueltaUndoActionTypeAdd, link);
    inOutSourceLinks.add (link);
    connected = true;
    return true;
}

bool XIO::XaddInOutDestLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorInOut)
    {
        xlogError ("XIO::XaddInOutDestLink: Wrong point type cannot add INOUT link to point: " + xlogNumber());
        return false;
    }

    if (inOutDestLinks.contains (link))
    {
        xlogWarning ("XIO::XaddInOutDestLink: IO point already has the link added to point: " + xlogNumber());
        return true;
    }

    inOutDestLinks.add (link);
    connected = true;
    return true;
}

bool XIO::XremoveOutputLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorOutput)
    {
        xlogError ("XIO::XremoveOutputLink: Wrong point type cannot remote output to input point: " + xlogNumber());
        return false;
    }

    if (! outputLinks.contains (link))
    {
        xlogError ("XIO::XremoveOutputLink: Cannot remove output link for point: " + xlogNumber());
        return false;
    }

    xpushUndo (QueltaUndoActionTypeRemove, link);
    outputLinks.removeObject (link, false);
    XupdateConnectedState();
    return true;
}

bool XIO::XremoveInputLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorInput && direction != QueltaIOBehaviorInOut)
    {
        xlogError ("XIO::XremoveInputLink: Wrong point type cannot remove input to output point: " + xlogNumber());
        return false;
    }

    if (inputLink == nullptr || inputLink != link)
    {
        xlogWarning ("XIO::XremoveInputLink: Cannot remove input link for point : " + xlogNumber());
        return false;
    }

    inputLink = nullptr;
    XupdateConnectedState();
    return true;
}

bool XIO::XremoveInOutSourceLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorInOut)
    {
        xlogError ("XIO::XremoveInOutSourceLink: Wrong point type cannot remote output to input point: " + xlogNumber());
        return false;
    }

    if (! inOutSourceLinks.contains (link))
    {
        xlogError ("XIO::XremoveInOutSourceLink: Cannot remove output link for point: " + xlogNumber());
        return false;
    }

    xpushUndo (QueltaUndoActionTypeRemove, link);
    inOutSourceLinks.removeObject (link, false);
    XupdateConnectedState();
    return true;
}

bool XIO::XremoveInOutDestLink (XComponent* link)
{
    if (direction != QueltaIOBehaviorInOut)
    {
        xlogError ("XIO::XremoveInOutDestLink: Wrong point type cannot remote output to input point: " + xlogNumber());
        return false;
    }

    if (! inOutDestLinks.contains (link))
    {
        xlogError ("XIO::XremoveInOutDestLink: Cannot remove output link for point: " + xlogNumber());
        return false;
    }

    inOutDestLinks.removeAllInstancesOf (link);
    XupdateConnectedState();
    return true;
}

//==============================================================================
// Wiring and numbering

void XIO::XsetPointIndex (int newNumber)
{
    if (newNumber == number)
        return;

    number = newNumber;

    auto renumber = [newNumber] (XComponent* item, bool destinationEnd)
    {
        auto* link = XfastCast<XLink> (item);

        if (link == nullptr)
            return;

        auto& index = destinationEnd ? link->destIndex : link->sourceIndex;

        if (index != newNumber)
        {
            index = newNumber;
            link->sendChangeMessage();
        }
    };

    renumber (inputLink, true);

    for (auto* link : inOutDestLinks)
        renumber (link, true);

    for (auto* link : inOutSourceLinks)
        renumber (link, false);

    for (auto* link : outputLinks)
        renumber (link, false);
}

std::unique_ptr<XLink> XIO::xcreateLinkObject (XBaseObject* parentForLink, const char* errorText)
{
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject (XgetLinkObjectID(), parentForLink, nullptr));

    if (XfastCast<XLink> (object.get()) != nullptr)
        return std::unique_ptr<XLink> (static_cast<XLink*> (object.release()));

    xlogError (errorText);
    return nullptr;
}

juce::Array<XComponent*> XIO::xsnapshot (const juce::OwnedArray<XComponent>& links)
{
    return juce::Array<XComponent*> (links.begin(), links.size());
}

void XIO::xnotifyLinkCreated (bool inOut, XBaseObject* link, unsigned short sourceComponentID, int sourceIndex,
                              unsigned short destComponentID, int destIndex)
{
    // Last to first; a listener may remove itself (or others) while it is told.
    listeners.call ([&] (XIOListener& listener)
    {
        if (inOut)
            listener.XIONewInputAndOutputSourceLinkCreatedHandler (link, sourceComponentID, sourceIndex,
                                                                   destComponentID, destIndex);
        else
            listener.XIONewOutputSourceLinkCreatedHandler (link, sourceComponentID, sourceIndex,
                                                           destComponentID, destIndex);
    });
}

void XIO::XnotifyLinkAdded (XComponent* link)
{
    auto* typedLink = XfastCast<XLink> (link);

    if (typedLink == nullptr)
        return;

    xnotifyLinkCreated (typedLink->behaviour != QueltaLinkBehaviorNormal, typedLink, typedLink->sourceComponentID,
                        typedLink->sourceIndex, typedLink->destComponentID, typedLink->destIndex);
}

void XIO::XnotifyLinkRemoved (XComponent* link)
{
    auto* typedLink = XfastCast<XLink> (link);

    if (typedLink == nullptr)
        return;

    listeners.call ([typedLink] (XIOListener& listener)
    {
        if (typedLink->behaviour != QueltaLinkBehaviorNormal)
            listener.XIOInputAndOutputSourceLinkDeletedHandler (typedLink);
        else
            listener.XIOOutputSourceLinkDeletedHandler (typedLink);
    });
}

/** Takes back a link that was never handed to its source point: its far end may already hold
    it, so that end is detached (only that end: the source point does not list it). */
static void xdiscardUnlistedLink (std::unique_ptr<XLink> link)
{
    link->sourceComponent = nullptr;
    link->XdisconnectComponent();
}

XBaseObject* XIO::xcreateNewLink (bool inOut, unsigned short sourceComponentID, int sourceIndex,
                                  unsigned short destComponentID, int destIndex)
{
    const char* const method = inOut ? "XIO::XcreateNewInputAndOutputSourceLink: " : "XIO::XcreateNewOutputLink: ";
    auto* owner = xgetParentComponent();

    if (owner == nullptr || owner->componentID != sourceComponentID)
    {
        xlogError (juce::String (method) + "Cannot Add link. Expected Comp ID : " + juce::String (sourceComponentID));
        return nullptr;
    }

    // Only points of one type are wired: the editor offers no other drop, and a file could not
    // bring such a wire back (the load drops it).
    if (auto* container = XfastCast<XBaseContainer> (XgetContainerComponent()))
    {
        auto* destination = XLink::XfindDestinationPoint (*container, destComponentID, destIndex);

        if (destination != nullptr && destination->pointType != pointType)
        {
            xlogError (juce::String (method) + "Cannot Add link. Point types differ: "
                       + XComponentConstants::XgetIOTypeName (pointType) + " to "
                       + XComponentConstants::XgetIOTypeName (destination->pointType));
            return nullptr;
        }
    }

    auto created = xcreateLinkObject (this, inOut ? "XIO::XcreateNewInputAndOutputSourceLink: Cannot create link object"
                                                  : "XIO::XcreateNewOutputLink: Cannot create link object");

    if (created == nullptr)
        return nullptr;

    // A far end that cannot be attached is logged by the link; the wire is kept all the same.
    created->XinitializeNewLink (inOut ? QueltaLinkBehaviorInOut : QueltaLinkBehaviorNormal,
                                 sourceComponentID, sourceIndex, destComponentID, destIndex);

    const bool added = inOut ? XaddInOutSourceLink (created.get()) : XaddOutputLink (created.get());

    if (! added)
    {
        xdiscardUnlistedLink (std::move (created));
        return nullptr;
    }

    auto* link = created.release();   // the list owns it now

    xnotifyLinkCreated (inOut, link, sourceComponentID, sourceIndex, destComponentID, destIndex);
    XpropagateParentModifiedState (true);
    return link;
}

XBaseObject* XIO::XcreateNewOutputLink (unsigned short sourceComponentID, int sourceIndex,
                                        unsigned short destComponentID, int destIndex)
{
    return xcreateNewLink (false, sourceComponentID, sourceIndex, destComponentID, destIndex);
}

XBaseObject* XIO::XcreateNewInputAndOutputSourceLink (unsigned short sourceComponentID, int sourceIndex,
                                                      unsigned short destComponentID, int destIndex)
{
    return xcreateNewLink (true, sourceComponentID, sourceIndex, destComponentID, destIndex);
}

bool XIO::XreConnectIOLinks()
{
    if (direction == QueltaIOBehaviorInput)
        return true;

    bool result = true;

    auto reconnect = [this, &result] (const juce::Array<XComponent*>& links, juce::OwnedArray<XComponent>& owner)
    {
        for (int i = 0; i < links.size(); ++i)
        {
            if (auto* link = XfastCast<XLink> (links.getUnchecked (i)))
            {
                // Older files may hold a wire between points of different types; it joins
                // nothing and would stay behind unseen, so it goes, and the log says which.
                if (link->XjoinsPointsOfDifferentTypes())
                {
                    xlogError ("XIO::XreConnectIOLinks: Dropped link number:" + juce::String (i) + " of point #" + xlogNumber()
                               + " to component " + juce::String (link->destComponentID) + " point #"
                               + juce::String (link->destIndex) + ": the points are of different types");
                    owner.removeObject (link, false);

                    if (! link->undoHeld)
                        xdiscardUnlistedLink (std::unique_ptr<XLink> (link));

                    continue;
                }

                if (! link->XreConnectLinks())
                {
                    xlogError ("XIO::XreConnectIOLinks: Error reconnecting output link number:" + juce::String (i));
                    result = false;
                }
            }
        }
    };

    // Copies: attaching a link may touch this point's own lists (a wire back to itself). Most
    // points of a large project have no wire, and an empty list needs no copy.
    if (! outputLinks.isEmpty())
        reconnect (xsnapshot (outputLinks), outputLinks);

    if (! inOutSourceLinks.isEmpty())
        reconnect (xsnapshot (inOutSourceLinks), inOutSourceLinks);

    return result;
}

bool XIO::xrecreatePastedLinks (bool inOut, XIO* copiedPoint, juce::Array<unsigned short>& oldIDs,
                                juce::Array<unsigned short>& newIDs, int dx, int dy)
{
    auto* owner = xgetParentComponent();
    const auto ownerID = owner != nullptr ? owner->componentID : (juce::uint16) 0;
    const auto copied = xsnapshot (inOut ? copiedPoint->inOutSourceLinks : copiedPoint->outputLinks);
    bool result = true;

    for (int position = 0; position < copied.size(); ++position)
    {
        auto* original = XfastCast<XLink> (copied.getUnchecked (position));

        if (original == nullptr)
            continue;

        const auto j = oldIDs.indexOf (original->destComponentID);

        if (j < 0)
            continue;   // the far end was not pasted: the wire stays behind

        const auto newDestID = juce::isPositiveAndBelow (j, newIDs.size()) ? newIDs.getUnchecked (j) : (unsigned short) 0;
        bool done = false;

        auto created = xcreateLinkObject (this, inOut ? "XIO::XcreateNewInputAndOutputSourceLinkWithExistingPosition: Cannot create link object"
                                                      : "XIO::XcreateNewOutputLinkWithExistingPosition: Cannot create link object");

        if (created != nullptr)
        {
            created->XinitializeNewLink (inOut ? QueltaLinkBehaviorInOut : QueltaLinkBehaviorNormal, ownerID,
                                         original->sourceIndex, newDestID, original->destIndex);
            original->XcopyLinkPositionWithOffset (created.get(), dx, dy);

            if (inOut ? XaddInOutSourceLink (created.get()) : XaddOutputLink (created.get()))
            {
                auto* link = created.release();   // the list owns it now
                xnotifyLinkCreated (inOut, link, ownerID, original->sourceIndex, newDestID, original->destIndex);
                XpropagateParentModifiedState (true);
                done = link->XreConnectLinks();
            }
            else
            {
                xdiscardUnlistedLink (std::move (created));
            }
        }

        if (! done)
        {
            xlogError ("XIO::XreConnectIOLinksFromPastedObjects: Error reconnecting output link number:" + juce::String (position));
            result = false;
        }
    }

    return result;
}

bool XIO::XreConnectIOLinksFromPastedObjects (XIO* copiedPoint, juce::Array<unsigned short>& oldIDs,
                                              juce::Array<unsigned short>& newIDs, int dx, int dy)
{
    if (parent == nullptr || copiedPoint == nullptr)
        return false;

    if (direction == QueltaIOBehaviorInput)
    {
        XupdateConnectedState();
        return true;
    }

    bool result = xrecreatePastedLinks (false, copiedPoint, oldIDs, newIDs, dx, dy);
    result = xrecreatePastedLinks (true, copiedPoint, oldIDs, newIDs, dx, dy) && result;

    XupdateConnectedState();
    return result;
}

//==============================================================================
// XML

bool XIO::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto write = [stream] (const juce::String& tag, const juce::String& value)
    {
        return xwriteAttribute (stream, tag, value);
    };

    if (label.isNotEmpty() && ! write (C_ioLabelTag, XXMLUtility::XconvertTextForXML (label)))
        return false;

    if (baseLabel.isNotEmpty() && ! write (C_ioBaseLabelTag, XXMLUtility::XconvertTextForXML (baseLabel)))
        return false;

    if (groupType != 0 && ! write (C_ioGroupTypeTag, juce::String (groupType)))
        return false;

    if (groupIndex != 0 && ! write (C_ioGroupIndexTag, juce::String (groupIndex)))
        return false;

    if (pointType != 0 && ! write (C_ioPointTypeTag, juce::String ((int) pointType)))
        return false;

    if (direction != 0 && ! write (C_ioInOutTag, juce::String ((int) direction)))
        return false;

    if (number != 0 && ! write (C_ioPointNumTag, juce::String (number)))
        return false;

    return true;
}

bool XIO::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XBaseObject::XupdateXML (stream, false, flag2, flag3))
        return false;

    // A link that fails to write fails the point, so a broken file is never reported as saved.
    for (auto* link : outputLinks)
        if (link != nullptr && ! link->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    for (auto* link : inOutSourceLinks)
        if (link != nullptr && ! link->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    return true;
}

bool XIO::xupdateXMLElement (juce::OutputStream* stream, const juce::String& elementName,
                             bool flag1, bool flag2, bool flag3)
{
    if (! XXMLUtility::XappendText (stream, "\n<" + elementName))
        return false;

    if (! XIO::XupdateXML (stream, flag1, flag2, flag3))
        return false;

    return XXMLUtility::XappendText (stream, "</" + elementName + ">");
}

bool XIO::XloadXMLAttribute (juce::XmlElement* element)
{
    XComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    // Every device holds many points: their attributes are found in one walk.
    enum { labelAt, baseLabelAt, groupTypeAt, groupIndexAt, typeAt, directionAt, numberAt, numNames };
    static constexpr const char* names[numNames] = { "LBL", "BLBL", "GT", "GI", "PT", "IO", "NU" };

    const juce::String* found[numNames];
    XAttributeReader::XfindTexts (*element, names, numNames, found);

    label = XAttributeReader::XtextOf (found[labelAt]);
    baseLabel = XAttributeReader::XtextOf (found[baseLabelAt]);
    groupType = XAttributeReader::XintOf (found[groupTypeAt]);
    groupIndex = XAttributeReader::XintOf (found[groupIndexAt]);

    if (found[typeAt] != nullptr)
    {
        const auto type = XUtility::XparseInt (*found[typeAt]);

        // 21 means "not given"; any other value outside the table would index past the type
        // tables later, so the point keeps the type its class gave it.
        if (juce::isPositiveAndBelow (type, (int) QueltaIOTypeCount))
            pointType = (QueltaIOType) type;
        else if (type != QueltaIOTypeNone)
            xlogWarning ("XIO::XloadXMLAttribute: Unknown point type " + juce::String (type) + " ignored for point #"
                         + XAttributeReader::XtextOf (found[numberAt]));
    }

    if (found[directionAt] != nullptr)
    {
        const auto value = XUtility::XparseInt (*found[directionAt]);

        if (value >= QueltaIOBehaviorInput && value <= QueltaIOBehaviorInOut)
            direction = (QueltaIOBehavior) value;
        else if (value != QueltaIOBehaviorNone)
            xlogWarning ("XIO::XloadXMLAttribute: Unknown point direction " + juce::String (value) + " ignored for point #"
                         + XAttributeReader::XtextOf (found[numberAt]));
    }

    number = XAttributeReader::XintOf (found[numberAt]);
    return true;
}

bool XIO::XloadXML (juce::XmlElement* element)
{
    if (! XloadXMLAttribute (element))
        return false;

    if (element == nullptr || (direction != QueltaIOBehaviorOutput && direction != QueltaIOBehaviorInOut))
        return true;

    // Older files keep the links as "LNK" children of the point.
    for (auto* child : element->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("LNK"))
            continue;

        auto link = xcreateLinkObject (this, "XIO::XloadXML: Cannot create link object");

        if (link == nullptr || ! link->XloadXML (child))
        {
            xlogError ("XIO::XloadXML: Error loading OLD Link for point #" + xlogNumber());
            return false;
        }

        if (! XaddOutputLink (link.get()))
        {
            xlogError ("XIO::XloadXML: Error Adding OLD Link for point #" + xlogNumber());
            return false;
        }

        link.release();   // the list owns it now
    }

    return true;
}

bool XIO::xloadLinkElements (juce::XmlElement* element, const juce::String& linkElementName)
{
    if (element == nullptr || linkElementName.isEmpty())
        return true;

    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName() != linkElementName)
            continue;

        if (direction != QueltaIOBehaviorOutput && direction != QueltaIOBehaviorInOut)
        {
            xlogError ("XIO::XloadXML: Link element on an input point ignored, point #" + xlogNumber());
            continue;
        }

        auto link = xcreateLinkObject (this, "XIO::XloadXML: Cannot create link object");

        if (link == nullptr)
            continue;

        link->XloadXML (child);

        const bool added = direction == QueltaIOBehaviorOutput ? XaddOutputLink (link.get()) : XaddInOutSourceLink (link.get());

        if (added)
            link.release();   // the list owns it now
        else
            xlogError ("XIO::XloadXML: Error Adding Link for point #" + xlogNumber());
    }

    return true;
}

//==============================================================================
// Cloning

void XIO::XobjectClone (XBaseObject* target, bool withLinks)
{
    XComponent::XobjectClone (target, withLinks);

    auto* copy = XfastCast<XIO> (target);

    if (copy == nullptr)
    {
        xlogError ("XIO::XobjectClone: Invalid object type!");
        return;
    }

    copy->pointType = pointType;
    copy->direction = direction;
    copy->number = number;
    copy->label = label;
    copy->baseLabel = baseLabel;
    copy->typeIndex = typeIndex;
    copy->groupType = groupType;
    copy->groupIndex = groupIndex;
    copy->cardIndex = cardIndex;
    copy->connected = connected;

    if (! withLinks)
        return;

    auto cloneLinks = [this, copy] (const juce::OwnedArray<XComponent>& links, juce::OwnedArray<XComponent>& into)
    {
        for (auto* link : links)
        {
            if (link == nullptr)
                continue;

            std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject (XgetLinkObjectID(), copy, nullptr));

            if (auto* linkCopy = XfastCast<XComponent> (object.get()))
            {
                link->XobjectClone (linkCopy, true);
                object.release();
                into.add (linkCopy);
            }
        }
    };

    cloneLinks (outputLinks, copy->outputLinks);
    cloneLinks (inOutSourceLinks, copy->inOutSourceLinks);
}

//==============================================================================
// Properties and labels

bool XIO::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XComponent::XloadPropertyAttributes (list, flag1, flag2);

    list.XaddPropertyData (QueltaPropertyIDPointLabel, flag1, juce::var (label));

    if (direction == QueltaIOBehaviorOutput)
        list.XaddPropertyData (QueltaPropertyIDPointPropagateLabel, flag1, juce::var (juce::String()));

    return true;
}

bool XIO::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id != QueltaPropertyIDPointLabel && id != QueltaPropertyIDPointPropagateLabel)
        return false;

    const bool propagate = id == QueltaPropertyIDPointPropagateLabel;
    auto text = value.toString();
    juce::String message;

    if (! XtriggerConnectivityComponentCheckLabelName (propagate, this, this, text, message))
    {
        XMessageBox::XshowWarningMessage (message);
        return false;
    }

    XtriggerConnectivityComponentLabelChange (propagate, this, this, false, text);
    XtriggerConnectivityComponentPostLabelChangeProcessing (propagate, this, this, text);
    XtriggerSizableComponentDataModelUpdatedCallback();
    XpropagateParentModifiedState (true);
    return true;
}

bool XIO::XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* source, XComponent* exclude,
                                                       juce::String& newLabel, juce::String& result)
{
    if (source != nullptr)
    {
        auto* owner = xgetParentComponent();

        if (owner == nullptr || ! owner->XtriggerConnectivityComponentCheckLabelName (propagate, source, exclude,
                                                                                       newLabel, result))
            return false;
    }

    if (propagate && direction == QueltaIOBehaviorOutput)
        for (auto* item : xsnapshot (outputLinks))
            if (auto* link = XfastCast<XLink> (item))
                if (! link->XtriggerConnectivityComponentCheckLabelName (true, this, exclude, newLabel, result))
                    return false;

    return true;
}

bool XIO::XtriggerConnectivityComponentLabelChange (bool propagate, XComponent* source, XComponent* exclude,
                                                    bool flag, juce::String& newLabel)
{
    label = XUtility::XisBlankText (newLabel) ? juce::String() : newLabel;

    if (! propagate)
        return true;

    if (direction == QueltaIOBehaviorInput)
    {
        auto* owner = xgetParentComponent();
        return owner != nullptr && owner->XtriggerConnectivityComponentLabelChange (true, source, exclude, flag, newLabel);
    }

    if (direction == QueltaIOBehaviorOutput)
        for (auto* item : xsnapshot (outputLinks))
            if (auto* link = XfastCast<XLink> (item))
                if (! link->XtriggerConnectivityComponentLabelChange (true, this, exclude, flag, newLabel))
                    return false;

    return true;
}

bool XIO::XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent* source,
                                                                  XComponent* exclude, juce::String& newLabel)
{
    if (source != nullptr)
    {
        auto* owner = xgetParentComponent();

        if (owner == nullptr || ! owner->XtriggerConnectivityComponentPostLabelChangeProcessing (propagate, source,
                                                                                                  exclude, newLabel))
            return false;
    }

    if (propagate && direction == QueltaIOBehaviorOutput)
        for (auto* item : xsnapshot (outputLinks))
            if (auto* link = XfastCast<XLink> (item))
                if (! link->XtriggerConnectivityComponentPostLabelChangeProcessing (true, this, exclude, newLabel))
                    return false;

    return true;
}

//==============================================================================
// Bill of material

void XIO::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                        bool newItem, int& itemNumber, int& subNumber)
{
    if (record != nullptr && addToList)
    {
        xlogError ("XIO::XfillBOMList: bomData should be null");
        return;
    }

    // Counted from 1, as the drawing labels the inputs.
    const auto description = "Input " + juce::String (number + 1) + "("
                             + XComponentConstants::XgetIOTypeName (pointType) + ")";

    auto describe = [&] (XComponent* link)
    {
        if (link == nullptr)
            return;

        // A record the link does not append to the list goes again with this scope.
        auto fresh = addToList ? std::make_unique<XBOMData>() : nullptr;
        auto* entry = addToList ? fresh.get() : record;

        if (entry == nullptr)
            return;

        entry->inputConnection = description;
        link->XfillBOMList (entry, addToList, added, list, false, itemNumber, subNumber);

        if (addToList && list.contains (entry))
            fresh.release();
    };

    describe (inputLink);

    for (auto* link : juce::Array<XComponent*> (inOutDestLinks))
        describe (link);
}

//==============================================================================
// DXF

bool XIO::XprintDXF (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                     unsigned int& handle)
{
    if (! XprintDXFAttribute (stream, anchor, extent, handle, XDxfDocWriter::C_noColour))
        return false;

    for (auto* link : outputLinks)
        if (link != nullptr && ! link->XprintDXF (stream, anchor, extent, handle))
            return false;

    for (auto* link : inOutSourceLinks)
        if (link != nullptr && ! link->XprintDXF (stream, anchor, extent, handle))
            return false;

    return true;
}

bool XIO::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                              unsigned int& handle, unsigned int)
{
    if (anchor == nullptr || extent == nullptr)
        return true;

    const auto& text = XgetDisplayLabel();
    const bool isOutput = direction == QueltaIOBehaviorOutput;
    const juce::Point<int> position = isOutput ? juce::Point<int> (anchor->x - extent->x - 2, anchor->y - 1)
                                               : juce::Point<int> (anchor->x + 15, anchor->y - 1);

    XDxfDocWriter::XwriteString (stream, handle, text, position, extent->x, 6, 5.0f,
                                 isOutput ? QueltaDXFStringAlignmentMiddleRight : QueltaDXFStringAlignmentMiddleLeft,
                                 labelColour);
    return true;
}

//==============================================================================
// Modified state and disconnection

bool XIO::XpropagateChildModifiedState (bool modifiedState)
{
    bool changed = modified != modifiedState;
    modified = modifiedState;

    if (modifiedState)
        sendChangeMessage();

    for (auto* link : outputLinks)
        if (link != nullptr && link->XpropagateChildModifiedState (modifiedState))
            changed = true;

    for (auto* link : inOutSourceLinks)
        if (link != nullptr && link->XpropagateChildModifiedState (modifiedState))
            changed = true;

    return changed;
}

void XIO::xdisconnectCollection (juce::Array<XComponent*> collection)
{
    for (auto* link : collection)
    {
        if (link == nullptr)
            continue;

        link->XdisconnectComponent();

        if (link->undoHeld)
            continue;

        // A link whose source end could not be found (a damaged file naming a missing
        // component) is still listed by the point that owns it; that point deletes it.
        if (auto* owner = XfastCast<XIO> (link->parent))
            if (owner != this && (owner->outputLinks.contains (link) || owner->inOutSourceLinks.contains (link)))
                continue;

        // Detached from both ends, the link is listed nowhere any more: it goes here.
        std::unique_ptr<XComponent> detached (link);
    }
}

void XIO::XdisconnectComponent()
{
    // Each link removes itself from the points at both of its ends (this one included) while
    // the walk runs over a copy; whatever is left is then dropped.
    // The lists let go of anything left without deleting it: what was not detached was deleted
    // above, or belongs to the undo buffer.
    xdisconnectCollection (xsnapshot (outputLinks));
    outputLinks.clear (false);

    xdisconnectCollection (xsnapshot (inOutSourceLinks));
    inOutSourceLinks.clear (false);

    if (inputLink != nullptr)
        xdisconnectCollection ({ inputLink });

    inputLink = nullptr;

    xdisconnectCollection (inOutDestLinks);
    inOutDestLinks.clear();

    XupdateConnectedState();
}
