#include "model/identities/parameter/XDSPParameterID.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XDSPParameterID::C_paramDescNameTag { " DESC_NAME=\"" };
const juce::String XDSPParameterID::C_endQuote { "\"" };

XDSPParameterID::XDSPParameterID()
    : descriptionName (XUtility::C_stringEmpty)
{
}

XDSPParameterID::~XDSPParameterID() = default;

//==============================================================================
// XML
//==============================================================================

bool XDSPParameterID::XloadDSPParamXML (juce::XmlElement* element)
{
    return XloadDSPParamXMLAttribute (element);
}

bool XDSPParameterID::XloadDSPParamXMLAttribute (juce::XmlElement* element)
{
    descriptionName = element != nullptr ? element->getStringAttribute ("DESC_NAME") : juce::String();
    return true;
}

bool XDSPParameterID::XupdateDSPParamXML (juce::OutputStream* stream)
{
    if (! XupdateDSPParamXMLAttribute (stream))
        return false;

    if (descriptionName.isNotEmpty()
        && ! xwriteTaggedValue (stream, C_paramDescNameTag, XXMLUtility::XconvertTextForXML (descriptionName)))
        return false;

    return XXMLUtility::XappendText (stream, ">");
}

bool XDSPParameterID::XupdateDSPParamXMLAttribute (juce::OutputStream*)
{
    return true;
}

bool XDSPParameterID::xupdateElement (juce::OutputStream* stream, const juce::String& elementName)
{
    return XXMLUtility::XappendText (stream, "\n<" + elementName)
        && XDSPParameterID::XupdateDSPParamXML (stream)
        && XXMLUtility::XappendText (stream, "\n</" + elementName + ">");
}

bool XDSPParameterID::xwriteTaggedValue (juce::OutputStream* stream, const juce::String& tag, const juce::String& value)
{
    return XXMLUtility::XappendText (stream, tag + value + C_endQuote);
}

//==============================================================================
// Neutral answers of the interface
//==============================================================================

bool XDSPParameterID::XisPeriodicBroadcastFromNetwork()                { return false; }
bool XDSPParameterID::XneedPeriodicQueryFromNetwork()                  { return true; }
bool XDSPParameterID::XisTheSame (XDSPParameterID*)                    { return false; }
bool XDSPParameterID::XisSimilarModuleType (XDSPParameterID*)          { return false; }
bool XDSPParameterID::XisTheSameDevice (XDSPParameterID*)              { return false; }
bool XDSPParameterID::XisTheSameModulePermID (XDSPParameterID*)        { return false; }
bool XDSPParameterID::XisSimilarModuleParamType (XDSPParameterID*)     { return false; }
bool XDSPParameterID::XisTheSameChannel (XDSPParameterID*)             { return false; }
bool XDSPParameterID::XisTheSameAux (XDSPParameterID*)                 { return false; }
bool XDSPParameterID::XisTheSameParamID (XDSPParameterID*)             { return false; }

void XDSPParameterID::XcopyFromIDObject (XDSPParameterID* other)
{
    if (other != nullptr)
        descriptionName = other->descriptionName;
}

juce::uint64 XDSPParameterID::XgetDevicePhysicalID()                   { return 0; }
juce::uint16 XDSPParameterID::XgetDeviceProjectPermID()                { return 0; }
juce::uint16 XDSPParameterID::XgetModulePermID()                       { return 0; }
const juce::String& XDSPParameterID::XgetModuleDefinitionName()        { return XUtility::C_stringEmpty; }
juce::uint8 XDSPParameterID::XgetDSPModType()                          { return 0; }
juce::uint8 XDSPParameterID::XgetDSPChannelID()                        { return 0; }
juce::uint8 XDSPParameterID::XgetDSPAuxID()                            { return 0; }
juce::uint8 XDSPParameterID::XgetDSPParamID()                          { return 0; }

void XDSPParameterID::XsetDevicePhysicalID (juce::uint64)              {}
void XDSPParameterID::XsetDeviceProjectPermID (juce::uint16)           {}
void XDSPParameterID::XsetModulePermID (juce::uint16)                  {}
void XDSPParameterID::XsetModuleDefinitionName (const juce::String&)   {}
void XDSPParameterID::XsetModuleDefinitionName (const char*)           {}
void XDSPParameterID::XsetDSPModType (juce::uint8)                     {}
void XDSPParameterID::XsetDSPChannelID (juce::uint8)                   {}
void XDSPParameterID::XsetDSPAuxID (juce::uint8)                       {}
void XDSPParameterID::XsetDSPParamID (juce::uint8)                     {}

juce::int64 XDSPParameterID::XgenerateProxyKey()                       { return proxyKey; }
juce::int32 XDSPParameterID::XgenerateParamKey()                       { return 0; }
juce::int64 XDSPParameterID::XregenerateProxyKey()                     { return proxyKey; }
juce::int32 XDSPParameterID::XregenerateParamKey()                     { return 0; }

void XDSPParameterID::XsetParameterDescriptionName (const juce::String& name)
{
    descriptionName = name;
}
