#pragma once

#include <functional>

#include <juce_core/juce_core.h>

class XPhysicalDevice;
class XDanteConnectionDetailDevice;

/**
    How a network-view tile opens the setup dialog of its device. The dialogs live with the
    application shell, above the tiles, so the shell installs the opener at start-up; until it
    does (views shown alone, tests of the tiles) opening logs that the dialog is not available
    and answers false.

    Message thread only.
*/
class XDeviceSetupOpener
{
public:
    /** Which dialog family a tile asks for: a maker's device (plain, with-Dante or force-Dante,
        chosen by the opener; a Dante device gets the Dante dialog), a serial adapter, or a
        device seen through Dante (the Dante device setup). */
    enum class XKind { device, serialAdapter, dante };

    /** Opens the dialog for the device; true when a dialog was shown. */
    using XOpener = std::function<bool (XPhysicalDevice* device, XKind kind)>;

    /** Installs the opener (an empty one removes it). */
    static void XsetOpener (XOpener opener);

    /** Opens the setup of device through the installed opener; without one (or for a null
        device) logs what is not available, naming caller, and answers false. */
    static bool XopenSetup (XPhysicalDevice* device, XKind kind, const juce::String& caller);

    /** How the Dante view opens the Dante device setup of a device it shows. */
    using XDanteOpener = std::function<bool (XDanteConnectionDetailDevice* device)>;

    /** Installs the Dante view's opener (an empty one removes it). */
    static void XsetDanteOpener (XDanteOpener opener);

    /** Opens the Dante device setup of device; without an opener (or for a null device) logs
        what is not available, naming caller, and answers false. */
    static bool XopenDanteSetup (XDanteConnectionDetailDevice* device, const juce::String& caller);

private:
    XDeviceSetupOpener() = delete;
};
