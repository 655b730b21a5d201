#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XDSPMarvessaParameterID::C_instanceTag { " INST=\"" };
const juce::String XDSPMarvessaParameterID::C_moduleNameTag { " MOD=\"" };
const juce::String XDSPMarvessaParameterID::C_handleNameTag { " HANDLE=\"" };
const juce::String XDSPMarvessaParameterID::C_offsetTag { " OFFSET=\"" };

XDSPMarvessaParameterID::XDSPMarvessaParameterID()
    : handle (XUtility::C_stringEmpty),
      protocolTargetText (XUtility::C_stringEmpty),
      awModuleName (XUtility::C_stringEmpty)
{
    moduleDescription.moduleDefinitionName = XUtility::C_stringEmpty;
}

XDSPMarvessaParameterID::~XDSPMarvessaParameterID() = default;

//==============================================================================
// XML
//==============================================================================

bool XDSPMarvessaParameterID::XloadDSPParamXMLAttribute (juce::XmlElement* element)
{
    XDSPParameterID::XloadDSPParamXMLAttribute (element);

    if (element == nullptr)
        return true;

    instance = XUtility::XparseInt (element->getStringAttribute ("INST"));
    awModuleName = element->getStringAttribute ("MOD");
    handle = element->getStringAttribute ("HANDLE");
    offset = XUtility::XparseInt (element->getStringAttribute ("OFFSET"));
    moduleDescription.XloadDSPModuleDescriptionXMLAttribute (element);
    return true;
}

bool XDSPMarvessaParameterID::XupdateDSPParamXML (juce::OutputStream* stream)
{
    return xupdateElement (stream, "MARVESSA_CONTROL");
}

bool XDSPMarvessaParameterID::XupdateDSPParamXMLAttribute (juce::OutputStream* stream)
{
    // Module name and handle come from the imported design and are escaped like every free text.
    return (instance == 0 || xwriteTaggedValue (stream, C_instanceTag, juce::String (instance)))
        && (awModuleName.isEmpty() || xwriteTaggedValue (stream, C_moduleNameTag, XXMLUtility::XconvertTextForXML (awModuleName)))
        && (handle.isEmpty() || xwriteTaggedValue (stream, C_handleNameTag, XXMLUtility::XconvertTextForXML (handle)))
        && (offset == 0 || xwriteTaggedValue (stream, C_offsetTag, juce::String (offset)))
        && moduleDescription.XupdateDSPModuleDescriptionXMLAttribute (stream);
}

//==============================================================================
// Comparisons and copy
//==============================================================================

bool XDSPMarvessaParameterID::XisTheSame (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPMarvessaParameterID*> (other);

    return o != nullptr
        && awModuleName == o->awModuleName
        && handle == o->handle
        && offset == o->offset
        && moduleDescription.moduleDefinitionName.isNotEmpty()
        && moduleDescription.moduleDefinitionName == o->moduleDescription.moduleDefinitionName
        && moduleDescription.devicePhysicalID == o->moduleDescription.devicePhysicalID
        && moduleDescription.deviceProjectPermID == o->moduleDescription.deviceProjectPermID
        && moduleDescription.modulePermID == o->moduleDescription.modulePermID;
}

bool XDSPMarvessaParameterID::XisTheSameDevice (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPMarvessaParameterID*> (other);

    return o != nullptr
        && moduleDescription.devicePhysicalID == o->moduleDescription.devicePhysicalID
        && moduleDescription.deviceProjectPermID == o->moduleDescription.deviceProjectPermID;
}

void XDSPMarvessaParameterID::XcopyFromIDObject (XDSPParameterID* other)
{
    if (other == nullptr)
        return;

    XDSPParameterID::XcopyFromIDObject (other);

    auto* o = dynamic_cast<XDSPMarvessaParameterID*> (other);

    if (o == nullptr || o == this)
        return;

    awModuleName = o->awModuleName;
    handle = o->handle;
    offset = o->offset;
    protocolTargetText = o->protocolTargetText;
    moduleDescription = o->moduleDescription;
}

//==============================================================================
// Fields and keys
//==============================================================================

juce::uint64 XDSPMarvessaParameterID::XgetDevicePhysicalID()              { return moduleDescription.devicePhysicalID; }
juce::uint16 XDSPMarvessaParameterID::XgetDeviceProjectPermID()           { return moduleDescription.deviceProjectPermID; }
const juce::String& XDSPMarvessaParameterID::XgetModuleDefinitionName()   { return moduleDescription.moduleDefinitionName; }
void XDSPMarvessaParameterID::XsetDevicePhysicalID (juce::uint64 id)      { moduleDescription.devicePhysicalID = id; }
void XDSPMarvessaParameterID::XsetDeviceProjectPermID (juce::uint16 id)   { moduleDescription.deviceProjectPermID = id; }

void XDSPMarvessaParameterID::xrebuildProtocolTargetText()
{
    protocolTargetText = XgenerateProtocolTargetString (instance, awModuleName, handle, offset);
}

juce::int64 XDSPMarvessaParameterID::XgenerateProxyKey()
{
    if (proxyKey == -1)
        return XregenerateProxyKey();

    return proxyKey;
}

juce::int64 XDSPMarvessaParameterID::XregenerateProxyKey()
{
    xrebuildProtocolTargetText();
    proxyKey = protocolTargetText.hashCode64();
    return proxyKey;
}

juce::int32 XDSPMarvessaParameterID::XgenerateParamKey()
{
    return (juce::int32) protocolTargetText.hashCode();
}

juce::int32 XDSPMarvessaParameterID::XregenerateParamKey()
{
    return (juce::int32) protocolTargetText.hashCode();
}

void XDSPMarvessaParameterID::XsetAWModuleName (const juce::String& name)
{
    if (name == awModuleName)
        return;

    awModuleName = name;
    xrebuildProtocolTargetText();
}

//==============================================================================
// Target texts
//==============================================================================

juce::String XDSPMarvessaParameterID::XgenerateProtocolTargetString (int instanceNumber, const juce::String& moduleName,
                                                                     const juce::String& handleText, int offsetNumber)
{
    return "/dspcName/" + juce::String (instanceNumber)
         + "/" + XParameterIDText::XpercentEncode (moduleName)
         + "/" + XParameterIDText::XpercentEncode (handleText)
         + "/" + juce::String (offsetNumber)
         + "/1";
}

juce::String XDSPMarvessaParameterID::XgenerateRequestURL (const juce::String& urlPrefix, const juce::String& ipText,
                                                           const juce::String& portText, const juce::String& targetText)
{
    juce::uint8 address[4] = {};

    if (! XUtility::XconvertStringToIPAddress (ipText, address))
    {
        XLogger::Xlog (XLogLevelError, "XDSPMarvessaParameterID::XgenerateRequestURL: Device address is not an IPv4 address: "
                                       + ipText.replaceCharacters ("\r\n", "??"));
        return {};
    }

    // The address is written back from its bytes, so nothing but digits and dots reaches the URL.
    return urlPrefix + XUtility::XconvertIpAddressToString (address) + portText + targetText;
}
