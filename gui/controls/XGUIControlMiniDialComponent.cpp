#include "gui/controls/XGUIControlMiniDialComponent.h"

#include "gui/controls/XControlBindingPlaceholder.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XParameterDefinition.h"

bool XGUIControlMiniDialComponent::xcheckDropOkay (XDragAndDropData* data)
{
    auto* control = XgetControlModel();
    return control != nullptr
        && XControlBindingPlaceholder::XacceptsPanelControls (*control, data, QueltaDSPTypeVirentol, false, XDSPParameterDefinition::miniControlDial);
}
