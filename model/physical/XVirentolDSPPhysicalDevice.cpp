#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

namespace
{
    /** Runs read with the identity, under the proxy's identity lock when there is a proxy. */
    template <typename Read>
    juce::String xreadIdentity (const XDeviceProxy* proxy, const XDeviceID* identity, Read&& read)
    {
        if (identity == nullptr)
            return {};

        if (proxy == nullptr)
            return read (*identity);

        const juce::ScopedLock lock (proxy->XgetIdentityLock());
        return read (*identity);
    }
}

juce::String XVirentolDSPPhysicalDevice::XgetPhysicalDeviceNetlistHash() const
{
    return xreadIdentity (deviceProxy, proxyIdentity, [] (const XDeviceID& identity)
    {
        auto* virentol = dynamic_cast<const XVirentolDeviceID*> (&identity);
        return virentol != nullptr ? virentol->netlistHash : juce::String();
    });
}

juce::String XVirentolDSPPhysicalDevice::XgetPhysicalDeviceSchematicHash() const
{
    return xreadIdentity (deviceProxy, proxyIdentity, [] (const XDeviceID& identity)
    {
        auto* virentol = dynamic_cast<const XVirentolDeviceID*> (&identity);
        return virentol != nullptr ? virentol->schematicHash : juce::String();
    });
}

juce::String XVirentolDSPPhysicalDevice::XgetPhysicalDevicePresetHash (juce::uint16 presetNumber) const
{
    if (presetNumber >= XDeviceID::C_numPresets)
        return {};

    return xreadIdentity (deviceProxy, proxyIdentity, [presetNumber] (const XDeviceID& identity)
    {
        return identity.presetHashes[(juce::int16) presetNumber];
    });
}

bool XVirentolDSPPhysicalDevice::XrefreshReportedImageHashes()
{
    auto* proxy = dynamic_cast<XVirentolDSPDeviceProxy*> (deviceProxy);
    return proxy != nullptr && proxy->XrefreshReportedImageHashes();
}

bool XVirentolDSPPhysicalDevice::XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments)
{
    if (mode == XProxyProcessingPooled)
        return xhandToProxy (command, arguments);

    auto* proxy = xgetVirentolProxy();
    return proxy != nullptr && proxy->XperformRemoteCommandWithArguments (command, arguments.begin(), arguments.size());
}

int XVirentolDSPPhysicalDevice::XgetProxyReadyStatus() const
{
    return deviceProxy != nullptr ? deviceProxy->XgetReadyStatus() : 0;
}

void XVirentolDSPPhysicalDevice::XsetProxyReadyStatus (int readyStatus)
{
    if (deviceProxy != nullptr)
        deviceProxy->XsetReadyStatus (readyStatus);
}

bool XVirentolDSPPhysicalDevice::XexportDeviceSchamaticAndPresetToFile (juce::File& file)
{
    const juce::String prefix ("XVirentolDSPPhysicalDevice::XexportDeviceSchamaticAndPresetToFile: ");
    auto* proxy = dynamic_cast<XVirentolDSPDeviceProxy*> (deviceProxy);

    if (proxy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "error creating schematic. Operation aborted!");
        return false;
    }

    auto& netlist = proxy->XgetNetlistImage();
    auto& presets = proxy->XgetPresetImage();
    auto& schematic = proxy->XgetSchematicImage();

    // What the proxy read back was checked whole when it was read; a size no schematic has is
    // refused here too, before the copy.
    if (schematic.buffer == nullptr || schematic.bufferSize == 0 || schematic.bufferSize > XVirentolDSPDeviceProxy::C_maxSchematicSize)
    {
        XLogger::Xlog (XLogLevelError, prefix + "cannot obtain device schematic or preset data. operation aborted!");
        return false;
    }

    auto document = std::make_unique<XSchematicContainer>();
    juce::HeapBlock<unsigned char> copy (schematic.bufferSize);
    std::memcpy (copy.get(), schematic.buffer.get(), schematic.bufferSize);

    if (! document->XloadContainerXMLFromDataBuffer (copy.get(), schematic.bufferSize))
    {
        XLogger::Xlog (XLogLevelError, prefix + "Error updating schamatic with current value. operation aborted!");
        return false;
    }

    document->XsetCurrentValueFromPhysicalDevice (proxy->XgetDeviceIDValue());

    XDSPQueltaParameterID parameter;

    for (juce::uint32 index = 0; index < XDSPVirentolPreset::C_maxNumOfValues; ++index)
    {
        auto at = index;

        if (! netlist.XobtainParamIDFromIndex (at, parameter))
            break;

        XLogger::Xlog (XLogLevelError, "Virentol DSP Parameter: Protocol Type: " + juce::String ((int) parameter.XgetDSPType())
                                           + " Devozi processor type: " + juce::String ((int) parameter.XgetDevoziProcessType())
                                           + " Protocol Target String: " + parameter.XgetControlString()
                                           + " Physical Device: " + juce::String ((juce::int64) parameter.XgetDevicePhysicalID())
                                           + " mod ID:" + juce::String ((int) parameter.XgetModulePermID())
                                           + " ->" + parameter.XgetModuleDefinitionName()
                                           + " ModType:" + juce::String ((int) parameter.XgetDSPModType())
                                           + " Ch:" + juce::String ((int) parameter.XgetDSPChannelID())
                                           + " Aux:" + juce::String ((int) parameter.XgetDSPAuxID())
                                           + " Param:" + juce::String ((int) parameter.XgetDSPParamID()));

        for (juce::uint16 p = 0; p < (juce::uint16) XDSPVirentolPreset::C_numOfCompiledPresets; ++p)
        {
            if (p >= presets.XgetNumOfPresets())
            {
                XLogger::Xlog (XLogLevelError, "XDSPVirentolPreset->XgetPresetDataValue: Invalid preset ID:" + juce::String (p));
                continue;
            }

            const auto* block = presets.xgetBlock (p);

            if (! presets.XhasPreset (p) || block == nullptr)
                continue;

            // A block may be shorter than a whole one: the bytes it lacks count as 0xFF (disabled).
            const auto* bytes = static_cast<const juce::uint8*> (block->getData());
            const size_t enableAt = XDSPVirentolPreset::C_valueEnableOffset + index;
            const size_t valueAt = XDSPVirentolPreset::C_valueOffset + 4 * (size_t) index;

            if (enableAt >= block->getSize() || bytes[enableAt] != 0 || valueAt + 4 > block->getSize())
                continue;

            const auto value = (juce::int32) juce::ByteOrder::bigEndianInt (bytes + valueAt);
            document->XsetDataValueToPreset (p, parameter.XgetModulePermID(), parameter.XgetDSPModType(), parameter.XgetDSPChannelID(),
                                             parameter.XgetDSPAuxID(), parameter.XgetDSPParamID(), juce::var ((int) value));
        }
    }

    // The schematic writer writes a work file and moves it over the target only when whole.
    if (! document->XsaveSchematicXML (file, true))
    {
        XLogger::Xlog (XLogLevelError, prefix + "Error saving schematic to file. operation aborted!");
        return false;
    }

    return true;
}
