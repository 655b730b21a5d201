#pragma once

#include <juce_core/juce_core.h>

class XDSP3rdPartyConfigData;

/**
    The interface of the DSP devices (the Devozi DSP devices and the Virentol DSP devices): the
    operations the project reaches on them without knowing their family. No data.

    So far it holds what the project's queries and parent requests call: module and parameter
    look-ups, presets and the 3rd-party control configurations. Design export and import and the
    other preset operations come with the DSP device models.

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
};
