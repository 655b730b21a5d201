// Opens one project file once in a fresh process and exits: the first open, with the allocator,
// the caches and the lazily built tables of the model as the program has them right after its
// embedded catalogue loaded. The first-open benchmark starts it as a child and reads its figures.
//
//     hv_open_project_once --write <file.pjxml>    writes the benchmarks' wired project
//     hv_open_project_once --open <file.pjxml>     prints "catalogue_ms=... open_ms=... warm_open_ms=..."
//     hv_open_project_once --parse <file.pjxml>    prints "parse_ms=..." (the plain XML parse)
//     hv_open_project_once --read <file.pjxml>     prints "read_ms=..." (the checked parse a project
//                                                  open makes, into the same element tree)
//
// Run it with XDG_DATA_HOME pointing at a scratch folder: it initialises the data folder.

#include "XBenchWiredProject.h"

#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/platform/XPlatform.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/registry/XModelClassRegistry.h"

#include <juce_events/juce_events.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
    double xnow()   { return juce::Time::getMillisecondCounterHiRes(); }

    long xminorFaults()
    {
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
}

int main (int argc, char** argv)
{
    if (argc != 3 || (std::strcmp (argv[1], "--write") != 0 && std::strcmp (argv[1], "--open") != 0
                      && std::strcmp (argv[1], "--parse") != 0 && std::strcmp (argv[1], "--read") != 0))
    {
        std::fprintf (stderr, "usage: hv_open_project_once --write|--open|--parse|--read <file.pjxml>\n");
        return 2;
    }

    // As the program prepares its heap first thing (HV_PLAIN_HEAP=1 leaves the default one, to
    // compare).
    if (std::getenv ("HV_PLAIN_HEAP") == nullptr)
        XPlatform::XprepareProcessHeap();

    const juce::String mode (argv[1]);
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

    if (mode == "--parse")
    {
        const auto start = xnow();
        auto document = juce::parseXML (file);
        const auto took = xnow() - start;

        if (document == nullptr)
        {
            std::fprintf (stderr, "not readable as XML: %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }

        std::printf ("parse_ms=%.3f\n", took);
        return 0;
    }

    if (mode == "--read")
    {
        auto problem = XUserDefinitionFile::Problem::none;
        juce::String error;
        const auto start = xnow();
        auto document = XUserDefinitionFile::XparseFile (file, problem, error);
        const auto took = xnow() - start;

        if (document == nullptr)
        {
            std::fprintf (stderr, "not read: %s\n", error.toRawUTF8());
            return 1;
        }

        std::printf ("read_ms=%.3f\n", took);
        return 0;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    XSystemSetting::XensureInitialized();
    XSystemSetting::C_Singleton.LOG_TO_FILE = false;
    XregisterModelClasses();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

    const auto catalogueStart = xnow();

    if (! XDefinitionLibraryManager::XloadEmbeddedLibraries())
    {
        std::fprintf (stderr, "the embedded catalogue did not load\n");
        return 1;
    }

    const auto catalogue = xnow() - catalogueStart;

    if (mode == "--write")
    {
        if (! XBenchWiredProject::xwrite (file))
        {
            std::fprintf (stderr, "the project could not be written: %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }

        return 0;
    }

    // The first open, then the same file opened again and parsed as plain XML in this process:
    // the warm figures the in-process benchmarks give, beside the first.
    auto xopen = [&file] (long& faults)
    {
        auto project = XBenchWiredProject::xnewProject();
        const auto faultsBefore = xminorFaults();
        const auto start = xnow();
        const bool loaded = project != nullptr && project->XloadProjectXML (file.getFullPathName());
        const auto took = xnow() - start;
        faults = xminorFaults() - faultsBefore;
        return loaded && project->XgetChildren().size() >= XBenchWiredProject::C_devices ? took : -1.0;
    };

    long firstFaults = 0, againFaults = 0;
    const auto first = xopen (firstFaults);
    const auto again = xopen (againFaults);

    const auto parseStart = xnow();
    const bool parsed = juce::parseXML (file) != nullptr;
    const auto parse = xnow() - parseStart;

    if (first < 0 || again < 0 || ! parsed)
    {
        std::fprintf (stderr, "the project did not open: %s\n", file.getFullPathName().toRawUTF8());
        return 1;
    }

    std::printf ("catalogue_ms=%.3f open_ms=%.3f open_page_faults=%ld warm_open_ms=%.3f warm_parse_ms=%.3f\n",
                 catalogue, first, firstFaults, again, parse);
    return 0;
}
