#include "model/devices/XVirentolPageDevice.h"
#include "model/panels/XControlPanelContainer.h"

XVirentolPageDevice::XVirentolPageDevice (XPhysicalDevice* physicalDevice, const XKind& kindOfDevice)
    : XVirentolDevice (physicalDevice),
      kind (kindOfDevice)
{
    width = C_blockWidth;
    height = C_blockHeight;
    allowedChildElementNames = kind.allowedChildNames;
    numAllowedChildElementNames = 1;
}

XVirentolPageDevice::~XVirentolPageDevice()
{
    // An upload still running keeps its own references; these go now.
    imageList = nullptr;
    panelConfiguration = nullptr;
}

//==============================================================================
// Object and XML

void XVirentolPageDevice::XobjectInitialize()
{
    XVirentolDevice::XobjectInitialize();
    width = C_blockWidth;
    height = C_blockHeight;
}

bool XVirentolPageDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    XVirentolDevice::XloadXMLAttribute (element);
    return true;
}

bool XVirentolPageDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XVirentolPanelDeviceSteps::XwriteDeviceElement (*this, kind.elementName, stream, flag1, flag2, flag3);
}

//==============================================================================
// Editors

bool XVirentolPageDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                               juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeMultiPage;
    XVirentolPanelDeviceSteps::XcreatePageEditorsInDisplayOrder (children, kind.isPage, kind.editorObjectID, parent, editors);
    return true;
}

XBaseObject* XVirentolPageDevice::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    return XControlPanelContainer::XcreatePageEditor (children, child, kind.isPage (child), kind.editorObjectID, parent, kind.className);
}

//==============================================================================
// Save and compile

void XVirentolPageDevice::XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                    XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes)
{
    // Only the bindings matter here; a save never fails on them.
    auto status = QueltaResultStatusOkay;
    juce::String message;
    XVirentolPanelDeviceSteps::XcompilePages (children, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message);
}

bool XVirentolPageDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String&)
{
    status = QueltaResultStatusOkay;
    return true;
}

bool XVirentolPageDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                          XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                          QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                          QueltaResultStatus& status)
{
    return XVirentolPanelDeviceSteps::XcompilePageDevice (*this, kind.isPanel (mappedPhysicalDevice),
                                                          imageList, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, hasTarget,
                                                          targetName, targetOnline, modifiedType, message, status);
}

//==============================================================================
// Push

bool XVirentolPageDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                        juce::String& message)
{
    return XVirentolPanelDeviceSteps::XpushPages (*this, kind.push, panelConfiguration, imageList.get(),
                                                  [this]
                                                  {
                                                      panelConfiguration = nullptr;

                                                      if (! kind.keepsImagesAfterPush)
                                                          imageList = nullptr;
                                                  },
                                                  watchList, skipDante, message);
}
