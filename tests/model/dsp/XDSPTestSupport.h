#pragma once

#include <gtest/gtest.h>

#include "model/dsp/modules/XDSPActionTriggerCompilableComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "foundation/XSystemSetting.h"
#include "model/core/containers/XContainerTestSupport.h"
#include "../core/connectivity/XConnectivityTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"

namespace HVTest
{
    /** A module definition loaded from XML text and added to the catalogue. */
    inline XDSPModuleDefinition* XaddModuleDefinition (const juce::String& xml)
    {
        return XaddDefinition<XDSPModuleDefinition> (xml);
    }

    /** A parameter element of a module definition. */
    inline juce::String Xparameter (int id, const juce::String& policy, const juce::String& extra = {}, int moduleType = 3)
    {
        return "<DSP_PARAMETER ID=\"" + juce::String (id) + "\" NAME=\"P" + juce::String (id) + "\" MODTYPE=\""
               + juce::String (moduleType) + "\" DUPLICATE_POLICY=\""
               + policy + "\" " + extra + "/>";
    }

    /** A module definition with one audio input and one audio output per group and the given
        parameters. */
    inline XDSPModuleDefinition* XaddModule (int id, const juce::String& name, const juce::String& parameters,
                                             const juce::String& attributes = {})
    {
        return XaddModuleDefinition ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"" + name + "\" " + attributes + ">"
                                     "<IO G_1_T_0_IN=\"1\" G_1_T_0_IN_0=\"In\" G_1_T_0_OUT=\"1\" G_1_T_0_OUT_0=\"Out\""
                                     " IN_1_TO_64=\"TRUE\"/>"
                                     + parameters + "</DEFINITION>");
    }

    /**
        Empties the catalogue, the proxy registry and the copy buffer around each test and gives
        it a document to hold modules (the schematic document comes later).
    */
    class XDSPFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XDefinitionLibraryManager::XcleanupLibraries();
            XCompilableComponent::C_globalModuleParamCopyBuffer.XclearValues();
            XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName.clear();
        }

        void TearDown() override
        {
            document.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** A module made by the factory for the object type, built from its definition and
            added to the document. */
        template <typename ModuleType = XDSPCompilableComponent>
        ModuleType* Xcreate (int objectID, const juce::String& moduleName = {})
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) objectID, document.get(), nullptr);
            auto* module = dynamic_cast<ModuleType*> (object);

            if (module == nullptr)
            {
                ADD_FAILURE() << "factory did not make the module class for " << objectID;
                delete object;
                return nullptr;
            }

            if (moduleName.isNotEmpty())
                module->XsetName (moduleName);

            // As a drop from the palette does: the points and values come from the definition.
            module->XreConstructIOPointsFromDefinition();
            document->XaddChild (module);
            return module;
        }

        std::unique_ptr<XTestDocument> document = std::make_unique<XTestDocument>();
    };

    /** The embedded definition catalogue around each test, with the data folder start-up
        makes known (for tests of templates, card modules and AW DSP modules). */
    class XEmbeddedCatalogueFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Its answer says whether the data folder was new: true only for a process's first test.
            XSystemSetting::XinitializeApplication();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        void TearDown() override
        {
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }
    };

    /** What a module writes as its element. */
    inline std::string XwriteModule (XBaseObject& module, bool withValues = true)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (module.XupdateXML (&stream, withValues, false, false));
        return XwrittenBytes (stream);
    }
}
