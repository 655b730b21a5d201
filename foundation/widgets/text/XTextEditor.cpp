#include "foundation/widgets/text/XTextEditor.h"

XTextEditor::XTextEditor() = default;

XTextEditor::~XTextEditor()
{
    stopTimer();
}

void XTextEditor::focusGained (FocusChangeType cause)
{
    // The toolkit places the caret after the focus change, so the selection has to come later.
    if (selectAllOnFocus)
        startTimer (C_selectAllDelayMs);

    juce::TextEditor::focusGained (cause);
}

void XTextEditor::timerCallback()
{
    stopTimer();

    const auto length = getTotalNumChars();

    if (length > 0)
        setHighlightedRegion ({ 0, length });
}

void XTextEditor::focusLost (FocusChangeType cause)
{
    setHighlightedRegion ({ 0, 0 });
    juce::TextEditor::focusLost (cause);
}
