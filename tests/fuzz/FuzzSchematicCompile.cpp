// Loads arbitrary bytes as the schematic text a device sends back and, whatever was kept,
// validates and compiles it for its family into fresh images: a damaged or hostile design may
// be refused, but never crash, hang or write outside the images.
#include "support/XFuzzSupport.h"

#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPDevoziPreset.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/compiler/XDSPVirentolPreset.h"
#include "model/devices/XBaseDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"

#include <juce_events/juce_events.h>

namespace
{
    /** A device with some of every kind of fixed IO, so both allocators lay ranges out. */
    class XFuzzDevice : public XBaseDevice
    {
    public:
        int XgetDeviceMaxAudioIO() override            { return 8; }
        int XgetDeviceMaxNetworkAudioIO() override     { return 4; }
        int XgetDeviceMaxLogicIO() override            { return 4; }
        int XgetDeviceMaxControlIO() override          { return 2; }
        int XgetDeviceMaxTriggerIO() override          { return 2; }
        int XgetDeviceMaxReservedIO() override         { return 2; }
        juce::String XgetDevicePhysicalProcessorName() override   { return "FUZZ"; }
    };
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::MessageManager::getInstance();
    HVFuzz::XprepareModel (true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto* object = XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr);
    std::unique_ptr<XSchematicContainer> schematic (dynamic_cast<XSchematicContainer*> (object));

    if (schematic == nullptr)
    {
        delete object;
        return 0;
    }

    std::vector<unsigned char> bytes (data, data + size);
    schematic->XloadContainerXMLFromDataBuffer (bytes.empty() ? nullptr : bytes.data(), (unsigned int) bytes.size());

    XFuzzDevice device;
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    schematic->XvalidateSchematic (&device, status, message);
    schematic->XvalidateDSPModules (&device, nullptr, message);

    status = QueltaResultStatusOkay;

    if (schematic->dspType == QueltaDSPTypeDevozi)
    {
        XDSPDevoziNetlist::Ptr netlist (new XDSPDevoziNetlist());
        netlist->XinitializeNetlistHeader (1, juce::jlimit (1u, 2u, schematic->numDSPCores));
        XDSPDevoziPreset::Ptr presets (new XDSPDevoziPreset());
        presets->XinitializePresetHeader (1);
        XDSPDevozi3rdPartyControlConfig::Ptr config (new XDSPDevozi3rdPartyControlConfig());
        schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message);
    }
    else
    {
        XDSPVirentolNetlist::Ptr netlist (new XDSPVirentolNetlist());
        netlist->XinitializeNetlistHeader (1, 1);
        XDSPVirentolPreset::Ptr presets (new XDSPVirentolPreset());
        presets->XinitializePresetHeader (1);
        XDSPVirentol3rdPartyControlConfig::Ptr config (new XDSPVirentol3rdPartyControlConfig());
        schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message);
    }

    return 0;
}
