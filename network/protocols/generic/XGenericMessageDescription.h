#pragma once

#include "network/protocols/generic/XGenericFieldDescription.h"
#include "network/protocols/generic/XGenericProxyParamDescription.h"

/** The direction of a message ("IN_OUT"). */
enum QueltaGenericMessageDirection : int
{
    X_MESSAGE_OUTGOING = 0,
    X_MESSAGE_INCOMING = 1
};

/**
    One message of a user-described protocol ("MSG"): its ID, name and description, the value
    table that converts the values it carries, its direction, its fields in wire order, the
    process proxies that turn a received frame into parameter values, and the list of its proxy
    fields. A field's position in the field list (from 0) is how the rest of the protocol names it.

    Owned by its protocol description, which finds it by ID. Filled once and only read
    afterwards, from any thread; no lock.

    @see XGenericProtocolDescription, XGenericFieldDescription, XGenericProxyParamDescription
*/
class XGenericMessageDescription
{
public:
    XGenericMessageDescription() = default;
    ~XGenericMessageDescription();

    /** Reads the attributes "ID" (0), "NAME", "DESC", "LOOKUP_TABLE" (-1) and "IN_OUT" (0), then
        every "FIELD" child, then every "PROCESS_PROXY" child (fields first, whatever the order),
        and rebuilds the dynamic proxy field list. Entering the message into its protocol is the
        protocol's. */
    void XloadXML (const juce::XmlElement* element);

    /** Writes the "MSG" element with its fields and process proxies; false at the first failure. */
    bool XupdateXML (juce::OutputStream* stream) const;

    /** Appends a new field with the construction defaults and returns it; the message owns it. */
    XGenericFieldDescription* xcreateField();

    /** Appends a new, empty process proxy and returns it; the message owns it. */
    XGenericProxyParamDescription* xcreateProcessingProxy();

    /** Rebuilds the dynamic proxy field list: every field with IS_PROXY, in field order. */
    void xregenerateDynamicProxyFieldList();

    /** Deletes the fields and process proxies and empties the dynamic list; ID, name,
        description, lookup table ID and direction stay. */
    void xcleanup();

    /** Replaces this message by a copy of another (fields with their proxy parts, process
        proxies, the dynamic list rebuilt). String lookup tables keep pointing where the other's
        do; the protocol copy re-points them. */
    void XcopyFrom (const XGenericMessageDescription& other);

    //==============================================================================
    juce::OwnedArray<XGenericFieldDescription> fields;
    juce::OwnedArray<XGenericProxyParamDescription> processProxies;
    juce::Array<XGenericFieldDescription*> dynamicProxyFields;   ///< not owned
    int messageID = 0;                     ///< "ID"
    juce::String name;                     ///< "NAME"
    juce::String description;              ///< "DESC"
    int lookupTableID = -1;                ///< "LOOKUP_TABLE"
    int direction = X_MESSAGE_OUTGOING;    ///< "IN_OUT"

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericMessageDescription)
};
