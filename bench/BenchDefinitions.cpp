#include <benchmark/benchmark.h>

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

namespace
{
    // The start-up load of the catalogue: all nineteen embedded definition libraries, from the
    // resource bytes to filed definitions (card names, device models and processors resolved).
    void BM_LoadEmbeddedDefinitionLibraries (benchmark::State& state)
    {
        XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

        for (auto _ : state)
        {
            const auto loaded = XDefinitionLibraryManager::XloadEmbeddedLibraries();
            benchmark::DoNotOptimize (loaded);

            state.PauseTiming();
            XDefinitionLibraryManager::XcleanupLibraries();
            state.ResumeTiming();
        }

        XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
        XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
    }

    BENCHMARK (BM_LoadEmbeddedDefinitionLibraries)->Unit (benchmark::kMillisecond);

    // The look-up every component initialisation and every loaded child makes.
    void BM_DefinitionLookUpByID (benchmark::State& state)
    {
        XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
        XDefinitionLibraryManager::XloadEmbeddedLibraries();
        const unsigned int ids[] = { 5u, 701037u, 600104u, 290004u, 800300u, 2000000u };

        for (auto _ : state)
            for (auto id : ids)
                benchmark::DoNotOptimize (XDefinitionLibraryManager::XgetDefinition (id));

        XDefinitionLibraryManager::XcleanupLibraries();
        XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
        XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
    }

    BENCHMARK (BM_DefinitionLookUpByID);
}
