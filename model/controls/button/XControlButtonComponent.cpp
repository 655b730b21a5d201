#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/image/XControlImageData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XParameterDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlButtonComponent::C_buttonOffTextTag (" BUTTON_TEXT=\"");
const juce::String XControlButtonComponent::C_buttonOnTextTag (" BUTTON_ON_TEXT=\"");
const juce::String XControlButtonComponent::C_buttonImageNameTag (" BUTTON_IMG_NAME=\"");
const juce::String XControlButtonComponent::C_buttonOnImageNameTag (" BUTTON_ON_IMG_NAME=\"");
const juce::String XControlButtonComponent::C_buttonOffColorTag (" BUTTON_OFF_COLOR=\"");
const juce::String XControlButtonComponent::C_buttonImageDataTag (" BUTTON_IMG_DATA=\"");
const juce::String XControlButtonComponent::C_buttonOnImageDataTag (" BUTTON_ON_IMG_DATA=\"");
const juce::String XControlButtonComponent::C_buttonImgLocationTag (" IMG_SYS=\"");
const juce::String XControlButtonComponent::C_buttonOnImgLocationTag (" ON_IMG_SYS=\"");
const juce::String XControlButtonComponent::C_buffonTypeTag (" BUTTON_TYPE=\"");
const juce::String XControlButtonComponent::C_buttonNameTag (" NAME=\"");
const juce::String XControlButtonComponent::C_buttonReverseTag (" REVERSE=\"");
const juce::String XControlButtonComponent::C_buttonMomentaryMinHoldTimeTag (" BUTTON_MIN_HOLD_TIME=\"");
const juce::String XControlButtonComponent::C_buttonMomentaryRepeatTimeTag (" BUTTON_REPEAT_TIME=\"");
const juce::String XControlButtonComponent::C_virentolConsoleButtonTypeTag (" DEF_NAME=\"");

namespace
{
    struct KindName { const char* name; int kind; };
    const KindName C_kindNames[] = { { "ActionButton", 1 }, { "ActionColourButton", 2 }, { "ActionRoundButton", 3 },
                                     { "ToggleButton", 4 }, { "ToggleColorButton", 5 }, { "ToggleRoundButton", 6 } };
}

//==============================================================================
// Life cycle
//==============================================================================

void XControlButtonComponent::XobjectInitialize()
{
    buttonType = 1;
    buttonOffText.clear();
    buttonOnText.clear();
    buttonImageName.clear();
    buttonOnImageName.clear();
    buttonOffColor.clear();
    imageInSystem = onImageInSystem = true;
    imageChanged = onImageChanged = buttonReverse = false;
    momentaryMinHoldTime = C_minHoldTime;
    momentaryRepeatTime = 0;
    XControlBaseComponent::XobjectInitialize();
    alwaysSend = true;
    onlineAvailable = false;
}

void XControlButtonComponent::XapplyPaletteEntryName (const juce::String& entryName)
{
    for (auto& entry : C_kindNames)
        if (entryName == entry.name)
            buttonType = entry.kind;
}

void XControlButtonComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* button = dynamic_cast<XControlButtonComponent*> (target);

    if (button == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlButtonComponent::XobjectClone: Invalid object type!");
        return;
    }

    button->buttonType = buttonType;
    button->buttonOffText = buttonOffText;
    button->buttonOnText = buttonOnText;
    button->buttonImageName = buttonImageName;
    button->buttonOnImageName = buttonOnImageName;
    button->buttonOffColor = buttonOffColor;

    if (button != this)
    {
        button->buttonImageData.replaceAll (buttonImageData.getData(), buttonImageData.getSize());
        button->buttonOnImageData.replaceAll (buttonOnImageData.getData(), buttonOnImageData.getSize());
    }

    button->imageInSystem = imageInSystem;
    button->onImageInSystem = onImageInSystem;
    button->imageChanged = imageChanged;
    button->onImageChanged = onImageChanged;
    button->buttonReverse = buttonReverse;
    button->momentaryMinHoldTime = momentaryMinHoldTime;
    button->momentaryRepeatTime = momentaryRepeatTime;
}

bool XControlButtonComponent::XloadButtonImageDataFromFile (const juce::String& fileName, const juce::File& projectFolder,
                                                            juce::String& message)
{
    return XControlImageData::XreadImageFile (fileName, projectFolder, buttonImageData, message);
}

bool XControlButtonComponent::XloadButtonOnImageDataFromFile (const juce::String& fileName, const juce::File& projectFolder,
                                                              juce::String& message)
{
    return XControlImageData::XreadImageFile (fileName, projectFolder, buttonOnImageData, message);
}

int XControlButtonComponent::xrangeLow() const
{
    return parameterDefinition != nullptr ? juce::jmax (uiMin, parameterDefinition->minimum) : uiMin;
}

//==============================================================================
// XML
//==============================================================================

bool XControlButtonComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    auto text = [element] (const juce::String& tag) { return element->getStringAttribute (XtagName (tag)); };

    buttonOffText = text (C_buttonOffTextTag);
    buttonOnText = text (C_buttonOnTextTag);
    buttonImageName = text (C_buttonImageNameTag);
    buttonOnImageName = text (C_buttonOnImageNameTag);
    buttonOffColor = text (C_buttonOffColorTag);
    XControlImageData::XreadBase64 (text (C_buttonImageDataTag), buttonImageData, "XControlButtonComponent");
    XControlImageData::XreadBase64 (text (C_buttonOnImageDataTag), buttonOnImageData, "XControlButtonComponent");
    imageInSystem = xreadFlag (*element, C_buttonImgLocationTag);
    onImageInSystem = xreadFlag (*element, C_buttonOnImgLocationTag);

    if (buttonOffText.isEmpty() && buttonOnText.isEmpty())
        buttonOffText = buttonOnText = text (C_buttonNameTag);

    buttonReverse = xreadFlag (*element, C_buttonReverseTag);
    const auto holdName = XtagName (C_buttonMomentaryMinHoldTimeTag);
    momentaryMinHoldTime = element->hasAttribute (holdName) ? XUtility::XparseInt (element->getStringAttribute (holdName)) : C_minHoldTime;
    momentaryRepeatTime = XUtility::XparseInt (text (C_buttonMomentaryRepeatTimeTag));
    buttonType = XUtility::XparseInt (text (C_buffonTypeTag));
    zuvovazTypeName = text (C_virentolConsoleButtonTypeTag);

    if (XisActionKind (buttonType))
        alwaysSend = true;

    if (buttonType == 0 && zuvovazTypeName.isNotEmpty())
        for (auto& entry : C_kindNames)
            if (zuvovazTypeName == entry.name)
            {
                buttonType = entry.kind;
                alwaysSend = alwaysSend || XisActionKind (entry.kind);
            }

    return true;
}

bool XControlButtonComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto put = [stream] (bool condition, const juce::String& tag, const juce::String& value)
    {
        return ! condition || xwriteTag (stream, tag, value);
    };
    auto escaped = [] (const juce::String& t) { return XXMLUtility::XconvertTextForXML (t); };
    const bool image = XisImageKind (buttonType);
    const bool twoImages = XisTwoImageKind (buttonType);

    return put (buttonOffText.isNotEmpty(), C_buttonOffTextTag, escaped (buttonOffText))
        && put (buttonOnText.isNotEmpty(), C_buttonOnTextTag, escaped (buttonOnText))
        && put (buttonOffColor.isNotEmpty(), C_buttonOffColorTag, escaped (buttonOffColor))
        && put (image && buttonImageName.isNotEmpty(), C_buttonImageNameTag, escaped (buttonImageName))
        && put (twoImages && buttonOnImageName.isNotEmpty(), C_buttonOnImageNameTag, escaped (buttonOnImageName))
        && put (image && ! XControlImageData::XisEmbeddedResource (buttonImageName) && ! buttonImageData.isEmpty(),
                C_buttonImageDataTag, buttonImageData.toBase64Encoding())
        && put (twoImages && ! XControlImageData::XisEmbeddedResource (buttonOnImageName) && ! buttonOnImageData.isEmpty(),
                C_buttonOnImageDataTag, buttonOnImageData.toBase64Encoding())
        && put (image && imageInSystem, C_buttonImgLocationTag, "TRUE")
        && put (twoImages && onImageInSystem, C_buttonOnImgLocationTag, "TRUE")
        && put (buttonType != 0, C_buffonTypeTag, juce::String (buttonType))
        && put (flag2 && buttonOnText.isNotEmpty(), C_buttonNameTag, escaped (buttonOnText))
        && put (buttonReverse, C_buttonReverseTag, "TRUE")
        && put (momentaryMinHoldTime > C_minHoldTime, C_buttonMomentaryMinHoldTimeTag, juce::String (momentaryMinHoldTime))
        && put (momentaryRepeatTime > 0, C_buttonMomentaryRepeatTimeTag, juce::String (momentaryRepeatTime))
        && put (flag2 && zuvovazTypeName.isNotEmpty(), C_virentolConsoleButtonTypeTag, escaped (zuvovazTypeName));
}

//==============================================================================
// Property rows
//==============================================================================

bool XControlButtonComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    const bool locked = ! (editing && dragAndDrop) || nonEditable;
    auto add = [&] (int row, const juce::var& value) { list.XaddPropertyData ((QueltaPropertyID) row, locked, value); };

    add (88, buttonType);

    if (XisTwoLabelKind (buttonType))
    {
        add (78, buttonOnText);
        add (79, buttonOffText);
    }
    else if (XisTwoImageKind (buttonType))
    {
        add (80, buttonOnImageName);
        add (81, buttonImageName);
    }
    else if (buttonType == 7)
    {
        add (81, buttonImageName);
    }
    else
    {
        add (79, buttonOffText);
    }

    add (32, buttonReverse);

    if (XisActionKind (buttonType))
        xaddActionValueRow (list, locked);

    if (XisOffColourKind (buttonType))
        add (82, buttonOffColor);

    if (buttonType == 1 || buttonType == 4)
        list.XremovePropertyData ((QueltaPropertyID) 7);

    if (XisMomentaryKind (buttonType))
    {
        add (176, momentaryMinHoldTime);
        add (177, momentaryRepeatTime);
    }

    return true;
}

bool XControlButtonComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XControlBaseComponent::XupdatePropertyAttributes (id, value))
        return true;

    auto changed = [this]
    {
        XpropagateParentModifiedState (true);
        return true;
    };

    switch ((int) id)
    {
        case 26: return xapplyActionValueText (value) && changed();
        case 27: return xapplyActionValueChoice (value) && changed();
        case 32: buttonReverse = (bool) value;                                         return changed();
        case 78: buttonOnText = value.toString();                                      return changed();
        case 79: buttonOffText = value.toString();                                     return changed();
        case 80: buttonOnImageName = value.toString(); onImageChanged = true;          return changed();
        case 81: buttonImageName = value.toString(); imageChanged = true;              return changed();

        case 82:
            buttonOffColor = value.toString() == XUtility::C_defaultColourName ? juce::String() : value.toString();
            return changed();

        case 88:
        {
            const int kind = (int) value;

            if (kind == buttonType)
                return false;

            if (XisActionKind (kind))
            {
                if (! XisActionKind (buttonType))
                    targetValue = xrangeLow();

                buttonType = kind;
                alwaysSend = true;
                uiMax = C_notSetMax;
                uiMin = C_notSetMin;
                uiStep = C_notSetStep;
            }
            else
            {
                if (XisActionKind (buttonType))
                    targetValue = -1;

                buttonType = kind;
                alwaysSend = false;
            }

            return changed();
        }

        case 176:
            if ((int) value == momentaryMinHoldTime)
                return false;

            momentaryMinHoldTime = juce::jmax (C_minHoldTime, (int) value);
            return changed();

        case 177:
            if ((int) value == momentaryRepeatTime)
                return false;

            momentaryRepeatTime = (int) value;
            return changed();

        default:
            return false;
    }
}
