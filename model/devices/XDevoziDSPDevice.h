#pragma once

#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XVirentolDevice.h"

/**
    The Devozi DSP device model, as far as the project's rules rely on it: the two project-wide
    roles it can take (scheduler host and project controller), whether it was created new or
    read from a file, and the control devices associated with it.

    Its schematic, element, compile, push, presets and design import and export come with the
    DSP device model itself; until then its DSP operations answer neutrally and the factory
    does not build it (a file holding one is refused as an unknown type rather than half-read).

    Message thread only.

    @see XProjectContainer, XDevoziControlDevice
*/
class XDevoziDSPDevice : public XVirentolDevice,
                         public XDSPBaseDevice
{
public:
    /** The device keeps only its schematic as a child document. */
    explicit XDevoziDSPDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDevoziDSPDevice() override = default;

    /** A device read from a file keeps the roles stored there. */
    bool XloadXML (juce::XmlElement* element) override;

    bool XisDSPDevice() override   { return true; }

    //==============================================================================
    bool XexportSchematic (juce::File&) override                                     { return false; }
    bool XimportSchematic (juce::File&, juce::String&) override                      { return false; }
    juce::String XgetDSPModuleName (juce::uint16) override                          { return {}; }
    juce::String XgetDSPModuleParamName (juce::uint16, juce::uint8) override        { return {}; }
    void XgetDSPModuleParameterRange (juce::uint16, juce::uint8, double&, double&, int&, int&, juce::String&) override {}
    bool XactivateDevicePreset (bool, juce::uint16) override                         { return false; }
    bool XhasPresetDefined (juce::uint16) override                                  { return false; }
    bool Xhas3rdPartyConfigDefined() override                                       { return false; }
    bool XsetCurrentValueToPreset (juce::uint16) override                           { return false; }
    bool XcopyPresetValues (juce::uint16, juce::uint16) override                    { return false; }
    bool XremovePresetValues (juce::uint16) override                                { return false; }
    bool Xcheck3rdPartyControlConfigName (juce::String&) override                   { return false; }
    void Xcheck3rdPartyControlConfigCount (juce::uint32&) override                  {}
    void Xregenerate3rdPartyControlNameChecker() override                           {}
    void XfillDevice3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>&) override {}
    void XfillDevicePresetList (juce::Array<XModuleValue*>&, juce::uint16) override  {}
    int Xget3rdPartyControlConfigCount() override                                    { return 0; }
    bool Xset3rdPartyControlConfig (int, juce::uint16, juce::String&) override       { return false; }
    bool Xremove3rdPartyControlConfig (int, juce::uint16) override                   { return false; }

    //==============================================================================
    /** Drops a control device from the associated control devices. */
    void XremoveAssoicatedControlDevice (XBaseDevice* controlDevice);

    /** Re-creates the associated control device objects from their stored IDs after a load. */
    void XreGenerateAssociatedControlDeviceObject() {}

    //==============================================================================
    bool schedulerEnabled = false;          ///< "SCHEDULE_OPTION"
    bool projectControllerEnabled = false;  ///< "CONTROLLER_OPTION"
    bool newlyCreated = true;               ///< false once read from a file
    juce::Array<juce::uint16> associatedControlDeviceIDs;

    static const juce::String C_allowedXMLNode[1];     ///< "SCHEMATIC"
    static const juce::String C_webOptionTag;          ///< ' WEB_OPTION="'
    static const juce::String C_scheduleOptionTag;     ///< ' SCHEDULE_OPTION="'
    static const juce::String C_controllerOptionTag;   ///< ' CONTROLLER_OPTION="'
    static const juce::String C_tactraAssocTag;        ///< ' TACTRA_ID="'

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDSPDevice)
};
