#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "foundation/text/XLiteral.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/devices/XPanelDeviceUpload.h"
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
