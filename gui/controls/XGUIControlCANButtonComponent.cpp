#include "gui/controls/XGUIControlCANButtonComponent.h"

#include "gui/controls/XControlBindingPlaceholder.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XParameterDefinition.h"

bool XGUIControlCANButtonComponent::xcheckDropOkay (XDragAndDropData* data)
{
    auto* control = XgetControlModel();
    return control != nullptr
        && XControlBindingPlaceholder::XacceptsPanelControls (*control, data, QueltaDSPTypeDevozi, true, XDSPParameterDefinition::miniControlButton);
}
