#pragma once

#include "foundation/widgets/table/QueltaTableAction.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The base of dialog screens that show a table with editable cells. The cells call the three
    update operations; an answer of false makes the cell return to its previous value. The base
    accepts nothing, has no rows and paints nothing.

    Message thread only.

    @see XComboBoxTableComponent, XButtonTableComponent, XTextEditorTableComponent
*/
class XBaseTableScreen : public juce::Component,
                         public juce::TableListBoxModel
{
public:
    XBaseTableScreen();
    ~XBaseTableScreen() override;

    virtual bool XupdateStringValue (int row, int column, juce::String& text);
    virtual bool XupdateComboBoxValue (int row, int column, int itemID);
    virtual bool XperformAction (int row, int column, QueltaTableAction action);

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseTableScreen)
};
