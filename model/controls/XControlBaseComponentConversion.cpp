// The three forms of a control's value: raw DSP value, UI raw value and display value with its
// text. Own and Marvessa parameters use the raw scale itself; 3rd-party and user-protocol
// parameters map the control's UI range linearly onto the device range (or through the
// protocol's value table).

#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "network/protocols/generic/XGenericValueTable.h"

#include <cmath>

//==============================================================================
// Arithmetic
//==============================================================================

int XControlBaseComponent::XlinearMap (juce::int64 v, juce::int64 a0, juce::int64 a1, juce::int64 b0, juce::int64 b1) noexcept
{
    if (a0 == a1)
        return (int) b0;

    // Every operand fits 33 bits, so the product fits 66: use 128 bits and never overflow.
    const __int128 result = (__int128) b0 + ((__int128) (b1 - b0) * (v - a0)) / (a1 - a0);
    return (int) (juce::int64) result;
}

double XControlBaseComponent::XroundHalfAway (double x) noexcept
{
    return x >= 0.0 ? std::floor (x + 0.5) : std::ceil (x - 0.5);
}

double XControlBaseComponent::XroundToDecimals (double x, int decimals) noexcept
{
    if (decimals <= 0)
        return XroundHalfAway (x);

    const double scale = std::pow (10.0, decimals);
    return XroundHalfAway (x * scale) / scale;
}

double XControlBaseComponent::XdecimalScale (int decimals) noexcept
{
    return (decimals >= 1 && decimals <= 4) ? XParameterIDText::C_powerOfTen[decimals] : 1.0;
}

namespace
{
    double xpowerOfTen (int precision)    { return std::pow (10.0, precision); }

    int xroundHalfUpToInt (double x)
    {
        const double r = std::floor (x + 0.5);

        if (std::isnan (r))
            return 0;

        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), r);
    }
}

//==============================================================================
// Step snapping and the UI raw / raw maps
//==============================================================================

int XControlBaseComponent::xsnapToStep (int u) const
{
    if (xhasOwnCache())
    {
        const int lo = juce::jmax (uiMin, parameterDefinition->minimum);
        const int hi = juce::jmin (uiMax, parameterDefinition->maximum);
        const int definitionStep = parameterDefinition->step;
        const int step = uiStep == C_notSetStep ? definitionStep : juce::jmax (uiStep, definitionStep);

        if (step != 0 && lo < u && u < hi)
            return (int) (u - (((juce::int64) u - lo) % step));

        return u;
    }

    const bool mapped = (controlType == 2 && thirdPartyParameter != nullptr)
                        || ((controlType == 3 || controlType == 4) && genericParameter != nullptr);

    if (mapped && uiMin < u && u < uiMax && uiStep != C_notSetStep && uiStep != 0)
        return (int) (u - (((juce::int64) u - uiMin) % std::abs ((juce::int64) uiStep)));

    return u;
}

int XControlBaseComponent::xconvertUIRawToRaw (int u) const
{
    if (controlType == 2 && thirdPartyParameter != nullptr)
        return XlinearMap (u, uiMin, uiMax, thirdPartyParameter->dspMin, thirdPartyParameter->dspMax);

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
    {
        int raw = 0;

        if (genericParameter->valueTable != nullptr && genericParameter->valueTable->XgetDeviceValueFromUIValue (u, raw))
            return raw;

        return XlinearMap (u, uiMin, uiMax, genericParameter->dspMin, genericParameter->dspMax);
    }

    return u;
}

int XControlBaseComponent::xconvertRawToUIRaw (int raw) const
{
    if (controlType == 2 && thirdPartyParameter != nullptr)
        return XlinearMap (raw, thirdPartyParameter->dspMin, thirdPartyParameter->dspMax, uiMin, uiMax);

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
    {
        int u = 0;

        if (genericParameter->valueTable != nullptr && genericParameter->valueTable->XgetUIValueFromDeviceValue (raw, u))
            return u;

        return XlinearMap (raw, genericParameter->dspMin, genericParameter->dspMax, uiMin, uiMax);
    }

    return raw;
}

bool XControlBaseComponent::xapplyRawToDisplayForms (int raw)
{
    if (xhasOwnCache())
    {
        displayRawValue = raw;
        displayValue = raw / xpowerOfTen (parameterDefinition->precision);
        roundedDisplayValue = XroundToDecimals (displayValue, parameterDefinition->displayDecimals);
        displayString = parameterDefinition->XconvertRawValueToDisplayString (raw);

        if (showUnit)
            displayString << parameterDefinition->unit;

        return true;
    }

    if (controlType == 2 && thirdPartyParameter != nullptr)
    {
        const int u = xconvertRawToUIRaw (raw);
        displayRawValue = u;
        displayValue = roundedDisplayValue = u / XdecimalScale (thirdPartyParameter->numOfDecimals);
        displayString = thirdPartyParameter->XconvertUIRawToUIString (u);

        if (showUnit)
            displayString << thirdPartyParameter->displayUnit;

        return true;
    }

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
    {
        const int u = xconvertRawToUIRaw (raw);
        displayRawValue = u;
        displayValue = roundedDisplayValue = u / XdecimalScale (genericParameter->displayDecimals);
        displayString = genericParameter->XconvertUIRawToUIString (u);

        if (showUnit)
            displayString << genericParameter->displayUnit;

        return true;
    }

    return false;
}

//==============================================================================
// Texts and conversions
//==============================================================================

juce::String XControlBaseComponent::XgetDisplayString()
{
    return displayString;
}

const juce::StringArray& XControlBaseComponent::XgetParameterStringList()
{
    return parameterDefinition != nullptr ? parameterDefinition->choiceTexts : C_emptyStringArray;
}

juce::String XControlBaseComponent::XgetDSPDisplayStringFromDSPValue (int raw)
{
    if (xhasOwnCache())
        return XgetDSPDisplayStirngFromDisplayRawValue (raw);

    if (controlType == 2 && thirdPartyParameter != nullptr)
    {
        const int u = xconvertRawToUIRaw (raw);
        const int q = thirdPartyParameter->numOfDecimals;

        if (thirdPartyParameter->valueFormat == 1 && q >= 1 && q <= 3)
            return XParameterIDText::XformatFixed (u / XParameterIDText::C_powerOfTen[q], q);

        return juce::String (u);
    }

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
        return genericParameter->XconvertDSPRawToUIString (uiMax, uiMin, raw);

    return {};
}

juce::String XControlBaseComponent::XgetDSPDisplayStirngFromDisplayRawValue (int uiRaw)
{
    if (xhasOwnCache())
    {
        if (hasDynName && juce::isPositiveAndBelow (uiRaw, dynDisplayNames.size()) && dynDisplayNames[uiRaw].isNotEmpty())
            return dynDisplayNames[uiRaw];

        return parameterDefinition->XconvertRawValueToDisplayString (uiRaw) + parameterDefinition->unit;
    }

    if (controlType == 2 && thirdPartyParameter != nullptr)
        return thirdPartyParameter->XconvertUIRawToUIString (uiRaw);

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
        return genericParameter->XconvertUIRawToUIString (uiRaw);

    return {};
}

juce::var XControlBaseComponent::XconvertDisplayDoubleToDSPRawValue (double display)
{
    if (xhasOwnCache())
    {
        const int r = xroundHalfUpToInt (display * xpowerOfTen (parameterDefinition->precision));
        const int lo = juce::jmax (uiMin, parameterDefinition->minimum);
        const int hi = juce::jmin (uiMax, parameterDefinition->maximum);

        if (lo <= r && r <= hi)
            dspValue = r;
    }
    else if (controlType == 2 && thirdPartyParameter != nullptr)
    {
        dspValue = xconvertUIRawToRaw (xroundHalfUpToInt (display * XdecimalScale (thirdPartyParameter->numOfDecimals)));
    }
    else if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
    {
        dspValue = xconvertUIRawToRaw (xroundHalfUpToInt (display * XdecimalScale (genericParameter->displayDecimals)));
    }

    return dspValue;
}

int XControlBaseComponent::XconvertDisplayDoubleToDisplayRawValue (double display)
{
    if (xhasOwnCache())
    {
        const int r = xroundHalfUpToInt (display * xpowerOfTen (parameterDefinition->precision));
        const int lo = juce::jmax (uiMin, parameterDefinition->minimum);
        const int hi = juce::jmin (uiMax, parameterDefinition->maximum);
        return (lo <= r && r <= hi) ? r : displayRawValue;
    }

    int r = 0;

    if (controlType == 2 && thirdPartyParameter != nullptr)
        r = xroundHalfUpToInt (display * XdecimalScale (thirdPartyParameter->numOfDecimals));
    else if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
        r = genericParameter->XconvertUIDoubleToUIRaw (display);
    else
        return displayRawValue;

    return (uiMin <= r && r <= uiMax) ? r : displayRawValue;
}

int XControlBaseComponent::XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (double display)
{
    if (xhasOwnCache())
        return xroundHalfUpToInt (display * xpowerOfTen (parameterDefinition->precision));

    if (controlType == 2 && thirdPartyParameter != nullptr)
        return xroundHalfUpToInt (display * XdecimalScale (thirdPartyParameter->numOfDecimals));

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
        return genericParameter->XconvertUIDoubleToUIRaw (display);

    return displayRawValue;
}

double XControlBaseComponent::XconvertDisplayRawValueToDisplayDouble (int uiRaw)
{
    if (xhasOwnCache())
        return XroundToDecimals (uiRaw / xpowerOfTen (parameterDefinition->precision), parameterDefinition->displayDecimals);

    if (controlType == 2 && thirdPartyParameter != nullptr)
        return uiRaw / XdecimalScale (thirdPartyParameter->numOfDecimals);

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
        return uiRaw / XdecimalScale (genericParameter->displayDecimals);

    return 0.0;
}

double XControlBaseComponent::XconvertDSPtoDoubleDisplayValue (int raw)
{
    if (xhasOwnCache())
        return XroundToDecimals (raw / xpowerOfTen (parameterDefinition->precision), parameterDefinition->displayDecimals);

    if (controlType == 2 && thirdPartyParameter != nullptr)
        return xconvertRawToUIRaw (raw) / XdecimalScale (thirdPartyParameter->numOfDecimals);

    if ((controlType == 3 || controlType == 4) && genericParameter != nullptr)
        return xconvertRawToUIRaw (raw) / XdecimalScale (genericParameter->displayDecimals);

    return displayValue;
}

void XControlBaseComponent::xforceUpdateDisplayString()
{
    xapplyRawToDisplayForms ((int) dspValue);
    xnotifyValueChanged();
}
