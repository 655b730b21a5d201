#pragma once

#include "model/definitions/XObjectDefinition.h"

/**
    The DSP resource limits of one processor type: cores, MIPS, seven memory sizes (32-bit words:
    internal data, external cached data, internal program, external cached program, internal
    instruction, external cached instruction, external), the largest number of IO points per
    kind, the hardware, system and CPU module IDs and the supported sampling-rate indexes.

    Found by NAME: device definitions name their processor, and DSP module definitions list
    the processors they support or exclude by the same text. "NO_PROCESSOR" has every limit 0.
*/
class XDeviceProcessorDefinition : public XObjectDefinition
{
public:
    static constexpr int C_numMemoryKinds = 7;

    /** The root attributes, then the limits. 0 when the root refused the element. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    int coreCount = 1;                          ///< "NUM_OF_DSP_CORE" (1 when absent)
    int maxMIPS = 0;                            ///< "MAX_MIPS"
    int memoryLimits[C_numMemoryKinds] = {};    ///< "MAX_MEM"
    juce::uint16 maxAudioIO = 0;                ///< "MAX_AUDIO_IO"
    juce::uint16 maxNetworkIO = 0;              ///< "MAX_NETWORK_IO"
    juce::uint16 maxReservedIO = 0;             ///< "MAX_RESERVED_IO"
    juce::uint16 maxLogicIO = 0;                ///< "MAX_LOGIC_IO"
    juce::uint16 maxControlIO = 0;              ///< "MAX_CONTROL_IO"
    juce::uint16 maxTriggerIO = 0;              ///< "MAX_TRIGGER_IO"
    juce::uint16 hardwareModuleID = 0;          ///< "HW_MOD_ID"
    juce::uint16 hardwareModuleDefinition = 0;  ///< "HW_MOD_DEF"
    juce::uint16 systemModuleID = 0;            ///< "SYS_MOD_ID"
    juce::uint16 systemModuleDefinition = 0;    ///< "SYS_MOD_DEF"
    juce::uint16 cpuModuleID = 0;               ///< "CPU_MOD_ID"
    juce::uint16 cpuModuleDefinition = 0;       ///< "CPU_MOD_DEF"
    juce::Array<int> samplingRates;             ///< "SAMPLE_RATES": QueltaDSPSamplingRate indexes

    /** The name of the processor with no resources. */
    static const char* const C_noProcessorName;   // "NO_PROCESSOR"
};
