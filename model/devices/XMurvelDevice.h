#pragma once

#include "model/devices/XDevoziBaseDevice.h"

/**
    The project model of a Murvel wall panel: one page of controls (MURVEL_PANEL), a logo, two
    four-digit passwords and the Lua drivers its controls use. A push writes its element into a
    panel configuration and uploads it with the driver list (command 19) to a Murvel or KPL
    Orlina panel.

    The passwords are user data the panel needs: stored in the element and uploaded with it,
    never logged; the push's files are private and removed on every path.

    It declares the same device operations as XDevoziControlDevice because both are Devozi
    panel devices answering the same virtual set; the bodies differ (one fixed wall page and
    passwords here, any number of pages there), and what they share is in XDevoziBaseDevice and
    XPanelDeviceUpload.

    Message thread only.

    @see XKPLOrlinaDevice, XPanelDeviceUpload
*/
class XMurvelDevice : public XDevoziBaseDevice
{
public:
    explicit XMurvelDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XMurvelDevice() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Passwords (69, 70) must be empty or four digits; anything else is refused with a warning. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** The wall panel from the embedded resource named by CHILD. */
    bool XcreateDefaultChild() override;

    /** The wall panel editor (220018) on the first child; false (logged) without a wall panel. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;

    /** The wall panel editor of that child; null (logged) for anything else. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    static constexpr int C_panelEditorObjectID = 220018;

    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    /** Empty, or exactly four characters of "0123456789". */
    static bool XisValidPanelPassword (const juce::String& text);

    //==============================================================================
    juce::String password;          ///< "PASSWORD"
    juce::String controlPassword;   ///< "CTRL_PASSWORD"
    juce::String logoName;          ///< "LOGO"
    juce::MemoryBlock logoData;     ///< "LOGO_DATA"
    juce::Array<int> installedDrivers;  ///< "INSTALLED_DRIVERS"

    static const juce::String C_elementName;        ///< "MURVEL_DEVICE"
    static const juce::String C_allowedXMLNode[1];  ///< "MURVEL_PANEL"

    static constexpr int C_defaultWidth = 200;
    static constexpr int C_defaultHeight = 300;
    static constexpr int C_panelObjectID = 130023;
    static constexpr int C_maxListEntries = 4096;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMurvelDevice)
};
