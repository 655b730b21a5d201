#include "model/core/connectivity/XConnectivityComponent.h"
#include "foundation/XFastCast.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/XBOMData.h"
#include "model/core/XComponentConstants.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/definitions/XConnectivityObjectDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/export/XDxfDocWriter.h"

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    /** The points a label change is travelling through right now. A chain that reaches a
        point already on it is a loop that does not pass through its starting point; it ends
        there instead of recursing without end. */
    juce::Array<XComponent*>& xactiveLabelChain()
    {
        static juce::Array<XComponent*> chain;
        return chain;
    }

    struct XLabelChainScope
    {
        explicit XLabelChainScope (XComponent* point) : point (point)   { xactiveLabelChain().add (point); }
        ~XLabelChainScope()                                             { xactiveLabelChain().removeFirstMatchingValue (point); }

        XComponent* point;
    };

    /** Passes a label call on to a pass-through point with that point on the chain while the
        call runs; true, without calling, when there is no point or it is already on the chain. */
    template <typename Call>
    bool xpassLabelCallOn (XIO* pass, Call&& call)
    {
        if (pass == nullptr || xactiveLabelChain().contains (pass))
            return true;

        XLabelChainScope scope (pass);
        return call (*pass);
    }
}

//==============================================================================
XConnectivityComponent::~XConnectivityComponent()
{
    xdeleteAllPoints();
}

void XConnectivityComponent::xinitialiseDevicePoints()
{
    allowedInputNames = XIO::C_DeviceAllowedInputIO;
    allowedOutputNames = XIO::C_DeviceAllowedOutputIO;
    allowedInOutNames = XIO::C_DeviceAllowedInputOutputIO;
    numAllowedNames = XIO::C_numDeviceAllowedIO;

    if (XBaseContainer::C_creatingLoadedChildren == 0)
    {
        XreConstructIOPointsFromDefinition();
        chOffsetDone = true;
    }
}

void XConnectivityComponent::xdeleteAllPoints()
{
    // Every existing point goes, not only the first 256: nothing may outlive its owner.
    inputPoints.clear();
    outputPoints.clear();
}

int XConnectivityComponent::xwalkLimit (int count, const juce::OwnedArray<XIO>& list, int cap) noexcept
{
    auto limit = juce::jmin (count, list.size());
    return cap > 0 ? juce::jmin (limit, cap) : juce::jmax (0, limit);
}

void XConnectivityComponent::xdeletePointAt (juce::OwnedArray<XIO>& list, int index)
{
    if (! juce::isPositiveAndBelow (index, list.size()))
        return;

    // The slot is emptied before the point disconnects, so nothing reached meanwhile finds it.
    if (std::unique_ptr<XIO> point { list.getUnchecked (index) })
    {
        list.set (index, nullptr, false);
        point->XdisconnectComponent();
    }
}

void XConnectivityComponent::XobjectInitialize()
{
    inOffset = 0;
    outOffset = 0;
    numInPoints = 0;
    numOutPoints = 0;
    chOffsetDone = false;

    // Empty on a new object; an object initialised again must not leak what it held.
    for (int i = 0; i < inputPoints.size(); ++i)
        xdeletePointAt (inputPoints, i);

    for (int i = 0; i < outputPoints.size(); ++i)
        xdeletePointAt (outputPoints, i);

    inputPoints.clearQuick (true);
    outputPoints.clearQuick (true);

    allowedInputNames = nullptr;
    allowedOutputNames = nullptr;
    allowedInOutNames = nullptr;
    numAllowedNames = 0;

    XNamedComponent::XobjectInitialize();
}

void XConnectivityComponent::XreMapObjectID (QueltaObjectID id)
{
    XNamedComponent::XreMapObjectID (id);
    XreConstructIOPointsFromDefinition();
}

bool XConnectivityComponent::XreConstructIOPointsFromDefinition()
{
    xlogError ("XConnectivityComponent::XreConstructIOPointsFromDefinition: Function NOT IMPLEMENTED");
    return false;
}

bool XConnectivityComponent::XcheckLinkLoop (XComponent*, bool, unsigned int)
{
    return true;
}

//==============================================================================
// Attaching links

bool XConnectivityComponent::XconnectInputPoint (int index, XComponent* link)
{
    if (auto* point = XgetInputPoint (index))
        return point->XaddInputLink (link);

    xlogError ("XConnectivityComponent::XconnectInputPoint: Error conencting Input Point index:" + juce::String (index)
               + " Available Points:" + juce::String (inputPoints.size()));
    return false;
}

bool XConnectivityComponent::XconnectInOutDestPoint (int index, XComponent* link)
{
    auto* point = XgetInputPoint (index);

    if (point != nullptr && point->direction == QueltaIOBehaviorInOut)
        return point->XaddInOutDestLink (link);

    xlogError ("XConnectivityComponent::XconnectInOutDestPoint: Error conencting Output Point index:" + juce::String (index));
    return false;
}

bool XConnectivityComponent::XreConnectComponentLinks()
{
    bool result = true;

    for (int i = 0; i < xwalkLimit (numOutPoints, outputPoints); ++i)
    {
        if (auto* point = outputPoints.getUnchecked (i))
        {
            if (! point->XreConnectIOLinks())
            {
                xlogError ("XConnectivityComponent::XreConnectComponentLinks: Error conencting Output Point index:" + juce::String (i));
                result = false;
            }
        }
    }

    for (int i = 0; i < xwalkLimit (numInPoints, inputPoints); ++i)
    {
        if (auto* point = inputPoints.getUnchecked (i))
        {
            if (! point->XreConnectIOLinks())
            {
                xlogError ("XConnectivityComponent::XreConnectComponentLinks: Error conencting Input Point index:" + juce::String (i));
                result = false;
            }
        }
    }

    return result;
}

//==============================================================================
// Label lists

void XConnectivityComponent::xlabelList (const juce::OwnedArray<XIO>& list, int count, int first,
                                         juce::Array<juce::String*>& labels)
{
    // A count read from a file can be anything; entries past the list and the list limit would
    // all be null, so they are not appended by the billion.
    const auto last = juce::jmin (count, juce::jmax (list.size(), (int) C_maxPointsPerList));

    for (int i = juce::jmax (0, first); i < last; ++i)
    {
        auto* point = list[i];

        if (point == nullptr)
            labels.add (nullptr);
        else
            labels.add (point->label.isNotEmpty() ? &point->label : &point->baseLabel);
    }
}

void XConnectivityComponent::XgetInputPointLabelList (int first, juce::Array<juce::String*>& labels)
{
    xlabelList (inputPoints, numInPoints, first, labels);
}

void XConnectivityComponent::XgetOutputPointLabelList (int first, juce::Array<juce::String*>& labels)
{
    xlabelList (outputPoints, numOutPoints, first, labels);
}

XIO* XConnectivityComponent::XfindPointFor (const XIO& source, bool byNumberWithinType) const
{
    if (source.direction != QueltaIOBehaviorInput && source.direction != QueltaIOBehaviorOutput)
        return nullptr;

    const auto& list = source.direction == QueltaIOBehaviorInput ? inputPoints : outputPoints;

    if (! byNumberWithinType)
        return juce::isPositiveAndBelow (source.number, list.size()) ? list.getUnchecked (source.number) : nullptr;

    int seen = 0;

    for (auto* candidate : list)
        if (candidate != nullptr && candidate->pointType == source.pointType && seen++ == source.number)
            return candidate;

    return nullptr;
}

int XConnectivityComponent::XgetIndexWithinType (const XIO& point) const
{
    const auto& list = point.direction == QueltaIOBehaviorInput ? inputPoints : outputPoints;
    const int position = list.indexOf (&point);

    if (position < 0 || (point.direction != QueltaIOBehaviorInput && point.direction != QueltaIOBehaviorOutput))
        return -1;

    int before = 0;

    for (int i = 0; i < position; ++i)
        if (auto* other = list.getUnchecked (i); other != nullptr && other->pointType == point.pointType)
            ++before;

    return before;
}

//==============================================================================
// XML

bool XConnectivityComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XNamedComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (numInPoints != 0 && ! xwriteAttribute (stream, C_numInPointTag, juce::String (numInPoints)))
        return false;

    if (numOutPoints != 0 && ! xwriteAttribute (stream, C_numOutPointTag, juce::String (numOutPoints)))
        return false;

    if (chOffsetDone && ! xwriteAttribute (stream, C_chOffsetDoneTag, "TRUE"))
        return false;

    if (inOffset != 0 && ! xwriteAttribute (stream, C_inOffsetTag, juce::String (inOffset)))
        return false;

    if (outOffset != 0 && ! xwriteAttribute (stream, C_outOffsetTag, juce::String (outOffset)))
        return false;

    return true;
}

bool XConnectivityComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XBaseObject::XupdateXML (stream, false, flag2, flag3))
        return false;

    if (auto* container = XfastCast<XBaseContainer> (this))
        if (! container->XupdateContainerXML (stream, flag1, flag2, flag3))
            return false;

    // Every existing point is written and a failed point fails the component, so a file that
    // lost points is never reported as saved.
    for (auto* point : inputPoints)
        if (point != nullptr && ! point->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    for (auto* point : outputPoints)
        if (point != nullptr && ! point->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    return true;
}

bool XConnectivityComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XNamedComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    numInPoints = XUtility::XparseInt (element->getStringAttribute ("NUM_IN_IO"));
    numOutPoints = XUtility::XparseInt (element->getStringAttribute ("NUM_OUT_IO"));
    chOffsetDone = element->getStringAttribute ("CH_OFFSET_DONE") == "TRUE";
    inOffset = XUtility::XparseInt (element->getStringAttribute ("IN_OFFSET"));
    outOffset = XUtility::XparseInt (element->getStringAttribute ("OUT_OFFSET"));
    return true;
}

bool XConnectivityComponent::xloadOlderForm (juce::XmlElement& element)
{
    XreConstructIOPointsFromDefinition();

    struct Side
    {
        const char* tag;
        juce::OwnedArray<XIO>& points;
        const char* loadError;
        const char* countError;
    };

    Side sides[] =
    {
        { "IN", inputPoints, "XConnectivityComponent::XloadXML: Error loading OLD Input point #",
          "XConnectivityComponent::XloadXML: Number of IO IN points not match with definition " },
        { "OUT", outputPoints, "XConnectivityComponent::XloadXML: Error loading OLD Output point #",
          "XConnectivityComponent::XloadXML: Number of IO OUT points not match with definition " }
    };

    for (auto& side : sides)
    {
        int k = 0;

        for (auto* child : element.getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase (side.tag))
                continue;

            auto* point = side.points[k];

            if (point == nullptr || ! point->XloadXML (child))
            {
                xlogError (side.loadError + juce::String (k));
                return false;
            }

            point->XsetPointIndex (k);
            ++k;
        }

        // The count as the rebuild left it.
        const auto expected = &side.points == &inputPoints ? numInPoints : numOutPoints;

        if (k != expected)
        {
            xlogError (side.countError + juce::String (expected) + " vs " + juce::String (k));
            return false;
        }
    }

    return true;
}

bool XConnectivityComponent::xloadCurrentForm (juce::XmlElement& element)
{
    for (int i = 0; i < inputPoints.size(); ++i)
        xdeletePointAt (inputPoints, i);

    for (int i = 0; i < outputPoints.size(); ++i)
        xdeletePointAt (outputPoints, i);

    inputPoints.clearQuick (true);
    outputPoints.clearQuick (true);
    numInPoints = 0;
    numOutPoints = 0;

    bool result = true;

    for (auto* child : element.getChildIterator())
    {
        const auto side = XComponentConstants::XclassifyPointTag (child->getTagName(), allowedInputNames,
                                                                  allowedOutputNames, allowedInOutNames,
                                                                  numAllowedNames);

        if (side == XComponentConstants::PointSide::none || ! child->hasAttribute ("DEF_ID"))
            continue;

        const auto id = XUtility::XparseInt (child->getStringAttribute ("DEF_ID"));

        if (id == QueltaObjectIDNone)
            continue;

        const bool isInput = side == XComponentConstants::PointSide::input;
        auto& points = isInput ? inputPoints : outputPoints;
        auto& count = isInput ? numInPoints : numOutPoints;

        if (count >= C_maxPointsPerList)
        {
            xlogError ("XConnectivityComponent::XloadXML: More than " + juce::String (C_maxPointsPerList)
                       + " points in one list, point element skipped: " + child->getTagName());
            continue;
        }

        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) id, this, nullptr));
        auto* point = XfastCast<XIO> (object.get());

        if (point == nullptr)
        {
            // An ID the factory cannot create, or one of another kind of object: the load
            // fails, but the other points are still read.
            if (object != nullptr)
                xlogError ("XConnectivityComponent::XloadXML: Object ID is not a point: " + juce::String (id));

            result = false;
            continue;
        }

        if (! point->XloadXML (child))
        {
            result = false;
            continue;
        }

        object.release();
        points.add (point);
        ++count;
    }

    return result;
}

void XConnectivityComponent::xremoveDuplicateOutputLinks()
{
    for (int i = 0; i < xwalkLimit (numOutPoints, outputPoints); ++i)
    {
        auto* point = outputPoints.getUnchecked (i);

        if (point == nullptr)
            continue;

        juce::Array<XComponent*> duplicates;
        auto& links = point->outputLinks;

        for (int a = 0; a < links.size(); ++a)
        {
            auto* first = XfastCast<XLink> (links.getUnchecked (a));

            if (first == nullptr || duplicates.contains (first))
                continue;

            for (int b = a + 1; b < links.size(); ++b)
            {
                auto* other = XfastCast<XLink> (links.getUnchecked (b));

                if (other != nullptr && other->sourceComponentID == first->sourceComponentID
                    && other->sourceIndex == first->sourceIndex && other->destComponentID == first->destComponentID
                    && other->destIndex == first->destIndex)
                    duplicates.addIfNotAlreadyThere (other);
            }
        }

        for (auto* duplicate : duplicates)
        {
            links.removeObject (duplicate);
            xlogError ("XIO::XremoveDuplicateOutputLinks: Detected duplicate links! Removing duplicates");
        }

        point->XupdateConnectedState();
    }
}

void XConnectivityComponent::xnumberNetworkAudioPoints (bool stopAtMissing)
{
    auto number = [stopAtMissing] (const juce::OwnedArray<XIO>& list, int count)
    {
        int danteIndex = 0;

        for (int i = 0; i < xwalkLimit (count, list); ++i)
        {
            auto* point = list.getUnchecked (i);

            if (point == nullptr)
            {
                if (stopAtMissing)
                    break;

                continue;
            }

            if (point->XsetNetworkAudioIndex (danteIndex))
                ++danteIndex;
        }
    };

    number (inputPoints, numInPoints);
    number (outputPoints, numOutPoints);
}

bool XConnectivityComponent::XloadXML (juce::XmlElement* element)
{
    if (! XNamedComponent::XloadXML (element))
        return false;

    if (element == nullptr)
        return true;

    bool olderForm = false;

    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("IN") || child->getTagName().equalsIgnoreCase ("OUT"))
            olderForm = true;

    if (olderForm)
    {
        if (! xloadOlderForm (*element))
            return false;
    }

    const bool pointsLoaded = olderForm || xloadCurrentForm (*element);

    xremoveDuplicateOutputLinks();
    xnumberNetworkAudioPoints (true);

    if (! chOffsetDone)
        XreConstructIOPointsFromDefinition();

    return pointsLoaded;
}

//==============================================================================
// Cloning

void XConnectivityComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XNamedComponent::XobjectClone (target, flag);

    auto* copy = XfastCast<XConnectivityComponent> (target);

    if (copy == nullptr)
    {
        xlogError ("XConnectivityComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->allowedInputNames = allowedInputNames;
    copy->allowedOutputNames = allowedOutputNames;
    copy->allowedInOutNames = allowedInOutNames;
    copy->numAllowedNames = numAllowedNames;
    copy->numInPoints = numInPoints;
    copy->numOutPoints = numOutPoints;
    copy->chOffsetDone = chOffsetDone;

    copy->XreConstructIOPointsFromDefinition();

    auto clonePoints = [flag] (const juce::OwnedArray<XIO>& from, const juce::OwnedArray<XIO>& into, int count)
    {
        const auto limit = juce::jmin (count, from.size(), into.size());

        for (int i = 0; i < limit; ++i)
        {
            auto* source = from.getUnchecked (i);
            auto* destination = into.getUnchecked (i);

            if (source != nullptr && destination != nullptr)
                source->XobjectClone (destination, flag);
        }
    };

    clonePoints (inputPoints, copy->inputPoints, numInPoints);
    clonePoints (outputPoints, copy->outputPoints, numOutPoints);
}

//==============================================================================
// Label propagation

XIO* XConnectivityComponent::XgetPassThroughPoint (XComponent* source, XComponent* exclude) const
{
    auto* definitionWithIO = XfastCast<XConnectivityObjectDefinition> (definition);
    auto* sourcePoint = XfastCast<XIO> (source);

    if (definitionWithIO == nullptr || ! definitionWithIO->propagateLabels || sourcePoint == nullptr)
        return nullptr;

    for (auto* point : outputPoints)
    {
        if (point == nullptr || point == exclude)
            continue;

        if (point->pointType == sourcePoint->pointType && point->groupType == sourcePoint->groupType
            && point->groupIndex == sourcePoint->groupIndex && point->number == sourcePoint->number)
            return point;
    }

    return nullptr;
}

bool XConnectivityComponent::XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* source,
                                                                          XComponent* exclude, juce::String& label,
                                                                          juce::String& result)
{
    return xpassLabelCallOn (propagate ? XgetPassThroughPoint (source, exclude) : nullptr, [&] (XIO& pass)
    {
        return pass.XtriggerConnectivityComponentCheckLabelName (true, nullptr, exclude, label, result);
    });
}

bool XConnectivityComponent::XtriggerConnectivityComponentLabelChange (bool propagate, XComponent* source,
                                                                       XComponent* exclude, bool flag,
                                                                       juce::String& label)
{
    return xpassLabelCallOn (propagate ? XgetPassThroughPoint (source, exclude) : nullptr, [&] (XIO& pass)
    {
        return pass.XtriggerConnectivityComponentLabelChange (true, &pass, exclude, flag, label);
    });
}

bool XConnectivityComponent::XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent* source,
                                                                                     XComponent* exclude,
                                                                                     juce::String& label)
{
    if (auto* owner = xgetParentComponent())
        if (! owner->XtriggerConnectivityComponentPostLabelChangeProcessing (propagate, source, exclude, label))
            return false;

    return xpassLabelCallOn (propagate ? XgetPassThroughPoint (source, exclude) : nullptr, [&] (XIO& pass)
    {
        return pass.XtriggerConnectivityComponentPostLabelChangeProcessing (true, nullptr, exclude, label);
    });
}

//==============================================================================
// Bill of material

void XConnectivityComponent::XfillBOMList (XBOMData* record, bool addToList, bool& added,
                                           juce::Array<XBOMData*>& list, bool newItem, int& itemNumber,
                                           int& subNumber)
{
    if (record == nullptr)
    {
        xlogError ("XConnectivityComponent::XfillBOMList: null bomData");
        return;
    }

    record->deviceName = &name;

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
    {
        added = true;
        list.add (record);
    }

    bool pointAdded = false;

    for (int i = 0; i < xwalkLimit (numInPoints, inputPoints, C_maxPointsPerList); ++i)
        if (auto* point = inputPoints.getUnchecked (i))
            point->XfillBOMList (pointAdded ? nullptr : record, pointAdded, pointAdded, list, false,
                                 itemNumber, subNumber);

    if (! pointAdded)
        record->inputConnection = "None";
}

//==============================================================================
// DXF

bool XConnectivityComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                                 juce::Point<int>* extent, unsigned int& handle, unsigned int colour)
{
    XNamedComponent::XprintDXFAttribute (stream, origin, extent, handle, colour);
    return true;
}

bool XConnectivityComponent::XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin,
                                        juce::Point<int>* extent, unsigned int& handle)
{
    XprintDXFAttribute (stream, origin, extent, handle, XDxfDocWriter::C_noColour);

    if (auto* container = XfastCast<XBaseContainer> (this))
        if (container->ownPage && ! container->XprintContainerDXF (stream, origin, extent, handle))
            return false;

    if (origin == nullptr)
        return true;

    const auto left = origin->x + x;
    const auto top = origin->y - y - 37;
    juce::Point<int> size (width, height);

    auto drawColumn = [&] (const juce::OwnedArray<XIO>& points, int count, juce::Point<int> anchor)
    {
        for (int i = 0; i < xwalkLimit (count, points, C_maxPointsPerList); ++i)
        {
            if (auto* point = points.getUnchecked (i))
                if (! point->XprintDXF (stream, &anchor, &size, handle))
                    return false;

            anchor.y -= 10;
        }

        return true;
    };

    return drawColumn (inputPoints, numInPoints, { left + 2, top })
           && drawColumn (outputPoints, numOutPoints, { left + width - 15, top });
}

//==============================================================================
// Modified state and disconnection

bool XConnectivityComponent::XpropagateChildModifiedState (bool modifiedState)
{
    bool changed = modified != modifiedState;
    modified = modifiedState;

    if (modifiedState)
        sendChangeMessage();

    for (auto* point : inputPoints)
        if (point != nullptr && point->XpropagateChildModifiedState (modifiedState))
            changed = true;

    for (auto* point : outputPoints)
        if (point != nullptr && point->XpropagateChildModifiedState (modifiedState))
            changed = true;

    return changed;
}

void XConnectivityComponent::XdisconnectComponent()
{
    for (auto* point : juce::Array<XIO*> (inputPoints.begin(), inputPoints.size()))
        if (point != nullptr)
            point->XdisconnectComponent();

    for (auto* point : juce::Array<XIO*> (outputPoints.begin(), outputPoints.size()))
        if (point != nullptr)
            point->XdisconnectComponent();
}

void XConnectivityComponent::XupdateParentContainer (XComponent* container)
{
    containerComponent = container;

    for (auto* point : inputPoints)
        if (point != nullptr)
            point->XupdateParentContainer (container);

    for (auto* point : outputPoints)
        if (point != nullptr)
            point->XupdateParentContainer (container);
}
