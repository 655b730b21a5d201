#include <gtest/gtest.h>

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"
#include "foundation/XOem.h"
#include "support/TestEnvironment.h"

namespace
{
    std::unique_ptr<XProjectContainer> xnewProject()
    {
        XregisterModelClasses();
        return std::unique_ptr<XProjectContainer> (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    }

    std::string xwrite (XProjectContainer& project)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (project.XupdateXML (&stream, true, false, false));
        return HVTest::XwrittenBytes (stream);
    }

    std::string xstartTag (const std::string& text)
    {
        return text.substr (0, text.find ('>') + 1);
    }

    std::unique_ptr<XProjectContainer> xload (const juce::String& projectElement)
    {
        auto project = xnewProject();
        auto element = juce::parseXML (projectElement);
        EXPECT_NE (element, nullptr);
        EXPECT_TRUE (project->XloadXML (element.get()));
        return project;
    }
}

TEST (ProjectElement, TheStartTagHoldsTheAttributesInOrder)
{
    auto project = xnewProject();
    ASSERT_NE (project, nullptr);
    project->XsetName ("Site \"A\"");
    project->projectType = 1;
    project->projectID = "1700000000000";
    project->companyName = "A&B";
    project->companyAddress = "Main St. 1";
    project->author = "Ann";
    project->projectDescription = "Hall";
    project->note = "<n>";
    project->key = "-42";
    project->documentTitle = "T";
    project->powerOnPreset = 5;

    EXPECT_EQ (xstartTag (xwrite (*project)),
               "\n<PROJECT DEF_ID=\"130001\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
               " TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\" NAME=\"Site &quot;A&quot;\""
               " DOC_TITLE=\"T\" COMPANY_NAME=\"A&amp;B\" PROJECT_TYPE=\"1\" PROJECT_ID=\"1700000000000\""
               " COMPANY_ADDRESS=\"Main St. 1\" AUTHOR=\"Ann\" DESC=\"Hall\" NOTE=\"&lt;n&gt;\" KEY=\"-42\" POWERON_PRESET=\"5\">");
}

TEST (ProjectElement, EmptyTextsAreLeftOutButTheTypeIsAlwaysWritten)
{
    auto project = xnewProject();
    project->XsetName ({});
    const auto text = xwrite (*project);
    const auto tag = xstartTag (text);

    for (auto* attribute : { "COMPANY_NAME", "PROJECT_ID", "COMPANY_ADDRESS", "AUTHOR", "DESC", "NOTE", " KEY", "POWERON_PRESET" })
        EXPECT_EQ (tag.find (attribute), std::string::npos) << attribute;

    EXPECT_NE (tag.find (" PROJECT_TYPE=\"0\""), std::string::npos);

    // Children in order: presets, schedules, end tag.
    EXPECT_LT (text.find ("\n<PROJECT_PRESET_LIST"), text.find ("\n<SCHEDULER"));
    EXPECT_EQ (text.substr (text.size() - 11), "\n</PROJECT>");

    auto reloaded = xload (juce::String (text));
    EXPECT_EQ (reloaded->powerOnPreset, 1000);
    EXPECT_EQ (reloaded->projectType, 0);
    EXPECT_TRUE (reloaded->companyName.isEmpty());
    EXPECT_EQ (xwrite (*reloaded), text);
}

TEST (ProjectElement, ReadingIsExactAboutAttributeNames)
{
    auto project = xload ("<PROJECT DEF_ID=\"130001\" project_type=\"1\" COMPANY_NAME=\"&amp;&quot;&apos;&lt;&gt;\""
                          " POWERON_PRESET=\"7x\" PROJECT_TYPE=\"12abc\"/>");
    EXPECT_EQ (project->projectType, 12);
    EXPECT_EQ (project->companyName, "&\"'<>");
    EXPECT_EQ (project->powerOnPreset, 7);
    EXPECT_FALSE (project->modified) << "a load leaves the project clean";
}

TEST (ProjectElement, PresetListsSchedulesAndOlderPresets)
{
    auto twoLists = xload ("<PROJECT DEF_ID=\"130001\">"
                           "<PROJECT_PRESET_LIST DEF_ID=\"78100\"><PROJECT_PRESET DEF_ID=\"78101\" ID=\"1\" NAME=\"One\"/></PROJECT_PRESET_LIST>"
                           "<project_preset_list DEF_ID=\"78100\"><PROJECT_PRESET DEF_ID=\"78101\" ID=\"2\" NAME=\"Two\"/></project_preset_list>"
                           "<SCHEDULER DEF_ID=\"130017\"><SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"Old\" PRESET_ID=\"1\"/></SCHEDULER>"
                           "<SCHEDULER DEF_ID=\"130017\"><SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"New\" PRESET_ID=\"1\"/></SCHEDULER>"
                           "</PROJECT>");
    EXPECT_EQ (twoLists->XgetPresetContainer()->XgetChildren().size(), 1);
    EXPECT_EQ (twoLists->XgetPresetContainer()->XgetPresetName (1), "One");
    ASSERT_EQ (twoLists->XgetScheduleContainer()->XgetChildren().size(), 1) << "the last SCHEDULER wins";
    EXPECT_EQ (dynamic_cast<XNamedComponent*> (twoLists->XgetScheduleContainer()->XgetChildren()[0])->name, "New");

    auto older = xload ("<PROJECT DEF_ID=\"130001\"><PROJECT_PRESET DEF_ID=\"78101\" ID=\"4\" NAME=\"Four\" NOMUTE=\"TRUE\"/></PROJECT>");
    EXPECT_EQ (older->XgetPresetContainer()->XgetPresetName (4), "Four");
    EXPECT_EQ (older->XgetPresetContainer()->optionNames.size(), 2);
}

TEST (ProjectElement, TheControlSchematicIsModelledAndRoundTrips)
{
    auto project = xload ("<PROJECT DEF_ID=\"130001\"><CTL_SCHEMATIC DEF_ID=\"130022\" MAX_IO_BUF=\"9\">"
                          "<COMPONENT DEF_ID=\"800100\" NAME=\"a&amp;b\"/></CTL_SCHEMATIC></PROJECT>");
    ASSERT_NE (project->XgetControlSchematic(), nullptr);
    EXPECT_EQ (project->XgetControlSchematic()->XgetChildren().size(), 1);

    const auto text = xwrite (*project);
    EXPECT_NE (text.find (" MAX_IO_BUF=\"9\">\n<COMPONENT DEF_ID=\"800100\""), std::string::npos) << text;
    EXPECT_NE (text.find (" NAME=\"a&amp;b\" DSP_TYPE=\"1\""), std::string::npos) << text;
    EXPECT_EQ (xwrite (*xload (juce::String (text))), text);
}

TEST (ProjectElement, TheBackupSizeCheck)
{
    auto project = xnewProject();
    juce::String message;
    EXPECT_TRUE (project->XcheckProjectBackupFileSizeLimit (message));
    EXPECT_EQ (message, "Warning : No project file specified. Project backup will be skipped.");

    const auto folder = HVTest::XmakeScratchFolder ("backupsize");
    const auto file = folder.getChildFile ("p.pjxml");
    project->projectFilePath = file.getFullPathName();
    EXPECT_FALSE (project->XcheckProjectBackupFileSizeLimit (message));
    EXPECT_EQ (message, "Warning : Project file not found : " + file.getFullPathName());

    {
        juce::FileOutputStream out (file);
        out.setPosition (XProjectContainer::C_maxBackupFileSize - 1);
        out.writeByte (0);
    }

    EXPECT_TRUE (project->XcheckProjectBackupFileSizeLimit (message));
    EXPECT_EQ (message, "Project backup file okay to be saved.");

    {
        juce::FileOutputStream out (file);
        out.setPosition (XProjectContainer::C_maxBackupFileSize);
        out.writeByte (0);
    }

    EXPECT_FALSE (project->XcheckProjectBackupFileSizeLimit (message));
    EXPECT_TRUE (message.startsWith ("Warning : Project file size : 52480001Bytes is larger"));
    file.deleteFile();
}

TEST (ProjectElement, TheHeaderCheckAcceptsOnlyProjectsOfOurBrands)
{
    const auto folder = HVTest::XmakeScratchFolder ("header");

    struct Case { const char* header; bool superUser; bool accepted; };
    const Case cases[] = {
        { "<QUELTA_HEADER XML_TYPE=\"4\" XML_OEM_ID=\"0\"/>", false, true },
        { "<QUELTA_HEADER XML_TYPE=\"4\" XML_OEM_ID=\"7\"/>", false, true },
        { "<QUELTA_HEADER XML_TYPE=\"4\" XML_OEM_ID=\"3\"/>", false, false },
        { "<QUELTA_HEADER XML_TYPE=\"4\" XML_OEM_ID=\"3\"/>", true, true },
        { "<QUELTA_HEADER XML_TYPE=\"1\" XML_OEM_ID=\"0\"/>", true, false },
        { "", false, false },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile ("h.pjxml");
        file.replaceWithText (juce::String ("<?xml version=\"1.0\"?><QUELTA>") + c.header + "<PROJECT/></QUELTA>");
        juce::String message;
        EXPECT_EQ (XProjectContainer::XcheckProjectFileHeader (file, c.superUser, message), c.accepted) << c.header;

        if (! c.accepted)
            EXPECT_EQ (message, "Project file is NOT generated by this applicaiton. Cannot open project.");
    }
}
