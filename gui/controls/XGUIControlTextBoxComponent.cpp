#include "gui/controls/XGUIControlTextBoxComponent.h"

#include "model/controls/text/XControlTextBoxComponent.h"

XGUIControlTextBoxComponent::XGUIControlTextBoxComponent (XComponent* textModel)
    : XGUIControlComponent (textModel)
{
    minimumWidth = baseMinimumWidth = 40;
    minimumHeight = baseMinimumHeight = 20;
}

XGUIControlTextBoxComponent::~XGUIControlTextBoxComponent()
{
    label.removeListener (this);
    label.XremoveClickListener (this);
}

XControlTextBoxComponent* XGUIControlTextBoxComponent::XgetTextBoxModel() const noexcept
{
    return dynamic_cast<XControlTextBoxComponent*> (model);
}

void XGUIControlTextBoxComponent::XobjectInitialize()
{
    XGUIControlComponent::XobjectInitialize();
}

void XGUIControlTextBoxComponent::xstyleLabel()
{
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (juce::Justification::centred);
}

void XGUIControlTextBoxComponent::XinstantiateGUIChildObject()
{
    xstyleLabel();
    label.setEditable (false, true, false);
    label.addListener (this);
    label.XaddClickListener (this);
    addAndMakeVisible (label);
    XGUIControlComponent::XinstantiateGUIChildObject();
}

void XGUIControlTextBoxComponent::XobtainDataFromModel()
{
    XGUIControlComponent::XobtainDataFromModel();

    if (auto* text = XgetTextBoxModel())
    {
        xstyleLabel();
        label.setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, (float) text->fontSize)));
        label.setEditable (false, ! inoperable, false);
        label.setText (text->XgetDisplayString(), juce::dontSendNotification);
    }

    repaint();
}

void XGUIControlTextBoxComponent::XcontrolComponentValueChangedHandler (XBaseObject*)
{
    if (auto* text = XgetTextBoxModel())
        label.setText (text->dspValue.toString(), juce::dontSendNotification);
}

void XGUIControlTextBoxComponent::labelTextChanged (juce::Label*)
{
    auto* text = XgetTextBoxModel();

    if (text == nullptr)
        return;

    text->XupdateNetworkDSPValue (label.getText());
    XcontrolComponentValueChangedHandler (text);
}

void XGUIControlTextBoxComponent::editorShown (juce::Label*, juce::TextEditor& editor)
{
    if (auto* text = XgetTextBoxModel())
        editor.setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, (float) text->fontSize)));

    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::highlightColourId, textColour);
}

void XGUIControlTextBoxComponent::XclickableLabelMouseDown (const juce::MouseEvent& event)
{
    if (! inoperable && (event.mods.isCommandDown() || event.mods.isCtrlDown()))
        XperformControlThumbAction (QueltaControlSelectThumbPressed, event.getEventRelativeTo (this));
}

void XGUIControlTextBoxComponent::XclickableLabelMouseUp (const juce::MouseEvent& event)
{
    if (! inoperable && (event.mods.isCommandDown() || event.mods.isCtrlDown()))
        XperformControlThumbAction (QueltaControlSelectThumbReleased, event.getEventRelativeTo (this));
}

void XGUIControlTextBoxComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);
}

void XGUIControlTextBoxComponent::resized()
{
    XGUIControlComponent::resized();

    if (XgetTextBoxModel() != nullptr)
        label.setBounds (0, 0, getWidth(), getHeight());
}

bool XGUIControlTextBoxComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (! XGUIControlComponent::XloadPropertyAttributes (list, flag1, flag2))
        return false;

    xaddDetailConfigRow (list, true, true);
    return true;
}

bool XGUIControlTextBoxComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XGUIControlComponent::XupdatePropertyAttributes (id, value))
        return true;

    return id == (QueltaPropertyID) 146 && xopenDetailConfig (true);
}
