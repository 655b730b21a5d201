#pragma once

#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/compile/XIOBufferReMap.h"

#include "model/definitions/XDSPModuleDefinition.h"

#include <array>
#include <functional>

class XDSPQueltaNetlist;
class XDSPQueltaPreset;
class XDSPQuelta3rdPartyControlConfig;
class XDSPQueltaParameterID;

/**
    An ordinary DSP module: the DSP module plus the compile results the user sees in the
    property grid (the DSP core, the MIPS share and the seven memory figures), saved with the
    module as "CORE", "MIPS" and "Memory".

    It is also what a module contributes to a schematic compile, in the order the schematic's
    compile calls it (XSchematicContainer::XcompileSchematic): compile initialisation, per-core
    accounting, sequencing, the program record of its DSP core, the re-mapping of buffers that
    cross cores, its parameter entries, its values in every preset and its 3rd-party records;
    and its resource figures (MIPS and the seven memory kinds) for the schematic's limits. The
    compile code lives in XDSPCompilableComponentCompile.cpp, the figures in
    XDSPCompilableComponentResource.cpp.

    Message thread only; the compile operations only inside one compile of the schematic, when
    the IO-buffer allocators of that compile are published (C_audioIOBufferSequencePtr).

    @see XDSPFeedbackModuleComponent, XSchematicContainer
*/
class XDSPCompilableComponent : public XDSPModuleComponent
{
public:
    static constexpr int C_numMemoryKinds = 7;

    XDSPCompilableComponent() = default;
    ~XDSPCompilableComponent() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Rebuilds the points and values; on success tells the resource listeners. */
    bool XreConstructIOPointsFromDefinition() override;

    bool XisSource() override;
    bool XisOutput() override;
    int XgetCoreNumber() override   { return coreNumber; }

    //==============================================================================
    // Compile output

    /** Caches the definition, adds the module and its IO pins to the counts and resets the
        compile state of the module, its points and links. False (logged) without a DSP module
        definition or with a link that is not a compilable link. */
    virtual bool XcompileInitialization (juce::uint16& moduleCount, juce::uint16& ioPinCount);

    /** Adds the module and its IO pins to the counts of its core (arrays of C_maxCores). */
    virtual bool XupdateModuleCountAndIOPin (juce::uint16* moduleCounts, juce::uint16* ioPinCounts);

    /** At the module's hop level: appends it to the sequence and gives its points buffers. */
    virtual void XfillInSequenceArray (int level, juce::Array<XDSPCompilableComponent*>& sequence, int& added,
                                       juce::uint16& audioMax, juce::uint16& logicMax);

    /** Appends the module's program record to its core's block; with remap, buffers of 4096 and
        above are written as the tables map them. The core's write position after the record,
        0 without a netlist. */
    virtual juce::uint16 XwriteNetlistData (XDSPQueltaNetlist* netlist, bool remap, const XIOBufferReMap& audioMap,
                                            const XIOBufferReMap& logicMap);

    /** Enters the buffers of connected outputs that lead to another core into the tables. */
    virtual void XreMapInterCoreIOBuffers (XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                                           XIOBufferReMap& logicMap, juce::uint16& nextLogic);

    /** Enters the buffers of every connected output into the tables. */
    virtual void XreMapOtherIOBuffers (XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                                       XIOBufferReMap& logicMap, juce::uint16& nextLogic);

    /** Writes the module's parameter entries and its module-table rows. The counts are shared by
        the whole compile; false when one goes past its limit or a write fails. */
    bool XwriteNetlistParam (juce::uint32& parameterCount, juce::uint32& meterCount, XDSPQueltaNetlist* netlist);

    /** Writes the module's values of one preset into the bank. */
    bool XwritePresetData (juce::uint16 presetNumber, XDSPQueltaPreset* bank);

    /** Writes a record per 3rd-party control configuration of the module. */
    bool Xwrite3rdPartyControlConfigData (XDSPQuelta3rdPartyControlConfig* image);

    /** The parameter and meter limits of a DSP type's netlist (every entry count of a compile
        may reach limit + 1). */
    static juce::uint32 XgetParameterLimit (int type) noexcept;
    static juce::uint32 XgetMeterLimit (int type) noexcept;

    //==============================================================================
    // Resource figures

    /** Computes the module's MIPS and memory use and its shares of those limits. */
    void XcalculateModuleResource (juce::uint32 mipsLimit, const std::array<juce::uint32, C_numMemoryKinds>& memoryLimits,
                                   int samplingRate);

    /** The resource figures of the module's DSP type, or null without a definition or for an
        unknown type. */
    const XDSPResourceFigures* XgetResourceFigures() const noexcept;

    //==============================================================================
    static constexpr int C_maxCores = 2;
    static constexpr int C_numRoomCombinerChannels = 32;
    static constexpr int C_numFIRBands = 12;
    static constexpr juce::uint16 C_firstCrossCoreID = 4096;

    static const juce::uint32 C_roomCombinerMIPs[2][C_numRoomCombinerChannels];
    static const juce::uint32 C_roomCombinerDM[2][C_numRoomCombinerChannels];
    static const juce::uint32 C_firMIPs[2][C_numFIRBands];
    static const juce::uint32 C_firDM[2][C_numFIRBands];
    static const juce::uint32 C_firPM[2][C_numFIRBands];

    //==============================================================================
    XDSPModuleDefinition* moduleDefinition = nullptr;
    juce::uint16 compileWorkingID = 0;
    int compileCounters[4] = {};
    int coreNumber = 0;
    double mipsShare = 0.0;
    double memoryUse[C_numMemoryKinds] = {};
    juce::uint32 mipsAmount = 0;
    std::array<juce::uint32, C_numMemoryKinds> memoryAmount {};
    int ioPinAmount = 0;
    bool hasNoInputs = false;
    juce::uint16 micPreampChannels = 0;
    juce::uint16 hardwareLogicOutputChannels = 0;

    static const juce::String C_compileCoreTag;
    static const juce::String C_compileMIPSTag;
    static const juce::String C_compileMemoryTag;

protected:
    /** The buffer word of a point: the ID, re-mapped when asked and 4096 or above; bit 15 set
        for logic and control buffers. */
    static juce::uint16 xbufferWord (QueltaIOType type, juce::uint16 id, bool remap, const XIOBufferReMap& audioMap,
                                     const XIOBufferReMap& logicMap);

    /** Enters the point's buffer into the table of its type; false for a type without table. */
    static bool xenterReMap (QueltaIOType type, juce::uint16 id, XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                             XIOBufferReMap& logicMap, juce::uint16& nextLogic);

    /** Pads the core's record to a multiple of 4 bytes and answers the write position. */
    static juce::uint16 xfinishRecord (XDSPQueltaNetlist& netlist, juce::uint32 core);

private:
    /** The hardware word that a physical module writes beside point index of group 1. */
    void xwritePhysicalWord (XDSPQueltaNetlist& netlist, QueltaIOType type, bool inputSide, int index, int repetition);
    juce::uint16 xgetCardBuffer (bool inputSide, int index, QueltaIOType type);

    /** Runs visit (channel byte, aux, parameter definition) for every entry a parameter pass
        selects; stops at the first false. */
    bool xforEachSelectedEntry (bool presetPass, const std::function<bool (juce::uint8, juce::uint8, juce::uint8, XDSPParameterDefinition&)>& visit,
                                const char* missingText);
    int xgetParameterChannelCount();
    int xgetParameterAuxCount() const noexcept;
    juce::var xgetEntryValue (const XModulePreset* values, juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                              juce::uint8 parameter, const juce::var& fallback) const;
    bool xwriteVirentolParameter (XDSPQueltaNetlist& netlist, juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                  juce::uint8 parameter, const juce::var& value);
    bool xwriteDevoziParameter (XDSPQueltaNetlist& netlist, XDSPQueltaParameterID& identity, const XDSPParameterDefinition& parameter,
                                const juce::var& value);
    bool xwriteModuleTables (XDSPQueltaNetlist& netlist);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPCompilableComponent)
};
