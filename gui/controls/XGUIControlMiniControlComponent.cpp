#include "gui/controls/XGUIControlMiniControlComponent.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/controls/XControlBindingPlaceholder.h"
#include "model/controls/panel/XControlMiniControlComponent.h"

bool XGUIControlMiniControlComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (auto* control = XgetControlModel(); control != nullptr && menu != nullptr)
        XControlBindingPlaceholder::XaddClearControlItem (*menu, *control, operatingMode == QueltaGUIOperatingModeControl);

    return XGUIControlComponent::XpreparePopup (menu);
}

void XGUIControlMiniControlComponent::XperformPopupAction (int id)
{
    if (! XControlBindingPlaceholder::XperformClearControl (id, XgetControlModel(), *this))
        XGUIControlComponent::XperformPopupAction (id);
}

void XGUIControlMiniControlComponent::paint (juce::Graphics& g)
{
    XGUIControlComponent::paint (g);
    auto* control = XgetControlModel();

    if (control == nullptr)
        return;

    XControlBindingPlaceholder::XfillBindingState (g, *control);

    if (auto* mini = dynamic_cast<XControlMiniControlComponent*> (control))
    {
        g.setColour (juce::Colours::lightgrey);
        g.setFont (XLookAndFeel::C_fontSizeMedium);
        g.drawText (mini->miniLabel, getLocalBounds(), juce::Justification::centred, true);
    }
}
