#pragma once

#include "model/definitions/XConnectivityObjectDefinition.h"
#include "model/definitions/XParameterDefinition.h"

#include <map>
#include <memory>

/**
    The DSP resource figures of a module for one DSP family, from which the compiler computes
    MIPS and memory use. The seven memory entries follow the processors' memory kinds.
*/
struct XDSPResourceFigures
{
    static constexpr int C_numMemoryKinds = 7;

    bool channelOnly = false;       ///< "CH_ONLY": counts channels only
    bool mipsFixed = false;         ///< "MIPS_HARDCODE": the compiler's own MIPS table applies
    int mipsBase = 0;               ///< "MIPS_BASE"
    int mipsFirstChannel = 0;       ///< "MIPS_1_CH"
    int mipsAddedChannel = 0;       ///< "MIPS_ADD_CH"
    bool memoryFixed = false;       ///< "DM_HARDCODE"
    int perCoreLimit = 0;           ///< "PER_CORE_LIMIT": 0 = no limit
    bool singleMips = false;        ///< "SINGLE_MIPS"
    int singleMipsGroup = 0;        ///< "SINGLE_MIPS_GROUP"
    int singleMemoryBase[C_numMemoryKinds] = {};    ///< "SINGLE_DM_BASE"
    int singleMemoryGroup = 0;      ///< "SINGLE_DM_GROUP": 0 = no group
    int memoryBase[C_numMemoryKinds] = {};          ///< "MEM_BASE"
    int memoryFirstChannel[C_numMemoryKinds] = {};  ///< "MEM_1_CH"
    int memoryAddedChannel[C_numMemoryKinds] = {};  ///< "MEM_ADD_CH"
};

/**
    The definition of one DSP module or control-logic block: its IO model, which processors and
    sampling rates may run it, its role flags, the resource figures per DSP family (index 0 the
    Virentol family, element "DSP_VIRENTOL_MIPS"; index 1 the Devozi family, "DSP_DEVOZI_MIPS"),
    the allowed band counts and delay choices, and its parameters by number.

    Loaded once at start-up by the DSP or control-logic library; read-only afterwards.
*/
class XDSPModuleDefinition : public XConnectivityObjectDefinition
{
public:
    static constexpr int C_numFamilies = 2;

    XDSPModuleDefinition() = default;
    ~XDSPModuleDefinition() override;

    /** The connectivity attributes, then the module's own attributes and child elements
        (resource figures, bands, delays, DSP_PARAMETER and CTL_PARAMETER children). A negative
        or repeated parameter number drops that parameter with a log line. 0 when the
        connectivity level refused the element. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** Whether a processor may run the module: an empty name never; with a supported list only
        the names it holds in parentheses; else any name its excluded list does not hold. */
    bool XisModuleSupportByProcessor (const juce::String& processorName) const;

    /** Whether the module runs at a sampling-rate index: true unless the excluded-rates text
        contains the index's decimal text. */
    bool XisModuleSupportSamplingRate (int samplingRate) const;

    /** The parameter of that number, or null. */
    XParameterDefinition* XgetParameter (int parameterNumber) const;

    //==============================================================================
    juce::String supportedProcessors;       ///< "SUPPORTED_PROCESSOR": "(name)" entries
    juce::String excludedProcessors;        ///< "EXCLUDED_PROCESSOR": "(name)" entries
    juce::String excludedSamplingRates;     ///< "EXCLUDED_SAMPLING_RATE": rate indexes
    juce::Array<int> exclusiveModuleIDs;    ///< "EXCLUSIVE_MOD_ID"
    bool obsolete = false;                  ///< "OBSOLETE": the palette leaves it out
    bool signalSource = false;              ///< "IS_SIGNAL_SOURCE"
    bool signalOutput = false;              ///< "IS_SIGNAL_OUTPUT"
    bool usesAux = false;                   ///< "IS_USE_AUX"
    bool multiFrequency = false;            ///< "IS_MULTI_FREQUENCY"
    bool definedParameters = false;         ///< "DEFINED_PARAM": defaults from "<NAME>_Param_xml"
    bool physicalIO = false;                ///< "IS_PHYSICAL_IO"
    bool networkIO = false;                 ///< "IS_NETWORK_IO"
    bool pavoNetworkIO = false;             ///< "IS_PAVO_NETWORK_IO"
    bool noPreset = false;                  ///< "NO_PRESET"
    bool exportConfiguration = false;       ///< "SUPPORT_EXPORT_CONFIG"
    XDSPResourceFigures resources[C_numFamilies];
    juce::Array<int> bandCounts;            ///< from "DSP_FREQUENCY"
    juce::Array<int> delayChoices;          ///< from "DSP_DELAY"; kept, read by nothing
    juce::StringArray bandTexts;
    juce::StringArray delayTexts;
    juce::Array<juce::int8> parameterNumbers;   ///< in load order: DSP parameters, then CTL ones
    std::map<juce::int8, std::unique_ptr<XParameterDefinition>> parameters;

    /** "FRQ_1" ... "FRQ_32" and "DELAY_1" ... "DELAY_8". */
    static const juce::StringArray& XgetFrequencyNames();
    static const juce::StringArray& XgetDelayNames();

private:
    void xloadResourceFigures (const juce::XmlElement& element, XDSPResourceFigures& figures);

    template <typename ParameterType>
    void xloadParameters (const juce::XmlElement& element, const char* tag);
};

//==============================================================================
/**
    The definition of a module of an externally designed DSP: its channel parameter and its
    parameters, by number and by the 64-bit key of their handle (the first of a handle wins).
    The definition ID is the low 16 bits of the module's class ID in the external design.
*/
class XAWDSPModuleDefinition : public XObjectDefinition
{
public:
    XAWDSPModuleDefinition() = default;
    ~XAWDSPModuleDefinition() override;

    /** The root attributes and "CHANNEL_PARAM", then every AW_DSP_PARAMETER child (read even
        when the root refused the element). Answers the root loader's result. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    XParameterDefinition* XgetParameter (int parameterNumber) const;

    /** The parameter with that handle, or null. */
    XParameterDefinition* XgetParameterByHandle (const juce::String& handleText) const;

    juce::String channelParameter;              ///< "CHANNEL_PARAM"
    juce::Array<juce::int8> parameterNumbers;
    std::map<juce::int8, std::unique_ptr<XParameterDefinition>> parameters;
    std::map<juce::int64, XParameterDefinition*> parametersByHandle;   ///< not owning
};
