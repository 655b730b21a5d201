#pragma once

// The system drawing fixture (tests/model/system/data/SystemDrawing.pjxml): a speaker, an
// amplifier, a Dante virtual transmitter and an Ethernet switch; two Dante devices cabled by
// network audio; a patch panel pair carrying one port and one cable of every port kind of the
// system drawing; each drawing item, among them a PNG and a JPEG picture.
//
// Rebuild the file after a change here with
//     HV_REGENERATE_GOLDEN=1 HV_TEST_SOURCE_DIR=$PWD build/bin/model_tests --gtest_filter='SystemDrawingFile.*'
// and review the difference.

#include "model/system/XSystemComponent.h"
#include "model/system/XSystemLinks.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDeviceDanteChannels.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/project/XProjectContainer.h"
#include "HVBinaryData.h"

#include <gtest/gtest.h>

namespace HVTest
{
    struct XSystemDrawingFixture
    {
        /** The port object types of the patch panels, in list order. */
        static constexpr int C_portKinds[] = { 280002, 280003, 280004, 280005, 280007, 280008, 280009,
                                               280010, 280011, 280012, 280020 };

        static XBaseObject* xadd (XProjectContainer& project, int id, const juce::String& name, int x, int y)
        {
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) id, &project, nullptr));
            auto* sizable = dynamic_cast<XSizableComponent*> (made.get());
            EXPECT_NE (sizable, nullptr) << id;

            if (sizable == nullptr)
                return nullptr;

            if (auto* named = dynamic_cast<XNamedComponent*> (sizable))
                named->XsetName (name);

            if (auto* module = dynamic_cast<XConnectivityComponent*> (sizable))
                module->XreConstructIOPointsFromDefinition();

            sizable->x = x;
            sizable->y = y;

            // A dropped component takes its view's size; here a size that shows its ports.
            if (auto* module = dynamic_cast<XSystemComponent*> (sizable))
            {
                module->width = 200;
                module->height = 60 + 10 * juce::jmax (module->numInPoints, module->numOutPoints);
            }

            project.XaddChild (made.release());
            return sizable;
        }

        /** A port of that kind appended to a list of the component. */
        static XSystemIO* xaddPort (XConnectivityComponent& owner, int kind, QueltaIOBehavior direction, const juce::String& label)
        {
            auto port = XBaseObject::XcreateObjectOfClass<XSystemIO> ((QueltaObjectID) kind, &owner, nullptr);
            EXPECT_NE (port, nullptr) << kind;

            if (port == nullptr)
                return nullptr;

            const bool input = direction != QueltaIOBehaviorOutput;
            auto& list = input ? owner.inputPoints : owner.outputPoints;
            auto& count = input ? owner.numInPoints : owner.numOutPoints;
            port->direction = direction;
            port->number = count;
            port->baseLabel = label;
            auto* added = port.release();
            list.add (added);
            ++count;
            return added;
        }

        /** A cable from an output (or in-out) port to an input (or in-out) port, routed with one bend. */
        static XSystemLink* xcable (XConnectivityComponent& from, XIO& source, XConnectivityComponent& to, XIO& dest,
                                    const juce::String& type = {}, const juce::String& id = {})
        {
            const bool inOut = source.direction == QueltaIOBehaviorInOut;
            auto* made = inOut ? source.XcreateNewInputAndOutputSourceLink (from.componentID, source.number, to.componentID, dest.number)
                               : source.XcreateNewOutputLink (from.componentID, source.number, to.componentID, dest.number);
            auto* cable = dynamic_cast<XSystemLink*> (made);
            EXPECT_NE (cable, nullptr) << from.name << " " << source.number;

            if (cable == nullptr)
                return nullptr;

            cable->startX = from.x + from.width;
            cable->startY = from.y + 40 + 10 * source.number;
            cable->endX = to.x;
            cable->endY = to.y + 40 + 10 * dest.number;
            cable->bendCount = 1;
            cable->bendX[0] = (cable->startX + cable->endX) / 2;
            cable->bendY[0] = cable->startY;
            cable->cableType = type;
            cable->cableID = id;
            return cable;
        }

        static juce::MemoryBlock xpng()
        {
            int size = 0;
            auto* data = HVBinaryData::getNamedResource ("Speaker_Symbol_png", size);
            return juce::MemoryBlock (data, (size_t) juce::jmax (0, size));
        }

        static juce::MemoryBlock xjpeg()
        {
            juce::Image picture (juce::Image::RGB, 40, 24, true);

            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 40; ++x)
                    picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 6), (juce::uint8) (y * 10), 160));

            juce::MemoryBlock bytes;
            juce::MemoryOutputStream out (bytes, false);
            juce::JPEGImageFormat format;
            format.setQuality (0.9f);
            EXPECT_TRUE (format.writeImageToStream (picture, out));
            out.flush();
            return bytes;
        }

        /** Builds the fixture in an empty project. */
        static void XbuildSystemDrawing (XProjectContainer& project)
        {
            project.companyName = "Halvern & Sons";
            project.author = "Ann";
            project.projectDescription = "System drawing";
            project.projectID = "1765584000000";

            auto* speaker = dynamic_cast<XSystemComponent*> (xadd (project, 70001, "Speaker", 700, 40));
            auto* amplifier = dynamic_cast<XSystemComponent*> (xadd (project, 70002, "Amplifier", 400, 40));
            auto* transmitter = dynamic_cast<XSystemComponent*> (xadd (project, 70013, "Dante Tx", 100, 300));
            auto* switcher = dynamic_cast<XSystemComponent*> (xadd (project, 78000, "Switch", 700, 300));
            auto* stage = dynamic_cast<XDanteDevice*> (xadd (project, 701002, "Stage", 100, 40));
            auto* foh = dynamic_cast<XDanteDevice*> (xadd (project, 701002, "FOH", 400, 300));
            auto* panelA = dynamic_cast<XSystemComponent*> (xadd (project, 70008, "Patch A", 100, 600));
            auto* panelB = dynamic_cast<XSystemComponent*> (xadd (project, 70008, "Patch B", 500, 600));
            ASSERT_TRUE (speaker && amplifier && transmitter && switcher && stage && foh && panelA && panelB);

            stage->XdeviceDanteNumberIOChangedHandler (4, 4);
            foh->XdeviceDanteNumberIOChangedHandler (4, 4);

            // The patch panels carry one output, one input and one cable of every kind; their
            // ports are their own (not rebuilt from the definition).
            for (auto* panel : { panelA, panelB })
            {
                panel->XdisconnectComponent();
                panel->inputPoints.clear();
                panel->outputPoints.clear();
                panel->numInPoints = panel->numOutPoints = 0;
                panel->chOffsetDone = true;
                panel->height = 170;
                panel->width = 160;
            }

            for (int kind : C_portKinds)
            {
                const auto name = juce::String (kind - 280000);
                auto* out = xaddPort (*panelA, kind, QueltaIOBehaviorOutput, "Out " + name);
                auto* in = xaddPort (*panelB, kind, QueltaIOBehaviorInput, "In " + name);
                ASSERT_TRUE (out != nullptr && in != nullptr);
                xcable (*panelA, *out, *panelB, *in, "T" + name, name);
            }

            // Amplifier to speaker, with every cable text.
            if (auto* cable = xcable (*amplifier, *amplifier->outputPoints[0], *speaker, *speaker->inputPoints[0], "2x2.5", "SP1"))
            {
                cable->cableLength = "12 m";
                cable->cableDescription = "Stage left <main>";
                cable->cableColour = "Red";
            }

            // Network audio: the fourth output of one device, and the transmitter, to the other.
            const auto outputs = XDeviceDanteChannels::XgetNetworkAudioPoints (stage->outputPoints);
            const auto inputs = XDeviceDanteChannels::XgetNetworkAudioPoints (foh->inputPoints);
            ASSERT_TRUE (outputs.size() >= 4 && inputs.size() >= 2);
            outputs[3]->label = "Lectern";
            xcable (*stage, *outputs[3], *foh, *inputs[0], "Cat6", "D1");
            ASSERT_GE (transmitter->numOutPoints, 1);
            xcable (*transmitter, *transmitter->outputPoints[0], *foh, *inputs[1]);

            // The switch's in-out ports: one cable between two of them.
            ASSERT_GE (switcher->numInPoints, 2);
            // Both ends on the switch's left edge, where its two-way ports are drawn.
            if (auto* cable = xcable (*switcher, *switcher->inputPoints[0], *switcher, *switcher->inputPoints[1], "Cat5e"))
                cable->startX = switcher->x;

            // Each drawing item of the system drawing.
            if (auto* label = dynamic_cast<XDrawingLabelComponent*> (xadd (project, 70010, "Label", 100, 820)))
                label->labelText = "Hall \xc3\xa9t\xc3\xa9 & stage";

            xadd (project, 70011, "Rectangle", 300, 820);
            xadd (project, 70016, "Line", 500, 820);
            xadd (project, 70017, "Ellipse", 700, 820);

            if (auto* png = dynamic_cast<XDrawingImageComponent*> (xadd (project, 70015, "Png", 100, 900)))
            {
                png->image.name = "speaker.png";
                png->image.data = xpng();
            }

            if (auto* jpeg = dynamic_cast<XDrawingImageComponent*> (xadd (project, 70015, "Jpeg", 300, 900)))
            {
                jpeg->image.name = "photo.jpg";
                jpeg->image.data = xjpeg();
            }
        }
    };
}
