#pragma once

#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"

namespace HVTest
{
    /**
        A project with a site manager, two Virentol DSP devices with 3rd-party control names
        (three in one module of "DSP A", one in "DSP B") and two project presets, built from the
        embedded definitions.

        The test gets an application data folder of its own: the workbook and compile steps work
        in folders below it, and without one they would share a folder with every other test
        process running at the same time.
    */
    class XTablesFixture : public ::testing::Test
    {
    protected:
        static constexpr int C_dspDevice = 700001;
        static constexpr int C_siteManager = 700070;
        static constexpr int C_gainModule = 5;

        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            savedDataFolder = XSystemSetting::C_Singleton.applicationDataFolder;
            XSystemSetting::C_Singleton.applicationDataFolder = XmakeScratchFolder ("tables-data").getFullPathName();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            project->name = "Site Tables";

            dspA = xaddDSP ("DSP A");
            dspB = xaddDSP ("DSP B");
            ASSERT_NE (dspA, nullptr);
            ASSERT_NE (dspB, nullptr);
            gainA = xaddGain (*dspA);
            gainA2 = xaddGain (*dspA);
            gainB = xaddGain (*dspB);
            ASSERT_NE (gainB, nullptr);

            xname (*dspA, C_keyA1, *gainA, "Main_Gain");
            xname (*dspA, C_keyA2, *gainA, "Main_Mute");
            xname (*dspA, C_keyA3, *gainA, "Main_Level");
            xname (*dspB, C_keyB1, *gainB, "Zone_Gain");

            auto* presets = project->XgetPresetContainer();
            ASSERT_NE (presets, nullptr);
            ASSERT_TRUE (presets->XaddProjectPresetData (0, "Morning", false));
            ASSERT_TRUE (presets->XaddProjectPresetData (1, "Evening", false));

            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) C_siteManager, project.get(), nullptr);
            site = dynamic_cast<XVirentolSMDevice*> (object);
            ASSERT_NE (site, nullptr);
            ASSERT_TRUE (site->XcreateDefaultChild());
            project->XaddChild (site);
            site->XsetName ("Site");

            // Apart on the drawing, so that a script can reach each block.
            const struct { XDevoziBaseDevice* device; int x, y; } places[] = { { dspA, 40, 40 }, { dspB, 340, 40 }, { site, 40, 300 } };
            for (auto& p : places)
            {
                p.device->x = p.x;
                p.device->y = p.y;
            }
        }

        void TearDown() override
        {
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
            XSystemSetting::C_Singleton.applicationDataFolder = savedDataFolder;
        }

        XVirentolDSPDevice* xaddDSP (const juce::String& name)
        {
            auto* created = dynamic_cast<XVirentolDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) C_dspDevice, project.get(), nullptr));

            if (created == nullptr)
                return nullptr;

            EXPECT_TRUE (created->XcreateDefaultChild());
            project->XaddChild (created);
            created->XsetName (name);
            return created;
        }

        XDSPCompilableComponent* xaddGain (XVirentolDSPDevice& device)
        {
            auto* schematic = device.XgetSchematic();
            auto* gain = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_gainModule, schematic, nullptr));

            if (gain == nullptr)
                return nullptr;

            gain->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (gain);
            return gain;
        }

        static void xname (XVirentolDSPDevice& device, int key, XDSPCompilableComponent& module, const juce::String& name)
        {
            juce::String text (name);
            EXPECT_TRUE (device.Xset3rdPartyControlConfig (key, module.componentID, text)) << name;
        }

        XSchematicContainer* xschematic (XVirentolDSPDevice& device) { return device.XgetSchematic(); }

        XProjectScheduleContainer* xschedule() const
        {
            for (auto* child : site->XgetChildren())
                if (auto* schedule = dynamic_cast<XProjectScheduleContainer*> (child))
                    return schedule;

            return nullptr;
        }

        XProjectThirdPartyControlContainer* xthirdParty() const
        {
            for (auto* child : site->XgetChildren())
                if (auto* list = dynamic_cast<XProjectThirdPartyControlContainer*> (child))
                    return list;

            return nullptr;
        }

        // Channel 0 parameters 1 and 2, channel 1 parameter 1 (module type 0).
        static constexpr int C_keyA1 = 0x00000001;
        static constexpr int C_keyA2 = 0x00000002;
        static constexpr int C_keyA3 = 0x00010001;
        static constexpr int C_keyB1 = 0x00000001;

        std::unique_ptr<XProjectContainer> project;
        XVirentolDSPDevice* dspA = nullptr;
        XVirentolDSPDevice* dspB = nullptr;
        XDSPCompilableComponent* gainA = nullptr;
        XDSPCompilableComponent* gainA2 = nullptr;
        XDSPCompilableComponent* gainB = nullptr;
        XVirentolSMDevice* site = nullptr;
        juce::String savedDataFolder;
    };
}
