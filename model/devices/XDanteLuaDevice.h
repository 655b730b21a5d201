#pragma once

#include "model/devices/XDanteDevice.h"

/**
    The Dante device whose control is a Lua device driver; its object-type ID is the driver's ID
    (4000000 to 4499999 official drivers, 4500000 to 5999999 custom ones). It records who made
    the driver (LUA_MANF, LUA_DESC, LUA_AUTHOR, LUA_CDATE, LUA_SIGN) so that a project can be
    checked against the drivers installed here when it opens, and a custom driver installed
    under another ID can be found again by its signature.

    Message thread only.

    @see XDanteDevice, XLuaDeviceDriverDefinition
*/
class XDanteLuaDevice : public XDanteDevice
{
public:
    explicit XDanteLuaDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDanteLuaDevice() override = default;

    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The family attributes, then the driver's texts refreshed from the installed driver.
        Without the driver the texts read from the file are written back unchanged. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** Sets the master card's Audio and Dante counts from the driver's definition, then rebuilds. */
    bool XreConstructIOPointsFromDefinition() override;

    /** Moves the device to another driver ID; its protocol-bound controls follow the driver. */
    void XreMapObjectID (QueltaObjectID id) override;

    /** Whether the device's driver is installed. A custom driver found under another ID by its
        signature is offered to the user (name, author, version; the library asks) and, when accepted, comes back
        as the replacement ID with changed true. False with the message otherwise. */
    bool XcheckAndValidateCustomLuaDriver (int& replacementID, bool& changed, juce::String& message);

    /** Whether a driver for the device is installed, asking nothing: a custom driver found
        under another ID by its signature counts (the user is asked when the loaded project's
        devices are re-mapped). The message of the check above otherwise. */
    bool XcheckAndValidateCustomLuaDriver (juce::String& message) override;

    //==============================================================================
    juce::String manufacturer;   ///< "LUA_MANF"
    juce::String description;    ///< "LUA_DESC"
    juce::String author;         ///< "LUA_AUTHOR"
    juce::String creationDate;   ///< "LUA_CDATE"
    juce::String signature;      ///< "LUA_SIGN"

    static constexpr int C_firstDriverID = 4000000;
    static constexpr int C_firstCustomDriverID = 4500000;
    static constexpr int C_lastDriverID = 5999999;

private:
    bool xcheckDriver (int& replacementID, bool& changed, juce::String& message, bool askUser);

    /** The four lines of driver facts the check's messages end with. */
    juce::String xdriverFacts() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteLuaDevice)
};
