#pragma once

#include "foundation/widgets/table/XBaseTableScreen.h"
#include "model/core/XBOMData.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XProjectContainer;

/**
    The bill of material as one table: every device and system component of the project with
    the connections arriving at its inputs and their cable data, one row each. "Export to MS
    Excel" writes the list as a two-sheet workbook.

    The rows point into the project's objects, so the list is valid only while the project is
    unchanged; it is rebuilt by each XsetupScreen and kept until the next. Message thread only.

    @see XZuvovazBOMDialog, XMSExcelBOMDocWriter
*/
class XZuvovazBOMScreen : public XBaseTableScreen,
                          private juce::Button::Listener
{
public:
    XZuvovazBOMScreen();
    ~XZuvovazBOMScreen() override;

    /** Rebuilds the list from the project (null empties it) and enables the export exactly
        when there is a row. */
    void XsetupScreen (XProjectContainer* project);

    /** The rows, in list order. */
    const juce::OwnedArray<XBOMData>& XgetRows() const noexcept { return rows; }

    /** What the table shows in a cell (columns 1 to 11); empty for a blank cell or a row or
        column outside the table. */
    juce::String XgetCellText (int row, int columnID) const;

    /** Asks for the workbook file and writes it, telling the user how it went. */
    void XexportToExcel();

    /** Writes the list as a workbook into target; false when anything failed (logged). A
        target that exists is replaced only by a complete workbook. */
    bool XwriteWorkbook (const juce::File& target);

    /** The whole text of a cell the table shows cut for want of room; empty when it fits. */
    juce::String getCellTooltip (int rowNumber, int columnId) override;

    /** The font the cells are drawn in. */
    static juce::Font XgetCellFont();

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void resized() override;

    juce::TableListBox table;
    juce::TextButton exportButton;

    static const juce::String C_excelTemplateName;
    static const juce::String C_excelTempDirectoryName;

    /** The table's columns (ID from 1): title label, width, centred. */
    struct Column
    {
        int label;
        int width;
        bool centred;
    };

    static const Column C_columns[11];

private:
    void buttonClicked (juce::Button*) override;

    XProjectContainer* project = nullptr;
    juce::OwnedArray<XBOMData> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazBOMScreen)
};
