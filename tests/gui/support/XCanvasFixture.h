#pragma once

#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "gui/support/XCanvasTestHost.h"
#include "gui/support/XTileTestSupport.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/containers/XUndoableContainer.h"

namespace HVTest
{
    /** A block whose loop check follows the model's wires, as the DSP and control-logic
        modules do (the plain connectivity component never finds a loop). */
    class XLoopCheckingBlock : public XConnectivityComponent
    {
    public:
        bool XcheckLinkLoop (XComponent* target, bool, unsigned int stamp) override
        {
            juce::Array<XConnectivityComponent*> pending { this };
            juce::Array<XConnectivityComponent*> seen;

            while (! pending.isEmpty())
            {
                auto* block = pending.removeAndReturn (pending.size() - 1);

                if (seen.contains (block))
                    continue;

                seen.add (block);

                if (block == target)
                    return false;

                for (auto* point : block->outputPoints)
                    if (point != nullptr)
                        for (auto* item : point->outputLinks)
                            if (auto* link = dynamic_cast<XLink*> (item); link != nullptr && link->destComponent != nullptr)
                                pending.add (link->destComponent);
            }

            juce::ignoreUnused (stamp);
            return true;
        }
    };

    /** A schematic of plain blocks with points of one type, shown on the test host. */
    struct XCanvasFixture : public ::testing::Test
    {
        static constexpr auto C_pointViewID = (QueltaObjectID) 500100;
        static constexpr auto C_blockViewID = (QueltaObjectID) 500000;

        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            XGUIIO::C_draggingIO = false;
            XGUIIO::C_draggingPoints.clear();
            XGUIIO::C_draggingDestPoints.clear();
            XGUILink::C_splittingLink = false;
            XGUILink::C_movingSingleCorner = false;
        }

        void TearDown() override
        {
            host.XclearViews();
            XGUIIO::C_draggingPoints.clear();
            XGUIIO::C_draggingDestPoints.clear();
        }

        /** A block at (bx, by) with the given points, given the next component ID. */
        XConnectivityComponent& xaddBlock (int bx, int by, int inputs, int outputs, int type = 0)
        {
            auto* block = new XLoopCheckingBlock();
            block->componentID = (unsigned short) (container.XgetChildren().size() + 1);
            block->guiObjectID = (QueltaObjectID) 500001;     // shown as a plain connectivity block
            block->x = bx;
            block->y = by;
            block->width = 100;
            block->height = juce::jmax (60, 35 + 10 * juce::jmax (inputs, outputs) + 20);

            auto add = [block, type] (bool input, int number)
            {
                auto* point = new XIO();
                point->guiObjectID = C_pointViewID;
                point->direction = input ? QueltaIOBehaviorInput : QueltaIOBehaviorOutput;
                point->pointType = (QueltaIOType) type;
                point->number = number;
                point->parent = block;
                (input ? block->inputPoints : block->outputPoints).add (point);
                (input ? block->numInPoints : block->numOutPoints)++;
            };

            for (int i = 0; i < inputs; ++i)
                add (true, i);

            for (int i = 0; i < outputs; ++i)
                add (false, i);

            container.XaddChild (block);
            block->parent = &container;
            block->XupdateParentContainer (&container);
            return *block;
        }

        void xshow()
        {
            host.XshowContainer (container);
        }

        XGUIConnectivityComponent& xview (XConnectivityComponent& block)
        {
            auto* view = host.XgetBlock (block.componentID);
            jassert (view != nullptr);
            return *view;
        }

        XGUIIO& xout (XConnectivityComponent& block, int i)   { return *xview (block).outputViews[i]; }
        XGUIIO& xin (XConnectivityComponent& block, int i)    { return *xview (block).inputViews[i]; }

        /** Drags the given points (selected on their block) onto the target as the toolkit would:
            collect, accept, drop. Answers whether the target accepted the drag. */
        bool xdrag (juce::Array<XGUIIO*> points, XGUIIO& target)
        {
            host.XclearSelection();

            for (auto* point : points)
                point->XtriggerContainerToggleSelect();

            if (! points.getFirst()->XcollectDraggedPoints())
                return false;

            if (! target.XacceptDraggedPoints())
                return false;

            target.XdropDraggedPoints();
            return true;
        }

        XLink* xlinkAt (XConnectivityComponent& block, int output, int n = 0)
        {
            auto* point = block.outputPoints[output];
            return point != nullptr && n < point->outputLinks.size() ? dynamic_cast<XLink*> (point->outputLinks[n]) : nullptr;
        }

        XGUILink* xwireOf (XLink* link)
        {
            for (auto* wire : host.XgetWires())
                if (wire->model == link)
                    return wire;

            return nullptr;
        }

        XUndoableContainer container;
        XCanvasTestHost host;
        XScriptedMessageBoxes boxes;
    };
}
