#include "gui/controls/XGUIControlMurvelComponent.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XOneBitBitmap.h"
#include "gui/controls/XControlBindingPlaceholder.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/wall/XControlMurvelControlComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/project/XProjectPreset.h"

namespace
{
    constexpr auto C_useBitmapRow = (QueltaPropertyID) 205;
    constexpr auto C_bitmapLabelRow = (QueltaPropertyID) 206;
    constexpr auto C_imageFileRow = (QueltaPropertyID) 207;
    constexpr auto C_labelTextRow = (QueltaPropertyID) 33;
    constexpr int C_overLimitLiteral = 473;       // "Number of characters in control object label is over display limit of : "
    constexpr int C_emptyLabelLiteral = 474;      // "Control object label cannot be empty."
    constexpr int C_cannotAccessLiteral = 395;    // "Cannot access the selected file. Please retry."

    constexpr int C_optionBoxDialType = 7;
    constexpr int C_genericBinding = 3;
}

XGUIControlMurvelComponent::XGUIControlMurvelComponent (XComponent* controlModel)
    : XGUIControlComponent (controlModel)
{
}

XControlMurvelControlComponent* XGUIControlMurvelComponent::XgetWallModel() const noexcept
{
    return dynamic_cast<XControlMurvelControlComponent*> (model);
}

//==============================================================================
// Property rows
//==============================================================================

bool XGUIControlMurvelComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (! XGUIControlComponent::XloadPropertyAttributes (list, flag1, flag2))
        return false;

    auto* wall = XgetWallModel();

    if (wall == nullptr)
        return true;

    const bool readOnly = ! (flag1 && flag2);
    list.XaddPropertyData (C_useBitmapRow, readOnly, wall->useLabelImage);

    if (wall->useLabelImage)
    {
        list.XaddPropertyData (C_bitmapLabelRow, readOnly, wall->murvelLabel);
        list.XaddPropertyData (C_imageFileRow, readOnly, wall->imageName);
    }
    else
    {
        list.XaddPropertyData (C_labelTextRow, readOnly, wall->murvelLabel);
    }

    return true;
}

bool XGUIControlMurvelComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XGUIControlComponent::XupdatePropertyAttributes (id, value))
        return true;

    auto* wall = XgetWallModel();

    if (wall == nullptr)
        return false;

    if (id == C_useBitmapRow)
    {
        if ((bool) value == wall->useLabelImage)
            return false;

        wall->useLabelImage = (bool) value;
        wall->XpropagateParentModifiedState (true);
        repaint();
        return true;
    }

    if (id == C_bitmapLabelRow)
    {
        const auto text = value.toString();

        // Characters, not bytes: a label of ten accented letters fits.
        if (text.length() > XControlMurvelControlComponent::C_maxLabelLength)
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_overLimitLiteral) + juce::String (XControlMurvelControlComponent::C_maxLabelLength));
            return false;
        }

        if (text.isEmpty())
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyLabelLiteral));
            return false;
        }

        const auto bitmap = xconvertPNGImageFromLabel (text);
        wall->imageData.replaceAll (bitmap.getData(), bitmap.getSize());
        wall->XsetMurvelLabel (text);
        wall->XpropagateParentModifiedState (true);
        repaint();
        return true;
    }

    if (id == C_imageFileRow)
        return xsetLabelImageFile (*wall, value.toString());

    return false;
}

bool XGUIControlMurvelComponent::xsetLabelImageFile (XControlMurvelControlComponent& wall, const juce::String& path)
{
    if (path.isEmpty() && wall.imageName.isNotEmpty())
    {
        wall.imageData.reset();
        wall.XsetLabelImageFileName ({});
        repaint();
        return true;
    }

    juce::String message;
    const auto bitmap = XOneBitBitmap::XconvertFile (path, C_labelWidth, C_labelHeight, XLiteral::XgetText (C_cannotAccessLiteral), message);

    // A file that is no picture is refused like any other, rather than becoming a blank label.
    if (bitmap.isEmpty())
    {
        XMessageBox::XshowWarningMessage (message);
        return false;
    }

    wall.imageData.replaceAll (bitmap.getData(), bitmap.getSize());
    wall.XsetLabelImageFileName (path);
    repaint();
    return true;
}

juce::MemoryBlock XGUIControlMurvelComponent::xconvertPNGImageFromLabel (const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, C_labelWidth, C_labelHeight, true);

    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::black);
        g.setFont ((float) C_labelHeight);
        g.drawFittedText (text, 0, 0, C_labelWidth, C_labelHeight, juce::Justification::centred, 1);
    }

    return XOneBitBitmap::XconvertImage (image, C_labelWidth, C_labelHeight);
}

//==============================================================================
// Context menu
//==============================================================================

bool XGUIControlMurvelComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (auto* control = XgetControlModel(); control != nullptr && menu != nullptr)
        XControlBindingPlaceholder::XaddClearControlItem (*menu, *control, operatingMode == QueltaGUIOperatingModeControl);

    return XGUIControlComponent::XpreparePopup (menu);
}

void XGUIControlMurvelComponent::XperformPopupAction (int id)
{
    if (id != XControlBindingPlaceholder::C_itemClearControl)
    {
        XGUIControlComponent::XperformPopupAction (id);
        return;
    }

    auto* wall = XgetWallModel();

    if (wall == nullptr)
        return;

    wall->XclearAllDSPControlParameters();
    wall->XsetMurvelLabel ("Item " + juce::String ((int) wall->controllerID + 1));
    wall->actionType = 0;
    wall->advance = false;
    wall->XclearDynamicDisplayNames();
    XobtainDataFromModel();
    repaint();
}

//==============================================================================
// Drops
//==============================================================================

bool XGUIControlMurvelComponent::xcheckDropOkay (XDragAndDropData* data)
{
    auto* control = XgetControlModel();

    if (control == nullptr)
        return false;

    if (data != nullptr && data->type == XDragAndDropTypeProjectPreset)
        return XControlBindingPlaceholder::XdraggedPreset (data) != nullptr && control->dspParameters.isEmpty();

    const auto* dragged = XControlBindingPlaceholder::XdraggedWidgets (data);

    if (dragged == nullptr)
        return false;

    auto* reference = XControlBindingPlaceholder::XreferenceParameter (*control, *dragged);

    for (auto* object : *dragged)
    {
        auto* other = XControlBindingPlaceholder::XdraggedControl (object);

        if (other == nullptr || ! XControlBindingPlaceholder::XisSimilarToReference (*other, reference))
            return false;
    }

    return true;
}

bool XGUIControlMurvelComponent::xperformDrop (XDragAndDropData* data)
{
    auto* wall = XgetWallModel();

    if (wall == nullptr || data == nullptr)
        return false;

    if (data->type == XDragAndDropTypeProjectPreset)
    {
        auto* preset = XControlBindingPlaceholder::XdraggedPreset (data);

        if (preset == nullptr || ! wall->dspParameters.isEmpty())
            return false;

        auto parameter = XControlBaseComponent::XcreatePresetRecallParameter();

        if (! wall->XaddDSPParameter (parameter.get()))
            return false;

        parameter.release();
        wall->targetValue = (juce::int32) preset->presetID;
        wall->actionType = 2;
        wall->alwaysSend = true;
        wall->toAllDevices = true;
        XobtainDataFromModel();
        repaint();
        return true;
    }

    const auto* dragged = XControlBindingPlaceholder::XdraggedWidgets (data);

    if (dragged == nullptr)
        return false;

    auto* source = dragged->isEmpty() ? nullptr : XControlBindingPlaceholder::XdraggedControl (dragged->getFirst());

    if (wall->dspParameters.isEmpty() && source != nullptr)
    {
        wall->optionStrings.clear();
        wall->targetValue = -1;

        if (auto* button = dynamic_cast<XControlButtonComponent*> (source))
        {
            if (XControlButtonComponent::XisToggleOrMomentaryKind (button->buttonType))
            {
                wall->actionType = 1;
            }
            else
            {
                wall->actionType = 2;
                wall->targetValue = source->targetValue;
            }
        }
        else if (auto* dial = dynamic_cast<XControlDialComponent*> (source); dial != nullptr && dial->dialType == C_optionBoxDialType)
        {
            wall->actionType = 4;

            if (dial->controlType == C_genericBinding)
                wall->XsetGenericControlOptionStringList (dial->optionLabel);
        }
        else
        {
            wall->actionType = 3;
        }

        wall->alwaysSend = wall->actionType == 2;
        source->XcloneDynamicDisplayNames (wall);
    }

    const auto dropped = XGUIControlComponent::xperformDrop (data);
    repaint();
    return dropped;
}

//==============================================================================
// Paint
//==============================================================================

void XGUIControlMurvelComponent::xdrawItemLabel (juce::Graphics& g, XControlMurvelControlComponent& wall)
{
    const auto w = getWidth(), h = getHeight();

    if (wall.useLabelImage && ! wall.imageData.isEmpty())
    {
        const auto* bits = static_cast<const juce::uint8*> (wall.imageData.getData());
        const auto size = (int) juce::jmin ((size_t) C_labelBytes, wall.imageData.getSize());

        // A bitmap from a file may be shorter than a full label: only its own bytes are read.
        for (int index = 0; index < size; ++index)
        {
            if (bits[index] == 0)
                continue;

            const int row = index / (C_labelWidth / 8);
            const int firstColumn = (index % (C_labelWidth / 8)) * 8;

            for (int bit = 0; bit < 8; ++bit)
                if ((bits[index] & (0x80 >> bit)) != 0)
                    g.fillRect (firstColumn + bit, row, 1, 1);
        }

        return;
    }

    g.drawText (wall.murvelLabel, 5, 0, w - 10, h / 2, juce::Justification::centredLeft, true);
}

void XGUIControlMurvelComponent::paint (juce::Graphics& g)
{
    XGUIControlComponent::paint (g);
    auto* wall = XgetWallModel();

    if (wall == nullptr)
        return;

    const auto w = getWidth(), h = getHeight();
    const auto c = h / 2;
    g.setFont (XLookAndFeel::C_fontSizeTitle);
    const auto type = wall->actionType;

    if (type < 1 || type > 5)
    {
        g.setColour (juce::Colours::lightgrey);
        g.fillRect (g.getClipBounds());
        g.setColour (juce::Colours::grey);
        g.drawRoundedRectangle (1.0f, 1.0f, (float) (w - 2), (float) (h - 2), 2.0f, 3.0f);
        g.drawText (wall->murvelLabel, 0, 0, w, h, juce::Justification::centred, true);
        return;
    }

    g.setColour (juce::Colours::palegreen);
    g.fillRect (getLocalBounds());
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (1.0f, 1.0f, (float) (w - 2), (float) (h - 2), 2.0f, 2.0f);
    xdrawItemLabel (g, *wall);

    auto box = [&g] (juce::Colour colour, int x, int y, int bw, int bh, float corner)
    {
        g.setColour (colour);
        g.fillRoundedRectangle ((float) x, (float) y, (float) bw, (float) bh, corner);
    };

    auto text = [&g] (const juce::String& caption, int x, int y, int tw, int th)
    {
        g.setColour (juce::Colours::grey);
        g.drawText (caption, x, y, tw, th, juce::Justification::centred, true);
    };

    switch (type)
    {
        case 1:
            box (juce::Colours::lightgrey, 65, c, 60, c - 2, 10.0f);
            box (juce::Colours::white, 67, c + 2, 25, c - 6, 10.0f);
            text ("On", 67, c + 2, 25, c - 6);
            text ("Off", 95, c + 2, 30, c - 6);
            break;

        case 2:
            box (juce::Colours::lightgrey, 65, c, 60, c - 4, 10.0f);
            text ("Action", 67, c + 2, 56, c - 8);
            break;

        case 3:
            box (juce::Colours::darkgrey, 10, c, 174, c - 4, 1.0f);
            box (juce::Colours::white, 12, c + 2, 120, c - 8, 1.0f);
            text ("Slider", 12, c + 2, 120, c - 8);
            break;

        case 4:
            box (juce::Colours::lightgrey, 65, c, 60, c - 4, 10.0f);
            text ("List", 67, c + 2, 56, c - 8);
            break;

        default:
            box (juce::Colours::lightgrey, 55, c, 80, c - 4, 10.0f);
            text ("Momentary", 57, c + 2, 76, c - 8);
            break;
    }
}
