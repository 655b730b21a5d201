#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XDSPQueltaParameterID::C_dspPrototypTypeTag { " DSP_TYPE=\"" };
const juce::String XDSPQueltaParameterID::C_devoziProcessTypeTag { " COR_PROC_T=\"" };
const juce::String XDSPQueltaParameterID::C_emptyProtocolString {};
const juce::String XDSPQueltaParameterID::C_dspStringStartTag { "/DSP/" };
const juce::String XDSPQueltaParameterID::C_ctlStringStartTag { "/CTL/" };
const juce::String XDSPQueltaParameterID::C_dspBinaryStringStartTag { "/D_B/" };
const juce::String XDSPQueltaParameterID::C_stringSepTag { "/" };
const juce::String XDSPQueltaParameterID::C_invalidControlStringChars { "/;:\r\n" };

XDSPQueltaParameterID::XDSPQueltaParameterID()
    : controlString (XUtility::C_stringEmpty),
      builtFromModuleName (XUtility::C_stringEmpty)
{
    moduleDescription.moduleDefinitionName = XUtility::C_stringEmpty;
}

XDSPQueltaParameterID::~XDSPQueltaParameterID() = default;

//==============================================================================
// XML
//==============================================================================

bool XDSPQueltaParameterID::XloadDSPParamXMLAttribute (juce::XmlElement* element)
{
    XDSPParameterID::XloadDSPParamXMLAttribute (element);

    if (element == nullptr)
        return true;

    XsetDSPType ((QueltaDSPType) XUtility::XparseInt (element->getStringAttribute ("DSP_TYPE")));
    XsetDevoziProcessType ((XDevoziProcessType) XUtility::XparseInt (element->getStringAttribute ("COR_PROC_T")));
    moduleDescription.XloadDSPModuleDescriptionXMLAttribute (element);
    parameterDescription.XloadDSPParamDescriptionXMLAttribute (element);

    // A name that cannot travel in a control string is kept (so the project saves it back
    // unchanged) but builds no control string; the builder logs it.
    XupdateQueltaControlString();
    return true;
}

bool XDSPQueltaParameterID::XupdateDSPParamXML (juce::OutputStream* stream)
{
    return xupdateElement (stream, "DSP_CONTROL");
}

bool XDSPQueltaParameterID::XupdateDSPParamXMLAttribute (juce::OutputStream* stream)
{
    if (processType != 0 && ! xwriteTaggedValue (stream, C_devoziProcessTypeTag, juce::String ((int) processType)))
        return false;

    return xwriteTaggedValue (stream, C_dspPrototypTypeTag, juce::String ((int) dspType))
        && moduleDescription.XupdateDSPModuleDescriptionXMLAttribute (stream)
        && parameterDescription.XupdateDSPParamDescriptionXMLAttribute (stream);
}

//==============================================================================
// Comparisons and copy
//==============================================================================

bool XDSPQueltaParameterID::XisPeriodicBroadcastFromNetwork()
{
    return parameterDescription.moduleType == 1;
}

bool XDSPQueltaParameterID::XneedPeriodicQueryFromNetwork()
{
    return parameterDescription.moduleType != 1;
}

bool XDSPQueltaParameterID::xisSameName (const XDSPQueltaParameterID& other) const
{
    // An empty name never matches, not even another empty one.
    return moduleDescription.moduleDefinitionName.isNotEmpty()
        && moduleDescription.moduleDefinitionName == other.moduleDescription.moduleDefinitionName;
}

bool XDSPQueltaParameterID::XisTheSame (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);

    return o != nullptr
        && dspType == o->dspType
        && processType == o->processType
        && xisSameName (*o)
        && moduleDescription.devicePhysicalID == o->moduleDescription.devicePhysicalID
        && moduleDescription.deviceProjectPermID == o->moduleDescription.deviceProjectPermID
        && moduleDescription.modulePermID == o->moduleDescription.modulePermID
        && parameterDescription.moduleType == o->parameterDescription.moduleType
        && parameterDescription.parameterNumber == o->parameterDescription.parameterNumber
        && parameterDescription.channel == o->parameterDescription.channel
        && parameterDescription.aux == o->parameterDescription.aux;
}

bool XDSPQueltaParameterID::XisSimilarModuleType (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);
    return o != nullptr && xisSameName (*o);
}

bool XDSPQueltaParameterID::XisTheSameDevice (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);

    return o != nullptr
        && moduleDescription.devicePhysicalID == o->moduleDescription.devicePhysicalID
        && moduleDescription.deviceProjectPermID == o->moduleDescription.deviceProjectPermID;
}

bool XDSPQueltaParameterID::XisTheSameModulePermID (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);
    return o != nullptr && moduleDescription.modulePermID == o->moduleDescription.modulePermID;
}

bool XDSPQueltaParameterID::XisSimilarModuleParamType (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);

    return o != nullptr
        && parameterDescription.moduleType == o->parameterDescription.moduleType
        && parameterDescription.parameterNumber == o->parameterDescription.parameterNumber
        && xisSameName (*o);
}

bool XDSPQueltaParameterID::XisTheSameChannel (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);
    return o != nullptr && parameterDescription.channel == o->parameterDescription.channel;
}

bool XDSPQueltaParameterID::XisTheSameAux (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);
    return o != nullptr && parameterDescription.aux == o->parameterDescription.aux;
}

bool XDSPQueltaParameterID::XisTheSameParamID (XDSPParameterID* other)
{
    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);
    return o != nullptr && parameterDescription.parameterNumber == o->parameterDescription.parameterNumber;
}

void XDSPQueltaParameterID::XcopyFromIDObject (XDSPParameterID* other)
{
    if (other == nullptr)
        return;

    XDSPParameterID::XcopyFromIDObject (other);

    auto* o = dynamic_cast<XDSPQueltaParameterID*> (other);

    if (o == nullptr || o == this)
        return;

    dspType = o->dspType;
    processType = o->processType;
    controlString = o->controlString;
    controlStringStale = o->controlStringStale;
    builtFromModuleName = o->builtFromModuleName;
    builtFromModulePermID = o->builtFromModulePermID;
    builtFromParameter = o->builtFromParameter;
    moduleDescription = o->moduleDescription;
    parameterDescription = o->parameterDescription;
}

//==============================================================================
// Fields
//==============================================================================

juce::uint64 XDSPQueltaParameterID::XgetDevicePhysicalID()              { return moduleDescription.devicePhysicalID; }
juce::uint16 XDSPQueltaParameterID::XgetDeviceProjectPermID()           { return moduleDescription.deviceProjectPermID; }
juce::uint16 XDSPQueltaParameterID::XgetModulePermID()                  { return moduleDescription.modulePermID; }
const juce::String& XDSPQueltaParameterID::XgetModuleDefinitionName()   { return moduleDescription.moduleDefinitionName; }
juce::uint8 XDSPQueltaParameterID::XgetDSPModType()                     { return parameterDescription.moduleType; }
juce::uint8 XDSPQueltaParameterID::XgetDSPChannelID()                   { return parameterDescription.channel; }
juce::uint8 XDSPQueltaParameterID::XgetDSPAuxID()                       { return parameterDescription.aux; }
juce::uint8 XDSPQueltaParameterID::XgetDSPParamID()                     { return parameterDescription.parameterNumber; }

void XDSPQueltaParameterID::XsetDevicePhysicalID (juce::uint64 id)                  { moduleDescription.devicePhysicalID = id; }
void XDSPQueltaParameterID::XsetDeviceProjectPermID (juce::uint16 id)               { moduleDescription.deviceProjectPermID = id; }
void XDSPQueltaParameterID::XsetModulePermID (juce::uint16 id)                      { moduleDescription.modulePermID = id; }
void XDSPQueltaParameterID::XsetModuleDefinitionName (const juce::String& name)     { moduleDescription.moduleDefinitionName = name; }
void XDSPQueltaParameterID::XsetDSPModType (juce::uint8 type)                       { parameterDescription.moduleType = type; }
void XDSPQueltaParameterID::XsetDSPChannelID (juce::uint8 channel)                  { parameterDescription.channel = channel; }
void XDSPQueltaParameterID::XsetDSPAuxID (juce::uint8 aux)                          { parameterDescription.aux = aux; }
void XDSPQueltaParameterID::XsetDSPParamID (juce::uint8 parameter)                  { parameterDescription.parameterNumber = parameter; }

void XDSPQueltaParameterID::XsetModuleDefinitionName (const char* field)
{
    // A text shorter than 9 bytes is the whole name, whatever bytes it holds. A longer one runs
    // on into the next field (device images pack the names back to back without terminators):
    // only its first 8 bytes belong to this name, up to the first 0x00 or 0xFF. So no more than
    // 9 bytes are ever looked at.
    juce::String name;

    if (field != nullptr)
    {
        int length = 0;

        while (length <= C_moduleNameFieldSize && field[length] != 0)
            ++length;

        const bool wholeText = length <= C_moduleNameFieldSize;

        for (int i = 0; i < juce::jmin (length, (int) C_moduleNameFieldSize); ++i)
        {
            const auto byte = (unsigned char) field[i];

            if (! wholeText && byte == 0xFF)
                break;

            name += juce::String::charToString ((juce::juce_wchar) byte);
        }
    }

    moduleDescription.moduleDefinitionName = name;
}

void XDSPQueltaParameterID::XsetDSPType (QueltaDSPType type)
{
    if (type != dspType)
    {
        dspType = type;
        controlStringStale = true;
    }
}

void XDSPQueltaParameterID::XsetDevoziProcessType (XDevoziProcessType type)
{
    if (type != processType)
    {
        processType = type;
        controlStringStale = true;
    }
}

//==============================================================================
// Keys
//==============================================================================

juce::int32 XDSPQueltaParameterID::xcomputeParamKey() const
{
    const auto packed = ((juce::uint32) parameterDescription.moduleType << 24)
                      | ((juce::uint32) parameterDescription.channel << 16)
                      | ((juce::uint32) parameterDescription.aux << 8)
                      | (juce::uint32) parameterDescription.parameterNumber;
    return (juce::int32) packed;
}

juce::int32 XDSPQueltaParameterID::XgenerateParamKey()
{
    if (paramKey == -1)
        paramKey = xcomputeParamKey();

    return paramKey;
}

juce::int32 XDSPQueltaParameterID::XregenerateParamKey()
{
    paramKey = xcomputeParamKey();
    return paramKey;
}

juce::int64 XDSPQueltaParameterID::xcomputeProxyKey (bool useCachedParamKey)
{
    if (dspType == QueltaDSPTypeVirentol)
    {
        const auto text = moduleDescription.moduleDefinitionName + juce::String (moduleDescription.modulePermID);
        const auto hash = (juce::uint64) text.hashCode64();
        const auto key = useCachedParamKey ? XgenerateParamKey() : XregenerateParamKey();

        // Unsigned arithmetic: the sum wraps modulo 2^64 as intended.
        return (juce::int64) ((hash << 32) + (juce::uint64) (juce::int64) key);
    }

    XupdateQueltaControlString();
    return controlString.hashCode64();
}

juce::int64 XDSPQueltaParameterID::XgenerateProxyKey()
{
    if (proxyKey == -1)
        proxyKey = xcomputeProxyKey (true);

    return proxyKey;
}

juce::int64 XDSPQueltaParameterID::XregenerateProxyKey()
{
    proxyKey = xcomputeProxyKey (false);
    return proxyKey;
}

//==============================================================================
// Control strings
//==============================================================================

bool XDSPQueltaParameterID::XisValidControlStringName (const juce::String& name)
{
    // A juce::String cannot hold NUL, so the delimiters left to check are these five.
    return ! name.containsAnyOf (C_invalidControlStringChars);
}

juce::String XDSPQueltaParameterID::XgenerateProtocolTargetString (XDevoziProcessType type,
                                                                   const juce::String& moduleName,
                                                                   juce::uint16 modulePermID,
                                                                   juce::uint8 moduleType,
                                                                   juce::uint8 channel,
                                                                   juce::uint8 aux,
                                                                   juce::uint8 parameter)
{
    if (! XisValidControlStringName (moduleName))
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaParameterID::XgenerateProtocolTargetString: Module name holds a "
                                       "control string delimiter, nothing will be sent: "
                                       + moduleName.replaceCharacters ("\r\n", "??"));
        return {};
    }

    const auto& startTag = type == XDevoziProcessTypeCTL        ? C_ctlStringStartTag
                         : type == XDevoziProcessTypeDSPBinary  ? C_dspBinaryStringStartTag
                                                                : C_dspStringStartTag;

    return startTag + moduleName
         + C_stringSepTag + juce::String (modulePermID)
         + C_stringSepTag + juce::String (moduleType)
         + C_stringSepTag + juce::String (channel)
         + C_stringSepTag + juce::String (aux)
         + C_stringSepTag + juce::String (parameter);
}

void XDSPQueltaParameterID::XupdateQueltaControlString()
{
    if (dspType != QueltaDSPTypeDevozi)
        return;

    if (! controlStringStale
        && builtFromModulePermID == moduleDescription.modulePermID
        && builtFromModuleName == moduleDescription.moduleDefinitionName
        && builtFromParameter.moduleType == parameterDescription.moduleType
        && builtFromParameter.channel == parameterDescription.channel
        && builtFromParameter.aux == parameterDescription.aux
        && builtFromParameter.parameterNumber == parameterDescription.parameterNumber)
        return;

    controlStringStale = false;
    builtFromModulePermID = moduleDescription.modulePermID;
    builtFromModuleName = moduleDescription.moduleDefinitionName;
    builtFromParameter = parameterDescription;

    controlString = XgenerateProtocolTargetString (processType, moduleDescription.moduleDefinitionName,
                                                   moduleDescription.modulePermID,
                                                   parameterDescription.moduleType,
                                                   parameterDescription.channel,
                                                   parameterDescription.aux,
                                                   parameterDescription.parameterNumber);
}

bool XDSPQueltaParameterID::XdecodeParameterFromControlString (const juce::String& text)
{
    if (dspType != QueltaDSPTypeDevozi)
        return false;

    // Everything is decoded into locals first and committed only when the whole text decoded,
    // so a truncated or foreign target never leaves a half-changed identity behind.
    XDevoziProcessType decodedType;

    if (text.startsWith (C_dspStringStartTag))
        decodedType = XDevoziProcessTypeDSP;
    else if (text.startsWith (C_dspBinaryStringStartTag))
        decodedType = XDevoziProcessTypeDSPBinary;
    else if (text.startsWith (C_ctlStringStartTag))
        decodedType = XDevoziProcessTypeCTL;
    else
        return false;

    const int length = text.length();

    if (length < 6)
        return false;

    int separator = text.indexOfChar (5, '/');

    if (separator < 0)
        return false;

    const auto name = text.substring (5, separator);
    int fields[4] = {};

    for (auto& field : fields)
    {
        const int start = separator + 1;

        if (start >= length)
            return false;

        separator = text.indexOfChar (start, '/');

        if (separator < 0)
            return false;

        field = XUtility::XparseInt (text.substring (start, separator));
    }

    const int lastStart = separator + 1;

    if (lastStart >= length)
        return false;

    const int parameter = XUtility::XparseInt (text.substring (lastStart));

    // The name ends at a "/", but it could still hold the protocol's other delimiters.
    if (! XisValidControlStringName (name))
        return false;

    processType = decodedType;
    moduleDescription.moduleDefinitionName = name;
    moduleDescription.modulePermID = (juce::uint16) fields[0];
    parameterDescription.moduleType = (juce::uint8) fields[1];
    parameterDescription.channel = (juce::uint8) fields[2];
    parameterDescription.aux = (juce::uint8) fields[3];
    parameterDescription.parameterNumber = (juce::uint8) parameter;

    controlStringStale = true;
    XupdateQueltaControlString();
    return true;
}
