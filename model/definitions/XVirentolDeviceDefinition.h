#pragma once

#include "model/definitions/XConnectivityObjectDefinition.h"

class XDeviceModelDefinition;

/** What a project device of a Virentol definition is ("COMPILE_TYPE", exact text). */
enum QueltaVirentolCompileType : int
{
    QueltaVirentolCompileTypeNone = 0,
    QueltaVirentolCompileTypeDSP = 1,           ///< "VIRENTOL_DSP"
    QueltaVirentolCompileTypeTouch = 2,         ///< "VIRENTOL_TOUCH"
    QueltaVirentolCompileTypeMini = 3,          ///< "VIRENTOL_MINI"
    QueltaVirentolCompileTypePC = 4,            ///< "VIRENTOL_PC"
    QueltaVirentolCompileTypeSiteManager = 5,   ///< "VIRENTOL_SITE_MANAGER"
    QueltaVirentolCompileTypeDevoziControl = 6, ///< "DEVOZI_CONTROL"
    QueltaVirentolCompileTypeDevoziDSP = 7      ///< "DEVOZI_DSP"
};

/**
    A device model of the maker's Virentol generation as older designs know it (every NAME
    begins with "OLD_"): its IO points, model ID, processor name (not resolved) with its own copy
    of the processor limits, compile type, default child document and capability flags.
    Discovered devices never use these definitions; the Virentol project device model does.
*/
class XVirentolDeviceDefinition : public XConnectivityObjectDefinition
{
public:
    static constexpr int C_numMemoryKinds = 7;

    XVirentolDeviceDefinition();

    /** The connectivity level, then this level's attributes, the device model (a model ID that
        no model has is logged as a warning) and the compile type. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The compile type of a "COMPILE_TYPE" text; 0 for any other text. */
    static int XparseCompileType (const juce::String& text) noexcept;

    //==============================================================================
    juce::String processorName;             ///< "PROCESSOR"; "NO_PROCESSOR" when absent
    juce::String physicalModelName;         ///< "PHYSICAL_MODEL"
    juce::uint16 modelID = 0;               ///< "BOOT_ID"
    int compileType = QueltaVirentolCompileTypeNone;  ///< "COMPILE_TYPE"
    juce::String defaultChild;              ///< "CHILD"
    juce::uint16 numInputs = 0, numOutputs = 0;                 ///< "NUM_IN", "NUM_OUT"
    juce::uint16 numNetworkInputs = 0, numNetworkOutputs = 0;   ///< "NUM_NET_IN", "NUM_NET_OUT"
    juce::uint16 numLogicInputs = 0, numLogicOutputs = 0;       ///< "NUM_LOG_IN", "NUM_LOG_OUT"
    int maxMIPS = 0;                        ///< "MAX_MIPS"
    int memoryLimits[C_numMemoryKinds] = {};///< 0 "MAX_DM", 2 "MAX_PM", 6 "MAX_EM"; others 0
    juce::uint16 maxAudioIO = 0;            ///< "MAX_IO"
    juce::uint16 maxNetworkIO = 0;          ///< "MAX_NETWORK_IO"
    juce::uint16 maxReservedIO = 0;         ///< "MAX_RESERVED_IO"
    juce::uint16 maxLogicIO = 0;            ///< "MAX_LOGIC_IO"
    juce::uint16 hardwareModuleID = 0, hardwareModuleChannels = 0, hardwareModuleDefinition = 0;
    juce::String hardwarePanelName;         ///< "HW_MOD_ID", "MAX_HW_CHNL", "HW_MOD_DEF", "HW_PANEL_NAME"
    juce::uint16 systemModuleID = 0, systemModuleChannels = 0, systemModuleDefinition = 0;
    juce::String systemPanelName;           ///< "SYS_MOD_ID", "MAX_SYS_CHNL", "SYS_MOD_DEF", "SYS_PANEL_NAME"
    juce::uint16 cpuModuleID = 0, cpuModuleChannels = 0, cpuModuleDefinition = 0;
    juce::String cpuPanelName;              ///< "CPU_MOD_ID", "MAX_CPU_CHNL", "CPU_MOD_DEF", "CPU_PANEL_NAME"
    bool checkSchematic = false, checkMini = false, checkTouch = false, checkClock = false, needInit = false;
    bool dante = false;                     ///< "DANTE"
    bool fixedArchitecture = false;         ///< "FIXED_ARCHI"
    bool fixedModules = false;              ///< "FIXED_MODS"
    juce::String childDragType;             ///< "DEVICE_CHILD_DRAG_TYPE"
    juce::String baseName;                  ///< "BASE_NAME"
    bool hideMIPS = false, clearData = false, exportDesign = false, importDesign = false, flash = false,
         mute = false, firmwareUpgrade = false, frontPanelFirmwareUpgrade = false, ioBoardFirmwareUpgrade = false,
         setNetwork = false, networkTest = false, setName = false, setPassword = false, remoteReset = false,
         devoziControl = false;         ///< the capability flags, in attribute order from "HIDE_MIPS" to "DEVOZI_CTL"
    int firmwareType = 0;                   ///< "FWTYPE", as for Devozi definitions
    bool configurationMapping = false;      ///< "CONF_MAP"
    bool controlMapping = false;            ///< "CTL_MAP"
    int controlDriverType = 0;              ///< "CTL_DRIVER_TYPE"
    int controlDefinitionID = 9999999;      ///< "CTL_PCOL"
    int dspDeviceType = 0;                  ///< "DSP_D_TYPE"
    juce::Array<int> samplingRates;         ///< always the one index 0 (48 kHz)
    const XDeviceModelDefinition* deviceModel = nullptr;

    /** "NO_PROCESSOR". */
    static const char* const C_noProcessorString;
};
