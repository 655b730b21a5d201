#include "gui/dialogs/XAsyncUserSelectionDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XAsyncUserSelectionDialog* XAsyncUserSelectionDialog::C_Singleton = nullptr;

XAsyncUserSelectionDialog* XAsyncUserSelectionDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XAsyncUserSelectionDialog();

    return C_Singleton;
}

void XAsyncUserSelectionDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XAsyncUserSelectionDialog::XAsyncUserSelectionDialog()
{
    const juce::Font font ((float) (int) XLookAndFeel::C_fontSizeTitle);

    prompt.setJustificationType (juce::Justification::centredLeft);
    prompt.setColour (juce::Label::textColourId, juce::Colours::darkgrey);
    prompt.setFont (font);
    addAndMakeVisible (prompt);

    optionList.setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    addAndMakeVisible (optionList);

    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (400, 200);
}

void XAsyncUserSelectionDialog::XsetOptionList (const juce::String& promptText, const juce::StringArray& options, int)
{
    prompt.setText (promptText, juce::dontSendNotification);
    optionList.clear (juce::dontSendNotification);

    for (int i = 0; i < options.size(); ++i)
        if (options[i].isNotEmpty())
            optionList.addItem (options[i], i + 1);

    if (options.isEmpty())
    {
        selectedIndex = -1;
        return;
    }

    selectedIndex = 0;
    optionList.setSelectedItemIndex (0, juce::dontSendNotification);
}

void XAsyncUserSelectionDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        selectedIndex = optionList.getSelectedItemIndex();
        XendDialog (0);
    }
    else if (button == &cancelButton)
    {
        selectedIndex = -1;
        XendDialog (1);
    }
}


void XAsyncUserSelectionDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour (juce::Colours::darkgrey);
    g.drawRect (getLocalBounds(), 1);
}

void XAsyncUserSelectionDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto r = rowHeight;
    const auto fieldWidth = juce::jmin (w, 460) - 60;
    const auto x = (w - fieldWidth) / 2;
    const auto y0 = (h - 3 * r - 40) / 2;

    prompt.setBounds (x, y0, fieldWidth, r);
    optionList.setBounds (x, y0 + 3 * r / 2, fieldWidth, r);
    okButton.setBounds (w / 2 - 110, h - 40, 70, 30);
    cancelButton.setBounds (w / 2 + 40, h - 40, 70, 30);
}
