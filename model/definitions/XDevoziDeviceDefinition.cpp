#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XDeviceDefinitionAttributes.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "foundation/XLogger.h"

const char* const XDevoziDeviceDefinition::C_noProcessorString = "NO_PROCESSOR";
const juce::Array<int> XDevoziDeviceDefinition::C_emptySamplingArray;

int XDevoziDeviceDefinition::XparseFirmwareType (const juce::String& text) noexcept
{
    if (text == "Virentol_img")  return QueltaFirmwareTypeVirentolImg;
    if (text == "Virentol_zip")  return QueltaFirmwareTypeVirentolZip;
    if (text == "Android_zip")   return QueltaFirmwareTypeAndroidZip;
    if (text == "Devozi_xfw")    return QueltaFirmwareTypeDevoziXfw;
    return QueltaFirmwareTypeNone;
}

const juce::Array<int>& XDevoziDeviceDefinition::XgetSupportedSamplingRates() const noexcept
{
    return processor != nullptr ? processor->samplingRates : C_emptySamplingArray;
}

unsigned int XDevoziDeviceDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XCardBasedDeviceDefinition::XloadXML (element);

    if (element == nullptr || id == 0)
        return 0;

    auto read16 = [element] (const char* attribute) { return (juce::uint16) XreadInt (*element, attribute); };

    XDeviceDefinitionAttributes::xreadShared (*this, *element);
    networkGPIOAvailable = XreadFlag (*element, "NETWORK_GPIO_AVAILABLE");
    networkLogicCardName = XreadText (*element, "NETWORK_LOGIC_TYPE");
    networkVoltageCardName = XreadText (*element, "NETWORK_VOLTAGE_TYPE");
    seriesModels = XsplitCardList (XreadText (*element, "SERIES_MODEL"));
    maxHWMicPreChannels = read16 ("MAX_HW_MIC_PRE_CHNL");
    maxHWLogicOutChannels = read16 ("MAX_HW_LOGIC_OUT_CHNL");
    maxHWChannels = read16 ("MAX_HW_CHNL");
    maxSysChannels = read16 ("MAX_SYS_CHNL");
    maxCPUChannels = read16 ("MAX_CPU_CHNL");
    maxAnalogIn = read16 ("MAX_ANALOG_IN");
    maxAnalogOut = read16 ("MAX_ANALOG_OUT");
    maxPhantom = read16 ("MAX_PHANTOM");
    scheduler = XreadFlag (*element, "SCHEDULER");
    controller = XreadFlag (*element, "CONTROLLER");
    can = XreadFlag (*element, "CAN");
    presetTrigger = XreadFlag (*element, "PRESET_TRIGGER");
    networkRecovery = XreadFlag (*element, "ZOROR_RECOVERY");

    // A reload resolves both references afresh, so they always follow the element last read.
    deviceModel = XDeviceDefinitionAttributes::xresolveDeviceModel (modelID, definitionID, "XDevoziDeviceDefinition");

    processor = nullptr;

    if (processorName.isNotEmpty())
    {
        processor = dynamic_cast<const XDeviceProcessorDefinition*> (XDefinitionLibraryManager::XgetDefinition (processorName));

        if (processor == nullptr)
            XLogger::Xlog (XLogLevelWarning, "XDevoziDeviceDefinition->XloadXML: cannot locate Device Processor for device. Processor="
                                               + processorName);
    }

    return id;
}
