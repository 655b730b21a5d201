#include "foundation/widgets/table/XButtonTableComponent.h"

#include "foundation/widgets/table/XBaseTableScreen.h"

XButtonTableComponent::XButtonTableComponent (int r, int c, XBaseTableScreen* s, const juce::String& caption,
                                              QueltaTableAction a)
    : XBaseTableComponent (r, c, s), action (a)
{
    if (button.getButtonText() != caption)
        button.setButtonText (caption);

    button.addListener (this);
    addAndMakeVisible (button);
}

XButtonTableComponent::~XButtonTableComponent()
{
    button.removeListener (this);
}

void XButtonTableComponent::buttonClicked (juce::Button*)
{
    if (screen != nullptr)
        screen->XperformAction (row, column, action);
}
