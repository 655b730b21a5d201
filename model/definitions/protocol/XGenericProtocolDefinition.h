#pragma once

#include "model/definitions/XObjectDefinition.h"
#include "network/protocols/generic/XGenericProtocolDescription.h"

class XDSPGenericParameterID;

/**
    One user-described protocol for another maker's equipment: a manufacturer definition that
    holds the protocol description (ports, transport, framing, parameter identifiers, messages,
    tables) by value, and the custom flag of a protocol made by a user.

    Definition IDs of protocols lie in 2,000,000 to 3,999,999; the embedded library uses
    2,000,000 to 2,000,038. Loaded from the embedded library and the user's protocol file on
    the message thread at start-up, read afterwards from any thread (the description is what
    the user-protocol service works with); no lock.

    @see XGenericProtocolDefinitionLibrary, XGenericProtocolDescription
*/
class XGenericProtocolDefinition : public XManufacturerDefinition
{
public:
    XGenericProtocolDefinition() = default;
    ~XGenericProtocolDefinition() override = default;

    /** The manufacturer attributes, then "CUSTOM" and the protocol description from the same
        element. Answers the ID, 0 when refused (the description is then not read). */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** Writes the whole DEFINITION element: '\n<DEFINITION', the manufacturer attributes,
        CUSTOM="TRUE" for a custom protocol, the description, '\n</DEFINITION>'. */
    bool XupdateXML (juce::OutputStream* stream) override;

    /** The manufacturer copy, then the custom flag and the whole description when the target is
        a protocol definition (value tables with their entries, and the special-handling flag). */
    void XcloneObject (XObjectDefinition* target) override;

    /** The value table for a parameter bound to these messages (0 = no message), tried in the
        order write, read, write reply, read reply: the first message that names an existing table.
        Null when none does. */
    XGenericValueTable* XgetLookupTable (juce::uint32 writeMessageID, juce::uint32 writeReplyMessageID,
                                         juce::uint32 readMessageID, juce::uint32 readReplyMessageID) const;

    /** Points a loaded user-protocol identity at the value table of its protocol's messages
        (none when the protocol is not a known protocol definition). Message thread. */
    static void XattachValueTable (XDSPGenericParameterID& identity);

    /** Fills both lists (emptied first), in parallel, with the ID and DESC of every message, in
        the order of the message table. */
    void XgetMessageDescriptionList (juce::Array<int>& messageIDs, juce::StringArray& descriptions) const;

    //==============================================================================
    XGenericProtocolDescription protocolDescription;
    bool custom = false;     ///< "CUSTOM": made by a user

    static constexpr juce::uint32 C_firstProtocolID = 2000000;
    static constexpr juce::uint32 C_lastProtocolID = 3999999;
};
