#pragma once

#include "model/core/components/XComponent.h"
#include "model/core/connectivity/QueltaIOType.h"

class XConnectivityComponent;
class XIO;
class XBaseContainer;

/**
    One wire: from a source point (an output or in-out point) to a destination point (an input
    or in-out point) of two components of the same container. Its ends are named by the two
    component IDs and point numbers, so it can be saved, loaded, copied and found again after
    loading, pasting or undoing. It also carries its drawn route and an optional wire tag.

    A link is owned by its source point, which is its parent and writes it inside its own
    element; the destination point only refers to it. XLink is a base class: each point family
    has its own link class with its element name.

    Message thread only.

    @see XIO, XConnectivityComponent
*/
class XLink : public XComponent
{
public:
    static constexpr int C_numBends = 6;

    XLink() = default;

    /** Does not detach the link from its points; that is XdisconnectComponent's work. */
    ~XLink() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                    unsigned int& handle) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                             unsigned int& handle, unsigned int colour) override;

    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;
    bool XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* source, XComponent* exclude,
                                                      juce::String& label, juce::String& result) override;
    bool XtriggerConnectivityComponentLabelChange (bool propagate, XComponent* source, XComponent* exclude,
                                                   bool flag, juce::String& label) override;
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent* source,
                                                                 XComponent* exclude, juce::String& label) override;
    XComponent* XgetContainerComponent() override;
    void XdisconnectComponent() override;

    //==============================================================================
    /** Sets up a new wire and attaches its far end; false (logged) when that failed. */
    virtual bool XinitializeNewLink (QueltaLinkBehavior newBehaviour, unsigned short newSourceComponentID,
                                     int newSourceIndex, unsigned short newDestComponentID, int newDestIndex);

    /** Finds both end components in the container and attaches the link at its destination. */
    bool XreConnectLinks();

    /** Finds the source component and point again and makes the point the link's parent (undo). */
    XBaseObject* XreObtainSourceIOObject();

    /** Copies this link's route into target, moved by (dx, dy). */
    void XcopyLinkPositionWithOffset (XLink* target, int dx, int dy);

    /** True when no other output point of the container carries a tagged wire of that name. */
    bool XcheckLinkTagName (juce::String& name);

    /** The source point (output list, or input list for an in-out link), or null. */
    XIO* XgetSourcePoint() const;

    /** The destination point (input list of the destination component), or null. */
    XIO* XgetDestinationPoint() const;

    /** The point a wire to (componentID, index) would end on in that container: the input list
        of the connectivity child with that ID; null when the child or the point is missing. */
    static XIO* XfindDestinationPoint (XBaseContainer& container, juce::uint16 componentID, int index);

    /** True when both ends are found in the link's container and carry different point types.
        Only points of one type are ever wired, so such a link (from a file) joins nothing.
        Message thread only. */
    bool XjoinsPointsOfDifferentTypes();

    /** The route type's number of bend points: 2, 4 or 6 for types 2, 3, 4, else 0. */
    static int XgetBendCountForRouteType (int type) noexcept;

    //==============================================================================
    juce::uint16 sourceComponentID = 0;
    juce::uint16 destComponentID = 0;
    int sourceIndex = 0;
    int destIndex = 0;
    XConnectivityComponent* sourceComponent = nullptr;
    XConnectivityComponent* destComponent = nullptr;
    QueltaLinkBehavior behaviour = QueltaLinkBehaviorNormal;
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    int bendX[C_numBends] = {};
    int bendY[C_numBends] = {};
    int routeType = 0;
    int bendCount = 0;
    bool bendsDefined = false;
    bool isTag = false;
    juce::String tagName;

    //==============================================================================
    static const juce::String C_linkBehaviorTag;
    static const juce::String C_linkSourceCompIDTag;
    static const juce::String C_linkDestCompIDTag;
    static const juce::String C_linkSourceOutIndexTag;
    static const juce::String C_linkDestInIndexTag;
    static const juce::String C_linkXStartTag;
    static const juce::String C_linkYStartTag;
    static const juce::String C_linkXEndTag;
    static const juce::String C_linkYEndTag;
    static const juce::String C_linkTypeTag;
    static const juce::String C_linkIsTagTag;
    static const juce::String C_linkTagNameTag;
    static const juce::String C_linkPointTag;
    static const juce::String C_linkXCoordTag;
    static const juce::String C_linkYCoordTag;

protected:
    /** Writes a line break, "<" and the element name, the link (attributes and ">"), then
        "</", the name and ">". */
    bool xupdateXMLElement (juce::OutputStream* stream, const juce::String& elementName,
                            bool flag1, bool flag2, bool flag3);

private:
    XBaseContainer* xgetContainer();
    static XConnectivityComponent* xfindConnectivityChild (XBaseContainer& container, juce::uint16 id);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLink)
};
