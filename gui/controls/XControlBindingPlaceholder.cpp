#include "gui/controls/XControlBindingPlaceholder.h"

#include "foundation/text/XLabelText.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/project/XProjectPreset.h"

XControlBaseComponent* XControlBindingPlaceholder::XdraggedControl (XBaseObject* object)
{
    auto* widget = dynamic_cast<XGUIControlComponent*> (object);
    return widget != nullptr ? widget->XgetControlModel() : nullptr;
}

const juce::Array<XBaseObject*>* XControlBindingPlaceholder::XdraggedWidgets (const XDragAndDropData* data)
{
    if (data == nullptr || data->type != XDragAndDropTypeCanvasObjects || data->payload == nullptr)
        return nullptr;

    return static_cast<const juce::Array<XBaseObject*>*> (data->payload);
}

XProjectPreset* XControlBindingPlaceholder::XdraggedPreset (const XDragAndDropData* data)
{
    if (data == nullptr || data->type != XDragAndDropTypeProjectPreset)
        return nullptr;

    return static_cast<XProjectPreset*> (data->payload);
}

XDSPParameterID* XControlBindingPlaceholder::XreferenceParameter (XControlBaseComponent& target, const juce::Array<XBaseObject*>& dragged)
{
    if (auto* own = target.dspParameters.getFirst())
        return own;

    auto* first = dragged.isEmpty() ? nullptr : XdraggedControl (dragged.getFirst());
    return first != nullptr ? first->dspParameters.getFirst() : nullptr;
}

bool XControlBindingPlaceholder::XisSimilarToReference (XControlBaseComponent& dragged, XDSPParameterID* reference)
{
    auto* theirs = dragged.dspParameters.getFirst();
    return reference == nullptr || theirs == nullptr || reference == theirs || reference->XisSimilarModuleParamType (theirs);
}

void XControlBindingPlaceholder::XaddClearControlItem (juce::PopupMenu& menu, const XControlBaseComponent& control, bool controlMode)
{
    constexpr int clearControlLabel = 283;     // "Clear Control"

    if (controlMode)
        return;

    menu.addSeparator();
    menu.addItem (C_itemClearControl, XLabelText::XgetText (clearControlLabel), ! control.dspParameters.isEmpty());
    menu.addSeparator();
}

bool XControlBindingPlaceholder::XperformClearControl (int id, XControlBaseComponent* control, juce::Component& view)
{
    if (id != C_itemClearControl)
        return false;

    if (control != nullptr)
    {
        control->XclearAllDSPControlParameters();
        view.repaint();
    }

    return true;
}

void XControlBindingPlaceholder::XfillBindingState (juce::Graphics& g, const XControlBaseComponent& control)
{
    g.setColour (control.dspParameters.isEmpty() ? XGUIConstant::C_controlMiniNoDataColour
                                                 : XGUIConstant::C_controlMiniHasDataColour);
    g.fillRect (g.getClipBounds());
}

bool XControlBindingPlaceholder::XacceptsPanelControls (XControlBaseComponent& target, const XDragAndDropData* data,
                                                       QueltaDSPType dspType, bool sameDevice, int acceptedKind)
{
    const auto* dragged = XdraggedWidgets (data);

    if (dragged == nullptr)
        return false;

    auto* reference = XreferenceParameter (target, *dragged);

    for (auto* object : *dragged)
    {
        auto* other = XdraggedControl (object);

        if (other == nullptr || other->controlType != 1 || other->dspParameters.isEmpty())
            return false;

        auto* own = dynamic_cast<XDSPQueltaParameterID*> (other->dspParameters.getFirst());

        if (own == nullptr || own->XgetDSPType() != dspType)
            return false;

        if (sameDevice && own->XgetDeviceProjectPermID() != target.XgetAssociatedDeviceProjectID())
            return false;

        auto* definition = dynamic_cast<XDSPParameterDefinition*> (other->parameterDefinition);

        if (definition == nullptr
            || (definition->miniControlType != acceptedKind
                && definition->miniControlType != XDSPParameterDefinition::miniControlDialButton))
            return false;

        if (! XisSimilarToReference (*other, reference))
            return false;
    }

    return true;
}
