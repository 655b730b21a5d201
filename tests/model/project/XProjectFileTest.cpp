#include <gtest/gtest.h>

#include <thread>

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/core/connectivity/XLink.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"
#include "model/support/XScriptedMessageBox.h"
#include "../devices/XDeviceTestSupport.h"
#include "foundation/XXMLUtility.h"
#include "support/TestEnvironment.h"

#include <sys/stat.h>

using namespace HVTest;

namespace
{
    /** A 3rd-party device that reports a chosen validation result, or fails to write itself. */
    class XScriptedDevice : public X3rdPartyDevice
    {
    public:
        bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override
        {
            if (level != QueltaResultStatusOkay)
            {
                XraiseResultStatus (status, level);
                message << finding;
            }

            return level == QueltaResultStatusOkay;
        }

        void XsaveDevicePreProcessing (XDeviceIDMap& ids, XDeviceIDMap& dspIDs, XDeviceParameterMap&, XDSPTypeMap&) override
        {
            preProcessedIDs = ids.size();
            juce::ignoreUnused (dspIDs);
        }

        bool XupdateXML (juce::OutputStream* stream, bool a, bool b, bool c) override
        {
            return ! failWriting && X3rdPartyDevice::XupdateXML (stream, a, b, c);
        }

        QueltaResultStatus level = QueltaResultStatusOkay;
        juce::String finding;
        bool failWriting = false;
        int preProcessedIDs = -1;
    };

    /**
        A project in a scratch data folder, with definitions where 701005 (the 3rd-party device
        the factory builds) has four configurable slots and the Dante option.
    */
    class XProjectFile : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();

            for (auto* xml : {
                     R"(<DEFINITION ID="600010" NAME="CARD_3RD_MASTER" IOFIX="TRUE" MASTER="TRUE">
                          <IO G_3_T_4_IN="2" G_3_T_4_OUT="2" G_3_T_2_IN="2" G_3_T_2_OUT="2"/></DEFINITION>)",
                     R"(<DEFINITION ID="600011" NAME="CARD_IN_2" DESC="Mic In"><IO G_3_T_4_IN="2"/></DEFINITION>)",
                     R"(<DEFINITION ID="600013" NAME="CARD_DANTE_8" DESC="Dante 8" CARD_MODULE_ID="65525" NUM_OF_POINTS="8"
                          MIN_NUM_OF_POINTS="1"><IO G_3_T_2_IN="8" G_3_T_2_OUT="8"/></DEFINITION>)" })
                XaddDeviceTestDefinition<XIOBoardDefinition> (xml);

            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701005" NAME="THIRD_PARTY" DESC="3rd Party Device" MANUFACTURER="Unknown"
                     MASTER_IO_CARD="CARD_3RD_MASTER" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="4" SLOT_TYPE="CARD_IN_2"
                     DANTE_OPTION_AVAILABLE="TRUE" DANTE_TYPE="CARD_DANTE_8" CONF_MAP="TRUE"/>)");

            folder = XmakeScratchFolder ("projectfile");
            target = folder.getChildFile ("Site.pjxml");
            project = xnewProject();
        }

        void TearDown() override
        {
            project.reset();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        static std::unique_ptr<XProjectContainer> xnewProject()
        {
            return std::unique_ptr<XProjectContainer> (
                dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        }

        XScriptedDevice* xaddScripted (QueltaResultStatus level, const juce::String& finding)
        {
            auto* device = new XScriptedDevice();
            device->objectID = (QueltaObjectID) 701005;
            device->parent = project.get();
            device->XobjectInitialize();
            device->level = level;
            device->finding = finding;
            project->XaddChild (device);
            return device;
        }

        X3rdPartyDevice* xaddDevice (const juce::String& name, int x)
        {
            auto* device = dynamic_cast<X3rdPartyDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 701005, project.get(), nullptr));
            device->XsetName (name);
            device->x = x;
            project->XaddChild (device);
            return device;
        }

        XLogCapture log { "projectfile-data" };   // also the data folder of the save
        XScriptedMessageBox boxes;
        juce::File folder, target;
        std::unique_ptr<XProjectContainer> project;
    };
}

//==============================================================================
// The save decision

TEST_F (XProjectFile, TheSaveDecisionMatrix)
{
    struct Case
    {
        QueltaResultStatus first, second;
        bool answer;
        bool saved;
        const char* boxTitle;   // empty: no box
    };

    const Case cases[] = {
        { QueltaResultStatusOkay,    QueltaResultStatusOkay,  false, true,  "" },
        { QueltaResultStatusWarning, QueltaResultStatusOkay,  true,  true,  "Please Select" },
        { QueltaResultStatusWarning, QueltaResultStatusOkay,  false, false, "Please Select" },
        { QueltaResultStatusWarning, QueltaResultStatusError, true,  false, "Warning Detected." },
        { QueltaResultStatusError,   QueltaResultStatusOkay,  true,  false, "Warning Detected." },
    };

    for (const auto& c : cases)
    {
        project = xnewProject();
        target.replaceWithText ("previous");
        XXMLUtility::XgetBackupFile (target, 1).deleteFile();
        XScriptedMessageBox caseBoxes;
        caseBoxes.XqueueAnswer (c.answer);

        xaddScripted (c.first, "first finding. ");
        xaddScripted (c.second, "second finding. ");

        EXPECT_EQ (project->XsaveProjectXML (target), c.saved) << c.boxTitle;
        EXPECT_EQ (target.loadFileAsString() != "previous", c.saved);
        EXPECT_EQ (XXMLUtility::XgetBackupFile (target, 1).existsAsFile(), c.saved) << "no backup rotated unless saved";

        if (juce::String (c.boxTitle).isEmpty())
        {
            EXPECT_TRUE (caseBoxes.shown.empty());
        }
        else
        {
            ASSERT_EQ (caseBoxes.shown.size(), 1u) << c.boxTitle;
            EXPECT_EQ (caseBoxes.shown[0].title, c.boxTitle);
            EXPECT_EQ (caseBoxes.shown[0].button1, "Ok");
            EXPECT_EQ (caseBoxes.shown[0].button2, "Cancel");
            EXPECT_TRUE (caseBoxes.shown[0].message.contains ("finding."));
        }
    }
}

TEST_F (XProjectFile, DevicesPrepareBeforeTheFileIsWritten)
{
    auto* device = xaddScripted (QueltaResultStatusOkay, {});
    xaddScripted (QueltaResultStatusOkay, {});
    ASSERT_TRUE (project->XsaveProjectXML (target));
    EXPECT_EQ (device->preProcessedIDs, 2) << "one push ID per device";
    EXPECT_FALSE (project->modified);
    EXPECT_FALSE (folder.getChildFile ("temp_Project.xml").exists()) << "the work file was moved, not copied";
}

//==============================================================================
// Backups and failures

TEST_F (XProjectFile, EverySaveRotatesThreeBackupGenerations)
{
    for (int i = 1; i <= 4; ++i)
    {
        project->note = "version " + juce::String (i);
        ASSERT_TRUE (project->XsaveProjectXML (target)) << i;
    }

    EXPECT_TRUE (target.loadFileAsString().contains ("NOTE=\"version 4\""));
    EXPECT_TRUE (XXMLUtility::XgetBackupFile (target, 1).loadFileAsString().contains ("NOTE=\"version 3\""));
    EXPECT_TRUE (XXMLUtility::XgetBackupFile (target, 2).loadFileAsString().contains ("NOTE=\"version 2\""));
    EXPECT_TRUE (XXMLUtility::XgetBackupFile (target, 3).loadFileAsString().contains ("NOTE=\"version 1\""));
    EXPECT_FALSE (XXMLUtility::XgetBackupFile (target, 4).exists());
}

TEST_F (XProjectFile, AFailedSaveKeepsTheFileAndItsBackupsAndSaysSo)
{
    project->note = "one";
    ASSERT_TRUE (project->XsaveProjectXML (target));
    project->note = "two";
    ASSERT_TRUE (project->XsaveProjectXML (target));

    const auto before = XreadBytes (target);
    const auto backup = XreadBytes (XXMLUtility::XgetBackupFile (target, 1));

    project->note = "three";
    xaddScripted (QueltaResultStatusOkay, {})->failWriting = true;
    EXPECT_FALSE (project->XsaveProjectXML (target));

    EXPECT_EQ (XreadBytes (target), before);
    EXPECT_EQ (XreadBytes (XXMLUtility::XgetBackupFile (target, 1)), backup);
    EXPECT_FALSE (XXMLUtility::XgetBackupFile (target, 2).exists());
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "Error Saving Project to File.");
    EXPECT_TRUE (log.XcontainsLine ("XProjectContainer::XsaveProjectXML: Error writing project XML"));
    EXPECT_TRUE (project->modified);
}

TEST_F (XProjectFile, TheWorkFileGoesBesideATargetOnAnotherFileSystem)
{
    struct stat a {}, b {};
    const juce::File shm ("/dev/shm");

    if (! shm.isDirectory() || stat ("/dev/shm", &a) != 0 || stat (folder.getFullPathName().toRawUTF8(), &b) != 0
        || a.st_dev == b.st_dev || ! shm.hasWriteAccess())
        GTEST_SKIP() << "no second file system to write to";

    const auto otherFolder = shm.getNonexistentChildFile ("hv_projectfile", {}, false);
    ASSERT_TRUE (otherFolder.createDirectory());
    const auto otherTarget = otherFolder.getChildFile ("Far.pjxml");

    EXPECT_TRUE (project->XsaveProjectXML (otherTarget));
    EXPECT_TRUE (otherTarget.existsAsFile());
    EXPECT_EQ (otherFolder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no work file left beside the target";
    EXPECT_FALSE (log.XcontainsLine ("Error"));
    otherFolder.deleteRecursively();
}

//==============================================================================
// Round trip

TEST_F (XProjectFile, SavingReopeningAndSavingAgainGivesTheSameBytes)
{
    auto* plain = xaddDevice ("Amp <L>", 40);
    auto* mapped = xaddDevice ("Amp \"R\"", 400);
    auto* controlled = xaddDevice ("Projector & Co", 800);
    mapped->mappedDeviceID = 123456789;   // a device not on the network now
    controlled->XsetControlDeviceID ("192.168.0.20");
    juce::var mic ("Mic In"), dante ("Dante 8");
    ASSERT_TRUE (plain->XupdatePropertyAttributes (QueltaPropertyIDCardSlot1, mic));
    ASSERT_TRUE (plain->XupdatePropertyAttributes (QueltaPropertyIDDanteOptionCard, dante));
    plain->outputPoints[0]->label = "Main & Sub";

    // A wire from the first output of one device to the first input of another.
    ASSERT_NE (plain->outputPoints[0]->XcreateNewOutputLink (plain->componentID, 0, mapped->componentID, 0), nullptr);

    auto& presets = *project->XgetPresetContainer();
    ASSERT_TRUE (presets.XaddProjectPresetData (0, "Morning", true));
    ASSERT_TRUE (presets.XaddProjectPresetData (3, "Show \"Night\"", false));
    project->powerOnPreset = 3;

    auto* entry = dynamic_cast<XProjectScheduleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 78103,
                                                                                         project->XgetScheduleContainer(), nullptr));
    entry->presetNumber = 3;
    entry->startTime = 1714986300000LL;
    entry->endTime = 1714986300000LL;
    entry->XsetRecurringType (QueltaScheduleRecurringTypeWeekly);
    project->XgetScheduleContainer()->XaddChild (entry);

    project->companyName = "Acme & Sons";
    project->projectType = 1;
    project->XreGenerateProjectID();
    ASSERT_TRUE (project->XsetProjectPassword ("2468"));

    ASSERT_TRUE (project->XsaveProjectXML (target));
    const auto first = XreadBytes (target);

    auto reopened = xnewProject();
    ASSERT_TRUE (reopened->XloadProjectXML (target.getFullPathName())) << log.XgetText();
    EXPECT_FALSE (reopened->modified);
    ASSERT_EQ (reopened->XgetChildren().size(), 3);
    auto* reopenedMapped = dynamic_cast<X3rdPartyDevice*> (reopened->XgetChildComponent (mapped->componentID));
    ASSERT_NE (reopenedMapped, nullptr);
    ASSERT_NE (reopenedMapped->inputPoints[0]->inputLink, nullptr) << "the wire is re-connected";
    EXPECT_EQ (reopenedMapped->mappedDeviceID, 123456789);
    EXPECT_TRUE (reopened->XverifyProjectPassword ("2468"));
    EXPECT_EQ (reopened->XgetPresetContainer()->XgetPresetName (3), "Show \"Night\"");

    const auto second = folder.getChildFile ("Again.pjxml");
    ASSERT_TRUE (reopened->XsaveProjectXML (second));
    EXPECT_EQ (XreadBytes (second), first);

    // Asked for it, the reader hands the file's element tree over rather than freeing it: the
    // project read is the same, and the tree is the caller's to free, on another thread too.
    std::unique_ptr<juce::XmlElement> tree;
    auto third = xnewProject();
    ASSERT_TRUE (third->XloadProjectXML (target.getFullPathName(), &tree)) << log.XgetText();
    ASSERT_NE (tree, nullptr);
    EXPECT_GT (tree->getNumChildElements(), 0);
    std::thread ([freed = std::move (tree)]() mutable { freed.reset(); }).join();
    const auto thirdFile = folder.getChildFile ("Third.pjxml");
    ASSERT_TRUE (third->XsaveProjectXML (thirdFile));
    EXPECT_EQ (XreadBytes (thirdFile), first);
}

//==============================================================================
// Damaged files

TEST_F (XProjectFile, DamagedFilesAreRefusedOrLoadWhatTheyCanAndStayUntouched)
{
    ASSERT_TRUE (xaddDevice ("A", 0) != nullptr);
    ASSERT_TRUE (project->XsaveProjectXML (target));
    const auto good = XreadBytes (target);

    struct Case
    {
        const char* name;
        std::string content;
        bool loads;
        const char* logText;
    };

    const auto withDevice = [&good] (const std::string& element)
    {
        auto text = good;
        text.insert (text.find ("\n<PROJECT_PRESET_LIST"), element);
        return text;
    };

    const Case cases[] = {
        { "truncated", good.substr (0, good.size() / 2), false, "Project Node not found, Invalid XML file!" },
        { "not xml", "\x01\x02 garbage", false, "Project Node not found" },
        { "no project", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/></QUELTA>", false, "Project Node not found" },
        { "unknown DEF_ID", withDevice ("\n<DEVOZI_DSP_DEVICE DEF_ID=\"701037\" COMP_ID=\"9\"/>"), false, "701037" },
        { "huge counts", withDevice ("\n<GENERIC_DEVICE DEF_ID=\"701005\" COMP_ID=\"99999999\" NUM_IN_IO=\"2147483647\""
                                     " NUM_OUT_IO=\"-5\" DISPLAY_ORDER=\"-2147483648\" CARD_NAME_99=\"X\" DANTE_NUM_PTS=\"999999\"/>"),
          true, "" },
        { "duplicate ids", withDevice ("\n<GENERIC_DEVICE DEF_ID=\"701005\" COMP_ID=\"1\"/>"), true, "renumbered" },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (juce::String (c.name).replace (" ", "_") + ".pjxml");
        file.replaceWithData (c.content.data(), c.content.size());

        auto loaded = xnewProject();
        EXPECT_EQ (loaded->XloadProjectXML (file.getFullPathName()), c.loads) << c.name;
        EXPECT_EQ (XreadBytes (file), c.content) << c.name << ": the file on disk is untouched";

        if (juce::String (c.logText).isNotEmpty())
            EXPECT_TRUE (log.XcontainsLine (c.logText)) << c.name;

        if (! c.loads && juce::String (c.name) == "unknown DEF_ID")
            EXPECT_EQ (loaded->XgetChildren().size(), 1) << "the devices before the unknown one stay";
    }

    auto missing = xnewProject();
    EXPECT_FALSE (missing->XloadProjectXML (folder.getChildFile ("none.pjxml").getFullPathName()));
    EXPECT_FALSE (missing->XloadProjectXML ({}));
    EXPECT_FALSE (missing->XloadProjectXML (folder.getFullPathName()));
    EXPECT_TRUE (log.XcontainsLine ("XProjectContainer::XloadProjectXML: Project file does not exists!"));
}

//==============================================================================
// The control logic pre-compile

TEST (XProjectControlLogic, SavingPreCompilesTheControlLogicWithoutAsking)
{
    struct Case { const char* schematic; bool asks; };
    const Case cases[] =
    {
        { "", false },
        { "<CTL_SCHEMATIC DEF_ID=\"130022\"/>", false },
        { "<CTL_SCHEMATIC DEF_ID=\"130022\"><EDIT_ATTR X=\"1\"/></CTL_SCHEMATIC>", false },
        // A block is modelled and pre-compiled for real: nothing to ask.
        { "<CTL_SCHEMATIC DEF_ID=\"130022\"><COMPONENT DEF_ID=\"800100\"/></CTL_SCHEMATIC>", false },
    };

    for (const auto& c : cases)
    {
        HVTest::XLogCapture log ("ctl", XLogLevelError);
        HVTest::XScriptedMessageBox boxes;
        XregisterModelClasses();
        std::unique_ptr<XProjectContainer> project (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        auto element = juce::parseXML (juce::String ("<PROJECT DEF_ID=\"130001\">") + c.schematic + "</PROJECT>");
        ASSERT_TRUE (project->XloadXML (element.get()));

        const auto target = HVTest::XmakeScratchFolder ("ctl").getChildFile ("p.pjxml");
        // Cancelling a question box would stop the save: none is shown when the pre-compile
        // passes or there is nothing to pre-compile.
        EXPECT_EQ (project->XsaveProjectXML (target), ! c.asks) << c.schematic;
        EXPECT_EQ ((int) boxes.shown.size(), c.asks ? 1 : 0) << c.schematic;

        if (c.asks && ! boxes.shown.empty())
            EXPECT_TRUE (boxes.shown[0].message.contains ("Function not available in this platform"));
        EXPECT_EQ (log.XcontainsLine ("Control logic pre-compile not available"), c.asks) << c.schematic;
    }
}
