#include "foundation/widgets/property/XFileSelectionBox.h"

#include "foundation/dialogs/XFileChooser.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"

XFileSelectionBox::XFileSelectionBox()
{
    pathField.setEnabled (false);
    pathField.setColour (juce::TextEditor::backgroundColourId, C_enabledBackgroundColour);
    selectButton.setButtonText (XLabelText::XgetText (651));
    clearButton.setButtonText (XLabelText::XgetText (35));
    selectButton.addListener (this);
    clearButton.addListener (this);
    holder.addAndMakeVisible (pathField);
    holder.addAndMakeVisible (selectButton);
    holder.addAndMakeVisible (clearButton);
}

XFileSelectionBox::~XFileSelectionBox()
{
    selectButton.removeListener (this);
    clearButton.removeListener (this);
}

void XFileSelectionBox::xlayout()
{
    holder.setBounds (x, y, width, height);
    pathField.setBounds (0, 0, width, height / 2);
    selectButton.setBounds (30, height / 2 + 1, (width - 30) / 2, height / 2 - 1);
    clearButton.setBounds (width - (width - 30) / 2, height / 2 + 1, (width - 30) / 2, height / 2 - 1);
}

void XFileSelectionBox::XsetEnable (bool enabled)
{
    pathField.setColour (juce::TextEditor::backgroundColourId, XgetBackgroundColour (enabled));
    selectButton.setEnabled (enabled);
    clearButton.setEnabled (enabled);
}

void XFileSelectionBox::XsetMultipleDataValue()
{
    committedPath = C_mixedText;
    pathField.setText (C_mixedText, false);
}

void XFileSelectionBox::XshowValue (const juce::String& path)
{
    if (XisMixed())
    {
        XsetMultipleDataValue();
        return;
    }

    if (path == committedPath && committedPath != C_mixedText)
        return;

    committedPath = path;
    pathField.setText (path, false);
}

void XFileSelectionBox::buttonClicked (juce::Button* button)
{
    if (button == &selectButton)
    {
        xselectFile();
    }
    else if (button == &clearButton)
    {
        committedPath.clear();
        pathField.clear();
        xreportValue (juce::String());
    }
}

void XFileSelectionBox::xselectFile()
{
    // The chooser starts in the last-used folder and moves it to the chosen file's folder.
    juce::File chosen;

    if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (7), "*.png", chosen))
        return;

    const auto path = chosen.getFullPathName();

    if (path.isEmpty() || ! chosen.existsAsFile() || path == C_mixedText || path == committedPath)
        return;

    committedPath = path;
    pathField.setText (path, false);
    xreportValue (path);
}
