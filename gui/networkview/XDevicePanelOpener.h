#pragma once

#include <functional>
#include <memory>

#include <juce_core/juce_core.h>

class XBaseObject;
class XBaseTitleBarPanel;
class XPhysicalDevice;
struct XNVDeviceFacts;

/**
    How the network view builds the simple control panel of a device with a fixed panel: the
    hardware page of a KPL I/O box, or the page every Marvessa processor of fixed design shares;
    and the panel that shows the design a processor runs (its schematic, read back from the
    device), where a double-click on a module opens its parameter page. The panel classes live
    with the application shell, above the network view, so the shell installs the openers at
    start-up; until it does (views shown alone, tests of the tiles) no tile offers such a panel
    and a request logs that none is available.

    Message thread only.

    @see XNetworkViewPanel, XDeviceSetupOpener
*/
class XDevicePanelOpener
{
public:
    /** An open simple panel and what it is built from: the device model made from the
        device's definition, the page (a control-panel container) and the panel showing it.
        Members go in reverse order: the panel first, then its page, then the model. */
    struct XSimplePanel
    {
        std::unique_ptr<XBaseObject> deviceModel;
        std::unique_ptr<XBaseObject> page;
        std::unique_ptr<XBaseTitleBarPanel> panel;

        XSimplePanel();
        XSimplePanel (XSimplePanel&&) noexcept;
        XSimplePanel& operator= (XSimplePanel&&) noexcept;
        ~XSimplePanel();

        bool XisOpen() const noexcept           { return panel != nullptr; }
    };

    /** Builds the simple panel of device (not yet shown, sized for its page, titled); an
        empty answer when the device's model has no such panel or the page cannot be built. */
    using XSimpleOpener = std::function<XSimplePanel (XPhysicalDevice& device)>;

    /** Installs the opener (an empty one removes it). */
    static void XsetSimpleOpener (XSimpleOpener opener);

    /** True while an opener is installed. */
    static bool XhasSimpleOpener();

    /** True when the network view opens a simple panel for the device: an opener is installed
        and the device is a KPL I/O box or a Marvessa processor of fixed design. */
    static bool XhasSimplePanel (const XNVDeviceFacts& facts);

    /** True for a Marvessa processor of fixed design (its definition has FIXED_ARCHI). */
    static bool XisFixedMarvessa (const XNVDeviceFacts& facts);

    /** Builds the simple panel of device through the installed opener; without one (or when the
        opener builds nothing) logs why, naming caller, and answers an empty panel. */
    static XSimplePanel XopenSimplePanel (XPhysicalDevice& device, const juce::String& caller);

    //==============================================================================
    /** Builds the panel that shows a processor's design: the schematic editor on schematic (an
        XSchematicContainer the caller keeps alive longer than the panel), told the device's
        model and processor names, without drag and drop, in a title-bar panel not yet shown. */
    using XDesignOpener = std::function<std::unique_ptr<XBaseTitleBarPanel> (XBaseObject& schematic, const juce::String& modelName,
                                                                             const juce::String& processorName)>;

    /** Installs the design opener (an empty one removes it). */
    static void XsetDesignOpener (XDesignOpener opener);

    /** True while a design opener is installed. */
    static bool XhasDesignOpener();

    /** True for a processor that runs a design of its own: a Devozi or Virentol DSP processor
        other than the K7 models (their own processor panel) and the KPL I/O boxes (their simple
        panel), or a Marvessa processor not of fixed design. */
    static bool XrunsDesign (const XNVDeviceFacts& facts);

    /** True when the network view opens the design panel for the device: a design opener is
        installed and the device runs a design. */
    static bool XhasDesignPanel (const XNVDeviceFacts& facts);

    /** What the device's proxy read back of the design it runs: the schematic file of a Devozi or
        Virentol processor, the design description (JSON) of a Marvessa one. */
    struct XReadBackDesign
    {
        juce::MemoryBlock data;
        bool awDescription = false;     ///< a Marvessa design description, not a schematic file
    };

    /** A copy of the design the device's proxy holds; empty data when it holds none (not read
        yet, an empty processor) or the device runs no design. */
    static XReadBackDesign XgetReadBackDesign (const XNVDeviceFacts& facts);

    /** True when the device runs a design and its proxy holds what it read back of it. */
    static bool XholdsReadBackDesign (const XNVDeviceFacts& facts);

    /** Builds the design panel for schematic through the installed opener; null (logged, naming
        caller) without one or when it builds nothing. */
    static std::unique_ptr<XBaseTitleBarPanel> XopenDesignPanel (XBaseObject& schematic, const juce::String& modelName,
                                                                 const juce::String& processorName, const juce::String& caller);

    /** The network-view IDs of the tiles whose devices have a simple panel. */
    static constexpr int C_kplIOTile = 410012;
    static constexpr int C_marvessaTile = 410013;

private:
    XDevicePanelOpener() = delete;
};
