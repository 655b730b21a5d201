#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"
#include "XBenchSystemUnits.h"

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/system/XSystemComponent.h"
#include "model/system/XSystemLink.h"
#include "foundation/XSystemSetting.h"
#include "foundation/export/XDxfDocWriter.h"

// The DXF export of a large system drawing: 500 components with 16 ports each (8,000 ports),
// 4,000 cables with labels, 200 drawing items of which 20 are pictures (each its own). Target:
// the whole file, side files included, in under 1 s.

namespace
{
    struct XBenchSystemDrawing
    {
        XBenchSystemDrawing()
        {
            XregisterModelClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_dxf");
            XDefinitionLibraryManager::XloadEmbeddedLibraries();

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            juce::Array<XSystemComponent*> components;

            // The audio component with 8 input and 8 output groups: 16 ports.
            for (int i = 0; i < 500; ++i)
                components.add (XBenchSystemUnits::xaddUnit (*project, i, 8, { (i % 25) * 300, (i / 25) * 250, 200, 200 }));

            for (int i = 0; i + 1 < components.size(); i += 2)
            {
                auto* from = components[i];
                auto* to = components[i + 1];

                for (int k = 0; k < 8; ++k)
                {
                    auto* cable = XBenchSystemUnits::xcable (*from, *to, k);

                    if (cable == nullptr)
                        continue;

                    cable->endY = cable->startY;
                    cable->cableID = juce::String (i * 8 + k);
                }
            }

            for (int i = 0; i < 200; ++i)
            {
                const bool picture = i % 10 == 0;
                auto* item = dynamic_cast<XSizableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) (picture ? 70015 : 70011), project.get(), nullptr));
                item->x = (i % 20) * 100;
                item->y = 6500 + (i / 20) * 100;

                if (auto* image = dynamic_cast<XDrawingImageComponent*> (item))
                {
                    juce::Image pixels (juce::Image::ARGB, 64, 48, true);
                    pixels.clear (pixels.getBounds(), juce::Colour ((juce::uint32) (0xFF000000 | (i * 977))));
                    juce::MemoryOutputStream out (image->image.data, false);
                    juce::PNGImageFormat().writeImageToStream (pixels, out);
                    image->image.name = "picture" + juce::String (i) + ".png";
                }

                project->XaddChild (item);
            }
        }

        ~XBenchSystemDrawing()
        {
            project.reset();
            folder.deleteRecursively();
        }

        juce::File folder;
        std::unique_ptr<XProjectContainer> project;
    };
}

static void BM_SystemDrawingDXFExport (benchmark::State& state)
{
    XBenchSystemDrawing drawing;
    const auto file = drawing.folder.getChildFile ("Large.dxf");

    for (auto _ : state)
        if (! XDxfDocWriter::XsaveDXF ({ drawing.project.get() }, file))
            state.SkipWithError ("export failed");

    state.counters["bytes"] = (double) file.getSize();
}
BENCHMARK (BM_SystemDrawingDXFExport)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));
