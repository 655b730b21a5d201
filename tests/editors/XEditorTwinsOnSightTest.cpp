#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "editors/base/XBaseEditor.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/containers/XUndoableContainer.h"
#include "editors/support/XEditorTestSupport.h"

// Twins built on sight: a grid of wired blocks, shown by an editor that builds everything at
// once and by one that builds what an area shows, more areas later, then the rest.

namespace
{
    constexpr int C_rows = 4, C_columns = 6;
    constexpr int C_stepX = 400, C_stepY = 300;

    /** The grid: every block wired to its right neighbour; one unrouted wire from the far corner
        back to the first block; one routed wire along the bottom row whose bends pass the top. */
    struct XWiredGrid
    {
        XWiredGrid()
        {
            for (int row = 0; row < C_rows; ++row)
                for (int column = 0; column < C_columns; ++column)
                    blocks[{ row, column }] = xaddBlock (column * C_stepX, row * C_stepY);

            for (int row = 0; row < C_rows; ++row)
                for (int column = 0; column + 1 < C_columns; ++column)
                    xwire (at (row, column), 0, at (row, column + 1), 0);

            xwire (at (C_rows - 1, C_columns - 1), 1, at (0, 0), 1);

            auto* routed = xwire (at (C_rows - 1, 1), 1, at (C_rows - 1, 3), 1);
            routed->routeType = 2;
            routed->bendCount = XLink::XgetBendCountForRouteType (2);
            routed->bendsDefined = true;
            routed->startX = at (C_rows - 1, 1)->x + 100;
            routed->startY = at (C_rows - 1, 1)->y + 20;
            routed->endX = at (C_rows - 1, 3)->x;
            routed->endY = at (C_rows - 1, 3)->y + 20;
            routed->bendX[0] = routed->startX + 20;
            routed->bendY[0] = 150;
            routed->bendX[1] = routed->endX - 20;
            routed->bendY[1] = 150;
        }

        ~XWiredGrid() { container.XclearContainer(); }

        XConnectivityComponent* at (int row, int column) { return blocks[{ row, column }]; }

        XConnectivityComponent* xaddBlock (int bx, int by) { return HVTest::xaddPlainBlock (container, bx, by, 2, 2); }

        XLink* xwire (XConnectivityComponent* from, int output, XConnectivityComponent* to, int input)
        {
            auto* link = dynamic_cast<XLink*> (from->outputPoints[output]->XcreateNewOutputLink (from->componentID, output,
                                                                                                 to->componentID, input));
            EXPECT_NE (link, nullptr);
            return link;
        }

        XUndoableContainer container;
        std::map<std::pair<int, int>, XConnectivityComponent*> blocks;
    };

    juce::Array<XGUILink*> xwiresOf (const XBaseEditor& editor)
    {
        juce::Array<XGUILink*> wires;

        for (int i = 0; i < editor.getNumChildComponents(); ++i)
            if (auto* wire = dynamic_cast<XGUILink*> (editor.getChildComponent (i)))
                wires.add (wire);

        return wires;
    }

    /** The blocks as the toolkit stacks them, as (row, column) of the grid. */
    std::vector<std::pair<int, int>> xstackOf (const XBaseEditor& editor, XWiredGrid& grid)
    {
        std::vector<std::pair<int, int>> stack;

        for (int i = 0; i < editor.getNumChildComponents(); ++i)
            if (auto* block = dynamic_cast<XGUIConnectivityComponent*> (editor.getChildComponent (i)))
                for (auto& [place, model] : grid.blocks)
                    if (block->model == model)
                        stack.push_back (place);

        return stack;
    }

    /** What a wire view shows, in grid places and canvas coordinates. */
    juce::String xdescribe (const XGUILink& wire)
    {
        juce::String text;
        text << (int) wire.sourceComponentID << ">" << (int) wire.destComponentID << " whole " << (int) (wire.destBlock != nullptr)
             << " " << wire.startX << "," << wire.startY << "-" << wire.endX << "," << wire.endY << " corners";

        for (int i = 0; i < wire.cornerCount; ++i)
            text << " " << wire.cornerX[(size_t) i] << "," << wire.cornerY[(size_t) i];

        return text << " bounds " << wire.getBounds().toString();
    }

    juce::StringArray xdescribeWires (const XBaseEditor& editor)
    {
        juce::StringArray lines;

        for (auto* wire : xwiresOf (editor))
            lines.add (xdescribe (*wire));

        lines.sort (false);
        return lines;
    }

    class EditorTwinsOnSight : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            full = std::make_unique<XBaseEditor> (&fullGrid.container);
            full->XinstantiateContainerGUIComponent();

            onSight = std::make_unique<XBaseEditor> (&sightGrid.container);
            onSight->XsetBuildTwinsOnSight (true);
            onSight->XinstantiateContainerGUIComponent();
        }

        void TearDown() override
        {
            full.reset();
            onSight.reset();
        }

        bool xbuilt (int row, int column)
        {
            for (auto* child : onSight->XgetChildren())
                if (auto* twin = dynamic_cast<XGUIComponent*> (child); twin != nullptr && twin->model == sightGrid.at (row, column))
                    return true;

            return false;
        }

        XWiredGrid fullGrid, sightGrid;
        std::unique_ptr<XBaseEditor> full, onSight;
    };
}

TEST_F (EditorTwinsOnSight, OnlyWhatTheAreaShowsAndBothEndsOfTheWiresAcrossItAreBuilt)
{
    EXPECT_TRUE (onSight->XgetChildren().isEmpty()) << "nothing is built before an area is shown";
    EXPECT_TRUE (onSight->XhasWaitingTwins());

    onSight->XbuildTwinsIn ({ 0, 0, 500, 400 });

    EXPECT_TRUE (xbuilt (0, 0) && xbuilt (0, 1) && xbuilt (1, 0) && xbuilt (1, 1)) << "the blocks in sight";
    EXPECT_TRUE (xbuilt (0, 2) && xbuilt (1, 2)) << "the far ends of wires leaving the area";
    EXPECT_TRUE (xbuilt (C_rows - 1, C_columns - 1)) << "the far corner's wire ends in the area";
    EXPECT_TRUE (xbuilt (C_rows - 1, 1) && xbuilt (C_rows - 1, 3)) << "a routed wire between far blocks crosses the area";
    EXPECT_FALSE (xbuilt (2, 4) || xbuilt (0, 5) || xbuilt (C_rows - 1, 2)) << "blocks far away wait";
    EXPECT_TRUE (onSight->XhasWaitingTwins());

    // Every wire that reaches a block in sight is whole.
    for (auto* wire : xwiresOf (*onSight))
        if (wire->destComponentID == sightGrid.at (0, 0)->componentID || wire->sourceComponentID == sightGrid.at (0, 0)->componentID
            || wire->sourceComponentID == sightGrid.at (0, 1)->componentID)
            EXPECT_NE (wire->destBlock, nullptr) << xdescribe (*wire);
}

TEST_F (EditorTwinsOnSight, TwinsBuiltLaterStandAndAreWiredAsTheFullBuildHasThem)
{
    onSight->XbuildTwinsIn ({ 0, 0, 500, 400 });
    onSight->XbuildTwinsIn ({ 1600, 600, 400, 300 });
    onSight->XcompleteTwins();

    EXPECT_FALSE (onSight->XhasWaitingTwins());
    EXPECT_EQ (onSight->XgetChildren().size(), C_rows * C_columns);
    EXPECT_EQ (xstackOf (*onSight, sightGrid), xstackOf (*full, fullGrid)) << "the blocks stack in display order";

    // Every block lies below every wire, as in the full build.
    int lastBlock = -1, firstWire = onSight->getNumChildComponents();

    for (int i = 0; i < onSight->getNumChildComponents(); ++i)
    {
        if (dynamic_cast<XGUILink*> (onSight->getChildComponent (i)) != nullptr)
            firstWire = juce::jmin (firstWire, i);
        else if (dynamic_cast<XGUIConnectivityComponent*> (onSight->getChildComponent (i)) != nullptr)
            lastBlock = i;
    }

    EXPECT_LT (lastBlock, firstWire);

    // The same wires, each whole, on the same routes (a wire built before its far end was
    // connected and routed again when that end came).
    EXPECT_EQ (xwiresOf (*onSight).size(), C_rows * (C_columns - 1) + 2);
    EXPECT_EQ (xdescribeWires (*onSight), xdescribeWires (*full));

    for (auto* wire : xwiresOf (*onSight))
        EXPECT_NE (wire->destBlock, nullptr);

    // And the models hold the same routes (the router writes the routes it makes).
    for (auto& [place, block] : sightGrid.blocks)
    {
        auto* other = fullGrid.at (place.first, place.second);

        for (int p = 0; p < block->outputPoints.size(); ++p)
        {
            for (int l = 0; l < block->outputPoints[p]->outputLinks.size(); ++l)
            {
                auto* a = dynamic_cast<XLink*> (block->outputPoints[p]->outputLinks[l]);
                auto* b = dynamic_cast<XLink*> (other->outputPoints[p]->outputLinks[l]);
                ASSERT_NE (a, nullptr);
                ASSERT_NE (b, nullptr);
                EXPECT_EQ (std::make_tuple (a->routeType, a->startX, a->startY, a->endX, a->endY),
                           std::make_tuple (b->routeType, b->startX, b->startY, b->endX, b->endY));
            }
        }
    }
}

TEST (EditorTwinsOnSightNeeds, WhatNeedsEveryTwinBuildsTheWaitingOnes)
{
    XGUIConstant::XinitializeConstant();

    struct Case
    {
        const char* what;
        std::function<void (XWiredGrid&, XBaseEditor&)> act;
        int twinsAfter;
    };

    const Case cases[] = {
        { "a look-up of a waiting twin", [] (XWiredGrid& g, XBaseEditor& e) { e.XgetTwinOf (g.at (2, 4)->componentID); }, 24 },
        { "a change of mode", [] (XWiredGrid&, XBaseEditor& e) { e.XsetGUIContainerMode (QueltaGUIOperatingModeControl); }, 24 },
        { "a new child", [] (XWiredGrid& g, XBaseEditor&) { g.xaddBlock (100, 1300); }, 25 },
        { "a removed child", [] (XWiredGrid& g, XBaseEditor&) { g.container.XremoveChild (g.at (2, 4)); }, 23 },
        { "an undo group", [] (XWiredGrid&, XBaseEditor& e) { e.XcontainerUndoOperationStart(); }, 24 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        XWiredGrid grid;
        XBaseEditor editor (&grid.container);
        editor.XsetBuildTwinsOnSight (true);
        editor.XinstantiateContainerGUIComponent();
        editor.XbuildTwinsIn ({ 0, 0, 500, 400 });
        ASSERT_TRUE (editor.XhasWaitingTwins());
        const auto wiresBefore = xwiresOf (editor).size();

        c.act (grid, editor);

        EXPECT_FALSE (editor.XhasWaitingTwins());
        EXPECT_EQ (editor.XgetChildren().size(), c.twinsAfter);
        EXPECT_GT (xwiresOf (editor).size(), wiresBefore);
    }
}

TEST_F (EditorTwinsOnSight, ALookUpOfABuiltTwinOrAnAreaAlreadyBuiltBuildsNothingMore)
{
    onSight->XbuildTwinsIn ({ 0, 0, 500, 400 });
    const auto built = onSight->XgetChildren().size();

    EXPECT_NE (onSight->XgetTwinOf (sightGrid.at (0, 0)->componentID), nullptr);
    onSight->XbuildTwinsIn ({ 0, 0, 500, 400 });
    EXPECT_EQ (onSight->XgetChildren().size(), built);
    EXPECT_TRUE (onSight->XhasWaitingTwins());

    // Another area builds its own.
    onSight->XbuildTwinsIn ({ 1600, 600, 10, 10 });
    EXPECT_GT (onSight->XgetChildren().size(), built);
}

TEST (EditorTwinsOnSightHook, EveryTwinBuiltOnSightIsHandedToTheEditorOnceWithItsWiresConnected)
{
    // The editor applies its highlights to the twins built late through this hook.
    struct XRecordingEditor : public XBaseEditor
    {
        using XBaseEditor::XBaseEditor;

        void xtwinBuiltOnSight (XGUIComponent& twin) override
        {
            XBaseEditor::xtwinBuiltOnSight (twin);
            late.add (&twin);

            if (auto* block = dynamic_cast<XGUIConnectivityComponent*> (&twin))
                for (auto* point : block->outputViews)
                    for (auto* wire : point->outputLinks)
                        if (auto* view = dynamic_cast<XGUILink*> (wire))
                            sourcesSet += view->sourceBlock == block ? 1 : 0;
        }

        juce::Array<XGUIComponent*> late;
        int sourcesSet = 0;
    };

    XGUIConstant::XinitializeConstant();
    XWiredGrid grid;
    XRecordingEditor editor (&grid.container);
    editor.XinstantiateContainerGUIComponent();
    EXPECT_TRUE (editor.late.isEmpty()) << "a full build hands nothing over";

    XWiredGrid sightGrid;
    XRecordingEditor onSight (&sightGrid.container);
    onSight.XsetBuildTwinsOnSight (true);
    onSight.XinstantiateContainerGUIComponent();
    onSight.XbuildTwinsIn ({ 0, 0, 500, 400 });
    EXPECT_EQ (onSight.late.size(), onSight.XgetChildren().size());
    onSight.XcompleteTwins();
    EXPECT_EQ (onSight.late.size(), C_rows * C_columns);
    EXPECT_EQ (onSight.sourcesSet, C_rows * (C_columns - 1) + 2) << "each wire leaves its block connected";

    const std::set<XGUIComponent*> distinct (onSight.late.begin(), onSight.late.end());
    EXPECT_EQ ((int) distinct.size(), onSight.late.size()) << "each twin once";
}
