#include <gtest/gtest.h>

#include "editors/pages/XPageSelectionDisplay.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/containers/XContainerTestSupport.h"

// The page list beside a multi-page editor: pages by display order, the buttons, minimising
// and the width limits of the right edge.

namespace
{
    struct XRecordingPages : public XPageSelectionDisplayListener, public XTopLevelPanelResizeListener
    {
        void XpageSelected (int row, void*) override    { calls.add ("selected " + juce::String (row)); }
        void XpageAddRequest() override                 { calls.add ("add"); }
        void XpageRenameRequest() override              { calls.add ("rename"); }
        void XpageDeleteRequest() override              { calls.add ("delete"); }
        void XpageResizeRequest() override              { calls.add ("resize"); }
        void XpageReorder (int index, void*) override   { calls.add ("reorder " + juce::String (index)); }
        void XtopLevelPanelResizedHandler (QueltaTopLevelPanelType type) override { resized.add ((int) type); }

        juce::StringArray calls;
        juce::Array<int> resized;
    };

    class PageSelection : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            display = std::make_unique<XPageSelectionDisplay>();
            display->setSize (140, 200);
            display->XaddPageListener (&recorder);
            display->XaddResizeListener (&recorder);
        }

        /** A named page with that display order, in the container. */
        void xaddPage (const juce::String& name, int order)
        {
            auto* page = new XNamedComponent();
            page->XobjectInitialize();
            page->XsetName (name);
            container.XaddChild (page);
            page->displayOrder = order;
        }

        HVTest::XTestDocument container;
        XRecordingPages recorder;
        std::unique_ptr<XPageSelectionDisplay> display;
    };
}

TEST_F (PageSelection, NoPagesLeaveOnlyAddEnabled)
{
    display->XreConstructPageItems (&container);

    EXPECT_EQ (display->XgetNumPageItems(), 0);
    EXPECT_TRUE (display->addButton.isEnabled());
    EXPECT_FALSE (display->deleteButton.isEnabled());
    EXPECT_FALSE (display->renameButton.isEnabled());
    EXPECT_FALSE (display->resizePanelButton.isEnabled());
}

TEST_F (PageSelection, EveryNamedPageIsListedByDisplayOrderAcrossGaps)
{
    xaddPage ("Third", 3);
    xaddPage ("First", 0);
    xaddPage ("Second", 1);
    display->XreConstructPageItems (&container);

    ASSERT_EQ (display->XgetNumPageItems(), 3);
    EXPECT_EQ (display->XgetPageItem (0)->name, "First");
    EXPECT_EQ (display->XgetPageItem (1)->name, "Second");
    EXPECT_EQ (display->XgetPageItem (2)->name, "Third");
    EXPECT_EQ (display->XgetPageItem (0)->dragType, 10);
    EXPECT_TRUE (display->deleteButton.isEnabled());
}

TEST_F (PageSelection, SelectingAPageTellsOnceAndDeselectingTellsNothing)
{
    xaddPage ("One", 0);
    xaddPage ("Two", 1);
    display->XreConstructPageItems (&container);
    recorder.calls.clear();

    display->XselectPageItem (1);
    EXPECT_EQ (recorder.calls, juce::StringArray ("selected 1"));

    display->XselectPageItem (0);      // deselects page two, selects page one
    EXPECT_EQ (recorder.calls.size(), 2);
    display->XselectPageItem (5);
    EXPECT_EQ (recorder.calls.size(), 2);
}

TEST_F (PageSelection, MinimisingTwiceTellsTheResizeListenersOnce)
{
    recorder.resized.clear();
    display->xminimizePanel (true);
    display->xminimizePanel (true);

    EXPECT_EQ (recorder.resized, juce::Array<int> (2));
    EXPECT_TRUE (display->XisMinimised());
    EXPECT_FALSE (display->addButton.isVisible());
    EXPECT_TRUE (display->restoreButton.isVisible());
    EXPECT_TRUE (display->titleLabel.isVisible());
    EXPECT_FALSE (display->minimiseButton.isVisible());

    display->buttonClicked (&display->restoreButton);
    EXPECT_FALSE (display->XisMinimised());
    EXPECT_EQ (recorder.resized.size(), 2);
}

TEST_F (PageSelection, TheButtonsAskTheListeners)
{
    for (auto* button : std::initializer_list<juce::Button*> { &display->addButton, &display->renameButton,
                                                               &display->deleteButton, &display->resizePanelButton })
        display->buttonClicked (button);

    EXPECT_EQ (recorder.calls.joinIntoString (","), "add,rename,delete,resize");
}

TEST_F (PageSelection, TheWidthStaysBetweenOneHundredAndTwoFifty)
{
    juce::Component parent;
    parent.setSize (1000, 800);
    parent.addAndMakeVisible (*display);

    for (auto [asked, expected] : { std::pair<int, int> { 40, 100 }, { 180, 180 }, { 600, 250 } })
    {
        juce::Rectangle<int> bounds (0, 0, asked, 300);
        display->XgetConstrainer().checkBounds (bounds, display->getBounds(), { 0, 0, 1000, 800 }, false, false, false, true);
        EXPECT_EQ (bounds.getWidth(), expected) << asked;
    }

    parent.removeChildComponent (display.get());
}

TEST_F (PageSelection, OnlyDraggedPagesMayBeDroppedOnTheTree)
{
    auto& root = display->XgetRootItem();

    for (int type = 0; type <= 14; ++type)
    {
        const juce::var description (new XDragAndDropData (type, nullptr));
        EXPECT_EQ (root.isInterestedInDragSource ({ description, nullptr, {} }), type == 10) << type;
    }

    int page = 0;
    const juce::var description (new XDragAndDropData (10, &page));
    root.itemDropped ({ description, nullptr, {} }, 2);
    EXPECT_TRUE (recorder.calls.contains ("reorder 2"));
}
