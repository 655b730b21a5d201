#include "editors/support/XEditorTestSupport.h"

#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/io/XGUIIO.h"
#include "model/core/containers/XUndoableContainer.h"

// Moves, resizes, keys, deletion and reordering of the base editor.

using namespace HVTest;

namespace
{
    class EditorGestures : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            first = xaddDevice (C_genericDevice, 100, 100);
            second = xaddDevice (C_thirdPartyDevice, 400, 300);
            ASSERT_NE (second, nullptr);
            xmakeEditor();
            editor->XaddEditorListener (&panel);
        }

        /** One mouse gesture on the selection: press, drag by the deltas, release. */
        void xgesture (int dx, int dy, int dw = 0, int dh = 0)
        {
            editor->XguiComponentStartMoveResizeRequestHandler();
            editor->XguiComponentDragRequestHandler (dx, dy, dw, dh);
            xflushFilter();
            editor->XguiComponentEndMoveResizeRequestHandler();
        }

        void xselect (std::initializer_list<XConnectivityComponent*> models)
        {
            editor->xdeSelectAll();

            for (auto* model : models)
                editor->XguiComponentMultipleSelectRequestHandler (xtwin (model));
        }

        juce::Point<int> xat (XSizableComponent* model) const { return { model->x, model->y }; }

        XConnectivityComponent* first = nullptr;
        XConnectivityComponent* second = nullptr;
        XRecordingEditorListener panel;
    };
}

TEST_F (EditorGestures, DragDeltasSnapToTheLatticeAndStopAtTheEdges)
{
    // The project is 700 x 700 with these two devices (250 x 120 each): the group spans
    // x 100..650, y 100..420.
    struct Case { const char* name; int dx, dy; juce::Point<int> first; };
    const Case cases[] = {
        { "-15 becomes -10", -15, 0, { 90, 100 } },
        { "1 to 9 pixels move nothing", 9, -9, { 100, 100 } },
        { "the left edge stops the group at 0", -250, 0, { 0, 100 } },
        { "the top edge stops it at 0", 0, -130, { 100, 0 } },
        { "the right edge stops it on the edge", 200, 0, { 150, 100 } },
        { "the bottom edge likewise", 0, 500, { 100, 380 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        first->x = 100; first->y = 100;
        second->x = 400; second->y = 300;
        xtwin (first)->XobtainDataFromModel();
        xtwin (second)->XobtainDataFromModel();
        project->containerWidth = project->containerHeight = 700;
        xselect ({ first, second });
        xgesture (c.dx, c.dy);
        EXPECT_EQ (xat (first), c.first);
    }
}

TEST_F (EditorGestures, TheShrinkLimitWinsOverTheDragAndGrowthStopsAtTheRightEdge)
{
    xselect ({ first });
    const auto minimum = xtwin (first)->minimumWidth;
    xgesture (0, 0, -1000, 0);
    EXPECT_EQ (first->width, minimum) << "the shrink limit wins";

    project->containerWidth = 400;
    first->width = 250;
    xtwin (first)->XobtainDataFromModel();
    xgesture (0, 0, 600, 0);
    EXPECT_EQ (first->x + first->width, 400) << "a resize in place stops at the right edge";
}

TEST_F (EditorGestures, APressWithoutMovementRecordsNoUndoAndAGestureIsOneStep)
{
    xselect ({ first, second });
    const auto before = project->XgetUndoBufferSize();

    editor->XguiComponentStartMoveResizeRequestHandler();
    editor->XguiComponentEndMoveResizeRequestHandler();
    EXPECT_EQ (project->XgetUndoBufferSize(), before);

    // Several coalesced events of one gesture: one group.
    editor->XguiComponentStartMoveResizeRequestHandler();

    for (int step : { 10, 20, 30, 40 })
    {
        editor->XguiComponentDragRequestHandler (step, step, 0, 0);
        xflushFilter();
    }

    editor->XguiComponentEndMoveResizeRequestHandler();
    EXPECT_EQ (xat (first), juce::Point<int> (140, 140));
    EXPECT_EQ (xat (second), juce::Point<int> (440, 340));

    editor->XperformUndo();
    EXPECT_EQ (xat (first), juce::Point<int> (100, 100));
    EXPECT_EQ (xat (second), juce::Point<int> (400, 300));
}

TEST_F (EditorGestures, AReleaseWhileTheLatestMovementWaitsLandsTheSelectionWhereItWasReleased)
{
    // The filter delivers a drag 40 ms after it came, later on a loaded machine; a release in
    // between applies it rather than dropping it, and the gesture stays one undo group.
    xselect ({ first, second });
    editor->XguiComponentStartMoveResizeRequestHandler();
    editor->XguiComponentDragRequestHandler (40, 20, 0, 0);
    xflushFilter();
    editor->XguiComponentDragRequestHandler (100, 50, 0, 0);
    ASSERT_TRUE (XMouseMoveEventFilter::XgetInstance().XisPending());
    editor->XguiComponentEndMoveResizeRequestHandler();

    EXPECT_EQ (xat (first), juce::Point<int> (200, 150));
    EXPECT_EQ (xat (second), juce::Point<int> (500, 350));
    EXPECT_FALSE (XMouseMoveEventFilter::XgetInstance().XisPending());

    // Released before its first movement was ever delivered: still one group, and undone at once.
    editor->XguiComponentStartMoveResizeRequestHandler();
    editor->XguiComponentDragRequestHandler (-30, 0, 0, 0);
    editor->XguiComponentEndMoveResizeRequestHandler();
    EXPECT_EQ (xat (first), juce::Point<int> (170, 150));
    editor->XperformUndo();
    EXPECT_EQ (xat (first), juce::Point<int> (200, 150));
    editor->XperformUndo();
    EXPECT_EQ (xat (first), juce::Point<int> (100, 100));
    EXPECT_EQ (xat (second), juce::Point<int> (400, 300));
}

TEST_F (EditorGestures, ArrowKeysStepTenPixelsInsideTheContainer)
{
    struct Case { const char* name; int keyCode; juce::Point<int> start, end; };
    const Case cases[] = {
        { "up with the top at 9 does nothing", juce::KeyPress::upKey, { 100, 9 }, { 100, 9 } },
        { "up with the top at 10 moves to 0", juce::KeyPress::upKey, { 100, 10 }, { 100, 0 } },
        { "left with the left at 5 does nothing", juce::KeyPress::leftKey, { 5, 100 }, { 5, 100 } },
        { "left at 20", juce::KeyPress::leftKey, { 20, 100 }, { 10, 100 } },
        { "down", juce::KeyPress::downKey, { 100, 100 }, { 100, 110 } },
        { "right", juce::KeyPress::rightKey, { 100, 100 }, { 110, 100 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        first->x = c.start.x;
        first->y = c.start.y;
        xtwin (first)->XobtainDataFromModel();
        xselect ({ first });
        const auto before = project->XgetUndoBufferSize();
        EXPECT_TRUE (editor->keyPressed (juce::KeyPress (c.keyCode)));
        EXPECT_EQ (xat (first), c.end);
        EXPECT_EQ (project->XgetUndoBufferSize() > before, c.start != c.end) << "one undo group per step that moves";
    }

    // Down stops at the bottom edge of the container.
    const auto nearBottom = project->containerHeight - first->height - 5;
    first->y = nearBottom;
    xtwin (first)->XobtainDataFromModel();
    editor->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (first->y, nearBottom);
}

TEST_F (EditorGestures, WithSimplifyCountThreeFourSelectedMoveAsOutlines)
{
    auto* third = xaddDevice (C_danteDevice, 100, 400);
    auto* fourth = xaddDevice (C_genericDevice, 400, 500);
    XSystemSetting::C_Singleton.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 3;

    xselect ({ first, second, third });
    editor->XguiComponentStartMoveResizeRequestHandler();
    EXPECT_FALSE (editor->simplifiedMove);
    EXPECT_EQ (editor->moveOutlines.size(), 0);
    editor->XguiComponentEndMoveResizeRequestHandler();

    xselect ({ first, second, third, fourth });
    editor->XguiComponentStartMoveResizeRequestHandler();
    EXPECT_TRUE (editor->simplifiedMove);
    EXPECT_EQ (editor->moveOutlines.size(), 4);
    EXPECT_FALSE (xtwin (first)->isVisible()) << "the twins hide behind their outlines";
    editor->XguiComponentDragRequestHandler (20, 10, 0, 0);
    xflushFilter();
    EXPECT_EQ (editor->moveOutlines[0]->getRectangle().topLeft, juce::Point<float> (120.0f, 110.0f));
    EXPECT_EQ (xat (first), juce::Point<int> (120, 110)) << "the models follow every event";
    editor->XguiComponentEndMoveResizeRequestHandler();
    EXPECT_TRUE (xtwin (first)->isVisible());
    EXPECT_EQ (editor->moveOutlines.size(), 0);

    XSystemSetting::C_Singleton.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 0;
    editor->XguiComponentStartMoveResizeRequestHandler();
    EXPECT_FALSE (editor->simplifiedMove) << "0 never simplifies";
    editor->XguiComponentEndMoveResizeRequestHandler();
}

TEST_F (EditorGestures, WireViewsMoveWithTheGestureAndWiresWithASelectedEndFollow)
{
    XLink wireModel, endModel;
    XRecordingLinkView wire (&wireModel), endOnly (&endModel);
    editor->XaddChild (&wire);
    editor->XaddChild (&endOnly);
    xselect ({ first });
    editor->XguiLinkMultipleSelectRequestHandler (&wire);
    editor->XguiLinkStartEndSelectRequestHandler (&endOnly);

    xgesture (20, 0);
    EXPECT_EQ (wire.calls.joinIntoString (","), "select,start,drag 20 0 0 0 1,end");
    EXPECT_EQ (endOnly.calls.joinIntoString (","), "start,refresh,end");

    editor->xdeSelectAll();
    editor->XremoveChild (&wire);
    editor->XremoveChild (&endOnly);
}

TEST_F (EditorGestures, DeleteRemovesWiresThenComponentsInOneUndoGroup)
{
    // Two blocks without registered views get plain twins; a wire joins them.
    auto* source = xaddDevice (C_controlDevice, 100, 400);
    auto* target = xaddDevice (C_controlDevice, 400, 400);
    auto* sourceTwin = xplainTwin (source);
    auto* targetTwin = xplainTwin (target);
    auto* linkModel = dynamic_cast<XLink*> (source->outputPoints[0]->XcreateNewOutputLink (source->componentID, 0,
                                                                                           target->componentID, 0));
    ASSERT_NE (linkModel, nullptr);
    XRecordingLinkView wire (linkModel);
    editor->XaddChild (&wire);

    editor->xdeSelectAll();
    editor->XguiComponentMultipleSelectRequestHandler (sourceTwin);
    editor->XguiComponentMultipleSelectRequestHandler (targetTwin);
    editor->XguiLinkMultipleSelectRequestHandler (&wire);
    const auto sourceID = source->componentID, targetID = target->componentID;
    editor->XguiComponentDeleteRequestHandler();
    editor->XremoveChild (&wire);

    EXPECT_EQ (project->XgetChildComponent (sourceID), nullptr);
    EXPECT_EQ (project->XgetChildComponent (targetID), nullptr);
    EXPECT_TRUE (panel.calls.contains ("removed " + juce::String (sourceID)));
    EXPECT_TRUE (panel.calls.contains ("removed " + juce::String (targetID)));

    // One undo brings back both blocks and the wire between them.
    editor->XperformUndo();
    auto* restoredSource = dynamic_cast<XConnectivityComponent*> (project->XgetChildComponent (sourceID));
    auto* restoredTarget = dynamic_cast<XConnectivityComponent*> (project->XgetChildComponent (targetID));
    ASSERT_NE (restoredSource, nullptr);
    ASSERT_NE (restoredTarget, nullptr);
    EXPECT_EQ (restoredSource->outputPoints[0]->outputLinks.size(), 1);
    EXPECT_NE (restoredTarget->inputPoints[0]->inputLink, nullptr);
}

TEST_F (EditorGestures, DeleteWithOnlyIOPointsSelectedDeletesNothing)
{
    XGUIIO io (first->inputPoints[0]);
    io.XobjectInitialize();
    editor->XguiIOSingleSelectRequestHandler (&io);
    editor->XguiComponentDeleteRequestHandler();
    EXPECT_EQ (project->XgetChildren().size(), 2);
}

TEST_F (EditorGestures, CtrlXCopiesThenDeletesAndThePasteBringsItBack)
{
    xselect ({ first });
    const auto command = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
    editor->keyPressed (juce::KeyPress ('x', command, 0));
    EXPECT_EQ (project->XgetChildren().size(), 1);
    ASSERT_EQ (XBaseEditor::C_globalCopyBuffer.size(), 1);

    editor->keyPressed (juce::KeyPress ('v', command, 0));
    EXPECT_EQ (project->XgetChildren().size(), 2);
}

TEST_F (EditorGestures, SendToBackGivesTheLastSelectedOrderZeroAndBringToFrontPutsItOnTop)
{
    auto* third = xaddDevice (C_danteDevice, 100, 400);
    xselect ({ second, first });
    editor->XguiComponentMoveToBackRequestHandler();
    EXPECT_EQ (first->displayOrder, 0);
    EXPECT_EQ (second->displayOrder, 1);
    EXPECT_EQ (third->displayOrder, 2);
    EXPECT_EQ (editor->getChildComponent (0), xtwin (first));
    EXPECT_TRUE (project->modified);

    xselect ({ first, second });
    editor->XguiComponentMoveToTopRequestHandler();
    EXPECT_EQ (third->displayOrder, 0);
    EXPECT_EQ (first->displayOrder, 1);
    EXPECT_EQ (second->displayOrder, 2);
}

TEST_F (EditorGestures, ReorderRenumbersNegativeOrdersToo)
{
    first->displayOrder = -4;
    second->displayOrder = 9;
    xselect ({ second });
    editor->XguiComponentMoveToBackRequestHandler();
    EXPECT_EQ (second->displayOrder, 0);
    EXPECT_EQ (first->displayOrder, 1);
    EXPECT_EQ (project->highestDisplayOrder, 1);
}

TEST_F (EditorGestures, WhileNotEditingOnlyEscapeActs)
{
    xselect ({ first });
    editor->XsetEditingState (false);

    for (int code : { (int) juce::KeyPress::deleteKey, (int) juce::KeyPress::upKey })
        EXPECT_TRUE (editor->keyPressed (juce::KeyPress (code)));

    EXPECT_EQ (project->XgetChildren().size(), 2);
    EXPECT_EQ (xat (first), juce::Point<int> (100, 100));
    EXPECT_EQ (editor->selectedComponents.size(), 1);

    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (editor->selectedComponents.isEmpty());
}
