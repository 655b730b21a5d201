#include "gui/dsp/XGUIDSPIOModuleComponent.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"

void XGUIDSPIOModuleComponent::XobtainDataFromModel()
{
    if (auto* module = dynamic_cast<XDSPIOModuleComponent*> (model))
    {
        inputHighlightCount = module->XgetPhysicalInputConnection();
        outputHighlightCount = module->XgetPhysicalOutputConnection();
    }

    XGUIDSPModuleComponent::XobtainDataFromModel();
}

juce::String XGUIDSPIOModuleComponent::XgetStatusText (juce::Colour& colour) const
{
    if (moveResizeInProgress || dspDeviceType != 0)
        return {};

    if (inputHighlightCount >= 1 || outputHighlightCount >= 1)
    {
        colour = juce::Colours::lime;
        return XLabelText::XgetText (441);
    }

    colour = XGUIConstant::C_dspModuleBackgroundMessageColour;
    return XLabelText::XgetText (240);
}

void XGUIDSPIOModuleComponent::paint (juce::Graphics& g)
{
    XGUIDSPModuleComponent::paint (g);
    juce::Colour colour;
    const auto text = XgetStatusText (colour);

    if (text.isEmpty())
        return;

    g.setColour (colour);
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeSmall));
    g.drawText (text, 3, 20, getWidth() - 6, 15, juce::Justification::centred, true);
}
