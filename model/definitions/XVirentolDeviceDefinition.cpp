#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "foundation/XLogger.h"

const char* const XVirentolDeviceDefinition::C_noProcessorString = "NO_PROCESSOR";

XVirentolDeviceDefinition::XVirentolDeviceDefinition()
{
    samplingRates.add (0);
}

int XVirentolDeviceDefinition::XparseCompileType (const juce::String& text) noexcept
{
    static const char* const names[] = { "VIRENTOL_DSP", "VIRENTOL_TOUCH", "VIRENTOL_MINI", "VIRENTOL_PC",
                                         "VIRENTOL_SITE_MANAGER", "DEVOZI_CONTROL", "DEVOZI_DSP" };

    for (int i = 0; i < (int) juce::numElementsInArray (names); ++i)
        if (text == names[i])
            return i + 1;

    return QueltaVirentolCompileTypeNone;
}

unsigned int XVirentolDeviceDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XConnectivityObjectDefinition::XloadXML (element);

    if (element == nullptr || id == 0)
        return 0;

    auto read16 = [element] (const char* attribute) { return (juce::uint16) XreadInt (*element, attribute); };

    processorName = element->hasAttribute ("PROCESSOR") ? XreadText (*element, "PROCESSOR")
                                                        : juce::String (C_noProcessorString);
    physicalModelName = XreadText (*element, "PHYSICAL_MODEL");
    modelID = XreadHex16 (*element, "BOOT_ID");
    defaultChild = XreadText (*element, "CHILD");
    numInputs = read16 ("NUM_IN");
    numOutputs = read16 ("NUM_OUT");
    numNetworkInputs = read16 ("NUM_NET_IN");
    numNetworkOutputs = read16 ("NUM_NET_OUT");
    numLogicInputs = read16 ("NUM_LOG_IN");
    numLogicOutputs = read16 ("NUM_LOG_OUT");
    maxMIPS = XreadInt (*element, "MAX_MIPS");
    memoryLimits[0] = XreadInt (*element, "MAX_DM");
    memoryLimits[2] = XreadInt (*element, "MAX_PM");
    memoryLimits[6] = XreadInt (*element, "MAX_EM");
    maxAudioIO = read16 ("MAX_IO");
    maxNetworkIO = read16 ("MAX_NETWORK_IO");
    maxReservedIO = read16 ("MAX_RESERVED_IO");
    maxLogicIO = read16 ("MAX_LOGIC_IO");
    hardwareModuleID = read16 ("HW_MOD_ID");
    hardwareModuleChannels = read16 ("MAX_HW_CHNL");
    hardwareModuleDefinition = read16 ("HW_MOD_DEF");
    hardwarePanelName = XreadText (*element, "HW_PANEL_NAME");
    systemModuleID = read16 ("SYS_MOD_ID");
    systemModuleChannels = read16 ("MAX_SYS_CHNL");
    systemModuleDefinition = read16 ("SYS_MOD_DEF");
    systemPanelName = XreadText (*element, "SYS_PANEL_NAME");
    cpuModuleID = read16 ("CPU_MOD_ID");
    cpuModuleChannels = read16 ("MAX_CPU_CHNL");
    cpuModuleDefinition = read16 ("CPU_MOD_DEF");
    cpuPanelName = XreadText (*element, "CPU_PANEL_NAME");
    checkSchematic = XreadFlag (*element, "CHECK_SCHEMATIC");
    checkMini = XreadFlag (*element, "CHECK_MINI");
    checkTouch = XreadFlag (*element, "CHECK_TOUCH");
    checkClock = XreadFlag (*element, "CHECK_CLOCK");
    needInit = XreadFlag (*element, "NEED_INIT");
    dante = XreadFlag (*element, "DANTE");
    fixedArchitecture = XreadFlag (*element, "FIXED_ARCHI");
    fixedModules = XreadFlag (*element, "FIXED_MODS");
    childDragType = XreadText (*element, "DEVICE_CHILD_DRAG_TYPE");
    baseName = XreadText (*element, "BASE_NAME");
    hideMIPS = XreadFlag (*element, "HIDE_MIPS");
    clearData = XreadFlag (*element, "CLEAR_DATA");
    exportDesign = XreadFlag (*element, "EXPORT_DSG");
    importDesign = XreadFlag (*element, "IMPORT_DSG");
    flash = XreadFlag (*element, "FLASH");
    mute = XreadFlag (*element, "MUTE");
    firmwareUpgrade = XreadFlag (*element, "FWUPGRADE");
    frontPanelFirmwareUpgrade = XreadFlag (*element, "FPFWUPGRADE");
    ioBoardFirmwareUpgrade = XreadFlag (*element, "IOFWUPGRADE");
    setNetwork = XreadFlag (*element, "SET_NET");
    networkTest = XreadFlag (*element, "NET_TEST");
    setName = XreadFlag (*element, "SET_NAME");
    setPassword = XreadFlag (*element, "SET_PASS");
    remoteReset = XreadFlag (*element, "REMOTE_RST");
    devoziControl = XreadFlag (*element, "DEVOZI_CTL");
    configurationMapping = XreadFlag (*element, "CONF_MAP");
    controlMapping = XreadFlag (*element, "CTL_MAP");
    controlDriverType = XreadInt (*element, "CTL_DRIVER_TYPE");
    controlDefinitionID = XreadInt (*element, "CTL_PCOL", 9999999);
    dspDeviceType = XreadInt (*element, "DSP_D_TYPE");
    firmwareType = XDevoziDeviceDefinition::XparseFirmwareType (XreadText (*element, "FWTYPE"));

    deviceModel = nullptr;

    if (modelID != 0)
    {
        deviceModel = XDefinitionLibraryManager::XgetDeviceModelDefinition (modelID);

        if (deviceModel == nullptr)
            XLogger::Xlog (XLogLevelWarning, "XVirentolDeviceDefinition->XloadXML: cannot locate BootID for device= "
                                               + juce::String (definitionID) + " ID=" + juce::String (modelID));
    }

    compileType = XparseCompileType (XreadText (*element, "COMPILE_TYPE"));
    return id;
}
