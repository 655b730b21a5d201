#include "model/controls/dial/XControlDialComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlDialComponent::C_dialTypeTag (" DIAL_TYPE=\"");
const juce::String XControlDialComponent::C_maxLabelTag (" MAX_LABEL=\"");
const juce::String XControlDialComponent::C_minLabelTag (" MIN_LABEL=\"");
const juce::String XControlDialComponent::C_optionLabelTag (" OPTION_LABEL=\"");
const juce::String XControlDialComponent::C_radioLabelTag (" RADIO_LABEL=\"");
const juce::String XControlDialComponent::C_knobColorNameTag (" KNOB_COLOR=\"");
const juce::String XControlDialComponent::C_railColorNameTag (" RAIL_COLOR=\"");
const juce::String XControlDialComponent::C_ctlRemapTag (" CTL_REMAP=\"");
const juce::String XControlDialComponent::C_ctlRemapMaxTag (" CTL_REMAP_MAX=\"");
const juce::String XControlDialComponent::C_ctlRemapMinTag (" CTL_REMAP_MIN=\"");
const juce::String XControlDialComponent::C_ctlRemapDecTag (" CTL_REMAP_DEC=\"");
const juce::String XControlDialComponent::C_ctlRemapUnitTag (" CTL_REMAP_UNIT=\"");
const juce::String XControlDialComponent::C_optionNotextInputTag (" NO_TEXT_INPUT=\"");
const juce::String XControlDialComponent::C_virentolConsoleDialTypeTag (" DEF_NAME=\"");

const juce::StringArray XControlDialComponent::C_dialTypeLabels {
    "Vertical Slider", "Vertical Custom Slider", "Horizontal Slider", "Horizontal Custom Slider", "Compact Dial",
    "Text Dial", "Round Dial", "Custom Round Dial", "Up/Down Dial", "Up/Donn Dial with Scale", "Option Box", "Radio Button" };
const juce::Array<int> XControlDialComponent::C_dialTypeValues { 2, 9, 3, 10, 8, 4, 1, 11, 5, 6, 7, 12 };

namespace
{
    enum DialRow
    {
        rowActionText = 26, rowActionChoice = 27, rowDialType = 86, rowMaxLabel = 90, rowMinLabel = 91,
        rowOptionLabel = 92, rowKnobColour = 93, rowRailColour = 94, rowDisplayUnit = 145, rowNoTextInput = 164,
        rowRemapMax = 169, rowRemapMin = 170, rowRemapDecimals = 171, rowRemapUnit = 172, rowRadioLabel = 204,
        rowUIMax = 23, rowUIMin = 24, rowUIStep = 25
    };

    QueltaPropertyID xrow (int id)   { return (QueltaPropertyID) id; }

    const char* const C_defNames[] = { "Dial", "VerticalSlider", "HorizontalSlider", "TextDial", "UpDownDial",
                                       "UpDownScaleDial", "OptionDial" };
}

//==============================================================================
// Life cycle
//==============================================================================

void XControlDialComponent::XobjectInitialize()
{
    dialType = 2;
    maxLabel.clear();
    minLabel.clear();
    optionLabel.clear();
    radioLabel.clear();
    knobColor.clear();
    railColor.clear();
    noTextInput = false;
    ctlRemap = false;
    remapMax = remapMin = 0.0;
    remapDecimals = 0;
    remapUnit.clear();
    remapDisplayString.clear();
    XControlBaseComponent::XobjectInitialize();
    onlineAvailable = false;
    width = 50;
    height = 100;
}

int XControlDialComponent::XdialTypeOfDefinitionName (const juce::String& name)
{
    for (int i = 0; i < (int) std::size (C_defNames); ++i)
        if (name == C_defNames[i])
            return i + 1;

    return 0;
}

void XControlDialComponent::XapplyPaletteEntryName (const juce::String& entryName)
{
    // Files never name the compact dial (its DEF_NAME maps to no kind); its palette entry does.
    const auto kind = entryName == "CompactDial" ? 8 : XdialTypeOfDefinitionName (entryName);

    if (kind != 0)
        dialType = kind;
}

void XControlDialComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* dial = dynamic_cast<XControlDialComponent*> (target);

    if (dial == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlDialComponent::XobjectClone: Invalid object type!");
        return;
    }

    dial->dialType = dialType;
    dial->maxLabel = maxLabel;
    dial->minLabel = minLabel;
    dial->optionLabel = optionLabel;
    dial->radioLabel = radioLabel;
    dial->knobColor = knobColor;
    dial->railColor = railColor;
    dial->noTextInput = noTextInput;
    dial->ctlRemap = ctlRemap;
    dial->remapMax = remapMax;
    dial->remapMin = remapMin;
    dial->remapDecimals = remapDecimals;
    dial->remapUnit = remapUnit;
    dial->remapDisplayString = remapDisplayString;
}

//==============================================================================
// Remap
//==============================================================================

double XControlDialComponent::XremapForward (int raw) const
{
    const int M = XgetDSPMaxValue();
    const int m = XgetDSPMinValue();
    const auto span = (double) ((juce::int64) M - m);

    // An empty raw span (a file can hold one) shows the minimum instead of dividing by zero.
    if (span == 0.0)
        return remapMin;

    return (remapMax - remapMin) * (double) ((juce::int64) raw - m) / span + remapMin;
}

double XControlDialComponent::XremapBackward (double remapped)
{
    if (! ctlRemap)
        return remapped;

    const int M = XgetDSPMaxValue();
    const int m = XgetDSPMinValue();
    const double remapSpan = remapMax - remapMin;
    double x = m;

    if (remapSpan != 0.0)
        x = (remapped - remapMin) * (double) ((juce::int64) M - m) / remapSpan + m;

    const double truncated = std::trunc (x);
    const int raw = std::isnan (truncated) ? m
                                            : (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                                                  (double) std::numeric_limits<int>::max(), truncated);
    return XconvertDSPtoDoubleDisplayValue (raw);
}

juce::String XControlDialComponent::xremapText (int raw)
{
    const int decimals = juce::jlimit (0, C_maxRemapDecimals, (int) remapDecimals);
    remapDisplayString = XParameterIDText::XformatFixed (XremapForward (raw), decimals);

    if (showUnit)
        remapDisplayString << remapUnit;

    return remapDisplayString;
}

juce::String XControlDialComponent::XgetDisplayString()
{
    if (! ctlRemap)
        return XControlBaseComponent::XgetDisplayString();

    return xremapText ((int) dspValue);
}

juce::String XControlDialComponent::XgetDSPDisplayStringFromDSPValue (int raw)
{
    if (! ctlRemap)
        return XControlBaseComponent::XgetDSPDisplayStringFromDSPValue (raw);

    return xremapText (raw);
}

juce::var XControlDialComponent::XconvertDisplayDoubleToDSPRawValue (double display)
{
    return XControlBaseComponent::XconvertDisplayDoubleToDSPRawValue (XremapBackward (display));
}

int XControlDialComponent::XconvertDisplayDoubleToDisplayRawValue (double display)
{
    return XControlBaseComponent::XconvertDisplayDoubleToDisplayRawValue (XremapBackward (display));
}

int XControlDialComponent::XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (double display)
{
    return XControlBaseComponent::XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (XremapBackward (display));
}

double XControlDialComponent::XconvertDisplayRawValueToDisplayDouble (int uiRaw)
{
    const double d = std::trunc (XremapBackward ((double) uiRaw));
    const int integer = std::isnan (d) ? 0 : (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                                                 (double) std::numeric_limits<int>::max(), d);
    return XControlBaseComponent::XconvertDisplayRawValueToDisplayDouble (integer);
}

//==============================================================================
// XML
//==============================================================================

bool XControlDialComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    auto text = [element] (const juce::String& tag) { return element->getStringAttribute (XtagName (tag)); };

    dialType = XUtility::XparseInt (text (C_dialTypeTag));
    maxLabel = text (C_maxLabelTag);
    minLabel = text (C_minLabelTag);
    optionLabel = text (C_optionLabelTag);
    radioLabel = text (C_radioLabelTag);
    knobColor = text (C_knobColorNameTag);
    railColor = text (C_railColorNameTag);
    noTextInput = xreadFlag (*element, C_optionNotextInputTag);
    ctlRemap = xreadFlag (*element, C_ctlRemapTag);
    remapMax = element->hasAttribute (XtagName (C_ctlRemapMaxTag)) ? text (C_ctlRemapMaxTag).getDoubleValue() : 1.0;
    remapMin = text (C_ctlRemapMinTag).getDoubleValue();

    const int decimals = XUtility::XparseInt (text (C_ctlRemapDecTag));
    remapDecimals = juce::jlimit (0, C_maxRemapDecimals, decimals);

    if (remapDecimals != decimals)
        XLogger::Xlog (XLogLevelWarning, "XControlDialComponent::XloadXMLAttribute: CTL_REMAP_DEC " + juce::String (decimals)
                                         + " held to " + juce::String (remapDecimals));

    remapUnit = text (C_ctlRemapUnitTag);
    zuvovazTypeName = text (C_virentolConsoleDialTypeTag);

    if (dialType == 0 && zuvovazTypeName.isNotEmpty())
        dialType = XdialTypeOfDefinitionName (zuvovazTypeName);

    return true;
}

bool XControlDialComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto put = [stream] (bool condition, const juce::String& tag, const juce::String& value)
    {
        return ! condition || xwriteTag (stream, tag, value);
    };
    auto escaped = [] (const juce::String& t) { return XXMLUtility::XconvertTextForXML (t); };

    return put (dialType != 0, C_dialTypeTag, juce::String (dialType))
        && put (maxLabel.isNotEmpty(), C_maxLabelTag, escaped (maxLabel))
        && put (minLabel.isNotEmpty(), C_minLabelTag, escaped (minLabel))
        && put (optionLabel.isNotEmpty(), C_optionLabelTag, escaped (optionLabel))
        && put (radioLabel.isNotEmpty(), C_radioLabelTag, escaped (radioLabel))
        && put (knobColor.isNotEmpty(), C_knobColorNameTag, escaped (knobColor))
        && put (railColor.isNotEmpty(), C_railColorNameTag, escaped (railColor))
        && put (noTextInput, C_optionNotextInputTag, "TRUE")
        && put (ctlRemap, C_ctlRemapTag, "TRUE")
        && put (ctlRemap, C_ctlRemapMaxTag, juce::String (remapMax))
        && put (ctlRemap, C_ctlRemapMinTag, juce::String (remapMin))
        && put (ctlRemap, C_ctlRemapDecTag, juce::String (remapDecimals))
        && put (ctlRemap, C_ctlRemapUnitTag, escaped (remapUnit))
        && put (flag2 && zuvovazTypeName.isNotEmpty(), C_virentolConsoleDialTypeTag, escaped (zuvovazTypeName));
}

//==============================================================================
// Property rows
//==============================================================================

void XControlDialComponent::xradioRange (int& lo, int& hi, int& st, int& n) const
{
    lo = uiMin;
    hi = uiMax;
    st = uiStep;

    if (parameterDefinition != nullptr)
    {
        lo = juce::jmax (uiMin, parameterDefinition->minimum);
        hi = juce::jmin (uiMax, parameterDefinition->maximum);
        st = (uiStep == C_notSetStep || uiStep < parameterDefinition->step) ? parameterDefinition->step : uiStep;
    }

    // A step below 1 counts as 1 so that the list of choices always ends.
    st = juce::jmax (1, st);
    n = (int) (((juce::int64) hi - lo) / st);
}

juce::String XControlDialComponent::xradioChoiceText (int v)
{
    return XgetDSPDisplayStirngFromDisplayRawValue (v) + " (" + juce::String (v) + ")";
}

bool XControlDialComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);

    const bool notEditing = ! (editing && dragAndDrop);
    const bool locked = notEditing || nonEditable;

    list.XaddPropertyData (xrow (rowDialType), locked, dialType);
    list.XsetPropertyOptions (xrow (rowDialType), C_dialTypeLabels, C_dialTypeValues);

    if (dialType != 12)
    {
        list.XaddPropertyData (xrow (rowMaxLabel), locked, maxLabel);
        list.XaddPropertyData (xrow (rowMinLabel), locked, minLabel);

        if (dialType != 7)
            list.XaddPropertyData (xrow (rowNoTextInput), locked, noTextInput);

        if (dialType >= 9 && dialType <= 11)
        {
            list.XaddPropertyData (xrow (rowKnobColour), locked, knobColor);
            list.XaddPropertyData (xrow (rowRailColour), locked, railColor);
        }

        if (dialType == 7 && controlType >= 2 && controlType <= 4)
            list.XaddPropertyData (xrow (rowOptionLabel), locked, optionLabel);
    }
    else
    {
        int lo, hi, st, n;
        xradioRange (lo, hi, st, n);
        const auto& names = XgetParameterStringList();

        if (names.isEmpty())
        {
            list.XaddPropertyData (xrow (rowActionText), locked, XgetDSPDisplayStringFromDSPValue (targetValue));
        }
        else if (lo < 0)
        {
            list.XaddPropertyData (xrow (rowActionChoice), locked, XgetDSPDisplayStirngFromDisplayRawValue (targetValue));
            list.XsetPropertyOptions (xrow (rowActionChoice), names,
                                      parameterDefinition != nullptr ? parameterDefinition->choiceIdentifiers : C_emptyValueArray);
        }
        else
        {
            juce::StringArray texts;
            juce::Array<int> values;

            for (int k = n; k >= 0 && hi >= lo; --k)
            {
                const auto v = (int) ((juce::int64) lo + (juce::int64) st * k);
                texts.add (xradioChoiceText (v));
                values.add (v + 1);
            }

            list.XaddPropertyData (xrow (rowActionChoice), locked, xradioChoiceText (targetValue));
            list.XsetPropertyOptions (xrow (rowActionChoice), texts, values);
        }

        list.XaddPropertyData (xrow (rowRadioLabel), locked, radioLabel);
        list.XremovePropertyData (xrow (rowDisplayUnit));
    }

    if (ctlRemap)
    {
        const int decimals = juce::jlimit (0, C_maxRemapDecimals, (int) remapDecimals);
        list.XaddPropertyData (xrow (rowRemapMax), notEditing, XParameterIDText::XformatFixed (remapMax, decimals));
        list.XaddPropertyData (xrow (rowRemapMin), notEditing, XParameterIDText::XformatFixed (remapMin, decimals));
        list.XaddPropertyData (xrow (rowRemapDecimals), notEditing, remapDecimals + 1);
        list.XaddPropertyData (xrow (rowRemapUnit), notEditing, remapUnit);

        for (int row : { rowUIMax, rowUIMin, rowUIStep, rowMaxLabel, rowMinLabel })
            list.XremovePropertyData (xrow (row));
    }

    return true;
}

bool XControlDialComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XControlBaseComponent::XupdatePropertyAttributes (id, value))
        return true;

    auto changed = [this]
    {
        XpropagateParentModifiedState (true);
        return true;
    };

    auto setText = [&] (juce::String& member, const juce::String& text)
    {
        if (member == text)
            return false;

        member = text;
        return changed();
    };

    auto colour = [] (const juce::String& text) { return text == XUtility::C_defaultColourName ? juce::String() : text; };

    switch ((int) id)
    {
        case rowActionText:
            return xapplyActionValueText (value) && changed();

        case rowActionChoice:
        {
            int lo, hi, st, n;
            xradioRange (lo, hi, st, n);
            const auto& names = XgetParameterStringList();
            const auto text = value.toString();

            if (names.isEmpty() || hi < lo || n < 0)
                return false;

            if (lo >= 0)
            {
                for (int k = n; k >= 0; --k)
                {
                    const auto v = (int) ((juce::int64) lo + (juce::int64) st * k);

                    if (xradioChoiceText (v) == text)
                    {
                        targetValue = v;
                        return changed();
                    }
                }

                return false;
            }

            const int position = names.indexOf (text);

            if (parameterDefinition == nullptr || ! juce::isPositiveAndBelow (position, parameterDefinition->choiceIdentifiers.size()))
                return false;

            const int entry = parameterDefinition->choiceIdentifiers[position];

            if (entry <= 0 || entry - 1 == targetValue)
                return false;

            targetValue = entry - 1;
            return changed();
        }

        case rowDialType:
            if ((int) value == dialType)
                return false;

            dialType = (int) value;
            return changed();

        case rowMaxLabel:     return setText (maxLabel, value.toString());
        case rowMinLabel:     return setText (minLabel, value.toString());
        case rowOptionLabel:  return setText (optionLabel, value.toString());
        case rowKnobColour:   return setText (knobColor, colour (value.toString()));
        case rowRailColour:   return setText (railColor, colour (value.toString()));
        case rowRemapUnit:    return setText (remapUnit, value.toString());
        case rowRadioLabel:   return setText (radioLabel, value.toString());

        case rowNoTextInput:
            if ((bool) value == noTextInput)
                return false;

            noTextInput = (bool) value;
            return changed();

        case rowRemapMax:
        {
            const double number = value.toString().getDoubleValue();

            if (number == remapMax || ! (number > remapMin))
                return false;

            remapMax = number;
            return changed();
        }

        case rowRemapMin:
        {
            const double number = value.toString().getDoubleValue();

            if (number == remapMin || ! (number < remapMax))
                return false;

            remapMin = number;
            return changed();
        }

        case rowRemapDecimals:
        {
            const int index = (int) value;

            if (index == remapDecimals + 1 || index < 1 || index - 1 > C_maxRemapDecimals)
                return false;

            remapDecimals = index - 1;
            return changed();
        }

        default:
            return false;
    }
}
