#include "gui/dialogs/XDialogScreenStyle.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"

#include <cmath>

namespace XDialogScreenStyle
{
    void XstyleCaption (juce::Label& label, bool left, bool mediumFont)
    {
        label.setFont (juce::Font (mediumFont ? XLookAndFeel::C_fontSizeMedium : XLookAndFeel::C_fontSizeLarge));
        label.setJustificationType (left ? juce::Justification::centredLeft : juce::Justification::centredRight);
        label.setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
        label.setInterceptsMouseClicks (false, false);
    }

    void XstyleEditor (juce::TextEditor& editor)
    {
        editor.setMultiLine (false);
        editor.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        editor.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
        editor.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    }

    void XstyleComboBox (juce::ComboBox& box)
    {
        box.setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
        box.setColour (juce::ComboBox::textColourId, juce::Colours::black);
        box.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);
        box.setJustificationType (juce::Justification::centredLeft);
    }

    void XsetFieldState (juce::Component& field, bool on)
    {
        const auto colour = on ? XGUIConstant::C_dialogEditorBackgroundColour : XGUIConstant::C_fieldDisabledColour;

        if (auto* editor = dynamic_cast<juce::TextEditor*> (&field))
            editor->setColour (juce::TextEditor::backgroundColourId, colour);
        else if (auto* box = dynamic_cast<juce::ComboBox*> (&field))
            box->setColour (juce::ComboBox::backgroundColourId, colour);
    }

    void XdrawGroup (juce::Graphics& g, int width, int top, int height, const juce::String& title)
    {
        g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle (50.0f, (float) top, (float) (width - 100), (float) height, 5.0f, 1.0f);
        g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
        g.drawText (title, 55, top + 2, 400, 15, juce::Justification::centredLeft);
    }

    int XcaptionColumnWidth (const juce::StringArray& captions, int minimum)
    {
        const juce::Font font (XLookAndFeel::C_fontSizeLarge);
        int width = minimum;

        for (const auto& caption : captions)
            width = juce::jmax (width, (int) std::ceil (font.getStringWidthFloat (caption)) + C_captionGap);

        return width;
    }
}
