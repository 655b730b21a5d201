#include "model/devices/XVirentolDSPDevice.h"
#include "foundation/text/XLiteral.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"

// The push of a Virentol DSP device: the four compiled images and the device name go to the
// processor's proxy as one command, which loads them on a proxy thread; the device lets go of
// its images at once (the command's arguments hold their own references).

namespace
{
    constexpr int C_deviceQuoteMessage = 12;
    constexpr int C_notMappedMessage = 15;
    constexpr int C_loadNetlistMessage = 67;
    constexpr int C_noCompiledDataMessage = 68;
    constexpr int C_noDesignMessage = 69;

    void xnotMapped (juce::String& message, const juce::String& deviceName)
    {
        message << XLiteral::XgetText (C_deviceQuoteMessage) << deviceName << XLiteral::XgetText (C_notMappedMessage) << "\n";
    }

    /** A reference-counted image as a command argument (null stays a void var). */
    juce::var ximageArgument (juce::ReferenceCountedObject* image)
    {
        return image != nullptr ? juce::var (image) : juce::var();
    }
}

bool XVirentolDSPDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                                       juce::String& message)
{
    if (mappedDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        xreleaseImages();
        xnotMapped (message, name);
        return false;
    }

    auto childList = xgetChildList();
    auto deviceName = name;
    const bool pushed = XgenericPushProjectToPhysicalDevice (deviceName, childList, mappedPhysicalDevice, netlistImage.get(),
                                                             presetImage.get(), schematicImage.get(), thirdPartyImage.get(),
                                                             watchList, loadDesign, message);

    // Every push needs a new compile, whatever became of this one.
    xreleaseImages();

    if (! pushed)
        return false;

    // The Dante names follow the design; what they answer does not undo the loaded images.
    XDevoziBaseDevice::XpushProjectToPhysicalDevice (watchList, loadDesign, skipDante, message);
    return true;
}

bool XVirentolDSPDevice::XgenericPushProjectToPhysicalDevice (juce::String& deviceName, juce::Array<XBaseObject*>& children,
                                                              XPhysicalDevice* physicalDevice, XDSPQueltaNetlist* netlist,
                                                              XDSPQueltaPreset* presets, XDSPQueltaSchematic* schematicImage,
                                                              XDSPQuelta3rdPartyControlConfig* thirdPartyConfig,
                                                              juce::Array<XPhysicalDevice*>& watchList, bool full,
                                                              juce::String& message)
{
    auto* processor = dynamic_cast<XVirentolDSPPhysicalDevice*> (physicalDevice);

    if (processor == nullptr)
    {
        xnotMapped (message, deviceName);
        return false;
    }

    if (netlist == nullptr || presets == nullptr || schematicImage == nullptr || thirdPartyConfig == nullptr)
    {
        message << XLiteral::XgetText (C_noCompiledDataMessage) << deviceName << "\n";
        return false;
    }

    bool hasSchematic = false;

    for (auto* child : children)
        hasSchematic = hasSchematic || dynamic_cast<XSchematicContainer*> (child) != nullptr;

    if (! hasSchematic)
    {
        message << XLiteral::XgetText (C_noDesignMessage) << deviceName << "\n";
        return false;
    }

    // Watched even when the command is not taken: the caller follows what it asked for.
    watchList.add (processor);

    const juce::Array<juce::var> arguments { ximageArgument (netlist), ximageArgument (schematicImage), ximageArgument (presets),
                                             ximageArgument (thirdPartyConfig), juce::var (deviceName) };
    const auto command = full ? XProxyCommandForceLoadDSPImages : XProxyCommandLoadDSPImages;

    // Not ready until the proxy reports that the load has ended; marked before the hand-over,
    // since the load may end before this thread gets back here.
    const int before = processor->XgetProxyReadyStatus();
    const int deviceBefore = processor->status;
    processor->status = QueltaDeviceReadyNoConfiguration;

    if (before != QueltaDeviceReadyNoConfiguration)
        processor->XsetProxyReadyStatus (QueltaDeviceReadyNoConfiguration);

    if (! processor->XstartDSPCommand (XProxyProcessingPooled, command, arguments))
    {
        processor->status = deviceBefore;

        if (before != QueltaDeviceReadyNoConfiguration)
            processor->XsetProxyReadyStatus (before);

        message << XLiteral::XgetText (C_loadNetlistMessage) << deviceName << "\n";
        return false;
    }

    return true;
}
