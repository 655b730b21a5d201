#include <gtest/gtest.h>

#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"

// The editor panels: hosting an editor, following its size, scrolling while dragging, saving,
// the mode switch and the project panel's preset choice.

using namespace HVTest;

namespace
{
    struct XRecordingPanelListener : public XPanelListener
    {
        juce::StringArray calls;
        void XpanelSaveHandler (juce::Component*) override                       { calls.add ("save"); }
        void XpanelCloseHandler (juce::Component*) override                      { calls.add ("close"); }
        void XpanelSelectedRequestHandler (juce::Component*) override            { calls.add ("selected"); }
        void XpanelPresetModifiedRequestHandler (unsigned short p) override      { calls.add ("preset " + juce::String (p)); }
    };

    class EditorPanel : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            auto device = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) 701004, project.get(), nullptr);
            device->x = device->y = 100;
            project->XaddChild (device.release());
            panel = std::make_unique<XProjectEditorPanel>();
            panel->setBounds (0, 0, 600, 400);
            panel->XaddPanelListener (&listener);
        }

        void TearDown() override
        {
            panel.reset();
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        XProjectEditor* xhost()
        {
            auto* editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                      static_cast<XBaseContainer*> (project.get())));
            panel->XsetEditor (editor);
            return editor;
        }

        XLogCapture log { "editor-panel" };
        XScriptedMessageBox boxes;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XProjectEditorPanel> panel;
        XRecordingPanelListener listener;
    };
}

TEST_F (EditorPanel, HostingBuildsTheViewsAndListensToTheEditor)
{
    auto* editor = xhost();
    ASSERT_NE (editor, nullptr) << "the factory makes the project editor";
    EXPECT_EQ (panel->XgetEditor(), editor);
    EXPECT_EQ (editor->getParentComponent(), &panel->XgetContentComponent());
    EXPECT_EQ (editor->XgetChildren().size(), 1) << "the device's block";
    EXPECT_TRUE (editor->XhasEditorListener (panel.get()));
    EXPECT_EQ (editor->getWidth(), project->containerWidth);
    EXPECT_GE (project->minimumWidth, panel->getWidth() - 4) << "the project is at least as large as the panel";
    ASSERT_NE (panel->XgetTitleBar(), nullptr);
    EXPECT_NE (panel->XgetTitleBar()->XgetSlider(), nullptr) << "the project editor zooms";

    // A second panel on the same editor is not possible; clearing lets it go undeleted.
    panel->XclearEditor();
    EXPECT_FALSE (editor->XhasEditorListener (panel.get()));
    EXPECT_EQ (editor->getParentComponent(), nullptr);
    delete editor;
}

TEST_F (EditorPanel, TheContentFollowsTheEditorSize)
{
    auto* editor = xhost();
    editor->XcontainerSizeChangedHandler (1500, 1300);
    EXPECT_EQ (panel->XgetContentComponent().getWidth(), 1500);
    EXPECT_EQ (panel->XgetContentComponent().getHeight(), 1300);
}

TEST_F (EditorPanel, DraggingNearAnEdgeScrollsTwentyPixelsInsideTheContent)
{
    struct Case { const char* name; juce::Point<int> view; int x, y; juce::Point<int> next; };
    // Visible 400 x 300 of a 1000 x 800 content, zoom 1.
    const Case cases[] = {
        { "at 0 near the left edge stays at 0", { 0, 0 }, 5, 100, { 0, 0 } },
        { "near the right edge scrolls right", { 0, 0 }, 390, 100, { 20, 0 } },
        { "near the left edge scrolls back", { 100, 0 }, 110, 100, { 80, 0 } },
        { "a view at 10 goes to 0, not below", { 10, 0 }, 15, 100, { 0, 0 } },
        { "at the far edge it stops", { 600, 500 }, 995, 795, { 600, 500 } },
        { "near the bottom scrolls down", { 0, 0 }, 100, 290, { 0, 20 } },
        { "in the middle nothing moves", { 100, 100 }, 300, 250, { 100, 100 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XEditorPanel::XautoScrollPosition (c.view, { 400, 300 }, { 1000, 800 }, c.x, c.y, 1.0), c.next) << c.name;

    EXPECT_EQ (XEditorPanel::XautoScrollPosition ({ 0, 0 }, { 400, 300 }, { 1000, 800 }, 400, 100, 0.5), juce::Point<int> (0, 0))
        << "the pointer is scaled by the zoom";
}

TEST_F (EditorPanel, SaveReachesThePanelListenersAndClearsTheEditorsModifiedFlag)
{
    auto* editor = xhost();
    editor->modified = true;
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsSave);
    EXPECT_TRUE (listener.calls.contains ("save"));
    EXPECT_FALSE (editor->modified);
}

TEST_F (EditorPanel, RefusedChildRequestsAreLoggedAndOpenNothing)
{
    xhost();
    juce::String name;
    panel->XeditContainerRequest (1, QueltaContainerComponentTypeProject, nullptr, 0);
    panel->XeditDeviceControlContainerRequest (1, nullptr);
    panel->XeditSimpleDSPDeviceParameterRequest (1, nullptr, name, nullptr);

    for (const char* line : { "XEditorPanel::XeditContainerRequest: Cannot edit child container component.",
                              "XEditorPanel::XeditDeviceControlContainerRequest: Cannot edit Device component.",
                              "XEditorPanel::XeditSimpleDSPDeviceParameterRequest: Cannot edit DSP component." })
        EXPECT_TRUE (log.XcontainsLine (line)) << line;

    EXPECT_EQ (boxes.shown.size(), 1u) << "literal 242 for the missing module";
    EXPECT_EQ (panel->openChildCount, 0);
}

TEST_F (EditorPanel, OnlineModeSwitchesEditingOff)
{
    auto* editor = xhost();
    panel->XsetPanelOperatingMode (QueltaGUIOperatingModeControl, 0, nullptr);
    EXPECT_FALSE (editor->editing);
    EXPECT_EQ (editor->operatingMode, QueltaGUIOperatingModeControl);
    panel->XsetPanelOperatingMode (QueltaGUIOperatingModeEdit, 0, nullptr);
    EXPECT_TRUE (editor->editing);
}

TEST_F (EditorPanel, ThePresetChoiceStoresTheDesignPresetAndRefusesIndexesAbove200)
{
    auto* presets = project->XgetPresetContainer();
    ASSERT_NE (presets, nullptr);
    const auto stored = presets->lastOfflinePreset;
    project->modified = false;
    xhost();
    EXPECT_EQ (presets->lastOfflinePreset, stored) << "showing the project chooses no preset";
    EXPECT_FALSE (project->modified);

    panel->XtitleComboBoxActionHandler (202);
    EXPECT_TRUE (log.XcontainsLine ("XProjectEditorPanel::XtitleComboBoxActionHandler: Invalid presetID :201"));

    project->modified = false;
    panel->XtitleComboBoxActionHandler (201);     // index 200: no preset
    EXPECT_EQ ((int) presets->lastOfflinePreset, 200);
    EXPECT_TRUE (boxes.notices.empty()) << "no message for 'no preset'";

    panel->XtitleComboBoxActionHandler (4);       // index 3: applied to a design without processors
    EXPECT_EQ ((int) presets->lastOfflinePreset, 3);
    EXPECT_EQ (boxes.notices.size(), 1u);
    EXPECT_TRUE (project->modified);
}

TEST_F (EditorPanel, TheProjectPanelBuildsTheViewsOfWhatItShowsAndScrollingBuildsTheRest)
{
    // A second device far outside the panel's 600 x 400.
    auto far = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) 701004, project.get(), nullptr);
    far->x = 3000;
    far->y = 2500;
    auto* farDevice = far.get();
    project->XaddChild (far.release());
    auto middle = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) 701004, project.get(), nullptr);
    middle->x = 1000;
    middle->y = 700;
    project->XaddChild (middle.release());
    project->XsetContainerSize (4000, 3500);

    auto* editor = xhost();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->XgetChildren().size(), 1) << "only the device in sight has its view";
    EXPECT_TRUE (editor->XhasWaitingTwins());

    // Zoomed out to 0.3, the middle device comes into sight (at 300, 210 of the content).
    ASSERT_NE (panel->XgetTitleBar(), nullptr);
    panel->XgetTitleBar()->XsetSliderScale (0.3);
    panel->resized();
    EXPECT_EQ (editor->XgetChildren().size(), 2);
    panel->XgetTitleBar()->XsetSliderScale (1.0);
    panel->resized();

    // Scrolled to the far device, the panel builds its view.
    panel->XgetScrollWindow().setViewPosition (2800, 2300);
    EXPECT_EQ (editor->XgetChildren().size(), 3);
    EXPECT_FALSE (editor->XhasWaitingTwins());
    auto* view = editor->XgetTwinOf (farDevice->componentID);
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->model, farDevice);
}
