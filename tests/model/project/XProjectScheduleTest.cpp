#include "model/core/XObjectFactory.h"
#include <gtest/gtest.h>

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/identities/XUniqueName.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/support/XModelTestSupport.h"
#include "model/support/XScopedTimeZone.h"

using HVTest::XScopedTimeZone;

namespace
{
    XProjectScheduleComponent* xmakeEntry (XProjectScheduleContainer& list, const juce::String& name, juce::int64 start)
    {
        auto* entry = new XProjectScheduleComponent();
        entry->objectID = (QueltaObjectID) 78103;
        entry->parent = &list;
        entry->XobjectInitialize();
        entry->XsetName (name);
        entry->startTime = start;
        list.XaddChild (entry);
        return entry;
    }

    std::string xwrite (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXML (&stream, false, false, false));
        return HVTest::XwrittenBytes (stream);
    }

    /** 2024-05-06 09:05:00 in the pinned zone (a Monday). */
    constexpr juce::int64 C_mondayMorningUTC = 1714986300000LL;
}

TEST (ProjectSchedules, ANewEntryIsSavedWithItsDataAndPreset200WithoutIt)
{
    XProjectScheduleContainer list;
    auto* entry = xmakeEntry (list, "Schedule_1", 1000);
    EXPECT_EQ (entry->presetNumber, 1000);
    EXPECT_NE (xwrite (*entry).find (" PRESET_ID=\"1000\" DATETIME=\"1000\""), std::string::npos);

    entry->presetNumber = 200;
    const auto bare = xwrite (*entry);
    EXPECT_EQ (bare.find ("PRESET_ID"), std::string::npos);
    EXPECT_EQ (bare.find ("DATETIME"), std::string::npos);

    auto element = HVTest::XparseElement (bare);
    XProjectScheduleComponent reloaded;
    reloaded.XobjectInitialize();
    ASSERT_TRUE (reloaded.XloadXML (element.get()));
    EXPECT_EQ (reloaded.presetNumber, 200);
    EXPECT_EQ (reloaded.startTime, 0);
    EXPECT_EQ (reloaded.endTime, 0);
    EXPECT_EQ (reloaded.recurrenceType, 0);

    auto noPreset = juce::parseXML ("<SCHEDULE_OBJECT DEF_ID=\"78103\" DATETIME=\"-1\"/>");
    reloaded.XloadXML (noPreset.get());
    EXPECT_EQ (reloaded.presetNumber, 200) << "no PRESET_ID means no preset, whatever else is there";
    EXPECT_EQ (reloaded.startTime, -1);
}

TEST (ProjectSchedules, RecurrenceSetsTheEndOnlyWhenItStarts)
{
    XProjectScheduleContainer list;
    auto* entry = xmakeEntry (list, "S", 5000);
    entry->endTime = 7;
    list.modified = false;

    entry->XsetRecurringType (QueltaScheduleRecurringTypeDaily);
    EXPECT_EQ (entry->endTime, 5000 + 86400000);
    EXPECT_TRUE (list.modified);
    entry->endTime = 123;
    entry->XsetRecurringType (QueltaScheduleRecurringTypeWeekly);
    EXPECT_EQ (entry->endTime, 123);
    entry->XsetRecurringType (QueltaScheduleRecurringTypeOneTime);
    EXPECT_EQ (entry->endTime, 123);
}

TEST (ProjectSchedules, TheSchedulerLineUsesLocalTime)
{
    HVTest::XScopedTimeZone zone ("UTC0");
    XProjectScheduleComponent entry;
    entry.XobjectInitialize();
    entry.presetNumber = 4;
    entry.startTime = C_mondayMorningUTC;
    entry.endTime = C_mondayMorningUTC + 40LL * 86400000;

    EXPECT_EQ (entry.XgetScheduleConfigLine(),
               "<SCHEDULE TYPE=\"OneTime\" PRESET=\"4\" START_DATE=\"2024-05-06\" END_DATE=\"2024-05-06\" TIME=\"09:05\""
               " MONTH=\"5\" DAY=\"6\" DAY_OF_WEEK=\"1\"></SCHEDULE>\n");

    entry.recurrenceType = QueltaScheduleRecurringTypeMonthly;
    EXPECT_NE (entry.XgetScheduleConfigLine().indexOf ("TYPE=\"Monthly\""), -1);
    EXPECT_NE (entry.XgetScheduleConfigLine().indexOf ("END_DATE=\"2024-06-15\""), -1);

    entry.recurrenceType = 77;   // from a damaged file: never a name outside the table
    EXPECT_NE (entry.XgetScheduleConfigLine().indexOf ("TYPE=\"OneTime\""), -1);
    entry.recurrenceType = -3;
    EXPECT_NE (entry.XgetScheduleConfigLine().indexOf ("END_DATE=\"2024-05-06\""), -1);

    entry.startTime = -1;
    EXPECT_NE (entry.XgetScheduleConfigLine().indexOf ("START_DATE=\"1970-01-01\" "), -1);

    {
        HVTest::XScopedTimeZone tokyo ("JST-9");
        entry.startTime = C_mondayMorningUTC;
        EXPECT_NE (entry.XgetScheduleConfigLine().indexOf ("TIME=\"18:05\""), -1);
    }

    juce::MemoryOutputStream stream;
    entry.XgenerateScheduleConfigFile (&stream);
    EXPECT_EQ (stream.toString(), entry.XgetScheduleConfigLine());
}

TEST (ProjectSchedules, SortingPutsEqualKeysAfterTheLowerBound)
{
    XProjectScheduleContainer list;
    list.XsetNameRegistry (nullptr);
    auto* first = xmakeEntry (list, "A", 10);
    auto* second = xmakeEntry (list, "A", 10);
    auto* third = xmakeEntry (list, "A", 10);

    juce::Array<XProjectScheduleComponent*> byName;
    list.XfillScheduleList (byName, true);
    EXPECT_EQ (byName, (juce::Array<XProjectScheduleComponent*> { first, third, second }));

    XProjectScheduleContainer times;
    auto* late = xmakeEntry (times, "late", 300);
    auto* early = xmakeEntry (times, "early", -5);
    auto* middle = xmakeEntry (times, "middle", 100);
    juce::Array<XProjectScheduleComponent*> byStart;
    times.XfillScheduleList (byStart, false);
    EXPECT_EQ (byStart, (juce::Array<XProjectScheduleComponent*> { early, middle, late }));
}

TEST (ProjectSchedules, TheListIsWrittenAsTheSchedulerElement)
{
    XregisterModelClasses();
    XProjectContainer project;
    auto& list = *project.XgetScheduleContainer();
    auto* entry = xmakeEntry (list, "Schedule_1", 42);
    auto* twin = xmakeEntry (list, "Schedule_1", 43);
    EXPECT_EQ (twin->name, "Schedule_2") << "names are unique in the list";
    juce::ignoreUnused (entry);

    const auto text = xwrite (list);
    EXPECT_EQ (text.rfind ("\n<SCHEDULER DEF_ID=\"130017\"", 0), 0u);
    EXPECT_NE (text.find ("\n<SCHEDULE_OBJECT DEF_ID=\"78103\""), std::string::npos);
    EXPECT_EQ (text.substr (text.size() - 13), "\n</SCHEDULER>");

    // Another test of this program may have registered the editors layer: without its scheduler
    // editor class, no editor is made.
    const auto registered = XObjectFactory::XgetConstructor ("XSchedulerEditor");
    XObjectFactory::XregisterClass ("XSchedulerEditor", nullptr);
    const juce::ScopeGuard restore { [&] { XObjectFactory::XregisterClass ("XSchedulerEditor", registered); } };

    QueltaEditingPanelType type = QueltaEditingPanelTypeSingle;
    juce::Array<XBaseObject*> editors;
    list.XcreateObjectEditor (nullptr, type, editors);
    EXPECT_EQ (type, QueltaEditingPanelTypeSingleTable);
    EXPECT_TRUE (editors.isEmpty()) << "no scheduler editor class registered";
}
