#include "gui/dialogs/XAsyncUserSelectionDialog.h"

#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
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

    prompt.setFont (font);

    optionList.setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    optionList.onChange = [this] { xlogChoice(); };
    xaddFieldAndButtons (optionList);

    setSize (400, 200);
}

void XAsyncUserSelectionDialog::XsetOptionList (const juce::String& promptText, const juce::StringArray& options, int)
{
    prompt.setText (promptText, juce::dontSendNotification);
    resized();      // a longer prompt reaches further out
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
    xlogChoice();
}

void XAsyncUserSelectionDialog::xlogChoice()
{
    XLogger::Xlog (XLogLevelInfo, "XAsyncUserSelectionDialog: chosen \"" + optionList.getText() + "\"");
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
