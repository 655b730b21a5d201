#pragma once

#include <juce_core/juce_core.h>

/**
    The checks and choices of the device setup dialogs, kept apart from their widgets: which
    tabs a device gets, what an address setup, a name, a port or a serial line choice turns into,
    how the resource, amplifier and card screens read a device's figures, and how high the card
    screens are. Values that come from a device are bounded here before a widget sees them.

    Pure functions; any thread.
*/
namespace XDeviceSetupRules
{
    //==============================================================================
    // Tabs

    /** The screen of a setup dialog's fourth tab, chosen by the model name of the device's
        proxy identity (exact, case-sensitive). */
    enum class XModelScreen { resource, bluetooth, usb, amplifier };

    XModelScreen XmodelScreenFor (const juce::String& modelName);

    /** The title of the fourth tab: "Resource Usage", "Bluetooth Configuration", "USB Config"
        or "Amp Config". */
    juce::String XmodelTabTitle (XModelScreen screen);

    /** The tab titles of the plain (4 tabs) or with-Dante (8 tabs) setup dialog for a device of
        this model name; a device without proxy passes the empty name. */
    juce::StringArray XsetupTabTitles (const juce::String& modelName, bool withDante);

    /** The five tab titles of the force-Dante setup dialog. */
    juce::StringArray XforceDanteTabTitles();

    /** The three tab titles of the serial adapter's setup dialog. */
    juce::StringArray XadapterTabTitles();

    //==============================================================================
    // Addresses

    /** What the address fields of a network screen hold after "Apply" was checked. */
    struct XNetworkCheck
    {
        bool ok = false;
        /** The first field (0 address, 1 mask, 2 gateway) that is no dotted quad; -1 when all
            three convert. */
        int badField = -1;
        /** The message to show when not ok. */
        juce::String message;
        juce::uint8 ip[4] {}, mask[4] {}, gateway[4] {};
    };

    /** Converts the address, mask and gateway texts in this order, stopping at the first that
        does not convert ("Invalid IP address format. Please retry."); then, with DHCP off,
        checks that no address is 0.0.0.0 and that address and gateway share the mask's
        network (the foundation's Ethernet check and its message). */
    XNetworkCheck XcheckNetworkFields (const juce::String& ipText, const juce::String& maskText,
                                       const juce::String& gatewayText, bool dhcp);

    /** A TCP or UDP port typed into a field: the decimal number its text starts with, after
        leading blanks and a sign (" +80x" is 80), accepted from 1 to 65535; 0 for anything else. */
    int XparsePort (const juce::String& text);

    //==============================================================================
    // Names

    /** The most characters a Bluetooth, USB or amplifier name may have. */
    constexpr int C_maxWallDeviceName = 32;

    /** The most characters of a name or text from a device that a field shows; longer texts
        are cut (a hostile device may report anything). */
    constexpr int C_maxShownText = 256;

    /** The warning for a Bluetooth, USB or amplifier name, or the empty text when the name is
        accepted (1 to 32 characters, counted as code points). prefix is the row's own ("Bluetooth ",
        "USB ", "Mic ", "Channel 2 "). */
    juce::String XcheckWallDeviceName (const juce::String& name, const juce::String& prefix);

    /** A device name for the rename of the general screens: the message number of the refusal
        (101 same name, 51 empty or blank), or 0 when it may be asked for. */
    int XcheckRename (const juce::String& currentName, const juce::String& newName);

    /** A text reported by a device, cut to C_maxShownText characters. */
    juce::String XboundShownText (const juce::String& text);

    /** The longest device password, in bytes of its UTF-8 form: a longer one is refused, never
        cut (a cut password would lock the user out). */
    constexpr int C_maxDevicePasswordBytes = 8;

    /** True for a password of 1 to 8 UTF-8 bytes. */
    bool XisAcceptableDevicePassword (const juce::String& password);

    //==============================================================================
    // Figures read from a device

    /** The device temperature as the resource screen shows it: "42C", "-5C". */
    juce::String XtemperatureText (int celsius);

    /** The figure in an amplifier channel's connection marker: state 2 → "2", 3 → "1", else
        empty. */
    juce::String XchannelMarkerText (int connectionState);

    /** The amplifier test volume bounded to 0 to 50. */
    int XboundTestVolume (int volume);

    /** The amplifier test level beside the slider: "-50dB" at 0, "0dB" at 50 (bounded first). */
    juce::String XtestVolumeLevelText (int volume);

    /** The combo item of a 0-based setting with count items: value + 1, or 0 (no selection)
        outside 0 to count - 1. */
    int XcomboItemFor (int value, int count);

    //==============================================================================
    // Option cards

    /** The most card slots the dialogs handle. */
    constexpr int C_maxCardSlots = 24;

    /** A definition's slot count bounded to 0 to 24. */
    int XboundCardSlots (int slots);

    /** Height of the device option screen: from 10, the slot section (25 × slots + 60) and the
        Dante section (65); 45 when neither shows. */
    int XoptionScreenHeight (int slots, bool danteOption);

    /** Height of the card configuration screen of a dropped device: from 80, the slot section
        (25 × slots + 40), the Dante section (65) and, for a DSP device with a scheduler or a
        controller, the system section (105, 180 with a controller) + 10; 45 when nothing shows. */
    int XcardConfigScreenHeight (int slots, bool danteOption, bool systemSection, bool controller);

    /** True when a discovered card P matches the design's card D in a slot: equal, or P names a
        card whose compatible IDs hold D (compatibleIDs is empty when P names none). D is 0 for
        no card (and for the empty-card ID 9999999). */
    bool XcardSlotMatches (int reportedID, int designID, const juce::Array<int>& compatibleIDs);

    //==============================================================================
    // Serial adapter

    /** The line parameter (a 16550 line control register) of the data size, stop bits and
        parity list IDs: their sum minus 3. */
    juce::uint8 XlineParameter (int dataSizeID, int stopBitsID, int parityID);

    /** The list IDs that a reported line parameter selects. */
    int XdataSizeItem (juce::uint8 parameter);
    int XstopBitsItem (juce::uint8 parameter);
    int XparityItem (juce::uint8 parameter);
}
