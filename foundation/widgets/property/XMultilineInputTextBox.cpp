#include "foundation/widgets/property/XMultilineInputTextBox.h"

XMultilineInputTextBox::XMultilineInputTextBox()
{
    editor.setMultiLine (true);
    editor.setReturnKeyStartsNewLine (true);
}

XMultilineInputTextBox::~XMultilineInputTextBox() = default;
