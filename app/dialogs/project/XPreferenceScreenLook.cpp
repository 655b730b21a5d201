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
