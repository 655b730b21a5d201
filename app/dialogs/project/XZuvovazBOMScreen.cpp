#include "app/dialogs/project/XZuvovazBOMScreen.h"

#include "foundation/XLogger.h"
#include "foundation/export/XMSExcelBOMDocWriter.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/devices/XBaseDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/system/XSystemComponent.h"

namespace
{
    constexpr int C_exportLabel = 565;
    constexpr int C_chooseFileMessage = 186;
    constexpr int C_savedMessage = 187;
    constexpr int C_errorMessage = 188;

    const juce::String* xfield (const juce::String* text, bool shown)
    {
        return shown ? text : nullptr;
    }
}

const juce::String XZuvovazBOMScreen::C_excelTemplateName = "BOM_Excel_xlsx";
const juce::String XZuvovazBOMScreen::C_excelTempDirectoryName = "BOM_Excel_temp";

const XZuvovazBOMScreen::Column XZuvovazBOMScreen::C_columns[11] =
{
    { 506, 40, true },    // Items
    { 131, 180, false },  // Device Name
    { 134, 120, false },  // Manufacturer
    { 152, 150, false },  // Model/Part
    { 831, 150, false },  // Device Options
    { 555, 120, false },  // Input Connections
    { 556, 50, true },    // Cable #
    { 557, 80, false },   // Wire Type
    { 147, 80, false },   // Cable ID
    { 558, 80, false },   // Cable Length
    { 559, 100, false }   // Description
};

XZuvovazBOMScreen::XZuvovazBOMScreen()
{
    table.setModel (this);
    table.setColour (juce::ListBox::outlineColourId, juce::Colours::grey);
    table.setOutlineThickness (1);

    auto& header = table.getHeader();
    const auto flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                       | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;

    for (int i = 0; i < (int) std::size (C_columns); ++i)
        header.addColumn (XLabelText::XgetText (C_columns[i].label), i + 1, C_columns[i].width, 40, -1, flags);

    addAndMakeVisible (table);

    exportButton.setButtonText (XLabelText::XgetText (C_exportLabel));
    exportButton.addListener (this);
    exportButton.setEnabled (false);
    addAndMakeVisible (exportButton);

    setSize (880, 530);
}

XZuvovazBOMScreen::~XZuvovazBOMScreen()
{
    table.setModel (nullptr);
}

//==============================================================================
// The list

void XZuvovazBOMScreen::XsetupScreen (XProjectContainer* projectIn)
{
    project = projectIn;
    rows.clear();

    if (project != nullptr)
    {
        int itemNumber = 0, cableNumber = 0;
        bool added = false;
        juce::Array<XBOMData*> list;

        for (auto* child : project->XgetChildren())
        {
            auto* component = dynamic_cast<XComponent*> (child);

            if (component == nullptr
                || (dynamic_cast<XBaseDevice*> (child) == nullptr && dynamic_cast<XSystemComponent*> (child) == nullptr))
                continue;

            // The list owns what the component appended; a row it refused goes here.
            auto row = std::make_unique<XBOMData>();
            component->XfillBOMList (row.get(), true, added, list, true, itemNumber, cableNumber);

            if (list.contains (row.get()))
                row.release();
        }

        for (auto* row : list)
            rows.add (row);
    }

    exportButton.setEnabled (! rows.isEmpty());

    // A device's options list its cards: the column starts wide enough for the longest list,
    // up to a limit (a cell still cut shows its whole text as its tooltip).
    constexpr int C_optionsColumn = 5;
    constexpr int C_widestOptionsColumn = 700;
    auto optionsWidth = C_columns[C_optionsColumn - 1].width;

    for (int i = 0; i < rows.size(); ++i)
        optionsWidth = juce::jmax (optionsWidth, juce::roundToInt (XgetCellFont().getStringWidthFloat (XgetCellText (i, C_optionsColumn))) + 8);

    table.getHeader().setColumnWidth (C_optionsColumn, juce::jmin (optionsWidth, C_widestOptionsColumn));
    table.updateContent();
    table.repaint();
}

juce::Font XZuvovazBOMScreen::XgetCellFont()
{
    return juce::Font (14.0f);
}

juce::String XZuvovazBOMScreen::getCellTooltip (int rowNumber, int columnId)
{
    const auto text = XgetCellText (rowNumber, columnId);
    const auto room = table.getHeader().getColumnWidth (columnId) - 4;
    return XgetCellFont().getStringWidthFloat (text) > (float) room ? text : juce::String();
}

juce::String XZuvovazBOMScreen::XgetCellText (int rowNumber, int columnID) const
{
    const auto* row = rows[rowNumber];

    if (row == nullptr)
        return {};

    const auto* before = rows[rowNumber - 1];
    const bool firstOfItem = before == nullptr || before->itemNumber != row->itemNumber;
    const bool hasCable = row->cableNumber >= 1;

    auto text = [] (const juce::String* field) { return field != nullptr ? *field : juce::String(); };

    switch (columnID)
    {
        case 1:  return firstOfItem ? juce::String (row->itemNumber) : juce::String();
        case 2:  return text (xfield (row->deviceName, firstOfItem));
        case 3:  return text (xfield (row->manufacturer, firstOfItem));
        case 4:  return text (xfield (row->model, firstOfItem));
        case 5:  return firstOfItem ? row->deviceOptions : juce::String();
        case 6:  return row->inputConnection;
        case 7:  return hasCable && (before == nullptr || before->cableNumber != row->cableNumber)
                        ? juce::String (row->cableNumber) : juce::String();
        case 8:  return text (xfield (row->wireType, hasCable));
        case 9:  return text (xfield (row->cableID, hasCable));
        case 10: return text (xfield (row->cableLength, hasCable));
        case 11: return text (xfield (row->description, hasCable));
        default: return {};
    }
}

//==============================================================================
// Table

int XZuvovazBOMScreen::getNumRows()
{
    return rows.size();
}

void XZuvovazBOMScreen::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    XpaintStripedRow (g, rowNumber, rowIsSelected);
}

void XZuvovazBOMScreen::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    XpaintCellLines (g, width, height);

    if (rows[rowNumber] == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XZuvovazBOMScreen::paintCell: Invalid row number");
        return;
    }

    if (columnId < 1 || columnId > (int) std::size (C_columns))
    {
        XLogger::Xlog (XLogLevelError, "XZuvovazBOMScreen::paintCell: Invalid Column ID");
        return;
    }

    const auto text = XgetCellText (rowNumber, columnId);

    g.setFont (XgetCellFont());

    if (text.isNotEmpty())
        g.drawText (text, 2, 0, width - 4, height,
                    C_columns[columnId - 1].centred ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

void XZuvovazBOMScreen::resized()
{
    // 100 wide, or as wide as a translation of its text needs.
    const auto buttonWidth = XLookAndFeel::XtextButtonWidth (exportButton, 30, 100);
    exportButton.setBounds (getWidth() - buttonWidth - 10, 10, buttonWidth, 30);
    table.setBounds (10, 50, getWidth() - 20, getHeight() - 60);
}

//==============================================================================
// Workbook

void XZuvovazBOMScreen::buttonClicked (juce::Button* button)
{
    if (button == &exportButton)
        XexportToExcel();
}

void XZuvovazBOMScreen::XexportToExcel()
{
    if (project == nullptr || rows.isEmpty())
        return;

    XMSExcelDocWriter::XexportWorkbook (C_chooseFileMessage, C_savedMessage, C_errorMessage,
                                        [this] (const juce::File& target) { return XwriteWorkbook (target); });
}

bool XZuvovazBOMScreen::XwriteWorkbook (const juce::File& target)
{
    if (project == nullptr)
        return false;

    XMSExcelBOMDocWriter::Heading heading;
    heading.projectName = project->name;
    heading.companyName = project->companyName;
    heading.author = project->author;

    if (! XMSExcelBOMDocWriter::XprepareBOMTempDocument (C_excelTemplateName, C_excelTempDirectoryName, heading))
        return false;

    const juce::String blank (XMSExcelBOMDocWriter::C_blank);
    const XBOMData* before = nullptr;

    auto shown = [&blank] (const juce::String* field, bool show)
    {
        return show && field != nullptr ? *field : blank;
    };

    for (auto* row : rows)
    {
        if (row == nullptr)
            continue;

        const bool firstOfItem = before == nullptr || before->itemNumber != row->itemNumber;
        const bool hasCable = row->cableNumber >= 1 && (before == nullptr || before->cableNumber != row->cableNumber);

        XMSExcelBOMDocWriter::XaddBOMEquipmentRow (firstOfItem ? juce::String (row->itemNumber) : blank,
                                                   shown (row->deviceName, firstOfItem),
                                                   shown (row->manufacturer, firstOfItem),
                                                   shown (row->model, firstOfItem),
                                                   firstOfItem && row->deviceOptions.isNotEmpty() ? row->deviceOptions : blank,
                                                   row->inputConnection,
                                                   hasCable ? "Cable " + juce::String (row->cableNumber) : blank);

        if (hasCable)
            XMSExcelBOMDocWriter::XaddBOMCableRow (row->cableNumber, shown (row->wireType, true), shown (row->cableID, true),
                                                   shown (row->cableLength, true), shown (row->description, true));

        before = row;
    }

    return XMSExcelBOMDocWriter::XgenerateBOMExcelFile (target, C_excelTempDirectoryName);
}
