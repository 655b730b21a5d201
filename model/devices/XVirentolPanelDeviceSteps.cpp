#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/devices/XDeviceFailureReport.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/identities/device/XDeviceID.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"

#include <algorithm>

bool XVirentolPanelDeviceSteps::XfindTarget (const XBaseDevice& device, bool isTargetClass, bool& hasTarget,
                                             juce::String& targetName, QueltaResultStatus& status)
{
    auto* physical = device.mappedPhysicalDevice;

    if (device.mappedDeviceID == 0 || physical == nullptr || ! isTargetClass)
    {
        hasTarget = false;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return false;
    }

    hasTarget = true;
    targetName = physical->XhasProxy() ? physical->proxyIdentity->name : juce::String();
    return true;
}

bool XVirentolPanelDeviceSteps::XcompilePageDevice (XDevoziBaseDevice& device, bool isTargetClass, XVirentolPanelImageConfig::Ptr& imageList,
                                                    XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                    XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes, bool& hasTarget,
                                                    juce::String& targetName, bool& targetOnline,
                                                    QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                                    QueltaResultStatus& status)
{
    if (! XfindTarget (device, isTargetClass, hasTarget, targetName, status))
        return true;

    imageList = new XVirentolPanelImageConfig();
    imageList->deviceID = (juce::uint64) device.mappedDeviceID;
    modifiedType = QueltaDSPNetlistModifiedTypeNotCompared;
    const int messageLength = message.length();
    const auto& pages = device.XgetChildren();

    if (! XcompilePages (pages, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message))
        return XDeviceFailureReport::XreportFailure (status, message, messageLength, XDeviceFailureReport::C_compileCode);

    // Both panels show their pages' images, so the images travel with the configuration.
    XVirentolPCDevice::XgenericGenerateImageList (pages, imageList.get(), status, message);

    targetOnline = XisTargetOnline (*device.mappedPhysicalDevice);
    return true;
}

bool XVirentolPanelDeviceSteps::XwriteDeviceElement (XCardConnectivityComponent& device, const juce::String& elementName,
                                                     juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + elementName)
        && device.XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + elementName + ">");
}

bool XVirentolPanelDeviceSteps::XisTargetOnline (const XPhysicalDevice& physicalDevice)
{
    if (auto* proxy = physicalDevice.XgetDeviceProxy())
        return proxy->XisProxyOnline();

    return physicalDevice.proxyOnline;
}

bool XVirentolPanelDeviceSteps::XcompilePages (const juce::OwnedArray<XBaseObject>& documents, XDeviceIDMap& deviceIDs,
                                               XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                               XDSPTypeMap& dspTypes, QueltaResultStatus& status, juce::String& message)
{
    for (auto* document : documents)
        if (auto* page = dynamic_cast<XControlPanelContainer*> (document))
            if (! page->XcompilePanel (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message))
                return false;

    return true;
}

void XVirentolPanelDeviceSteps::XcreatePageEditorsInDisplayOrder (const juce::OwnedArray<XBaseObject>& documents,
                                                                  const std::function<bool (XBaseObject*)>& isPage, int editorType,
                                                                  XBaseObject* parent, juce::Array<XBaseObject*>& editors)
{
    std::vector<XBaseObject*> pages;

    for (auto* document : documents)
        if (document != nullptr && isPage (document))
            pages.push_back (document);

    std::stable_sort (pages.begin(), pages.end(),
                      [] (const XBaseObject* a, const XBaseObject* b) { return a->displayOrder < b->displayOrder; });

    for (auto* page : pages)
        if (auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) editorType, parent, dynamic_cast<XBaseContainer*> (page)))
            editors.add (editor);
}

bool XVirentolPanelDeviceSteps::XpushPages (XDevoziBaseDevice& device, const XPagePush& push, XVirentolPanelConfig::Ptr& configuration,
                                            XVirentolPanelImageConfig* imageList, const std::function<void()>& dropImages,
                                            juce::Array<XPhysicalDevice*>& watchList, bool skipDante, juce::String& message)
{
    if (device.mappedDeviceID == 0 || device.mappedPhysicalDevice == nullptr)
    {
        message << XLiteral::XgetText (12) << device.name << XLiteral::XgetText (15) << "\n";
        return false;
    }

    configuration = new XVirentolPanelConfig();
    configuration->deviceID = (juce::uint64) device.mappedDeviceID;

    const auto deviceFile = XPanelDeviceUpload::XgetDeviceFile (device.mappedDeviceID, push.deviceFileName);
    bool readFailed = false;

    if (! XPanelDeviceUpload::XwriteAndReadBack (device, *configuration, deviceFile, "temp_PanelDevice.xml", C_pageDeviceFileType,
                                                 false, push.secondWriterFlag, true, push.logPrefix, readFailed))
    {
        dropImages();
        message << XLiteral::XgetText (readFailed ? 68 : 74) << device.name << "\n";
        return false;
    }

    const bool pushed = push.handOver (device.name, device.mappedPhysicalDevice, configuration.get(), imageList, watchList, message);
    dropImages();

    if (! pushed)
        return false;

    device.XDevoziBaseDevice::XpushProjectToPhysicalDevice (watchList, false, skipDante, message);
    return true;
}
