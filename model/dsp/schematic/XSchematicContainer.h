#pragma once

#include "model/core/containers/XDocumentContainer.h"
#include "model/core/connectivity/QueltaIOType.h"
#include "model/identities/parameter/QueltaDSPType.h"
#include "model/dsp/compile/XModuleComponentListener.h"

#include "model/devices/QueltaResultStatus.h"

#include <array>
#include <map>

class XBaseDevice;
class XPhysicalDevice;
class XSchematicCompileRun;
class XDSPQueltaNetlist;
class XDSPQueltaPreset;
class XDSPQuelta3rdPartyControlConfig;
class XDSPModuleComponent;
class XDSPCompilableComponent;
class XDSPPhysicalIOCardBase;
class XDSP3rdPartyConfigData;
class XModuleValue;
class XUniqueName;

/**
    The DSP schematic of one DSP device: the document in which the user places and wires the
    modules the device's processor runs. Its children are the placed modules (DSP modules, IO
    modules, physical IO card modules). Beside them it owns up to four fixed system modules that
    every schematic of a device model carries (hardware, CPU, system of core 1 and of core 2);
    they are never children, are written under their own wrapper elements and are reached by
    component IDs 1 to 4 when no child holds those.

    It also holds the processor facts a compile needs (family, cores, sampling rate, limits), the
    resource use of the last computation and the physical points the device offers per point
    type, and it is where the device models ask for anything that acts across all modules:
    presets, 3rd-party control configurations, point labels and card slots. It compiles itself
    into the device images (XcompileSchematic) and checks its modules against the device
    (XvalidateSchematic, XvalidateDSPModules, XreValidateDSPModule).

    "All modules" are always visited in one order: hardware, system, system of core 2, CPU (each
    when present), then the children that are DSP modules, in child order.

    Created by the object factory (130005) and owned by its device model. Message thread only:
    the device models, the schematic editor, the property grid and the file readers and writers
    call every operation here.

    @see XSchematicFile, XSchematicCardLayout, XDSPModuleComponent
*/
class XSchematicContainer : public XDocumentContainer,
                            public XModuleComponentListener
{
public:
    static constexpr int C_numMemoryKinds = 7;
    static constexpr int C_numResourceFigures = 17;
    static constexpr int C_phantomPowerFigure = 16;
    static constexpr int C_numIOTypes = (int) QueltaIOTypeCount;
    static constexpr int C_maxPresetNumber = 199;

    /** Device buffers above this size are refused before they are parsed: a stored schematic
        image is a few hundred kilobytes at most. */
    static constexpr unsigned int C_maxDeviceBufferSize = 16u * 1024u * 1024u;

    /** A SCHEMATIC element with more COMPONENT children is refused before any is created:
        each added module makes its name unique against all before it, so a file or device
        buffer of many same-named modules would otherwise keep the program busy for hours. No
        processor runs a design of even half as many modules. */
    static constexpr int C_maxModules = 2048;

    /** Where imported AW DSP modules go: a column from (10, 10), each 100 x 60, 70 apart. */
    static constexpr int C_awFirstModuleX = 10;
    static constexpr int C_awFirstModuleY = 10;
    static constexpr int C_awModuleWidth = 100;
    static constexpr int C_awModuleHeight = 60;
    static constexpr int C_awModuleSpacing = 70;
    static constexpr int C_awMaxSkipLogLines = 10;

    XSchematicContainer();

    /** Deletes the fixed modules (hardware, system, system of core 2, CPU), then the children. */
    ~XSchematicContainer() override;

    //==============================================================================
    // Document

    void XcontainerClone (XBaseContainer* target) override;
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    /** True exactly when bit 1 (DSP schematic content) is set. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;

    /** The child of that ID; without one, IDs 1 to 4 give the CPU, hardware, system and
        system-of-core-2 modules. */
    XBaseObject* XgetChildComponent (unsigned short componentID) override;
    juce::String XgetChildComponentName (unsigned short componentID) override;

    /** A DSP module takes the schematic's family first and reports to the schematic after. */
    void XaddChild (XBaseObject* child) override;

    /** A DSP module first has its 3rd-party configurations dropped at the device. */
    void XremoveChild (XBaseObject* child) override;
    using XBaseContainer::XremoveChild;

    /** The document, its children and then the fixed modules. */
    bool XpropagateChildModifiedState (bool state) override;

    //==============================================================================
    // XML

    /** The document's attributes and children, then the fixed modules of the wrapper elements.
        Children loaded before a failure stay. */
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The whole SCHEMATIC element; flag1 (with values) reaches every module. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    // Properties

    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    //==============================================================================
    // Module listener

    void XcurrentValueUpdatedHandler (juce::uint32 key, bool all) override;
    void XnumOfFrequencyBandUpdatedHandler (juce::uint32 numBands) override;
    void XmoduleResourceUpdateRequestHandler (XBaseObject* module) override;

    //==============================================================================
    // Files, templates and device buffers

    /** Writes a schematic file through "temp_Schematic.xml"; with values, every module writes
        its current values and presets too. A failed save leaves target as it was. */
    bool XsaveSchematicXML (const juce::File& target, bool withValues);

    /** Loads the SCHEMATIC element of a schematic file into this (fresh) schematic. */
    bool XloadSchematicXML (const juce::File& file);

    bool XloadContainerXMLFromResource (const char* resourceName) override;

    /** The schematic text a device sends back; buffers above C_maxDeviceBufferSize are refused. */
    bool XloadContainerXMLFromDataBuffer (unsigned char* data, unsigned int size) override;

    /** Adds one AW DSP module per block of a design's JSON description (a device's report; text
        of each byte one Latin-1 character, possibly wrapped as one quoted JSON string). Only
        class IDs of the AW catalogue make modules; any other block is skipped and logged, and
        the result is then false. Buffers above C_maxDeviceBufferSize, nesting deeper than
        XUntrustedJson allows and more than C_maxModules modules are refused before anything is
        added. An empty buffer or text that is not JSON gives false; a root that is no array
        gives true with nothing added. */
    bool XloadContainerAWJsonFromDataBuffer (unsigned char* data, unsigned int size);

    //==============================================================================
    // Presets (numbers 0 to 199)

    bool XhasPresetDefined (juce::uint16 presetNumber);
    bool XsetCurrentValueToPreset (juce::uint16 presetNumber);
    void XsetCurrentValueFromPhysicalDevice (juce::uint64 deviceID);
    bool XcopyPresetValues (juce::uint16 sourceNumber, juce::uint16 targetNumber);
    void XremovePresetValues (juce::uint16 presetNumber);

    /** Every module holding the preset takes its values, tells its listeners and is marked
        modified; nothing is sent to a device. */
    void XapplyOfflinePreset (juce::uint16 presetNumber);
    void XfillSchematicPresetList (juce::Array<XModuleValue*>& list, juce::uint16 presetNumber, const juce::String& deviceName);

    /** Stores one value a device reported into preset presetNumber of the module with that
        component ID, creating the preset when needed. */
    void XsetDataValueToPreset (juce::uint16 presetNumber, juce::uint16 moduleComponentID, juce::uint8 k1, juce::uint8 k2,
                                juce::uint8 k3, juce::uint8 k4, const juce::var& value);

    //==============================================================================
    // 3rd-party control configurations

    bool Xhas3rdPartyConfigDefined();

    /** Adds the configurations of every module to count (not reset first). */
    void Xcheck3rdPartyControlConfigCount (juce::uint32& count);
    void Xregenerate3rdPartyControlNameChecker (XUniqueName& names);
    void XfillSchematic3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list, int& counter,
                                                  juce::uint16 deviceComponentID, const juce::String& deviceName);
    bool Xset3rdPartyControlConfig (int configIndex, juce::uint16 moduleComponentID, juce::String& configName,
                                    XUniqueName& names, juce::uint32& count);

    /** Component ID 0 removes the configuration from every module (and is true). */
    bool Xremove3rdPartyControlConfig (int configIndex, juce::uint16 moduleComponentID, XUniqueName& names, juce::uint32& count);

    //==============================================================================
    // Physical points

    /** Stores the counts and gives them to every child IO module of that type as its physical
        connection count (inputs to the signal sources, outputs to the others); the modules
        keep their points. */
    void XsetAvailablePhysicalIO (QueltaIOType type, int inputs, int outputs);

    /** Virentol schematics: names point index of the first IO module of that type and direction. */
    void XsetIOModulePointLabel (QueltaIOType type, QueltaIOBehavior direction, int index, const juce::String& label);

    /** Devozi schematics: names the point of the card module that carries device point index. */
    void XsetPhysicalIOCardModulePointLabel (QueltaIOType type, QueltaIOBehavior direction, int index, const juce::String& label);

    //==============================================================================
    // Card modules (Devozi schematics only)

    /** Fits the card of objectTypeID (9999999: none) into slot 1 to 24 or 32. */
    void XreplaceCardModuleToSchematic (unsigned int objectTypeID, unsigned int slot, unsigned int numPoints);

    /** Fits a network card into slot 31, 33 or 34; a slot that holds its cards only resizes them. */
    void XreplaceNetworkCardModuleToSchematic (unsigned int objectTypeID, unsigned int slot, unsigned int numPoints);

    /** Removes every card module of the slot (with undo entries); true when one was removed. */
    bool xclearCardModuleFromSchematic (unsigned int slot);
    void xreOrderCardModulesInSchematic();
    bool XclearAllCardModuleFromSchematic();

    //==============================================================================
    // Compile and validation (XSchematicContainerCompile.cpp, ...Netlist.cpp, ...Resource.cpp,
    // ...Validation.cpp). One at a time: a compile or validation never runs inside another.

    /** Compiles the schematic for the device into the netlist (prepared for the device and its
        cores), the preset bank and the 3rd-party configuration. False with status 2 and the
        reason appended to message on failure; status 1 for a warning that let it go on. */
    bool XcompileSchematic (XBaseDevice* device, XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets,
                            XDSPQuelta3rdPartyControlConfig* thirdPartyConfig, QueltaResultStatus& status, juce::String& message);

    /** The compile's pre-compile as a dry run, without the limit dialogs and without images. */
    bool XvalidateSchematic (XBaseDevice* device, QueltaResultStatus& status, juce::String& message);

    /** Checks every DSP module against the device's processor (and, on Devozi schematics, the
        sampling rate), marks the unsupported ones invalid and appends a line for each. True
        when no line was appended. */
    bool XvalidateDSPModules (XBaseDevice* device, XPhysicalDevice* physicalDevice, juce::String& message);

    /** The same checks against a processor name, the sampling rate on every family. */
    bool XreValidateDSPModule (const juce::String& processorName, juce::String& message);

    /** The processor limits the device model sets when it rebuilds the physical points; the
        resource figures are computed again. */
    void XsetDeviceResource (juce::uint32 newMipsLimit, const std::array<juce::uint32, C_numMemoryKinds>& newMemoryLimits,
                             juce::uint32 newDefaultAudioBuffers, juce::uint32 newDefaultNetworkBuffers,
                             const juce::Array<int>& samplingRates);

    /** The highest MIPS percentage a compile accepts for a DSP type (the SUPER_USER setting raises
        the Devozi figure). */
    static double XgetMaximumMIPSPercentage (int type);

    /** The share of each core's MIPS the processor keeps for itself. */
    static double XgetBaseLoadFactor (int type);

    /** True when a module record ending at that write position no longer fits its core block. */
    static bool XisNetlistOverflow (int type, juce::uint32 position);

    static constexpr int C_maxIOPinsPerCore = 1536;
    static constexpr juce::uint32 C_maxCompiledCores = 2;
    static constexpr int C_maxCompiledModules = 16000;

    //==============================================================================
    /** The fixed modules and the DSP module children, in walk order. */
    juce::Array<XDSPModuleComponent*> XgetAllModules() const;

    /** The module of the walk with that component ID, or null. */
    XDSPModuleComponent* XfindModule (juce::uint16 moduleComponentID) const;

    /** The analogue input module whose channels the mic/line-pre page repeats for: the first
        child, in child order, that is a device IO module of an analogue input type (the
        Virentol family's "InAnlg_0" or the Devozi family's "InACor_0"); null when there is none. */
    XDSPModuleComponent* XgetAnalogInputModule() const;

    /** The object types of the analogue input modules, one per DSP family. */
    static constexpr std::array<int, 2> C_analogInputModuleTypes { 3, 116 };

    /** The child card modules, in child order. */
    juce::Array<XDSPPhysicalIOCardBase*> XgetCardModules() const;

    /** Sets the fixed-module links of every card module. */
    void XsetCardModuleLinks();

    //==============================================================================
    std::unique_ptr<XDSPCompilableComponent> hardwareModule;
    std::unique_ptr<XDSPCompilableComponent> cpuModule;
    std::unique_ptr<XDSPCompilableComponent> systemModule;
    std::unique_ptr<XDSPCompilableComponent> systemModuleCore2;
    juce::String hardwarePanelName;
    std::array<int, C_numIOTypes> availableInputs {};
    std::array<int, C_numIOTypes> availableOutputs {};
    int dspType = QueltaDSPTypeVirentol;
    juce::uint32 numDSPCores = 1;
    int samplingRate = QueltaDSPSamplingRate48KHz;
    juce::Array<int> allowedSamplingRates;
    juce::uint32 mipsLimit = 0;
    std::array<juce::uint32, C_numMemoryKinds> memoryLimits {};
    juce::uint32 defaultAudioBuffers = 0;
    juce::uint32 defaultNetworkBuffers = 0;
    std::array<double, C_numResourceFigures> resourceUse {};
    int audioIOBuffers = 0;
    int logicIOBuffers = 0;
    bool resourcesDirty = true;
    /** The figures are the per-core split of a pre-compile, not even shares of the totals. */
    bool figuresSplitOverCores = false;

    //==============================================================================
    static const juce::String C_allowedXMLNode[1];
    static const juce::String C_schematicDSPTypeTag;
    static const juce::String C_schematicNumOfDSPCoreTag;
    static const juce::String C_schematicSamplingRate;
    static const juce::String C_compileMIPSTag;
    static const juce::String C_compileMemoryTag[C_numMemoryKinds];
    static const juce::String C_compilePhatomTag;
    static const juce::String C_compileAudioIOBufferTag;
    static const juce::String C_compileLogicIOBufferTag;

    static constexpr const char* C_elementName = "SCHEMATIC";
    static constexpr const char* C_cpuElementName = "CPU_COMP";
    static constexpr const char* C_hardwareElementName = "HW_COMP";
    static constexpr const char* C_systemElementName = "SYS_COMP";
    static constexpr const char* C_systemCore2ElementName = "SYS_COMP_CORE2";

    static constexpr juce::uint16 C_cpuComponentID = 1;
    static constexpr juce::uint16 C_hardwareComponentID = 2;
    static constexpr juce::uint16 C_systemComponentID = 3;
    static constexpr juce::uint16 C_systemCore2ComponentID = 4;

    static constexpr int C_schematicEditorID = 220001;
    static constexpr int C_pasteTargetDSPSchematic = 2;
    static constexpr int C_cardGUIObjectType = 500002;

private:
    /** The groups of modules that share MIPS or memory, and per module type how many more may
        share one allocation, while the resources of a schematic or a core are added up. */
    struct XResourceGroups
    {
        juce::Array<int> mipsGroups;
        juce::Array<int> memoryGroups;
        std::map<unsigned int, int> perCoreLimit;

        void XclearAll()    { mipsGroups.clearQuick(); memoryGroups.clearQuick(); perCoreLimit.clear(); }
    };

    using XMemoryFigures = std::array<juce::uint32, C_numMemoryKinds>;

    bool xpreCompileSchematic (XBaseDevice* device, XSchematicCompileRun& run, bool checkLimits, QueltaResultStatus& status,
                               juce::String& message, bool checkPhantomPower = true);
    void xupdatePhysicalIOCardIOBufferPosition();
    void xsequenceModules (XSchematicCompileRun& run, const juce::Array<XDSPCompilableComponent*>& modules);
    bool xgenerateSchematicNetlist (XSchematicCompileRun& run, XDSPQueltaNetlist* netlist, QueltaResultStatus& status,
                                    juce::String& message);
    bool xwriteActionTriggerRecords (XDSPQueltaNetlist* netlist);
    bool xgeneratePresetData (XSchematicCompileRun& run, XDSPQueltaPreset* presets, QueltaResultStatus& status, juce::String& message);
    bool xgenerate3rdPartyConfigData (XSchematicCompileRun& run, XDSPQuelta3rdPartyControlConfig* config,
                                      QueltaResultStatus& status, juce::String& message);
    void xwriteDebugFiles (XDSPQueltaNetlist& netlist);
    juce::Array<XDSPCompilableComponent*> xgetCompilableChildren() const;
    juce::Array<XDSPCompilableComponent*> xgetFixedModulesInCompileOrder() const;

    void xobtainComponentResource (XDSPCompilableComponent& module, bool recalculate, juce::uint32& mips, XMemoryFigures& memory,
                                   XResourceGroups& groups);
    void xassignObjectPerCoreLimit (XDSPCompilableComponent& module, XResourceGroups& groups);
    bool xisPerCoreAllocationFull (XDSPCompilableComponent& module, const XResourceGroups& groups) const;
    void xreGenerateSchematicResource (bool recalculate, int audioBuffers, int logicBuffers, juce::uint32& mipsTotal,
                                       XMemoryFigures& memoryTotals);
    void xassignCores (XSchematicCompileRun& run, juce::String& message);
    void xaddInterCoreLoad (const XSchematicCompileRun& run);
    bool xcheckDesignLimits (bool hasModules, QueltaResultStatus& status, juce::String& message);
    void xcheckPhantomPower (XBaseDevice* device, QueltaResultStatus& status);
    double xmemoryPercentage (int kind, double amount, juce::int64 reserved) const;

    /** Checks one module; appends its line to message and answers false when unsupported. */
    bool xcheckModuleSupport (XDSPModuleComponent& module, const juce::String& processorName, bool checkRate, juce::String& message);

    /** The four fixed-module fields in walk order (hardware, system, core 2, CPU). */
    std::array<std::unique_ptr<XDSPCompilableComponent>*, 4> xfixedModulesInWalkOrder();

    /** The resource use of one module against the schematic's limits; computed by the
        resource accounting, which is not part of this build yet. */
    void xcalculateModuleResource (XDSPCompilableComponent& module);

    /** Brings the resource figures up to date for the grid and the file: the totals, then, in
        a two-core schematic of a device, the split over the cores that a compile would store. */
    void xupdateResourceFigures (bool recalculateModules);

    /** Runs a quiet pre-compile (no limit questions, no phantom warning) so that the figures
        are the compile's per-core ones; once per change, and never inside a compile. */
    void xsplitFiguresOverCores();

    /** "MIPS"-style text of one figure: none, one or two cores. */
    juce::String xformatCoreFigures (int core1Index, int core2Index) const;

    bool xloadFixedModule (juce::XmlElement& wrapper, std::unique_ptr<XDSPCompilableComponent>& module, const char* failure);
    bool xloadFoundSchematic (juce::XmlElement* schematic);
    XBaseObject* xcreateEditor (XBaseObject* parent);
    XBaseObject* xcreateCardModule (unsigned int objectTypeID, unsigned int slot, unsigned int numPoints, juce::Point<int> position,
                                    bool withGUIType);
    bool xisDevozi (const char* operation) const;

    /** Bounds of the children that are not card modules, for placing a new card clear of them. */
    juce::Array<juce::Rectangle<int>> xgetNonCardModuleBounds() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSchematicContainer)
};
