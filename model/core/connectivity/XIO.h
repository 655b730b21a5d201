#pragma once

#include "model/core/components/XComponent.h"
#include "model/core/connectivity/QueltaIOType.h"

class XIO;
class XLink;
class XSystemNetworkAudioIO;

/**
    A view of an IO point. Views add and remove themselves in XIO::listeners; the point calls
    the "created" handlers synchronously, on the message thread, when it creates a wire.
*/
class XIOListener
{
public:
    virtual ~XIOListener() = default;

    virtual void XIONewInputAndOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short sourceComponentID,
                                                               int sourceIndex, unsigned short destComponentID,
                                                               int destIndex) {}
    virtual void XIONewOutputSourceLinkCreatedHandler (XBaseObject* link, unsigned short sourceComponentID,
                                                       int sourceIndex, unsigned short destComponentID,
                                                       int destIndex) {}
    virtual void XIOInputAndOutputSourceLinkDeletedHandler (XBaseObject* link) {}
    virtual void XIOOutputSourceLinkDeletedHandler (XBaseObject* link) {}
    virtual void XIOClearDanteConnectionName() {}
    virtual void XIOAddDanteConnectionName (const juce::String& name) {}
};

/**
    One connection point of a wireable component: an input, an output or an in-out point. Its
    parent is its connectivity component, which keeps it in the input list (inputs and in-out
    points) or the output list at the position given by its number.

    The point owns the links that leave it (outputLinks, inOutSourceLinks) and only refers to
    the links that arrive (inputLink, inOutDestLinks). All rules about how many links a point
    carries and in which direction live here.

    XIO is a base class: each point type has a concrete class that fixes pointType, names the
    object type of its links and writes the XML element around the attributes written here.

    Message thread only.

    @see XLink, XConnectivityComponent
*/
class XIO : public XComponent
{
public:
    XIO() = default;

    /** Deletes the owned links still listed (without disconnecting them). */
    ~XIO() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool withLinks) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                    unsigned int& handle) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;
    bool XpropagateChildModifiedState (bool modifiedState) override;
    bool XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* source, XComponent* exclude,
                                                      juce::String& label, juce::String& result) override;
    bool XtriggerConnectivityComponentLabelChange (bool propagate, XComponent* source, XComponent* exclude,
                                                   bool flag, juce::String& label) override;
    bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool propagate, XComponent* source,
                                                                 XComponent* exclude, juce::String& label) override;
    XComponent* XgetContainerComponent() override;
    void XdisconnectComponent() override;
    void XupdateParentContainer (XComponent* container) override;

    //==============================================================================
    /** The object type of the links this point creates; the plain link (90000) here. */
    virtual QueltaObjectID XgetLinkObjectID();

    /** This point as a network audio point, or null: asked of every point a component numbers,
        without a dynamic_cast each time. */
    virtual XSystemNetworkAudioIO* XgetAsNetworkAudioPoint() noexcept   { return nullptr; }

    /** Gives a network audio point its place among the network audio points of its side;
        false, and nothing changes, for any other point. */
    virtual bool XsetNetworkAudioIndex (int index) noexcept            { return false; }

    /** Link bookkeeping; each refuses a point of the wrong direction (see the class notes). */
    virtual bool XaddOutputLink (XComponent* link);
    virtual bool XaddInputLink (XComponent* link);
    virtual bool XaddInOutSourceLink (XComponent* link);
    virtual bool XaddInOutDestLink (XComponent* link);
    virtual bool XremoveOutputLink (XComponent* link);
    virtual bool XremoveInputLink (XComponent* link);
    virtual bool XremoveInOutSourceLink (XComponent* link);
    virtual bool XremoveInOutDestLink (XComponent* link);

    //==============================================================================
    /** Renumbers the point and the link ends that refer to it. */
    void XsetPointIndex (int newNumber);

    /** Creates a wire from this output point to the given input point; the new link, or null. */
    XBaseObject* XcreateNewOutputLink (unsigned short sourceComponentID, int sourceIndex,
                                       unsigned short destComponentID, int destIndex);

    /** Creates an in-out wire from this in-out point; the new link, or null. */
    XBaseObject* XcreateNewInputAndOutputSourceLink (unsigned short sourceComponentID, int sourceIndex,
                                                     unsigned short destComponentID, int destIndex);

    /** Re-attaches the far ends of the owned links after a load or a clone; false when any failed. */
    bool XreConnectIOLinks();

    /** On a freshly pasted point: re-creates the links of copiedPoint whose far end was pasted
        too (oldIDs[i] became newIDs[i]), moved by the paste offset. */
    bool XreConnectIOLinksFromPastedObjects (XIO* copiedPoint, juce::Array<unsigned short>& oldIDs,
                                             juce::Array<unsigned short>& newIDs, int dx, int dy);

    /** Tells the views (last first) that an owned link was added or removed outside the wiring
        operations of this class (the undo buffer bringing a link back or taking it away). */
    void XnotifyLinkAdded (XComponent* link);
    void XnotifyLinkRemoved (XComponent* link);

    /** Recomputes `connected` from the four link collections. */
    void XupdateConnectedState() noexcept;

    /** The label shown for the point: label, or baseLabel when label is empty. */
    const juce::String& XgetDisplayLabel() const noexcept   { return label.isNotEmpty() ? label : baseLabel; }

    /** The object-type ID of the point class of a type; QueltaObjectIDNone outside the table. */
    static QueltaObjectID XgetIOTypeObjectID (int type) noexcept;

    //==============================================================================
    QueltaIOType pointType = QueltaIOTypeLocalAudio;
    QueltaIOBehavior direction = QueltaIOBehaviorInput;
    int number = 0;
    juce::OwnedArray<XComponent> outputLinks;        ///< owned, except a link the undo buffer holds
    XComponent* inputLink = nullptr;
    juce::OwnedArray<XComponent> inOutSourceLinks;   ///< owned, except a link the undo buffer holds
    juce::Array<XComponent*> inOutDestLinks;
    juce::ListenerList<XIOListener> listeners;
    juce::String label;
    juce::String baseLabel;
    int typeIndex = 0;
    int groupType = 0;
    int groupIndex = 0;
    int cardIndex = -1;
    bool connected = false;
    juce::uint32 labelColour = 0xFFFFFFFF;

    //==============================================================================
    static constexpr QueltaObjectID C_plainLinkObjectID = (QueltaObjectID) 90000;

    static const juce::String C_ioLabelTag;
    static const juce::String C_ioBaseLabelTag;
    static const juce::String C_ioPointTypeTag;
    static const juce::String C_ioInOutTag;
    static const juce::String C_ioPointNumTag;
    static const juce::String C_ioGroupTypeTag;
    static const juce::String C_ioGroupIndexTag;

    /** Display names of the 21 point types, indexed by type. Use XComponentConstants::XgetIOTypeName for a value from a file. */
    static const juce::String C_IOTypeName[QueltaIOTypeCount];

    /** Object-type IDs of the point classes: 280000 + type. */
    static const QueltaObjectID C_IOTypeToObjectID[QueltaIOTypeCount];

    /** The point element names each kind of connectivity component accepts (input, output,
        in-out tables of one length per family). */
    static constexpr int C_numDSPAllowedIO = 9;
    static constexpr int C_numCTLAllowedIO = 3;
    static constexpr int C_numSystemAllowedIO = 11;
    static constexpr int C_numDeviceAllowedIO = 11;
    static const juce::String C_DSPAllowedInputIO[C_numDSPAllowedIO];
    static const juce::String C_DSPAllowedOutputIO[C_numDSPAllowedIO];
    static const juce::String C_DSPAllowedInputOutputIO[C_numDSPAllowedIO];
    static const juce::String C_CTLAllowedInputIO[C_numCTLAllowedIO];
    static const juce::String C_CTLAllowedOutputIO[C_numCTLAllowedIO];
    static const juce::String C_CTLAllowedInputOutputIO[C_numCTLAllowedIO];
    static const juce::String C_SystemAllowedInputIO[C_numSystemAllowedIO];
    static const juce::String C_SystemAllowedOutputIO[C_numSystemAllowedIO];
    static const juce::String C_SystemAllowedInputOutputIO[C_numSystemAllowedIO];
    static const juce::String C_DeviceAllowedInputIO[C_numDeviceAllowedIO];
    static const juce::String C_DeviceAllowedOutputIO[C_numDeviceAllowedIO];
    static const juce::String C_DeviceAllowedInputOutputIO[C_numDeviceAllowedIO];

protected:
    /** Creates, loads and lists the link children named linkElementName (current file form):
        an output point lists them in outputLinks, an in-out point in inOutSourceLinks. A link
        that cannot be created or listed is logged and skipped. */
    bool xloadLinkElements (juce::XmlElement* element, const juce::String& linkElementName);

    /** Writes a line break, "<" and the element name, the point (attributes, ">", its links),
        then "</", the name and ">". */
    bool xupdateXMLElement (juce::OutputStream* stream, const juce::String& elementName,
                            bool flag1, bool flag2, bool flag3);

private:
    /** Records an owned link's addition or removal in the container's undo buffer. */
    void xpushUndo (int actionType, XComponent* link);

    /** Creates a link of this point's class with the factory; null (logged) when that fails. */
    std::unique_ptr<XLink> xcreateLinkObject (XBaseObject* parentForLink, const char* errorText);

    XBaseObject* xcreateNewLink (bool inOut, unsigned short sourceComponentID, int sourceIndex,
                                 unsigned short destComponentID, int destIndex);
    bool xrecreatePastedLinks (bool inOut, XIO* copiedPoint, juce::Array<unsigned short>& oldIDs,
                               juce::Array<unsigned short>& newIDs, int dx, int dy);
    void xnotifyLinkCreated (bool inOut, XBaseObject* link, unsigned short sourceComponentID, int sourceIndex,
                             unsigned short destComponentID, int destIndex);
    void xdisconnectCollection (juce::Array<XComponent*> collection);

    /** The links of an owning list as plain pointers, for walks during which the list changes. */
    static juce::Array<XComponent*> xsnapshot (const juce::OwnedArray<XComponent>& links);
    juce::String xlogNumber() const   { return juce::String (number); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIO)
};
