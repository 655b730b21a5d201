#include <gtest/gtest.h>

#include "app/XProjectLifecycle.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XVersion.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDanteLuaDevice.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPassword.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"

#include <deque>
#include <unistd.h>

using namespace HVTest;

namespace
{
    /** Records what the lifecycle asks of the window. */
    struct XRecordingView final : public XProjectLifecycleView
    {
        void XshowProjectView (XProjectContainer&, bool asNew) override  { calls.add (asNew ? "show new" : "show opened"); }
        void XprojectSaved (XProjectContainer&, bool renamed) override   { calls.add (renamed ? "saved as" : "saved"); }
        void XprepareProjectForSave() override                           { calls.add ("prepare save"); }
        bool XisProjectOnline() override                                 { return online; }
        void XtakeProjectOffline() override                              { calls.add ("offline"); online = staysOnline; }
        void XremoveProjectView() override                               { calls.add ("remove"); }
        void XselectProjectView() override                               { calls.add ("project view"); }
        void XselectNetworkView() override                               { calls.add ("network view"); }

        juce::StringArray calls;
        bool online = false;
        bool staysOnline = false;       // the user cancels going offline
    };

    /** Answers the file choosers from a script (an empty file cancels) and records their titles. */
    struct XScriptedChooser final : public XFileChooserPresenter
    {
        XScriptedChooser() : previous (XFileChooser::XsetPresenter (this)) {}
        ~XScriptedChooser() override { XFileChooser::XsetPresenter (previous); }

        bool XpresentFileChooser (const juce::String& title, const juce::File&, const juce::String& patterns, bool saving,
                                  juce::File& chosen) override
        {
            titles.add (title + (saving ? " [save]" : " [open]") + " " + patterns);

            if (answers.empty())
                return false;

            chosen = answers.front();
            answers.pop_front();
            return chosen != juce::File();
        }

        std::deque<juce::File> answers;
        juce::StringArray titles;
        XFileChooserPresenter* previous;
    };

    const juce::String C_ourHeader = juce::String ("XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" XML_APP_VERSION=\"")
                                     + XVersion::C_applicationVersion + "\" XML_OEM_ID=\"0\"";

    class XProjectLifecycleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XSystemSetting::C_Singleton.SUPER_USER = false;
            folder = XmakeScratchFolder ("lifecycle");
        }

        void TearDown() override
        {
            lifecycle.XdiscardProject();
            XSystemSetting::C_Singleton.SUPER_USER = false;
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
        }

        /** A project file with the header attributes and the body given. */
        juce::File xwrite (const juce::String& name, const juce::String& header,
                           const juce::String& body = "<PROJECT NAME=\"Site\" PROJECT_TYPE=\"1\"/>")
        {
            auto file = folder.getChildFile (name);
            file.replaceWithText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n<QUELTA_HEADER " + header
                                  + "/>\n" + body + "\n</QUELTA>\n");
            return file;
        }

        /** A saved project holding an opened-project marker in its note. */
        juce::File xsaveProject (const juce::String& name, const juce::String& note, const juce::String& legacyKey = {})
        {
            std::unique_ptr<XProjectContainer> project (
                dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            project->note = note;
            project->key = legacyKey;
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (project->XsaveProjectXML (file));
            return file;
        }

        juce::StringArray xmessages() const
        {
            juce::StringArray texts;
            for (auto& box : boxes.shown)
                texts.add (box.message);
            return texts;
        }

        XLogCapture log { "lifecycle-data" };
        XScriptedMessageBox boxes;
        XScriptedChooser chooser;
        XRecordingView view;
        XProjectLifecycle lifecycle { view };
        juce::File folder;
    };
}

//==============================================================================
// Opening: the checks before anything is read

TEST_F (XProjectLifecycleTest, TheHeaderDecidesWhetherAFileOpensAndWhatTheUserIsTold)
{
    const juce::String version = XVersion::C_applicationVersion;

    struct Case
    {
        const char* name;
        juce::String header;
        bool superUser;
        std::vector<bool> answers;
        juce::StringArray expectedMessages;
        bool opens;
    };

    const Case cases[] = {
        { "ours", C_ourHeader, false, {}, {}, true },
        { "another program", "XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"Other Mixer\" XML_APP_VERSION=\"1\"", false, {},
          { XLiteral::XgetText (78) + "Other Mixer" }, false },
        { "a schematic, not a project", "XML_TYPE=\"1\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\"", false, {},
          { XLiteral::XgetText (2) }, false },
        { "another brand", C_ourHeader.replace ("XML_OEM_ID=\"0\"", "XML_OEM_ID=\"3\""), false, {},
          { XLiteral::XgetText (240) }, false },
        { "another brand, super user", C_ourHeader.replace ("XML_OEM_ID=\"0\"", "XML_OEM_ID=\"3\""), true, {}, {}, true },
        { "brand 7", C_ourHeader.replace ("XML_OEM_ID=\"0\"", "XML_OEM_ID=\"7\""), false, {}, {}, true },
        { "older program, declined", "XML_TYPE=\"4\" XML_APP_VERSION=\"" + version + "\"", false, { false },
          { XLiteral::XgetText (79) }, false },
        { "older program by name, converted", "XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"VirZuvovaz\" XML_APP_VERSION=\"" + version + "\"",
          false, { true }, { XLiteral::XgetText (79) }, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        XScriptedMessageBox caseBoxes;
        for (auto answer : c.answers)
            caseBoxes.XqueueAnswer (answer);
        XSystemSetting::C_Singleton.SUPER_USER = c.superUser;
        view.calls.clear();

        lifecycle.XopenProject (xwrite ("case.pjxml", c.header).getFullPathName());

        juce::StringArray shown;
        for (auto& box : caseBoxes.shown)
            shown.add (box.message);
        EXPECT_EQ (shown, c.expectedMessages);
        EXPECT_EQ (lifecycle.XgetProject() != nullptr, c.opens);
        EXPECT_EQ (view.calls.contains ("show opened"), c.opens);

        if (c.opens)
            ASSERT_TRUE (lifecycle.XcloseProject());
    }
}

TEST_F (XProjectLifecycleTest, MissingPathsAndFoldersStopWithoutAWord)
{
    for (auto& path : { juce::String(), folder.getFullPathName(), folder.getChildFile ("none.pjxml").getFullPathName(),
                        juce::String ("relative/Site.pjxml") })
        lifecycle.XopenProject (path);

    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_TRUE (view.calls.isEmpty());
}

TEST_F (XProjectLifecycleTest, FilesOfAnotherVersionAreCopiedBesideThemselvesUnderASafeName)
{
    struct Case
    {
        juce::String version;
        juce::String copyName;    // empty: no copy
    };

    const Case cases[] = {
        { XVersion::C_applicationVersion, {} },
        { "4.5.0", "v.pjxml_4.5.0" },
        { "", "v.pjxml_UnknownVersion" },
        { "../../outside/evil", "v.pjxml_.._.._outside_evil" },
        { "/etc/passwd", "v.pjxml__etc_passwd" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        auto sub = folder.getChildFile ("copies");
        sub.deleteRecursively();
        sub.createDirectory();
        auto file = sub.getChildFile ("v.pjxml");
        file.replaceWithText ("<?xml version=\"1.0\"?>\n<QUELTA><QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" "
                              "XML_APP_VERSION=\"" + c.version + "\"/><PROJECT NAME=\"V\"/></QUELTA>\n");

        lifecycle.XopenProject (file.getFullPathName());
        ASSERT_NE (lifecycle.XgetProject(), nullptr);
        EXPECT_EQ (lifecycle.XgetProject()->projectFilePath, file.getFullPathName()) << "the file itself is opened";

        auto found = sub.findChildFiles (juce::File::findFilesAndDirectories, true);
        juce::StringArray names;
        for (auto& f : found)
            names.add (f.getRelativePathFrom (sub));
        names.sort (false);

        juce::StringArray expected { "v.pjxml" };
        if (c.copyName.isNotEmpty())
            expected.add (c.copyName);
        expected.sort (false);
        EXPECT_EQ (names, expected);

        if (c.copyName.isNotEmpty())
            EXPECT_EQ (sub.getChildFile (c.copyName).loadFileAsString(), file.loadFileAsString());

        ASSERT_TRUE (lifecycle.XcloseProject());
    }

    EXPECT_FALSE (folder.getChildFile ("outside").exists());
}

TEST_F (XProjectLifecycleTest, AnOldCopyIsReplacedAndAFolderInItsPlaceIsLeftAlone)
{
    auto file = xwrite ("w.pjxml", "XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" XML_APP_VERSION=\"1.0\"");
    auto copy = folder.getChildFile ("w.pjxml_1.0");

    copy.replaceWithText ("stale");
    lifecycle.XopenProject (file.getFullPathName());
    EXPECT_EQ (copy.loadFileAsString(), file.loadFileAsString());
    ASSERT_TRUE (lifecycle.XcloseProject());

    copy.deleteFile();
    copy.getChildFile ("keep.txt").create();
    lifecycle.XopenProject (file.getFullPathName());
    EXPECT_NE (lifecycle.XgetProject(), nullptr) << "the copy is a courtesy; the open goes on";
    EXPECT_TRUE (copy.getChildFile ("keep.txt").existsAsFile());
}

TEST_F (XProjectLifecycleTest, AFileTooLargeToReadIsRefusedBeforeItIsCopied)
{
    auto file = xwrite ("huge.pjxml", "XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" XML_APP_VERSION=\"1.0\"");
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) XProjectContainer::XgetMaxProjectFileSize() + 1), 0);

    lifecycle.XopenProject (file.getFullPathName());

    EXPECT_EQ (xmessages(), juce::StringArray (XLiteral::XgetText (2)));
    EXPECT_EQ (lifecycle.XgetProject(), nullptr);
    EXPECT_FALSE (folder.getChildFile ("huge.pjxml_1.0").exists());
    file.deleteFile();
}

//==============================================================================
// Opening: reading, password, and what a failure leaves behind

TEST_F (XProjectLifecycleTest, AFileThatFailsToOpenLeavesTheOpenProjectAsItWas)
{
    auto good = xsaveProject ("good.pjxml", "first");
    lifecycle.XopenProject (good.getFullPathName());
    auto* open = lifecycle.XgetProject();
    ASSERT_NE (open, nullptr);
    open->note = "edited";
    open->XpropagateParentModifiedState (true);
    view.calls.clear();

    const juce::File bad[] = {
        xwrite ("noproject.pjxml", C_ourHeader, "<NOT_A_PROJECT/>"),
        xwrite ("broken.pjxml", C_ourHeader, "<PROJECT NAME=\"x\"><unclosed></PROJECT>"),
        xwrite ("foreign.pjxml", "XML_TYPE=\"99\" XML_ZUVOVAZ_APP=\"Other\""),
    };

    for (auto& file : bad)
    {
        SCOPED_TRACE (file.getFileName());
        XScriptedMessageBox caseBoxes;
        lifecycle.XopenProject (file.getFullPathName());

        ASSERT_EQ (caseBoxes.shown.size(), 1u) << "one warning, no save question";
        EXPECT_EQ (caseBoxes.shown[0].title, "Warning Detected.");
        if (! file.getFileName().startsWith ("foreign"))
            EXPECT_TRUE (caseBoxes.shown[0].message.startsWith (XLiteral::XgetText (2) + "\n\n"));
        EXPECT_EQ (lifecycle.XgetProject(), open);
        EXPECT_EQ (open->note, "edited");
        EXPECT_TRUE (open->modified);
    }

    EXPECT_TRUE (view.calls.isEmpty()) << view.calls.joinIntoString (", ");
}

TEST_F (XProjectLifecycleTest, OpeningAnotherProjectAsksToSaveOnlyOnceTheNewOneHasBeenRead)
{
    auto first = xsaveProject ("first.pjxml", "first");
    auto second = xsaveProject ("second.pjxml", "second");
    lifecycle.XopenProject (first.getFullPathName());
    lifecycle.XgetProject()->XpropagateParentModifiedState (true);

    boxes.XqueueChoice (0);     // Cancel the save question: the first project stays
    lifecycle.XopenProject (second.getFullPathName());
    EXPECT_EQ (lifecycle.XgetProject()->note, "first");

    boxes.XqueueChoice (2);     // No: the second one takes its place unsaved
    lifecycle.XopenProject (second.getFullPathName());
    EXPECT_EQ (lifecycle.XgetProject()->note, "second");
    EXPECT_EQ (first.loadFileAsString().contains ("NOTE=\"first\""), true);
    EXPECT_FALSE (lifecycle.XgetProject()->modified) << "an opened project starts unmodified";
    EXPECT_EQ (XSystemSetting::C_Singleton.recentProjects[0], second.getFullPathName());
}

TEST_F (XProjectLifecycleTest, AProtectedProjectOpensOnlyWithItsPassword)
{
    auto file = xsaveProject ("locked.pjxml", "locked", XProjectPassword::XlegacyKey ("s3cret"));

    struct Case
    {
        std::optional<juce::String> entered;
        bool opens;
        juce::StringArray messages;
    };

    const Case cases[] = {
        { std::nullopt, false, {} },
        { juce::String ("wrong"), false, { XLiteral::XgetText (47) } },
        { juce::String(), false, { XLiteral::XgetText (47) } },
        { juce::String ("s3cret"), true, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.entered.value_or ("<cancel>"));
        XScriptedMessageBox caseBoxes;
        caseBoxes.XqueueText (c.entered);
        lifecycle.XopenProject (file.getFullPathName());

        ASSERT_EQ (caseBoxes.prompts.size(), 1u);
        EXPECT_EQ (caseBoxes.prompts[0].title, "Change Password");
        EXPECT_EQ (caseBoxes.prompts[0].message, XLiteral::XgetText (130));
        EXPECT_TRUE (caseBoxes.prompts[0].masked);

        juce::StringArray shown;
        for (auto& box : caseBoxes.shown)
            shown.add (box.message);
        EXPECT_EQ (shown, c.messages);
        EXPECT_EQ (lifecycle.XgetProject() != nullptr, c.opens);
    }

    EXPECT_FALSE (log.XgetText().contains ("s3cret")) << "passwords never reach the log";
    EXPECT_FALSE (log.XgetText().contains ("wrong"));
}

TEST_F (XProjectLifecycleTest, AnUnprotectedProjectNeverAsksForAPassword)
{
    lifecycle.XopenProject (xsaveProject ("open.pjxml", "open").getFullPathName());
    EXPECT_NE (lifecycle.XgetProject(), nullptr);
    EXPECT_TRUE (boxes.prompts.empty());
}

//==============================================================================
// New, save, save as, close

TEST_F (XProjectLifecycleTest, NewSaveCloseReopenAndSaveAgainGivesTheSameBytes)
{
    lifecycle.XnewProject();
    auto* project = lifecycle.XgetProject();
    ASSERT_NE (project, nullptr);
    EXPECT_TRUE (project->modified);
    EXPECT_EQ (project->projectType, 1);
    EXPECT_TRUE (project->projectID.isNotEmpty());
    EXPECT_EQ (view.calls, juce::StringArray ({ "show new" }));

    auto target = folder.getChildFile ("Round Trip");          // typed without an extension
    chooser.answers.push_back (target);
    ASSERT_TRUE (lifecycle.XsaveProject()) << "a new project has no file: save runs save as";
    EXPECT_EQ (view.calls, juce::StringArray ({ "show new", "prepare save", "saved as" })) << "the views are complete before the write";

    auto saved = target.withFileExtension ("pjxml");
    EXPECT_EQ (chooser.titles, juce::StringArray ({ XLiteral::XgetText (5) + " [save] *.pjxml" }));
    EXPECT_EQ (project->name, "Round Trip");
    EXPECT_EQ (project->projectFilePath, saved.getFullPathName());
    EXPECT_FALSE (project->modified);
    const auto firstBytes = XreadBytes (saved);

    view.calls.clear();
    ASSERT_TRUE (lifecycle.XcloseProject());
    EXPECT_TRUE (boxes.shown.empty()) << "an unmodified project closes without a question";
    EXPECT_EQ (view.calls, juce::StringArray ({ "remove", "network view" }));

    chooser.answers.push_back (saved);
    lifecycle.XopenProject();
    ASSERT_NE (lifecycle.XgetProject(), nullptr);
    ASSERT_TRUE (lifecycle.XsaveProject());
    EXPECT_EQ (XreadBytes (saved), firstBytes);
    EXPECT_EQ (XSystemSetting::C_Singleton.lastUsedFolder, folder);
}

TEST_F (XProjectLifecycleTest, SaveAsAsksBeforeReplacingTheFileItWillWriteEvenWhenTheExtensionWasLeftOut)
{
    const auto existing = folder.getChildFile ("Site Final.pjxml");
    ASSERT_TRUE (existing.replaceWithText ("the project saved before"));
    lifecycle.XnewProject();

    struct Case
    {
        const char* name;
        const char* typed;
        std::vector<bool> answers;      // to the questions, in order
        int choosers;                   // how often the chooser shows
        bool saved;
    };

    // "Cancel" to the question cancels the save as cancelling the chooser does.
    const Case cases[] = {
        { "typed without the extension, replacing refused", "Site Final", { false }, 1, false },
        { "typed with the extension, replacing refused", "Site Final.pjxml", { false }, 1, false },
        { "typed without the extension, replacing agreed", "Site Final", { true }, 1, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        XScriptedMessageBox caseBoxes;
        for (bool answer : c.answers)
            caseBoxes.XqueueAnswer (answer);

        chooser.titles.clear();
        chooser.answers.push_back (folder.getChildFile (c.typed));
        EXPECT_EQ (lifecycle.XsaveAsProject(), c.saved);
        EXPECT_EQ (chooser.titles.size(), c.choosers);

        ASSERT_EQ (caseBoxes.shown.size(), 1u);
        EXPECT_EQ (caseBoxes.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_TRUE (caseBoxes.shown[0].message.contains (existing.getFullPathName())) << caseBoxes.shown[0].message;
        EXPECT_EQ (caseBoxes.shown[0].button1, "Overwrite");
        EXPECT_EQ (existing.loadFileAsString() == "the project saved before", ! c.saved);
        EXPECT_EQ (lifecycle.XgetProject()->projectFilePath, c.saved ? existing.getFullPathName() : juce::String());
        EXPECT_FALSE (folder.getChildFile ("Site Final").exists());
    }

    // A name no file has is written without a question.
    XScriptedMessageBox quiet;
    chooser.answers.push_back (folder.getChildFile ("Site Draft"));
    EXPECT_TRUE (lifecycle.XsaveAsProject());
    EXPECT_TRUE (quiet.shown.empty());
    EXPECT_TRUE (folder.getChildFile ("Site Draft.pjxml").existsAsFile());
}

TEST_F (XProjectLifecycleTest, TheCloseQuestionDecidesBetweenSavingDiscardingAndStaying)
{
    struct Case
    {
        const char* name;
        int choice;             // 1 Yes, 2 No, 0 Cancel
        bool chooseFile;
        bool closed;
        bool saved;
    };

    const Case cases[] = {
        { "cancel", 0, false, false, false },
        { "no", 2, false, true, false },
        { "yes", 1, true, true, true },
        { "yes, then the chooser is cancelled", 1, false, false, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lifecycle.XdiscardProject();
        lifecycle.XnewProject();
        auto target = folder.getChildFile (juce::String (c.name).replace (",", "") + ".pjxml");
        XScriptedMessageBox caseBoxes;
        caseBoxes.XqueueChoice (c.choice);
        if (c.chooseFile)
            chooser.answers.push_back (target);

        EXPECT_EQ (lifecycle.XcloseProject(), c.closed);
        EXPECT_EQ (lifecycle.XgetProject() == nullptr, c.closed);
        EXPECT_EQ (target.existsAsFile(), c.saved);
        ASSERT_GE (caseBoxes.shown.size(), 1u);
        EXPECT_EQ (caseBoxes.shown[0].message, XLiteral::XgetText (16));
        EXPECT_EQ (caseBoxes.shown[0].button1, "Yes");
        EXPECT_EQ (caseBoxes.shown[0].button2, "No");
        EXPECT_EQ (caseBoxes.shown[0].button3, "Cancel");
        chooser.answers.clear();
    }
}

TEST_F (XProjectLifecycleTest, WithoutAProjectSaveAndCloseSayThereIsNone)
{
    EXPECT_FALSE (lifecycle.XsaveProject());
    EXPECT_FALSE (lifecycle.XsaveAsProject());
    EXPECT_FALSE (lifecycle.XcloseProject());
    const juce::String none = XLiteral::XgetText (4);
    juce::StringArray expected;
    for (int i = 0; i < 3; ++i)
        expected.add (none);
    EXPECT_EQ (xmessages(), expected);
    EXPECT_TRUE (lifecycle.XcheckAndPrepareToExit()) << "nothing open, nothing to refuse";
}

TEST_F (XProjectLifecycleTest, TheExitCheckRefusesAnOnlineProjectAndClosesAnyOther)
{
    lifecycle.XnewProject();
    view.online = true;
    EXPECT_FALSE (lifecycle.XcheckAndPrepareToExit());
    EXPECT_EQ (xmessages(), juce::StringArray (XLiteral::XgetText (167)));
    EXPECT_NE (lifecycle.XgetProject(), nullptr);

    view.online = false;
    boxes.XqueueChoice (2);
    EXPECT_TRUE (lifecycle.XcheckAndPrepareToExit());
    EXPECT_EQ (lifecycle.XgetProject(), nullptr);
}

TEST_F (XProjectLifecycleTest, ClosingAnOnlineProjectGoesOfflineFirst)
{
    lifecycle.XnewProject();
    lifecycle.XgetProject()->XpropagateChildModifiedState (false);
    view.online = true;
    view.calls.clear();
    ASSERT_TRUE (lifecycle.XcloseProject());
    EXPECT_EQ (view.calls, juce::StringArray ({ "offline", "remove", "network view" }));
}

TEST_F (XProjectLifecycleTest, AProjectThatStaysOnlineIsNeitherAskedToSaveNorClosed)
{
    lifecycle.XnewProject();
    view.online = true;
    view.staysOnline = true;
    view.calls.clear();
    EXPECT_FALSE (lifecycle.XcloseProject());
    EXPECT_EQ (view.calls, juce::StringArray ({ "offline" }));
    EXPECT_TRUE (boxes.shown.empty()) << "no save question for a project that stays";
    EXPECT_NE (lifecycle.XgetProject(), nullptr);

    // Offline, the modified project is asked about before it goes: the values read back are in it.
    view.staysOnline = false;
    view.calls.clear();
    boxes.XqueueChoice (2);
    EXPECT_TRUE (lifecycle.XcloseProject());
    EXPECT_EQ (view.calls, juce::StringArray ({ "offline", "remove", "network view" }));
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (16));
}

//==============================================================================
// Hostile files

TEST_F (XProjectLifecycleTest, HostileProjectFilesAreRefusedOrLoadWhatTheyCanAndTouchNothingElse)
{
    // The project sits in a folder of its own beside a neighbour folder that nothing may touch.
    auto projects = folder.getChildFile ("projects");
    auto neighbour = folder.getChildFile ("neighbour");
    projects.createDirectory();
    neighbour.createDirectory();
    neighbour.getChildFile ("keep.txt").replaceWithText ("keep");

    juce::String deep;
    for (int i = 0; i < 5000; ++i)
        deep << "<D>";

    const std::pair<const char*, juce::String> files[] = {
        { "path in header", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" "
                            "XML_APP_VERSION=\"../neighbour/keep.txt\"/><PROJECT NAME=\"p\"/></QUELTA>" },
        { "absolute path in header", "<QUELTA><QUELTA_HEADER XML_TYPE=\"4\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" "
                                     "XML_APP_VERSION=\"" + neighbour.getChildFile ("keep.txt").getFullPathName()
                                     + "\"/><PROJECT NAME=\"p\"/></QUELTA>" },
        { "huge counts and wrong types", "<QUELTA><QUELTA_HEADER " + C_ourHeader + "/><PROJECT NAME=\"p\" PROJECT_TYPE=\"x\" "
                                         "POWERON_PRESET=\"99999999999\" KEY_ROUNDS=\"2147483647\">"
                                         "<PROJECT_PRESET_LIST COUNT=\"4000000000\"/></PROJECT></QUELTA>" },
        { "unknown definitions", "<QUELTA><QUELTA_HEADER " + C_ourHeader + "/><PROJECT NAME=\"p\">"
                                 "<DEVICE DEF_ID=\"123456789\"/><DANTE_DEVICE DEF_ID=\"4000001\"/><DEVICE DEF_ID=\"-5\"/>"
                                 "</PROJECT></QUELTA>" },
        { "deep nesting", "<QUELTA><QUELTA_HEADER " + C_ourHeader + "/><PROJECT>" + deep + "</PROJECT></QUELTA>" },
        { "not XML", "\x01\x02 this is not a project" },
    };

    const auto before = neighbour.findChildFiles (juce::File::findFilesAndDirectories, true).size();

    for (auto& [name, text] : files)
    {
        SCOPED_TRACE (name);
        auto file = projects.getChildFile ("hostile.pjxml");
        file.replaceWithText (text);
        XScriptedMessageBox caseBoxes;
        caseBoxes.XqueueText (juce::String ("guess"));

        lifecycle.XopenProject (file.getFullPathName());

        if (auto* project = lifecycle.XgetProject())
        {
            EXPECT_EQ (project->projectFilePath, file.getFullPathName());
            lifecycle.XdiscardProject();
        }

        for (auto& f : projects.findChildFiles (juce::File::findFilesAndDirectories, true))
            EXPECT_TRUE (f.getFileName().startsWith ("hostile.pjxml")) << f.getFullPathName();

        projects.deleteRecursively();
        projects.createDirectory();
    }

    EXPECT_EQ (neighbour.findChildFiles (juce::File::findFilesAndDirectories, true).size(), before);
    EXPECT_EQ (neighbour.getChildFile ("keep.txt").loadFileAsString(), "keep");

    for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        EXPECT_TRUE (f == projects || f == neighbour) << f.getFullPathName();
}

//==============================================================================
// Lua-driven devices

namespace
{
    /** A control bound to a user-protocol parameter of the device with that project ID. */
    juce::String xgenericControl (int componentID, int controlID, int deviceID, int protocol)
    {
        return "<COMPONENT DEF_ID=\"" + juce::String (controlID) + "\" COMP_ID=\"" + juce::String (componentID)
               + "\" GENERIC=\"TRUE\"><GENERIC_CONTROL IP=\"\" DEVICE_PERM_ID=\"" + juce::String (deviceID)
               + "\" PROTOCOL=\"" + juce::String (protocol) + "\" WRITE_MSG_ID=\"1\"></GENERIC_CONTROL></COMPONENT>";
    }

    /** The protocol of the first bound parameter of the control with that component ID, -1 without one. */
    int xprotocolOf (XBaseContainer& panel, int componentID)
    {
        for (auto* child : panel.XgetChildren())
            if (auto* control = dynamic_cast<XControlBaseComponent*> (child); control != nullptr && child->componentID == componentID)
                if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (control->dspParameters.getFirst()))
                    return (int) generic->protocolID;

        return -1;
    }

    XBaseContainer* xfirstDocument (XBaseObject* device)
    {
        auto* container = dynamic_cast<XBaseContainer*> (device);
        return container != nullptr && ! container->XgetChildren().isEmpty()
                   ? dynamic_cast<XBaseContainer*> (container->XgetChildren().getFirst()) : nullptr;
    }
}

TEST_F (XProjectLifecycleTest, ALuaDeviceWhoseDriverIsInstalledUnderAnotherIDMovesToItWhenTheUserAgrees)
{
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

    // The project was made with driver 4500100; this computer has the same driver (by its
    // signature) cached under 4500200, and driver 4500300 under its own ID.
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).createDirectory();
    juce::Array<juce::File> cached;

    for (auto [id, sign] : { std::pair<int, const char*> { 4500200, "vendor-amp" }, { 4500300, "vendor-mixer" } })
    {
        cached.add (juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName ((juce::uint32) id)));
        cached.getLast().replaceWithText (
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n<QUELTA_HEADER XML_TYPE=\"15\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" "
            "XML_LUA_VERSION=\"1.0.0\"></QUELTA_HEADER>\n<LIBRARY><LUA_INTERFACE_DEF/><DRIVER_DEF><DEFINITION ID=\"" + juce::String (id)
            + "\" NAME=\"Driver " + juce::String (id) + "\" DESC=\"Amp\" AUTHOR=\"Ann\" VERSION=\"1.0.0\" SIGN=\"" + sign
            + "\"/></DRIVER_DEF></LIBRARY>\n</QUELTA>");
    }

    juce::String installMessage;
    ASSERT_TRUE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({ 4500200, 4500300 }, installMessage))
        << installMessage;

    // Device 1 uses the moved driver, device 5 the one still under its own ID; the panels of a
    // control device and a wall panel and the control schematic address both.
    const auto body = "<PROJECT NAME=\"Site\" PROJECT_TYPE=\"1\">"
        "<DANTE_DEVICE DEF_ID=\"4500100\" COMP_ID=\"1\" NAME=\"Amp\" LUA_SIGN=\"vendor-amp\" LUA_AUTHOR=\"Ann\">"
        "<DEVOZI_PANEL DEF_ID=\"130020\" COMP_ID=\"1\" NAME=\"Page 1\">" + xgenericControl (1, 116004, 1, 4500100)
        + "</DEVOZI_PANEL></DANTE_DEVICE>"
        "<DANTE_DEVICE DEF_ID=\"4500300\" COMP_ID=\"5\" NAME=\"Mixer\" LUA_SIGN=\"vendor-mixer\"></DANTE_DEVICE>"
        "<DEVOZI_CONTROL_DEVICE DEF_ID=\"701003\" COMP_ID=\"2\" NAME=\"Lobby\">"
        "<DEVOZI_PANEL DEF_ID=\"130020\" COMP_ID=\"1\" NAME=\"Page 1\">" + xgenericControl (1, 116004, 1, 4500100)
        + xgenericControl (2, 116004, 5, 4500300) + "</DEVOZI_PANEL></DEVOZI_CONTROL_DEVICE>"
        "<MURVEL_DEVICE DEF_ID=\"701021\" COMP_ID=\"3\" NAME=\"Wall\">"
        "<MURVEL_PANEL DEF_ID=\"130023\" COMP_ID=\"1\" NAME=\"Wall Panel\">" + xgenericControl (1, 113003, 1, 4500100)
        + "</MURVEL_PANEL></MURVEL_DEVICE>"
        "<CTL_SCHEMATIC DEF_ID=\"130022\" NAME=\"Name\">"
        "<COMPONENT DEF_ID=\"800000\" COMP_ID=\"1\" NAME=\"Bridge\"><GENERIC_CONTROL IP=\"\" DEVICE_PERM_ID=\"1\" PROTOCOL=\"4500100\" "
        "WRITE_MSG_ID=\"2\"></GENERIC_CONTROL></COMPONENT>"
        "<COMPONENT DEF_ID=\"800000\" COMP_ID=\"2\" NAME=\"Bridge\"><GENERIC_CONTROL IP=\"\" DEVICE_PERM_ID=\"5\" PROTOCOL=\"4500300\" "
        "WRITE_MSG_ID=\"2\"></GENERIC_CONTROL></COMPONENT>"
        "</CTL_SCHEMATIC></PROJECT>";
    const auto file = xwrite ("lua.pjxml", C_ourHeader, body);

    {
        // No: the device cannot be used and the project does not open.
        XScriptedMessageBox caseBoxes;
        caseBoxes.XqueueAnswer (false);
        lifecycle.XopenProject (file.getFullPathName());

        EXPECT_EQ (lifecycle.XgetProject(), nullptr);
        ASSERT_EQ (caseBoxes.shown.size(), 2u) << "the question once, then the warning";
        EXPECT_TRUE (caseBoxes.shown[0].message.contains ("4500200"));
        EXPECT_TRUE (caseBoxes.shown[1].message.startsWith (XLiteral::XgetText (467) + "4500100"));
    }

    XScriptedMessageBox caseBoxes;
    caseBoxes.XqueueAnswer (true);
    lifecycle.XopenProject (file.getFullPathName());

    auto* project = lifecycle.XgetProject();
    ASSERT_NE (project, nullptr);
    EXPECT_EQ (caseBoxes.shown.size(), 1u) << "asked once, before and after the load together";
    EXPECT_TRUE (project->modified) << "the re-mapped project has something to save";
    EXPECT_TRUE (view.calls.contains ("show opened"));

    auto* amp = dynamic_cast<XDanteLuaDevice*> (project->XgetChildComponent (1));
    auto* mixer = dynamic_cast<XDanteLuaDevice*> (project->XgetChildComponent (5));
    ASSERT_NE (amp, nullptr);
    ASSERT_NE (mixer, nullptr);
    EXPECT_EQ ((int) amp->objectID, 4500200);
    EXPECT_NE (amp->definition, nullptr);
    EXPECT_EQ ((int) mixer->objectID, 4500300);

    auto* ampPage = xfirstDocument (amp);
    auto* lobby = xfirstDocument (project->XgetChildComponent (2));
    auto* wall = xfirstDocument (project->XgetChildComponent (3));
    auto* schematic = project->XgetControlSchematic();
    ASSERT_TRUE (ampPage != nullptr && lobby != nullptr && wall != nullptr && schematic != nullptr);

    EXPECT_EQ (xprotocolOf (*ampPage, 1), 4500200) << "the device's own page";
    EXPECT_EQ (xprotocolOf (*lobby, 1), 4500200);
    EXPECT_EQ (xprotocolOf (*lobby, 2), 4500300) << "another device's control is left alone";
    EXPECT_EQ (xprotocolOf (*wall, 1), 4500200);

    const auto bridgeProtocol = [schematic] (int componentID)
    {
        for (auto* child : schematic->XgetChildren())
            if (auto* io = dynamic_cast<XCTLIOModuleComponent*> (child); io != nullptr && child->componentID == componentID)
                if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (io->XgetBoundParameter()))
                    return (int) generic->protocolID;

        return -1;
    };

    EXPECT_EQ (bridgeProtocol (1), 4500200);
    EXPECT_EQ (bridgeProtocol (2), 4500300);

    lifecycle.XdiscardProject();

    for (auto& f : cached)
        f.deleteFile();

    XDefinitionLibraryManager::XcleanupLibraries();
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
    XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
}

TEST (XProjectLifecycleNames, VersionSuffixesStayInTheFileName)
{
    const juce::File file ("/tmp/site/a.pjxml");

    struct Case { juce::String version, name; };
    const Case cases[] = {
        { "4.6.3 Beta2", "a.pjxml_4.6.3 Beta2" },
        { "", "a.pjxml_UnknownVersion" },
        { "  ", "a.pjxml_UnknownVersion" },
        { "a/b\\c:d", "a.pjxml_a_b_c_d" },
        { juce::String::repeatedString ("9", 500), "a.pjxml_" + juce::String::repeatedString ("9", 64) },
    };

    for (auto& c : cases)
    {
        const auto copy = XProjectLifecycle::XgetVersionCopyFile (file, c.version);
        EXPECT_EQ (copy.getParentDirectory(), file.getParentDirectory()) << c.version;
        EXPECT_EQ (copy.getFileName(), c.name) << c.version;
    }
}
