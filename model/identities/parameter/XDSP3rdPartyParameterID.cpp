#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::uint8 XDSP3rdPartyParameterID::C_CR = 0x0D;
const juce::uint8 XDSP3rdPartyParameterID::C_LF = 0x0A;

const juce::String XDSP3rdPartyParameterID::C_comma_separator { "," };
const juce::String XDSP3rdPartyParameterID::C_space_separator { " " };

const juce::String XDSP3rdPartyParameterID::C_deviceIPTag { " IP=\"" };
const juce::String XDSP3rdPartyParameterID::C_ipPortTag { " PORT=\"" };
const juce::String XDSP3rdPartyParameterID::C_transportTypeTag { " TRANSPORT=\"" };
const juce::String XDSP3rdPartyParameterID::C_keepTCPConnectionTag { " TCP_KEEP=\"" };
const juce::String XDSP3rdPartyParameterID::C_periodicReadTag { " PERIODIC_READ=\"" };
const juce::String XDSP3rdPartyParameterID::C_checksumTypeTag { " CHECK_SUM=\"" };
const juce::String XDSP3rdPartyParameterID::C_checksumStartTag { " CHECK_SUM_START=\"" };
const juce::String XDSP3rdPartyParameterID::C_checksumLengthTag { " CHECK_SUM_LENGTH=\"" };
const juce::String XDSP3rdPartyParameterID::C_writeEnableTag { " WRITE_ENABLE=\"" };
const juce::String XDSP3rdPartyParameterID::C_readEnableTag { " READ_ENABLE=\"" };
const juce::String XDSP3rdPartyParameterID::C_stringFormatTag { " STRING_FORMAT=\"" };
const juce::String XDSP3rdPartyParameterID::C_valueFormatTag { " VALUE_FORMAT=\"" };
const juce::String XDSP3rdPartyParameterID::C_dspMaxTag { " DSP_MAX=\"" };
const juce::String XDSP3rdPartyParameterID::C_dspMinTag { " DSP_MIN=\"" };
const juce::String XDSP3rdPartyParameterID::C_numOfDecTag { " DSP_DECIMAL=\"" };
const juce::String XDSP3rdPartyParameterID::C_dspUnitTag { " DSP_UNIT=\"" };
const juce::String XDSP3rdPartyParameterID::C_startByteFormatTag { " START_TYPE=\"" };
const juce::String XDSP3rdPartyParameterID::C_startByteRawTag { " START_RAW=\"" };
const juce::String XDSP3rdPartyParameterID::C_endByteFormatTag { " END_TYPE=\"" };
const juce::String XDSP3rdPartyParameterID::C_endByteRawTag { " END_RAW=\"" };
const juce::String XDSP3rdPartyParameterID::C_writeRawTag { " WRITE_RAW=\"" };
const juce::String XDSP3rdPartyParameterID::C_writeValueStartTag { " WRITE_VALUE_START=\"" };
const juce::String XDSP3rdPartyParameterID::C_writeValueLengthTag { " WRITE_VALUE_LENGTH=\"" };
const juce::String XDSP3rdPartyParameterID::C_readRawTag { " READ_RAW=\"" };
const juce::String XDSP3rdPartyParameterID::C_readResultRawTag { " READ_RESULT_RAW=\"" };
const juce::String XDSP3rdPartyParameterID::C_readResultValueStartTag { " READ_RESULT_VALUE_START=\"" };
const juce::String XDSP3rdPartyParameterID::C_readResultValueLengthTag { " READ_RESULT_VALUE_LENGTH=\"" };

const char* const XDSP3rdPartyParameterID::C_transportLabel[2] = { "TCP/IP", "UDP/IP" };
const char* const XDSP3rdPartyParameterID::C_checkSumTypeLabel[4] =
    { "None", "Include Start Byte", "Exclude Start Byte", "QV/QW Processors" };
const char* const XDSP3rdPartyParameterID::C_stringEndLabel[5] =
    { "None", "CR <0x0d>", "LF <0x0a>", "CR+LF <0x0d 0x0a>", "Custom" };
const char* const XDSP3rdPartyParameterID::C_valueFormatLabel[6] =
    { "None", "String Decimal Value", "32 bit Binary Integer (4 bytes)", "16 bit Binary Integer (2 bytes)",
      "8 bit Binary Integer (1 byte)", "QV/QW Processors" };

XDSP3rdPartyParameterID::XDSP3rdPartyParameterID()
    : deviceIP (XUtility::C_stringEmpty),
      displayUnit (XUtility::C_stringEmpty),
      writeRawString (XUtility::C_stringEmpty),
      readRawString (XUtility::C_stringEmpty),
      readResultRawString (XUtility::C_stringEmpty)
{
}

XDSP3rdPartyParameterID::~XDSP3rdPartyParameterID() = default;

//==============================================================================
// XML
//==============================================================================

bool XDSP3rdPartyParameterID::XloadDSPParamXMLAttribute (juce::XmlElement* element)
{
    XDSPParameterID::XloadDSPParamXMLAttribute (element);

    if (element == nullptr)
        return true;

    auto text = [element] (const char* name) { return element->getStringAttribute (name); };
    auto number = [element] (const char* name, int absent)
    {
        return element->hasAttribute (name) ? XUtility::XparseInt (element->getStringAttribute (name)) : absent;
    };

    deviceIP = text ("IP");
    port = number ("PORT", 0);
    transport = number ("TRANSPORT", 0);
    keepTCPConnection = text ("TCP_KEEP") == "TRUE";
    periodicRead = text ("PERIODIC_READ") != "FALSE";
    checkSumType = (Quelta3rdPartyCheckSumType) number ("CHECK_SUM", 0);

    if (checkSumType != Quelta3rdPartyCheckSumNone)
    {
        checkSumStart = number ("CHECK_SUM_START", -1);
        checkSumLength = number ("CHECK_SUM_LENGTH", -1);
    }

    writeEnabled = text ("WRITE_ENABLE") == "TRUE";
    readEnabled = text ("READ_ENABLE") == "TRUE";
    stringFormat = number ("STRING_FORMAT", 0);
    valueFormat = (Quelta3rdPartyValueFormat) number ("VALUE_FORMAT", 1);
    dspMax = number ("DSP_MAX", 1);
    dspMin = number ("DSP_MIN", 0);
    numOfDecimals = number ("DSP_DECIMAL", 0);
    displayUnit = text ("DSP_UNIT");
    startByteType = (Quelta3rdPartyStringStart) number ("START_TYPE", 0);
    endByteType = (Quelta3rdPartyStringEnd) number ("END_TYPE", 0);

    if (startByteType == Quelta3rdPartyStringStartCustom)
        customStartByte = (juce::uint8) number ("START_RAW", 0);

    if (endByteType == Quelta3rdPartyStringEndCustom)
        customEndByte = (juce::uint8) number ("END_RAW", 0);

    if (writeEnabled)
    {
        writeRawString = text ("WRITE_RAW");
        writeValueStart = number ("WRITE_VALUE_START", -1);
        writeValueLength = number ("WRITE_VALUE_LENGTH", -1);
    }

    if (readEnabled)
    {
        readRawString = text ("READ_RAW");
        readResultRawString = text ("READ_RESULT_RAW");
        readResultValueStart = number ("READ_RESULT_VALUE_START", -1);
        readResultValueLength = number ("READ_RESULT_VALUE_LENGTH", -1);
    }

    if (! xrebuild())
        XLogger::Xlog (XLogLevelError, "XDSP3rdPartyParameterID::XloadDSPParamXMLAttribute: Error re-generating data buffer");

    return true;
}

bool XDSP3rdPartyParameterID::XupdateDSPParamXML (juce::OutputStream* stream)
{
    return xupdateElement (stream, "THIRD_PARTY_CONTROL");
}

bool XDSP3rdPartyParameterID::XupdateDSPParamXMLAttribute (juce::OutputStream* stream)
{
    auto put = [stream] (const juce::String& tag, const juce::String& value)
    {
        return xwriteTaggedValue (stream, tag, value);
    };

    auto escaped = [] (const juce::String& value) { return XXMLUtility::XconvertTextForXML (value); };

    // IP and unit are escaped like the command texts: they are free text in the editor, and an
    // unescaped quote or "<" would make the whole project unreadable.
    if (! put (C_deviceIPTag, escaped (deviceIP))
        || ! put (C_ipPortTag, juce::String (port))
        || ! put (C_transportTypeTag, juce::String (transport)))
        return false;

    if (keepTCPConnection && ! put (C_keepTCPConnectionTag, XXMLUtility::C_strue))
        return false;

    if (! periodicRead && ! put (C_periodicReadTag, XXMLUtility::C_sfalse))
        return false;

    if (checkSumType != Quelta3rdPartyCheckSumNone
        && ! (put (C_checksumTypeTag, juce::String ((int) checkSumType))
              && put (C_checksumStartTag, juce::String (checkSumStart))
              && put (C_checksumLengthTag, juce::String (checkSumLength))))
        return false;

    if (writeEnabled && ! put (C_writeEnableTag, XXMLUtility::C_strue))
        return false;

    if (readEnabled && ! put (C_readEnableTag, XXMLUtility::C_strue))
        return false;

    if (! put (C_stringFormatTag, juce::String (stringFormat))
        || ! put (C_valueFormatTag, juce::String ((int) valueFormat)))
        return false;

    if (dspMax != 1 && ! put (C_dspMaxTag, juce::String (dspMax)))
        return false;

    if (dspMin != 0 && ! put (C_dspMinTag, juce::String (dspMin)))
        return false;

    if (numOfDecimals != 0 && ! put (C_numOfDecTag, juce::String (numOfDecimals)))
        return false;

    if (displayUnit.isNotEmpty() && ! put (C_dspUnitTag, escaped (displayUnit)))
        return false;

    if (startByteType != Quelta3rdPartyStringStartNone && ! put (C_startByteFormatTag, juce::String ((int) startByteType)))
        return false;

    if (startByteType == Quelta3rdPartyStringStartCustom && ! put (C_startByteRawTag, juce::String ((int) customStartByte)))
        return false;

    if (endByteType != Quelta3rdPartyStringEndNone && ! put (C_endByteFormatTag, juce::String ((int) endByteType)))
        return false;

    if (endByteType == Quelta3rdPartyStringEndCustom && ! put (C_endByteRawTag, juce::String ((int) customEndByte)))
        return false;

    if (writeEnabled)
    {
        if (writeRawString.isNotEmpty() && ! put (C_writeRawTag, escaped (writeRawString)))
            return false;

        if (writeValueStart != -1 && ! put (C_writeValueStartTag, juce::String (writeValueStart)))
            return false;

        if (writeValueLength != -1 && ! put (C_writeValueLengthTag, juce::String (writeValueLength)))
            return false;
    }

    if (readEnabled)
    {
        if (readRawString.isNotEmpty() && ! put (C_readRawTag, escaped (readRawString)))
            return false;

        if (readResultRawString.isNotEmpty() && ! put (C_readResultRawTag, escaped (readResultRawString)))
            return false;

        if (readResultValueStart != -1 && ! put (C_readResultValueStartTag, juce::String (readResultValueStart)))
            return false;

        if (readResultValueLength != -1 && ! put (C_readResultValueLengthTag, juce::String (readResultValueLength)))
            return false;
    }

    return true;
}

//==============================================================================
// Comparisons and copy
//==============================================================================

bool XDSP3rdPartyParameterID::XisTheSame (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSP3rdPartyParameterID*> (other);

    if (o == nullptr)
        return false;

    // Keys are generated before they are compared: two identities whose keys were never made
    // must not count as one parameter just because both still hold "none".
    const auto key = XgenerateProxyKey();
    const auto otherKey = o->XgenerateProxyKey();

    auto hasCommand = [] (const XDSP3rdPartyParameterID& id)
    {
        return id.binaryReadCommand.getSize() > 0 || id.binaryWriteCommand.getSize() > 0;
    };

    return hasCommand (*this) && hasCommand (*o) && key == otherKey;
}

bool XDSP3rdPartyParameterID::XisTheSameDevice (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSP3rdPartyParameterID*> (other);
    return o != nullptr && deviceIP == o->deviceIP;
}

void XDSP3rdPartyParameterID::XcopyFromIDObject (XDSPParameterID* other)
{
    if (other == nullptr)
        return;

    XDSPParameterID::XcopyFromIDObject (other);

    auto* o = dynamic_cast<XDSP3rdPartyParameterID*> (other);

    if (o == nullptr || o == this)
        return;

    deviceIP = o->deviceIP;
    port = o->port;
    transport = o->transport;
    keepTCPConnection = o->keepTCPConnection;
    periodicRead = o->periodicRead;
    checkSumType = o->checkSumType;
    checkSumStart = o->checkSumStart;
    checkSumLength = o->checkSumLength;
    proxyKey = o->proxyKey;
    paramKey = o->paramKey;
    devicePhysicalID = o->devicePhysicalID;
    writeEnabled = o->writeEnabled;
    readEnabled = o->readEnabled;
    dspMax = o->dspMax;
    dspMin = o->dspMin;
    numOfDecimals = o->numOfDecimals;
    displayUnit = o->displayUnit;
    stringFormat = o->stringFormat;
    valueFormat = o->valueFormat;
    startByteType = o->startByteType;
    endByteType = o->endByteType;
    startByte = o->startByte;
    endByte = o->endByte;
    customStartByte = o->customStartByte;
    customEndByte = o->customEndByte;
    startByteCount = o->startByteCount;
    endByteCount = o->endByteCount;
    writeRawString = o->writeRawString;
    writeValueStart = o->writeValueStart;
    writeValueLength = o->writeValueLength;
    readRawString = o->readRawString;
    readResultRawString = o->readResultRawString;
    readResultValueStart = o->readResultValueStart;
    readResultValueLength = o->readResultValueLength;
    // replaceAll rather than assignment: the toolkit's assignment hands a null pointer to memcpy
    // for an empty block.
    binaryWriteCommand.replaceAll (o->binaryWriteCommand.getData(), o->binaryWriteCommand.getSize());
    binaryReadCommand.replaceAll (o->binaryReadCommand.getData(), o->binaryReadCommand.getSize());
    expectedReadResult.replaceAll (o->expectedReadResult.getData(), o->expectedReadResult.getSize());
}

//==============================================================================
// Keys
//==============================================================================

juce::uint64 XDSP3rdPartyParameterID::xcomputeDevicePhysicalID() const
{
    juce::uint8 address[4] = {};
    XUtility::XconvertStringToIPAddress (deviceIP, address);   // leaves zeros for invalid text

    // All four address bytes take part, so devices on different subnets never share an ID.
    return ((juce::uint64) address[0] << 56) | ((juce::uint64) address[1] << 48)
         | ((juce::uint64) address[2] << 40) | ((juce::uint64) address[3] << 32)
         | (juce::uint64) (juce::uint32) port;
}

juce::uint64 XDSP3rdPartyParameterID::XgetDevicePhysicalID()
{
    return devicePhysicalID;
}

juce::int64 XDSP3rdPartyParameterID::XgenerateProxyKey()
{
    if (proxyKey == -1)
        return XregenerateProxyKey();

    return proxyKey;
}

juce::int64 XDSP3rdPartyParameterID::XregenerateProxyKey()
{
    devicePhysicalID = xcomputeDevicePhysicalID();
    const auto& source = binaryReadCommand.getSize() > 0 ? binaryReadCommand : binaryWriteCommand;
    proxyKey = (juce::int64) XUtility::Xgenerate64BitHashForMemoryBlock (source);
    return proxyKey;
}

juce::int32 XDSP3rdPartyParameterID::XgenerateParamKey()
{
    if (paramKey == -1)
        return XregenerateParamKey();

    return paramKey;
}

juce::int32 XDSP3rdPartyParameterID::XregenerateParamKey()
{
    paramKey = (juce::int32) XUtility::Xgenerate32BitHashForMemoryBlock (binaryReadCommand);
    return paramKey;
}

//==============================================================================
// Setters
//==============================================================================

void XDSP3rdPartyParameterID::xupdateFraming()
{
    if (startByteType == Quelta3rdPartyStringStartCustom)
    {
        startByte = customStartByte;
        startByteCount = 1;
    }
    else
    {
        startByte = 0;
        startByteCount = 0;
    }

    switch (endByteType)
    {
        case Quelta3rdPartyStringEndCR:      endByte = C_CR;          endByteCount = 1; break;
        case Quelta3rdPartyStringEndLF:      endByte = C_LF;          endByteCount = 1; break;
        case Quelta3rdPartyStringEndCRLF:    endByte = C_LF;          endByteCount = 2; break;
        case Quelta3rdPartyStringEndCustom:  endByte = customEndByte; endByteCount = 1; break;
        case Quelta3rdPartyStringEndNone:
        default:                             endByte = 0;             endByteCount = 0; break;
    }
}

bool XDSP3rdPartyParameterID::xrebuild()
{
    xupdateFraming();

    return xconvertStringToBinary (writeRawString, binaryWriteCommand, writeTokens, false)
        && xconvertStringToBinary (readRawString, binaryReadCommand, readTokens, false)
        && xconvertStringToBinary (readResultRawString, expectedReadResult, readResultTokens, false);
}

void XDSP3rdPartyParameterID::XsetCheckSumType (Quelta3rdPartyCheckSumType type, bool& changed)
{
    changed = false;

    if (type == checkSumType)
        return;

    checkSumType = type;

    if (type == Quelta3rdPartyCheckSumQVQW || checkSumLength < 0)
        checkSumLength = 1;

    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetStartByteType (Quelta3rdPartyStringStart type, bool& changed)
{
    changed = false;

    if (type == startByteType)
        return;

    startByteType = type;
    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetEndByteType (Quelta3rdPartyStringEnd type, bool& changed)
{
    changed = false;

    if (type == endByteType)
        return;

    endByteType = type;
    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetCheckSumStart (int start, bool& changed)
{
    changed = false;

    if (start == checkSumStart)
        return;

    checkSumStart = start;
    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetCheckSumLength (int length, bool& changed)
{
    changed = false;

    if (length == checkSumLength)
        return;

    checkSumLength = length;
    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetStartBytesCustom (juce::uint8 byte, bool& changed)
{
    changed = false;

    if (byte == customStartByte)
        return;

    customStartByte = byte;
    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetEndBytesCustom (juce::uint8 byte, bool& changed)
{
    changed = false;

    if (byte == customEndByte)
        return;

    customEndByte = byte;
    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetReadEnable (bool enabled, bool& changed)
{
    changed = false;

    if (enabled == readEnabled)
        return;

    readEnabled = enabled;
    xrebuild();
    changed = true;
}

void XDSP3rdPartyParameterID::XsetDisplayUnit (const juce::String& unit, bool& changed)
{
    changed = false;

    if (unit == displayUnit)
        return;

    displayUnit = unit;
    changed = true;
}

void XDSP3rdPartyParameterID::XsetReadRawString (const juce::String& text, bool& changed)
{
    changed = false;

    if (text != readRawString)
    {
        readRawString = text;
        xconvertStringToBinary (readRawString, binaryReadCommand, readTokens, false);
        changed = true;
    }

    // The read command is what the keys derive from, so they follow it on every call.
    XregenerateProxyKey();
    XregenerateParamKey();
}

void XDSP3rdPartyParameterID::XsetReadResultRawString (const juce::String& text, bool& changed)
{
    changed = false;

    if (text == readResultRawString)
        return;

    readResultRawString = text;
    xconvertStringToBinary (readResultRawString, expectedReadResult, readResultTokens, false);

    if ((juce::int64) readResultValueStart + readResultValueLength - 1 > (juce::int64) expectedReadResult.getSize())
    {
        readResultValueStart = -1;
        readResultValueLength = -1;
    }

    changed = true;
}

//==============================================================================
// Test blocks
//==============================================================================

void XDSP3rdPartyParameterID::XsetTestBlocks (const juce::MemoryBlock* sent, const juce::MemoryBlock* received)
{
    // The copies are made before the lock is taken, so a painter never waits on an allocation.
    juce::MemoryBlock newSent, newReceived;

    if (sent != nullptr && ! sent->isEmpty())
        newSent.replaceAll (sent->getData(), sent->getSize());

    if (received != nullptr && ! received->isEmpty())
        newReceived.replaceAll (received->getData(), received->getSize());

    const juce::ScopedLock scoped (testLock);

    if (sent != nullptr)
        lastTestCommand.swapWith (newSent);

    if (received != nullptr)
        lastTestReply.swapWith (newReceived);
}

void XDSP3rdPartyParameterID::XcopyTestBlocks (juce::MemoryBlock& sent, juce::MemoryBlock& received) const
{
    const juce::ScopedLock scoped (testLock);
    sent.setSize (0);
    received.setSize (0);

    if (! lastTestCommand.isEmpty())
        sent.replaceAll (lastTestCommand.getData(), lastTestCommand.getSize());

    if (! lastTestReply.isEmpty())
        received.replaceAll (lastTestReply.getData(), lastTestReply.getSize());
}
