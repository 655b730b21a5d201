// The schedule table: dropped presets, local date and time fields, recurrence, names and
// deletion, in pinned time zones.
#include "model/support/XTablesFixture.h"

#include "editors/tables/XSchedulerEditor.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/table/XComboBoxTableComponent.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/project/XProjectPreset.h"
#include "model/support/XScopedTimeZone.h"

#include <ctime>

using namespace HVTest;

namespace
{
    class SchedulerEditor : public XTablesFixture,
                            public ::testing::WithParamInterface<const char*>
    {
    protected:
        void SetUp() override
        {
            zone = std::make_unique<XScopedTimeZone> (GetParam());
            XTablesFixture::SetUp();
            schedule = xschedule();
            ASSERT_NE (schedule, nullptr);
            editor = std::make_unique<XSchedulerEditor> (schedule);
        }

        void TearDown() override
        {
            editor.reset();
            XTablesFixture::TearDown();
            zone.reset();
        }

        XProjectPreset* xpreset (int id) const { return project->XgetPresetContainer()->XgetProjectPreset ((juce::uint16) id); }

        /** The instant of a local date and time. */
        static juce::int64 xlocal (int year, int month, int day, int hour, int minute, int second = 0)
        {
            std::tm t {};
            t.tm_year = year - 1900;
            t.tm_mon = month - 1;
            t.tm_mday = day;
            t.tm_hour = hour;
            t.tm_min = minute;
            t.tm_sec = second;
            t.tm_isdst = -1;
            return (juce::int64) std::mktime (&t) * 1000;
        }

        std::unique_ptr<XScopedTimeZone> zone;
        XProjectScheduleContainer* schedule = nullptr;
        std::unique_ptr<XSchedulerEditor> editor;
        XScriptedMessageBox boxes;
    };
}

INSTANTIATE_TEST_SUITE_P (Zones, SchedulerEditor, ::testing::Values ("UTC", "Europe/Berlin"));

TEST_P (SchedulerEditor, TheFirstDropIsAOneTimeEntryOfTheDroppedPreset)
{
    EXPECT_EQ (editor->table.getHeight(), 110);
    const auto before = juce::Time::currentTimeMillis();
    auto* entry = editor->XdropPreset (xpreset (1));
    const auto after = juce::Time::currentTimeMillis();

    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->name, "Schedule_1");
    EXPECT_EQ (entry->presetNumber, 1);
    EXPECT_EQ (entry->recurrenceType, QueltaScheduleRecurringTypeOneTime);
    EXPECT_GE (entry->startTime, before);
    EXPECT_LE (entry->startTime, after);
    EXPECT_EQ (editor->table.getHeight(), 132);
    EXPECT_EQ (schedule->containerWidth, 1050);
    EXPECT_EQ (schedule->containerHeight, 400);
    EXPECT_TRUE (boxes.shown.empty()) << "a drop shows no message";

    for (int column = 11; column <= 15; ++column)
    {
        EXPECT_FALSE (XSchedulerTable::XisComboEnabled (*entry, column));
        EXPECT_EQ (XSchedulerTable::XgetComboValue (*entry, column), 9999) << "end shows N/A";
    }

    std::time_t now = (std::time_t) (entry->startTime / 1000);
    std::tm local {};
    localtime_r (&now, &local);
    EXPECT_EQ (XSchedulerTable::XgetComboValue (*entry, 5), local.tm_year + 1900);
    EXPECT_EQ (XSchedulerTable::XgetComboValue (*entry, 8), local.tm_hour + 1);

    EXPECT_EQ (editor->table.XgetCellText (0, 3), "2");
    EXPECT_EQ (editor->table.XgetCellText (0, 4), "Evening");

    auto* second = editor->XdropPreset (xpreset (0));
    ASSERT_NE (second, nullptr);
    EXPECT_NE (second->name.toLowerCase(), "schedule_1") << "the container keeps names unique";
    EXPECT_EQ (editor->XdropPreset (nullptr), nullptr);
}

TEST_P (SchedulerEditor, RecurrenceMovesTheEndOnlyFromOneTime)
{
    auto* entry = editor->XdropPreset (xpreset (0));
    ASSERT_NE (entry, nullptr);
    entry->startTime = xlocal (2030, 1, 15, 8, 30, 17) + 250;
    editor->table.XupdateScreen();

    EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, 10, 2));    // Daily
    EXPECT_EQ (entry->endTime, entry->startTime + 86400000);
    EXPECT_EQ (XSchedulerTable::XgetComboValue (*entry, 13), 16);   // the next day
    EXPECT_TRUE (XSchedulerTable::XisComboEnabled (*entry, 11));

    const auto end = entry->endTime;
    EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, 10, 3));    // Weekly
    EXPECT_EQ (entry->endTime, end);

    EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, 10, 1));    // One Time
    entry->startTime += 3600000;
    EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, 10, 2));
    EXPECT_EQ (entry->endTime, entry->startTime + 86400000);
    EXPECT_EQ (entry->recurrenceType, 1);

    // "N/A" is no choice: nothing changes.
    const auto start = entry->startTime;
    EXPECT_FALSE (editor->table.XupdateComboBoxValue (0, 5, 9999));
    EXPECT_EQ (entry->startTime, start);
}

TEST_P (SchedulerEditor, DateFieldsAreLocalAndRollAsTheCalendarDoes)
{
    auto* entry = editor->XdropPreset (xpreset (0));
    ASSERT_NE (entry, nullptr);

    const struct { int year, month, day, hour, minute, column, id; int y, mo, d, h, mi; } cases[] =
    {
        { 2030, 4, 10, 8, 30, 7, 31,   2030, 5, 1, 8, 30 },     // day 31 in April
        { 2025, 1, 30, 8, 30, 6, 2,    2025, 3, 2, 8, 30 },     // February from 30 January, common year
        { 2028, 1, 30, 8, 30, 6, 2,    2028, 3, 1, 8, 30 },     // leap year
        { 2030, 1, 15, 8, 30, 8, 1,    2030, 1, 15, 0, 30 },    // hour "00"
        { 2030, 1, 15, 8, 30, 9, 60,   2030, 1, 15, 8, 59 },    // minute "59"
        { 2030, 1, 15, 8, 30, 5, 2064, 2064, 1, 15, 8, 30 },
    };

    for (auto& c : cases)
    {
        entry->startTime = xlocal (c.year, c.month, c.day, c.hour, c.minute, 42) + 123;
        EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, c.column, c.id));
        EXPECT_EQ (entry->startTime, xlocal (c.y, c.mo, c.d, c.h, c.mi)) << c.column << " " << c.id << " " << GetParam();
        EXPECT_EQ (entry->startTime % 60000, 0) << "seconds and milliseconds are 0";
    }

    // The end fields set the end the same way once the entry recurs.
    EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, 10, 2));
    EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, 14, 9));    // end hour 08
    EXPECT_EQ (XSchedulerTable::XgetComboValue (*entry, 14), 9);
}

TEST_P (SchedulerEditor, PresetNamesAndOddStoredValuesAreShownAsTheyAre)
{
    auto* entry = editor->XdropPreset (xpreset (0));
    ASSERT_NE (entry, nullptr);

    entry->presetNumber = 1000;
    EXPECT_EQ (editor->table.XgetCellText (0, 3), "1001");
    EXPECT_EQ (editor->table.XgetCellText (0, 4), XLabelText::XgetText (696));

    entry->presetNumber = 150;
    EXPECT_EQ (editor->table.XgetCellText (0, 4), XLabelText::XgetText (652));

    // A year outside the list selects nothing; the stored instant is kept.
    entry->startTime = xlocal (1900, 1, 2, 0, 0);
    const auto stored = entry->startTime;
    editor->setSize (1050, 400);
    editor->table.XupdateScreen();
    auto* cell = editor->table.refreshComponentForCell (0, 5, false, nullptr);
    ASSERT_NE (dynamic_cast<XComboBoxTableComponent*> (cell), nullptr);
    EXPECT_EQ (static_cast<XComboBoxTableComponent*> (cell)->comboBox.getSelectedId(), 0);
    delete cell;
    EXPECT_EQ (entry->startTime, stored);

    entry->startTime = xlocal (2100, 6, 1, 12, 0);
    EXPECT_EQ (XSchedulerTable::XgetComboValue (*entry, 5), 2100);
    EXPECT_EQ (entry->startTime, xlocal (2100, 6, 1, 12, 0));
}

TEST_P (SchedulerEditor, RenamesAndDeletionsFollowTheirRules)
{
    auto* first = editor->XdropPreset (xpreset (0));
    auto* second = editor->XdropPreset (xpreset (1));
    editor->XdropPreset (xpreset (1));
    ASSERT_NE (second, nullptr);
    ASSERT_EQ (editor->table.getNumRows(), 3);

    juce::String upper (second->name.toUpperCase());
    EXPECT_FALSE (editor->table.XupdateStringValue (editor->table.XgetRows().indexOf (first), 2, upper));
    EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (279));

    juce::String longName = juce::String::repeatedString ("x", 100);
    EXPECT_TRUE (editor->table.XupdateStringValue (0, 2, longName)) << "no length limit";

    juce::String blank ("a b");
    EXPECT_FALSE (editor->table.XupdateStringValue (0, 2, blank));
    EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (154) + " ");

    boxes.XqueueAnswer (false);
    EXPECT_FALSE (editor->table.XperformAction (2, 16, QueltaTableActionDeleteRow));
    EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (277) + "3\n\n" + XLiteral::XgetText (36));
    EXPECT_EQ (schedule->XgetChildren().size(), 3);

    boxes.XqueueAnswer (true);
    EXPECT_TRUE (editor->table.XperformAction (2, 16, QueltaTableActionDeleteRow));
    EXPECT_EQ (schedule->XgetChildren().size(), 2);
    EXPECT_EQ (editor->table.getHeight(), 154);
}

TEST_P (SchedulerEditor, SortedByStartAChangedStartReSortsAtOnce)
{
    auto* a = editor->XdropPreset (xpreset (0));
    auto* b = editor->XdropPreset (xpreset (1));
    a->startTime = xlocal (2030, 1, 1, 8, 0);
    b->startTime = xlocal (2030, 1, 2, 8, 0);

    editor->table.buttonClicked (&editor->table.sortByOtherButton);
    ASSERT_EQ (editor->table.XgetRows()[0], a);
    EXPECT_EQ (editor->table.sortByOtherButton.findColour (juce::TextButton::buttonColourId), juce::Colours::grey);

    EXPECT_TRUE (editor->table.XupdateComboBoxValue (0, 5, 2031));
    EXPECT_EQ (editor->table.XgetRows()[0], b);
}

TEST_P (SchedulerEditor, OnlyPresetsAreTakenAndOnlyWhileEditing)
{
    auto interested = [this] (int type)
    {
        XDragAndDropData::Ptr data (new XDragAndDropData (type, xpreset (0)));
        juce::DragAndDropTarget::SourceDetails details (juce::var (data.get()), nullptr, {});
        return editor->isInterestedInDragSource (details);
    };

    EXPECT_TRUE (interested (XDragAndDropTypeProjectPreset));
    EXPECT_FALSE (interested (XDragAndDropTypeCanvasObjects));
    EXPECT_FALSE (interested (XDragAndDropTypePanelControl));

    editor->XsetEditingState (false);
    EXPECT_FALSE (interested (XDragAndDropTypeProjectPreset));
    EXPECT_EQ (editor->XdropPreset (xpreset (0)), nullptr);
}
