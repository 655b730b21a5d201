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

    /** The row look of the list tables: light blue when selected, every second row light grey. */
    static void XpaintStripedRow (juce::Graphics& g, int rowNumber, bool rowIsSelected);

    /** Draws the cell's grid lines (bottom and right) in grey and leaves the colour grey. */
    static void XpaintCellLines (juce::Graphics& g, int width, int height);

    /** The cell component the table hands back (refreshComponentForCell's existing) when it is
        a Cell, else the one make returns, the other deleted; either way it now speaks for row.
        Cell: a table cell with a public row. */
    template <class Cell, class Make>
    static Cell* XreuseCell (juce::Component* existing, int row, Make&& make)
    {
        auto* cell = dynamic_cast<Cell*> (existing);

        if (cell == nullptr)
        {
            delete existing;
            cell = make();
        }

        cell->row = row;
        return cell;
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseTableScreen)
};
