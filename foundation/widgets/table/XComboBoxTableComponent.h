#pragma once

#include "foundation/widgets/table/XBaseTableComponent.h"

/**
    A table cell with a combo box. A choice goes to the screen's XupdateComboBoxValue; a refusal,
    or the entry ID 9999 that marks an entry not to be chosen, returns to the last item ID.

    Message thread only.
*/
class XComboBoxTableComponent : public XBaseTableComponent,
                                public juce::ComboBox::Listener
{
public:
    XComboBoxTableComponent (int row, int column, XBaseTableScreen* screen);
    ~XComboBoxTableComponent() override;

    /** Replaces the options with the pairs whose ID is not 0 and whose text is not empty. */
    void XsetOptions (const juce::String* texts, int* ids, int count);

    juce::Component* XgetUIComponent() override { return &comboBox; }
    void comboBoxChanged (juce::ComboBox*) override;

    static constexpr int C_notSelectableID = 9999;

    int lastItemID = 0;
    juce::ComboBox comboBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XComboBoxTableComponent)
};
