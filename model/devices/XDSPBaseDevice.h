#pragma once

#include <juce_core/juce_core.h>

class XDSP3rdPartyConfigData;
class XModuleValue;
class XUniqueName;

/**
    The interface of the DSP devices (the Devozi DSP devices and the Virentol DSP devices): the
    operations the project, the preset functions and the online panels reach on them without
    knowing their family. No data: each device answers through its schematic.

    Message thread only.

    @see XProjectContainer, XVirentolDSPDevice
*/
class XDSPBaseDevice
{
public:
    virtual ~XDSPBaseDevice() = default;

    /** Writes the device's schematic into the file; false without a schematic or on a write
        failure. */
    virtual bool XexportSchematic (juce::File& file) = 0;

    /** Replaces the device's schematic by the one in the file; false with the reason in the
        message (the current schematic is kept then). */
    virtual bool XimportSchematic (juce::File& file, juce::String& message) = 0;

    /** The name of a DSP module; empty when the device has none with that ID. */
    virtual juce::String XgetDSPModuleName (juce::uint16 moduleID) = 0;

    /** The name of a parameter of a module; empty when unknown. */
    virtual juce::String XgetDSPModuleParamName (juce::uint16 moduleID, juce::uint8 parameter) = 0;

    /** The display and raw range and unit of a module parameter; untouched when unknown. */
    virtual void XgetDSPModuleParameterRange (juce::uint16 moduleID, juce::uint8 parameter, double& minimum, double& maximum,
                                              int& rawMinimum, int& rawMaximum, juce::String& unit) = 0;

    /** Recalls a preset: on the processor when online (true once the request was taken), in the
        modules' values when offline. */
    virtual bool XactivateDevicePreset (bool online, juce::uint16 presetNumber) = 0;

    /** Whether any module holds values for that project preset. */
    virtual bool XhasPresetDefined (juce::uint16 presetID) = 0;

    /** Whether any module carries a 3rd-party control configuration. */
    virtual bool Xhas3rdPartyConfigDefined() = 0;

    /** Stores the current values of every module as that preset. */
    virtual bool XsetCurrentValueToPreset (juce::uint16 presetNumber) = 0;

    /** Copies one preset's values to another in every module. */
    virtual bool XcopyPresetValues (juce::uint16 sourceNumber, juce::uint16 targetNumber) = 0;

    /** Drops that preset's values from every module. */
    virtual bool XremovePresetValues (juce::uint16 presetNumber) = 0;

    /** Whether the configuration name is free on the device. */
    virtual bool Xcheck3rdPartyControlConfigName (juce::String& name) = 0;

    /** Adds the device's configurations to count. */
    virtual void Xcheck3rdPartyControlConfigCount (juce::uint32& count) = 0;

    /** Rebuilds the registry of configuration names from the modules. */
    virtual void Xregenerate3rdPartyControlNameChecker() = 0;

    /** Appends the device's 3rd-party control configurations. */
    virtual void XfillDevice3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list) = 0;

    /** Appends the modules' values of that preset. */
    virtual void XfillDevicePresetList (juce::Array<XModuleValue*>& list, juce::uint16 presetNumber) = 0;

    /** The number of 3rd-party control configurations. */
    virtual int Xget3rdPartyControlConfigCount() = 0;

    /** Sets (names) the configuration of a parameter key of a module; true when done. */
    virtual bool Xset3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID, juce::String& name) = 0;

    /** Removes the configuration of a parameter key of a module; true when done. */
    virtual bool Xremove3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID) = 0;
};
