#pragma once

#include "network/protocols/generic/XGenericMessageDescription.h"
#include "network/protocols/generic/XGenericOutgoingMessageDescription.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"
#include "network/protocols/generic/XGenericStringToValueTable.h"
#include "network/protocols/generic/XGenericValueTable.h"

class XDSPGenericParameterID;
class XDeviceGenericParameterID;

/** The transport of user-protocol frames and of the control-logic clients. The protocol writer
    treats every value other than 0 as UDP. */
enum QueltaControlTransportType : int
{
    X_TRANSPORT_TCP = 0,
    X_TRANSPORT_UDP = 1
};

/** How a message of a user-described protocol is delimited on a TCP stream ("FRAME_TYPE"). */
enum QueltaGenericFrameType : int
{
    X_FRAME_TYPE_NONE = 0,
    X_START_STOP_BYTE = 1,
    X_STOP_BYTE_ONLY = 2,
    X_FIXED_LENGTH = 3,
    X_USE_IP_FRAME = 4,
    X_LENGTH_IN_MESSAGE = 5,
    X_LENGTH_IN_MESSAGE_WITH_START_STOP = 6
};

/**
    One user-described protocol as a whole: how the device is reached (transport and ports), how
    a message is delimited on a TCP stream, which attributes make up a parameter identity of the
    protocol (key and device parameter-ID descriptions), the value tables and text tables, the
    messages keyed by ID, which received messages are interpreted, and which messages go out when
    a TCP connection starts and periodically.

    Held by value in its protocol definition, which hands it the definition's "DEFINITION"
    element to read and lets it write its attributes and children inside that element. It is
    filled once, on the message thread, and only read afterwards (message thread, user-protocol
    service and connection threads); no lock. Users read the members directly.

    The three tables are juce::HashMap tables of 101 slots; the writer and the message list of the
    definition follow their iteration order.

    @see XGenericMessageDescription, XGenericParameterIDDescription, XGenericValueTable
*/
class XGenericProtocolDescription
{
public:
    XGenericProtocolDescription();
    ~XGenericProtocolDescription();

    /** Reads the protocol attributes and all children of a "DEFINITION" element. Called once on
        a new description. Answers false when reading stopped early (a start or stop byte above
        0xFF): what was read before stays. Dropped entries are logged. */
    bool XloadXML (const juce::XmlElement* element);

    /** Writes the protocol attributes, the ">" closing the start tag the definition opened, and
        every child. False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream) const;

    /** Deletes messages, tables, parameter-ID descriptions and outgoing entries; the processed
        list is emptied with them, since it refers to the messages. Scalar members and the start
        and stop bytes stay. */
    void xcleanup();

    /** Replaces this description by a copy of another (every member, every table with its
        entries; references re-pointed at this description's own messages and tables). */
    void XcopyFrom (const XGenericProtocolDescription& other);

    /** Rebuilds the key attributes of the identity from the key parameter-ID descriptions and
        its device attributes from the device ones, each holding its default. Null: nothing. */
    void XinitializeParameterIDData (XDSPGenericParameterID* identity) const;

    /** Rebuilds the device attributes from the device parameter-ID descriptions. Null: nothing. */
    void XinitializeDeviceParameterIDData (XDeviceGenericParameterID* identity) const;

    /** Look-ups; null when there is no entry of that ID. */
    XGenericMessageDescription* XgetMessage (int messageID) const;
    XGenericValueTable* XgetValueTable (int tableID) const;
    XGenericStringToValueTable* XgetStringTable (int tableID) const;

    //==============================================================================
    int transport = X_TRANSPORT_TCP;          ///< "TRANSPORT"
    int remotePort = 0;                       ///< "REMOTE_PORT"
    int localUDPPort = 0;                     ///< "LOCAL_UDP_PORT"
    bool tcpKeep = true;                      ///< "TCP_KEEP"
    bool needUDPServer = false;               ///< "NEED_UDP_SERVER"
    int udpServerPort = 0;                    ///< "UDP_SERVER_PORT"
    int frameType = X_USE_IP_FRAME;           ///< "FRAME_TYPE"
    juce::MemoryBlock startBytes;             ///< "START_BYTES"
    juce::MemoryBlock stopBytes;              ///< "STOP_BYTES"
    int fixedLength = 0;                      ///< "FIXED_LENGTH"
    int lengthSize = 0;                       ///< "LENGTH_SIZE"
    int lengthStart = -1;                     ///< "LENGTH_START"
    juce::OwnedArray<XGenericParameterIDDescription> keyParamIDs;      ///< "KEY_PARAM_ID"
    juce::OwnedArray<XGenericParameterIDDescription> deviceParamIDs;   ///< "DEVICE_PARAM_ID"
    juce::HashMap<int, XGenericMessageDescription*> messageTable { C_numHashSlots };  ///< by ID; owned below
    juce::Array<XGenericMessageDescription*> processedMessages;        ///< not owned
    juce::OwnedArray<XGenericOutgoingMessageDescription> tcpStartMessages;
    juce::OwnedArray<XGenericOutgoingMessageDescription> tcpPeriodicMessages;
    juce::OwnedArray<XGenericOutgoingMessageDescription> udpPeriodicMessages;
    juce::HashMap<int, XGenericValueTable*> valueTables { C_numHashSlots };           ///< by ID; owned below
    juce::HashMap<int, XGenericStringToValueTable*> stringTables { C_numHashSlots };  ///< by ID; owned below
    bool qvSpecialHandling = false;           ///< "QV_SPECIAL_HANDLE"

    /** The objects the three tables above hold: the tables are look-ups by ID, these own. */
    juce::OwnedArray<XGenericMessageDescription> ownedMessages;
    juce::OwnedArray<XGenericValueTable> ownedValueTables;
    juce::OwnedArray<XGenericStringToValueTable> ownedStringTables;

    static constexpr int C_numHashSlots = 101;

    /** Longest START_BYTES or STOP_BYTES text that is read; a longer one leaves its list empty. */
    static constexpr int C_maxByteListText = 30;

private:
    bool xreadByteList (const juce::XmlElement& element, const char* attribute, juce::MemoryBlock& bytes);
    bool xwriteOutgoingList (juce::OutputStream* stream, const char* tag,
                             const juce::OwnedArray<XGenericOutgoingMessageDescription>& list) const;
    void xreadOutgoingList (const juce::XmlElement& element, const char* tag,
                            juce::OwnedArray<XGenericOutgoingMessageDescription>& list);
    void xresolveStringTables (XGenericMessageDescription& message) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericProtocolDescription)
};
