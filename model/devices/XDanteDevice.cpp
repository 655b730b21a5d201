#include "model/devices/XDanteDevice.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/devices/XDefaultControlPages.h"
#include "model/devices/XDeviceControlRegistration.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "HVBinaryData.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "model/physical/XPhysicalDevice.h"

const juce::String XDanteDevice::C_elementName { "DANTE_DEVICE" };
const juce::String XDanteDevice::C_unknownVendor { "Unknown" };

namespace
{
    constexpr int C_luaDriverType = 1;
    constexpr int C_protocolType = 0;
    constexpr int C_firstLuaDriverID = 4000000;
    constexpr int C_lastLuaDriverID = 5999999;
    constexpr int C_luaDriverFileType = 15;
}

XDanteDevice::XDanteDevice (XPhysicalDevice* physicalDevice)
    : XDevoziBaseDevice (physicalDevice)
{
    width = C_defaultWidth;
    height = C_defaultHeight;
}

void XDanteDevice::XobjectInitialize()
{
    XDevoziBaseDevice::XobjectInitialize();

    // The counts of its Dante channels are the device's own to set in the property grid.
    danteConfigurable = true;
    width = C_defaultWidth;
    height = C_defaultHeight;
}

//==============================================================================
// XML

bool XDanteDevice::XloadXML (juce::XmlElement* element)
{
    // The points of a Dante device come from the device's own report, kept in a custom master
    // card; a definition's fixed master card would not take those counts back from the file.
    if (element != nullptr && ! XhasConfigurableMasterCard())
    {
        for (auto* child : element->getChildIterator())
        {
            if (child->getTagName().equalsIgnoreCase (XDeviceIOCard::C_elementName)
                && child->getIntAttribute ("DEF_ID") == C_customMasterCardID)
            {
                const int none[QueltaIOCardTypeCount] = {};
                XsetCustomMasterCardConfig (none, none, none);
                break;
            }
        }
    }

    const bool loaded = XDevoziBaseDevice::XloadXML (element);

    if (element != nullptr)
        if (auto* parameters = XgetGenericControlDeviceParameter())
            parameters->XloadDeviceParamXMLAttribute (element);

    return loaded;
}

bool XDanteDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XXMLUtility::XappendText (stream, "\n<" + C_elementName))
        return false;

    if (! XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3))
        return false;

    if (genericControlParameter != nullptr && ! genericControlParameter->XupdateDeviceParamXML (stream))
        return false;

    return XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

//==============================================================================
// Device operations

bool XDanteDevice::XisOnline()
{
    if (! XisSupportConfigMapping())
        return true;

    return XBaseDevice::XisOnline();
}

void XDanteDevice::xfillDanteCounts (int interfaceCount, int inputCount, int outputCount, int* inputs, int* outputs) const
{
    inputs[QueltaIOCardDante] = inputCount;
    inputs[QueltaIOCardNetwork] = interfaceCount;
    outputs[QueltaIOCardDante] = outputCount;
}

void XDanteDevice::XsetNumOfDanteInputOutput (int interfaceCount, int inputCount, int outputCount)
{
    if (interfaceCount < 0)
        interfaceCount = mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->XgetDanteNumOfInterface() : 0;

    int inputs[QueltaIOCardTypeCount] = {};
    int inOuts[QueltaIOCardTypeCount] = {};
    int outputs[QueltaIOCardTypeCount] = {};
    xfillDanteCounts (juce::jmax (0, interfaceCount), juce::jmax (0, inputCount), juce::jmax (0, outputCount),
                      inputs, outputs);
    XsetCustomMasterCardConfig (inputs, inOuts, outputs);
}

void XDanteDevice::XdeviceDanteNumberIOChangedHandler (int inputCount, int outputCount)
{
    XsetNumOfDanteInputOutput (-1, inputCount, outputCount);
    sendChangeMessage();
}

XLuaDeviceDriverDefinition* XDanteDevice::XgetControlLuaDriver() const
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr || d->controlDriverType != C_luaDriverType
        || d->controlDefinitionID == XCardBasedDeviceDefinition::C_noControlDefinition)
        return nullptr;

    return XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition ((unsigned int) d->controlDefinitionID);
}

XGenericProtocolDefinition* XDanteDevice::XgetControlProtocol() const
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr || d->controlDriverType != C_protocolType
        || d->controlDefinitionID == XCardBasedDeviceDefinition::C_noControlDefinition)
        return nullptr;

    return dynamic_cast<XGenericProtocolDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) d->controlDefinitionID));
}

juce::Array<XGenericParameterIDDescription*>* XDanteDevice::XgetGenericControlDeviceParamDescription()
{
    const juce::OwnedArray<XGenericParameterIDDescription>* list = nullptr;

    if (auto* driver = XgetControlLuaDriver())
        list = &driver->deviceParamIDs;
    else if (auto* protocol = XgetControlProtocol())
        list = &protocol->protocolDescription.deviceParamIDs;

    if (list == nullptr)
        return nullptr;

    parameterDescriptions.clearQuick();

    for (auto* description : *list)
        parameterDescriptions.add (description);

    return &parameterDescriptions;
}

XDeviceGenericParameterID* XDanteDevice::XgetGenericControlDeviceParameter()
{
    if (genericControlParameter != nullptr)
        return genericControlParameter.get();

    if (auto* driver = XgetControlLuaDriver())
    {
        if (! driver->deviceParamIDs.isEmpty())
        {
            genericControlParameter = std::make_unique<XDeviceGenericParameterID>();
            driver->XinitializeDeviceParameterIDData (genericControlParameter.get());
        }
    }
    else if (auto* protocol = XgetControlProtocol())
    {
        if (! protocol->protocolDescription.deviceParamIDs.isEmpty())
        {
            genericControlParameter = std::make_unique<XDeviceGenericParameterID>();
            protocol->protocolDescription.XinitializeDeviceParameterIDData (genericControlParameter.get());
        }
    }

    return genericControlParameter.get();
}

bool XDanteDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                 juce::String& message)
{
    XDevoziBaseDevice::XpushProjectToPhysicalDevice (watchList, false, skipDante, message);

    if (! XisSupportControlMapping())
        return true;

    auto* d = XgetDeviceDefinition();

    if (d == nullptr || (d->controlDriverType != C_protocolType && d->controlDriverType != C_luaDriverType)
        || controlIP.isEmpty() || d->controlDefinitionID == XCardBasedDeviceDefinition::C_noControlDefinition)
        return true;

    auto& registration = XDeviceControlRegistration::XgetInstance();
    juce::String address = controlIP;

    if (d->controlDriverType == C_luaDriverType)
    {
        if (auto* driver = XgetControlLuaDriver())
            return registration.XregisterLuaDriver (address, driver, XgetGenericControlDeviceParameter(), message);

        return true;
    }

    if (auto* protocol = XgetControlProtocol())
        return registration.XregisterProtocol (address, protocol, XgetGenericControlDeviceParameter(), message);

    return true;
}

//==============================================================================
// Default control pages

bool XDanteDevice::XcreateDefaultChild()
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr)
        return false;

    if (d->controlDriverType == C_luaDriverType)
    {
        if (d->controlDefinitionID < C_firstLuaDriverID || d->controlDefinitionID > C_lastLuaDriverID)
            return false;

        const auto path = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName ((juce::uint32) d->controlDefinitionID);
        auto root = path.isNotEmpty() ? XDefaultControlPages::XreadFile (juce::File (path), C_luaDriverFileType) : nullptr;

        if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("QUELTA"))
            return false;

        bool added = false;

        for (auto* library : root->getChildWithTagNameIterator ("LIBRARY"))
            for (auto* interface : library->getChildWithTagNameIterator ("LUA_INTERFACE_DEF"))
                if (! XDefaultControlPages::XaddPages (*this, *interface, "LUA_PANEL",
                                                       "XDanteDevice::XcreateDefaultChild: Error loading Lua driver panel. Aborted!"))
                    return added;
                else
                    added = true;

        return added;
    }

    if (d->defaultChild.isEmpty())
        return false;

    std::unique_ptr<juce::XmlElement> root;
    int size = 0;

    if (auto* data = HVBinaryData::getNamedResource (XUtility::XconvertFileNameToResourceName (d->defaultChild).toRawUTF8(), size))
    {
        XUserDefinitionFile::Problem problem;
        juce::String error;
        root = XUserDefinitionFile::XparseData (data, (size_t) size, problem, error);
    }
    else
    {
        root = XDefaultControlPages::XreadPanelFile (d->defaultChild);
    }

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDanteDevice::XcreateDefaultChild: Cannot locate panel config. Aborted!");
        return false;
    }

    return XDefaultControlPages::XaddPages (*this, *root, "DEVOZI_PANEL", "XDanteDevice::XcreateDefaultChild: Error loading panel. Aborted!");
}

//==============================================================================
// Run-time panels

void XDanteDevice::XcreateObjectControlPanel (XBaseObject* parent, juce::Array<XBaseObject*>& panels, juce::StringArray& panelNames)
{
    const auto isPage = [] (XBaseObject* o) { return dynamic_cast<XDevoziControlPanelContainer*> (o) != nullptr; };

    for (auto* child : XControlPanelContainer::XpagesInDisplayOrder (children, isPage))
    {
        auto* page = static_cast<XDevoziControlPanelContainer*> (child);
        auto* display = page->XcreateControlDisplay (parent);

        if (display == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XDanteDevice::XcreateObjectControlPanel: the control display is not available");
            continue;
        }

        panelNames.add (page->name);
        panels.add (display);
    }
}
