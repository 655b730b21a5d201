// Exports the drawing of a project file as DXF, the way the drawing export dialog does: the
// project drawing N times, left to right, into one file. Prints what the writer wrote, one
// "TYPE count" line per entity type, for the DXF readers' check (tests/tools/check_dxf_export.py).
//
//     hv_export_dxf <project.pjxml> <out.dxf> [drawings]
//
// Run it with XDG_DATA_HOME pointing at a scratch folder: it initialises the data folder.

#include "foundation/XSystemSetting.h"
#include "foundation/export/XDxfDocWriter.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: hv_export_dxf <project.pjxml> <out.dxf> [drawings]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    XSystemSetting::XensureInitialized();
    XregisterModelClasses();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

    if (! XDefinitionLibraryManager::XloadEmbeddedLibraries())
    {
        std::cerr << "definition libraries did not load\n";
        return 1;
    }

    const auto drawings = argc > 3 ? juce::jlimit (1, 16, juce::String (argv[3]).getIntValue()) : 1;
    int result = 1;

    {
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr));
        auto* project = dynamic_cast<XProjectContainer*> (made.get());

        if (project == nullptr || ! project->XloadProjectXML (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]).getFullPathName()))
        {
            std::cerr << "project did not open: " << argv[1] << "\n";
        }
        else
        {
            juce::Array<XBaseContainer*> chosen;

            for (int i = 0; i < drawings; ++i)
                chosen.add (project);

            if (XDxfDocWriter::XsaveDXF (chosen, juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])))
            {
                const auto counts = XDxfDocWriter::XgetLastEntityCounts();

                for (const auto& type : counts.getAllKeys())
                    std::cout << type << " " << counts[type] << "\n";

                result = 0;
            }
            else
            {
                std::cerr << "export failed\n";
            }
        }
    }

    XDefinitionLibraryManager::XcleanupLibraries();
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
    return result;
}
