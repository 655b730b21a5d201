#include "app/dialogs/project/XPreferenceScreenLook.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"

namespace XPreferenceScreenLook
{
    void XstyleRowLabel (juce::Label& label)
    {
        label.setJustificationType (juce::Justification::centredRight);
        label.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        label.setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
        label.setInterceptsMouseClicks (false, false);
    }

    int XcontrolLeft (const juce::OwnedArray<juce::Label>& rowLabels)
    {
        constexpr int labelLeft = 70, minLabelWidth = 120, labelInsets = 12;
        auto widest = minLabelWidth;

        for (auto* label : rowLabels)
            widest = juce::jmax (widest, juce::roundToInt (label->getFont().getStringWidthFloat (label->getText())) + labelInsets);

        return labelLeft + widest;
    }

    int XwidthForLists (int controlLeft, std::initializer_list<const juce::ComboBox*> lists, int roomOnTheRight)
    {
        // A 20-pixel list's text is in 0.8 of its height (scaled) and has the arrow's square and
        // its label's insets beside it.
        const juce::Font font (20.0f * 0.8f * XLookAndFeel::C_fontScaleFactor);
        auto widest = 0.0f;

        for (auto* list : lists)
            for (int i = 0; i < list->getNumItems(); ++i)
                widest = juce::jmax (widest, font.getStringWidthFloat (list->getItemText (i)));

        return controlLeft + (int) std::ceil (widest) + 20 + 14 + roomOnTheRight;
    }

    void XstyleComboBox (juce::ComboBox& box)
    {
        box.setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
        box.setJustificationType (juce::Justification::centredRight);
    }

    void XdrawGroup (juce::Graphics& g, const juce::String& title, int top, int width, int height)
    {
        g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle (50.0f, (float) top, (float) (width - 100), (float) height, 5.0f, 1.0f);
        g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
        g.setFont (XLookAndFeel::C_fontSizeMedium);
        g.drawText (title, 55, top + 2, 400, 15, juce::Justification::centredLeft, true);
    }
}
