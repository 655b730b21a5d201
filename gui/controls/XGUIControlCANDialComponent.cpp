#include "gui/controls/XGUIControlCANDialComponent.h"

#include "gui/controls/XControlBindingPlaceholder.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XParameterDefinition.h"

bool XGUIControlCANDialComponent::xcheckDropOkay (XDragAndDropData* data)
{
    auto* control = XgetControlModel();
    return control != nullptr
        && XControlBindingPlaceholder::XacceptsPanelControls (*control, data, QueltaDSPTypeDevozi, true, XDSPParameterDefinition::miniControlDial);
}
