#include <gtest/gtest.h>

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleComponent.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"

// Values a file brings are checked where they are read, so a project saved after loading a
// damaged file is valid again.

namespace
{
    std::unique_ptr<XProjectContainer> xload (const juce::String& children, const juce::String& attributes = {})
    {
        XregisterModelClasses();
        std::unique_ptr<XProjectContainer> project (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        auto element = juce::parseXML ("<PROJECT DEF_ID=\"130001\"" + attributes + ">" + children + "</PROJECT>");
        EXPECT_TRUE (project->XloadXML (element.get()));
        return project;
    }

    std::unique_ptr<XProjectContainer> xsaveAndReload (XProjectContainer& project)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (project.XupdateXML (&stream, true, false, false));
        auto element = juce::parseXML (stream.toUTF8());
        std::unique_ptr<XProjectContainer> reloaded (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        EXPECT_TRUE (reloaded->XloadXML (element.get()));
        return reloaded;
    }

    XProjectScheduleComponent* xfirstSchedule (XProjectContainer& project)
    {
        return dynamic_cast<XProjectScheduleComponent*> (project.XgetScheduleContainer()->XgetChildren()[0]);
    }
}

TEST (ProjectValueChecks, PowerOnPresetOutsideThePresetNumbersBecomesNone)
{
    struct Case { const char* text; int expected; bool logged; };
    const Case cases[] = { { "7", 7, false }, { "199", 199, false }, { "200", 200, false }, { "1000", 1000, false },
                           { "99999999", 1000, true }, { "65541", 1000, true }, { "-5", 1000, true }, { "250", 1000, true },
                           { "abc", 0, false } };

    for (const auto& c : cases)
    {
        HVTest::XLogCapture log ("power-on", XLogLevelWarning);
        auto project = xload ({}, juce::String (" POWERON_PRESET=\"") + c.text + "\"");
        EXPECT_EQ (project->powerOnPreset, c.expected) << c.text;
        EXPECT_EQ (xsaveAndReload (*project)->powerOnPreset, c.expected) << c.text;
        EXPECT_EQ (log.XcontainsLine ("POWERON_PRESET"), c.logged) << c.text;
    }
}

TEST (ProjectValueChecks, ScheduleTypeAndPresetAreCheckedAtLoad)
{
    struct Case { const char* type; const char* preset; int expectedType; int expectedPreset; };
    const Case cases[] =
    {
        { "2", "5", 2, 5 },
        { "99", "5", 0, 5 },
        { "-1", "5", 0, 5 },
        { "2147483647", "5", 0, 5 },
        { "4", "-5", 4, 1000 },
        { "4", "70000", 4, 1000 },
        { "4", "200", 4, 200 },
    };

    for (const auto& c : cases)
    {
        HVTest::XLogCapture log ("schedule", XLogLevelWarning);
        auto project = xload (juce::String ("<SCHEDULER DEF_ID=\"130017\"><SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"S\" PRESET_ID=\"")
                              + c.preset + "\" DATETIME=\"86400000\" END_DATE=\"90000000\" TYPE=\"" + c.type
                              + "\"/></SCHEDULER>");
        auto* entry = xfirstSchedule (*project);
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->recurrenceType, c.expectedType) << c.type;
        EXPECT_EQ (entry->presetNumber, c.expectedPreset) << c.preset;

        if (c.expectedPreset != 200)
            EXPECT_EQ (entry->startTime, 86400000) << "a checked preset keeps the entry's dates";

        auto reloaded = xsaveAndReload (*project);
        // An entry without a preset is saved without its schedule data.
        EXPECT_EQ (xfirstSchedule (*reloaded)->recurrenceType, c.expectedPreset == 200 ? 0 : c.expectedType);
        EXPECT_EQ (xfirstSchedule (*reloaded)->presetNumber, c.expectedPreset);

        // The scheduler line never carries the raw value.
        juce::MemoryOutputStream line;
        entry->XgenerateScheduleConfigFile (&line);
        EXPECT_TRUE (line.toString().contains (" PRESET=\"" + juce::String (c.expectedPreset) + "\"")) << line.toString();
    }
}

TEST (ProjectValueChecks, APresetListWithOneIDTwiceKeepsTheFirst)
{
    HVTest::XLogCapture log ("presets", XLogLevelWarning);
    auto project = xload ("<PROJECT_PRESET_LIST DEF_ID=\"78100\" LAST_ONLINE=\"70000\">"
                          "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"3\" NAME=\"First\" NOMUTE=\"TRUE\"/>"
                          "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"3\" NAME=\"Second\" NOMUTE=\"TRUE\"/>"
                          "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"65539\" NAME=\"Wraps\" NOMUTE=\"TRUE\"/>"
                          "</PROJECT_PRESET_LIST>");
    auto& presets = *project->XgetPresetContainer();
    ASSERT_EQ (presets.XgetChildren().size(), 2);
    EXPECT_EQ (presets.XgetProjectPreset (3)->name, "First");
    ASSERT_NE (presets.XgetIndexedPresetName (3), nullptr);
    EXPECT_EQ (*presets.XgetIndexedPresetName (3), "First");
    ASSERT_EQ (presets.optionNames.size(), 3);
    EXPECT_EQ (presets.optionNames[1], "First");
    EXPECT_EQ (presets.optionNames[2], "Wraps");
    EXPECT_EQ (dynamic_cast<XProjectPreset*> (presets.XgetChildren()[1])->presetID, 200) << "65539 must not wrap onto preset 3";
    EXPECT_EQ (presets.lastOnlinePreset, 200);
    EXPECT_TRUE (log.XcontainsLine ("Preset ID 3 given twice, dropping \"Second\""));

    auto reloaded = xsaveAndReload (*project);
    EXPECT_EQ (reloaded->XgetPresetContainer()->XgetChildren().size(), 2);
    EXPECT_EQ (reloaded->XgetPresetContainer()->XgetProjectPreset (3)->name, "First");
}
