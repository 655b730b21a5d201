#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/panels/XControlPanelWebContainer.h"

// The web site of a site manager: 20 pages of 50 dials, each bound to its own parameter whose
// definition names 256 values (target: under 0.5 s for the compile); and one control bound to a
// parameter with value names over the whole 32-bit range, whose table stops at the list limit
// (target: under 50 ms).

namespace
{
    XObjectDefinition C_objectDefinition;

    std::unique_ptr<XDSPParameterDefinition> xnamedDefinition (int minimum, int maximum)
    {
        auto definition = std::make_unique<XDSPParameterDefinition>();
        definition->minimum = minimum;
        definition->maximum = maximum;
        definition->displayFormat = "%.0f";
        definition->valueNamesOn = true;

        for (int v = 0; v < 256; ++v)
            definition->valueNames[v] = "Value " + juce::String (v);

        return definition;
    }

    XControlDialComponent* xdial (XControlPanelWebContainer& page, int id, XParameterDefinition* definition)
    {
        auto* dial = new XControlDialComponent();
        dial->XobjectInitialize();
        dial->definition = &C_objectDefinition;
        dial->componentID = (juce::uint16) id;
        dial->dialType = 1 + id % 12;
        dial->width = 80;
        dial->height = 80;
        dial->parameterDefinition = definition;
        auto* parameter = new XDSPQueltaParameterID();
        parameter->XsetModuleDefinitionName (juce::String ("GAIN___1"));
        parameter->XsetModulePermID ((juce::uint16) id);
        parameter->XsetDSPParamID ((juce::uint8) (id % 200));
        parameter->XsetDevicePhysicalID (0x12AB);
        parameter->XregenerateProxyKey();
        dial->dspParameters.add (parameter);
        page.XaddChild (dial);
        return dial;
    }

    void xcompile (benchmark::State& state, juce::OwnedArray<XBaseObject>& pages, const juce::File& folder)
    {
        XDeviceIDMap deviceIDs, dspDeviceIDs;
        XDeviceParameterMap generic;
        XDSPTypeMap dspTypes;
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;

        if (! XVirentolSMDevice::XgenericCompileWebPanels (nullptr, deviceIDs, dspDeviceIDs, generic, dspTypes, pages, status, message, folder))
            state.SkipWithError ("the site did not compile");
    }

    void BM_CompileWebSite (benchmark::State& state)
    {
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        const auto folder = juce::File::createTempFile ("web-bench");
        folder.createDirectory();
        auto definition = xnamedDefinition (0, 255);
        juce::OwnedArray<XBaseObject> pages;

        for (int p = 0; p < 20; ++p)
        {
            auto* page = new XControlPanelWebContainer();
            page->XobjectInitialize();
            page->XsetName ("Page " + juce::String (p));
            pages.add (page);

            for (int c = 0; c < 50; ++c)
                xdial (*page, p * 50 + c + 1, definition.get());
        }

        for (auto _ : state)
            xcompile (state, pages, folder);

        folder.deleteRecursively();
    }

    void BM_CompileWebSiteFullRangeTable (benchmark::State& state)
    {
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        const auto folder = juce::File::createTempFile ("web-bench");
        folder.createDirectory();
        auto definition = xnamedDefinition (std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        juce::OwnedArray<XBaseObject> pages;
        auto* page = new XControlPanelWebContainer();
        page->XobjectInitialize();
        page->XsetName ("Range");
        pages.add (page);
        xdial (*page, 1, definition.get());

        for (auto _ : state)
            xcompile (state, pages, folder);

        folder.deleteRecursively();
    }
}

BENCHMARK (BM_CompileWebSite)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));
BENCHMARK (BM_CompileWebSiteFullRangeTable)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));
