#include "gui/drawing/XGUIDrawingLabelComponent.h"

#include "model/drawing/XDrawingLabelComponent.h"

namespace
{
    constexpr auto C_labelTextRow = (QueltaPropertyID) 33;
}

XGUIDrawingLabelComponent::XGUIDrawingLabelComponent (XComponent* labelModel)
    : XGUIDrawingInactiveComponent (labelModel)
{
    textLabel.multiLineEditing = true;
    textLabel.setInterceptsMouseClicks (false, false);
    textLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::white);
    textLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    textLabel.addListener (this);
    addAndMakeVisible (textLabel);
}

XGUIDrawingLabelComponent::~XGUIDrawingLabelComponent()
{
    textLabel.removeListener (this);
}

void XGUIDrawingLabelComponent::XobtainDataFromModel()
{
    XGUIDrawingInactiveComponent::XobtainDataFromModel();

    auto* label = dynamic_cast<XDrawingLabelComponent*> (model);

    if (label == nullptr)
        return;

    textLabel.setText (label->labelText, juce::dontSendNotification);
    textLabel.setColour (juce::Label::backgroundColourId, bodyColour);
    textLabel.setColour (juce::Label::textColourId, textColour);
    textLabel.setFont (juce::Font (juce::jlimit (C_minimumFontHeight, C_maximumFontHeight, (float) label->fontSize)));

    if (textLabel.getJustificationType() != juce::Justification (juce::Justification::centred))
        textLabel.setJustificationType (juce::Justification::centred);
}

void XGUIDrawingLabelComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIDrawingInactiveComponent::paint (g);
}

void XGUIDrawingLabelComponent::resized()
{
    xsizeThumbs();

    const auto borderHidden = borderColour == juce::Colours::transparentBlack || borderColour == juce::Colours::transparentWhite;

    if (borderHidden)
        textLabel.setBounds (0, 0, getWidth(), getHeight());
    else
        textLabel.setBounds (2, 2, getWidth() - 4, getHeight() - 4);
}

void XGUIDrawingLabelComponent::xeditMouseDoubleClick (const juce::MouseEvent&)
{
    if (operatingMode != QueltaGUIOperatingModeEdit)
        return;

    textLabel.showEditor();
    textLabel.toFront (true);
}

void XGUIDrawingLabelComponent::labelTextChanged (juce::Label* label)
{
    auto* drawing = dynamic_cast<XDrawingLabelComponent*> (model);

    if (label != &textLabel || drawing == nullptr)
        return;

    juce::var text (textLabel.getText());
    drawing->XupdatePropertyAttributes (C_labelTextRow, text);
}

void XGUIDrawingLabelComponent::editorHidden (juce::Label* label, juce::TextEditor&)
{
    if (label == &textLabel)
        textLabel.toBack();
}
