#include "editors/tables/XSchedulerEditor.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/table/XButtonTableComponent.h"
#include "foundation/widgets/table/XComboBoxTableComponent.h"
#include "foundation/widgets/table/XTextEditorTableComponent.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/components/XDragableComponent.h"
#include "model/definitions/XComponentDefinitions.h"
#include "model/identities/XUniqueName.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"

#include <ctime>

juce::StringArray XSchedulerTable::C_yearList, XSchedulerTable::C_monthList, XSchedulerTable::C_dayList,
                  XSchedulerTable::C_hourList, XSchedulerTable::C_minList, XSchedulerTable::C_recurringList;
juce::Array<int> XSchedulerTable::C_yearID, XSchedulerTable::C_monthID, XSchedulerTable::C_dayID,
                 XSchedulerTable::C_hourID, XSchedulerTable::C_minID, XSchedulerTable::C_recurringID;

namespace
{
    constexpr int C_infoMessage = 276;
    constexpr int C_sortByDateLabel = 710;
    constexpr int C_deleteLabel = 89;
    constexpr int C_emptyNameMessage = 90;
    constexpr int C_invalidCharMessage = 154;
    constexpr int C_notFoundMessage = 273;
    constexpr int C_nameUsedMessage = 279;
    constexpr int C_removeQuestionMessage = 277;
    constexpr int C_proceedMessage = 36;
    constexpr int C_deleteFailedMessage = 278;
    constexpr int C_entryObjectType = 78103;
    constexpr int C_maxNameAttempts = 100000;

    /** Local calendar fields of an instant (whole seconds, toward zero); year 1900, month 1,
        day 0, 00:00 when the conversion fails. */
    struct XFields
    {
        int year = 1900, month = 1, day = 0, hour = 0, minute = 0;
    };

    XFields xlocal (juce::int64 milliseconds)
    {
        XFields fields;
        const auto seconds = (std::time_t) (milliseconds / 1000);
        std::tm local {};

        if (localtime_r (&seconds, &local) == nullptr)
            return fields;

        fields.year = local.tm_year + 1900;
        fields.month = local.tm_mon + 1;
        fields.day = local.tm_mday;
        fields.hour = local.tm_hour;
        fields.minute = local.tm_min;
        return fields;
    }

    bool xisStartColumn (int column) noexcept { return column >= 5 && column <= 9; }
    bool xisEndColumn (int column) noexcept   { return column >= 11 && column <= 15; }

    void xaddItems (juce::StringArray& texts, juce::Array<int>& ids, int first, int last, int idOffset, const char* format)
    {
        for (int value = first; value <= last; ++value)
        {
            texts.add (juce::String::formatted (format, value));
            ids.add (value + idOffset);
        }
    }
}

//==============================================================================
// Option lists

void XSchedulerTable::xfillLists()
{
    if (! C_yearList.isEmpty())
        return;

    xaddItems (C_yearList, C_yearID, 2015, 2064, 0, "%d");
    C_monthList.addArray ({ "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" });
    for (int month = 1; month <= 12; ++month)
        C_monthID.add (month);
    xaddItems (C_dayList, C_dayID, 1, 31, 0, "%d");
    xaddItems (C_hourList, C_hourID, 0, 23, 1, "%02d");
    xaddItems (C_minList, C_minID, 0, 59, 1, "%02d");

    for (auto* list : { &C_yearList, &C_monthList, &C_dayList, &C_hourList, &C_minList })
        list->add ("N/A");

    for (auto* ids : { &C_yearID, &C_monthID, &C_dayID, &C_hourID, &C_minID })
        ids->add (C_notAvailableID);

    C_recurringList.addArray ({ "One Time", "Daily", "Weekly", "Monthly", "Yearly" });
    for (int type = 0; type < 5; ++type)
        C_recurringID.add (type + 1);
}

//==============================================================================
// Values

juce::int64 XSchedulerTable::XreplaceLocalField (juce::int64 instant, int field, int id)
{
    const auto fields = xlocal (instant);
    std::tm local {};
    local.tm_year = fields.year - 1900;
    local.tm_mon = fields.month - 1;
    local.tm_mday = fields.day;
    local.tm_hour = fields.hour;
    local.tm_min = fields.minute;
    local.tm_sec = 0;
    local.tm_isdst = -1;    // daylight saving is the conversion's business

    switch (field)
    {
        case 0: local.tm_year = id - 1900; break;
        case 1: local.tm_mon = id - 1; break;
        case 2: local.tm_mday = id; break;
        case 3: local.tm_hour = id - 1; break;
        case 4: local.tm_min = id - 1; break;
        default: break;
    }

    const auto seconds = std::mktime (&local);

    if (seconds == (std::time_t) -1)
        return instant;

    return (juce::int64) seconds * 1000;
}

bool XSchedulerTable::XisComboEnabled (const XProjectScheduleComponent& entry, int column)
{
    return ! xisEndColumn (column) || entry.recurrenceType != QueltaScheduleRecurringTypeOneTime;
}

int XSchedulerTable::XgetComboValue (const XProjectScheduleComponent& entry, int column)
{
    if (column == C_recurrenceColumn)
        return entry.recurrenceType + 1;

    if (! XisComboEnabled (entry, column))
        return C_notAvailableID;

    const auto fields = xlocal (xisEndColumn (column) ? entry.endTime : entry.startTime);

    switch (xisEndColumn (column) ? column - 11 : column - 5)
    {
        case 0: return fields.year;
        case 1: return fields.month;
        case 2: return fields.day;
        case 3: return fields.hour + 1;
        case 4: return fields.minute + 1;
        default: return 0;
    }
}

//==============================================================================
// Table

XSchedulerTable::XSchedulerTable()
    : XEditorEntryTable (C_width, 60, C_sortByDateLabel)
{
    xfillLists();
    infoLabel.setText (XLiteral::XgetText (C_infoMessage), juce::dontSendNotification);

    const struct { int label; const char* text; int width, minimum, maximum; } columns[] =
    {
        { 506, nullptr, 40, 20, -1 }, { 708, nullptr, 100, 50, -1 }, { 707, nullptr, 40, 20, -1 }, { 304, nullptr, 100, 40, -1 },
        { 0, "Year", 60, 40, -1 }, { 0, "Month", 60, 40, -1 }, { 0, "Day", 60, 40, -1 }, { 0, "Hr", 60, 40, -1 },
        { 0, "Min", 60, 40, -1 }, { 154, nullptr, 100, 40, -1 }, { 0, "End Year", 60, 40, -1 }, { 0, "End Month", 60, 40, -1 },
        { 0, "End Day", 60, 40, -1 }, { 0, "End Hr", 60, 40, -1 }, { 0, "End Min", 60, 40, -1 }, { 89, nullptr, 40, 40, 40 }
    };

    for (int i = 0; i < (int) std::size (columns); ++i)
        xaddColumn (columns[i].text != nullptr ? juce::String (columns[i].text) : XLabelText::XgetText (columns[i].label), i + 1,
                    columns[i].width, columns[i].minimum, columns[i].maximum);
}

void XSchedulerTable::xfillFrom (XProjectScheduleContainer& container, juce::Array<XProjectScheduleComponent*>& rowsOut,
                                 bool byName)
{
    container.XfillScheduleList (rowsOut, byName);
}

juce::String XSchedulerTable::XgetCellText (int rowNumber, int column) const
{
    auto* entry = xrow (rowNumber);

    if (entry == nullptr || project == nullptr || project->XgetPresetContainer() == nullptr)
        return {};

    switch (column)
    {
        case 1: return juce::String (rowNumber + 1);
        case 2: return entry->name;
        case 3: return juce::String ((int) entry->presetNumber + 1);
        case 4: return project->XgetPresetContainer()->XgetPresetName (entry->presetNumber);
        default: return {};
    }
}

void XSchedulerTable::paintCell (juce::Graphics& g, int rowNumber, int column, int width, int height, bool)
{
    XpaintCellLines (g, width, height);

    if (project == nullptr || project->XgetPresetContainer() == nullptr || xrow (rowNumber) == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchedulerTable::paintCell: Invalid row number");
        return;
    }

    if (column > 4)
        return;

    g.drawText (XgetCellText (rowNumber, column), 2, 0, width - 4, height,
                column == 1 ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

void XSchedulerTable::xselect (juce::Component* component, const XProjectScheduleComponent& entry, int column)
{
    auto* cell = dynamic_cast<XComboBoxTableComponent*> (component);

    if (cell == nullptr)
        return;

    const auto value = XgetComboValue (entry, column);
    cell->lastItemID = value;
    cell->comboBox.setSelectedId (value, juce::dontSendNotification);

    if (column != C_recurrenceColumn)
        cell->comboBox.setEnabled (XisComboEnabled (entry, column));
}

juce::Component* XSchedulerTable::refreshComponentForCell (int rowNumber, int column, bool, juce::Component* existing)
{
    auto* entry = xrow (rowNumber);

    if (entry == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchedulerTable::refreshComponentForCell: Invalid row number");
        delete existing;
        return nullptr;
    }

    if (column == C_nameColumn)
    {
        auto* cell = XreuseCell<XTextEditorTableComponent> (existing, rowNumber,
                                                            [&] { return new XTextEditorTableComponent (rowNumber, column, this); });
        cell->committedText = entry->name;
        cell->editor.setText (entry->name, true);
        return cell;
    }

    if (column == C_deleteColumn)
    {
        return XreuseCell<XButtonTableComponent> (existing, rowNumber, [&] {
            return new XButtonTableComponent (rowNumber, column, this, XLabelText::XgetText (C_deleteLabel), QueltaTableActionDeleteRow); });
    }

    if (column >= 5 && column <= 15)
    {
        auto* cell = XreuseCell<XComboBoxTableComponent> (existing, rowNumber, [&]
        {
            auto* made = new XComboBoxTableComponent (rowNumber, column, this);
            const auto kind = column == C_recurrenceColumn ? 5 : (xisEndColumn (column) ? column - 11 : column - 5);
            juce::StringArray* lists[] = { &C_yearList, &C_monthList, &C_dayList, &C_hourList, &C_minList, &C_recurringList };
            juce::Array<int>* ids[] = { &C_yearID, &C_monthID, &C_dayID, &C_hourID, &C_minID, &C_recurringID };
            made->XsetOptions (lists[kind]->strings.begin(), ids[kind]->begin(), lists[kind]->size());
            return made;
        });
        xselect (cell, *entry, column);
        return cell;
    }

    delete existing;
    return nullptr;
}

void XSchedulerTable::xupdateEntireRow (int rowNumber, XProjectScheduleComponent* entry)
{
    if (entry == nullptr)
        return;

    for (int column = 5; column <= 15; ++column)
        if (auto* cell = tableListBox.getCellComponent (column, rowNumber))
            xselect (cell, *entry, column);

    if (sortByName)
        tableListBox.repaintRow (rowNumber);
    else
        XupdateScreen();
}

//==============================================================================
// Edits

bool XSchedulerTable::XupdateStringValue (int rowNumber, int, juce::String& text)
{
    auto* entry = xrow (rowNumber);

    if (listContainer == nullptr || entry == nullptr)
        return false;

    if (text.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameMessage));
        return false;
    }

    if (text == entry->name)
        return true;

    juce::String invalid;

    if (! XUtility::Xvalidate3rdPartyControlName (text, invalid))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidCharMessage) + invalid);
        return false;
    }

    if (! listContainer->XgetChildren().contains (entry))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_notFoundMessage));
        return false;
    }

    auto candidate = text;

    if (auto* registry = listContainer->XgetNameRegistry())
        candidate = registry->XobtainFreeName (text, C_maxNameAttempts);

    if (candidate != text || ! entry->XreplaceName (text))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_nameUsedMessage));
        return false;
    }

    if (sortByName)
        XupdateScreen();

    return true;
}

juce::String XSchedulerTable::XdescribeEntry (const XProjectScheduleComponent& entry)
{
    const auto start = xlocal (entry.startTime);
    return entry.name.quoted() + " " + XProjectScheduleComponent::XgetRecurringName (entry.recurrenceType) + " from "
           + juce::String::formatted ("%04d-%02d-%02d %02d:%02d", start.year, start.month, start.day, start.hour, start.minute);
}

namespace
{
    void xlogEntry (const XProjectScheduleComponent& entry)
    {
        XLogger::Xlog (XLogLevelInfo, "XSchedulerTable: " + XSchedulerTable::XdescribeEntry (entry));
    }
}

bool XSchedulerTable::XupdateComboBoxValue (int rowNumber, int column, int id)
{
    auto* entry = xrow (rowNumber);

    if (listContainer == nullptr || entry == nullptr || id == C_notAvailableID || id <= 0)
        return false;

    if (xisStartColumn (column) || xisEndColumn (column))
    {
        auto& instant = xisStartColumn (column) ? entry->startTime : entry->endTime;
        instant = XreplaceLocalField (instant, xisStartColumn (column) ? column - 5 : column - 11, id);
        entry->XpropagateParentModifiedState (true);
        xlogEntry (*entry);
        xupdateEntireRow (rowNumber, entry);
        return true;
    }

    if (column == C_recurrenceColumn)
    {
        entry->XsetRecurringType (id - 1);
        xlogEntry (*entry);
        xupdateEntireRow (rowNumber, entry);
        return true;
    }

    return false;
}

bool XSchedulerTable::XperformAction (int rowNumber, int, QueltaTableAction action)
{
    auto* entry = xrow (rowNumber);

    if (listContainer == nullptr || entry == nullptr)
        return false;

    if (action != QueltaTableActionDeleteRow)
        return true;

    if (! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_removeQuestionMessage) + juce::String (rowNumber + 1) + "\n\n"
                                          + XLiteral::XgetText (C_proceedMessage)))
        return false;

    if (! listContainer->XgetChildren().contains (entry))
    {
        XComponent::xshowWarningMessage (XLiteral::XgetText (C_deleteFailedMessage));
        return false;
    }

    listContainer->XremoveChild (entry);
    XupdateScreen();
    return true;
}

//==============================================================================
// Editor

XSchedulerEditor::XSchedulerEditor (XBaseContainer* container)
    : XEditorListEditor (container, XDragAndDropTypeProjectPreset, "XSchedulerEditor")
{
}

void XSchedulerEditor::itemDropped (const SourceDetails& details)
{
    if (xcanDrop (details))
        XdropPreset (static_cast<XProjectPreset*> (XDragAndDropData::XfromDescription (details.description)->payload));
}

XProjectScheduleComponent* XSchedulerEditor::XdropPreset (XProjectPreset* preset)
{
    auto* schedule = dynamic_cast<XProjectScheduleContainer*> (dataContainer);

    if (! editing || ! supportDragAndDrop || preset == nullptr || schedule == nullptr
        || XEditorListTable::XfindProject (schedule) == nullptr)
        return nullptr;

    xsetDisplaySelected();
    autoSelectNewComponent = true;
    xdeSelectAll();

    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_entryObjectType,
                                                                     dynamic_cast<XBaseObject*> (schedule), nullptr));
    XProjectScheduleComponent* placed = nullptr;

    if (auto* entry = dynamic_cast<XProjectScheduleComponent*> (object.get()))
    {
        entry->componentID = 0;
        entry->displayOrder = -1;
        entry->presetNumber = preset->presetID;
        entry->XsetName ("Schedule_1");

        if (XdropOrPasteComponentToContainer (entry))
        {
            object.release();
            placed = entry;
            XLogger::Xlog (XLogLevelInfo, "XSchedulerEditor: added " + XSchedulerTable::XdescribeEntry (*entry) + ", preset "
                                              + juce::String ((int) entry->presetNumber));
        }
    }

    autoSelectNewComponent = false;
    xupdatePropertyEditor (editing);

    if (isShowing())
        grabKeyboardFocus();

    return placed;
}
