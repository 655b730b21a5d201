#pragma once

#include "model/dsp/compile/XIOBufferReMap.h"
#include "model/identities/iobuffer/XUniqueDevoziAudioIOBufferID.h"
#include "model/identities/iobuffer/XUniqueDevoziLogicIOBufferID.h"
#include "model/identities/iobuffer/XUniqueVirentolAudioIOBufferID.h"
#include "model/identities/iobuffer/XUniqueVirentolLogicIOBufferID.h"

#include <memory>

class XBaseDevice;
class XDSPCompilableComponent;

/**
    The working state of one compile or validation run of a DSP schematic: the device's IO
    counts, the four IO-buffer allocators, the two cross-core re-map tables, the sequence and the
    buffer figures the stages hand on to each other.

    While it lives it publishes the allocators of the schematic's family to the modules
    (XCompilableComponent::C_audioIOBufferSequencePtr and C_logicIOBufferSequencePtr) and clears
    them again on destruction, so every way out of a compile leaves no allocator behind. Runs do
    not nest: a second run while one lives is a programming error (asserted, and refused).

    Message thread only.

    @see XSchematicContainer::XcompileSchematic, XSchematicContainer::XvalidateSchematic
*/
class XSchematicCompileRun
{
public:
    /** Reads the device's IO counts (in their order), builds the allocators and, for DSP type 0
        or 1, publishes that family's pair and finds the first free audio and logic IDs. */
    XSchematicCompileRun (XBaseDevice* device, int dspType);

    /** Clears the published allocators. */
    ~XSchematicCompileRun();

    /** False when another run was alive at construction (nothing was published then). */
    bool XisActive() const noexcept   { return active; }

    /** True while any run lives. */
    static bool XisRunning() noexcept;

    //==============================================================================
    juce::uint16 audioIO = 0, networkIO = 0, logicIO = 0, controlIO = 0, triggerIO = 0, reservedIO = 0;

    std::unique_ptr<XUniqueVirentolAudioIOBufferID> virentolAudio;
    std::unique_ptr<XUniqueVirentolLogicIOBufferID> virentolLogic;
    std::unique_ptr<XUniqueDevoziAudioIOBufferID> devoziAudio;
    std::unique_ptr<XUniqueDevoziLogicIOBufferID> devoziLogic;

    XIOBufferReMap audioMap;
    XIOBufferReMap logicMap;

    juce::Array<XDSPCompilableComponent*> sequence;
    juce::Array<XDSPCompilableComponent*> sortedModules;
    juce::uint16 moduleCount = 0;
    juce::uint16 ioPinCount = 0;
    int addedCount = 0;
    juce::uint16 nextAudioID = 0;
    juce::uint16 nextLogicID = 0;
    juce::uint16 initialAudioID = 0;
    juce::uint16 initialLogicID = 0;
    juce::uint16 audioHighWater = 0;
    juce::uint16 logicHighWater = 0;
    bool multiCore = false;
    bool perCoreLimitExceeded = false;

private:
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (XSchematicCompileRun)
};
