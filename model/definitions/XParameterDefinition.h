#pragma once

#include "model/definitions/XObjectDefinition.h"
#include "foundation/XUtility.h"

#include <map>

/**
    The catalogue entry of one parameter of a DSP module, control-logic block or AW DSP module:
    its number within the module (the definition ID, which may be 0), value type and default,
    raw range and step, unit and precision, value names, duplicate policy and preset flags.

    A raw value is the integer the device stores; its display value is the raw value divided by
    10 to the power of the precision. Created and owned by a module definition while its library
    loads; read-only afterwards.

    @see XDSPModuleDefinition, XAWDSPModuleDefinition
*/
class XParameterDefinition : public XObjectDefinition
{
public:
    /** Which (channel, aux) pairs of a placed module carry a value of the parameter. */
    enum DuplicatePolicy
    {
        policyNone = 0,         ///< "NONE": no current value, no preset value
        policyModule = 1,       ///< "MODULE": channel 255, aux 0
        policyChannel = 2,      ///< "CHANNEL": one per channel, aux 0
        policyAux = 3,          ///< "AUX": channel 255, one per aux (band or output)
        policyAuxChannel0 = 4,  ///< "AUX_CHNL0": channel 0, one per aux
        policyChannelAux = 5    ///< "CHANNEL_AUX": one per channel and aux
    };

    /** The largest number of display decimals; computed counts above it are clamped. */
    static constexpr int C_maxDisplayDecimals = 9;

    XParameterDefinition();

    /** Loads every field from one parameter element; never refuses (a missing ID is number 0).
        Answers the root loader's result, the parameter number. */
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The display text of a raw value, without unit: the value name of raw values 0 to 256 when
        value names are on and one exists, else the display value in the display format. */
    juce::String XconvertRawValueToDisplayString (int raw) const;

    /** The display value of a raw value rounded half away from zero to the display decimals. */
    double XconvertDSPtoDoubleDisplayValueWithCorrectDecimal (int raw) const;

    /** The raw value divided by 10 to the power of the precision. */
    double XgetDisplayValue (int raw) const;

    /** The value name of a raw value, or empty. */
    juce::String XgetValueName (int raw) const;

    /** Puts a channel and aux number asked for (by a page template, a drag, an older file) where
        the device and the module's current values hold this parameter under its duplicate
        policy: channel 255 for module-wide and aux parameters, channel 0 for "AUX_CHNL0", aux 0
        for module-wide ones; per-channel numbers are left as asked. Answers whether either
        number changed. */
    bool XaddressValue (juce::uint8& channel, juce::uint8& aux) const noexcept;

    /** The channel number that stands for "the whole module" in value keys and targets. */
    static constexpr juce::uint8 C_moduleChannel = 255;

    //==============================================================================
    int valueType = QueltaValueDataTypeInteger; ///< "VT": a QueltaValueDataType; other numbers kept as read
    juce::var defaultValue { 0 };       ///< "DEFAULT", converted by the value type
    int maximum = 1;                    ///< "D_MAX"
    int minimum = 0;                    ///< "D_MIN"
    int step = 1;                       ///< "D_STEP"
    bool valueNamesOn = false;          ///< "MAP_STR"
    juce::int8 moduleType = 0;          ///< "MODTYPE": handling class on the device, part of each value's key
    juce::String unit;                  ///< "UNIT"
    juce::uint16 precision = 0;         ///< "PRECISION": decimals held in the raw value
    bool noRead = false;                ///< "NOREAD": kept, consulted by nothing
    juce::String displayFormat;         ///< "%.0f" ... "%.9f", derived
    int displayDecimals = 0;            ///< 0 to 9, derived
    juce::StringArray choiceTexts;      ///< selectable values in raw order, derived
    juce::Array<int> choiceIdentifiers; ///< raw value + 1 per choice text
    std::map<int, juce::String> valueNames;   ///< "STR_0" ... "STR_256"
    bool notACurrentValue = false;      ///< "NON_CURRENT_VALUE_PARAM"
    bool noPreset = false;              ///< "NO_PRESET"
    int duplicatePolicy = policyNone;   ///< "DUPLICATE_POLICY"

    /** "STR_0" ... "STR_256". */
    static const juce::StringArray& XgetStringMapNames();

    /** "NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX", indexed by policy. */
    static const char* const C_policyString[6];

private:
    void xbuildChoices (const juce::XmlElement& element);
    void xderiveDisplayFormat();
};

//==============================================================================
/** A parameter of a DSP module: adds the mini-panel control type and the channel and 3rd-party
    fields that the compiler and the 3rd-party control dialogs read. */
class XDSPParameterDefinition : public XParameterDefinition
{
public:
    enum MiniControlType
    {
        miniControlNone = 0,
        miniControlDial = 1,        ///< "MINI_CONTROL_DIAL"
        miniControlButton = 2,      ///< "MINI_CONTROL_BUTTON"
        miniControlDialButton = 3   ///< "MINI_CONTROL_DIAL_BUTTON"
    };

    unsigned int XloadXML (juce::XmlElement* element) override;

    int miniControlType = miniControlNone;  ///< "MINI_CONTROL_TYPE"
    bool micPreamplifier = false;           ///< "MIC_PRE_PARAM"
    bool hardwareLogicOutput = false;       ///< "HW_LOGIC_OUT_PARAM"
    bool usbControl = false;                ///< "USB_CTL_PARAM"
    bool limit = false;                     ///< "LIMIT": counts toward the current-draw check
    bool thirdPartyToggle = false;          ///< "THIRD_TOGGLE"
    bool thirdPartyIncrement = false;       ///< "THIRD_INC"
    juce::int8 thirdPartyType = 0;          ///< "THIRD_TYPE"
    juce::int8 thirdPartyStringType = 0;    ///< "THIRD_STRING_TYPE"
};

/** A parameter of a control-logic block; loads with the base loader. */
class XCTLParameterDefinition : public XParameterDefinition
{
};

/** A parameter of an AW DSP module, named in imported designs by its handle. */
class XAWDSPParameterDefinition : public XParameterDefinition
{
public:
    unsigned int XloadXML (juce::XmlElement* element) override;

    juce::String handle;    ///< "HANDLE"
};
