#include "gui/controls/XGUIControlCANControlComponent.h"

#include "gui/controls/XControlBindingPlaceholder.h"
#include "model/controls/XControlBaseComponent.h"

bool XGUIControlCANControlComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (auto* control = XgetControlModel(); control != nullptr && menu != nullptr)
        XControlBindingPlaceholder::XaddClearControlItem (*menu, *control, operatingMode == QueltaGUIOperatingModeControl);

    return XGUIControlComponent::XpreparePopup (menu);
}

void XGUIControlCANControlComponent::XperformPopupAction (int id)
{
    if (! XControlBindingPlaceholder::XperformClearControl (id, XgetControlModel(), *this))
        XGUIControlComponent::XperformPopupAction (id);
}

void XGUIControlCANControlComponent::paint (juce::Graphics& g)
{
    XGUIControlComponent::paint (g);

    if (auto* control = XgetControlModel())
        XControlBindingPlaceholder::XfillBindingState (g, *control);
}
