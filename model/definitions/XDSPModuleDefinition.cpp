#include "model/definitions/XDSPModuleDefinition.h"
#include "foundation/XLogger.h"

namespace
{
    juce::StringArray xnumberedNames (const char* prefix, int count)
    {
        juce::StringArray names;

        for (int n = 1; n <= count; ++n)
            names.add (prefix + juce::String (n));

        return names;
    }

    /** Sets entry i of the array from list item i where the list has one; others stay. */
    void xreadMemoryList (const juce::XmlElement& element, const char* attribute, int (&values)[XDSPResourceFigures::C_numMemoryKinds])
    {
        const auto items = XObjectDefinition::XreadIntList (element, attribute);

        for (int i = 0; i < juce::jmin (items.size(), XDSPResourceFigures::C_numMemoryKinds); ++i)
            values[i] = items.getUnchecked (i);
    }

    void xappendFlaggedNumbers (const juce::XmlElement& element, const juce::StringArray& names,
                                juce::Array<int>& numbers, juce::StringArray& texts)
    {
        for (int n = 1; n <= names.size(); ++n)
        {
            if (XObjectDefinition::XreadFlag (element, names[n - 1]))
            {
                numbers.add (n);
                texts.add (juce::String (n));
            }
        }
    }

    /** The parameter number a loader gives an ID: its low 8 bits as a signed number. */
    juce::int8 xparameterNumber (unsigned int id) noexcept
    {
        return (juce::int8) (juce::uint8) (id & 0xffu);
    }
}

//==============================================================================
const juce::StringArray& XDSPModuleDefinition::XgetFrequencyNames()
{
    static const juce::StringArray names = xnumberedNames ("FRQ_", 32);
    return names;
}

const juce::StringArray& XDSPModuleDefinition::XgetDelayNames()
{
    static const juce::StringArray names = xnumberedNames ("DELAY_", 8);
    return names;
}

XDSPModuleDefinition::~XDSPModuleDefinition() = default;

unsigned int XDSPModuleDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XConnectivityObjectDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    supportedProcessors = XreadText (*element, "SUPPORTED_PROCESSOR");
    excludedProcessors = XreadText (*element, "EXCLUDED_PROCESSOR");
    excludedSamplingRates = XreadText (*element, "EXCLUDED_SAMPLING_RATE");

    for (auto value : XreadIntList (*element, "EXCLUSIVE_MOD_ID"))
        exclusiveModuleIDs.add (value);

    obsolete = XreadFlag (*element, "OBSOLETE");
    signalSource = XreadFlag (*element, "IS_SIGNAL_SOURCE");
    signalOutput = XreadFlag (*element, "IS_SIGNAL_OUTPUT");
    usesAux = XreadFlag (*element, "IS_USE_AUX");
    multiFrequency = XreadFlag (*element, "IS_MULTI_FREQUENCY");
    definedParameters = XreadFlag (*element, "DEFINED_PARAM");
    physicalIO = XreadFlag (*element, "IS_PHYSICAL_IO");
    networkIO = XreadFlag (*element, "IS_NETWORK_IO");
    pavoNetworkIO = XreadFlag (*element, "IS_PAVO_NETWORK_IO");
    noPreset = XreadFlag (*element, "NO_PRESET");
    exportConfiguration = XreadFlag (*element, "SUPPORT_EXPORT_CONFIG");

    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("DSP_VIRENTOL_MIPS"))
            xloadResourceFigures (*child, resources[0]);
        else if (child->getTagName().equalsIgnoreCase ("DSP_DEVOZI_MIPS"))
            xloadResourceFigures (*child, resources[1]);
    }

    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("DSP_FREQUENCY"))
            xappendFlaggedNumbers (*child, XgetFrequencyNames(), bandCounts, bandTexts);

    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("DSP_DELAY"))
            xappendFlaggedNumbers (*child, XgetDelayNames(), delayChoices, delayTexts);

    xloadParameters<XDSPParameterDefinition> (*element, "DSP_PARAMETER");
    xloadParameters<XCTLParameterDefinition> (*element, "CTL_PARAMETER");
    return id;
}

void XDSPModuleDefinition::xloadResourceFigures (const juce::XmlElement& element, XDSPResourceFigures& figures)
{
    figures.perCoreLimit = XreadInt (element, "PER_CORE_LIMIT");
    figures.channelOnly = XreadFlag (element, "CH_ONLY");
    figures.mipsFixed = XreadFlag (element, "MIPS_HARDCODE");
    figures.mipsBase = XreadInt (element, "MIPS_BASE");
    figures.mipsFirstChannel = XreadInt (element, "MIPS_1_CH");
    figures.mipsAddedChannel = XreadInt (element, "MIPS_ADD_CH");
    figures.memoryFixed = XreadFlag (element, "DM_HARDCODE");
    figures.singleMips = XreadFlag (element, "SINGLE_MIPS");
    figures.singleMipsGroup = XreadInt (element, "SINGLE_MIPS_GROUP");
    figures.singleMemoryGroup = XreadInt (element, "SINGLE_DM_GROUP");
    xreadMemoryList (element, "SINGLE_DM_BASE", figures.singleMemoryBase);
    xreadMemoryList (element, "MEM_BASE", figures.memoryBase);
    xreadMemoryList (element, "MEM_1_CH", figures.memoryFirstChannel);
    xreadMemoryList (element, "MEM_ADD_CH", figures.memoryAddedChannel);
}

template <typename ParameterType>
void XDSPModuleDefinition::xloadParameters (const juce::XmlElement& element, const char* tag)
{
    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (tag))
            continue;

        auto parameter = std::make_unique<ParameterType>();
        const auto number = xparameterNumber (parameter->XloadXML (child));

        if (number < 0 || parameters.find (number) != parameters.end())
        {
            XLogger::Xlog (XLogLevelError, "XDSPModuleDefinition->XloadXML: Duplicate parameter ID :" + juce::String ((int) number));
            continue;
        }

        parameterNumbers.add (number);
        parameters[number] = std::move (parameter);
    }
}

bool XDSPModuleDefinition::XisModuleSupportByProcessor (const juce::String& processorName) const
{
    if (processorName.isEmpty())
        return false;

    const auto key = "(" + processorName + ")";

    if (supportedProcessors.isNotEmpty())
        return supportedProcessors.contains (key);

    if (excludedProcessors.isNotEmpty())
        return ! excludedProcessors.contains (key);

    return true;
}

bool XDSPModuleDefinition::XisModuleSupportSamplingRate (int samplingRate) const
{
    return excludedSamplingRates.isEmpty() || ! excludedSamplingRates.contains (juce::String (samplingRate));
}

XParameterDefinition* XDSPModuleDefinition::XgetParameter (int parameterNumber) const
{
    if (parameterNumber < -128 || parameterNumber > 127)
        return nullptr;

    const auto found = parameters.find ((juce::int8) parameterNumber);
    return found != parameters.end() ? found->second.get() : nullptr;
}

//==============================================================================
XAWDSPModuleDefinition::~XAWDSPModuleDefinition() = default;

unsigned int XAWDSPModuleDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XObjectDefinition::XloadXML (element);

    if (element == nullptr)
        return id;

    if (id != 0)
        channelParameter = XreadText (*element, "CHANNEL_PARAM");

    for (auto* child : element->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("AW_DSP_PARAMETER"))
            continue;

        auto parameter = std::make_unique<XAWDSPParameterDefinition>();
        const auto number = xparameterNumber (parameter->XloadXML (child));

        if (number < 0 || parameters.find (number) != parameters.end())
        {
            XLogger::Xlog (XLogLevelError, "XAWDSPModuleDefinition->XloadXML: Duplicate parameter ID :" + juce::String ((int) number));
            continue;
        }

        const auto handleKey = XgetNameKey (parameter->handle);

        if (parametersByHandle.find (handleKey) == parametersByHandle.end())
            parametersByHandle[handleKey] = parameter.get();

        parameterNumbers.add (number);
        parameters[number] = std::move (parameter);
    }

    return id;
}

XParameterDefinition* XAWDSPModuleDefinition::XgetParameter (int parameterNumber) const
{
    if (parameterNumber < -128 || parameterNumber > 127)
        return nullptr;

    const auto found = parameters.find ((juce::int8) parameterNumber);
    return found != parameters.end() ? found->second.get() : nullptr;
}

XParameterDefinition* XAWDSPModuleDefinition::XgetParameterByHandle (const juce::String& handleText) const
{
    const auto found = parametersByHandle.find (XgetNameKey (handleText));
    return found != parametersByHandle.end() ? found->second : nullptr;
}
