#include "gui/dsp/XGUIAWDSPModuleComponent.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"

XGUIAWDSPModuleComponent::XGUIAWDSPModuleComponent (XComponent* modelToShow)
    : XGUINamedComponent (modelToShow)
{
    namePosition = 1;
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    minimumWidth = 100;
    maximumWidth = 300;
    minimumHeight = 50;
    maximumHeight = 400;
}

void XGUIAWDSPModuleComponent::XobjectInitialize()
{
    XGUISizableComponent::XobjectInitialize();
    borderColour = juce::Colours::black;
    baseColour = XGUIConstant::C_dspModuleDefaultBaseColour;
}

void XGUIAWDSPModuleComponent::XobtainDataFromModel()
{
    XGUISizableComponent::XobtainDataFromModel();

    if (auto* module = dynamic_cast<XAWDSPModuleComponent*> (model))
    {
        auto* definition = dynamic_cast<XAWDSPModuleDefinition*> (module->definition);
        description = definition != nullptr ? definition->description : juce::String();
        channelCount = juce::jmax (1, module->channelCount);
    }
}

void XGUIAWDSPModuleComponent::paint (juce::Graphics& g)
{
    XGUINamedComponent::paint (g);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
    g.drawFittedText (XgetText(), 0, 15, getWidth(), getHeight() - 15, juce::Justification::centred, 5);
}
