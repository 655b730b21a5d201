#pragma once

#include "gui/blocks/XGUINamedComponent.h"
#include "gui/networkview/tiles/XNVDeviceFacts.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponentListener.h"
#include "model/physical/XPhysicalDeviceStatusListener.h"

/**
    The tile of one physical device in the network view, and the base of every family tile.
    It shows the device's name, MAC and IP address with its addressing mode, model and version
    on a green (online) or grey (offline) body, overlays the device's state (busy, muted,
    flashing, firmware recovery, configuration loading, transfers, sampling-rate, TCP,
    configuration and firmware errors, amplifier faults), carries the Identify button, and
    offers the removal of an offline device in its popup menu.

    The tile keeps its own geometry (never written into the physical device), follows the
    device's status through XPhysicalDeviceStatusListener, and repaints only when something it
    shows changed, so heartbeats cost nothing. Before the display deletes a removed tile it calls
    XdetachFromDevice: the tile stops listening to the device and closes its open menu.

    Menu item IDs of all tiles share one numbering (1 to 23); family tiles put their entries in
    front of the base's by calling the base XpreparePopup last.

    Message thread only.

    @see XNVDeviceGUIComponentListener, XNetworkViewDisplay, XNVDeviceFacts
*/
class XNVDeviceGUIComponent : public XGUINamedComponent,
                              public XPhysicalDeviceStatusListener,
                              public juce::Button::Listener
{
public:
    explicit XNVDeviceGUIComponent (XComponent* model);
    ~XNVDeviceGUIComponent() override;

    //==============================================================================
    /** The sizable initialisation, then both model bindings cleared and the flag caches set to
        "unknown" so that the first refresh brings every indicator into line. */
    void XobjectInitialize() override;

    /** Status and local status flags from the device, then the sizable refresh. */
    void XobtainDataFromModel() override;

    /** Repaints only when what the tile shows changed. */
    void XrefreshGUIObject() override;

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    //==============================================================================
    void XdeviceOnlineStatusChangedHandler (XComponent* device, bool online) override;
    void XdeviceReadyStatusChangedHandler (XComponent* device, QueltaDeviceReadyStatus status) override;
    void XdeviceStatusFlagChangedHandler (XComponent* device) override;
    void XdeviceLocalStatusFlagChangedHandler (XComponent* device) override;
    void XdeviceNetworkTestResultChangedHandler (XComponent* device) override;
    void XdeviceDestroyedHandler (XComponent* device) override;

    /** The Identify button asks the listeners to locate the device; the device-panel button
        of the tiles that show one runs xpanelButtonClicked. */
    void buttonClicked (juce::Button* button) override;

    /** The selection, then the button state (a selected tile's buttons follow the device). */
    void XsetSelectState (bool state) override;

    /** Refreshes the tile's login tooltip and device-panel button; nothing in the base. Runs on
        selection, online and ready changes and after login and logout. */
    virtual void xupdateUIButtonState() {}

    //==============================================================================
    /** Tile listener registration (each once). */
    void XaddNVListener (XNVDeviceGUIComponentListener* listener);
    void XremoveNVListener (XNVDeviceGUIComponentListener* listener);

    /** Calls one operation on every tile listener, the last registered first. */
    template <typename Callback>
    void XnotifyNVListeners (Callback&& callback)  { tileListeners.call (std::forward<Callback> (callback)); }

    /** Starts the front-panel flashing of this tile's device when it is the one to locate, and
        stops it on every other flashing device. */
    void XsetDeviceFlashingState (XBaseObject* deviceToLocate);

    /** Stops following the device (status, change and destruction listeners) and closes the
        tile's open menu; the display calls it before it lets a removed tile go. */
    void XdetachFromDevice();

    /** The device's facts now. */
    XNVDeviceFacts XgetFacts() const                { return XNVDeviceFacts::XreadFrom (model); }

    /** True when the network view opens a full control panel for the device's model: the K7
        processor panel, or the design panel of a processor that runs a design of its own. */
    static bool XhasProcessorPanel (const XNVDeviceFacts& facts) noexcept;

    /** The tooltip row of the panel button on a device without a panel (the button stays
        disabled). */
    static constexpr int C_noPanelTooltipID = 231;

    /** The tooltip row of the panel button on a processor that runs a design while its proxy holds none
        read back from it (the button stays disabled). */
    static constexpr int C_noDesignTooltipID = 232;

    /** The physical device shown, or null. */
    XPhysicalDevice* XgetPhysicalDevice() const noexcept;

    /** The boxes in which the tile draws its texts below the name bar, in tile coordinates:
        caption and value of the MAC, IP, model and version lines, in that order. The model's
        value box is two lines high (a long model text wraps rather than being cut), so the
        version line is the fifth. The button row at the bottom stays below all of them. */
    juce::Array<juce::Rectangle<int>> XgetTextBoxes() const;

    /** The address line as the tile paints it now ("10.77.0.21 (FIXED IP)"): what the device
        reported when the tile last read it. */
    const juce::String& XgetShownAddress() const noexcept   { return shownState.address; }

    //==============================================================================
    juce::uint32 statusFlags = 0xffffffffu;
    juce::uint32 localStatusFlags = 0xffffffffu;

    std::unique_ptr<juce::ImageComponent> busyIndicator, muteIndicator, clockOKIndicator, clockErrorIndicator,
                                          firmwareWarningIndicator, upgradeFailureIndicator, firmwareErrorIndicator,
                                          amplifierWarningIndicator, amplifierFaultIndicator;
    std::unique_ptr<juce::Label> readyBadge, samplingRateBadge, configurationBadge, flashingOverlay, recoveryOverlay;
    std::unique_ptr<juce::ProgressBar> progressBar;
    juce::TextButton identifyButton;

    /** "Open Device Panel" of the DSP tiles: made here, shown only by the tiles that call
        xshowPanelButton, laid out at the bottom of the tile. */
    juce::TextButton panelButton;

    /** What the progress bar shows: the identity's progress, copied at each local status change. */
    double progressValue = 0.0;

    /** The row of the ready, sampling-rate and configuration badges under the name bar. The
        texts start below it, so that a badge never stands on a caption or a value. */
    static constexpr int C_badgeRowTop = 19;
    static constexpr int C_badgeRowHeight = 13;

    /** Top of the first text line: below the badge row (and at least four below the name bar),
        as the last paint found it. */
    int textTop = C_badgeRowTop + C_badgeRowHeight + 2;

    static constexpr int C_tileWidth = 220;

    /** The status bit of a device whose last firmware upgrade failed. */
    static constexpr juce::uint32 C_upgradeFailedFlag = 0x2000;
    static constexpr int C_tileHeight = 90;

    /** Height of one text line and the tile's least height: the name bar, the badge row, five
        text lines and the button row (h - 30 to h - 10) below them. The display's 220 by 90 is
        raised to it. */
    static constexpr int C_textLineHeight = 15;
    static constexpr int C_minimumTileHeight = 140;

    /** Left edge of the value column; the captions end 2 pixels before it. */
    static constexpr int C_valueLeft = 82;

    /** The smallest font a model text may shrink to so that it fits its two lines whole. */
    static constexpr float C_minimumValueFontHeight = 11.0f;

    /** A value text laid into lines of the given width: wrapped at spaces (and after a "-" when
        a word is wider than a line), at the large font or, when that needs more than maxLines
        lines, at the largest smaller font down to C_minimumValueFontHeight that keeps the
        whole text. Only a text that does not fit even then is shortened with an ellipsis in its
        last line. font receives the font the lines are measured with. */
    static juce::StringArray XwrapValueText (const juce::String& text, int width, int maxLines, juce::Font& font);

    /** Popup item IDs shared by all tiles. */
    enum ItemID
    {
        C_itemLogin = 1, C_itemLogout = 2, C_itemSetup = 3, C_itemFirmwareUpdate = 4,
        C_itemIOCardUpdateAll = 5, C_itemIOCardUpdateSingle = 6, C_itemFrontPanelBIOS = 7,
        C_itemMute = 8, C_itemUnmute = 9, C_itemFlash = 10, C_itemStopFlash = 11, C_itemExportDesign = 12,
        C_itemClearUserData = 13, C_itemReboot = 14, C_itemRemove = 15, C_itemUSBRecovery = 16,
        C_itemFirmwareRecovery = 18, C_itemResync = 21, C_itemReconnectWan = 22, C_itemBootRecovery = 23
    };

    /** Dialog types of the firmware steps (type 3 is never shown: the tile answers it itself). */
    enum DialogType
    {
        C_dialogSerialPort = 1, C_dialogUSBRecovery = 2, C_dialogFirmwareVersion = 3
    };

    /** Label of the recovery-mode boot entry (its confirmation names it). */
    static constexpr int C_labelBootRecovery = 765;

    /** The front-panel image entry (no label of the text tables carries it). */
    static constexpr const char* C_frontPanelBIOSText = "Front Panel BIOS Upgrade";

protected:
    virtual void xupdateDeviceStatusFlag (unsigned int flags);
    virtual void xupdateDeviceLocalStatusFlag (unsigned int flags);

    /** The base entries: a separator and "remove" while the device is offline or has no proxy. */
    void xaddRemoveEntry (juce::PopupMenu& menu, const XNVDeviceFacts& facts);

    /** Asks every tile listener to remove this tile's device. */
    void xrequestRemoval();

    /** The confirmation box (question, Ok/Cancel); true for Ok. */
    static bool xconfirm (const juce::String& message);

    /** Sends a remote command through the device's Virentol-protocol proxy, queued on the pool. */
    bool xsendCommand (int command);
    bool xsendCommand (int command, bool argument);

    /** Shows a child (created elsewhere) on top, or takes it off the tile. */
    void xshowChild (juce::Component* child, bool show);

    /** The image indicators: created on first need with their image and tooltip. */
    juce::ImageComponent& xindicator (std::unique_ptr<juce::ImageComponent>& slot, const juce::Image& image,
                                      const juce::String& tooltip);

    /** Places the children of the base layout. */
    void xlayoutBase();

    /** The tooltip of a device-panel button: 0 offline, 1 not ready, 2 unsupported firmware,
        3 not logged in, 4 ready to open (the button is enabled exactly then). */
    static int xpanelButtonTooltip (bool online, bool ready, bool supported, bool loggedIn) noexcept;

    /** Asks a Devozi device to boot into its recovery mode; false (logged) for other devices. */
    bool xrequestRecoveryBoot();

    //==============================================================================
    // Firmware steps shared by the Devozi tiles

    /** The confirmation of a menu entry that needs one: the entry's label and literal 36. */
    static bool xconfirmEntry (int label);

    /** Shows a refused firmware operation's text in the warning box; message 327 when the
        operation left it empty, so a refusal is never silent. */
    static void xshowFirmwareRefusal (const juce::String& message);

    /** The firmware file step: the chooser (literal 215) with pattern; a chosen file that is
        missing or a folder is only logged (logPrefix + "Cannot locate firmware file: "); else
        the device's upgrade with firmwareType and kind, its refusal shown, and after a started
        touch-panel package (type 3) the note of literal 209. */
    void xrunFirmwareFileStep (const juce::String& logPrefix, int firmwareType, int kind, const juce::String& pattern);

    /** The network recovery of a Devozi device: confirmation (literal 328), the chooser for an
        ".xfw" file, then the device's recovery with firmwareType; its refusal shown. */
    void xrunNetworkRecovery (const juce::String& logPrefix, int firmwareType);

    /** Logs in (asks for the password) or out of the device's Virentol-protocol proxy. Login
        answers false when nothing was tried (no such proxy, or the password box cancelled). */
    bool xloginToDevice();
    void xlogoutFromDevice();

    /** Asks to mute or unmute the device and sends the command on Ok. */
    void xmuteDevice (bool mute);

    /** Asks to reboot the device and sends the reset command on Ok. */
    void xrebootDevice();

    /** Shows the device-panel button (disabled until xupdateUIButtonState enables it). */
    void xshowPanelButton();

    /** What the device-panel button does; nothing in the base. */
    virtual void xpanelButtonClicked() {}

    /** Enables the device-panel button by the rule of xpanelButtonTooltip and sets its tooltip. */
    void xsetPanelButtonState (bool online, bool ready, bool supported, bool loggedIn);

    /** Disables the device-panel button with C_noPanelTooltipID, for a model without a panel. */
    void xdisablePanelButtonWithoutPanel();

    /** After xsetPanelButtonState: disables the button with C_noPanelTooltipID for a model without
        a full panel, and with C_noDesignTooltipID for a processor whose design is not held (yet). */
    void xapplyFullPanelAvailability (const XNVDeviceFacts& facts);

    /** Asks every listener to open the device's control panel (full or simple) at the tile's
        position. */
    void xrequestPanel (bool simple);

    /** The class name used in log lines. */
    virtual const char* xclassName() const          { return "XNVDeviceGUIComponent"; }

private:
    /** The tenth of the progress the log last named (-1: the bar is not shown), so that support
        can follow a transfer without a line per chunk. */
    int loggedProgressTenth = -1;

    /** Logs the bar's progress when it reaches another tenth, or when the bar goes. */
    void xlogProgress (bool shown);

    struct ShownState
    {
        bool online = false;
        juce::String name, mac, address, model, version;
        bool operator== (const ShownState& other) const;
    };

    ShownState xreadShownState() const;
    void xlogAddressChange (const ShownState& next) const;
    void xreadFlags (juce::uint32& flags, juce::uint32& local) const;
    juce::Label& xoverlay (std::unique_ptr<juce::Label>& slot, const juce::String& text);
    void xshowLoadingBadge (bool loading);

    /** Shows the ready badge for the last ready status, except a communication error while the
        device's last load failed: the configuration badge names that failure, and the load's
        own error is what the user must act on. Logs each change of what the badge shows. */
    void xshowReadyBadge();

    juce::ListenerList<XNVDeviceGUIComponentListener> tileListeners;
    ShownState shownState;
    int shownReadyStatus = 0;
    juce::String readyBadgeShown;                           // the badge's text while shown
    bool listeningToDevice = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVDeviceGUIComponent)
};
