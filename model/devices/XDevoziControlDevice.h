#pragma once

#include "model/devices/XDevoziBaseDevice.h"

class XControlBaseComponent;
class XPanelPhysicalDevice;
class XVirentolPanelConfig;

/**
    The project model of a Devozi control device: a touch panel that shows the control pages
    designed in the project (its DEVOZI_PANEL children). It keeps the panel's security settings
    (three passwords, a master timeout, the launchpad flag), the Lua drivers its controls use
    and the DSP devices its controls address with the hash of each one's netlist.

    The passwords are user data the panel needs: they are stored in the element and uploaded
    with it, never logged, and the files of a push that hold them are private to the user and
    removed on every path.

    Message thread only; the upload itself runs on a proxy thread, which holds its own
    reference to the configuration.

    @see XDevoziBaseDevice, XPanelPhysicalDevice
*/
class XDevoziControlDevice : public XDevoziBaseDevice
{
public:
    /** The device keeps only its control panels as child documents. */
    explicit XDevoziControlDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDevoziControlDevice() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** A new device gets one page, "Page 1". */
    bool XcreateDefaultChild() override;

    /** One control panel editor (220011) per page, by display order; a multi-page panel. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;

    /** The editor of one page; null (logged) for anything that is not one of its pages. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    /** Writes the pages and the editing attributes between the panel configuration header and
        footer into target, through a work file; target is untouched on failure (logged). */
    bool XexportUniversalControlDesign (const juce::File& target);

    //==============================================================================
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** Reports the mapped Devozi control or Tactra panel as target (status 1 without one) and
        rebuilds the installed drivers from the controls. */
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;

    /** Writes the device's element into a panel configuration, adds the protocols its controls
        use and hands it to the panel (command 19); then the Dante names. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    //==============================================================================
    /** The shared hand-off of a panel configuration to a Devozi control or Tactra panel:
        command 19 in mode 0 (the Tactra panel also gets the installed-driver text), the device
        joins the watch list and its ready status becomes 3. False with the message texts. */
    static bool XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                     XVirentolPanelConfig* configuration,
                                                     juce::Array<XPhysicalDevice*>& watchList,
                                                     const juce::String& driverList, juce::String& message);

    /** The installed driver IDs, each once in first-seen order, separated by one blank. */
    juce::String XgetInstalledDriverText() const;

    //==============================================================================
    juce::String password;          ///< "PASSWORD"
    juce::String loadPassword;      ///< "LOAD_PASSWORD"
    juce::String accessPassword;    ///< "ACCESS_PASSWORD"
    int accessTimeout = -1;         ///< "ACCESS_TIMEOUT"; -1 none
    bool screenMenu = true;         ///< "SCREEN_MENU"
    juce::Array<int> installedDrivers;          ///< "INSTALLED_DRIVERS"
    juce::Array<juce::int64> dspDevices;        ///< "DSP_DEVICES"
    juce::StringArray dspHashes;                ///< "DSP_HASH_<n>"

    static const juce::String C_elementName;           ///< "DEVOZI_CONTROL_DEVICE"
    static const juce::String C_allowedXMLNode[1];     ///< "DEVOZI_PANEL"
    static const juce::String C_passwordTag;           ///< ' PASSWORD="'
    static const juce::String C_loadPasswordTag;       ///< ' LOAD_PASSWORD="'
    static const juce::String C_displayScreenMenuTag;  ///< ' SCREEN_MENU="'
    static const juce::String C_accessPasswordTag;     ///< ' ACCESS_PASSWORD="'
    static const juce::String C_accessTimeoutTag;      ///< ' ACCESS_TIMEOUT="'

    static constexpr int C_defaultWidth = 200;
    static constexpr int C_defaultHeight = 300;
    static constexpr int C_pageObjectID = 130020;
    static constexpr int C_pageEditorObjectID = 220011;

    /** Most entries a list read from a file may hold. */
    static constexpr int C_maxListEntries = 4096;

    /** Refills the DSP device and hash lists right before a push: the physical device IDs of
        the DSP parameters the pages' own-parameter controls are bound to, each once in
        first-seen order, and for each the netlist hash of the compiled Devozi DSP device among
        compiled that is mapped to it (empty when none is, or when it holds no netlist). */
    void XfillDSPDeviceHashes (const juce::Array<XBaseDevice*>& compiled);

protected:
    /** Every control of every page, in child order. */
    void xforEachControl (const std::function<void (XControlBaseComponent&)>& visit) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziControlDevice)
};
