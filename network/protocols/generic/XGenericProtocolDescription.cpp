#include "network/protocols/generic/XGenericProtocolDescription.h"
#include "network/protocols/generic/XGenericDescriptionText.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

namespace
{
    /** The entries of a table in its iteration order. */
    template <typename ValueType>
    juce::Array<std::pair<int, ValueType>> xentriesOf (const juce::HashMap<int, ValueType>& table)
    {
        juce::Array<std::pair<int, ValueType>> entries;

        for (typename juce::HashMap<int, ValueType>::Iterator i (table); i.next();)
            entries.add ({ i.getKey(), i.getValue() });

        return entries;
    }

    /** Files an object under its ID and hands it to the array that owns the table's objects. */
    template <typename ValueType>
    void xfile (juce::HashMap<int, ValueType*>& table, juce::OwnedArray<ValueType>& owner, int id,
                std::unique_ptr<ValueType> value)
    {
        table.set (id, value.get());
        owner.add (value.release());
    }

    bool xisChild (const juce::XmlElement& child, const char* tag)
    {
        return child.getTagName().equalsIgnoreCase (tag);
    }
}

//==============================================================================
XGenericProtocolDescription::XGenericProtocolDescription() = default;

XGenericProtocolDescription::~XGenericProtocolDescription()
{
    xcleanup();
}

//==============================================================================
// Reading
//==============================================================================

bool XGenericProtocolDescription::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;

    using T = XGenericDescriptionText;

    remotePort = T::XreadInt (*element, "REMOTE_PORT", 0);
    localUDPPort = T::XreadInt (*element, "LOCAL_UDP_PORT", 0);
    udpServerPort = T::XreadInt (*element, "UDP_SERVER_PORT", 0);
    transport = T::XreadInt (*element, "TRANSPORT", 0);
    needUDPServer = T::XreadFlag (*element, "NEED_UDP_SERVER");
    tcpKeep = T::XreadFlag (*element, "TCP_KEEP");
    frameType = T::XreadInt (*element, "FRAME_TYPE", 0);
    qvSpecialHandling = T::XreadFlag (*element, "QV_SPECIAL_HANDLE");

    if (! xreadByteList (*element, "START_BYTES", startBytes)
        || ! xreadByteList (*element, "STOP_BYTES", stopBytes))
        return false;

    fixedLength = T::XreadInt (*element, "FIXED_LENGTH", 0);
    lengthSize = T::XreadInt (*element, "LENGTH_SIZE", 0);
    lengthStart = T::XreadInt (*element, "LENGTH_START", 0);

    const bool hasChildren = element->getFirstChildElement() != nullptr;

    if (hasChildren)
    {
        // Each kind has its own pass, so tables come before the messages that name them and
        // messages before the lists that refer to them, wherever they stand in the file.
        for (auto* child : element->getChildIterator())
        {
            if (xisChild (*child, "KEY_PARAM_ID"))
            {
                auto description = std::make_unique<XGenericParameterIDDescription>();

                if (description->XloadXML (child) >= 0)
                    keyParamIDs.add (description.release());
            }
        }

        for (auto* child : element->getChildIterator())
        {
            if (xisChild (*child, "DEVICE_PARAM_ID"))
            {
                auto description = std::make_unique<XGenericParameterIDDescription>();

                if (description->XloadXML (child) >= 0)
                    deviceParamIDs.add (description.release());
            }
        }

        for (auto* child : element->getChildIterator())
        {
            if (xisChild (*child, "VALUE_TABLE"))
            {
                auto table = std::make_unique<XGenericValueTable>();
                table->XloadXML (child);
                const int id = table->XgetTableID();

                if (id >= 0 && ! valueTables.contains (id))
                    xfile (valueTables, ownedValueTables, id, std::move (table));
                else
                    XLogger::Xlog (XLogLevelError, "XGenericProtocolDescription->XloadXML: Duplicate value lookup table ID :" + juce::String (id));
            }
        }

        for (auto* child : element->getChildIterator())
        {
            if (xisChild (*child, "STRING_TO_INT_TABLE"))
            {
                auto table = std::make_unique<XGenericStringToValueTable>();
                table->XloadXML (child);
                const int id = table->XgetTableID();

                if (id >= 0 && ! stringTables.contains (id))
                    xfile (stringTables, ownedStringTables, id, std::move (table));
                else
                    XLogger::Xlog (XLogLevelError, "XGenericProtocolDescription->XloadXML: Duplicate string lookup table ID :" + juce::String (id));
            }
        }

        for (auto* child : element->getChildIterator())
        {
            if (xisChild (*child, "MSG"))
            {
                auto message = std::make_unique<XGenericMessageDescription>();
                message->XloadXML (child);
                const int id = message->messageID;

                if (id >= 1 && ! messageTable.contains (id))
                {
                    xresolveStringTables (*message);
                    xfile (messageTable, ownedMessages, id, std::move (message));
                }
                else
                {
                    XLogger::Xlog (XLogLevelError, "XGenericProtocolDescription->XloadXML: Duplicate message ID :" + juce::String (id));
                }
            }
        }
    }

    const auto processedList = element->getStringAttribute ("PROCESS_MESSAGE_ID_LIST");

    for (auto& piece : T::XsplitPieces (processedList, true))
        if (auto* message = XgetMessage (XUtility::XparseInt (piece)))
            processedMessages.add (message);

    if (hasChildren)
    {
        xreadOutgoingList (*element, "TCP_START_MESSAGE", tcpStartMessages);
        xreadOutgoingList (*element, "TCP_PERIODIC_MESSAGE", tcpPeriodicMessages);
        xreadOutgoingList (*element, "UDP_PERIODIC_MESSAGE", udpPeriodicMessages);
    }

    return true;
}

bool XGenericProtocolDescription::xreadByteList (const juce::XmlElement& element, const char* attribute, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const auto text = element.getStringAttribute (attribute);

    if (text.getNumBytesAsUTF8() > (size_t) C_maxByteListText)
    {
        XLogger::Xlog (XLogLevelWarning, juce::String ("XGenericProtocolDescription->XloadXML: ") + attribute
                                           + " longer than " + juce::String (C_maxByteListText) + " characters, ignored: " + text);
        return true;
    }

    juce::MemoryBlock collected;
    juce::StringArray pieces;
    pieces.addTokens (text, " ", "");
    pieces.removeEmptyStrings (false);

    for (auto& piece : pieces)
    {
        bool aboveByte = false;
        const auto value = XGenericDescriptionText::XreadHex (piece, aboveByte);

        if (aboveByte)
        {
            // Two bytes written without a blank ("0d0a"): what follows cannot be trusted.
            XLogger::Xlog (XLogLevelError, juce::String ("XGenericProtocolDescription->XloadXML: ") + attribute
                                             + " holds a value above 0xFF (" + piece + "); the rest of the protocol is not read");
            return false;
        }

        const auto byte = (juce::uint8) value;
        collected.append (&byte, 1);
    }

    bytes = std::move (collected);
    return true;
}

void XGenericProtocolDescription::xreadOutgoingList (const juce::XmlElement& element, const char* tag,
                                                     juce::OwnedArray<XGenericOutgoingMessageDescription>& list)
{
    for (auto* child : element.getChildIterator())
    {
        if (! xisChild (*child, tag))
            continue;

        // Every child is an entry, whatever its name.
        for (auto* entryElement : child->getChildIterator())
        {
            auto* entry = list.add (new XGenericOutgoingMessageDescription());
            entry->XloadXML (entryElement);
            entry->message = XgetMessage (entry->messageID);
        }
    }
}

void XGenericProtocolDescription::xresolveStringTables (XGenericMessageDescription& message) const
{
    for (auto* field : message.fields)
        field->stringLookupTable = field->stringLookupTableID >= 0 ? XgetStringTable (field->stringLookupTableID) : nullptr;
}

//==============================================================================
// Writing
//==============================================================================

bool XGenericProtocolDescription::XupdateXML (juce::OutputStream* stream) const
{
    auto attribute = [stream] (const char* name, const juce::String& value)
    {
        return XXMLUtility::XwriteAttribute (stream, name, value);
    };

    if (! attribute ("REMOTE_PORT", juce::String (remotePort))
        || ! attribute ("TRANSPORT", juce::String (transport)))
        return false;

    if (transport != X_TRANSPORT_TCP)
    {
        if (! attribute ("LOCAL_UDP_PORT", juce::String (localUDPPort))
            || ! attribute ("UDP_SERVER_PORT", juce::String (udpServerPort))
            || (needUDPServer && ! attribute ("NEED_UDP_SERVER", XXMLUtility::C_strue)))
            return false;
    }
    else
    {
        // A TCP device may also report to a UDP server of ours; those two settings are kept,
        // or an exported protocol would lose its server.
        if ((tcpKeep && ! attribute ("TCP_KEEP", XXMLUtility::C_strue))
            || (needUDPServer && ! attribute ("UDP_SERVER_PORT", juce::String (udpServerPort)))
            || (needUDPServer && ! attribute ("NEED_UDP_SERVER", XXMLUtility::C_strue)))
            return false;
    }

    if (! attribute ("FRAME_TYPE", juce::String (frameType)))
        return false;

    // Frame type 6 also delimits by start and stop bytes, so it keeps them like type 1.
    const bool writeStart = frameType == X_START_STOP_BYTE || frameType == X_LENGTH_IN_MESSAGE_WITH_START_STOP;
    const bool writeStop = writeStart || frameType == X_STOP_BYTE_ONLY;

    if ((writeStart && ! attribute ("START_BYTES", XGenericDescriptionText::XformatHexBytes (startBytes)))
        || (writeStop && ! attribute ("STOP_BYTES", XGenericDescriptionText::XformatHexBytes (stopBytes))))
        return false;

    // The length settings are written whenever they differ from what a reader assumes without
    // them, so that a saved protocol reads back as it was.
    if ((fixedLength != 0 && ! attribute ("FIXED_LENGTH", juce::String (fixedLength)))
        || (lengthSize != 0 && ! attribute ("LENGTH_SIZE", juce::String (lengthSize)))
        || (lengthStart != 0 && ! attribute ("LENGTH_START", juce::String (lengthStart))))
        return false;

    juce::String incoming;

    for (auto& entry : xentriesOf (messageTable))
        if (entry.second->direction == X_MESSAGE_INCOMING)
            incoming << juce::String (entry.first) << " ";

    incoming = incoming.trimEnd();

    if ((incoming.isNotEmpty() && ! attribute ("PROCESS_MESSAGE_ID_LIST", incoming))
        || (qvSpecialHandling && ! attribute ("QV_SPECIAL_HANDLE", XXMLUtility::C_strue))
        || ! XXMLUtility::XappendText (stream, ">"))
        return false;

    if (! xwriteOutgoingList (stream, "TCP_START_MESSAGE", tcpStartMessages)
        || ! xwriteOutgoingList (stream, "TCP_PERIODIC_MESSAGE", tcpPeriodicMessages)
        || ! xwriteOutgoingList (stream, "UDP_PERIODIC_MESSAGE", udpPeriodicMessages))
        return false;

    for (auto* description : keyParamIDs)
        if (! description->XupdateXML (stream, "KEY_PARAM_ID"))
            return false;

    for (auto* description : deviceParamIDs)
        if (! description->XupdateXML (stream, "DEVICE_PARAM_ID"))
            return false;

    for (auto& entry : xentriesOf (valueTables))
        if (! entry.second->XupdateXML (stream))
            return false;

    for (auto& entry : xentriesOf (stringTables))
        if (! entry.second->XupdateXML (stream))
            return false;

    for (auto& entry : xentriesOf (messageTable))
        if (! entry.second->XupdateXML (stream))
            return false;

    return true;
}

bool XGenericProtocolDescription::xwriteOutgoingList (juce::OutputStream* stream, const char* tag,
                                                      const juce::OwnedArray<XGenericOutgoingMessageDescription>& list) const
{
    if (list.isEmpty())
        return true;

    if (! XXMLUtility::XappendText (stream, juce::String ("\n<") + tag + ">"))
        return false;

    for (auto* entry : list)
        if (! entry->XupdateXML (stream))
            return false;

    return XXMLUtility::XappendText (stream, juce::String ("\n</") + tag + ">");
}

//==============================================================================
// Clean-up and copy
//==============================================================================

void XGenericProtocolDescription::xcleanup()
{
    // The processed list refers to the messages, so it goes with them.
    processedMessages.clear();
    messageTable.clear();
    valueTables.clear();
    stringTables.clear();
    ownedMessages.clear();
    ownedValueTables.clear();
    ownedStringTables.clear();
    keyParamIDs.clear();
    deviceParamIDs.clear();
    tcpStartMessages.clear();
    tcpPeriodicMessages.clear();
    udpPeriodicMessages.clear();
}

void XGenericProtocolDescription::XcopyFrom (const XGenericProtocolDescription& other)
{
    if (&other == this)
        return;

    transport = other.transport;
    remotePort = other.remotePort;
    localUDPPort = other.localUDPPort;
    tcpKeep = other.tcpKeep;
    needUDPServer = other.needUDPServer;
    udpServerPort = other.udpServerPort;
    frameType = other.frameType;
    // Copy-constructed, then moved: juce::MemoryBlock's copy assignment hands memcpy a null
    // pointer for an empty block.
    startBytes = juce::MemoryBlock (other.startBytes);
    stopBytes = juce::MemoryBlock (other.stopBytes);
    fixedLength = other.fixedLength;
    lengthSize = other.lengthSize;
    lengthStart = other.lengthStart;
    qvSpecialHandling = other.qvSpecialHandling;

    xcleanup();

    for (auto* description : other.keyParamIDs)
        keyParamIDs.add (new XGenericParameterIDDescription (*description));

    for (auto* description : other.deviceParamIDs)
        deviceParamIDs.add (new XGenericParameterIDDescription (*description));

    // Entries are inserted in reverse iteration order: a slot lists its newest entry first, so
    // this gives the copy the same iteration order (and the same written file) as the original.
    const auto valueEntries = xentriesOf (other.valueTables);

    for (int i = valueEntries.size(); --i >= 0;)
    {
        auto table = std::make_unique<XGenericValueTable>();
        table->XcopyFrom (*valueEntries.getReference (i).second);
        xfile (valueTables, ownedValueTables, valueEntries.getReference (i).first, std::move (table));
    }

    const auto stringEntries = xentriesOf (other.stringTables);

    for (int i = stringEntries.size(); --i >= 0;)
    {
        auto table = std::make_unique<XGenericStringToValueTable>();
        table->XcopyFrom (*stringEntries.getReference (i).second);
        xfile (stringTables, ownedStringTables, stringEntries.getReference (i).first, std::move (table));
    }

    const auto messageEntries = xentriesOf (other.messageTable);

    for (int i = messageEntries.size(); --i >= 0;)
    {
        auto message = std::make_unique<XGenericMessageDescription>();
        message->XcopyFrom (*messageEntries.getReference (i).second);
        xresolveStringTables (*message);
        xfile (messageTable, ownedMessages, messageEntries.getReference (i).first, std::move (message));
    }

    for (auto* message : other.processedMessages)
        if (auto* own = XgetMessage (message->messageID))
            processedMessages.add (own);

    auto copyList = [this] (juce::OwnedArray<XGenericOutgoingMessageDescription>& target,
                            const juce::OwnedArray<XGenericOutgoingMessageDescription>& source)
    {
        for (auto* entry : source)
        {
            auto* copy = target.add (new XGenericOutgoingMessageDescription (*entry));
            copy->message = XgetMessage (copy->messageID);
        }
    };

    copyList (tcpStartMessages, other.tcpStartMessages);
    copyList (tcpPeriodicMessages, other.tcpPeriodicMessages);
    copyList (udpPeriodicMessages, other.udpPeriodicMessages);
}

//==============================================================================
// Parameter identities
//==============================================================================

void XGenericProtocolDescription::XinitializeParameterIDData (XDSPGenericParameterID* identity) const
{
    if (identity == nullptr)
        return;

    identity->XclearData();

    for (auto* description : keyParamIDs)
        description->XappendKeyAttribute (*identity);

    XinitializeDeviceParameterIDData (identity);
}

void XGenericProtocolDescription::XinitializeDeviceParameterIDData (XDeviceGenericParameterID* identity) const
{
    if (identity == nullptr)
        return;

    identity->XclearData();

    for (auto* description : deviceParamIDs)
        description->XappendDeviceAttribute (*identity);
}

//==============================================================================
XGenericMessageDescription* XGenericProtocolDescription::XgetMessage (int messageID) const
{
    return messageTable.contains (messageID) ? messageTable[messageID] : nullptr;
}

XGenericValueTable* XGenericProtocolDescription::XgetValueTable (int tableID) const
{
    return valueTables.contains (tableID) ? valueTables[tableID] : nullptr;
}

XGenericStringToValueTable* XGenericProtocolDescription::XgetStringTable (int tableID) const
{
    return stringTables.contains (tableID) ? stringTables[tableID] : nullptr;
}
