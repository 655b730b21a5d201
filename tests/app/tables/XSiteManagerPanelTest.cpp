// The site manager's tabbed panel, and the console command that opens the 3rd-party control
// manager.
#include "model/support/XTablesFixture.h"

#include "app/VOREvozezi.h"
#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerDialog.h"
#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerScreen.h"
#include "app/panels/XSiteManagerEditorPanel.h"
#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "editors/tables/XSM3rdPartyControlEditor.h"
#include "editors/tables/XSchedulerEditor.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/project/XProjectCompileTestSupport.h"
#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"
#include "support/TestEnvironment.h"

using namespace HVTest;

namespace
{
    class SiteManagerPanel : public XTablesFixture
    {
    protected:
        void SetUp() override
        {
            XTablesFixture::SetUp();
            XBaseEditor::XinstallSidePanelDisplays (nullptr, &palette);

            juce::Array<XBaseObject*> editors;
            QueltaEditingPanelType kind = QueltaEditingPanelTypeSingle;
            ASSERT_TRUE (site->XcreateObjectEditor (nullptr, kind, editors));
            EXPECT_EQ ((int) kind, (int) QueltaEditingPanelTypeSiteManager);

            panel = std::make_unique<XSiteManagerEditorPanel> (nullptr);
            panel->XsetSiteManagerEditors (nullptr, editors, site);
            panel->setSize (900, 400);
        }

        void TearDown() override
        {
            panel.reset();
            XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
            XTablesFixture::TearDown();
        }

        void xaddSchedules (int count)
        {
            auto* schedule = xschedule();

            while (schedule->XgetChildren().size() < count)
                ASSERT_NE (panel->schedulerEditor->XdropPreset (project->XgetPresetContainer()->XgetProjectPreset (0)), nullptr);
        }

        XComponentSelectionDisplay palette;
        std::unique_ptr<XSiteManagerEditorPanel> panel;
        XScriptedMessageBox boxes;
    };
}

TEST_F (SiteManagerPanel, EachTabHostsItsEditorAndItsPaletteTree)
{
    ASSERT_NE (panel->schedulerEditor, nullptr);
    ASSERT_NE (panel->thirdPartyEditor, nullptr);
    EXPECT_EQ (panel->XgetCurrentTab(), 0);
    EXPECT_EQ (panel->XgetNumPages(), 1);
    EXPECT_EQ (panel->tabBar->getNumTabs(), 3);
    EXPECT_EQ (panel->tabBar->getTabNames()[1], XLabelText::XgetText (703));

    const struct { int tab, tree; } steps[] = { { 1, 5 }, { 2, 0 }, { 2, 0 }, { 0, 4 }, { 1, 5 } };

    for (auto& s : steps)
    {
        palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
        panel->XtitleBarSelectionChanged (s.tab, {});
        EXPECT_EQ (panel->XgetCurrentTab(), s.tab);
        EXPECT_EQ ((int) palette.XgetSelectionTree(), s.tree) << "tab " << s.tab;
        EXPECT_EQ (panel->XgetPageList().isVisible(), s.tab == 0);

        if (s.tab == 1)
            EXPECT_EQ (panel->XgetEditor(), (XBaseEditor*) panel->schedulerEditor);
        else if (s.tab == 2)
            EXPECT_EQ (panel->XgetEditor(), (XBaseEditor*) panel->thirdPartyEditor);
        else
            EXPECT_EQ (panel->XgetEditor(), panel->XgetPageEditor (0));
    }

    panel->XtitleBarSelectionChanged (7, {});
    EXPECT_EQ (panel->XgetCurrentTab(), 1) << "an unknown tab is ignored";
}

TEST_F (SiteManagerPanel, TheScheduleFillsTheVisibleHeightOrGrowsWithItsRows)
{
    panel->XtitleBarSelectionChanged (1, {});
    auto* schedule = xschedule();

    const struct { int entries, containerHeight, tableHeight; } cases[] = { { 2, 356, 154 }, { 20, 550, 550 } };

    for (auto& c : cases)
    {
        xaddSchedules (c.entries);
        panel->setSize (900, 400);
        panel->resized();
        EXPECT_EQ (schedule->containerWidth, 1050) << c.entries;
        EXPECT_EQ (schedule->containerHeight, c.containerHeight) << c.entries;
        EXPECT_EQ (panel->schedulerEditor->table.getBounds(), juce::Rectangle<int> (0, 0, 1050, c.tableHeight)) << c.entries;
    }
}

TEST_F (SiteManagerPanel, TheDeviceOpensItsPanelFromTheProjectEditorPanel)
{
    // The project editor's edit request for a site manager device builds this panel (kind 2).
    XEditorPanel host (nullptr);
    host.setSize (1200, 900);
    std::unique_ptr<XBaseEditor> projectEditor (dynamic_cast<XBaseEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr, static_cast<XBaseContainer*> (project.get()))));
    ASSERT_NE (projectEditor, nullptr);
    host.XsetEditor (projectEditor.release());
    host.XeditContainerRequest (site->componentID, QueltaContainerComponentTypeDevoziDevice, site, 0);

    XSiteManagerEditorPanel* opened = nullptr;
    for (int i = 0; i < host.getNumChildComponents() && opened == nullptr; ++i)
        opened = dynamic_cast<XSiteManagerEditorPanel*> (host.getChildComponent (i));

    ASSERT_NE (opened, nullptr);
    EXPECT_NE (opened->schedulerEditor, nullptr);
    EXPECT_NE (opened->thirdPartyEditor, nullptr);
}

TEST_F (SiteManagerPanel, OpeningTheDeviceShowsItsWebPageInThePaletteAndTheGrid)
{
    // What a drawing clicked before left in the side panels: the system palette and an object.
    XObjectPropertyDisplay grid;
    XBaseEditor::XinstallSidePanelDisplays (&grid, &palette);
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    grid.XloadObjects ({ site });

    juce::Component window;
    window.setBounds (0, 0, 1200, 900);
    XEditorPanel host (nullptr);
    window.addAndMakeVisible (host);
    host.setBounds (0, 0, 1200, 900);
    std::unique_ptr<XBaseEditor> projectEditor (dynamic_cast<XBaseEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr, static_cast<XBaseContainer*> (project.get()))));
    ASSERT_NE (projectEditor, nullptr);
    host.XsetEditor (projectEditor.release());
    host.XeditContainerRequest (site->componentID, QueltaContainerComponentTypeDevoziDevice, site, 0);

    XSiteManagerEditorPanel* opened = nullptr;
    for (int i = 0; i < host.getNumChildComponents() && opened == nullptr; ++i)
        opened = dynamic_cast<XSiteManagerEditorPanel*> (host.getChildComponent (i));

    ASSERT_NE (opened, nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    auto* page = opened->XgetPageEditor (opened->XgetCurrentPage());
    ASSERT_NE (page, nullptr);
    EXPECT_EQ ((int) palette.XgetSelectionTree(), 4) << "the web page's palette, not an empty one";
    EXPECT_EQ (grid.XgetSourceOwner(), (const void*) page) << "the grid shows the web page";

    for (int i = 0; i < grid.XgetNumSelectedObjects(); ++i)
        EXPECT_EQ (grid.XgetSelectedObject (i), (XBaseObject*) page) << "no object of another tab";

    XBaseEditor::XinstallSidePanelDisplays (nullptr, &palette);
}

//==============================================================================
TEST (ThirdPartyManagerCommand, OpensTheManagerOnTheOpenProjectOnly)
{
    XregisterModelClasses();
    XSystemSetting::XensureInitialized();
    XDefinitionLibraryManager::XcleanupLibraries();
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    juce::StringArray shown;
    XModalDialog::XsetPresenter ([&shown] (juce::Component* content, const juce::String& title, bool resizable, bool escape, int type)
    {
        shown.add (title + "|" + juce::String (type) + "|" + juce::String ((int) resizable) + juce::String ((int) escape)
                   + "|" + juce::String ((int) (content == XZuvovaz3rdPartyControlManagerDialog::C_Singleton)));
    });

    {
        VOREvozezi console;
        juce::ApplicationCommandTarget::InvocationInfo command (XConsoleCommandTable::C_project3rdParty);
        ASSERT_TRUE (console.perform (command));
        EXPECT_TRUE (shown.isEmpty()) << "no project, no dialog";

        juce::ApplicationCommandTarget::InvocationInfo create (XConsoleCommandTable::C_newProject);
        ASSERT_TRUE (console.perform (create));
        ASSERT_TRUE (console.perform (command));
        ASSERT_EQ (shown.size(), 1);
        EXPECT_EQ (shown[0], XLabelText::XgetText (545) + "|8|10|1");
        EXPECT_EQ (XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScreen->getNumRows(), 0);
    }

    XModalDialog::XsetPresenter (nullptr);
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    EXPECT_EQ (XZuvovaz3rdPartyControlManagerDialog::C_Singleton, nullptr) << "the console deleted it";
}

//==============================================================================
// The end-to-end fixture: this project as a file.
//     HV_REGENERATE_GOLDEN=1 HV_TEST_SOURCE_DIR=$PWD build/bin/app_tests --gtest_filter='SiteManagerPanel.TheFixtureFile*'

TEST_F (SiteManagerPanel, TheFixtureFileIsWhatTheFixtureBuilds)
{
    panel.reset();
    const auto built = XmakeScratchFolder ("tables-fixture").getChildFile ("Built.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (built));

    const auto fixture = XgetTestDataFile ("app/data/TablesProject.pjxml");
    XexpectProjectFixture (built, fixture);

    // Read back, it lists the same four names.
    std::unique_ptr<XProjectContainer> loaded (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_TRUE (loaded->XloadProjectXML (fixture.getFullPathName()));
    juce::Array<XDSP3rdPartyConfigData*> rows;
    loaded->XfillProject3rdPartyControlConfigList (rows);
    EXPECT_EQ (rows.size(), 4);
}
