#include <gtest/gtest.h>

#include <tuple>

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

// The base editor with the canvas's own views: plain blocks with points and a wire view made
// by the source point, hosted by the editor.

namespace
{
    class EditorWires : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            source = xaddBlock (100, 100, 0, 1);
            target = xaddBlock (400, 100, 1, 0);
            link = dynamic_cast<XLink*> (source->outputPoints[0]->XcreateNewOutputLink (source->componentID, 0, target->componentID, 0));
            ASSERT_NE (link, nullptr);
            editor = std::make_unique<XBaseEditor> (&container);
            editor->XinstantiateContainerGUIComponent();
        }

        void TearDown() override
        {
            editor.reset();
            container.XclearContainer();
        }

        XConnectivityComponent* xaddBlock (int bx, int by, int inputs, int outputs)
        {
            return HVTest::xaddPlainBlock (container, bx, by, inputs, outputs);
        }

        juce::Array<XGUILink*> xwires() const
        {
            juce::Array<XGUILink*> wires;

            for (int i = 0; i < editor->getNumChildComponents(); ++i)
                if (auto* wire = dynamic_cast<XGUILink*> (editor->getChildComponent (i)))
                    wires.add (wire);

            return wires;
        }

        XUndoableContainer container;
        XConnectivityComponent* source = nullptr;
        XConnectivityComponent* target = nullptr;
        XLink* link = nullptr;
        std::unique_ptr<XBaseEditor> editor;
    };
}

TEST_F (EditorWires, TheSourcePointsWireIsShownOnTheEditorAndFollowsAMovedBlock)
{
    ASSERT_EQ (xwires().size(), 1);
    auto* wire = xwires()[0];
    EXPECT_EQ (XSelectableDisplay::XasLinkView (wire), wire);
    EXPECT_EQ (editor->XgetChildren().size(), 2) << "wires are not kept in the own container";
    EXPECT_EQ (editor->XgetChildComponent (source->componentID)->model, source);

    // The block selected with its points: its wire has a selected end and follows the move.
    editor->XguiComponentSingleSelectRequestHandler (editor->XgetChildComponent (source->componentID));
    const auto startBefore = wire->startY;
    editor->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (source->y, 110);

    EXPECT_TRUE (editor->linkEndSelection.contains (wire)) << "the selected block's point marks the wire's end";
    EXPECT_EQ (wire->startY, startBefore + 10) << "the wire's start follows the block";
}

TEST_F (EditorWires, BlocksBuiltWithTheEditorLieBelowEveryWireInTheirDisplayOrder)
{
    // The wires come with their source blocks, before the blocks after them; still every block
    // is painted below every wire, and the blocks keep the order of the model.
    auto* third = xaddBlock (700, 100, 1, 0);
    ASSERT_EQ (third->inputPoints.size(), 1);
    ASSERT_NE (source->outputPoints[0]->XcreateNewOutputLink (source->componentID, 0, third->componentID, 0), nullptr);
    editor = std::make_unique<XBaseEditor> (&container);
    editor->XinstantiateContainerGUIComponent();
    ASSERT_EQ (xwires().size(), 2);

    juce::Array<int> blocks, wires;

    for (int i = 0; i < editor->getNumChildComponents(); ++i)
    {
        auto* child = editor->getChildComponent (i);
        (dynamic_cast<XGUILink*> (child) != nullptr ? wires : blocks).add (i);
    }

    ASSERT_EQ (blocks.size(), 3);
    EXPECT_LT (blocks.getLast(), wires.getFirst());
    EXPECT_EQ (editor->getChildComponent (blocks[0]), dynamic_cast<juce::Component*> (editor->XgetChildComponent (source->componentID)));
    EXPECT_EQ (editor->getChildComponent (blocks[1]), dynamic_cast<juce::Component*> (editor->XgetChildComponent (target->componentID)));
    EXPECT_EQ (editor->getChildComponent (blocks[2]), dynamic_cast<juce::Component*> (editor->XgetChildComponent (third->componentID)));
}

TEST_F (EditorWires, ASelectedWireIsDeletedAndOneUndoBringsItBack)
{
    auto* wire = xwires()[0];
    editor->XguiLinkSingleSelectRequestHandler (wire);
    EXPECT_EQ (editor->XgetNumSelectedLinks(), 1);
    editor->XguiComponentDeleteRequestHandler();

    EXPECT_TRUE (source->outputPoints[0]->outputLinks.isEmpty());
    EXPECT_EQ (target->inputPoints[0]->inputLink, nullptr);
    EXPECT_EQ (editor->XgetNumSelectedLinks(), 0);
    EXPECT_TRUE (xwires().isEmpty()) << "the point view took its wire off the editor";

    editor->XperformUndo();
    EXPECT_EQ (source->outputPoints[0]->outputLinks.size(), 1);
    EXPECT_EQ (xwires().size(), 1) << "the wire is shown again";
}

TEST_F (EditorWires, AWireBuiltWithItsEditorRunsBetweenItsPointsAsARouteMadeAfterwards)
{
    // The editor routes each wire once, after the views of both its blocks exist: the route must
    // be the one the wire takes when it is routed again with everything in place.
    ASSERT_EQ (xwires().size(), 1);
    auto* wire = xwires()[0];
    const auto built = std::make_tuple (wire->startX, wire->startY, wire->endX, wire->endY);
    const auto builtPath = wire->getPath().getBounds();
    EXPECT_NE (std::get<0> (built), std::get<2> (built)) << "the wire has a start and an end";
    EXPECT_FALSE (wire->getPath().isEmpty()) << "the wire has a path";

    wire->XinstantiateGUIChildObject();
    EXPECT_EQ (std::make_tuple (wire->startX, wire->startY, wire->endX, wire->endY), built);
    EXPECT_EQ (wire->getPath().getBounds(), builtPath);

    // A block added later (not while the editor builds) gets its wire routed at once.
    auto* late = xaddBlock (100, 300, 1, 0);
    auto* lateLink = source->outputPoints[0]->XcreateNewOutputLink (source->componentID, 0, late->componentID, 0);
    ASSERT_NE (lateLink, nullptr);
    editor->XchildAddedHandler (late);
    editor->XgetChildComponent (source->componentID)->XinstantiateGUIChildObject();
    ASSERT_EQ (xwires().size(), 2);

    for (auto* shown : xwires())
        EXPECT_FALSE (shown->getPath().isEmpty());
}

TEST_F (EditorWires, AWiresBoundsEncloseItsStrokeWhereverItsEditorIsPlacedAndPaintingMakesTheOutline)
{
    // A wire's route and stroke are set together; its outline waits for the first paint, and a
    // change of parents does not fit its bounds again: they must enclose the stroke all the same.
    ASSERT_EQ (xwires().size(), 1);
    auto* wire = xwires()[0];
    const auto outline = [wire]
    {
        juce::Path stroked;
        wire->getStrokeType().createStrokedPath (stroked, wire->getPath());
        return stroked.getBounds().getSmallestIntegerContainer();
    };
    const auto encloses = [&] { return wire->getBounds().contains (outline()); };

    EXPECT_GT (wire->getStrokeType().getStrokeThickness(), 0.0f) << "the routed wire is stroked";
    EXPECT_TRUE (wire->getStrokePath().isEmpty()) << "no outline before the wire is painted";
    EXPECT_FALSE (outline().isEmpty());
    EXPECT_TRUE (encloses());
    EXPECT_LE (wire->getWidth(), outline().getWidth() + 12) << "the bounds are the stroke's, not the editor's";

    juce::Component panel;
    panel.setBounds (0, 0, 1200, 900);
    panel.addAndMakeVisible (*editor);
    editor->setBounds (30, 40, 1000, 800);
    EXPECT_TRUE (encloses()) << "the editor placed in a panel";

    editor->XremoveChild (wire);
    EXPECT_EQ (wire->getParentComponent(), nullptr);
    editor->XaddChild (wire);
    EXPECT_TRUE (encloses()) << "the wire taken off its editor and shown again";

    // Painted: the outline is made, once, and is the one the toolkit would stroke.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, wire->getWidth()), juce::jmax (1, wire->getHeight()), true);
    {
        juce::Graphics g (image);
        wire->paintEntireComponent (g, false);
    }
    EXPECT_EQ (wire->getStrokePath().getBounds().getSmallestIntegerContainer(), outline());
    int inked = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            inked += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

    EXPECT_GT (inked, 0) << "the painted wire shows its stroke";

    // Routed again after its block moved: the bounds follow the new stroke, the outline waits
    // for the next paint again.
    const auto before = wire->getBounds();
    editor->XguiComponentSingleSelectRequestHandler (editor->XgetChildComponent (source->componentID));
    editor->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_NE (wire->getBounds(), before);
    EXPECT_TRUE (encloses());
    EXPECT_TRUE (wire->getStrokePath().isEmpty());

    panel.removeChildComponent (editor.get());
}
