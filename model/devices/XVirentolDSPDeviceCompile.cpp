#include "model/devices/XVirentolDSPDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"
#include "model/devices/XDeviceFailureReport.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"

// The compile of a Virentol DSP device: four new images for the mapped processor, the shared
// schematic compile that fills them, and the comparison with what the processor holds.
//
// Every false answer leaves status 2: the steps the compile of the schematic does not report
// on itself (a device that is not mapped to a processor, modules the processor does not run)
// raise it here, so a caller never sees a failed compile reported as a warning.

namespace
{
    constexpr int C_deviceQuoteMessage = 12;
    constexpr int C_notMappedMessage = 15;
    constexpr int C_noCompiledDataMessage = 68;
    constexpr int C_noDesignMessage = 69;
    constexpr int C_saveDesignMessage = 70;
    constexpr int C_internalErrorMessage = 71;

    void xfail (QueltaResultStatus& status)
    {
        XraiseResultStatus (status, QueltaResultStatusError);
    }

    /** The first schematic among the children, or null. */
    XSchematicContainer* xfindSchematic (const juce::Array<XBaseObject*>& children)
    {
        for (auto* child : children)
            if (auto* schematic = dynamic_cast<XSchematicContainer*> (child))
                return schematic;

        return nullptr;
    }

    /** Reads the whole file into the schematic image; false when it cannot be opened, is
        larger than any schematic a processor takes back or cannot be read whole. */
    bool xreadSchematicImage (const juce::File& file, XDSPQueltaSchematic& image)
    {
        juce::FileInputStream stream (file);

        if (! stream.openedOk())
            return false;

        const auto size = stream.getTotalLength();

        if (size < 0 || size > (juce::int64) XSchematicContainer::C_maxDeviceBufferSize)
        {
            XLogger::Xlog (XLogLevelError, "XVirentolDSPDevice::XgenericCompileDSPDevice: schematic file of " + juce::String (size)
                                             + " bytes refused");
            return false;
        }

        auto* buffer = image.XcreateSchematicBuffer ((juce::uint32) size);

        if (size > 0 && (buffer == nullptr || stream.read (buffer, (int) size) != (int) size))
            return false;

        image.XgenerateHash();
        return true;
    }
}

bool XVirentolDSPDevice::XcompileDevice (XDeviceIDMap&, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&,
                                         bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                         QueltaResultStatus& status)
{
    auto* processor = dynamic_cast<XVirentolDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (mappedDeviceID == 0 || processor == nullptr)
    {
        hasTarget = false;
        XraiseResultStatus (status, QueltaResultStatusWarning);
        return true;
    }

    hasTarget = true;
    targetName = processor->XhasProxy() ? processor->proxyIdentity->name : juce::String();

    auto* project = dynamic_cast<XProjectContainer*> (XgetContainerProject());

    if (project == nullptr || project->XgetPresetContainer() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDevice::XcompileDevice: no project presets for " + name);
        message << XLiteral::XgetText (C_internalErrorMessage) << "COM0001" << "\n";
        xfail (status);
        return false;
    }

    const auto deviceID = (juce::uint64) mappedDeviceID;

    netlistImage = new XDSPVirentolNetlist();
    netlistImage->XinitializeNetlistHeader (deviceID, 1);
    presetImage = new XDSPVirentolPreset();
    presetImage->XsetDeviceID (deviceID);
    schematicImage = new XDSPQueltaSchematic();
    schematicImage->XsetDeviceID (deviceID, {}, project->powerOnPreset);
    thirdPartyImage = new XDSPVirentol3rdPartyControlConfig();
    thirdPartyImage->XsetDeviceID (deviceID);

    // Only presets 0 to 69 exist on the processor; higher project presets stay behind.
    auto* presets = project->XgetPresetContainer();

    for (int p = 0; p < C_numCompiledPresets; ++p)
    {
        auto* preset = presets->XgetProjectPreset ((juce::uint16) p);

        if (preset != nullptr && preset->name.isNotEmpty())
            presetImage->XenablePreset ((juce::uint16) p, preset->name, preset->noMute);
        else
            presetImage->XclearPreset ((juce::uint16) p);
    }

    auto childList = xgetChildList();
    auto deviceName = name;

    if (! XgenericCompileDSPDevice (this, childList, deviceName, processor, netlistImage.get(), presetImage.get(),
                                    schematicImage.get(), thirdPartyImage.get(), status, message))
    {
        xreleaseImages();
        xfail (status);
        return false;
    }

    if (! processor->proxyOnline)
        return true;

    targetOnline = true;

    // Compared with what the processor holds now, not with what the last check read: one
    // restarted empty would be listed as holding this design, and then loaded anyway.
    processor->XrefreshReportedImageHashes();

    if (netlistImage->hash != processor->XgetPhysicalDeviceNetlistHash()
         || schematicImage->hash != processor->XgetPhysicalDeviceSchematicHash())
    {
        modifiedType = QueltaDSPNetlistModifiedTypeDifferent;
        return true;
    }

    presetImage->XgenerateAllHash();

    for (int p = 0; p < C_numCompiledPresets; ++p)
    {
        if (presetImage->XgetHash ((juce::uint16) p) != processor->XgetPhysicalDevicePresetHash ((juce::uint16) p))
        {
            modifiedType = QueltaDSPNetlistModifiedTypeDifferent;
            return true;
        }
    }

    modifiedType = QueltaDSPNetlistModifiedTypeSame;
    return true;
}

bool XVirentolDSPDevice::XgenericCompileDSPDevice (XBaseDevice* device, juce::Array<XBaseObject*>& children, juce::String& deviceName,
                                                   XPhysicalDevice* physicalDevice, XDSPQueltaNetlist* netlist,
                                                   XDSPQueltaPreset* presets, XDSPQueltaSchematic* schematicImage,
                                                   XDSPQuelta3rdPartyControlConfig* thirdPartyConfig,
                                                   QueltaResultStatus& status, juce::String& message)
{
    if (dynamic_cast<XVirentolDSPPhysicalDevice*> (physicalDevice) == nullptr)
    {
        message << XLiteral::XgetText (C_deviceQuoteMessage) << deviceName << XLiteral::XgetText (C_notMappedMessage) << "\n";
        xfail (status);
        return false;
    }

    // Named by the processor's ID, not the device name: a name is the user's text and must not
    // pick the path.
    const auto workFile = XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (physicalDevice->XgetProxyDeviceID())
                                                                                    + "temp_Schematic.xml");

    auto* schematic = xfindSchematic (children);

    if (schematic == nullptr)
    {
        message << XLiteral::XgetText (C_noDesignMessage) << deviceName << "\n";
        xfail (status);
        return false;
    }

    if (netlist == nullptr || presets == nullptr || schematicImage == nullptr || thirdPartyConfig == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDevice::XgenericCompileDSPDevice: an image is missing for " + deviceName);
        message << XLiteral::XgetText (C_internalErrorMessage) << "COM0001" << "\n";
        xfail (status);
        return false;
    }

    // The other devices' messages stay: the list of unsupported modules is appended.
    juce::String unsupported;

    if (! schematic->XvalidateDSPModules (device, physicalDevice, unsupported))
        return XDeviceFailureReport::XreportUnsupportedModules (status, message, deviceName, unsupported);

    if (! schematic->XcompileSchematic (device, netlist, presets, thirdPartyConfig, status, message))
    {
        xfail (status);
        return false;
    }

    if (workFile.existsAsFile())
        workFile.deleteFile();

    if (! schematic->XsaveSchematicXML (workFile, false))
    {
        workFile.deleteFile();
        message << XLiteral::XgetText (C_saveDesignMessage) << deviceName << "\n";
        xfail (status);
        return false;
    }

    if (! workFile.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XVirentolDSPDevice::XgenericCompileDSPDevice: Schematic temp file not found. Operation aborted!");
        message << XLiteral::XgetText (C_internalErrorMessage) << "DSP0001" << "\n";
        xfail (status);
        return false;
    }

    const bool read = xreadSchematicImage (workFile, *schematicImage);
    workFile.deleteFile();

    if (! read)
    {
        message << XLiteral::XgetText (C_noCompiledDataMessage) << deviceName << "\n";
        xfail (status);
        return false;
    }

    return true;
}
