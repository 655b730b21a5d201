#include "gui/devices/XDeviceGUIComponent.h"
#include "foundation/XFastCast.h"

#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"
#include "network/proxy/XDeviceProxy.h"

XDeviceGUIComponent::XDeviceGUIComponent (XComponent* modelToShow)
    : XGUICardConnectivityComponent (modelToShow)
{
    namePosition = 1;
    inputSide = 3;
    outputSide = 4;
    leftOffset = 3;
    topOffset = 35;
    pointStyle = 0;
    baseMinimumWidth = 100;
    baseMinimumHeight = 70;
    minimumWidth = 100;
    maximumWidth = 300;
    minimumHeight = 70;
    maximumHeight = 800;
    extraHeight = 0;
}

XDeviceGUIComponent::~XDeviceGUIComponent()
{
    importCandidates.clear();
    cardMatchFlags.clear();
    mappingCandidates.clear();
    associableDSPDevices.clear();
}

XBaseDevice* XDeviceGUIComponent::XgetDeviceModel() const noexcept
{
    return XfastCast<XBaseDevice> (model);
}

//==============================================================================
void XDeviceGUIComponent::xupdateExtraHeight()
{
    if (auto* device = XgetDeviceModel())
        extraHeight = reservedHeight
                      + (device->XisSupportConfigMapping() && device->XisSupportControlMapping() ? 10 : 0);
}

void XDeviceGUIComponent::XobjectInitialize()
{
    xupdateExtraHeight();
    XGUICardConnectivityComponent::XobjectInitialize();
    labelColour = juce::Colours::black;

    if (auto* device = XgetDeviceModel(); device != nullptr && showIcon)
        xloadIcon (device->XgetDeviceImageName());

    borderColour = juce::Colours::black;
    baseColour = XGUIConstant::C_deviceDefaultBaseColour;
    mappingIndication = true;
}

void XDeviceGUIComponent::XobtainDataFromModel()
{
    xupdateExtraHeight();
    XGUICardConnectivityComponent::XobtainDataFromModel();
}

//==============================================================================
bool XDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu == nullptr || operatingMode == QueltaGUIOperatingModeControl || ! dragAndDrop)
        return true;

    menu->addItem (C_copyItemID, XLabelText::XgetText (87), true, false);
    menu->addItem (C_deleteItemID, XLabelText::XgetText (89), true, false);
    menu->addSeparator();
    menu->addItem (C_moveToTopItemID, XLabelText::XgetText (438), true, false);
    menu->addItem (C_moveToBackItemID, XLabelText::XgetText (439), true, false);
    return true;
}

void XDeviceGUIComponent::XperformPopupAction (int id)
{
    switch (id)
    {
        case C_deleteItemID:
            XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); });
            return;
        case C_copyItemID:
            XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentCopyRequestHandler(); });
            return;
        case C_moveToTopItemID:
            XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToTopRequestHandler(); });
            return;
        case C_moveToBackItemID:
            XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToBackRequestHandler(); });
            return;
        default:
            XGUICardConnectivityComponent::XperformPopupAction (id);
            return;
    }
}

//==============================================================================
juce::Array<XDeviceGUIComponent::XMappingLine> XDeviceGUIComponent::XgetMappingLines (bool& drawnMappable)
{
    drawnMappable = false;
    juce::Array<XMappingLine> lines;
    auto* device = XgetDeviceModel();

    if (moveResizeInProgress || device == nullptr)
        return lines;

    const auto configMapping = device->XisSupportConfigMapping();
    const auto controlMapping = device->XisSupportControlMapping();
    auto mapped = false;

    if (mappingIndication)
    {
        mapped = device->mappedDeviceID != 0 && device->mappedPhysicalDevice != nullptr;
        drawnMappable = configMapping && ! mapped;
    }

    const auto H = getHeight();
    auto lineTop = H - 15;

    if (configMapping)
    {
        juce::String mac;

        if (mapped)
            if (auto* proxy = device->mappedPhysicalDevice->XgetDeviceProxy())
                mac = XUtility::XconvertMacAddressToString (proxy->XgetDeviceMacAddress());

        lines.add ({ "Mac : " + (mapped ? mac : juce::String ("Not Mapped")),
                     mapped ? juce::Colours::grey : juce::Colours::brown, H - 15 });
        lineTop = H - 25;
    }

    if (controlMapping)
    {
        const auto ipSet = device->controlIP.isNotEmpty();
        lines.add ({ "Control IP : " + (ipSet ? device->controlIP : juce::String ("Not Defined")),
                     ipSet ? juce::Colours::grey : juce::Colours::brown, lineTop });
    }

    return lines;
}

void XDeviceGUIComponent::paint (juce::Graphics& g)
{
    auto drawnMappable = false;
    const auto lines = XgetMappingLines (drawnMappable);

    if (! moveResizeInProgress && XgetDeviceModel() != nullptr)
        paintDevice = mappingIndication ? drawnMappable : XgetDeviceModel()->XisSupportConfigMapping();

    const auto savedBase = baseColour;

    if (drawnMappable)
        baseColour = XGUIConstant::C_deviceMappableBaseColour.withAlpha ((juce::uint8) 0x99);

    XGUICardConnectivityComponent::paint (g);
    baseColour = savedBase;

    if (lines.isEmpty())
        return;

    g.setFont (juce::Font (XLookAndFeel::C_fontSizeSmall));

    for (const auto& line : lines)
    {
        g.setColour (line.colour);
        g.drawText (line.text, 0, line.top, getWidth(), 15, juce::Justification::centred, true);
    }
}

//==============================================================================
XDeviceGUIComponent::XPhysicalDeviceSummary XDeviceGUIComponent::XdescribePhysicalDevice (juce::int64 deviceID)
{
    XPhysicalDeviceSummary summary;
    auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice (deviceID);

    if (physical == nullptr)
        return summary;

    summary.registered = true;
    auto* proxy = physical->XgetDeviceProxy();

    {
        // The proxy's identity is read under its lock; a device without proxy keeps the last
        // identity it had.
        std::unique_ptr<juce::ScopedLock> identityLock;

        if (proxy != nullptr)
            identityLock = std::make_unique<juce::ScopedLock> (proxy->XgetIdentityLock());

        if (physical->proxyIdentity != nullptr)
        {
            summary.name = physical->proxyIdentity->name;
            summary.modelName = physical->proxyIdentity->modelName;
        }
    }

    if (proxy == nullptr)
    {
        summary.online = physical->proxyOnline;
        return summary;
    }

    summary.mac = XUtility::XconvertMacAddressToString (proxy->XgetDeviceMacAddress());
    summary.online = proxy->XisProxyOnline();
    return summary;
}

juce::StringArray XDeviceGUIComponent::XgetMappingModelNames (XBaseDevice& device)
{
    if (auto* devozi = XfastCast<XDevoziBaseDevice> (&device))
        if (auto* definition = devozi->XgetDeviceDefinition(); definition != nullptr && ! definition->seriesModels.isEmpty())
            return definition->seriesModels;

    return juce::StringArray (device.XgetDevicePhysicalModelName());
}

bool XDeviceGUIComponent::XcollectMappingCandidates (const juce::StringArray& modelNames)
{
    mappingCandidates.clear();
    cardMatchFlags.clear();
    auto found = false;

    for (const auto& name : modelNames)
        found = XPhysicalDeviceManager::XgetInstance().XgetDeviceListForModel (name, mappingCandidates) || found;

    return found;
}

XProjectContainer* XDeviceGUIComponent::XfindProject (XBaseObject* object)
{
    for (auto* step = object; step != nullptr; step = step->parent)
        if (auto* project = XfastCast<XProjectContainer> (step))
            return project;

    return nullptr;
}

bool XDeviceGUIComponent::XisMapped (const XBaseDevice& device) noexcept
{
    return device.mappedDeviceID != 0 && device.mappedPhysicalDevice != nullptr;
}
