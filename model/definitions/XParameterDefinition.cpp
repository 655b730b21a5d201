#include "model/definitions/XParameterDefinition.h"

#include <cmath>
#include <cstdio>

namespace
{
    constexpr int C_maxValueName = 256;

    // With value names off, a plain numeric range becomes a choice list only when it is short.
    constexpr int C_maxPlainChoiceSteps = 19;
}

const char* const XParameterDefinition::C_policyString[6] =
    { "NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX" };

const juce::StringArray& XParameterDefinition::XgetStringMapNames()
{
    static const juce::StringArray names = []
    {
        juce::StringArray result;

        for (int n = 0; n <= C_maxValueName; ++n)
            result.add ("STR_" + juce::String (n));

        return result;
    }();

    return names;
}

//==============================================================================
XParameterDefinition::XParameterDefinition()
{
    // A parameter's ID is its number within the module, and parameter 0 is a real parameter.
    zeroIDAccepted = true;
}

unsigned int XParameterDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XObjectDefinition::XloadXML (element);

    if (element == nullptr)
        return id;

    valueType = XreadInt (*element, "VT");
    defaultValue = juce::var (0);

    if (juce::isPositiveAndNotGreaterThan (valueType, (int) QueltaValueDataTypeBinary))
        XUtility::XconvertStringToVarDataValue (defaultValue, (QueltaValueDataType) valueType, XreadText (*element, "DEFAULT"));

    maximum = XreadInt (*element, "D_MAX", 1);
    minimum = XreadInt (*element, "D_MIN", 0);
    step = XreadInt (*element, "D_STEP", 1);
    unit = XreadText (*element, "UNIT");
    precision = (juce::uint16) XreadInt (*element, "PRECISION");
    noRead = XreadFlag (*element, "NOREAD");
    valueNamesOn = XreadFlag (*element, "MAP_STR");
    moduleType = (juce::int8) XreadInt (*element, "MODTYPE");
    notACurrentValue = XreadFlag (*element, "NON_CURRENT_VALUE_PARAM");
    noPreset = XreadFlag (*element, "NO_PRESET");

    xbuildChoices (*element);

    duplicatePolicy = policyNone;
    const auto policyText = XreadText (*element, "DUPLICATE_POLICY");

    for (int p = policyModule; p <= policyChannelAux; ++p)
        if (policyText == C_policyString[p])
            duplicatePolicy = p;

    displayFormat.clear();
    xderiveDisplayFormat();
    return id;
}

void XParameterDefinition::xbuildChoices (const juce::XmlElement& element)
{
    choiceTexts.clearQuick();
    choiceIdentifiers.clearQuick();
    valueNames.clear();

    if (valueNamesOn)
    {
        const auto& names = XgetStringMapNames();
        const XAttributeIndex attributes (element);

        for (int n = 0; n <= C_maxValueName; ++n)
        {
            const auto text = attributes.XgetText (names.getReference (n));

            if (text.isNotEmpty())
                valueNames[n] = text;

            if (n >= minimum && n <= maximum)
            {
                choiceTexts.add (text);
                choiceIdentifiers.add (n + 1);
            }
        }

        return;
    }

    if (step <= 0 || minimum < 0 || precision != 0 || maximum < minimum
        || (maximum - minimum) / step > C_maxPlainChoiceSteps)
        return;

    // 64-bit steps: a maximum near the top of the int range must not wrap the loop.
    for (juce::int64 v = minimum; v <= maximum; v += step)
    {
        choiceTexts.add (juce::String (v));
        choiceIdentifiers.add ((int) (v + 1));
    }
}

void XParameterDefinition::xderiveDisplayFormat()
{
    // The display decimals are those the step leaves meaningful: with precision P, a step
    // below 10^k keeps P - k + 1 decimals. Steps are 32-bit, so k never needs to pass 10.
    displayDecimals = 0;
    double power = 1.0;

    for (int k = 0; k <= juce::jmin ((int) precision, 10); ++k, power *= 10.0)
    {
        if (power > (double) step)
        {
            displayDecimals = juce::jmin ((int) precision - k + 1, (int) precision);
            break;
        }
    }

    displayDecimals = juce::jlimit (0, C_maxDisplayDecimals, displayDecimals);

    if (displayFormat.isEmpty())
        displayFormat = "%." + juce::String (displayDecimals) + "f";
}

//==============================================================================
double XParameterDefinition::XgetDisplayValue (int raw) const
{
    return (double) raw / std::pow (10.0, (double) precision);
}

juce::String XParameterDefinition::XgetValueName (int raw) const
{
    const auto found = valueNames.find (raw);
    return found != valueNames.end() ? found->second : juce::String();
}

juce::String XParameterDefinition::XconvertRawValueToDisplayString (int raw) const
{
    if (valueNamesOn && (juce::uint32) raw <= (juce::uint32) C_maxValueName)
    {
        const auto found = valueNames.find (raw);

        if (found != valueNames.end())
            return found->second;
    }

    char text[64] = {};
    std::snprintf (text, sizeof (text), "%.*f", displayDecimals, XgetDisplayValue (raw));
    return juce::String (text);
}

double XParameterDefinition::XconvertDSPtoDoubleDisplayValueWithCorrectDecimal (int raw) const
{
    const auto value = XgetDisplayValue (raw);

    if (displayDecimals <= 0)
        return value < 0.0 ? std::ceil (value - 0.5) : std::floor (value + 0.5);

    const auto scale = std::pow (10.0, (double) displayDecimals);
    return value < 0.0 ? std::ceil (value * scale - 0.5) / scale
                       : std::floor (value * scale + 0.5) / scale;
}

//==============================================================================
unsigned int XDSPParameterDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XParameterDefinition::XloadXML (element);

    if (element == nullptr)
        return id;

    micPreamplifier = XreadFlag (*element, "MIC_PRE_PARAM");
    hardwareLogicOutput = XreadFlag (*element, "HW_LOGIC_OUT_PARAM");
    usbControl = XreadFlag (*element, "USB_CTL_PARAM");
    limit = XreadFlag (*element, "LIMIT");

    const auto miniText = XreadText (*element, "MINI_CONTROL_TYPE");
    miniControlType = miniText == "MINI_CONTROL_DIAL"        ? miniControlDial
                    : miniText == "MINI_CONTROL_BUTTON"      ? miniControlButton
                    : miniText == "MINI_CONTROL_DIAL_BUTTON" ? miniControlDialButton
                                                             : miniControlNone;

    thirdPartyType = (juce::int8) XreadInt (*element, "THIRD_TYPE");
    thirdPartyStringType = (juce::int8) XreadInt (*element, "THIRD_STRING_TYPE");
    thirdPartyToggle = XreadFlag (*element, "THIRD_TOGGLE");
    thirdPartyIncrement = XreadFlag (*element, "THIRD_INC");
    return id;
}

unsigned int XAWDSPParameterDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XParameterDefinition::XloadXML (element);

    if (element != nullptr)
        handle = XreadText (*element, "HANDLE");

    return id;
}

bool XParameterDefinition::XaddressValue (juce::uint8& channel, juce::uint8& aux) const noexcept
{
    const auto askedChannel = channel;
    const auto askedAux = aux;

    switch (duplicatePolicy)
    {
        case policyModule:       channel = C_moduleChannel; aux = 0; break;
        case policyAux:          channel = C_moduleChannel; break;
        case policyAuxChannel0:  channel = 0; break;
        default:                 break;
    }

    return channel != askedChannel || aux != askedAux;
}
