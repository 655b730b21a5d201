#include <benchmark/benchmark.h>

#include "model/controls/XControlBaseComponent.h"
#include "network/proxy/XControlDSPProxy.h"
#include "network/proxy/XControlDSPProxyRegistry.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

#include <map>

// The cost of one turn of a dial through XupdateNetworkDSPValue: offline into the module's
// current values with a second control on the same parameter following, and online to three
// proxies that only keep the newest value, as real proxies do between their writes.

namespace
{
    constexpr int C_moduleID = 21;

    class XBenchProxy : public XControlDSPProxy
    {
    public:
        bool XupdateNetwork (juce::var& value, bool, int) override  { pending = value; return true; }
        void XreadProxyDSPValueFromNetwork() override               {}
        bool XisOnline() const override                             { return true; }
        bool XisSynchronized() const override                       { return true; }
        XDSPParameterID* XgetParameterID() const override           { return nullptr; }
        juce::var XgetCurrentValue() const override                 { return pending; }
        void XwaitForPendingUpdate() const override                 {}

        juce::var pending { 0 };
    };

    class XBenchRegistry : public XControlDSPProxyRegistry
    {
    public:
        XControlDSPProxy* XgetDSPProxyObject (juce::int64 physicalID, XDSPParameterID*) override
        {
            auto& slot = proxies[physicalID];

            if (slot == nullptr)
                slot = std::make_unique<XBenchProxy>();

            return slot.get();
        }

        std::map<juce::int64, std::unique_ptr<XBenchProxy>> proxies;
    };

    void xprepare()
    {
        XregisterModelClasses();
        XDefinitionLibraryManager::XcleanupLibraries();
        auto element = juce::parseXML ("<DEFINITION ID=\"21\" NAME=\"BENCHDIAL\"><IO G_1_T_0_IN=\"1\" G_1_T_0_OUT=\"1\"/>"
                                       "<DSP_PARAMETER ID=\"1\" NAME=\"Level\" MODTYPE=\"3\" DUPLICATE_POLICY=\"MODULE\""
                                       " D_MIN=\"0\" D_MAX=\"100000\" PRECISION=\"1\" UNIT=\"dB\"/></DEFINITION>");
        auto* definition = new XDSPModuleDefinition();
        definition->XloadXML (element.get());
        XDefinitionLibraryManager::XaddDefinition (std::unique_ptr<XObjectDefinition> (definition));
    }

    std::unique_ptr<XControlBaseComponent> xcontrol (juce::uint64 device)
    {
        auto control = std::make_unique<XControlBaseComponent>();
        control->XobjectInitialize();
        auto* id = new XDSPQueltaParameterID();
        id->XsetModuleDefinitionName (juce::String ("BENCHDIAL"));
        id->XsetDSPModType (3);
        id->XsetDSPChannelID (255);
        id->XsetDSPAuxID (0);
        id->XsetDSPParamID (1);
        id->XsetDevicePhysicalID (device);
        id->XregenerateProxyKey();
        control->XaddDSPParameter (id);
        return control;
    }
}

static void BM_ControlValueOffline (benchmark::State& state)
{
    xprepare();
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_moduleID, nullptr, nullptr));
    auto* module = dynamic_cast<XDSPCompilableComponent*> (object.get());
    module->XreConstructIOPointsFromDefinition();
    module->xreGenerateCurrentValueList (true, false, 0);

    auto first = xcontrol (0);
    auto second = xcontrol (0);

    for (auto* control : { first.get(), second.get() })
    {
        control->valueMode = 0;
        control->xattachOfflineDSPModule (module);
    }

    for (auto _ : state)
        for (int i = 1; i <= 10000; ++i)
            first->XupdateNetworkDSPValue (i);

    benchmark::DoNotOptimize (second->displayRawValue);
    state.SetItemsProcessed (state.iterations() * 10000);
    first.reset();
    second.reset();
    XDefinitionLibraryManager::XcleanupLibraries();
}
BENCHMARK (BM_ControlValueOffline)->Unit (benchmark::kMillisecond);

static void BM_ControlValueOnline (benchmark::State& state)
{
    xprepare();
    XBenchRegistry registry;
    XControlDSPProxyRegistry::XsetInstance (&registry);

    auto control = xcontrol (0);
    control->toAllDevices = true;
    control->allDeviceIDs = { 1, 2, 3 };
    control->allDSPTypes = { 1, 1, 1 };
    control->xexpandToAllDeviceDSPParameterList (dynamic_cast<XDSPQueltaParameterID*> (control->dspParameters.getFirst()));
    control->XupdateDSPParameterCache();
    control->xremapAllDSPProxy();

    for (auto _ : state)
        for (int i = 1; i <= 10000; ++i)
            control->XupdateNetworkDSPValue (i);

    state.SetItemsProcessed (state.iterations() * 10000);
    control.reset();
    XControlDSPProxyRegistry::XsetInstance (nullptr);
    XDefinitionLibraryManager::XcleanupLibraries();
}
BENCHMARK (BM_ControlValueOnline)->Unit (benchmark::kMillisecond);
