#include "gui/controls/XGUIControlPresetButtonComponent.h"

#include "gui/base/XGUIConstant.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"

XGUIControlPresetButtonComponent::XGUIControlPresetButtonComponent (XComponent* presetModel)
    : XGUIControlComponent (presetModel)
{
}

XGUIControlPresetButtonComponent::~XGUIControlPresetButtonComponent() = default;

XControlPresetButtonComponent* XGUIControlPresetButtonComponent::XgetPresetModel() const noexcept
{
    return dynamic_cast<XControlPresetButtonComponent*> (model);
}

bool XGUIControlPresetButtonComponent::XisRecalled() const
{
    auto* preset = XgetPresetModel();
    return preset != nullptr && preset->displayRawValue == (int) preset->presetID;
}

void XGUIControlPresetButtonComponent::XobjectInitialize()
{
    pressed = false;
    XGUIControlComponent::XobjectInitialize();
}

void XGUIControlPresetButtonComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);

    auto* preset = XgetPresetModel();

    if (preset == nullptr)
        return;

    const auto w = getWidth(), h = getHeight();
    g.setColour (textColour);
    g.setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, (float) preset->fontSize)));
    g.drawText (preset->presetName, 12, 0, w - 12, h, juce::Justification::centred, true);

    if (XisRecalled())
    {
        g.setColour (juce::Colours::red);
        g.drawRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f, 5.0f);
    }

    if (pressed)
    {
        g.setColour (XGUIConstant::C_controlButtonPressedCoverColour);
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f);
    }
}

void XGUIControlPresetButtonComponent::xcontrolMouseDown (const juce::MouseEvent&)
{
    if (inoperable)
        return;

    pressed = true;
    repaint();
}

void XGUIControlPresetButtonComponent::xcontrolMouseUp (const juce::MouseEvent&)
{
    if (inoperable)
        return;

    pressed = false;

    if (auto* preset = XgetPresetModel())
        preset->XupdateNetworkDSPValue ((int) preset->presetID);

    repaint();
}
