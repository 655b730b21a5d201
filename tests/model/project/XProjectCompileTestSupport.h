#pragma once

#include <gtest/gtest.h>

#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/support/XLogCapture.h"
#include "foundation/XSystemSetting.h"

namespace HVTest
{
    /** What one compile answered: the thirteen results of xcompileProject. */
    struct XProjectCompileResult
    {
        bool answer = false;
        juce::Array<XBaseDevice*> devices;
        juce::StringArray deviceNames;
        juce::Array<bool> hasTargets;
        juce::StringArray targetNames;
        juce::Array<bool> targetsOnline;
        juce::Array<bool> secondHasTargets;
        juce::Array<QueltaDSPNetlistModifiedType> modifiedTypes;
        juce::Array<bool> needsPush;
        juce::Array<bool> pushBackup;
        juce::String backupMessage;
        bool backupAllowed = false;
        juce::String message;
        QueltaResultStatus status = QueltaResultStatusOkay;
    };

    /** A file below tests/ of the source tree (HV_TEST_SOURCE_DIR, set by ctest). */
    inline juce::File XgetTestDataFile (const juce::String& relativePath)
    {
        return juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", {}))
            .getChildFile ("tests").getChildFile (relativePath);
    }

    inline XProjectCompileResult XcompileProject (XProjectContainer& project)
    {
        XProjectCompileResult r;
        r.answer = project.xcompileProject (r.devices, r.deviceNames, r.hasTargets, r.targetNames, r.targetsOnline,
                                            r.secondHasTargets, r.modifiedTypes, r.needsPush, r.pushBackup,
                                            r.backupMessage, r.backupAllowed, r.message, r.status);
        return r;
    }

    /**
        A new project over the embedded catalogue, with the data folder (where the compile
        writes) and the log in a scratch folder of the test's own.
    */
    class XProjectCompileFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            log = std::make_unique<XLogCapture> ("project-compile");
            dataFolder = XSystemSetting::XgetApplicationDataFolder();
            project = XnewProject();
            ASSERT_NE (project, nullptr);
        }

        void TearDown() override
        {
            project.reset();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            log.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        static std::unique_ptr<XProjectContainer> XnewProject()
        {
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr));
            auto* project = dynamic_cast<XProjectContainer*> (made.get());

            if (project != nullptr)
                made.release();

            return std::unique_ptr<XProjectContainer> (project);
        }

        /** A device of that type, named and added to the project the way the editor adds one. */
        template <typename DeviceType>
        DeviceType* XaddDevice (int definitionID, const juce::String& name)
        {
            auto* device = new DeviceType (nullptr);
            device->objectID = (QueltaObjectID) definitionID;
            device->parent = project.get();
            device->XobjectInitialize();
            device->XsetName (name);
            project->XaddChild (device);
            return device;
        }

        /** A device as the factory builds it for that definition ID, added to the project. */
        XBaseDevice* XaddFactoryDevice (int definitionID, const juce::String& name)
        {
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, project.get(), nullptr));
            auto* device = dynamic_cast<XBaseDevice*> (made.get());
            auto* named = dynamic_cast<XNamedComponent*> (made.get());

            if (device == nullptr || named == nullptr)
            {
                ADD_FAILURE() << "no device for " << definitionID;
                return nullptr;
            }

            named->XsetName (name);
            project->XaddChild (made.release());
            return device;
        }

        juce::File XschedulerFile() const        { return dataFolder.getChildFile ("systemScheduler.conf"); }
        juce::File XcontrolSchematicFile() const { return dataFolder.getChildFile ("ProjectControlSchematic.xml"); }

        std::unique_ptr<XLogCapture> log;
        juce::File dataFolder;
        std::unique_ptr<XProjectContainer> project;
    };
}
