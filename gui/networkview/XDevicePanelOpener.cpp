#include "gui/networkview/XDevicePanelOpener.h"

#include "foundation/XLogger.h"
#include "gui/networkview/tiles/XNVDeviceFacts.h"
#include "gui/panels/XBaseTitleBarPanel.h"
#include "model/core/XBaseObject.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    XDevicePanelOpener::XSimpleOpener& opener()
    {
        static XDevicePanelOpener::XSimpleOpener installed;
        return installed;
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
