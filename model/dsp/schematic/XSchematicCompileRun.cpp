#include "model/dsp/schematic/XSchematicCompileRun.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/devices/XBaseDevice.h"
#include "model/identities/parameter/QueltaDSPType.h"
#include "foundation/XLogger.h"

namespace
{
    bool C_runAlive = false;

    juce::uint16 xcount (int value) noexcept   { return (juce::uint16) juce::jlimit (0, 0xFFFF, value); }

    /** The lowest free ID at or above the first free one; the allocator logs and answers 0 when
        none is left below its last free ID. */
    juce::uint16 xfirstFreeID (XIOBufferIDAllocator& allocator)
    {
        return allocator.XgetLargestIOBufferID();
    }
}

XSchematicCompileRun::XSchematicCompileRun (XBaseDevice* device, int dspType)
{
    jassert (! C_runAlive);

    if (C_runAlive)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XcompileSchematic: A compile is already running. Abort!");
        return;
    }

    C_runAlive = true;
    active = true;

    if (device != nullptr)
    {
        audioIO = xcount (device->XgetDeviceMaxAudioIO());
        networkIO = xcount (device->XgetDeviceMaxNetworkAudioIO());
        logicIO = xcount (device->XgetDeviceMaxLogicIO());
        controlIO = xcount (device->XgetDeviceMaxControlIO());
        triggerIO = xcount (device->XgetDeviceMaxTriggerIO());
        reservedIO = xcount (device->XgetDeviceMaxReservedIO());
    }

    virentolAudio = std::make_unique<XUniqueVirentolAudioIOBufferID> (audioIO, networkIO, reservedIO);
    virentolLogic = std::make_unique<XUniqueVirentolLogicIOBufferID> (logicIO, controlIO, triggerIO);
    devoziAudio = std::make_unique<XUniqueDevoziAudioIOBufferID>();
    devoziLogic = std::make_unique<XUniqueDevoziLogicIOBufferID>();

    XUniqueAudioIOBufferID* audio = nullptr;
    XUniqueLogicIOBufferID* logic = nullptr;

    if (dspType == QueltaDSPTypeDevozi)
    {
        audio = devoziAudio.get();
        logic = devoziLogic.get();

        // The reserved IDs stand for themselves on every core.
        for (juce::uint16 id : { XUniqueDevoziAudioIOBufferID::C_emptyInputID, XUniqueDevoziAudioIOBufferID::C_emptyOutputID })
        {
            audioMap[id] = id;
            logicMap[id] = id;
        }
    }
    else if (dspType == QueltaDSPTypeVirentol)
    {
        audio = virentolAudio.get();
        logic = virentolLogic.get();
    }

    XCompilableComponent::C_audioIOBufferSequencePtr = audio;
    XCompilableComponent::C_logicIOBufferSequencePtr = logic;

    if (audio != nullptr)
        nextAudioID = xfirstFreeID (*audio);

    if (logic != nullptr)
        nextLogicID = xfirstFreeID (*logic);
}

XSchematicCompileRun::~XSchematicCompileRun()
{
    if (! active)
        return;

    XCompilableComponent::C_audioIOBufferSequencePtr = nullptr;
    XCompilableComponent::C_logicIOBufferSequencePtr = nullptr;
    C_runAlive = false;
}

bool XSchematicCompileRun::XisRunning() noexcept
{
    return C_runAlive;
}
