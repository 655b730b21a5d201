#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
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

    processorName = element->hasAttribute ("PROCESSOR") ? XreadText (*element, "PROCESSOR")
                                                        : juce::String (C_noProcessorString);
    networkGPIOAvailable = XreadFlag (*element, "NETWORK_GPIO_AVAILABLE");
    networkLogicCardName = XreadText (*element, "NETWORK_LOGIC_TYPE");
    networkVoltageCardName = XreadText (*element, "NETWORK_VOLTAGE_TYPE");
    seriesModels = XsplitCardList (XreadText (*element, "SERIES_MODEL"));
    defaultChild = XreadText (*element, "CHILD");
    numInputs = read16 ("NUM_IN");
    numOutputs = read16 ("NUM_OUT");
    numNetworkInputs = read16 ("NUM_NET_IN");
    numNetworkOutputs = read16 ("NUM_NET_OUT");
    numLogicInputs = read16 ("NUM_LOG_IN");
    numLogicOutputs = read16 ("NUM_LOG_OUT");
    maxHWMicPreChannels = read16 ("MAX_HW_MIC_PRE_CHNL");
    maxHWLogicOutChannels = read16 ("MAX_HW_LOGIC_OUT_CHNL");
    maxHWChannels = read16 ("MAX_HW_CHNL");
    hardwarePanelName = XreadText (*element, "HW_PANEL_NAME");
    maxSysChannels = read16 ("MAX_SYS_CHNL");
    systemPanelName = XreadText (*element, "SYS_PANEL_NAME");
    maxCPUChannels = read16 ("MAX_CPU_CHNL");
    maxAnalogIn = read16 ("MAX_ANALOG_IN");
    maxAnalogOut = read16 ("MAX_ANALOG_OUT");
    maxPhantom = read16 ("MAX_PHANTOM");
    cpuPanelName = XreadText (*element, "CPU_PANEL_NAME");
    checkSchematic = XreadFlag (*element, "CHECK_SCHEMATIC");
    checkMini = XreadFlag (*element, "CHECK_MINI");
    checkTouch = XreadFlag (*element, "CHECK_TOUCH");
    checkClock = XreadFlag (*element, "CHECK_CLOCK");
    needInit = XreadFlag (*element, "NEED_INIT");
    fixedArchitecture = XreadFlag (*element, "FIXED_ARCHI");
    fixedModules = XreadFlag (*element, "FIXED_MODS");
    childDragType = XreadText (*element, "DEVICE_CHILD_DRAG_TYPE");
    hideMIPS = XreadFlag (*element, "HIDE_MIPS");
    clearData = XreadFlag (*element, "CLEAR_DATA");
    exportDesign = XreadFlag (*element, "EXPORT_DSG");
    importDesign = XreadFlag (*element, "IMPORT_DSG");
    flash = XreadFlag (*element, "FLASH");
    mute = XreadFlag (*element, "MUTE");
    scheduler = XreadFlag (*element, "SCHEDULER");
    controller = XreadFlag (*element, "CONTROLLER");
    can = XreadFlag (*element, "CAN");
    presetTrigger = XreadFlag (*element, "PRESET_TRIGGER");
    firmwareUpgrade = XreadFlag (*element, "FWUPGRADE");
    frontPanelFirmwareUpgrade = XreadFlag (*element, "FPFWUPGRADE");
    ioBoardFirmwareUpgrade = XreadFlag (*element, "IOFWUPGRADE");
    networkRecovery = XreadFlag (*element, "ZOROR_RECOVERY");
    setNetwork = XreadFlag (*element, "SET_NET");
    networkTest = XreadFlag (*element, "NET_TEST");
    setName = XreadFlag (*element, "SET_NAME");
    setPassword = XreadFlag (*element, "SET_PASS");
    remoteReset = XreadFlag (*element, "REMOTE_RST");
    devoziControl = XreadFlag (*element, "DEVOZI_CTL");
    firmwareType = XparseFirmwareType (XreadText (*element, "FWTYPE"));
    dspDeviceType = XreadInt (*element, "DSP_D_TYPE");

    // A reload resolves both references afresh, so they always follow the element last read.
    deviceModel = nullptr;

    if (modelID != 0)
    {
        deviceModel = XDefinitionLibraryManager::XgetDeviceModelDefinition (modelID);

        if (deviceModel == nullptr)
            XLogger::Xlog (XLogLevelWarning, "XDevoziDeviceDefinition->XloadXML: cannot locate BootID for device= "
                                               + juce::String (definitionID) + " ID=" + juce::String (modelID));
    }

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
