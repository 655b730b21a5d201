#pragma once

#include <gtest/gtest.h>

#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"

namespace HVTest
{
    /** Files the definitions of tests/editors/data/palette_definitions.xml into an otherwise
        empty catalogue (devices, DSP modules, Lua drivers: the first ready, the second being
        installed, the third known but not installed) and empties it again afterwards. The
        settings the palette reads are set to a known state and restored. */
    struct XPaletteTestLibraries
    {
        XPaletteTestLibraries()
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            auto& settings = XSystemSetting::C_Singleton;
            savedSettings = { settings.SYSTEM_VIRENTOL_BRAND_TREE, settings.SYSTEM_VIRENTOL_TYPE_TREE, settings.DSP_TREE,
                              settings.CONTROL_TREE, settings.CTL_TREE };
            savedRegion = settings.REGION;
            savedSuperUser = settings.SUPER_USER;
            savedBrand = XOem::C_CurrentOEM;
            for (auto* s : { &settings.SYSTEM_VIRENTOL_BRAND_TREE, &settings.SYSTEM_VIRENTOL_TYPE_TREE, &settings.DSP_TREE,
                             &settings.CONTROL_TREE, &settings.CTL_TREE })
                s->clear();
            settings.REGION = 0;
            settings.SUPER_USER = false;
            XOem::C_CurrentOEM = (QueltaOemID) 0;

            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (std::make_unique<XLuaDeviceDriverDefinitionLibrary>());

            const auto file = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", "."))
                                  .getChildFile ("tests/editors/data/palette_definitions.xml");
            auto root = juce::parseXML (file);
            loaded = root != nullptr;

            if (root == nullptr)
                return;

            for (auto* section : root->getChildIterator())
            {
                for (auto* element : section->getChildWithTagNameIterator ("DEFINITION"))
                {
                    std::unique_ptr<XObjectDefinition> definition;

                    if (section->hasTagName ("DEVICES"))
                        definition = std::make_unique<XDevoziDeviceDefinition>();
                    else if (section->hasTagName ("DSP"))
                        definition = std::make_unique<XDSPModuleDefinition>();
                    else
                        definition = std::make_unique<XLuaDeviceDriverDefinition>();

                    loaded = definition->XloadXML (element) != 0 && XDefinitionLibraryManager::XaddDefinition (std::move (definition)) && loaded;
                }
            }

            if (auto* library = XDefinitionLibraryManager::XgetLuaDeviceDriverLibrary())
            {
                auto driver = [library] (unsigned int id) { return dynamic_cast<XLuaDeviceDriverDefinition*> (library->XgetDefinition (id)); };

                if (auto* ready = driver (4500001))   { ready->installed = true; ready->loading = false; }
                if (auto* loading = driver (4500002)) { loading->installed = true; loading->loading = true; }
                if (auto* missing = driver (4500003)) { missing->installed = false; missing->loading = false; }
            }
        }

        ~XPaletteTestLibraries()
        {
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
            auto& settings = XSystemSetting::C_Singleton;
            settings.SYSTEM_VIRENTOL_BRAND_TREE = savedSettings[0];
            settings.SYSTEM_VIRENTOL_TYPE_TREE = savedSettings[1];
            settings.DSP_TREE = savedSettings[2];
            settings.CONTROL_TREE = savedSettings[3];
            settings.CTL_TREE = savedSettings[4];
            settings.REGION = savedRegion;
            settings.SUPER_USER = savedSuperUser;
            XOem::C_CurrentOEM = savedBrand;
        }

        bool loaded = false;
        juce::StringArray savedSettings;
        int savedRegion = 0;
        bool savedSuperUser = false;
        QueltaOemID savedBrand {};
    };
}
