#include "model/devices/XVirentolBaseDevice.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/devices/XDeviceDanteChannels.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/panels/XControlPanelMiniContainer.h"
#include "model/panels/XControlPanelPCContainer.h"
#include "model/panels/XControlPanelTouchContainer.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "model/physical/XPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

namespace
{

    /** A definition field, or the neutral value without a Virentol definition. */
    template <typename Field, typename Value>
    Value xfield (const XVirentolDeviceDefinition* d, Field field, Value neutral)
    {
        return d != nullptr ? (Value) (d->*field) : neutral;
    }

    XBaseObject* xcreateEditor (int editorType, XBaseObject* host, XBaseObject* document)
    {
        // The factory sets the type and parent, gives no GUI object and initialises the editor.
        return XBaseObject::XcreateObject ((QueltaObjectID) editorType, host, dynamic_cast<XBaseContainer*> (document));
    }
}

XVirentolBaseDevice::XVirentolBaseDevice (XPhysicalDevice* physicalDevice)
    : XBaseDevice (physicalDevice)
{
}

XVirentolDeviceDefinition* XVirentolBaseDevice::XgetVirentolDefinition() const
{
    return dynamic_cast<XVirentolDeviceDefinition*> (definition);
}

//==============================================================================
// Object operations

void XVirentolBaseDevice::XobjectInitialize()
{
    XModuleConnectivityComponent::XobjectInitialize();

    // Devices are copied and pasted on the system drawing only, as the Devozi family's are.
    pasteTargets |= C_pasteTargetProject;

    xinitialiseDevicePoints();
}

void XVirentolBaseDevice::XobjectClone (XBaseObject* target, bool flag)
{
    if (dynamic_cast<XVirentolBaseDevice*> (target) == nullptr)
        XLogger::Xlog (XLogLevelError, "XVirentolBaseDevice::XobjectClone: Invalid object type!");

    XModuleConnectivityComponent::XobjectClone (target, flag);
}

bool XVirentolBaseDevice::XpropagateChildModifiedState (bool state)
{
    XModuleConnectivityComponent::XpropagateChildModifiedState (state);

    for (auto* child : children)
        if (auto* component = child->XgetAsComponent())
            component->XpropagateChildModifiedState (state);

    return true;
}

unsigned short XVirentolBaseDevice::XgetAssociatedDeviceProjectID()   { return componentID; }
juce::uint16 XVirentolBaseDevice::XgetDeviceProjectPermID()           { return componentID; }

bool XVirentolBaseDevice::XtriggerConnectivityComponentCheckLabelName (bool isInput, XComponent* source, XComponent* origin,
                                                                       juce::String& label, juce::String& message)
{
    if (! XDeviceDanteChannels::XcheckOutputLabel (outputPoints, source, label, message))
        return false;

    return XModuleConnectivityComponent::XtriggerConnectivityComponentCheckLabelName (isInput, source, origin, label, message);
}

//==============================================================================
// XML

bool XVirentolBaseDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XModuleConnectivityComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    return xwriteMappingAttributes (stream);
}

bool XVirentolBaseDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    XModuleConnectivityComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    xreadMappingAttributes (*element);
    return true;
}

//==============================================================================
// Properties, DXF and bill of material

bool XVirentolBaseDevice::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XModuleConnectivityComponent::XloadPropertyAttributes (list, flag1, flag2);

    XaddMakerProperties (list, XgetVirentolDefinition(), overrideManufacturer, overrideModel, flag1 && flag2 && ! nonEditable);
    return true;
}

bool XVirentolBaseDevice::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                              unsigned int& handle, unsigned int colour)
{
    XModuleConnectivityComponent::XprintDXFAttribute (stream, origin, extent, handle, colour);

    if (origin == nullptr)
        return true;

    // The device picture below the name bar, WIDTH - 4 wide.
    if (const auto picture = XgetDeviceImageName(); picture.isNotEmpty())
    {
        auto* entry = XDxfDocWriter::XaddImage (picture, handle);
        XDxfDocWriter::XwriteImage (stream, handle, { origin->x + x + 3, origin->y - y - 19 }, width - 4, entry);
    }

    return true;
}

void XVirentolBaseDevice::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                                        bool newItem, int& itemNumber, int& subNumber)
{
    if (record == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolBaseDevice::XfillBOMList: null bomData");
        return;
    }

    XsetMakerOfBOMRow (*record, XgetVirentolDefinition(), overrideManufacturer, overrideModel);
    XModuleConnectivityComponent::XfillBOMList (record, addToList, added, list, newItem, itemNumber, subNumber);
}

//==============================================================================
// Definition queries

QueltaDSPType XVirentolBaseDevice::XgetDSPDeviceType()
{
    return (QueltaDSPType) xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::dspDeviceType, 0);
}

juce::String XVirentolBaseDevice::XgetDeviceModel()
{
    if (auto* d = XgetVirentolDefinition())
        return d->name;

    return XBaseDevice::XgetDeviceModel();
}

juce::String XVirentolBaseDevice::XgetDevicePhysicalModelName()
{
    return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::physicalModelName, juce::String());
}

juce::String XVirentolBaseDevice::XgetDevicePhysicalProcessorName()
{
    return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::processorName, juce::String());
}

bool XVirentolBaseDevice::XisDeviceFixedArchitecture()
{
    return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::fixedArchitecture, true);
}

// The definition's flags cross here, as they do for the Devozi family: "EXPORT_DSG" allows
// importing a design into the device, "IMPORT_DSG" exporting one.
bool XVirentolBaseDevice::XisSupportImportDesign()
{
    return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::exportDesign, false);
}

bool XVirentolBaseDevice::XisSupportExportDesign()
{
    return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::importDesign, false);
}

bool XVirentolBaseDevice::XisSupportConfigMapping()
{
    return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::configurationMapping, false);
}

bool XVirentolBaseDevice::XisSupportControlMapping()
{
    return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::controlMapping, false);
}

int XVirentolBaseDevice::XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour)
{
    if (auto* d = XgetVirentolDefinition())
    {
        const bool input = behaviour == QueltaIOBehaviorInput;

        if (input || behaviour == QueltaIOBehaviorOutput)
        {
            switch (type)
            {
                case QueltaIOTypeSystemAudio:   return input ? d->numInputs : d->numOutputs;
                case QueltaIOTypeNetworkAudio:  return input ? d->numNetworkInputs : d->numNetworkOutputs;
                case QueltaIOTypeSystemLogic:   return input ? d->numLogicInputs : d->numLogicOutputs;
                default: break;
            }
        }
    }

    return XBaseDevice::XgetNumIOPoints (type, behaviour);
}

int XVirentolBaseDevice::XgetDeviceMaxAudioIO()        { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::maxAudioIO, 0); }
int XVirentolBaseDevice::XgetDeviceMaxNetworkAudioIO() { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::maxNetworkIO, 0); }
int XVirentolBaseDevice::XgetDeviceMaxLogicIO()        { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::maxLogicIO, 0); }
int XVirentolBaseDevice::XgetDeviceMaxReservedIO()     { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::maxReservedIO, 0); }
int XVirentolBaseDevice::XgetDeviceMaxHWChannel()      { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::hardwareModuleChannels, 0); }
int XVirentolBaseDevice::XgetDeviceHWModuleID()        { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::hardwareModuleID, 0); }
int XVirentolBaseDevice::XgetDeviceMaxCPUChannel()     { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::cpuModuleChannels, 0); }
int XVirentolBaseDevice::XgetDeviceCPUModuleID()       { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::cpuModuleID, 0); }
int XVirentolBaseDevice::XgetDeviceMaxSysChannel()     { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::systemModuleChannels, 0); }
int XVirentolBaseDevice::XgetDeviceSysModuleID()       { return xfield (XgetVirentolDefinition(), &XVirentolDeviceDefinition::systemModuleID, 0); }

//==============================================================================
// Mapping and control IP

bool XVirentolBaseDevice::XcheckConfigIPUsed (juce::String& address, juce::String& message)
{
    return xcheckControlIPUsedBy (name, address, message);
}

//==============================================================================
// Dante

bool XVirentolBaseDevice::xhasDanteCapableMapping() const
{
    return XDeviceDanteChannels::XhasDanteCapableMapping (*this);
}

void XVirentolBaseDevice::XupdateDanteIONamesFromPhysicalDevice (int& receiveCount, int& transmitCount)
{
    if (! xhasDanteCapableMapping())
    {
        XLogger::Xlog (XLogLevelWarning, "XVirentolBaseDevice::XupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored");
        return;
    }

    XDeviceDanteChannels::XupdateNamesFromPhysicalDevice (*mappedPhysicalDevice, inputPoints, outputPoints, receiveCount, transmitCount);
}

bool XVirentolBaseDevice::xsetTransmitMute (bool mute, const char* operation, juce::String& message)
{
    if (! xhasDanteCapableMapping())
        return true;

    if (! XDeviceDanteChannels::XcheckRequestsAvailable (*mappedPhysicalDevice, "XVirentolBaseDevice", operation, name, message))
        return false;

    XDeviceDanteChannels::XsetTransmitMute (*mappedPhysicalDevice, outputPoints, mute);
    return true;
}

bool XVirentolBaseDevice::XpushProjectPreProcessing (QueltaResultStatus&, juce::String& message)
{
    return xsetTransmitMute (true, "XpushProjectPreProcessing", message);
}

bool XVirentolBaseDevice::XpushProjectPostProcessing (QueltaResultStatus&, juce::String& message)
{
    return xsetTransmitMute (false, "XpushProjectPostProcessing", message);
}

bool XVirentolBaseDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>&, bool, bool, juce::String& message)
{
    if (! xhasDanteCapableMapping())
        return true;

    if (! XDeviceDanteChannels::XcheckRequestsAvailable (*mappedPhysicalDevice, "XVirentolBaseDevice", "XpushProjectToPhysicalDevice",
                                                         name, message))
        return false;

    XDeviceDanteChannels::XpushNamesAndSubscriptions (*mappedPhysicalDevice, inputPoints, outputPoints);
    return true;
}

//==============================================================================
// Editors

bool XVirentolBaseDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                               juce::Array<XBaseObject*>& editors)
{
    auto* first = children.getFirst();
    const auto add = [&editors] (XBaseObject* editor)
    {
        if (editor != nullptr)
            editors.add (editor);

        return editor != nullptr;
    };

    if (dynamic_cast<XSchematicContainer*> (first) != nullptr)
    {
        panelType = QueltaEditingPanelTypeSingle;
        return add (xcreateEditor (C_schematicEditorObjectID, parent, first));
    }

    if (dynamic_cast<XControlPanelMiniContainer*> (first) != nullptr)
    {
        panelType = QueltaEditingPanelTypeSingle;
        return add (xcreateEditor (C_miniPanelEditorObjectID, parent, first));
    }

    std::function<bool (XBaseObject*)> isPage;
    int editorType = 0;

    if (dynamic_cast<XControlPanelPCContainer*> (first) != nullptr)
    {
        isPage = [] (XBaseObject* o) { return dynamic_cast<XControlPanelPCContainer*> (o) != nullptr; };
        editorType = C_pcPanelEditorObjectID;
    }
    else if (dynamic_cast<XControlPanelTouchContainer*> (first) != nullptr || dynamic_cast<XDevoziControlPanelContainer*> (first) != nullptr)
    {
        isPage = [] (XBaseObject* o)
        {
            return dynamic_cast<XControlPanelTouchContainer*> (o) != nullptr || dynamic_cast<XDevoziControlPanelContainer*> (o) != nullptr;
        };
        editorType = C_touchPanelEditorObjectID;
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XVirentolBaseDevice::XcreateObjectEditor: Not able to obtain child for device");
        panelType = QueltaEditingPanelTypeSingle;
        return false;
    }

    // Pages in display order. A gap in the orders (a page removed by hand from a file) must not
    // hide the pages after it.
    juce::Array<XBaseObject*> pages;

    for (auto* child : children)
        if (isPage (child))
            pages.add (child);

    std::stable_sort (pages.begin(), pages.end(), [] (XBaseObject* a, XBaseObject* b) { return a->displayOrder < b->displayOrder; });

    panelType = QueltaEditingPanelTypeMultiPage;
    bool okay = true;

    for (auto* page : pages)
        okay = add (xcreateEditor (editorType, parent, page)) && okay;

    return okay;
}

XBaseObject* XVirentolBaseDevice::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    if (child == nullptr || ! children.contains (child))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolBaseDevice->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    int editorType = 0;

    if (dynamic_cast<XSchematicContainer*> (child) != nullptr)
        editorType = C_schematicEditorObjectID;
    else if (dynamic_cast<XControlPanelMiniContainer*> (child) != nullptr)
        editorType = C_miniPanelEditorObjectID;
    else if (dynamic_cast<XControlPanelPCContainer*> (child) != nullptr)
        editorType = C_pcPanelEditorObjectID;
    else if (dynamic_cast<XControlPanelTouchContainer*> (child) != nullptr || dynamic_cast<XDevoziControlPanelContainer*> (child) != nullptr)
        editorType = C_touchPanelEditorObjectID;
    else if (dynamic_cast<XControlPanelWebContainer*> (child) != nullptr)
        editorType = C_webPanelEditorObjectID;
    else
    {
        XLogger::Xlog (XLogLevelError, "XVirentolBaseDevice::XcreateObjectEditorForChild: Not able to obtain child for device");
        return nullptr;
    }

    return xcreateEditor (editorType, parent, child);
}
