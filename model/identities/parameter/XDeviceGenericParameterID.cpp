#include "model/identities/parameter/XDeviceGenericParameterID.h"

const juce::String XDeviceGenericParameterID::C_attrTypeTag { " T=\"" };
const juce::String XDeviceGenericParameterID::C_attrValueTag { " V=\"" };

const char* const XDeviceGenericParameterID::C_paramTypeName[14] =
{
    "Unknown",
    "Binary Data (Hex)",
    "Unsigned 8 bit Integer",
    "Unsigend 16 bit Integer",
    "Unsigned 32 bit Integer",
    "Unsigned 64 bit Integer",
    "Signed 8 bit Integer",
    "Signed 16 bit Integer",
    "Signed 32 bit Integer",
    "Signed 64 bit Integer",
    "Double",
    "Boolean (0/1)",
    "String",
    "Float 32 bit"
};

XDeviceGenericParameterID::XDeviceGenericParameterID() = default;
XDeviceGenericParameterID::~XDeviceGenericParameterID() = default;

void XDeviceGenericParameterID::XaddDeviceAttr (const juce::uint8* bytes, juce::uint32 count)  { deviceAttributes.XappendBytes (bytes, count); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::uint8 value)    { deviceAttributes.XappendValue (2, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::uint16 value)   { deviceAttributes.XappendValue (3, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::uint32 value)   { deviceAttributes.XappendValue (4, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::uint64 value)   { deviceAttributes.XappendValue (5, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::int8 value)     { deviceAttributes.XappendValue (6, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::int16 value)    { deviceAttributes.XappendValue (7, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::int32 value)    { deviceAttributes.XappendValue (8, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (juce::int64 value)    { deviceAttributes.XappendValue (9, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (double value)         { deviceAttributes.XappendValue (10, value); }
void XDeviceGenericParameterID::XaddDeviceAttr (bool value)           { deviceAttributes.XappendValue (11, (juce::uint8) (value ? 1 : 0)); }
void XDeviceGenericParameterID::XaddDeviceAttr (const juce::String& text) { deviceAttributes.XappendText (text); }
void XDeviceGenericParameterID::XaddDeviceAttr (const char* text)     { deviceAttributes.XappendText (juce::String::fromUTF8 (text)); }
void XDeviceGenericParameterID::XaddDeviceAttr (float value)          { deviceAttributes.XappendValue (13, value); }

bool XDeviceGenericParameterID::XreplaceDeviceAttr (int index, const juce::uint8* bytes, juce::uint32 count)
{
    return deviceAttributes.XreplaceAttr (index, 1, bytes, count);
}

bool XDeviceGenericParameterID::XreplaceDeviceAttr (int index, const juce::String& text)
{
    return deviceAttributes.XreplaceAttr (index, 12, text.toRawUTF8(), (juce::uint32) text.getNumBytesAsUTF8());
}

bool XDeviceGenericParameterID::XoverwriteDeviceAttr (int index, int typeCode, const void* data, juce::uint32 length)
{
    return deviceAttributes.XoverwriteValue (index, typeCode, data, length);
}

bool XDeviceGenericParameterID::xshiftDeviceBuffer (int index, juce::uint32 oldSlot, juce::uint32 newSlot)
{
    return deviceAttributes.xshiftBuffer (index, oldSlot, newSlot);
}

bool XDeviceGenericParameterID::xcheckDeviceBufferSize (juce::uint8*& cursor, juce::uint32 bytesNeeded)
{
    return deviceAttributes.xcheckBufferSize (cursor, bytesNeeded);
}

void XDeviceGenericParameterID::XclearData()
{
    deviceAttributes.XclearData();
}

void XDeviceGenericParameterID::XcopyFromDeviceIDObject (const XDeviceGenericParameterID* other)
{
    if (other != nullptr)
        deviceAttributes.XcopyFrom (other->deviceAttributes);
}

bool XDeviceGenericParameterID::XupdateDeviceParamXML (juce::OutputStream* stream) const
{
    return deviceAttributes.XupdateXML (stream, "DEV_ATTR", false);
}

void XDeviceGenericParameterID::XloadDeviceParamXMLAttribute (const juce::XmlElement* element)
{
    deviceAttributes.XloadXML (element, "DEV_ATTR");
}
