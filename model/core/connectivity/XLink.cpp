#include "model/core/connectivity/XLink.h"
#include "foundation/XFastCast.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XBaseContainer.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"

namespace
{
    void xlogError (const juce::String& text)     { XLogger::Xlog (XLogLevelError, text); }
    void xlogWarning (const juce::String& text)   { XLogger::Xlog (XLogLevelWarning, text); }
}

//==============================================================================
void XLink::XobjectInitialize()
{
    sourceComponentID = 0;
    destComponentID = 0;
    sourceIndex = 0;
    destIndex = 0;
    sourceComponent = nullptr;
    destComponent = nullptr;
    behaviour = QueltaLinkBehaviorNormal;
    startX = startY = endX = endY = 0;

    for (int k = 0; k < C_numBends; ++k)
        bendX[k] = bendY[k] = 0;

    routeType = 0;
    bendCount = 0;
    bendsDefined = false;
    isTag = false;
    tagName.clear();

    XComponent::XobjectInitialize();
}

int XLink::XgetBendCountForRouteType (int type) noexcept
{
    return (type >= 2 && type <= 4) ? 2 * type - 2 : 0;
}

XComponent* XLink::XgetContainerComponent()
{
    if (auto* point = xgetParentComponent())
        return point->XgetContainerComponent();

    return nullptr;
}

XBaseContainer* XLink::xgetContainer()
{
    return XfastCast<XBaseContainer> (containerComponent);
}

XConnectivityComponent* XLink::xfindConnectivityChild (XBaseContainer& container, juce::uint16 id)
{
    return XfastCast<XConnectivityComponent> (container.XgetChildComponent (id));
}

XIO* XLink::XfindDestinationPoint (XBaseContainer& container, juce::uint16 componentID, int index)
{
    auto* component = xfindConnectivityChild (container, componentID);
    return component != nullptr ? component->XgetInputPoint (index) : nullptr;
}

bool XLink::XjoinsPointsOfDifferentTypes()
{
    auto* container = xgetContainer();
    auto* source = XfastCast<XIO> (parent);

    if (container == nullptr || source == nullptr)
        return false;

    auto* destination = XfindDestinationPoint (*container, destComponentID, destIndex);
    return destination != nullptr && destination->pointType != source->pointType;
}

XIO* XLink::XgetSourcePoint() const
{
    if (sourceComponent == nullptr)
        return nullptr;

    return behaviour != QueltaLinkBehaviorNormal ? sourceComponent->XgetInputPoint (sourceIndex)
                                                 : sourceComponent->XgetOutputPoint (sourceIndex);
}

XIO* XLink::XgetDestinationPoint() const
{
    return destComponent != nullptr ? destComponent->XgetInputPoint (destIndex) : nullptr;
}

//==============================================================================
// Finding the ends

bool XLink::XinitializeNewLink (QueltaLinkBehavior newBehaviour, unsigned short newSourceComponentID,
                                int newSourceIndex, unsigned short newDestComponentID, int newDestIndex)
{
    behaviour = newBehaviour;
    sourceComponentID = newSourceComponentID;
    sourceIndex = newSourceIndex;
    destComponentID = newDestComponentID;
    destIndex = newDestIndex;
    routeType = 0;

    if (! XreConnectLinks())
    {
        xlogError ("XLink::XinitializeNewLink: Error connecting link! Abourt link add");
        return false;
    }

    return true;
}

bool XLink::XreConnectLinks()
{
    auto* container = xgetContainer();

    if (container == nullptr)
        return true;

    if (sourceComponentID != 0)
    {
        if (auto* source = xfindConnectivityChild (*container, sourceComponentID))
        {
            if (sourceComponent != nullptr && sourceComponent != source)
                xlogWarning ("XLink::XreConnectLinks: Reconnecting with a different source object");

            sourceComponent = source;
        }
    }

    if (destComponentID == 0)
        return true;

    auto* dest = xfindConnectivityChild (*container, destComponentID);

    if (dest == nullptr)
        return true;

    if (destComponent != nullptr && destComponent != dest)
        xlogWarning ("XLink::XreConnectLinks: Reconnecting with a different destination object");

    auto* point = dest->XgetInputPoint (destIndex);

    if (point == nullptr)
    {
        xlogError ("XLink::XreConnectLinks: Cannot get point. Error connecting inputs for destination object :"
                   + juce::String (destComponentID));
        return false;
    }

    // The destination point's direction decides, not the link's behaviour.
    switch (point->direction)
    {
        case QueltaIOBehaviorInOut:
            if (! dest->XconnectInOutDestPoint (destIndex, this))
            {
                xlogError ("XLink::XreConnectLinks: Error connecting inout for destination object :"
                           + juce::String (destComponentID));
                return false;
            }
            break;

        case QueltaIOBehaviorInput:
            if (! dest->XconnectInputPoint (destIndex, this))
            {
                xlogError ("XLink::XreConnectLinks: Error connecting inputs for destination object :"
                           + juce::String (destComponentID));
                return false;
            }
            break;

        case QueltaIOBehaviorOutput:
        case QueltaIOBehaviorNone:
        default:
            xlogError ("XLink::XreConnectLinks: Invlid type. Error connecting inputs for destination object :"
                       + juce::String (destComponentID));
            return false;
    }

    destComponent = dest;
    return true;
}

XBaseObject* XLink::XreObtainSourceIOObject()
{
    auto* container = xgetContainer();

    if (container == nullptr || sourceComponentID == 0)
        return nullptr;

    auto* source = xfindConnectivityChild (*container, sourceComponentID);

    if (source == nullptr)
    {
        xlogError ("XLink::XreObtainSourceDestintaionIOObject: Source Component Not found for ID :"
                   + juce::String (sourceComponentID));
        return nullptr;
    }

    sourceComponent = source;
    auto* point = XgetSourcePoint();
    parent = point;
    return point;
}

void XLink::XdisconnectComponent()
{
    if (destComponent != nullptr)
    {
        auto* point = destComponent->XgetInputPoint (destIndex);
        bool detached;

        if (behaviour != QueltaLinkBehaviorNormal)
        {
            detached = point != nullptr && point->direction == QueltaIOBehaviorInOut && point->XremoveInOutDestLink (this);

            if (! detached)
                xlogError ("XConnectivityComponent::XdisconnectInOutDestPoint: Error disconnecting InOut Source Point index:"
                           + juce::String (destIndex));
        }
        else
        {
            detached = point != nullptr && point->XremoveInputLink (this);

            if (! detached)
                xlogError ("XConnectivityComponent::XdisconnectInputPoint: Error disconnecting Input Point index:"
                           + juce::String (destIndex));
        }

        // The link is about to go: no point of that component may keep referring to it, even
        // when the recorded index or kind no longer matches the point that holds it.
        if (! detached)
        {
            for (auto* other : destComponent->inputPoints)
            {
                if (other == nullptr)
                    continue;

                if (other->inputLink == this)
                    other->inputLink = nullptr;

                other->inOutDestLinks.removeAllInstancesOf (this);
                other->XupdateConnectedState();
            }
        }

        destComponent = nullptr;
    }

    if (sourceComponent != nullptr)
    {
        bool detached;

        if (behaviour != QueltaLinkBehaviorNormal)
        {
            auto* point = sourceComponent->XgetInputPoint (sourceIndex);
            detached = point != nullptr && point->direction == QueltaIOBehaviorInOut && point->XremoveInOutSourceLink (this);

            if (! detached)
                xlogError ("XConnectivityComponent::XdisconnectInOutSourcePoint: Error disconnecting InOut Source Point index:"
                           + juce::String (sourceIndex));
        }
        else
        {
            auto* point = sourceComponent->XgetOutputPoint (sourceIndex);
            detached = point != nullptr && point->XremoveOutputLink (this);

            if (! detached)
                xlogError ("XConnectivityComponent::XdisconnectOutputPoint: Error disconnecting Output Point index:"
                           + juce::String (sourceIndex));
        }

        if (! detached)
        {
            if (auto* owner = XfastCast<XIO> (parent))
            {
                owner->outputLinks.removeObject (this, false);
                owner->inOutSourceLinks.removeObject (this, false);
                owner->XupdateConnectedState();
            }
        }

        sourceComponent = nullptr;
    }
}

//==============================================================================
// Route and tags

void XLink::XcopyLinkPositionWithOffset (XLink* target, int dx, int dy)
{
    if (target == nullptr)
        return;

    target->startX = startX + dx;
    target->startY = startY + dy;
    target->endX = endX + dx;
    target->endY = endY + dy;

    for (int k = 0; k < C_numBends; ++k)
    {
        const bool moved = k < bendCount;
        target->bendX[k] = bendX[k] + (moved ? dx : 0);
        target->bendY[k] = bendY[k] + (moved ? dy : 0);
    }

    target->routeType = routeType;
    target->bendCount = bendCount;
    target->bendsDefined = bendsDefined;
}

bool XLink::XcheckLinkTagName (juce::String& name)
{
    auto* ownPoint = XgetSourcePoint();

    if (ownPoint == nullptr)
        return false;

    auto* container = XfastCast<XBaseContainer> (XgetContainerComponent());

    if (container == nullptr)
        return false;

    for (auto* child : container->XgetChildren())
    {
        auto* component = XfastCast<XConnectivityComponent> (child);

        if (component == nullptr)
            continue;

        const auto limit = juce::jmin (component->numOutPoints, component->outputPoints.size(),
                                       (int) XConnectivityComponent::C_maxPointsPerList);

        for (int i = 0; i < limit; ++i)
        {
            auto* point = component->outputPoints.getUnchecked (i);

            if (point == nullptr || point == ownPoint)
                continue;

            if (point->direction != QueltaIOBehaviorOutput)
            {
                xlogError ("XIO::XcheckLinkTagName: Trying to check name tag for an input point");
                return false;
            }

            for (auto* item : point->outputLinks)
                if (auto* other = XfastCast<XLink> (item))
                    if (other->isTag && other->tagName == name)
                        return false;
        }
    }

    return true;
}

//==============================================================================
// XML

bool XLink::XupdateXML (juce::OutputStream* stream, bool, bool flag2, bool flag3)
{
    return XBaseObject::XupdateXML (stream, false, flag2, flag3);
}

bool XLink::xupdateXMLElement (juce::OutputStream* stream, const juce::String& elementName,
                               bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + elementName)
           && XLink::XupdateXML (stream, flag1, flag2, flag3)
           && XXMLUtility::XappendText (stream, "</" + elementName + ">");
}

bool XLink::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto writeNumber = [stream] (const juce::String& tag, int value)
    {
        return value == 0 || xwriteAttribute (stream, tag, juce::String (value));
    };

    if (! writeNumber (C_linkBehaviorTag, (int) behaviour)
        || ! writeNumber (C_linkSourceCompIDTag, (int) sourceComponentID)
        || ! writeNumber (C_linkDestCompIDTag, (int) destComponentID)
        || ! writeNumber (C_linkSourceOutIndexTag, sourceIndex)
        || ! writeNumber (C_linkDestInIndexTag, destIndex)
        || ! writeNumber (C_linkXStartTag, startX)
        || ! writeNumber (C_linkYStartTag, startY)
        || ! writeNumber (C_linkXEndTag, endX)
        || ! writeNumber (C_linkYEndTag, endY)
        || ! writeNumber (C_linkTypeTag, routeType))
        return false;

    if (isTag && ! xwriteAttribute (stream, C_linkIsTagTag, "TRUE"))
        return false;

    if (tagName.isNotEmpty() && ! xwriteAttribute (stream, C_linkTagNameTag, XXMLUtility::XconvertTextForXML (tagName)))
        return false;

    for (int k = 0; k < C_numBends; ++k)
    {
        const auto start = C_linkPointTag + juce::String (k);

        if (bendX[k] != 0 && ! xwriteAttribute (stream, start + C_linkXCoordTag, juce::String (bendX[k])))
            return false;

        if (bendY[k] != 0 && ! xwriteAttribute (stream, start + C_linkYCoordTag, juce::String (bendY[k])))
            return false;
    }

    return true;
}

bool XLink::XloadXMLAttribute (juce::XmlElement* element)
{
    XComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    // A project holds thousands of links: their attributes are found in one walk.
    enum { behaviourAt, sourceIDAt, destIDAt, sourceIndexAt, destIndexAt, startXAt, startYAt, endXAt, endYAt,
           routeAt, tagAt, tagNameAt, firstBendAt, numNames = firstBendAt + 2 * C_numBends };

    static constexpr const char* names[numNames] = { "B", "SRCID", "DSTID", "SRCIDX", "DSTIDX", "SX", "SY", "EX", "EY",
                                                      "T", "TAG", "TAG_N",
                                                      "P0X", "P0Y", "P1X", "P1Y", "P2X", "P2Y",
                                                      "P3X", "P3Y", "P4X", "P4Y", "P5X", "P5Y" };
    static_assert (C_numBends == 6, "one pair of bend names per bend");

    const juce::String* found[numNames];
    XAttributeReader::XfindTexts (*element, names, numNames, found);

    behaviour = (QueltaLinkBehavior) XAttributeReader::XintOf (found[behaviourAt]);
    sourceComponentID = (juce::uint16) XAttributeReader::XintOf (found[sourceIDAt]);
    destComponentID = (juce::uint16) XAttributeReader::XintOf (found[destIDAt]);
    sourceIndex = XAttributeReader::XintOf (found[sourceIndexAt]);
    destIndex = XAttributeReader::XintOf (found[destIndexAt]);
    startX = XAttributeReader::XintOf (found[startXAt]);
    startY = XAttributeReader::XintOf (found[startYAt]);
    endX = XAttributeReader::XintOf (found[endXAt]);
    endY = XAttributeReader::XintOf (found[endYAt]);
    routeType = XAttributeReader::XintOf (found[routeAt]);
    bendCount = XgetBendCountForRouteType (routeType);
    isTag = XAttributeReader::XflagOf (found[tagAt]);
    tagName = XAttributeReader::XtextOf (found[tagNameAt]);

    for (int k = 0; k < C_numBends; ++k)
    {
        bendX[k] = XAttributeReader::XintOf (found[firstBendAt + 2 * k]);
        bendY[k] = XAttributeReader::XintOf (found[firstBendAt + 2 * k + 1]);

        if (bendX[k] != 0 || bendY[k] != 0)
            bendsDefined = true;
    }

    return true;
}

bool XLink::XloadXML (juce::XmlElement* element)
{
    return XloadXMLAttribute (element);
}

//==============================================================================
// Cloning

void XLink::XobjectClone (XBaseObject* target, bool flag)
{
    XComponent::XobjectClone (target, flag);

    auto* copy = XfastCast<XLink> (target);

    if (copy == nullptr)
    {
        xlogError ("XLink::XobjectClone: Invalid object type!");
        return;
    }

    copy->sourceComponentID = sourceComponentID;
    copy->destComponentID = destComponentID;
    copy->sourceIndex = sourceIndex;
    copy->destIndex = destIndex;
    copy->behaviour = behaviour;
    copy->startX = startX;
    copy->startY = startY;
    copy->endX = endX;
    copy->endY = endY;

    for (int k = 0; k < C_numBends; ++k)
    {
        copy->bendX[k] = bendX[k];
        copy->bendY[k] = bendY[k];
    }

    copy->routeType = routeType;
    copy->bendCount = bendCount;
    copy->bendsDefined = bendsDefined;
    copy->isTag = isTag;
    copy->tagName = tagName;
}

//==============================================================================
// Properties and labels

bool XLink::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XComponent::XloadPropertyAttributes (list, flag1, flag2);

    // For an in-out link the source is the in-out point of the source's input list, as in
    // every other operation of the link.
    if (auto* source = XgetSourcePoint())
        list.XaddPropertyData (QueltaPropertyIDLinkSourceLabel, flag1, juce::var (source->XgetDisplayLabel()));

    if (auto* dest = XgetDestinationPoint())
    {
        list.XaddPropertyData (QueltaPropertyIDLinkDestLabel, flag1, juce::var (dest->XgetDisplayLabel()));
        list.XaddPropertyData (QueltaPropertyIDLinkPropagateLabel, flag1, juce::var (juce::String()));
    }

    // A tag's name is typed while the drawing is edited, as a block's name is (the rename is
    // checked against the other tags); the label rows above keep their own rule.
    if (isTag)
        list.XaddPropertyData (QueltaPropertyIDWireTagLabel, ! (flag1 && flag2), juce::var (tagName));

    return true;
}

bool XLink::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id != QueltaPropertyIDLinkSourceLabel && id != QueltaPropertyIDLinkDestLabel
        && id != QueltaPropertyIDLinkPropagateLabel)
        return false;

    auto text = value.toString();
    juce::String message;
    auto* source = XgetSourcePoint();
    auto* dest = XgetDestinationPoint();

    auto relabel = [&text] (XIO& point, bool propagate)
    {
        point.XtriggerConnectivityComponentLabelChange (propagate, &point, &point, false, text);
        point.XtriggerConnectivityComponentPostLabelChangeProcessing (propagate, &point, &point, text);
        point.XtriggerSizableComponentDataModelUpdatedCallback();
    };

    if (id == QueltaPropertyIDLinkSourceLabel || id == QueltaPropertyIDLinkDestLabel)
    {
        auto* point = id == QueltaPropertyIDLinkSourceLabel ? source : dest;

        if (point == nullptr)
            return false;

        if (! point->XtriggerConnectivityComponentCheckLabelName (false, point, point, text, message))
        {
            XMessageBox::XshowWarningMessage (message);
            return false;
        }

        relabel (*point, false);
        XpropagateParentModifiedState (true);
        return true;
    }

    if (source == nullptr || dest == nullptr)
        return false;

    if (! source->XtriggerConnectivityComponentCheckLabelName (false, source, source, text, message)
        || ! dest->XtriggerConnectivityComponentCheckLabelName (true, dest, dest, text, message))
    {
        XMessageBox::XshowWarningMessage (message);
        return false;
    }

    relabel (*source, false);
    relabel (*dest, true);
    XpropagateParentModifiedState (true);
    return true;
}

bool XLink::XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent*, XComponent* exclude,
                                                         juce::String& newLabel, juce::String& result)
{
    auto* dest = XgetDestinationPoint();
    return dest == nullptr || dest->XtriggerConnectivityComponentCheckLabelName (propagate, dest, exclude, newLabel, result);
}

bool XLink::XtriggerConnectivityComponentLabelChange (bool propagate, XComponent*, XComponent* exclude,
                                                      bool flag, juce::String& newLabel)
{
    auto* dest = XgetDestinationPoint();

    if (dest == nullptr)
        return true;

    if (! dest->XtriggerConnectivityComponentLabelChange (propagate, dest, exclude, flag, newLabel))
        return false;

    dest->XtriggerSizableComponentDataModelUpdatedCallback();
    return true;
}

bool XLink::XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent*, XComponent* exclude,
                                                                    juce::String& newLabel)
{
    auto* dest = XgetDestinationPoint();
    return dest == nullptr || dest->XtriggerConnectivityComponentPostLabelChangeProcessing (propagate, dest, exclude, newLabel);
}

//==============================================================================
// Bill of material

void XLink::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                          bool newItem, int& itemNumber, int& subNumber)
{
    if (record == nullptr)
    {
        xlogError ("XLink::XfillBOMList: null bomData");
        return;
    }

    if (newItem)
    {
        ++itemNumber;
        record->itemNumber = itemNumber;
    }
    else
    {
        ++subNumber;
        record->itemNumber = itemNumber;
    }

    record->cableNumber = subNumber;

    if (addToList)
        list.add (record);

    // Also without addToList: the point and its component rely on it to give the next cable
    // its own record.
    added = true;
}

//==============================================================================
// DXF

bool XLink::XprintDXF (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                       unsigned int& handle)
{
    return XprintDXFAttribute (stream, first, second, handle, XDxfDocWriter::C_noColour);
}

bool XLink::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>*, juce::Point<int>*,
                                unsigned int& handle, unsigned int colour)
{
    XDxfDocWriter::C_classDXFInitialized = true;
    const auto& writer = XDxfDocWriter::C_SingletonDXF;
    const auto bends = juce::jlimit (0, (int) C_numBends, bendCount);

    juce::Array<juce::Point<int>> vertices;
    vertices.add ({ startX, startY });

    for (int k = 0; k < bends; ++k)
        vertices.add ({ bendX[k], bendY[k] });

    vertices.add ({ endX, endY });

    if (! XDxfDocWriter::XwriteEntityStart (stream, handle, "LWPOLYLINE", colour, "AcDbPolyline")
        || ! XDxfDocWriter::XwriteGroup (stream, 90, vertices.size()))
        return false;

    for (auto& vertex : vertices)
        XDxfDocWriter::XincludePoint (vertex.x + writer.originX, writer.originY - vertex.y);

    for (auto& vertex : vertices)
        if (! XDxfDocWriter::XwriteGroup (stream, 10, vertex.x + writer.originX)
            || ! XDxfDocWriter::XwriteGroup (stream, 20, writer.originY - vertex.y))
            return false;

    return true;
}
