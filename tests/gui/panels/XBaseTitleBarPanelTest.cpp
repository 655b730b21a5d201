#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "gui/panels/XBaseTitleBarPanel.h"
#include "model/core/components/XComponentEditingAttributes.h"
#include "support/TestEnvironment.h"

namespace
{
    /** A panel that counts the times its content was marked modified. */
    struct XCountingPanel final : XBaseTitleBarPanel
    {
        using XBaseTitleBarPanel::XBaseTitleBarPanel;
        void XsetContentModified() override { ++modified; }
        int modified = 0;
    };

    struct XRecordingPanelListener final : XPanelListener
    {
        void XpanelSaveHandler (juce::Component* c) override                  { calls.add ("save"); last = c; }
        void XpanelCloseHandler (juce::Component* c) override                 { calls.add ("close"); last = c; }
        void XpanelSelectedRequestHandler (juce::Component* c) override       { calls.add ("selected"); last = c; }
        void XpanelPresetModifiedRequestHandler (unsigned short p) override   { calls.add ("preset " + juce::String (p)); }
        juce::StringArray calls;
        juce::Component* last = nullptr;
    };

    /**
        A top-level panel of the given title-bar type in a host component, sized so that its
        children may be at most maxW x maxH, and one child panel inside it.
    */
    struct XPanelFixture
    {
        XPanelFixture (QueltaTitleBarTypes type, int maxW, int maxH)
            : parent (nullptr, type)
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            const auto t = XTitleBar::XgetTitleBarHeight (type);
            host.setSize (maxW + 8, maxH + t + 4);
            host.addAndMakeVisible (parent);
            parent.XsetSizeAndPosition (0, 0, maxW + 4, maxH + t + 4);
            child = std::make_unique<XCountingPanel> (&parent);
            parent.addAndMakeVisible (*child);
            child->XupdateMaximumPanelSize();
        }

        juce::Component host;
        XBaseTitleBarPanel parent;
        std::unique_ptr<XCountingPanel> child;
    };
}

TEST (TitleBarPanel, ChildMaximumSizeFollowsTheParentPanel)
{
    XPanelFixture f (QueltaTitleBarTypesProject, 900, 600);
    EXPECT_EQ (f.child->XgetMaximumSize(), juce::Point<int> (900, 600));
    EXPECT_NE (f.child->XgetResizeBorder(), nullptr);
    EXPECT_TRUE (f.child->XgetTitleBar()->XisButtonShown (QueltaTitleBarButtonsMaximize));

    // A top-level panel has no resize border, no maximize button, and its drags do nothing.
    EXPECT_EQ (f.parent.XgetResizeBorder(), nullptr);
    const auto before = f.parent.getBounds();
    f.parent.XtitleDragStartHandler();
    f.parent.XtitleDragEventHandler (50, 50);
    EXPECT_EQ (f.parent.getBounds(), before);
    EXPECT_FALSE (f.parent.XisDragging());
}

TEST (TitleBarPanel, DragsMoveInStepsOfTenAndStopBelowTheParentsTitleBar)
{
    struct Case { QueltaTitleBarTypes parentType; int dx, dy; juce::Point<int> expected; };
    const Case cases[] = {
        { QueltaTitleBarTypesGeneric, 19, 0, { 110, 100 } },
        { QueltaTitleBarTypesGeneric, -19, 0, { 90, 100 } },
        { QueltaTitleBarTypesGeneric, 0, -500, { 100, 17 } },
        { QueltaTitleBarTypesProject, 0, -500, { 100, 32 } },
        { QueltaTitleBarTypesGeneric, -500, 0, { 0, 100 } },
        { QueltaTitleBarTypesGeneric, 5000, 0, { 900 - 200 + 2, 100 } },
    };

    for (auto& c : cases)
    {
        XPanelFixture f (c.parentType, 900, 600);
        f.child->XsetSizeAndPosition (100, 100, 200, 150);

        f.child->XtitleDragStartHandler();
        EXPECT_TRUE (f.child->XisDragging());
        EXPECT_FALSE (f.child->XgetScrollWindow().isVisible());
        f.child->XtitleDragEventHandler (c.dx, c.dy);
        f.child->XtitleDragEndHandler();

        EXPECT_EQ (f.child->getPosition(), c.expected) << c.dx << "," << c.dy;
        EXPECT_TRUE (f.child->XgetScrollWindow().isVisible());
    }
}

TEST (TitleBarPanel, PlacementIsClampedIntoTheParent)
{
    XPanelFixture wide (QueltaTitleBarTypesGeneric, 400, 300);
    wide.child->XsetSizeAndPosition (300, 0, 200, 100);
    EXPECT_EQ (wide.child->getBounds(), juce::Rectangle<int> (200, 0, 200, 100));

    XPanelFixture narrow (QueltaTitleBarTypesGeneric, 100, 300);
    narrow.child->XsetSizeAndPosition (300, 0, 200, 100);
    EXPECT_EQ (narrow.child->getWidth(), 120) << "never narrower than 120";
}

TEST (TitleBarPanel, MaximizeSwapsTheButtonsAndRestoreGivesTheBoundsBack)
{
    XPanelFixture f (QueltaTitleBarTypesGeneric, 600, 400);
    f.child->XsetSizeAndPosition (50, 60, 200, 150);
    const auto normal = f.child->getBounds();
    auto* bar = f.child->XgetTitleBar();

    f.child->XtitleButtonActionHandler (QueltaTitleBarButtonsMaximize);
    EXPECT_EQ (f.child->getBounds(), juce::Rectangle<int> (2, 17, 600, 400));
    EXPECT_FALSE (bar->XisButtonShown (QueltaTitleBarButtonsMaximize));
    EXPECT_TRUE (bar->XisButtonShown (QueltaTitleBarButtonsResume));
    EXPECT_FALSE (f.child->XgetResizeBorder()->isVisible());

    f.child->XtitleButtonActionHandler (QueltaTitleBarButtonsResume);
    EXPECT_EQ (f.child->getBounds(), normal);
    EXPECT_TRUE (bar->XisButtonShown (QueltaTitleBarButtonsMaximize));
    EXPECT_FALSE (bar->XisButtonShown (QueltaTitleBarButtonsResume));

    // Hiding a maximized panel restores it too.
    f.child->XtitleButtonActionHandler (QueltaTitleBarButtonsMaximize);
    f.child->XhidePanel();
    EXPECT_FALSE (f.child->XisMaximized());
    EXPECT_EQ (f.child->getBounds(), normal);
}

TEST (TitleBarPanel, TilesShareTheParentAndRefusalsAreLogged)
{
    XSystemSetting::XensureInitialized();
    auto folder = HVTest::XmakeScratchFolder ("tile-log");
    auto& settings = XSystemSetting::C_Singleton;
    const auto savedFolder = settings.applicationDataFolder;
    const auto savedLog = settings.LOG_TO_FILE.load();
    settings.applicationDataFolder = folder.getFullPathName();
    settings.LOG_TO_FILE = true;
    XLogger::XresetForTesting();

    {
        XPanelFixture f (QueltaTitleBarTypesProject, 900, 600);
        std::vector<std::unique_ptr<XCountingPanel>> children;

        for (int i = 0; i < 3; ++i)
        {
            children.push_back (std::make_unique<XCountingPanel> (&f.parent));
            f.parent.addAndMakeVisible (*children.back());
            children.back()->XupdateMaximumPanelSize();
            children.back()->XtilePanel (3, i + 1);
        }

        EXPECT_EQ (children[0]->getBounds(), juce::Rectangle<int> (2, 32, 300, 600));
        EXPECT_EQ (children[1]->getBounds(), juce::Rectangle<int> (302, 32, 300, 600));
        EXPECT_EQ (children[2]->getBounds(), juce::Rectangle<int> (602, 32, 300, 600));
        EXPECT_FALSE (children[0]->XgetTitleBar()->XisButtonShown (QueltaTitleBarButtonsClose));

        children[2]->XleaveTileMode();
        children[2]->XtilePanel (4, 4);
        EXPECT_EQ (children[2]->getBounds(), juce::Rectangle<int> (452, 332, 450, 300));

        children[1]->XleaveTileMode();
        EXPECT_TRUE (children[1]->XgetTitleBar()->XisButtonShown (QueltaTitleBarButtonsClose));
        EXPECT_EQ (children[1]->getBounds(), children[1]->XgetNormalBounds());

        children[1]->XtilePanel (5, 1);
        EXPECT_FALSE (children[1]->XisTiled());

        f.parent.XtilePanel (2, 1);

        children[0]->XleaveTileMode();
        children[0]->XtitleButtonActionHandler (QueltaTitleBarButtonsMaximize);
        children[0]->XtilePanel (2, 1);
        EXPECT_FALSE (children[0]->XisTiled());

        f.parent.XtitleButtonActionHandler (QueltaTitleBarButtonsPin);
    }

    const auto log = folder.getChildFile ("DevoziSystem.log").loadFileAsString();
    EXPECT_TRUE (log.contains ("XBaseTitleBarPanel::XtilePanel: Invalid tile position"));
    EXPECT_TRUE (log.contains ("XBaseTitleBarPanel::XtilePanel: Cannot perform tile for top level"));
    EXPECT_TRUE (log.contains ("XBaseTitleBarPanel::XtilePanel: Cannot go to tile mode when in maximized state"));
    EXPECT_TRUE (log.contains ("XBaseTitleBarPanel::XtitleButtonActionHandler: Unexpected title bar button ID:2"));

    settings.applicationDataFolder = savedFolder;
    settings.LOG_TO_FILE = savedLog;
    XLogger::XresetForTesting();
}

TEST (TitleBarPanel, EditingAttributesFollowOnlyInDesignModeAndOnlyForRealChanges)
{
    XPanelFixture f (QueltaTitleBarTypesGeneric, 900, 600);
    XComponentEditingAttributes attributes;
    f.child->XsetEditingAttributes (&attributes);

    f.child->XsetSizeAndPosition (10, 20, 300, 200);
    EXPECT_EQ (attributes.editorX, 10);
    EXPECT_EQ (attributes.editorHeight, 200);
    EXPECT_EQ (f.child->modified, 1);

    f.child->XsetContentZoomScale (0.995f);
    EXPECT_DOUBLE_EQ (attributes.editorScale, 1.0) << "a change below one hundredth is not stored";
    EXPECT_NEAR (f.child->XgetTitleBar()->XgetZoomScale(), 0.995, 1e-6) << "but reaches the slider";
    f.child->XsetContentZoomScale (0.5f);
    EXPECT_DOUBLE_EQ (attributes.editorScale, 0.5);
    EXPECT_EQ (f.child->modified, 2);

    // A display's zoom request moves the slider by the delta, within its range, and reaches the
    // content before the call returns; a request past the end of the range changes nothing.
    f.child->XdisplayZoomChangeRequest (-0.3f);
    EXPECT_NEAR (f.child->XgetTitleBar()->XgetZoomScale(), 0.3, 1e-6);
    EXPECT_NEAR (attributes.editorScale, 0.3, 1e-6);
    EXPECT_EQ (f.child->modified, 3);
    f.child->XdisplayZoomChangeRequest (-0.01f);
    EXPECT_EQ (f.child->modified, 3);

    f.child->XsetPanelOperatingMode (QueltaGUIOperatingModeControl, 42, nullptr);
    EXPECT_EQ (f.child->XgetAssociatedDevice(), 42);
    EXPECT_EQ (f.child->XgetTitleBar()->XgetBackgroundColour(), juce::Colour (0xffd06060));
    f.child->XsetSizeAndPosition (30, 40, 250, 150);
    f.child->XsetContentZoomScale (0.8f);
    f.child->XtitleDragStartHandler();
    f.child->XtitleDragEventHandler (100, 100);
    EXPECT_EQ (attributes.editorX, 10);
    EXPECT_EQ (attributes.editorWidth, 300);
    EXPECT_NEAR (attributes.editorScale, 0.3, 1e-6);
    EXPECT_EQ (f.child->modified, 3);
}

TEST (TitleBarPanel, APageKeepsTheSizeItWasGivenWhileItsParentIsSmaller)
{
    // A module page shown 541 x 700 in a maximised editor whose normal size leaves 396 x 381.
    XPanelFixture f (QueltaTitleBarTypesGeneric, 900, 800);
    XComponentEditingAttributes attributes;
    f.child->XsetEditingAttributes (&attributes);
    f.child->XsetSizeAndPosition (10, 20, 541, 700);
    ASSERT_EQ (f.child->getBounds(), juce::Rectangle<int> (10, 20, 541, 700));

    const auto t = XTitleBar::XgetTitleBarHeight (QueltaTitleBarTypesGeneric);
    f.parent.XsetSizeAndPosition (0, 0, 400, 381 + t + 4);
    f.child->XupdateMaximumPanelSize();
    EXPECT_EQ (f.child->getWidth(), 396) << "the smaller parent shows what fits";
    EXPECT_EQ (f.child->getHeight(), 381);
    EXPECT_EQ (attributes.editorWidth, 541) << "the page's kept size is not the part its parent has room for";
    EXPECT_EQ (attributes.editorHeight, 700);

    // Moving the fitted page keeps its size too.
    f.child->XtitleDragStartHandler();
    f.child->XtitleDragEventHandler (-10, 0);
    f.child->XtitleDragEndHandler();
    EXPECT_EQ (attributes.editorWidth, 541);

    f.parent.XsetSizeAndPosition (0, 0, 904, 800 + t + 4);
    f.child->XupdateMaximumPanelSize();
    EXPECT_EQ (f.child->getWidth(), 541) << "room again: the page grows back";
    EXPECT_EQ (f.child->getHeight(), 700);

    // Opened again from the stored size into a parent without the room yet: it grows once there is.
    XPanelFixture reopened (QueltaTitleBarTypesGeneric, 396, 381);
    XComponentEditingAttributes stored;
    stored.editorWidth = 541;
    stored.editorHeight = 700;
    reopened.child->XsetSizeAndPosition (0, 0, stored.editorWidth, stored.editorHeight);
    reopened.child->XsetEditingAttributes (&stored);
    EXPECT_EQ (reopened.child->getWidth(), 396);
    reopened.host.setSize (912, 800 + t + 8);
    reopened.parent.XsetSizeAndPosition (0, 0, 904, 800 + t + 4);
    reopened.child->XupdateMaximumPanelSize();
    EXPECT_EQ (reopened.child->getBounds().getWidth(), 541);
    EXPECT_EQ (reopened.child->getBounds().getHeight(), 700);
    EXPECT_EQ (stored.editorWidth, 541);

    // A size the user drags the border to is the one kept from then on.
    f.child->setSize (300, 250);
    EXPECT_EQ (attributes.editorWidth, 300);
    EXPECT_EQ (attributes.editorHeight, 250);
    f.parent.XsetSizeAndPosition (0, 0, 200, 200);
    f.child->XupdateMaximumPanelSize();
    f.parent.XsetSizeAndPosition (0, 0, 904, 800 + t + 4);
    f.child->XupdateMaximumPanelSize();
    EXPECT_EQ (f.child->getWidth(), 300);
    EXPECT_EQ (f.child->getHeight(), 250);
}

TEST (TitleBarPanel, ListenersHearCloseSaveSelectionAndPresets)
{
    XPanelFixture f (QueltaTitleBarTypesGeneric, 600, 400);
    XRecordingPanelListener listener;
    f.child->XaddPanelListener (&listener);
    f.child->XaddPanelListener (&listener);

    f.child->XtitleButtonActionHandler (QueltaTitleBarButtonsClose);
    f.child->XtitleButtonActionHandler (QueltaTitleBarButtonsSave);
    f.child->XdisplaySelectedRequest (nullptr);
    f.child->XdisplayPresetModifiedRequest (7);

    EXPECT_EQ (listener.calls, juce::StringArray ({ "close", "save", "selected", "preset 7" }));
    EXPECT_EQ (listener.last, f.child.get());

    f.child->XsetPanelName ("Schematic");
    EXPECT_EQ (f.child->XgetTitleBar()->XgetTitle(), "Schematic");

    f.child->XtitleSelectedHandler();
    EXPECT_TRUE (f.child->XisSelected());
    f.child->XsetPanelSelected (&f.parent);
    EXPECT_FALSE (f.child->XisSelected());
    EXPECT_FALSE (f.child->XgetTitleBar()->XisSelected());
}
