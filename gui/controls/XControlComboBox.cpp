#include "gui/controls/XControlComboBox.h"

#include "gui/base/XGUISizableComponent.h"

XControlComboBox::XControlComboBox (XGUISizableComponent* comboOwner)
    : juce::ComboBox (juce::String()), owner (comboOwner)
{
    setWantsKeyboardFocus (false);
}

XControlComboBox::~XControlComboBox() = default;

void XControlComboBox::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isCommandDown() || event.mods.isCtrlDown())
    {
        if (owner != nullptr)
            owner->XperformControlThumbAction (QueltaControlSelectThumbPressed, event.getEventRelativeTo (owner));

        return;
    }

    juce::ComboBox::mouseDown (event);
}

void XControlComboBox::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isCommandDown() || event.mods.isCtrlDown())
    {
        if (owner != nullptr)
            owner->XperformControlThumbAction (QueltaControlSelectThumbReleased, event.getEventRelativeTo (owner));

        return;
    }

    juce::ComboBox::mouseUp (event);
}
