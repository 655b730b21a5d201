#pragma once

#include "model/core/components/XNamedComponent.h"
#include "model/core/connectivity/XIO.h"

/**
    A named component that can be wired: it owns a numbered input list (input and in-out
    points) and a numbered output list, writes them as child elements of its own element and
    reads them back in the current form (one element per point, created from its DEF_ID) or the
    older form ("IN"/"OUT" children filled into points rebuilt from the definition).

    It carries label changes along the signal path, fills bill-of-material records, draws
    itself and its points into DXF drawings and disconnects its wires before it is deleted.
    How the points are built from a definition is each subclass's
    XreConstructIOPointsFromDefinition.

    A list holds at most C_maxPointsPerList points: loaders and rebuilds stop creating points
    there, so walks over the lists stay bounded.

    Message thread only.

    @see XIO, XLink, XModuleConnectivityComponent, XCardConnectivityComponent
*/
class XConnectivityComponent : public XNamedComponent
{
public:
    static constexpr int C_maxPointsPerList = 256;

    XConnectivityComponent() = default;

    /** Deletes every point (and with them the links they own). */
    ~XConnectivityComponent() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                    unsigned int& handle) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** Takes the new object type, looks its definition up and rebuilds the points from it. */
    void XreMapObjectID (QueltaObjectID id) override;

    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;
    bool XpropagateChildModifiedState (bool modifiedState) override;
    bool XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* source, XComponent* exclude,
                                                      juce::String& label, juce::String& result) override;
    bool XtriggerConnectivityComponentLabelChange (bool propagate, XComponent* source, XComponent* exclude,
                                                   bool flag, juce::String& label) override;
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent* source,
                                                                 XComponent* exclude, juce::String& label) override;
    void XdisconnectComponent() override;
    void XupdateParentContainer (XComponent* container) override;

    //==============================================================================
    /** Rebuilds the point lists from the definition; not possible here (logged, false). */
    virtual bool XreConstructIOPointsFromDefinition();

    /** True when the wiring that leaves this component does not lead back to `target`. */
    virtual bool XcheckLinkLoop (XComponent* target, bool flag, unsigned int walkNumber);

    //==============================================================================
    /** Attaches a loaded link that ends at input point `index`. */
    bool XconnectInputPoint (int index, XComponent* link);

    /** Attaches a loaded link that ends at in-out point `index`. */
    bool XconnectInOutDestPoint (int index, XComponent* link);

    /** Re-attaches the links owned by every point after a load or clone (the container calls it
        for each child); false when any point failed, after trying them all. */
    bool XreConnectComponentLinks();

    /** Pointers to the shown labels of inputs `first` to numInPoints - 1 (null where a point
        is missing). They point into the points and live as long as they do. */
    void XgetInputPointLabelList (int first, juce::Array<juce::String*>& labels);
    void XgetOutputPointLabelList (int first, juce::Array<juce::String*>& labels);

    /** The point at that index of a list, or null for a missing entry or an index outside it. */
    XIO* XgetInputPoint (int index) const noexcept    { return inputPoints[index]; }
    XIO* XgetOutputPoint (int index) const noexcept   { return outputPoints[index]; }

    /** The point of this component that stands for `source` (an input or output point of
        another component, usually a module of the device's schematic), in the list of the
        same direction: with byNumberWithinType the n-th point of source's point type, else the
        point at index n, n being source's number. Null when there is none. */
    XIO* XfindPointFor (const XIO& source, bool byNumberWithinType) const;

    /** How many points of the same type come before `point` in its list; -1 when the point
        is not one of this component's inputs or outputs. */
    int XgetIndexWithinType (const XIO& point) const;

    /** The first output point that carries a label change on from `source`, or null. */
    XIO* XgetPassThroughPoint (XComponent* source, XComponent* exclude) const;

    //==============================================================================
    const juce::String* allowedInputNames = nullptr;
    const juce::String* allowedOutputNames = nullptr;
    const juce::String* allowedInOutNames = nullptr;
    int numAllowedNames = 0;
    juce::OwnedArray<XIO> inputPoints;
    juce::OwnedArray<XIO> outputPoints;
    int numInPoints = 0;
    int numOutPoints = 0;
    bool chOffsetDone = false;
    int inOffset = 0;
    int outOffset = 0;

    //==============================================================================
    static const juce::String C_numInPointTag;
    static const juce::String C_numOutPointTag;
    static const juce::String C_chOffsetDoneTag;
    static const juce::String C_inOffsetTag;
    static const juce::String C_outOffsetTag;

protected:
    /** Number of indexes a walk over a list visits: below the count and the list's length,
        and at most `cap` (0 = no cap). */
    static int xwalkLimit (int count, const juce::OwnedArray<XIO>& list, int cap = 0) noexcept;

    /** Disconnects and deletes the point at the index of the list (when there is one) and
        empties its slot. */
    static void xdeletePointAt (juce::OwnedArray<XIO>& list, int index);

    /** Gives every network audio point of both lists its Dante index (0, 1, ... per list). */
    void xnumberNetworkAudioPoints (bool stopAtMissing);

    /** Deletes every point of both lists and empties them. */
    void xdeleteAllPoints();

    /** Sets up a device's points on initialisation: the device point names and, for a device
        the user creates, the points of its definition at once with their offsets worked out. A
        device created for a load gets its points from the file (and the rebuild that follows),
        so building them here would only be thrown away. */
    void xinitialiseDevicePoints();

private:
    bool xloadOlderForm (juce::XmlElement& element);
    bool xloadCurrentForm (juce::XmlElement& element);
    void xremoveDuplicateOutputLinks();
    void xlabelList (const juce::OwnedArray<XIO>& list, int count, int first, juce::Array<juce::String*>& labels);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XConnectivityComponent)
};
