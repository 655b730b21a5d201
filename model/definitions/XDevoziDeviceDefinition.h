#pragma once

#include "model/definitions/XCardBasedDeviceDefinition.h"

class XDeviceModelDefinition;
class XDeviceProcessorDefinition;

/** Firmware image kind of a device model ("FWTYPE"). */
enum QueltaFirmwareType : int
{
    QueltaFirmwareTypeNone = 0,
    QueltaFirmwareTypeVirentolImg = 1,  ///< "Virentol_img"
    QueltaFirmwareTypeVirentolZip = 2,  ///< "Virentol_zip"
    QueltaFirmwareTypeAndroidZip = 3,   ///< "Android_zip"
    QueltaFirmwareTypeDevoziXfw = 4     ///< "Devozi_xfw"
};

/**
    The definition of a device model of the maker's Devozi generation (and of every family that
    discovery knows by model name) or of another maker's device: a card-based device definition
    with its processor, IO counts and channel limits, default child document and capability
    flags. While it loads it resolves its model ID to a device model and its processor name to a
    processor definition, so those libraries load first.

    A discovered device is looked up by its model name (NAME); the proxy managers take the proxy
    object type and card table from the device model, the network view its tile.
*/
class XDevoziDeviceDefinition : public XCardBasedDeviceDefinition
{
public:
    /** The card-based level, then this level's attributes, then the model and processor
        references (a missing one is logged as a warning and left null). May run again on a
        loaded definition: lists are refilled, not doubled. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The supported sampling-rate indexes: the processor's list, or an empty list without one. */
    const juce::Array<int>& XgetSupportedSamplingRates() const noexcept;

    /** "Virentol_img" 1, "Virentol_zip" 2, "Android_zip" 3, "Devozi_xfw" 4, anything else 0. */
    static int XparseFirmwareType (const juce::String& text) noexcept;

    //==============================================================================
    juce::String processorName;           ///< "PROCESSOR"; "NO_PROCESSOR" when the element has none
    bool networkGPIOAvailable = false;    ///< "NETWORK_GPIO_AVAILABLE"
    juce::String networkLogicCardName;    ///< "NETWORK_LOGIC_TYPE"
    juce::String networkVoltageCardName;  ///< "NETWORK_VOLTAGE_TYPE"
    juce::StringArray seriesModels;       ///< "SERIES_MODEL"
    juce::String defaultChild;            ///< "CHILD": default schematic resource or control-screen file
    juce::uint16 numInputs = 0;           ///< "NUM_IN"
    juce::uint16 numOutputs = 0;          ///< "NUM_OUT"
    juce::uint16 numNetworkInputs = 0;    ///< "NUM_NET_IN"
    juce::uint16 numNetworkOutputs = 0;   ///< "NUM_NET_OUT"
    juce::uint16 numLogicInputs = 0;      ///< "NUM_LOG_IN"
    juce::uint16 numLogicOutputs = 0;     ///< "NUM_LOG_OUT"
    juce::uint16 maxHWMicPreChannels = 0; ///< "MAX_HW_MIC_PRE_CHNL"
    juce::uint16 maxHWLogicOutChannels = 0;   ///< "MAX_HW_LOGIC_OUT_CHNL"
    juce::uint16 maxHWChannels = 0;       ///< "MAX_HW_CHNL"
    juce::String hardwarePanelName;       ///< "HW_PANEL_NAME"
    juce::uint16 maxSysChannels = 0;      ///< "MAX_SYS_CHNL"
    juce::String systemPanelName;         ///< "SYS_PANEL_NAME"
    juce::uint16 maxCPUChannels = 0;      ///< "MAX_CPU_CHNL"
    juce::uint16 maxAnalogIn = 0;         ///< "MAX_ANALOG_IN": analog inputs of all cards together
    juce::uint16 maxAnalogOut = 0;        ///< "MAX_ANALOG_OUT"
    juce::uint16 maxPhantom = 0;          ///< "MAX_PHANTOM": channels with phantom power
    juce::String cpuPanelName;            ///< "CPU_PANEL_NAME"
    bool checkSchematic = false;          ///< "CHECK_SCHEMATIC"
    bool checkMini = false;               ///< "CHECK_MINI"
    bool checkTouch = false;              ///< "CHECK_TOUCH"
    bool checkClock = false;              ///< "CHECK_CLOCK"
    bool needInit = false;                ///< "NEED_INIT"
    bool fixedArchitecture = false;       ///< "FIXED_ARCHI"
    bool fixedModules = false;            ///< "FIXED_MODS"
    juce::String childDragType;           ///< "DEVICE_CHILD_DRAG_TYPE"
    bool hideMIPS = false;                ///< "HIDE_MIPS"
    bool clearData = false;               ///< "CLEAR_DATA"
    bool exportDesign = false;            ///< "EXPORT_DSG": reported as "can import a design"
    bool importDesign = false;            ///< "IMPORT_DSG": reported as "can export a design"
    bool flash = false;                   ///< "FLASH"
    bool mute = false;                    ///< "MUTE"
    bool scheduler = false;               ///< "SCHEDULER"
    bool controller = false;              ///< "CONTROLLER"
    bool can = false;                     ///< "CAN"
    bool presetTrigger = false;           ///< "PRESET_TRIGGER"
    bool firmwareUpgrade = false;         ///< "FWUPGRADE"
    bool frontPanelFirmwareUpgrade = false;   ///< "FPFWUPGRADE"
    bool ioBoardFirmwareUpgrade = false;  ///< "IOFWUPGRADE"
    bool networkRecovery = false;         ///< "ZOROR_RECOVERY"
    bool setNetwork = false;              ///< "SET_NET"
    bool networkTest = false;             ///< "NET_TEST"
    bool setName = false;                 ///< "SET_NAME"
    bool setPassword = false;             ///< "SET_PASS"
    bool remoteReset = false;             ///< "REMOTE_RST"
    bool devoziControl = false;           ///< "DEVOZI_CTL": panels take Devozi control elements
    int firmwareType = QueltaFirmwareTypeNone;  ///< "FWTYPE"
    int dspDeviceType = 0;                ///< "DSP_D_TYPE"
    const XDeviceProcessorDefinition* processor = nullptr;  ///< resolved from the processor name
    const XDeviceModelDefinition* deviceModel = nullptr;    ///< resolved from the model ID

    /** "NO_PROCESSOR": the processor of definitions that name none. */
    static const char* const C_noProcessorString;

    /** The sampling-rate list of definitions without a processor. */
    static const juce::Array<int> C_emptySamplingArray;
};
