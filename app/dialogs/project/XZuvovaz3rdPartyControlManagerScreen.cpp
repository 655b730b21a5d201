#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerScreen.h"
#include "editors/tables/XSM3rdPartyControlEditor.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/export/XMSExcel3rdPartyDocWriter.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/table/XButtonTableComponent.h"
#include "foundation/widgets/table/XTextEditorTableComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"
#include "model/project/XProjectContainer.h"

namespace
{
    constexpr int C_exportLabel = 565;
    constexpr int C_notAvailableLabel = 551;
    constexpr int C_deleteLabel = 89;
    constexpr int C_readOnlyLabel = 504;
    constexpr int C_readWriteLabel = 503;
    constexpr int C_yesLabel = 81;
    constexpr int C_noLabel = 82;

    constexpr int C_hintMessage = 183;
    constexpr int C_emptyHintMessage = 184;
    constexpr int C_nameUsedMessage = 155;
    constexpr int C_setFailedMessage = 152;
    constexpr int C_removeFailedMessage = 153;
    constexpr int C_removeQuestionMessage = 185;
    constexpr int C_proceedMessage = 36;
    constexpr int C_chooseFileMessage = 189;
    constexpr int C_savedMessage = 190;
    constexpr int C_errorMessage = 191;

    /** The table's columns (ID from 1): title label, width, minimum width, shown at first. */
    struct Column
    {
        int label, width, minimum;
        bool shown;
    };

    constexpr Column C_columns[XZuvovaz3rdPartyControlManagerScreen::C_numColumns] =
    {
        { 546, 180, 40, true },   // Device
        { 506, 40, 20, true },    // Items
        { 547, 180, 40, true },   // Module
        { 548, 60, 40, true },    // In Ch.
        { 549, 60, 40, true },    // Ch./Band
        { 550, 60, 40, true },    // Parameter
        { 493, 210, 40, true },   // Control Name
        { 89, 40, 40, true },     // Delete (fixed width)
        { 494, 60, 40, true },    // Data Type
        { 159, 100, 40, false },  // Capability
        { 474, 60, 40, false },   // Control Max
        { 475, 60, 40, false },   // Control Min
        { 495, 60, 40, false },   // Max (Raw)
        { 496, 60, 40, false },   // Min (Raw)
        { 497, 60, 40, false },   // Support Toggle
        { 498, 60, 40, false }    // Support Increment
    };

    juce::String xtext (const juce::String* text)
    {
        return text != nullptr ? *text : juce::String();
    }

    juce::String xinputChannel (const XDSP3rdPartyConfigData& row)
    {
        return row.channel >= 255 ? XLabelText::XgetText (C_notAvailableLabel) : juce::String (row.channel + 1);
    }

    juce::String xauxChannel (const XDSP3rdPartyConfigData& row)
    {
        return row.aux < 0 ? XLabelText::XgetText (C_notAvailableLabel) : juce::String (row.aux + 1);
    }

    juce::String xdataType (const XDSP3rdPartyConfigData& row)
    {
        return row.dataType < std::size (XDSP3rdPartyConfigData::C_typeNameID)
                   ? XLabelText::XgetText (XDSP3rdPartyConfigData::C_typeNameID[row.dataType]) : juce::String();
    }

    juce::String xyesNo (bool value)
    {
        return XLabelText::XgetText (value ? C_yesLabel : C_noLabel);
    }

    bool xsameText (const juce::String* a, const juce::String* b)
    {
        return xtext (a) == xtext (b);
    }
}

const juce::String XZuvovaz3rdPartyControlManagerScreen::C_excelTemplateName = "ThirdParty_Excel_xlsx";
const juce::String XZuvovaz3rdPartyControlManagerScreen::C_excelTempDirectoryName = "ThirdParty_Excel_temp";

XZuvovaz3rdPartyControlManagerScreen::XZuvovaz3rdPartyControlManagerScreen()
{
    table.setModel (this);
    table.setColour (juce::ListBox::outlineColourId, juce::Colours::grey);
    table.setOutlineThickness (1);

    auto& header = table.getHeader();
    const auto flags = juce::TableHeaderComponent::resizable | juce::TableHeaderComponent::draggable
                       | juce::TableHeaderComponent::appearsOnColumnMenu;

    // The delete column is fixed at what its button's text needs (at least 40; the cell insets
    // the button by 2 on each side).
    juce::TextButton deleteProbe (XLabelText::XgetText (C_deleteLabel));
    const auto deleteWidth = XLookAndFeel::XtextButtonWidth (deleteProbe, table.getRowHeight() - 4, 36) + 4;

    for (int i = 0; i < C_numColumns; ++i)
    {
        const auto& column = C_columns[i];
        const bool fixed = i + 1 == C_deleteColumn;
        header.addColumn (XLabelText::XgetText (column.label), i + 1, fixed ? deleteWidth : column.width,
                          fixed ? deleteWidth : column.minimum, fixed ? deleteWidth : -1,
                          flags | (column.shown ? juce::TableHeaderComponent::visible : 0));
    }

    addAndMakeVisible (table);

    exportButton.setButtonText (XLabelText::XgetText (C_exportLabel));
    exportButton.addListener (this);
    exportButton.setEnabled (false);
    addAndMakeVisible (exportButton);

    setSize (920, 530);
}

XZuvovaz3rdPartyControlManagerScreen::~XZuvovaz3rdPartyControlManagerScreen()
{
    table.setModel (nullptr);
}

//==============================================================================
// The list

void XZuvovaz3rdPartyControlManagerScreen::XsetupScreen (XProjectContainer* projectIn)
{
    project = projectIn;
    xrefill();
}

void XZuvovaz3rdPartyControlManagerScreen::xrefill()
{
    rows.clear();

    if (project != nullptr)
        project->XfillProject3rdPartyControlConfigList (rows);

    exportButton.setEnabled (! rows.isEmpty());
    table.updateContent();
    table.repaint();
    repaint();
}

XDSP3rdPartyConfigData* XZuvovaz3rdPartyControlManagerScreen::xrow (int row) const
{
    return juce::isPositiveAndBelow (row, rows.size()) ? rows.getUnchecked (row) : nullptr;
}

juce::String XZuvovaz3rdPartyControlManagerScreen::XgetHintText() const
{
    return XLiteral::XgetText (rows.isEmpty() ? C_emptyHintMessage : C_hintMessage);
}

juce::String XZuvovaz3rdPartyControlManagerScreen::XgetCellText (int rowNumber, int columnID) const
{
    const auto* row = xrow (rowNumber);

    if (row == nullptr)
        return {};

    const auto* before = xrow (rowNumber - 1);
    const bool sameDevice = before != nullptr && xsameText (before->deviceName, row->deviceName);

    switch (columnID)
    {
        case 1:  return sameDevice ? juce::String() : xtext (row->deviceName);
        case 2:  return juce::String (row->itemNumber);
        case 3:  return sameDevice && xsameText (before->moduleName, row->moduleName) ? juce::String() : xtext (row->moduleName);
        case 4:  return xinputChannel (*row);
        case 5:  return xauxChannel (*row);
        case 6:  return xtext (row->parameterName);
        case 7:  return row->name;
        case 9:  return xdataType (*row);
        case 10: return XLabelText::XgetText (row->readOnly ? C_readOnlyLabel : C_readWriteLabel);
        case 11: return row->maximumText;
        case 12: return row->minimumText;
        case 13: return juce::String (row->maximumRaw);
        case 14: return juce::String (row->minimumRaw);
        case 15: return xyesNo (row->toggleSupported);
        case 16: return xyesNo (row->incrementSupported);
        default: return {};
    }
}

//==============================================================================
// Table

int XZuvovaz3rdPartyControlManagerScreen::getNumRows()
{
    return rows.size();
}

void XZuvovaz3rdPartyControlManagerScreen::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    XpaintStripedRow (g, rowNumber, rowIsSelected);
}

void XZuvovaz3rdPartyControlManagerScreen::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    XpaintCellLines (g, width, height);

    if (xrow (rowNumber) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XZuvovaz3rdPartyControlManagerScreen::paintCell: Invalid row number");
        return;
    }

    if (columnId < 1 || columnId > C_numColumns)
    {
        XLogger::Xlog (XLogLevelError, "XZuvovaz3rdPartyControlManagerScreen::paintCell: Invalid Column ID");
        return;
    }

    if (columnId == C_nameColumn || columnId == C_deleteColumn)
        return;

    const auto text = XgetCellText (rowNumber, columnId);

    if (text.isNotEmpty())
        g.drawText (text, 2, 0, width - 4, height, columnId == 2 ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

juce::Component* XZuvovaz3rdPartyControlManagerScreen::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                                                juce::Component* existing)
{
    auto* row = xrow (rowNumber);

    if (row == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XZuvovaz3rdPartyControlManagerScreen::refreshComponentForCell: Invalid row number");
        delete existing;
        return nullptr;
    }

    if (columnId == C_nameColumn)
    {
        auto* cell = XreuseCell<XTextEditorTableComponent> (existing, rowNumber,
                                                            [&] { return new XTextEditorTableComponent (rowNumber, columnId, this); });
        cell->committedText = row->name;
        cell->editor.setText (row->name, false);
        return cell;
    }

    if (columnId == C_deleteColumn)
    {
        return XreuseCell<XButtonTableComponent> (existing, rowNumber, [&]
        {
            auto* made = new XButtonTableComponent (rowNumber, columnId, this, XLabelText::XgetText (C_deleteLabel),
                                                    QueltaTableActionDeleteRow);
            made->button.setColour (juce::TextButton::buttonColourId, juce::Colours::pink);
            return made;
        });
    }

    delete existing;
    return nullptr;
}

//==============================================================================
// Rename and delete

bool XZuvovaz3rdPartyControlManagerScreen::XupdateStringValue (int rowNumber, int, juce::String& text)
{
    auto* row = xrow (rowNumber);

    if (project == nullptr || row == nullptr)
        return false;

    if (text.isNotEmpty() && text == row->name)
        return true;

    if (! XSM3rdPartyControlTable::XcheckNewName (text))
        return false;

    if (! project->XpropagateParentCheck3rdPartyControlConfigNameRequest (row->deviceProjectID, text))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_nameUsedMessage));
        return false;
    }

    if (! project->XpropagateParentSet3rdPartyControlConfigRequest (row->XgetKey(), row->deviceProjectID, row->moduleID, text))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_setFailedMessage));
        return false;
    }

    XLogger::Xlog (XLogLevelInfo, "XZuvovaz3rdPartyControlManagerScreen: renamed to " + text.quoted());
    return true;
}

bool XZuvovaz3rdPartyControlManagerScreen::XperformAction (int rowNumber, int, QueltaTableAction action)
{
    auto* row = xrow (rowNumber);

    if (project == nullptr || row == nullptr)
        return false;

    if (action != QueltaTableActionDeleteRow)
        return true;

    const auto question = XLiteral::XgetText (C_removeQuestionMessage) + "\"" + row->name + "\".\n\n"
                          + XLiteral::XgetText (C_proceedMessage);

    if (! XMessageBox::XshowYesNoMessage (question))
        return false;

    if (! project->XpropagateParentRemove3rdPartyControlConfigRequest (row->XgetKey(), row->deviceProjectID, row->moduleID))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_removeFailedMessage));
        return false;
    }

    xrefill();
    return true;
}

//==============================================================================
// Layout

void XZuvovaz3rdPartyControlManagerScreen::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::darkgrey);
    g.drawFittedText (XgetHintText(), 10, 10, getWidth() - 230, 80, juce::Justification::centredLeft, 3);
}

void XZuvovaz3rdPartyControlManagerScreen::resized()
{
    const auto exportWidth = XLookAndFeel::XtextButtonWidth (exportButton, 30, 100);
    exportButton.setBounds (getWidth() - 10 - exportWidth, 50, exportWidth, 30);
    table.setBounds (10, 90, getWidth() - 20, getHeight() - 100);
}

//==============================================================================
// Workbook

void XZuvovaz3rdPartyControlManagerScreen::buttonClicked (juce::Button* button)
{
    if (button == &exportButton)
        XexportToExcel();
}

juce::StringArray XZuvovaz3rdPartyControlManagerScreen::XgetWorkbookRow (int rowNumber) const
{
    const auto* row = xrow (rowNumber);

    if (row == nullptr)
        return {};

    const juce::String blank (" ");
    const auto* before = xrow (rowNumber - 1);
    const bool newDevice = before == nullptr || before->deviceProjectID != row->deviceProjectID;
    const bool newModule = newDevice || before->moduleID != row->moduleID;
    const auto type = xdataType (*row);

    return { newDevice ? xtext (row->deviceName) : blank,
             juce::String (row->itemNumber),
             newModule ? xtext (row->moduleName) : blank,
             xinputChannel (*row),
             xauxChannel (*row),
             row->parameterName != nullptr ? *row->parameterName : blank,
             row->name,
             type.isNotEmpty() ? type : blank,
             XLabelText::XgetText (row->readOnly ? C_readOnlyLabel : C_readWriteLabel),
             row->maximumText,
             row->minimumText,
             juce::String (row->maximumRaw),
             juce::String (row->minimumRaw),
             xyesNo (row->toggleSupported),
             xyesNo (row->incrementSupported) };
}

void XZuvovaz3rdPartyControlManagerScreen::XexportToExcel()
{
    if (project == nullptr || rows.isEmpty())
        return;

    XMSExcelDocWriter::XexportWorkbook (C_chooseFileMessage, C_savedMessage, C_errorMessage,
                                        [this] (const juce::File& target) { return XwriteWorkbook (target); });
}

bool XZuvovaz3rdPartyControlManagerScreen::XwriteWorkbook (const juce::File& target)
{
    if (project == nullptr)
        return false;

    XMSExcel3rdPartyDocWriter::Heading heading;
    heading.projectName = project->name;
    heading.companyName = project->companyName;
    heading.author = project->author;

    // A template that cannot be used is told to the user like any other failure.
    if (! XMSExcel3rdPartyDocWriter::Xprepare3rdPartyTempDocument (C_excelTemplateName, C_excelTempDirectoryName, heading))
        return false;

    for (int i = 0; i < rows.size(); ++i)
        XMSExcel3rdPartyDocWriter::Xadd3rdPartyRow (XgetWorkbookRow (i));

    return XMSExcel3rdPartyDocWriter::Xgenerate3rdPartyExcelFile (target, C_excelTempDirectoryName);
}
