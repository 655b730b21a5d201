#pragma once

#include "model/dsp/modules/XDSPCompilableComponent.h"

/**
    The feedback path (object type 64000, definition "AFB____0"): the one DSP module through
    which a signal may run back to the start of a schematic. It is a signal source and a signal
    output at once, and the compile splits it into two halves: a source half at the start of the
    sequence that drives its outputs from the device's feedback store, written into the program
    of core 0, and a sink half at the end that fills the store from its inputs, written into the
    program of core 1. The word 128 + channel pairs the two halves of a channel.

    Two toggles, both set by compile initialisation, say which half the next count and the next
    record are: each count and each record flips its toggle, so the module's two places in the
    sequence decide which half goes where. Everything else (XML, properties, parameters,
    presets, 3rd-party records) is the DSP module's.

    Message thread only; the compile operations inside one schematic compile.

    @see XDSPCompilableComponent, XSchematicContainer::XcompileSchematic
*/
class XDSPFeedbackModuleComponent : public XDSPCompilableComponent
{
public:
    XDSPFeedbackModuleComponent() = default;
    ~XDSPFeedbackModuleComponent() override = default;

    /** Always true: a loop through the feedback path is allowed. */
    bool XcheckLinkLoop (XComponent* target, bool flag, unsigned int stamp) override;

    /** Level 1 whatever its inputs, then the modules its outputs reach. */
    bool XcompileObject() override;

    /** Level 1: the outputs' buffers; its last level: the empty buffers of unconnected inputs. */
    void XassignIOBuffer (int level, juce::uint16& audioMax, juce::uint16& logicMax) override;

    /** Nothing: the sink half reads its inputs at the end of the pass, so their buffers are never
        handed back for reuse. */
    void XreleaseAllInputPointIOBuffers() override {}

    /** Sets both toggles and initialises the module twice: it counts as two modules. */
    bool XcompileInitialization (juce::uint16& moduleCount, juce::uint16& ioPinCount) override;

    /** Counts the source half on core 0 and the sink half on core 1, alternately. */
    bool XupdateModuleCountAndIOPin (juce::uint16* moduleCounts, juce::uint16* ioPinCounts) override;

    /** Joins at level 1 and at its own level. */
    void XfillInSequenceArray (int level, juce::Array<XDSPCompilableComponent*>& sequence, int& added,
                               juce::uint16& audioMax, juce::uint16& logicMax) override;

    /** The source half into core 0, then the sink half into core 1, alternately. */
    juce::uint16 XwriteNetlistData (XDSPQueltaNetlist* netlist, bool remap, const XIOBufferReMap& audioMap,
                                    const XIOBufferReMap& logicMap) override;

    /** Every connected output goes into the audio table, whatever core its destinations are on. */
    void XreMapInterCoreIOBuffers (XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                                   XIOBufferReMap& logicMap, juce::uint16& nextLogic) override;

    /** Nothing. */
    void XreMapOtherIOBuffers (XIOBufferReMap&, juce::uint16&, XIOBufferReMap&, juce::uint16&) override {}

    //==============================================================================
    juce::uint8 countToggle = 1;
    juce::uint8 recordToggle = 1;

    static constexpr juce::uint16 C_recordID = 150;
    static constexpr juce::uint16 C_channelPairBase = 128;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPFeedbackModuleComponent)
};
