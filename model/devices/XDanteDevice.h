#pragma once

#include "model/devices/XDevoziBaseDevice.h"

class XGenericProtocolDefinition;
class XLuaDeviceDriverDefinition;

/**
    The project model of another maker's device on the Dante network: a card-based block whose
    network audio points are the device's receive and transmit channels, mapped to a discovered
    device and, when its definition asks for control mapping, controlled over IP through a
    user-described protocol (CTL_DRIVER_TYPE 0) or a Lua device driver (1) named by CTL_PCOL.

    Its element is "DANTE_DEVICE": the card-connectivity body, then the generic control
    parameter's DEV_ATTR children.

    Message thread only (the physical device calls the Dante handlers from its message-thread
    processing).

    @see XDanteLuaDevice, XDanteConnectionDetailDevice, XDeviceControlRegistration
*/
class XDanteDevice : public XDevoziBaseDevice
{
public:
    explicit XDanteDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDanteDevice() override = default;

    //==============================================================================
    /** Rebuilds the points: inputs are the Dante inputs and one Network point per interface,
        outputs the Dante outputs. A negative interface count means the mapped device's (0 when
        unmapped). */
    virtual void XsetNumOfDanteInputOutput (int interfaceCount, int inputCount, int outputCount);

    //==============================================================================
    void XobjectInitialize() override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Always online without configuration mapping; else mapped with an online proxy. */
    bool XisOnline() override;
    QueltaObjectID XgetNetworkViewGUIObjectID() override   { return C_networkViewObjectID; }
    juce::String XgetDeviceVendor() override                { return C_unknownVendor; }

    /** Created on first request from the driver's or protocol's device parameters, when they
        list any; null otherwise. */
    XDeviceGenericParameterID* XgetGenericControlDeviceParameter() override;
    juce::Array<XGenericParameterIDDescription*>* XgetGenericControlDeviceParamDescription() override;

    /** The family push (Dante names), then the control registration for the control IP. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    void XdeviceDanteNumberIOChangedHandler (int inputCount, int outputCount) override;

    /** The definition's default control pages: for a Lua driver its cached file's LUA_PANEL
        elements; otherwise the embedded resource named by CHILD, else the panel file of that
        name, with its DEVOZI_PANEL elements. */
    bool XcreateDefaultChild() override;

    /** One run-time display (215000) per control page, by display order, with the page names. */
    void XcreateObjectControlPanel (XBaseObject* parent, juce::Array<XBaseObject*>& panels,
                                    juce::StringArray& panelNames) override;

    //==============================================================================
    /** The Lua driver of the definition's CTL_PCOL when CTL_DRIVER_TYPE is 1, else null. */
    XLuaDeviceDriverDefinition* XgetControlLuaDriver() const;

    /** The protocol definition of CTL_PCOL when CTL_DRIVER_TYPE is 0, else null. */
    XGenericProtocolDefinition* XgetControlProtocol() const;

    static const juce::String C_elementName;     ///< "DANTE_DEVICE"
    static const juce::String C_unknownVendor;   ///< "Unknown"

    static constexpr QueltaObjectID C_networkViewObjectID = (QueltaObjectID) 410007;
    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;

protected:
    /** The counts the point rebuild uses; the detail device overrides them. */
    virtual void xfillDanteCounts (int interfaceCount, int inputCount, int outputCount,
                                   int* inputs, int* outputs) const;

private:
    /** The description list handed out, refilled on each request from the owning definition. */
    juce::Array<XGenericParameterIDDescription*> parameterDescriptions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDevice)
};
