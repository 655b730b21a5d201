#pragma once

#include <juce_core/juce_core.h>

class XBaseObject;
class XCompilableComponent;
class XDSP3rdPartyConfigData;
class XModuleValue;
class XSchematicContainer;
class XUniqueName;

/**
    The DSP devices (the Devozi DSP devices, the Virentol DSP devices and the VirZuvovaz device in
    its DSP role): the operations the project, the preset functions and the online panels reach
    on them without knowing their family, answered once here by walking the device's schematics.

    A family tells the walks what differs through small hooks: its schematic documents, which
    schematic is its own, whether it plays the DSP role now (otherwise every operation gives the
    neutral answer written beside it) and how its mapped processor recalls a preset. The
    registry of 3rd-party control configuration names and their count are kept here.

    Message thread only.

    @see XProjectContainer, XDevoziDSPDevice, XVirentolDSPDevice, XVirZuvovazDevice
*/
class XDSPBaseDevice
{
public:
    XDSPBaseDevice();
    virtual ~XDSPBaseDevice();

    /** Writes the device's schematic into the file; false without a schematic or on a write
        failure. */
    virtual bool XexportSchematic (const juce::File& file);

    /** Replaces the device's schematic by the one in the file; false with the reason in the
        message (the current schematic is kept then). */
    virtual bool XimportSchematic (const juce::File& file, juce::String& message) = 0;

    /** The name of a DSP module; empty when the device has none with that ID. */
    virtual juce::String XgetDSPModuleName (juce::uint16 moduleID);

    /** The module of this device's schematic with that component ID, or null. */
    XCompilableComponent* XgetDSPModule (juce::uint16 moduleID);

    /** The name of a parameter of a module; empty when unknown. */
    virtual juce::String XgetDSPModuleParamName (juce::uint16 moduleID, juce::uint8 parameter);

    /** The display and raw range and unit of a module parameter; untouched when unknown. */
    virtual void XgetDSPModuleParameterRange (juce::uint16 moduleID, juce::uint8 parameter, double& minimum, double& maximum,
                                              int& rawMinimum, int& rawMaximum, juce::String& unit);

    /** Recalls a preset: on the processor when online (true once the request was taken), in the
        modules' values when offline. */
    virtual bool XactivateDevicePreset (bool online, juce::uint16 presetNumber);

    /** Whether any module holds values for that project preset. */
    virtual bool XhasPresetDefined (juce::uint16 presetID);

    /** Whether any module carries a 3rd-party control configuration. */
    virtual bool Xhas3rdPartyConfigDefined();

    /** Stores the current values of every module as that preset. */
    virtual bool XsetCurrentValueToPreset (juce::uint16 presetNumber);

    /** Copies one preset's values to another in every module. */
    virtual bool XcopyPresetValues (juce::uint16 sourceNumber, juce::uint16 targetNumber);

    /** Drops that preset's values from every module. */
    virtual bool XremovePresetValues (juce::uint16 presetNumber);

    /** Whether the configuration name is free on the device. */
    virtual bool Xcheck3rdPartyControlConfigName (juce::String& name);

    /** Adds the device's configurations to count. */
    virtual void Xcheck3rdPartyControlConfigCount (juce::uint32& count);

    /** Rebuilds the registry of configuration names from the modules. */
    virtual void Xregenerate3rdPartyControlNameChecker();

    /** Appends the device's 3rd-party control configurations. */
    virtual void XfillDevice3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list);

    /** Appends the modules' values of that preset. */
    virtual void XfillDevicePresetList (juce::Array<XModuleValue*>& list, juce::uint16 presetNumber);

    /** The number of 3rd-party control configurations. */
    virtual int Xget3rdPartyControlConfigCount();

    /** Sets (names) the configuration of a parameter key of a module; true when done, false
        without a schematic (nothing was set) or outside the DSP role. */
    virtual bool Xset3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID, juce::String& name);

    /** Removes the configuration of a parameter key of a module; true when done, false
        without a schematic or outside the DSP role. */
    virtual bool Xremove3rdPartyControlConfig (int parameterKey, juce::uint16 moduleID);

    //==============================================================================
    std::unique_ptr<XUniqueName> thirdPartyNames;   ///< the configuration names in use
    juce::uint32 thirdPartyConfigCount = 0;         ///< how many configurations the modules hold

protected:
    //==============================================================================
    // What a family adds

    /** The device's child documents, among which its schematics stand. */
    virtual const juce::OwnedArray<XBaseObject>& xgetDSPDocuments() const = 0;

    /** The device's own schematic, or null (which child that is differs by family). */
    virtual XSchematicContainer* xgetDSPSchematic() const = 0;

    /** Whether the device answers as a DSP device now; true unless the family has other roles. */
    virtual bool xhasDSPRole() const                { return true; }

    /** Asks the mapped processor to recall a preset: true once the request was taken, and true
        without a mapped processor (nothing to switch). */
    virtual bool xrecallPresetOnProcessor (juce::uint16 presetNumber) = 0;

    /** The device's name (its own text: the listed entries point at it) and component ID, as the
        preset and configuration lists carry them. */
    virtual const juce::String& xgetDSPDeviceName() const = 0;
    virtual juce::uint16 xgetDSPDeviceComponentID() const = 0;

    //==============================================================================
    /** Every schematic among the documents, in child order. */
    juce::Array<XSchematicContainer*> xgetSchematics() const;

    /** Counts the modules' configurations afresh and rebuilds the name registry. */
    void xrecount3rdPartyConfigs();
};
