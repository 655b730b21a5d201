#include "gui/controls/XGUIControlMiniButtonComponent.h"

#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XControlBindingPlaceholder.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/panel/XControlMiniButtonComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/project/XProjectPreset.h"

bool XGUIControlMiniButtonComponent::xcheckDropOkay (XDragAndDropData* data)
{
    auto* control = XgetControlModel();

    if (control == nullptr)
        return false;

    if (data != nullptr && data->type == XDragAndDropTypeProjectPreset)
        return XControlBindingPlaceholder::XdraggedPreset (data) != nullptr && control->dspParameters.isEmpty();

    return XControlBindingPlaceholder::XacceptsPanelControls (*control, data, QueltaDSPTypeVirentol, false,
                                                             XDSPParameterDefinition::miniControlButton);
}

bool XGUIControlMiniButtonComponent::xperformDrop (XDragAndDropData* data)
{
    auto* button = dynamic_cast<XControlMiniButtonComponent*> (model);

    if (button == nullptr || data == nullptr)
        return false;

    if (data->type == XDragAndDropTypeProjectPreset)
    {
        auto* preset = XControlBindingPlaceholder::XdraggedPreset (data);

        if (preset == nullptr || ! button->dspParameters.isEmpty())
            return false;

        auto parameter = XControlBaseComponent::XcreatePresetRecallParameter();

        if (! button->XaddDSPParameter (parameter.get()))
            return false;

        parameter.release();
        button->toAllDevices = true;
        button->targetValue = (juce::int32) preset->presetID;
        button->actAsAction = true;
        XobtainDataFromModel();
        repaint();
        return true;
    }

    const auto* dragged = XControlBindingPlaceholder::XdraggedWidgets (data);
    auto* source = dragged != nullptr && ! dragged->isEmpty() ? XControlBindingPlaceholder::XdraggedControl (dragged->getFirst()) : nullptr;

    if (button->dspParameters.isEmpty() && source != nullptr)
    {
        auto* sourceButton = dynamic_cast<XControlButtonComponent*> (source);

        if (sourceButton != nullptr && XControlButtonComponent::XisToggleOrMomentaryKind (sourceButton->buttonType))
        {
            button->actAsAction = false;
            button->targetValue = -1;
        }
        else
        {
            // The action sends the source's lowest value, never below what its parameter allows.
            auto lowest = source->uiMin;

            if (source->parameterDefinition != nullptr)
                lowest = juce::jmax (lowest, source->parameterDefinition->minimum);

            button->actAsAction = true;
            button->targetValue = lowest;
        }
    }

    const auto dropped = XGUIControlComponent::xperformDrop (data);
    repaint();
    return dropped;
}
