#include <gtest/gtest.h>

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"

namespace
{
    class XRecordingPresetListener : public XProjectPresetContainerListener
    {
    public:
        void XpresetModified (XBaseObject* container) override   { calls.add (container); }
        juce::Array<XBaseObject*> calls;
    };

    std::string xwrite (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXML (&stream, false, false, false));
        return HVTest::XwrittenBytes (stream);
    }

    class XPresets : public ::testing::Test
    {
    protected:
        void SetUp() override   { XregisterModelClasses(); }

        XProjectContainer project;
        XProjectPresetContainer& presets = *project.XgetPresetContainer();
    };
}

TEST_F (XPresets, ANewListOffersOnlyTheLastPowerOffValue)
{
    EXPECT_EQ (presets.optionNames, juce::StringArray ("Last Power Off Value"));
    EXPECT_EQ (presets.optionIDs, juce::Array<int> (201));
    EXPECT_EQ (presets.lastOnlinePreset, 1000);
    EXPECT_EQ (presets.lastOfflinePreset, 1000);

    auto element = juce::parseXML ("<PROJECT_PRESET_LIST DEF_ID=\"78100\"/>");
    XProjectContainer other;
    ASSERT_TRUE (other.XgetPresetContainer()->XloadXML (element.get()));
    EXPECT_EQ (other.XgetPresetContainer()->lastOnlinePreset, 200) << "absent in a file reads as no preset";
}

TEST_F (XPresets, OptionsFollowTheChildOrder)
{
    XRecordingPresetListener listener;
    presets.XaddPresetContainerListener (&listener);

    ASSERT_TRUE (presets.XaddProjectPresetData (5, "Evening", true));
    ASSERT_TRUE (presets.XaddProjectPresetData (0, "Morning", false));
    EXPECT_EQ (presets.optionNames.joinIntoString ("|"), "Last Power Off Value|Evening|Morning");
    EXPECT_EQ (presets.optionIDs, juce::Array<int> (201, 6, 1));
    EXPECT_EQ (listener.calls.size(), 2);
    EXPECT_EQ (listener.calls[0], static_cast<XBaseObject*> (&presets));
    EXPECT_EQ (*presets.XgetIndexedPresetName (5), "Evening");
    EXPECT_EQ (presets.XgetPresetName (0), "Morning");
    EXPECT_EQ (presets.XgetPresetName (200), "Last Power Off Value");
    presets.XremovePresetContainerListener (&listener);
}

TEST_F (XPresets, RefusedAdditionsChangeNothing)
{
    HVTest::XLogCapture log ("presets");
    ASSERT_TRUE (presets.XaddProjectPresetData (5, "Evening", true));

    struct Case { int id; const char* name; const char* logText; };
    const Case cases[] = {
        { 200, "Night", "XProjectPresetContainer::XaddProjectPresetData: Invalid preset ID:200" },
        { 6, "", "XProjectPresetContainer::XaddProjectPresetData: Preset name cannot be empty string." },
        { 5, "Other", "XProjectPresetContainer::XaddProjectPresetData: Duplicate ID or name" },
        { 7, "Evening", "XProjectPresetContainer::XaddProjectPresetData: Duplicate ID or name" },
    };

    for (const auto& c : cases)
    {
        EXPECT_FALSE (presets.XaddProjectPresetData ((juce::uint16) c.id, c.name, true)) << c.id;
        EXPECT_TRUE (log.XcontainsLine (c.logText)) << c.logText;
    }

    EXPECT_EQ (presets.XgetChildren().size(), 1);
    EXPECT_EQ (presets.optionNames.size(), 2);

    EXPECT_FALSE (presets.XremoveProjectPresetData (9));
    EXPECT_TRUE (log.XcontainsLine ("XProjectPresetContainer::XremoveProjectPresetData: Cannot locate preset:9"));
    EXPECT_EQ (presets.XgetPresetName (9), "Invalid Preset");
}

TEST_F (XPresets, RenamingAPresetMarksTheProjectModified)
{
    ASSERT_TRUE (presets.XaddProjectPresetData (3, "Show", true));
    project.XpropagateChildModifiedState (false);
    ASSERT_FALSE (project.modified);

    ASSERT_TRUE (presets.XmodifyProjectPresetName (3, "Concert"));
    EXPECT_EQ (presets.optionNames[1], "Concert");
    EXPECT_TRUE (presets.modified);
    EXPECT_TRUE (project.modified) << "a rename must reach the file like any other change";
}

TEST_F (XPresets, ElementsWithoutIdAreKeptUnindexedAndWrittenBare)
{
    auto element = juce::parseXML ("<PROJECT_PRESET_LIST DEF_ID=\"78100\" LAST_ONLINE=\"3\">"
                                   "<PROJECT_PRESET DEF_ID=\"78101\" NAME=\"Orphan\" NOMUTE=\"true\"/>"
                                   "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"3\" NAME=\"Three\" NOMUTE=\"TRUE\"/>"
                                   "</PROJECT_PRESET_LIST>");
    ASSERT_TRUE (presets.XloadXML (element.get()));
    ASSERT_EQ (presets.XgetChildren().size(), 2);

    auto* orphan = dynamic_cast<XProjectPreset*> (presets.XgetChildren()[0]);
    EXPECT_EQ (orphan->presetID, 200);
    EXPECT_FALSE (orphan->noMute) << "only the exact text TRUE is true";
    EXPECT_EQ (presets.XgetIndexedPresetName (200), nullptr);
    EXPECT_TRUE (presets.XgetProjectPreset (3)->noMute);
    EXPECT_EQ (presets.lastOnlinePreset, 3);
    EXPECT_EQ (presets.lastOfflinePreset, 200);

    const auto text = xwrite (*orphan);
    EXPECT_EQ (text, "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\">\n</PROJECT_PRESET>");
    EXPECT_NE (xwrite (presets).find (" ID=\"3\" NAME=\"Three\" NOMUTE=\"TRUE\""), std::string::npos);
}

TEST_F (XPresets, ThePowerOnPresetFollowsThePresetList)
{
    project.projectType = 1;
    ASSERT_TRUE (presets.XaddProjectPresetData (2, "Day", true));
    ASSERT_TRUE (presets.XaddProjectPresetData (4, "Day2", true));

    juce::var choice ("Day2");
    EXPECT_TRUE (project.XupdatePropertyAttributes (QueltaPropertyIDPowerOnPreset, choice));
    EXPECT_EQ (project.powerOnPreset, 4);
    EXPECT_FALSE (project.XupdatePropertyAttributes (QueltaPropertyIDPowerOnPreset, choice)) << "no change";

    ASSERT_TRUE (presets.XremoveProjectPresetData (4));
    EXPECT_EQ (project.powerOnPreset, 1000);

    juce::var lastPowerOff ("Last Power Off Value");
    project.powerOnPreset = 2;
    EXPECT_TRUE (project.XupdatePropertyAttributes (QueltaPropertyIDPowerOnPreset, lastPowerOff));
    EXPECT_EQ (project.powerOnPreset, 1000);
}
