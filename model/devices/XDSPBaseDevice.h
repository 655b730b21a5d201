#pragma once

#include <juce_core/juce_core.h>

class XDSP3rdPartyConfigData;
class XModuleValue;

/**
    The interface of the DSP devices (the Devozi DSP devices and the Virentol DSP devices): the
    operations the project reaches on them without knowing their family. No data.

    Module and parameter look-ups, design export and import, presets and the 3rd-party control
    configurations. The operations below the look-ups answer as a refusal here (logged), so a
    DSP device family that does not carry them yet says so instead of claiming success.

    Message thread only.

    @see XProjectContainer
*/
class XDSPBaseDevice
{
public:
    virtual ~XDSPBaseDevice() = default;

    /** The name of a DSP module; empty when the device has none with that ID. */
    virtual juce::String XgetDSPModuleName (juce::uint16 moduleID) = 0;

    /** The name of a parameter of a module; empty when unknown. */
    virtual juce::String XgetDSPModuleParamName (juce::uint16 moduleID, juce::uint8 parameter) = 0;

    /** The display and raw range and unit of a module parameter. */
    virtual void XgetDSPModuleParameterRange (juce::uint16 moduleID, juce::uint8 parameter, double& minimum, double& maximum,
                                              int& rawMinimum, int& rawMaximum, juce::String& unit) = 0;

    /** Whether any module holds values for that project preset. */
    virtual bool XhasPresetDefined (juce::uint16 presetID) = 0;

    /** Appends the device's 3rd-party control configurations. */
    virtual void XfillDevice3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list) = 0;

    /** Whether the configuration name is free on the device. */
    virtual bool Xcheck3rdPartyControlConfigName (juce::String& name) = 0;

    /** The number of 3rd-party control configurations. */
    virtual int Xget3rdPartyControlConfigCount() = 0;

    /** Sets (names) the configuration of a parameter key of a module; true when done. */
    virtual bool Xset3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID, juce::String& name) = 0;

    /** Removes the configuration of a parameter key of a module; true when done. */
    virtual bool Xremove3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID) = 0;

    //==============================================================================
    /** Writes the device's design (schematic without card modules, and its own control
        device) to a design file; false when it could not. */
    virtual bool XexportSchematic (const juce::File& target);

    /** Replaces the device's design by the one in a design file; false with the text to show
        in message. */
    virtual bool XimportSchematic (const juce::File& source, juce::String& message);

    /** Online: asks the device to recall the preset; offline: applies it to the design. */
    virtual bool XactivateDevicePreset (bool online, juce::uint16 presetID);

    /** Whether any module holds a 3rd-party control configuration. */
    virtual bool Xhas3rdPartyConfigDefined();

    /** Stores the current values of every module as that preset; true when all did. */
    virtual bool XsetCurrentValueToPreset (juce::uint16 presetID);

    /** Copies the values of one preset into another in every module; true when all did. */
    virtual bool XcopyPresetValues (juce::uint16 sourceID, juce::uint16 targetID);

    /** Drops the values of that preset in every module. */
    virtual bool XremovePresetValues (juce::uint16 presetID);

    /** Adds the number of 3rd-party control configurations of every module to count. */
    virtual void Xcheck3rdPartyControlConfigCount (juce::uint32& count);

    /** Builds the register of 3rd-party control configuration names anew. */
    virtual void Xregenerate3rdPartyControlNameChecker();

    /** Appends the values every module holds for that preset. */
    virtual void XfillDevicePresetList (juce::Array<XModuleValue*>& list, juce::uint16 presetID);
};
