#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "foundation/XXMLUtility.h"

unsigned int XGenericProtocolDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XManufacturerDefinition::XloadXML (element);

    if (id == 0 || element == nullptr)
        return 0;

    custom = XreadFlag (*element, "CUSTOM");

    // A protocol that stops reading early (a damaged byte list) keeps what was read; the log
    // says why, and the definition stays usable for what it has.
    protocolDescription.XloadXML (element);
    return id;
}

bool XGenericProtocolDefinition::XupdateXML (juce::OutputStream* stream)
{
    return XXMLUtility::XappendText (stream, "\n<DEFINITION")
        && XManufacturerDefinition::XupdateXML (stream)
        && (! custom || XXMLUtility::XwriteAttribute (stream, "CUSTOM", XXMLUtility::C_strue))
        && protocolDescription.XupdateXML (stream)
        && XXMLUtility::XappendText (stream, "\n</DEFINITION>");
}

void XGenericProtocolDefinition::XcloneObject (XObjectDefinition* target)
{
    XManufacturerDefinition::XcloneObject (target);

    auto* protocol = dynamic_cast<XGenericProtocolDefinition*> (target);

    if (protocol == nullptr || protocol == this)
        return;

    protocol->custom = custom;
    protocol->protocolDescription.XcopyFrom (protocolDescription);
}

XGenericValueTable* XGenericProtocolDefinition::XgetLookupTable (juce::uint32 writeMessageID, juce::uint32 writeReplyMessageID,
                                                                 juce::uint32 readMessageID, juce::uint32 readReplyMessageID) const
{
    for (auto messageID : { writeMessageID, readMessageID, writeReplyMessageID, readReplyMessageID })
    {
        if (messageID == 0 || messageID > (juce::uint32) std::numeric_limits<int>::max())
            continue;

        if (auto* message = protocolDescription.XgetMessage ((int) messageID))
            if (message->lookupTableID >= 0)
                if (auto* table = protocolDescription.XgetValueTable (message->lookupTableID))
                    return table;
    }

    return nullptr;
}

void XGenericProtocolDefinition::XattachValueTable (XDSPGenericParameterID& identity)
{
    identity.valueTable = nullptr;

    if (identity.protocolID < C_firstProtocolID || identity.protocolID > C_lastProtocolID)
        return;

    if (auto* protocol = dynamic_cast<XGenericProtocolDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) identity.protocolID)))
        identity.valueTable = protocol->XgetLookupTable (identity.writeMessageID, identity.writeReplyMessageID,
                                                         identity.readMessageID, identity.readReplyMessageID);
}

void XGenericProtocolDefinition::XgetMessageDescriptionList (juce::Array<int>& messageIDs, juce::StringArray& descriptions) const
{
    messageIDs.clearQuick();
    descriptions.clearQuick();

    for (juce::HashMap<int, XGenericMessageDescription*>::Iterator i (protocolDescription.messageTable); i.next();)
    {
        messageIDs.add (i.getKey());
        descriptions.add (i.getValue()->description);
    }
}
