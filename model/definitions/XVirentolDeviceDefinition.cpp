#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/definitions/XDeviceDefinitionAttributes.h"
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

    XDeviceDefinitionAttributes::xreadShared (*this, *element);
    physicalModelName = XreadText (*element, "PHYSICAL_MODEL");
    modelID = XreadHex16 (*element, "BOOT_ID");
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
    systemModuleID = read16 ("SYS_MOD_ID");
    systemModuleChannels = read16 ("MAX_SYS_CHNL");
    systemModuleDefinition = read16 ("SYS_MOD_DEF");
    cpuModuleID = read16 ("CPU_MOD_ID");
    cpuModuleChannels = read16 ("MAX_CPU_CHNL");
    cpuModuleDefinition = read16 ("CPU_MOD_DEF");
    dante = XreadFlag (*element, "DANTE");
    baseName = XreadText (*element, "BASE_NAME");
    configurationMapping = XreadFlag (*element, "CONF_MAP");
    controlMapping = XreadFlag (*element, "CTL_MAP");
    controlDriverType = XreadInt (*element, "CTL_DRIVER_TYPE");
    controlDefinitionID = XreadInt (*element, "CTL_PCOL", 9999999);

    deviceModel = XDeviceDefinitionAttributes::xresolveDeviceModel (modelID, definitionID, "XVirentolDeviceDefinition");

    compileType = XparseCompileType (XreadText (*element, "COMPILE_TYPE"));
    return id;
}
