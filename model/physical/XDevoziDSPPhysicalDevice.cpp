#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "foundation/XUtility.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"

const XDevoziDeviceID* XDevoziDSPPhysicalDevice::xgetDevoziIdentity() const
{
    return dynamic_cast<const XDevoziDeviceID*> (proxyIdentity);
}

int XDevoziDSPPhysicalDevice::XgetPhysicalDeviceSamplingRate() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? (int) identity->samplingRate : 0;
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalDeviceNetlistHash() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? identity->netlistHash : juce::String();
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalDeviceSchematicHash() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? identity->schematicHash : juce::String();
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalTactraConfigFileHash() const
{
    auto* identity = xgetDevoziIdentity();
    return identity != nullptr ? identity->tactraConfigHash : juce::String();
}

juce::String XDevoziDSPPhysicalDevice::XgetPhysicalDevicePresetHash (juce::uint16 presetNumber) const
{
    if (proxyIdentity == nullptr || presetNumber >= (juce::uint16) XDeviceID::C_numPresets)
        return {};

    return proxyIdentity->presetHashes[(juce::int16) presetNumber];
}

bool XDevoziDSPPhysicalDevice::XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments)
{
    if (mode == XProxyProcessingPooled)
        return xhandToProxy (command, arguments);

    auto* proxy = xgetVirentolProxy();
    return proxy != nullptr && proxy->XperformRemoteCommandWithArguments (command, arguments.begin(), arguments.size());
}

//==============================================================================
bool XDevoziDSPPhysicalDevice::XexportDeviceSchamaticAndPresetToFile (juce::File& file)
{
    const char* const prefix = "XDevoziDSPPhysicalDevice::XexportDeviceSchamaticAndPresetToFile: ";
    auto* proxy = dynamic_cast<XDevoziDSPDeviceProxy*> (deviceProxy);

    if (proxy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + juce::String ("error creating schematic. Operation aborted!"));
        return false;
    }

    auto& schematic = proxy->XgetSchematicImage();
    auto& presets = proxy->XgetPresetImage();

    // What the proxy read back was checked whole when it was read; a size no schematic has is
    // refused here too, before the copy.
    if (schematic.buffer == nullptr || schematic.bufferSize == 0 || schematic.bufferSize > XDevoziDSPDeviceProxy::C_maxSchematicSize)
    {
        XLogger::Xlog (XLogLevelError, prefix + juce::String ("cannot obtain device schematic or preset data. operation aborted!"));
        return false;
    }

    auto document = std::make_unique<XSchematicContainer>();
    juce::HeapBlock<unsigned char> copy (schematic.bufferSize);
    std::memcpy (copy.get(), schematic.buffer.get(), schematic.bufferSize);

    if (! document->XloadContainerXMLFromDataBuffer (copy.get(), schematic.bufferSize))
    {
        XLogger::Xlog (XLogLevelError, prefix + juce::String ("Error updating schamatic with current value. operation aborted!"));
        return false;
    }

    document->XsetCurrentValueFromPhysicalDevice (proxy->XgetDeviceIDValue());

    XDSPQueltaParameterID parameter;
    parameter.XsetDSPType (QueltaDSPTypeDevozi);
    parameter.XregenerateProxyKey();
    constexpr int limit = (int) XDSPDevoziPreset::C_maxTextSize;

    for (juce::uint16 p = 0; p < (juce::uint16) XDSPQueltaPreset::C_maxNumOfPresets; ++p)
    {
        if (! presets.XhasPreset (p))
            continue;

        if (p >= presets.XgetNumOfPresets())
        {
            XLogger::Xlog (XLogLevelError, "XDSPDevoziPreset->XobtainParamIDAndDateFromBuffer: Invalid preset ID:" + juce::String (p));
            continue;
        }

        juce::uint32 length = 0;
        const auto* block = presets.XgetFilledPresetBuffer (p, &length);

        if (block == nullptr || length <= XDSPDevoziPreset::C_headerSize)
            continue;

        const auto* text = block + XDSPDevoziPreset::C_headerSize;
        const int size = (int) juce::jmin (length - XDSPDevoziPreset::C_headerSize, (juce::uint32) limit);
        int offset = 0;

        while (offset < size)
        {
            const juce::uint8* target = nullptr;
            const juce::uint8* data = nullptr;
            int targetLength = 0, dataLength = 0;

            if (! XUtility::XobtainNextTargetDataPairFromBuffer (text, size, offset, target, targetLength, data, dataLength)
                || target == nullptr || targetLength <= 0)
                break;

            const auto targetText = juce::String::fromUTF8 (reinterpret_cast<const char*> (target), targetLength);
            const auto value = data != nullptr ? juce::String::fromUTF8 (reinterpret_cast<const char*> (data), dataLength).getIntValue() : 0;
            parameter.XsetDevicePhysicalID (presets.XgetDeviceID());

            if (! parameter.XdecodeParameterFromControlString (targetText))
            {
                XLogger::Xlog (XLogLevelError, "XDSPDevoziPreset->XobtainParamIDAndDateFromBuffer: Cannot decode target : " + targetText);
                parameter.XregenerateProxyKey();
                continue;
            }

            parameter.XregenerateProxyKey();
            document->XsetDataValueToPreset (p, parameter.XgetModulePermID(), parameter.XgetDSPModType(), parameter.XgetDSPChannelID(),
                                             parameter.XgetDSPAuxID(), parameter.XgetDSPParamID(), juce::var (value));
        }
    }

    document->XclearAllCardModuleFromSchematic();

    // The schematic writer writes a work file and moves it over the target only when whole.
    if (! document->XsaveSchematicXML (file, true))
    {
        XLogger::Xlog (XLogLevelError, prefix + juce::String ("Error saving schematic to file. operation aborted!"));
        return false;
    }

    return true;
}
