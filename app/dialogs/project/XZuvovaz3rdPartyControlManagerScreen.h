#pragma once

#include "foundation/widgets/table/XBaseTableScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XProjectContainer;
class XDSP3rdPartyConfigData;

/**
    Every 3rd-party control name of the project's DSP devices in one table: device, item,
    module, channels, parameter, the editable name, a Delete button and what the parameter
    offers (columns 10 to 16 start hidden; the header's column menu shows them). "Export to MS
    Excel" writes the list as a workbook.

    The rows point into the modules' 3rd-party lists, so the table is valid only while the
    project is unchanged: it is rebuilt by each XsetupScreen, by a deletion, and kept until then.
    Message thread only.

    @see XZuvovaz3rdPartyControlManagerDialog, XMSExcel3rdPartyDocWriter
*/
class XZuvovaz3rdPartyControlManagerScreen : public XBaseTableScreen,
                                             private juce::Button::Listener
{
public:
    XZuvovaz3rdPartyControlManagerScreen();
    ~XZuvovaz3rdPartyControlManagerScreen() override;

    /** Rebuilds the rows from the project (null empties them) and enables the export exactly
        when there is a row. */
    void XsetupScreen (XProjectContainer* project);

    /** The rows, in list order. */
    const juce::Array<XDSP3rdPartyConfigData*>& XgetRows() const noexcept { return rows; }

    /** What the table shows in a cell (columns 1 to 16; 7 is the name its field shows); empty for
        a blank cell or a row or column outside the table. */
    juce::String XgetCellText (int row, int columnID) const;

    /** The hint above the table (message 183 with rows, 184 without). */
    juce::String XgetHintText() const;

    /** Asks for the workbook file and writes it, telling the user how it went. */
    void XexportToExcel();

    /** Writes the list as a workbook into target; false when anything failed (logged). A
        target that exists is replaced only by a complete workbook. */
    bool XwriteWorkbook (const juce::File& target);

    /** The texts of a row's workbook cells, columns A to O. */
    juce::StringArray XgetWorkbookRow (int row) const;

    //==============================================================================
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;

    bool XupdateStringValue (int row, int column, juce::String& text) override;
    bool XperformAction (int row, int column, QueltaTableAction action) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TableListBox table;
    juce::TextButton exportButton;

    static const juce::String C_excelTemplateName;       ///< "ThirdParty_Excel_xlsx"
    static const juce::String C_excelTempDirectoryName;  ///< "ThirdParty_Excel_temp"

    static constexpr int C_nameColumn = 7;
    static constexpr int C_deleteColumn = 8;
    static constexpr int C_numColumns = 16;

private:
    void buttonClicked (juce::Button*) override;
    void xrefill();
    XDSP3rdPartyConfigData* xrow (int row) const;

    XProjectContainer* project = nullptr;
    juce::Array<XDSP3rdPartyConfigData*> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyControlManagerScreen)
};
