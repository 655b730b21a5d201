#pragma once

#include "foundation/widgets/table/QueltaTableAction.h"
#include "foundation/widgets/table/XBaseTableComponent.h"

/** A table cell with a text button that asks the screen to perform its action. Message thread. */
class XButtonTableComponent : public XBaseTableComponent,
                              public juce::Button::Listener
{
public:
    XButtonTableComponent (int row, int column, XBaseTableScreen* screen, const juce::String& caption,
                           QueltaTableAction action);
    ~XButtonTableComponent() override;

    juce::Component* XgetUIComponent() override { return &button; }
    void buttonClicked (juce::Button*) override;

    juce::TextButton button;
    QueltaTableAction action = QueltaTableActionDeleteRow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XButtonTableComponent)
};
