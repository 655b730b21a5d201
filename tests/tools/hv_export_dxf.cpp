// Exports the drawing of a project file as DXF, the way the drawing export dialog does: the
// project drawing N times, left to right, into one file; with a device name, that device's
// schematic instead of the project drawing. Prints what the writer wrote, one "TYPE count" line
// per entity type, for the DXF readers' checks (tests/tools/check_dxf_export.py,
// tests/tools/check_dxf_module_boxes.py).
//
//     hv_export_dxf <project.pjxml> <out.dxf> [drawings] [device]
//
// Run it with XDG_DATA_HOME pointing at a scratch folder: it initialises the data folder.

#include "foundation/XSystemSetting.h"
#include "foundation/export/XDxfDocWriter.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/core/components/XNamedComponent.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"

#include <iostream>

/** The printable container (the schematic) inside the project's device of that name. */
static XBaseContainer* xfindSchematic (XProjectContainer& project, const juce::String& deviceName)
{
    for (auto* child : project.XgetChildren())
    {
        auto* device = dynamic_cast<XNamedComponent*> (child);
        auto* documents = dynamic_cast<XBaseContainer*> (child);

        if (device == nullptr || documents == nullptr || device->name != deviceName)
            continue;

        for (auto* inner : documents->XgetChildren())
            if (auto* schematic = dynamic_cast<XBaseContainer*> (inner); schematic != nullptr && schematic->printable)
                return schematic;
    }

    return nullptr;
}

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: hv_export_dxf <project.pjxml> <out.dxf> [drawings] [device]\n";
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
        else if (auto* drawing = argc > 4 ? xfindSchematic (*project, juce::String::fromUTF8 (argv[4]))
                                          : static_cast<XBaseContainer*> (project);
                 drawing == nullptr)
        {
            std::cerr << "no device with a schematic named " << argv[4] << "\n";
        }
        else
        {
            juce::Array<XBaseContainer*> chosen;

            for (int i = 0; i < drawings; ++i)
                chosen.add (drawing);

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
