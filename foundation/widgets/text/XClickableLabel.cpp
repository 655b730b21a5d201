#include "foundation/widgets/text/XClickableLabel.h"

XClickableLabel::XClickableLabel() : juce::Label ({}, {}) {}

XClickableLabel::~XClickableLabel() = default;

void XClickableLabel::XaddClickListener (XClickableLabelListener* listener)
{
    if (listener != nullptr)
        clickListeners.add (listener);
}

void XClickableLabel::XremoveClickListener (XClickableLabelListener* listener)
{
    clickListeners.remove (listener);
}

void XClickableLabel::mouseDown (const juce::MouseEvent& e)
{
    clickListeners.call ([&e] (XClickableLabelListener& l) { l.XclickableLabelMouseDown (e); });
}

void XClickableLabel::mouseUp (const juce::MouseEvent& e)
{
    clickListeners.call ([&e] (XClickableLabelListener& l) { l.XclickableLabelMouseUp (e); });
}

juce::TextEditor* XClickableLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();

    if (multiLineEditing && editor != nullptr)
    {
        editor->setMultiLine (true);
        editor->setReturnKeyStartsNewLine (true);
    }

    return editor;
}
