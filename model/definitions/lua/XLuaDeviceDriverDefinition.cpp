#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "foundation/XUserDefinitionFile.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "foundation/platform/XUserName.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XXMLUtility.h"

#include "HVBinaryData.h"

juce::uint32 XLuaDeviceDriverDefinition::C_maxCustomDriverID = XLuaDeviceDriverDefinition::C_firstCustomDriverID;
XUniqueName XLuaDeviceDriverDefinition::C_nameChecker;
XUniqueName XLuaDeviceDriverDefinition::C_descriptionChecker;

const char* const XLuaDeviceDriverDefinition::C_cacheFolderName = "LuaDriverCache";
const char* const XLuaDeviceDriverDefinition::C_defaultName = "NewDriver";
const char* const XLuaDeviceDriverDefinition::C_defaultDescription = "Custom Lua Driver";
const char* const XLuaDeviceDriverDefinition::C_defaultVersion = "1.0.0";

namespace
{
    /** The requested text, or the first name the checker derives from it that is free. */
    juce::String xfreeName (XUniqueName& checker, const juce::String& name)
    {
        // XgenerateName always changes a used name, so this ends; the bound only guards
        // against a checker that could not.
        return checker.XobtainFreeName (name, 100000);
    }

    juce::String xlocalTimeText()
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::String::formatted ("%4d-%02d-%02d %02d:%02d:%02d", now.getYear(), now.getMonth() + 1,
                                        now.getDayOfMonth(), now.getHours(), now.getMinutes(), now.getSeconds());
    }
}

//==============================================================================
XLuaDeviceDriverDefinition::XLuaDeviceDriverDefinition()
{
    XinitDefinitionForLuaDriver();
}

XLuaDeviceDriverDefinition::~XLuaDeviceDriverDefinition() = default;

//==============================================================================
// XML
//==============================================================================

unsigned int XLuaDeviceDriverDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XCardBasedDeviceDefinition::XloadXML (element);

    if (id == 0 || element == nullptr)
        return id;

    signature = XreadText (*element, "SIGN");
    version = XreadText (*element, "VERSION");
    script = XreadText (*element, "LUA_SCRIPT");
    author = XreadText (*element, "AUTHOR");
    createdDate = XreadText (*element, "C_DATE");
    modifiedDate = XreadText (*element, "M_DATE");
    custom = XreadFlag (*element, "CUSTOM");

    const auto location = XreadText (*element, "DL_URL");

    if (location.isNotEmpty())
        downloadLocation = location;

    numInputs = (juce::uint16) XreadInt (*element, "NUM_IN");
    numOutputs = (juce::uint16) XreadInt (*element, "NUM_OUT");
    numNetworkInputs = (juce::uint16) XreadInt (*element, "NUM_NET_IN");
    numNetworkOutputs = (juce::uint16) XreadInt (*element, "NUM_NET_OUT");

    deviceParamIDs.clear();

    for (auto* child : element->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("DEVICE_PARAM_ID"))
            continue;

        auto description = std::make_unique<XGenericParameterIDDescription>();

        if (description->XloadXML (child) >= 0)
            deviceParamIDs.add (description.release());
    }

    XupdateDriverDefinitionStatus();
    return id;
}

bool XLuaDeviceDriverDefinition::XupdateXML (juce::OutputStream* stream)
{
    auto text = [stream] (const char* name, const juce::String& value)
    {
        return XXMLUtility::XwriteAttribute (stream, name, XXMLUtility::XconvertTextForXML (value));
    };

    auto count = [stream] (const char* name, juce::uint16 value)
    {
        return value == 0 || XXMLUtility::XwriteAttribute (stream, name, juce::String ((unsigned int) value));
    };

    if (! XXMLUtility::XappendText (stream, "\n<DEFINITION")
        || ! XCardBasedDeviceDefinition::XupdateXML (stream)
        || ! text ("SIGN", signature)
        || ! count ("NUM_IN", numInputs)
        || ! count ("NUM_OUT", numOutputs)
        || ! count ("NUM_NET_IN", numNetworkInputs)
        || ! count ("NUM_NET_OUT", numNetworkOutputs)
        || (version.isNotEmpty() && ! text ("VERSION", version))
        || (author.isNotEmpty() && ! text ("AUTHOR", author))
        || (createdDate.isNotEmpty() && ! text ("C_DATE", createdDate))
        || (modifiedDate.isNotEmpty() && ! text ("M_DATE", modifiedDate))
        || (custom && ! XXMLUtility::XwriteAttribute (stream, "CUSTOM", XXMLUtility::C_strue)))
        return false;

    // The script starts on a line of its own, so the file stays readable.
    if (script.isNotEmpty()
        && ! XXMLUtility::XappendText (stream, " \nLUA_SCRIPT=\"" + XXMLUtility::XconvertTextForXML (script) + "\""))
        return false;

    if (! XXMLUtility::XappendText (stream, "\n>"))
        return false;

    for (auto* description : deviceParamIDs)
        if (! description->XupdateXML (stream, "DEVICE_PARAM_ID"))
            return false;

    return XXMLUtility::XappendText (stream, "\n</DEFINITION>");
}

void XLuaDeviceDriverDefinition::XcloneObject (XObjectDefinition* target)
{
    XCardBasedDeviceDefinition::XcloneObject (target);

    auto* driver = dynamic_cast<XLuaDeviceDriverDefinition*> (target);

    if (driver == nullptr || driver == this)
        return;

    driver->script = script;
    driver->custom = custom;
    driver->deviceParamIDs.clear();

    for (auto* description : deviceParamIDs)
        driver->deviceParamIDs.add (new XGenericParameterIDDescription (*description));
}

void XLuaDeviceDriverDefinition::XinitDefinitionForLuaDriver()
{
    XCardBasedDeviceDefinition::XinitDefinitionForLuaDriver();

    // Registered only when the library adds the driver.
    name = xfreeName (C_nameChecker, C_defaultName);
    description = xfreeName (C_descriptionChecker, C_defaultDescription);
    script = XgetDefaultScript();
    version = C_defaultVersion;
    author = XUserName::XgetFullUserName();
    createdDate = xlocalTimeText();
    modifiedDate = createdDate;
    custom = true;
    deviceParamIDs.clear();
}

//==============================================================================
// Status and device parameters
//==============================================================================

void XLuaDeviceDriverDefinition::XupdateDriverDefinitionStatus()
{
    installed = false;
    loading = false;
    versionDiffers = false;

    const auto path = XgetLuaDriverCachedFileFullName (definitionID);

    if (path.isEmpty() || ! juce::File (path).existsAsFile())
        return;

    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError, cachedVersion;
    const auto root = XUserDefinitionFile::XparseFile (juce::File (path), problem, parserError);
    const int type = root != nullptr ? XUserDefinitionFile::XgetHeaderType (*root, &cachedVersion, false) : 0;

    installed = type == QueltaXMLTypeLuaDriver;
    versionDiffers = installed && cachedVersion != version;
}

void XLuaDeviceDriverDefinition::XinitializeDeviceParameterIDData (XDeviceGenericParameterID* identity) const
{
    if (identity == nullptr)
        return;

    identity->XclearData();

    for (auto* description : deviceParamIDs)
        description->XappendDeviceAttribute (*identity);
}

//==============================================================================
juce::String XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()
{
    XSystemSetting::XensureInitialized();
    const auto folder = XSystemSetting::C_Singleton.applicationDataFolder;

    // Without a data folder there is no cache; never fall back to a folder at the file system root.
    return folder.isEmpty() ? juce::String() : folder + "/" + C_cacheFolderName + "/";
}

juce::String XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileName (juce::uint32 driverID)
{
    return "Lua_" + juce::String (driverID) + ".xml";
}

juce::String XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (juce::uint32 driverID)
{
    const auto folder = XgetLuaDriverCachedDirectory();
    return folder.isEmpty() ? juce::String() : folder + XgetLuaDriverCachedFileName (driverID);
}

juce::String XLuaDeviceDriverDefinition::XgetDefaultScript()
{
    return juce::String::fromUTF8 (HVBinaryData::LuaDefaultDriverScript_lua, HVBinaryData::LuaDefaultDriverScript_luaSize);
}
