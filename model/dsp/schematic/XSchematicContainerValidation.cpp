#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/devices/XBaseDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"

// The module checks against the device's processor and the schematic's sampling rate. Every
// unsupported module adds its line, so the user sees all of them at once.

namespace
{
    constexpr int C_internalErrorText = 71;
    constexpr int C_moduleTypeText = 122;
    constexpr int C_notSupportedText = 123;
    constexpr int C_rateNotSupportedText = 373;
}

bool XSchematicContainer::xcheckModuleSupport (XDSPModuleComponent& module, const juce::String& processorName, bool checkRate,
                                               juce::String& message)
{
    module.valid = true;
    auto* definition = module.XgetDSPModuleDefinition();

    const auto prefix = "\"" + module.name + "\" -- " + XLiteral::XgetText (C_moduleTypeText) + "\""
                        + (definition != nullptr ? definition->description : juce::String()) + "\"";

    if (definition == nullptr || ! definition->XisModuleSupportByProcessor (processorName))
    {
        if (definition != nullptr)
            module.valid = false;

        message << prefix << XLiteral::XgetText (C_notSupportedText) << "\n";
        return false;
    }

    if (! checkRate)
        return true;

    if (! definition->XisModuleSupportSamplingRate (samplingRate))
    {
        module.valid = false;
        const auto rateName = juce::isPositiveAndBelow (samplingRate, 3) ? XSystemSetting::C_samplingRateName[samplingRate]
                                                                         : juce::String (samplingRate);
        message << prefix << XLiteral::XgetText (C_rateNotSupportedText) << rateName << "\n";
        return false;
    }

    return true;
}

bool XSchematicContainer::XvalidateDSPModules (XBaseDevice* device, XPhysicalDevice*, juce::String& message)
{
    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XvalidateDSPModules: Null device passed in. Abort!");
        message << XLiteral::XgetText (C_internalErrorText) << "SCH0007" << "\n";
        return false;
    }

    const auto processorName = device->XgetDevicePhysicalProcessorName();
    bool allSupported = true;

    for (auto* child : XgetChildren())
        if (auto* module = dynamic_cast<XDSPModuleComponent*> (child))
            allSupported = xcheckModuleSupport (*module, processorName, dspType == QueltaDSPTypeDevozi, message) && allSupported;

    return allSupported;
}

bool XSchematicContainer::XreValidateDSPModule (const juce::String& processorName, juce::String& message)
{
    bool allSupported = true;

    for (auto* child : XgetChildren())
        if (auto* module = dynamic_cast<XDSPModuleComponent*> (child))
            allSupported = xcheckModuleSupport (*module, processorName, true, message) && allSupported;

    return allSupported;
}
