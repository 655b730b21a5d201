#pragma once

#include "editors/tables/XEditorListEditor.h"

class XProjectScheduleContainer;
class XProjectScheduleComponent;
class XProjectPreset;

/**
    The table of a schedule: one row per entry (number, editable name, preset, start date and
    time, recurrence, end date and time, Delete), sorted by name or by start. Dates are shown
    and edited in the computer's local time zone, to the minute; each field is a combo box.

    Message thread only.

    @see XSchedulerEditor
*/
class XSchedulerTable : public XEditorEntryTable<XProjectScheduleComponent, XProjectScheduleContainer>
{
public:
    XSchedulerTable();
    ~XSchedulerTable() override = default;

    /** What a painted cell shows (columns 1 to 4); empty otherwise. */
    juce::String XgetCellText (int row, int column) const;

    /** The item ID a combo cell (columns 5 to 15) selects for the entry; 9999 for a disabled end. */
    static int XgetComboValue (const XProjectScheduleComponent& entry, int column);

    /** Whether the combo cell of that column is enabled for the entry. */
    static bool XisComboEnabled (const XProjectScheduleComponent& entry, int column);

    /** The instant with one local calendar field replaced (column 5 to 9 of the start order:
        year, month, day, hour ID, minute ID), seconds and milliseconds 0. */
    static juce::int64 XreplaceLocalField (juce::int64 instant, int field, int id);

    /** The entry as the log shows it: name, recurrence and local start to the minute. */
    static juce::String XdescribeEntry (const XProjectScheduleComponent& entry);

    /** Refreshes the existing combo cells of one row, then repaints it or, sorted by start, re-sorts. */
    void xupdateEntireRow (int row, XProjectScheduleComponent* entry);

    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;

    bool XupdateStringValue (int row, int column, juce::String& text) override;
    bool XupdateComboBoxValue (int row, int column, int id) override;
    bool XperformAction (int row, int column, QueltaTableAction action) override;

    static constexpr int C_width = 1050;
    static constexpr int C_nameColumn = 2;
    static constexpr int C_recurrenceColumn = 10;
    static constexpr int C_deleteColumn = 16;
    static constexpr int C_notAvailableID = 9999;

    static juce::StringArray C_yearList, C_monthList, C_dayList, C_hourList, C_minList, C_recurringList;
    static juce::Array<int> C_yearID, C_monthID, C_dayID, C_hourID, C_minID, C_recurringID;

protected:
    void xfillFrom (XProjectScheduleContainer& container, juce::Array<XProjectScheduleComponent*>& rowsOut, bool byName) override;

private:
    static void xfillLists();
    void xselect (juce::Component* cell, const XProjectScheduleComponent& entry, int column);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSchedulerTable)
};

//==============================================================================
/**
    The editor of a schedule (object type 220015): a project preset dragged out of the palette
    becomes an entry; the table edits and deletes them. The entries have no canvas objects: the
    table is the whole view. The container is at least 400 pixels high.

    Message thread only.
*/
class XSchedulerEditor : public XEditorListEditor<XSchedulerTable, XProjectScheduleContainer>
{
public:
    explicit XSchedulerEditor (XBaseContainer* container);

    void itemDropped (const SourceDetails& details) override;

    /** What a drop of that preset does; the new entry or null. */
    XProjectScheduleComponent* XdropPreset (XProjectPreset* preset);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSchedulerEditor)
};
