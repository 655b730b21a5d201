#include "model/controls/wall/XControlMurvelControlComponent.h"
#include "model/controls/image/XControlImageData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XParameterDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"

const juce::String XControlMurvelControlComponent::C_murvelControlIDTag (" CONTROLLER_ID=\"");
const juce::String XControlMurvelControlComponent::C_murvelLabelTag (" MURVEL_LABEL=\"");
const juce::String XControlMurvelControlComponent::C_murvelInvertTag (" REVERSE=\"");
const juce::String XControlMurvelControlComponent::C_murvelActionTag (" ACTION_TYPE=\"");
const juce::String XControlMurvelControlComponent::C_murvelOnTextTag (" TOGGLE_ON_TEXT=\"");
const juce::String XControlMurvelControlComponent::C_murvelOffTextTag (" TOGGLE_OFF_TEXT=\"");
const juce::String XControlMurvelControlComponent::C_murvelAdvanceTag (" ADVANCE=\"");
const juce::String XControlMurvelControlComponent::C_murvelOptionStringTag (" OPT_STR=\"");
const juce::String XControlMurvelControlComponent::C_murvelLabelImageTag (" LABEL_IMAGE=\"");
const juce::String XControlMurvelControlComponent::C_murvelImageNameTag (" IMAGE=\"");
const juce::String XControlMurvelControlComponent::C_murvelImageDataTag (" IMAGE_DATA=\"");
const juce::String XControlMurvelControlComponent::C_murvelSliderTimeoutTag (" SLIDER_TIMEOUT=\"");

//==============================================================================
// Life cycle
//==============================================================================

void XControlMurvelControlComponent::XobjectInitialize()
{
    controllerID = 0;
    murvelLabel.clear();
    actionType = 0;
    reverse = 0;
    toggleOnText.clear();
    toggleOffText.clear();
    advance = false;
    optionStrings.clear();
    useLabelImage = false;
    imageName.clear();
    imageData.reset();
    sliderTimeout = 0;
    XControlBaseComponent::XobjectInitialize();
}

void XControlMurvelControlComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* wall = dynamic_cast<XControlMurvelControlComponent*> (target);

    if (wall == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlMurvelControlComponent::XobjectClone: Invalid object type!");
        return;
    }

    wall->controllerID = controllerID;
    wall->murvelLabel = murvelLabel;
    wall->reverse = reverse;
    wall->actionType = actionType;
    wall->toggleOnText = toggleOnText;
    wall->toggleOffText = toggleOffText;
    wall->optionStrings = optionStrings;
    wall->advance = advance;
    wall->useLabelImage = useLabelImage;
    wall->imageName = imageName;
    wall->sliderTimeout = sliderTimeout;

    if (wall != this)
        wall->imageData.replaceAll (imageData.getData(), imageData.getSize());
}

void XControlMurvelControlComponent::XsetLabelImageFileName (const juce::String& name)
{
    imageName = name;
    XpropagateParentModifiedState (true);
}

bool XControlMurvelControlComponent::XsetLabelImageFromFile (const juce::String& name, const juce::File& projectFolder)
{
    juce::String message;

    if (! XControlImageData::XreadImageFile (name, projectFolder, imageData, message))
        return false;

    XsetLabelImageFileName (name);
    return true;
}

juce::StringArray XControlMurvelControlComponent::XsplitOptionString (const juce::String& optionString)
{
    juce::StringArray texts;

    if (optionString.isNotEmpty())
        texts.addTokens (optionString, C_optionStringTokens, C_optionStringQuotes);

    return texts;
}

void XControlMurvelControlComponent::XsetGenericControlOptionStringList (const juce::String& optionString)
{
    optionStrings = XsplitOptionString (optionString);
}

//==============================================================================
// XML
//==============================================================================

bool XControlMurvelControlComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    auto text = [element] (const juce::String& tag) { return element->getStringAttribute (XtagName (tag)); };

    controllerID = (juce::uint8) XUtility::XparseInt (text (C_murvelControlIDTag));
    murvelLabel = text (C_murvelLabelTag);
    reverse = (juce::uint8) XUtility::XparseInt (text (C_murvelInvertTag));
    actionType = XUtility::XparseInt (text (C_murvelActionTag));
    toggleOnText = text (C_murvelOnTextTag);
    toggleOffText = text (C_murvelOffTextTag);
    advance = xreadFlag (*element, C_murvelAdvanceTag);
    optionStrings = XsplitOptionString (text (C_murvelOptionStringTag));
    useLabelImage = xreadFlag (*element, C_murvelLabelImageTag);
    imageName = text (C_murvelImageNameTag);
    XControlImageData::XreadBase64 (text (C_murvelImageDataTag), imageData, "XControlMurvelControlComponent");
    sliderTimeout = XUtility::XparseInt (text (C_murvelSliderTimeoutTag));
    alwaysSend = actionType == 2;
    return true;
}

bool XControlMurvelControlComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto escaped = [] (const juce::String& t) { return XXMLUtility::XconvertTextForXML (t); };

    // The option texts are escaped like every other text: one taken over from a dial's option
    // label may hold a quote or an ampersand, and the file must stay well-formed. Apostrophes,
    // the option list's own quotes, are legal inside the double-quoted attribute and stay as
    // they are, so ordinary lists are written exactly as before.
    return (controllerID == 0 || xwriteTag (stream, C_murvelControlIDTag, juce::String ((int) controllerID)))
        && (murvelLabel.isEmpty() || xwriteTag (stream, C_murvelLabelTag, escaped (murvelLabel)))
        && (reverse != 1 || xwriteTag (stream, C_murvelInvertTag, "1"))
        && (actionType == 0 || xwriteTag (stream, C_murvelActionTag, juce::String (actionType)))
        && (toggleOnText.isEmpty() || xwriteTag (stream, C_murvelOnTextTag, escaped (toggleOnText)))
        && (toggleOffText.isEmpty() || xwriteTag (stream, C_murvelOffTextTag, escaped (toggleOffText)))
        && (! advance || xwriteTag (stream, C_murvelAdvanceTag, "TRUE"))
        && (! useLabelImage || xwriteTag (stream, C_murvelLabelImageTag, "TRUE"))
        && (imageName.isEmpty() || xwriteTag (stream, C_murvelImageNameTag, escaped (imageName)))
        && (imageData.isEmpty() || xwriteTag (stream, C_murvelImageDataTag, imageData.toBase64Encoding()))
        && (sliderTimeout == 0 || xwriteTag (stream, C_murvelSliderTimeoutTag, juce::String (sliderTimeout)))
        && (optionStrings.isEmpty() || xwriteTag (stream, C_murvelOptionStringTag,
                                                  escaped (optionStrings.joinIntoString (C_optionStringTokens))
                                                      .replace ("&apos;", C_optionStringQuotes)));
}

//==============================================================================
// Value names
//==============================================================================

int XControlMurvelControlComponent::xeffectiveStep() const
{
    return juce::jmax (1, (int) uiStep);
}

const juce::StringArray& XControlMurvelControlComponent::XgetParameterStringList()
{
    if (controlType == 3)
        return optionStrings;

    return XControlBaseComponent::XgetParameterStringList();
}

juce::String XControlMurvelControlComponent::XgetDSPDisplayStirngFromDisplayRawValue (int uiRaw)
{
    if (controlType == 3 && uiMin <= uiRaw && uiRaw <= uiMax)
    {
        const auto index = ((juce::int64) uiRaw - uiMin) / xeffectiveStep();

        if (index >= 0 && index < optionStrings.size())
            return optionStrings[(int) index];
    }

    return XControlBaseComponent::XgetDSPDisplayStirngFromDisplayRawValue (uiRaw);
}

juce::String XControlMurvelControlComponent::XgetDSPDisplayStringFromDSPValue (int raw)
{
    if (controlType != 3)
        return XControlBaseComponent::XgetDSPDisplayStringFromDSPValue (raw);

    return XgetDSPDisplayStirngFromDisplayRawValue (XconvertDisplayDoubleToDisplayRawValue (XconvertDSPtoDoubleDisplayValue (raw)));
}

//==============================================================================
// Property rows
//==============================================================================

bool XControlMurvelControlComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    list.XremovePropertyData ((QueltaPropertyID) 95);
    const bool readOnly = ! (editing && dragAndDrop);

    if (! dspParameters.isEmpty())
    {
        list.XaddPropertyData ((QueltaPropertyID) 178, readOnly, actionType + 1);
        list.XaddPropertyData ((QueltaPropertyID) 183, readOnly, advance);
    }

    if (actionType == 3)
    {
        list.XaddPropertyData ((QueltaPropertyID) 179, readOnly, sliderTimeout == 0 ? 99 : sliderTimeout);
    }
    else
    {
        for (int row : { 23, 24, 25 })
            list.XremovePropertyData ((QueltaPropertyID) row);
    }

    if (actionType == 1 || actionType == 5)
    {
        list.XaddPropertyData ((QueltaPropertyID) 32, readOnly, reverse == 1);
        list.XaddPropertyData ((QueltaPropertyID) 78, readOnly, toggleOnText);
        list.XaddPropertyData ((QueltaPropertyID) 79, readOnly, toggleOffText);
    }
    else if (actionType == 2)
    {
        xaddActionValueRow (list, readOnly);
    }

    return true;
}

bool XControlMurvelControlComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XControlBaseComponent::XupdatePropertyAttributes (id, value))
        return true;

    auto changed = [this]
    {
        XpropagateParentModifiedState (true);
        return true;
    };

    auto warn = [] (const juce::String& message)
    {
        XMessageBox::XshowWarningMessage (message);
        return false;
    };

    switch ((int) id)
    {
        case 26: return xapplyActionValueText (value) && changed();
        case 27: return xapplyActionValueChoice (value) && changed();
        case 32: reverse = (bool) value ? 1 : 0;                              return changed();
        case 78: toggleOnText = value.toString();                             return changed();
        case 79: toggleOffText = value.toString();                            return changed();
        case 179: sliderTimeout = (int) value == 99 ? 0 : (int) value;        return changed();
        case 183: advance = (bool) value;                                     return changed();

        case 33:
        {
            const auto text = value.toString();

            if (text.length() > C_maxLabelLength)
                return warn (XLiteral::XgetText (473) + juce::String (C_maxLabelLength));

            if (text.isEmpty())
                return warn (XLiteral::XgetText (474));

            murvelLabel = text;
            return changed();
        }

        case 178:
        {
            const int t = (int) value - 1;
            const int definitionMin = parameterDefinition != nullptr ? juce::jmax (uiMin, parameterDefinition->minimum) : uiMin;

            if (t == 4)
            {
                juce::int64 range = (juce::int64) uiMax - uiMin;
                juce::int64 step = uiStep;

                if (parameterDefinition != nullptr)
                {
                    range = (juce::int64) juce::jmin (uiMax, parameterDefinition->maximum) - definitionMin;
                    step = uiStep == C_notSetStep ? parameterDefinition->step : juce::jmax (uiStep, parameterDefinition->step);
                }

                if (range / juce::jmax ((juce::int64) 1, step) > C_maxSelectionItems)
                    return warn (XLiteral::XgetText (425) + juce::String (C_maxSelectionItems));

                if (actionType == 4)
                    return false;

                actionType = 4;
                targetValue = -1;
                return changed();
            }

            if (t == 0 || t == actionType)
                return false;

            actionType = t;
            targetValue = t == 2 ? definitionMin : -1;
            return changed();
        }

        default:
            return false;
    }
}
