#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "network/protocols/generic/XGenericValueTable.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <cmath>
#include <limits>

const juce::String XDSPGenericParameterID::C_paramIPTag { " IP=\"" };
const juce::String XDSPGenericParameterID::C_paramPeriodicReadTag { " PERIODIC_READ=\"" };
const juce::String XDSPGenericParameterID::C_paramProjectDeviceIDTag { " DEVICE_PERM_ID=\"" };
const juce::String XDSPGenericParameterID::C_paramProtocolIDTag { " PROTOCOL=\"" };
const juce::String XDSPGenericParameterID::C_paramWriteMsgIDTag { " WRITE_MSG_ID=\"" };
const juce::String XDSPGenericParameterID::C_paramWriteReplyMsgIDTag { " WRITE_REPLY_ID=\"" };
const juce::String XDSPGenericParameterID::C_paramReadMsgIDTag { " READ_MSG_ID=\"" };
const juce::String XDSPGenericParameterID::C_paramReadReplyMsgIDTag { " READ_REPLY_ID=\"" };
const juce::String XDSPGenericParameterID::C_paramDSPMaxTag { " DSP_MAX=\"" };
const juce::String XDSPGenericParameterID::C_paramDSPMinTag { " DSP_MIN=\"" };
const juce::String XDSPGenericParameterID::C_paramDSPNumOfDecTag { " DSP_DECIMAL=\"" };
const juce::String XDSPGenericParameterID::C_paramDSPUnitTag { " DSP_UNIT=\"" };

XDSPGenericParameterID::XDSPGenericParameterID()
    : deviceIP (XUtility::C_stringEmpty),
      displayUnit (XUtility::C_stringEmpty)
{
}

XDSPGenericParameterID::~XDSPGenericParameterID() = default;

//==============================================================================
// XML
//==============================================================================

bool XDSPGenericParameterID::XloadDSPParamXMLAttribute (juce::XmlElement* element)
{
    XDSPParameterID::XloadDSPParamXMLAttribute (element);

    if (element == nullptr)
        return true;

    auto text = [element] (const char* name) { return element->getStringAttribute (name); };
    auto low32 = [element] (const char* name) { return XUtility::XparseLow32 (element->getStringAttribute (name)); };

    deviceIP = text ("IP");
    periodicRead = text ("PERIODIC_READ") != XXMLUtility::C_sfalse;
    deviceProjectPermID = (juce::uint16) low32 ("DEVICE_PERM_ID");
    protocolID = low32 ("PROTOCOL");
    writeMessageID = low32 ("WRITE_MSG_ID");
    writeReplyMessageID = low32 ("WRITE_REPLY_ID");
    readMessageID = low32 ("READ_MSG_ID");
    readReplyMessageID = low32 ("READ_REPLY_ID");
    dspMax = element->hasAttribute ("DSP_MAX") ? (int) low32 ("DSP_MAX") : 1;
    dspMin = (int) low32 ("DSP_MIN");
    displayDecimals = (int) low32 ("DSP_DECIMAL");
    displayUnit = text ("DSP_UNIT");

    keyAttributes.XloadXML (element, "KEY_ATTR");
    XloadDeviceParamXMLAttribute (element);
    return true;
}

bool XDSPGenericParameterID::XupdateDSPParamXML (juce::OutputStream* stream)
{
    return XXMLUtility::XappendText (stream, "\n<GENERIC_CONTROL")
        && XDSPParameterID::XupdateDSPParamXML (stream)
        && keyAttributes.XupdateXML (stream, "KEY_ATTR", true)
        && XupdateDeviceParamXML (stream)
        && XXMLUtility::XappendText (stream, "\n</GENERIC_CONTROL>");
}

bool XDSPGenericParameterID::XupdateDSPParamXMLAttribute (juce::OutputStream* stream)
{
    auto put = [stream] (const juce::String& tag, const juce::String& value)
    {
        return xwriteTaggedValue (stream, tag, value);
    };

    // An attribute is left out exactly when it equals what the reader assumes without it. The
    // IP and unit texts are escaped: both are typed by the user.
    return put (C_paramIPTag, XXMLUtility::XconvertTextForXML (deviceIP))
        && (periodicRead || put (C_paramPeriodicReadTag, XXMLUtility::C_sfalse))
        && (deviceProjectPermID == 0 || put (C_paramProjectDeviceIDTag, juce::String (deviceProjectPermID)))
        && (protocolID == 0 || put (C_paramProtocolIDTag, juce::String (protocolID)))
        && (writeMessageID == 0 || put (C_paramWriteMsgIDTag, juce::String (writeMessageID)))
        && (writeReplyMessageID == 0 || put (C_paramWriteReplyMsgIDTag, juce::String (writeReplyMessageID)))
        && (readMessageID == 0 || put (C_paramReadMsgIDTag, juce::String (readMessageID)))
        && (readReplyMessageID == 0 || put (C_paramReadReplyMsgIDTag, juce::String (readReplyMessageID)))
        && (dspMax == 1 || put (C_paramDSPMaxTag, juce::String (dspMax)))
        && (dspMin == 0 || put (C_paramDSPMinTag, juce::String (dspMin)))
        && (displayDecimals == 0 || put (C_paramDSPNumOfDecTag, juce::String (displayDecimals)))
        && (displayUnit.isEmpty() || put (C_paramDSPUnitTag, XXMLUtility::XconvertTextForXML (displayUnit)));
}

//==============================================================================
// Comparisons and copy
//==============================================================================

bool XDSPGenericParameterID::XisTheSame (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPGenericParameterID*> (other);

    if (o == nullptr)
        return false;

    // Keys are made before they are compared, so two identities whose keys were never made do
    // not pass for one parameter; without key attributes there is nothing to tell them apart.
    const auto key = XgenerateProxyKey();
    const auto otherKey = o->XgenerateProxyKey();

    return keyAttributes.XgetCount() > 0 && o->keyAttributes.XgetCount() > 0 && key == otherKey;
}

bool XDSPGenericParameterID::XisTheSameDevice (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPGenericParameterID*> (other);
    return o != nullptr && deviceIP == o->deviceIP;
}

bool XDSPGenericParameterID::XisSimilarModuleParamType (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPGenericParameterID*> (other);

    return o != nullptr
        && protocolID == o->protocolID
        && writeMessageID == o->writeMessageID
        && writeReplyMessageID == o->writeReplyMessageID
        && readMessageID == o->readMessageID
        && readReplyMessageID == o->readReplyMessageID
        && dspMax == o->dspMax
        && dspMin == o->dspMin
        && displayDecimals == o->displayDecimals;
}

void XDSPGenericParameterID::XcopyFromIDObject (XDSPParameterID* other)
{
    if (other == nullptr)
        return;

    XDSPParameterID::XcopyFromIDObject (other);

    auto* o = dynamic_cast<XDSPGenericParameterID*> (other);

    if (o == nullptr || o == this)
        return;

    deviceIP = o->deviceIP;
    periodicRead = o->periodicRead;
    deviceProjectPermID = o->deviceProjectPermID;
    paramKey = o->paramKey;
    devicePhysicalID = o->devicePhysicalID;
    valueTable = o->valueTable;
    protocolID = o->protocolID;
    writeMessageID = o->writeMessageID;
    writeReplyMessageID = o->writeReplyMessageID;
    readMessageID = o->readMessageID;
    readReplyMessageID = o->readReplyMessageID;
    dspMax = o->dspMax;
    dspMin = o->dspMin;
    displayDecimals = o->displayDecimals;
    displayUnit = o->displayUnit;

    keyAttributes.XcopyFrom (o->keyAttributes);
    XcopyFromDeviceIDObject (o);
}

//==============================================================================
// Device and keys
//==============================================================================

juce::uint64 XDSPGenericParameterID::XgetDevicePhysicalID()       { return devicePhysicalID; }
juce::uint16 XDSPGenericParameterID::XgetDeviceProjectPermID()    { return deviceProjectPermID; }

void XDSPGenericParameterID::XsetDeviceProjectPermID (juce::uint16 id)
{
    deviceProjectPermID = id;
}

void XDSPGenericParameterID::XsetDevicePhysicalID (juce::uint64 id)
{
    devicePhysicalID |= (juce::uint64) 0x0F << 56;

    const juce::uint8 address[4] = { (juce::uint8) (id >> 24), (juce::uint8) (id >> 16),
                                     (juce::uint8) (id >> 8), (juce::uint8) id };
    deviceIP = XUtility::XconvertIpAddressToString (address);
}

juce::uint64 XDSPGenericParameterID::xcomputeDevicePhysicalID() const
{
    return ((juce::uint64) 0x0F << 56) | (juce::uint64) XUtility::XconvertStringToIPAddress (deviceIP);
}

juce::int64 XDSPGenericParameterID::XgenerateProxyKey()
{
    if (proxyKey == -1)
        return XregenerateProxyKey();

    return proxyKey;
}

juce::int64 XDSPGenericParameterID::XregenerateProxyKey()
{
    devicePhysicalID = xcomputeDevicePhysicalID();
    proxyKey = (juce::int64) keyAttributes.Xgenerate64BitHash();
    return proxyKey;
}

juce::int32 XDSPGenericParameterID::XgenerateParamKey()
{
    if (paramKey == 0xFFFFFFFFu)
        return XregenerateParamKey();

    return (juce::int32) paramKey;
}

juce::int32 XDSPGenericParameterID::XregenerateParamKey()
{
    paramKey = keyAttributes.Xgenerate32BitHash();
    return (juce::int32) paramKey;
}

//==============================================================================
// Key attributes
//==============================================================================

void XDSPGenericParameterID::XclearData()
{
    keyAttributes.XclearData();
    XDeviceGenericParameterID::XclearData();
}

void XDSPGenericParameterID::XaddKeyAttr (const juce::uint8* bytes, juce::uint32 count)  { keyAttributes.XappendBytes (bytes, count); }
void XDSPGenericParameterID::XaddKeyAttr (juce::uint8 value)    { keyAttributes.XappendValue (2, value); }
void XDSPGenericParameterID::XaddKeyAttr (juce::uint16 value)   { keyAttributes.XappendValue (3, value); }
void XDSPGenericParameterID::XaddKeyAttr (juce::uint32 value)   { keyAttributes.XappendValue (4, value); }
void XDSPGenericParameterID::XaddKeyAttr (juce::uint64 value)   { keyAttributes.XappendValue (5, value); }
void XDSPGenericParameterID::XaddKeyAttr (juce::int8 value)     { keyAttributes.XappendValue (6, value); }
void XDSPGenericParameterID::XaddKeyAttr (juce::int16 value)    { keyAttributes.XappendValue (7, value); }
void XDSPGenericParameterID::XaddKeyAttr (juce::int32 value)    { keyAttributes.XappendValue (8, value); }
void XDSPGenericParameterID::XaddKeyAttr (juce::int64 value)    { keyAttributes.XappendValue (9, value); }
void XDSPGenericParameterID::XaddKeyAttr (double value)         { keyAttributes.XappendValue (10, value); }
void XDSPGenericParameterID::XaddKeyAttr (bool value)           { keyAttributes.XappendValue (11, (juce::uint8) (value ? 1 : 0)); }
void XDSPGenericParameterID::XaddKeyAttr (const juce::String& text) { keyAttributes.XappendText (text); }
void XDSPGenericParameterID::XaddKeyAttr (const char* text)     { keyAttributes.XappendText (juce::String::fromUTF8 (text)); }
void XDSPGenericParameterID::XaddKeyAttr (float value)          { keyAttributes.XappendValue (13, value); }

bool XDSPGenericParameterID::XreplaceKeyAttr (int index, const juce::uint8* bytes, juce::uint32 count)
{
    return keyAttributes.XreplaceAttr (index, 1, bytes, count);
}

bool XDSPGenericParameterID::XreplaceKeyAttr (int index, const juce::String& text)
{
    return keyAttributes.XreplaceAttr (index, 12, text.toRawUTF8(), (juce::uint32) text.getNumBytesAsUTF8());
}

bool XDSPGenericParameterID::XoverwriteKeyAttr (int index, int typeCode, const void* data, juce::uint32 length)
{
    return keyAttributes.XoverwriteValue (index, typeCode, data, length);
}

bool XDSPGenericParameterID::xshiftKeyBuffer (int index, juce::uint32 oldSlot, juce::uint32 newSlot)
{
    return keyAttributes.xshiftBuffer (index, oldSlot, newSlot);
}

bool XDSPGenericParameterID::xcheckKeyBufferSize (juce::uint8*& cursor, juce::uint32 bytesNeeded)
{
    return keyAttributes.xcheckBufferSize (cursor, bytesNeeded);
}

//==============================================================================
// Display conversions
//==============================================================================

void XDSPGenericParameterID::XsetDisplayUnit (const juce::String& unit, bool& changed)
{
    changed = unit != displayUnit;

    if (changed)
        displayUnit = unit;
}

juce::String XDSPGenericParameterID::XconvertUIRawToUIString (int uiRaw) const
{
    if (valueTable != nullptr)
        return valueTable->XgetDisplayTextFromUIValue (uiRaw);

    if (displayDecimals >= 1 && displayDecimals <= 3)
        return XParameterIDText::XformatFixed (uiRaw / XParameterIDText::C_powerOfTen[displayDecimals], displayDecimals);

    return juce::String (uiRaw);
}

int XDSPGenericParameterID::XconvertUIDoubleToUIRaw (double displayNumber) const
{
    int uiValue = 0;

    if (valueTable != nullptr && valueTable->XgetUIValueFromDisplayNumber (displayNumber, uiValue))
        return uiValue;

    if (displayDecimals >= 1 && displayDecimals <= 4)
        displayNumber *= XParameterIDText::C_powerOfTen[displayDecimals];

    const double rounded = std::floor (displayNumber + 0.5);

    if (XParameterIDText::XtruncateToInt32 (rounded, uiValue))
        return uiValue;

    // Typed numbers beyond the 32-bit range are held at its ends; NaN means nothing typed.
    if (std::isnan (rounded))
        return 0;

    return rounded > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

juce::String XDSPGenericParameterID::XconvertDSPRawToUIString (int uiMax, int uiMin, int dspRaw) const
{
    if (valueTable != nullptr)
    {
        juce::String text;
        valueTable->XgetDisplayTextFromDeviceValue (dspRaw, text);
        return text;
    }

    // An empty device range maps everything onto the bottom of the UI range instead of dividing
    // by zero.
    if (dspMax == dspMin)
        return juce::String (uiMin);

    // 64-bit operands, 128-bit product: no input can overflow.
    const __int128 product = (__int128) ((juce::int64) dspRaw - dspMin) * ((juce::int64) uiMax - uiMin);
    const __int128 result = (__int128) uiMin + product / ((juce::int64) dspMax - dspMin);
    const auto clamped = (juce::int64) juce::jlimit ((__int128) std::numeric_limits<juce::int64>::min(),
                                                     (__int128) std::numeric_limits<juce::int64>::max(), result);
    return juce::String (clamped);
}
