#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "app/VOREvozezi.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "foundation/XSystemSetting.h"
#include "model/definitions/XDefinitionLibraryManager.h"

namespace
{
    struct XCountingResizeListener final : XTopLevelPanelResizeListener
    {
        void XtopLevelPanelResizedHandler (QueltaTopLevelPanelType type) override { types.add ((int) type); }
        juce::Array<int> types;
    };

    /** The two side panels, deleted again when the test ends. */
    struct XSidePanelFixture
    {
        XSidePanelFixture()
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            host.setSize (1000, 600);
            host.addAndMakeVisible (XComponentSelectionPanel::XgetInstance());
            host.addAndMakeVisible (XObjectPropertyPanel::XgetInstance());
        }

        ~XSidePanelFixture()
        {
            XComponentSelectionPanel::XdeleteInstance();
            XObjectPropertyPanel::XdeleteInstance();
        }

        XComponentSelectionPanel& palette()   { return XComponentSelectionPanel::XgetInstance(); }
        XObjectPropertyPanel& properties()    { return XObjectPropertyPanel::XgetInstance(); }

        juce::Component host;
    };
}

TEST (SidePanels, MinimisingTwiceTellsTheListenersOnceAndSwapsTheButtons)
{
    XSidePanelFixture f;
    XCountingResizeListener listener;
    f.palette().XaddResizeListener (&listener);

    f.palette().xminimizePanel (true);
    f.palette().xminimizePanel (true);
    EXPECT_EQ (listener.types, juce::Array<int> ({ 0 }));
    EXPECT_FALSE (f.palette().XgetMinimiseButton()->isVisible());
    EXPECT_TRUE (f.palette().XgetRestoreButton()->isVisible());
    EXPECT_TRUE (f.palette().XgetVerticalTitle().isVisible());
    EXPECT_TRUE (f.palette().XgetRestoreStrip().isVisible());

    // A click on the strip restores; so does the restore button.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto& strip = f.palette().XgetRestoreStrip();
    const auto now = juce::Time::getCurrentTime();
    strip.mouseUp (juce::MouseEvent (source, {}, juce::ModifierKeys::leftButtonModifier, 0, 0, 0, 0, 0, &strip, &strip, now, {}, now, 1, false));
    EXPECT_FALSE (f.palette().XisMinimized());

    f.palette().buttonClicked (f.palette().XgetMinimiseButton());
    f.palette().buttonClicked (f.palette().XgetRestoreButton());
    EXPECT_EQ (listener.types, juce::Array<int> ({ 0, 0, 0, 0 }));
    f.palette().XremoveResizeListener (&listener);
}

TEST (SidePanels, TheOnlineNoticeCoversTheBodyOnlyWhileRestored)
{
    XSidePanelFixture f;
    auto& panel = f.properties();

    EXPECT_TRUE (panel.XgetScrollWindow().isVisible());
    panel.XsetOperatingMode (1);
    EXPECT_TRUE (panel.XgetOnlineNotice().isVisible());
    EXPECT_EQ (panel.XgetOnlineNotice().getText(), "Under ONLINE mode\nSelection Not Available");
    EXPECT_FALSE (panel.XgetScrollWindow().isVisible()) << "no rows under the notice";

    panel.xminimizePanel (true);
    EXPECT_FALSE (panel.XgetOnlineNotice().isVisible());
    panel.xminimizePanel (false);
    EXPECT_TRUE (panel.XgetOnlineNotice().isVisible());

    panel.XsetOperatingMode (0);
    EXPECT_TRUE (panel.XgetScrollWindow().isVisible());
    EXPECT_FALSE (panel.XgetOnlineNotice().isVisible());

    f.palette().XsetOperatingMode (1);
    EXPECT_FALSE (f.palette().XgetDisplay()->isVisible()) << "online the palette offers nothing";
    f.palette().XsetOperatingMode (0);
    EXPECT_TRUE (f.palette().XgetDisplay()->isVisible());
    EXPECT_FALSE (f.palette().XgetOnlineNotice().isVisible());
}

TEST (SidePanels, LayoutsFollowTheirTablesAndEveryLayoutIsReported)
{
    XSidePanelFixture f;
    XCountingResizeListener listener;
    f.palette().XaddResizeListener (&listener);
    f.properties().XaddResizeListener (&listener);

    f.palette().setBounds (0, 0, 250, 600);
    EXPECT_EQ (f.palette().XgetDisplay()->getBounds(), juce::Rectangle<int> (0, 20, 250, 580));
    EXPECT_EQ (f.palette().XgetTitleLabel().getBounds(), juce::Rectangle<int> (0, 0, 230, 20));
    EXPECT_EQ (f.palette().XgetMinimiseButton()->getBounds(), juce::Rectangle<int> (230, 0, 20, 20));
    EXPECT_EQ (f.palette().XgetOnlineNotice().getBounds(), juce::Rectangle<int> (0, 20, 247, 580));
    EXPECT_EQ (f.palette().XgetTitleLabel().getText(), "Component Library");

    // The property rows are never laid out narrower than 200 pixels.
    f.properties().setBounds (850, 0, 150, 600);
    EXPECT_EQ (f.properties().XgetScrollWindow().getBounds(), juce::Rectangle<int> (0, 20, 150, 580));
    EXPECT_EQ (f.properties().XgetDisplay().getWidth(), 200);
    EXPECT_EQ (f.properties().XgetTitleLabel().getBounds(), juce::Rectangle<int> (20, 0, 130, 20));
    EXPECT_EQ (f.properties().XgetOnlineNotice().getBounds(), juce::Rectangle<int> (3, 20, 144, 580));

    // Minimised, the vertical title runs up the 20-pixel strip below the buttons.
    f.properties().xminimizePanel (true);
    f.properties().setBounds (980, 0, 20, 600);
    EXPECT_EQ (f.properties().XgetVerticalTitle().getBoundsInParent(), juce::Rectangle<int> (0, 20, 20, 580));

    EXPECT_TRUE (listener.types.contains (0));
    EXPECT_TRUE (listener.types.contains (1));
    f.palette().XremoveResizeListener (&listener);
    f.properties().XremoveResizeListener (&listener);
}

TEST (SidePanels, InnerEdgesDragWithinTheWidthLimits)
{
    XSidePanelFixture f;
    auto& palette = f.palette();
    auto& properties = f.properties();
    palette.setBounds (0, 0, 250, 600);
    properties.setBounds (750, 0, 250, 600);

    EXPECT_EQ (palette.XgetResizeBorder().getBorderThickness(), juce::BorderSize<int> (0, 0, 0, 3));
    EXPECT_EQ (properties.XgetResizeBorder().getBorderThickness(), juce::BorderSize<int> (0, 3, 0, 0));

    struct Case { int requested, expected; };
    const Case cases[] = { { 40, 100 }, { 500, 350 }, { 180, 180 } };

    for (auto& c : cases)
    {
        palette.XgetConstrainer().setBoundsForComponent (&palette, { 0, 0, c.requested, 600 }, false, false, false, true);
        EXPECT_EQ (palette.getWidth(), c.expected) << c.requested;

        properties.XgetConstrainer().setBoundsForComponent (&properties, { 1000 - c.requested, 0, c.requested, 600 },
                                                            false, true, false, false);
        EXPECT_EQ (properties.getWidth(), c.expected) << c.requested;
        EXPECT_EQ (properties.getRight(), 1000) << "the property panel keeps its right edge";
    }
}

TEST (ConsoleSidePanels, StartUpAddsThePanelsAndTheConsoleFollowsTheirWidths)
{
    XSystemSetting::XensureInitialized();
    XSystemSetting::C_Singleton.DISPLAY_STARTUP = false;
    VOREvozezi::XsetInterfaceSource ([] { return juce::StringArray { "10.77.0.1" }; });
    juce::String firstDSPBranch;

    {
        VOREvozezi console;
        console.startNetworkServices = false;
        console.setSize (1000, 600);
        console.XstartStartupEvents();
        console.timerCallback();
        console.timerCallback();
        ASSERT_TRUE (console.XisStartupDone());

        auto* palette = console.XgetPalettePanel();
        auto* properties = console.XgetPropertyPanel();
        ASSERT_NE (palette, nullptr);
        ASSERT_NE (properties, nullptr);
        EXPECT_EQ (palette->getParentComponent(), &console);
        EXPECT_FALSE (palette->isVisible()) << "the network view shows no side panels";
        EXPECT_EQ (palette->getBounds(), juce::Rectangle<int> (0, 0, 250, 600));
        EXPECT_EQ (properties->getBounds(), juce::Rectangle<int> (750, 0, 250, 600));

        // Dragging the palette wider makes the console lay out again with the new width.
        palette->setBounds (0, 0, 300, 600);
        EXPECT_EQ (console.XgetLeftPanelLayoutWidth(), 300);

        // Minimised, the panel gets 20 pixels; a width report while minimised changes nothing.
        properties->xminimizePanel (true);
        EXPECT_EQ (properties->getBounds(), juce::Rectangle<int> (980, 0, 20, 600));
        properties->setBounds (900, 0, 100, 600);
        console.XtopLevelPanelResizedHandler (QueltaTopLevelPanelTypeProperty);
        EXPECT_EQ (console.XgetRightPanelLayoutWidth(), 20);
        properties->xminimizePanel (false);
        EXPECT_EQ (properties->getBounds(), juce::Rectangle<int> (750, 0, 250, 600));

        console.XtopLevelPanelResizedHandler ((QueltaTopLevelPanelType) 2);

        auto* display = palette->XgetDisplay();
        ASSERT_NE (display, nullptr);
        auto* dspRoot = display->XgetTreeRoot (XComponentSelectionDisplay::C_dspTree);
        ASSERT_NE (dspRoot, nullptr);
        ASSERT_GT (dspRoot->getNumSubItems(), 0);
        for (int i = 0; i < dspRoot->getNumSubItems(); ++i)
            dspRoot->getSubItem (i)->setOpen (false);

        dspRoot->getSubItem (0)->setOpen (true);
        firstDSPBranch = "(" + dynamic_cast<XTreeBranchItem*> (dspRoot->getSubItem (0))->name + ")";
    }

    // The teardown deleted both panels and kept the palette's branch states.
    EXPECT_FALSE (XComponentSelectionPanel::XhasInstance());
    EXPECT_FALSE (XObjectPropertyPanel::XhasInstance());
    EXPECT_TRUE (XSystemSetting::C_Singleton.DSP_TREE.contains (firstDSPBranch)) << XSystemSetting::C_Singleton.DSP_TREE;
    XSystemSetting::C_Singleton.DSP_TREE.clear();
    VOREvozezi::XsetInterfaceSource (nullptr);
    XDefinitionLibraryManager::XcleanupLibraries();
}
