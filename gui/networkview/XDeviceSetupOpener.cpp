#include "gui/networkview/XDeviceSetupOpener.h"

#include "foundation/XLogger.h"

namespace
{
    XDeviceSetupOpener::XOpener& opener()
    {
        static XDeviceSetupOpener::XOpener installed;
        return installed;
    }

    XDeviceSetupOpener::XDanteOpener& danteOpener()
    {
        static XDeviceSetupOpener::XDanteOpener installed;
        return installed;
    }
}

void XDeviceSetupOpener::XsetOpener (XOpener newOpener)
{
    opener() = std::move (newOpener);
}

bool XDeviceSetupOpener::XopenSetup (XPhysicalDevice* device, XKind kind, const juce::String& caller)
{
    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelWarning, caller + "->XperformPopupAction : the tile has no device to set up");
        return false;
    }

    if (! opener())
    {
        XLogger::Xlog (XLogLevelWarning, caller + "->XperformPopupAction : the device setup dialog is not available in this version");
        return false;
    }

    return opener() (device, kind);
}

void XDeviceSetupOpener::XsetDanteOpener (XDanteOpener newOpener)
{
    danteOpener() = std::move (newOpener);
}

bool XDeviceSetupOpener::XopenDanteSetup (XDanteConnectionDetailDevice* device, const juce::String& caller)
{
    if (device == nullptr || ! danteOpener())
    {
        XLogger::Xlog (XLogLevelWarning, caller + "->XperformPopupAction : Dante Device Setup is not available in this version");
        return false;
    }

    return danteOpener() (device);
}
