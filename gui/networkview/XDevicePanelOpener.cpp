#include "gui/networkview/XDevicePanelOpener.h"

#include "foundation/XLogger.h"
#include "gui/networkview/tiles/XNVDeviceFacts.h"
#include "gui/panels/XBaseTitleBarPanel.h"
#include "model/core/XBaseObject.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "model/physical/XMarvessaDSPPhysicalDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XMarvessaDSPDeviceProxy.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"

namespace
{
    XDevicePanelOpener::XSimpleOpener& opener()
    {
        static XDevicePanelOpener::XSimpleOpener installed;
        return installed;
    }

    XDevicePanelOpener::XDesignOpener& designOpener()
    {
        static XDevicePanelOpener::XDesignOpener installed;
        return installed;
    }

    /** The larger of the bounds the readers of the images allow. */
    constexpr juce::uint32 C_maxDesignSize = 16u * 1024u * 1024u;

    juce::MemoryBlock xcopyImage (const XDSPQueltaSchematic& image)
    {
        if (image.buffer == nullptr || image.bufferSize == 0 || image.bufferSize > C_maxDesignSize)
            return {};

        return { image.buffer.get(), (size_t) image.bufferSize };
    }
}

XDevicePanelOpener::XSimplePanel::XSimplePanel() = default;
XDevicePanelOpener::XSimplePanel::XSimplePanel (XSimplePanel&&) noexcept = default;
XDevicePanelOpener::XSimplePanel& XDevicePanelOpener::XSimplePanel::operator= (XSimplePanel&&) noexcept = default;

XDevicePanelOpener::XSimplePanel::~XSimplePanel()
{
    // The panel's display refers to the page, and the page's controls to the model.
    panel.reset();
    page.reset();
    deviceModel.reset();
}

void XDevicePanelOpener::XsetSimpleOpener (XSimpleOpener newOpener)
{
    opener() = std::move (newOpener);
}

bool XDevicePanelOpener::XhasSimpleOpener()
{
    return static_cast<bool> (opener());
}

bool XDevicePanelOpener::XisFixedMarvessa (const XNVDeviceFacts& facts)
{
    return facts.XisTileOf (C_marvessaTile) && facts.definition != nullptr && facts.definition->fixedArchitecture;
}

bool XDevicePanelOpener::XhasSimplePanel (const XNVDeviceFacts& facts)
{
    if (! XhasSimpleOpener() || facts.definition == nullptr)
        return false;

    return facts.XisTileOf (C_kplIOTile) || XisFixedMarvessa (facts);
}

XDevicePanelOpener::XSimplePanel XDevicePanelOpener::XopenSimplePanel (XPhysicalDevice& device, const juce::String& caller)
{
    if (! XhasSimpleOpener())
    {
        XLogger::Xlog (XLogLevelWarning, caller + " : the device control panel is not available in this version");
        return {};
    }

    auto built = opener() (device);

    if (! built.XisOpen())
        XLogger::Xlog (XLogLevelWarning, caller + " : no control panel could be built for " + device.name.quoted());

    return built;
}

//==============================================================================
void XDevicePanelOpener::XsetDesignOpener (XDesignOpener newOpener)
{
    designOpener() = std::move (newOpener);
}

bool XDevicePanelOpener::XhasDesignOpener()
{
    return static_cast<bool> (designOpener());
}

bool XDevicePanelOpener::XrunsDesign (const XNVDeviceFacts& facts)
{
    if (facts.device == nullptr || facts.definition == nullptr)
        return false;

    if (dynamic_cast<XMarvessaDSPPhysicalDevice*> (facts.device) != nullptr)
        return facts.XisTileOf (C_marvessaTile) && ! facts.definition->fixedArchitecture;

    if (XNetworkViewPanel::XisK7PanelModel (facts.definition->definitionID)
        || dynamic_cast<XDevoziKPLIOPhysicalDevice*> (facts.device) != nullptr)
        return false;

    return dynamic_cast<XDevoziDSPPhysicalDevice*> (facts.device) != nullptr
        || dynamic_cast<XVirentolDSPPhysicalDevice*> (facts.device) != nullptr;
}

bool XDevicePanelOpener::XhasDesignPanel (const XNVDeviceFacts& facts)
{
    return XhasDesignOpener() && XrunsDesign (facts);
}

XDevicePanelOpener::XReadBackDesign XDevicePanelOpener::XgetReadBackDesign (const XNVDeviceFacts& facts)
{
    XReadBackDesign design;

    if (! XrunsDesign (facts))
        return design;

    // The images are replaced only by a full read or an upload, which end before the device
    // reports ready again; the copy is what the panel works on from then on.
    if (auto* marvessa = dynamic_cast<XMarvessaDSPDeviceProxy*> (facts.proxy))
    {
        design.data = xcopyImage (marvessa->XgetSchematicImage());
        design.awDescription = true;
    }
    else if (auto* devozi = dynamic_cast<XDevoziDSPDeviceProxy*> (facts.proxy))
    {
        design.data = xcopyImage (devozi->XgetSchematicImage());
    }
    else if (auto* virentol = dynamic_cast<XVirentolDSPDeviceProxy*> (facts.proxy))
    {
        design.data = xcopyImage (virentol->XgetSchematicImage());
    }

    return design;
}

bool XDevicePanelOpener::XholdsReadBackDesign (const XNVDeviceFacts& facts)
{
    if (! XrunsDesign (facts))
        return false;

    const XDSPQueltaSchematic* image = nullptr;

    if (auto* marvessa = dynamic_cast<XMarvessaDSPDeviceProxy*> (facts.proxy))
        image = &marvessa->XgetSchematicImage();
    else if (auto* devozi = dynamic_cast<XDevoziDSPDeviceProxy*> (facts.proxy))
        image = &devozi->XgetSchematicImage();
    else if (auto* virentol = dynamic_cast<XVirentolDSPDeviceProxy*> (facts.proxy))
        image = &virentol->XgetSchematicImage();

    return image != nullptr && image->buffer != nullptr && image->bufferSize > 0 && image->bufferSize <= C_maxDesignSize;
}

std::unique_ptr<XBaseTitleBarPanel> XDevicePanelOpener::XopenDesignPanel (XBaseObject& schematic, const juce::String& modelName,
                                                                          const juce::String& processorName, const juce::String& caller)
{
    if (! XhasDesignOpener())
    {
        XLogger::Xlog (XLogLevelWarning, caller + " : the design panel is not available in this version");
        return {};
    }

    auto panel = designOpener() (schematic, modelName, processorName);

    if (panel == nullptr)
        XLogger::Xlog (XLogLevelWarning, caller + " : no design panel could be built for " + modelName.quoted());

    return panel;
}
