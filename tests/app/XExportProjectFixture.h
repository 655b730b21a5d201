#pragma once

// The export fixture (tests/app/data/ExportProject.pjxml): two DSP processors ("Main DSP" with
// five option cards, the two logic cards sharing one order code, "Zone/B" without), a stage box
// cabled to three inputs of a mixer, an amplifier cabled to a speaker with all four cable texts,
// and a spare speaker without connections.
//
// Rebuild the file after a change here with
//     HV_REGENERATE_GOLDEN=1 HV_TEST_SOURCE_DIR=$PWD build/bin/app_tests --gtest_filter='ExportFixture.*'
// and review the difference.

#include "model/project/XProjectCompileTestSupport.h"
#include "model/system/XSystemDrawingFixture.h"
#include "model/core/QueltaPropertyID.h"
#include "model/devices/XBaseDevice.h"

namespace HVTest
{
    struct XExportProjectFixture
    {
        static juce::File XfixtureFile() { return XgetTestDataFile ("app/data/ExportProject.pjxml"); }

        static bool xsetCard (XComponent& device, int slot, const juce::String& card)
        {
            juce::var value (card);
            return device.XupdatePropertyAttributes ((QueltaPropertyID) (QueltaPropertyIDCardSlot1 + slot), value);
        }

        static XConnectivityComponent* xaddDevice (XProjectContainer& project, int id, const juce::String& name, int x, int y)
        {
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) id, &project, nullptr));
            auto* device = dynamic_cast<XConnectivityComponent*> (made.get());
            EXPECT_NE (device, nullptr) << id;

            if (device == nullptr)
                return nullptr;

            if (auto* documents = dynamic_cast<XBaseDevice*> (device))
                documents->XcreateDefaultChild();

            device->XsetName (name);
            device->x = x;
            device->y = y;
            project.XaddChild (made.release());
            return device;
        }

        /** The generic audio component with that many input and output ports. */
        static XSystemComponent* xaddAudioUnit (XProjectContainer& project, const juce::String& name, int inputs, int outputs,
                                                int x, int y)
        {
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) 70008, &project, nullptr));
            auto* unit = dynamic_cast<XSystemComponent*> (made.get());
            EXPECT_NE (unit, nullptr);

            if (unit == nullptr)
                return nullptr;

            unit->numInGroups = inputs;
            unit->numOutGroups = outputs;
            unit->XreConstructIOPointsFromDefinition();
            unit->XsetName (name);
            unit->x = x;
            unit->y = y;
            unit->width = 200;
            unit->height = 100;
            project.XaddChild (made.release());
            return unit;
        }

        /** Builds the fixture in an empty project (definitions loaded). */
        static void XbuildExportProject (XProjectContainer& project)
        {
            project.XsetName ("Export Hall");
            project.companyName = "Halvern & Sons";
            project.author = "Ann <AV>";
            project.projectID = "1765584000000";

            auto* main = xaddDevice (project, 701001, "Main DSP", 100, 40);
            auto* zone = xaddDevice (project, 701001, "Zone/B", 100, 400);
            ASSERT_TRUE (main != nullptr && zone != nullptr);

            ASSERT_TRUE (xsetCard (*main, 0, "Analog Input Card, 2 Channels"));
            ASSERT_TRUE (xsetCard (*main, 1, "Analog Input Card, 2 Channels"));
            ASSERT_TRUE (xsetCard (*main, 2, "Analog Output Card, 2 Channels"));
            ASSERT_TRUE (xsetCard (*main, 3, "Logic Input Card, 4 Channels"));     // two boards, one order code
            ASSERT_TRUE (xsetCard (*main, 4, "Logic Output Card, 4 Channels"));

            auto* stageBox = xaddAudioUnit (project, "Stage Box", 0, 3, 500, 400);
            auto* mixer = xaddAudioUnit (project, "Mixer", 3, 0, 800, 400);
            auto* amplifier = dynamic_cast<XSystemComponent*> (XSystemDrawingFixture::xadd (project, 70002, "Amplifier", 500, 40));
            auto* speaker = dynamic_cast<XSystemComponent*> (XSystemDrawingFixture::xadd (project, 70001, "Speaker", 800, 40));
            auto* spare = dynamic_cast<XSystemComponent*> (XSystemDrawingFixture::xadd (project, 70001, "Spare Speaker", 800, 700));
            ASSERT_TRUE (stageBox != nullptr && mixer != nullptr && amplifier != nullptr && speaker != nullptr && spare != nullptr);

            for (int i = 0; i < 3; ++i)
                ASSERT_NE (XSystemDrawingFixture::xcable (*stageBox, *stageBox->outputPoints[i], *mixer, *mixer->inputPoints[i],
                                                          "XLR", "M" + juce::String (i + 1)), nullptr) << i;

            if (auto* cable = XSystemDrawingFixture::xcable (*amplifier, *amplifier->outputPoints[0], *speaker,
                                                             *speaker->inputPoints[0], "2x2.5", "SP1 & SP2"))
            {
                cable->cableLength = "12 m";
                cable->cableDescription = "Stage left <main>";
            }
        }
    };
}
