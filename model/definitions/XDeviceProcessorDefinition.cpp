#include "model/definitions/XDeviceProcessorDefinition.h"

const char* const XDeviceProcessorDefinition::C_noProcessorName = "NO_PROCESSOR";

unsigned int XDeviceProcessorDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XObjectDefinition::XloadXML (element);

    if (element == nullptr || id == 0)
        return 0;

    coreCount = XreadInt (*element, "NUM_OF_DSP_CORE", 1);
    maxMIPS = XreadInt (*element, "MAX_MIPS");

    const auto memory = XreadIntList (*element, "MAX_MEM");

    for (int i = 0; i < C_numMemoryKinds; ++i)
        memoryLimits[i] = i < memory.size() ? memory.getUnchecked (i) : 0;

    // The 16-bit limits keep the low 16 bits of the decimal value ("70000" reads 4464).
    auto read16 = [element] (const char* attribute) { return (juce::uint16) XreadInt (*element, attribute); };

    maxAudioIO = read16 ("MAX_AUDIO_IO");
    maxNetworkIO = read16 ("MAX_NETWORK_IO");
    maxReservedIO = read16 ("MAX_RESERVED_IO");
    maxLogicIO = read16 ("MAX_LOGIC_IO");
    maxControlIO = read16 ("MAX_CONTROL_IO");
    maxTriggerIO = read16 ("MAX_TRIGGER_IO");
    hardwareModuleID = read16 ("HW_MOD_ID");
    hardwareModuleDefinition = read16 ("HW_MOD_DEF");
    systemModuleID = read16 ("SYS_MOD_ID");
    systemModuleDefinition = read16 ("SYS_MOD_DEF");
    cpuModuleID = read16 ("CPU_MOD_ID");
    cpuModuleDefinition = read16 ("CPU_MOD_DEF");

    samplingRates = XreadIntList (*element, "SAMPLE_RATES");
    return id;
}
