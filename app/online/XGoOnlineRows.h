#pragma once

#include "app/online/XGoOnlineDeviceList.h"

#include <juce_graphics/juce_graphics.h>

/** How a text of the go-online dialog is coloured. */
enum class XGoOnlineTextColour
{
    darkGrey,
    grey,
    green,
    red
};

/** What one device's row of the go-online dialog shows. */
struct XGoOnlineRow
{
    juce::String name;                          ///< dark grey
    juce::String deviceText;                    ///< the mapped device, or "Device Not Mapped."
    bool deviceMapped = false;                  ///< device text dark grey, else red
    bool toggleOn = false;
    bool toggleShown = true;                    ///< enabled and visible
    juce::String actionText;
    XGoOnlineTextColour actionColour = XGoOnlineTextColour::green;
    bool actionVisible = true;
    bool unloadable = false;                         ///< the device cannot be loaded (other sampling rate)
    bool savesBackup = false;                   ///< this row receives the project backup
    bool onlineStatusUnknown = false;           ///< connect-only rows show "Unknown" as status
};

/** The backup status line of the dialog. */
struct XGoOnlineBackupStatus
{
    juce::String text;
    bool grey = false;                          ///< else red
};

/**
    The rules of the go-online dialog's rows: what each device's row shows by its load kind, the
    problem lines of devices that cannot be loaded, the project backup line, and what ticking or
    unticking a row does to the device's flags. Plain functions over the device list, so the
    dialog and the tests share them.

    Message thread only (unticking may ask the user through XMessageBox).
*/
class XGoOnlineRows
{
public:
    /** The row of device index. For a device that already holds the design (kind 1) the
        load-design flag becomes the toggle's state. */
    static XGoOnlineRow XbuildRow (XGoOnlineDeviceList& list, int index);

    /** The problem line of a row that cannot be loaded: line break, the mapped name in double
        quotes, " : " and the reason. */
    static juce::String XproblemLine (const XGoOnlineDeviceList& list, int index);

    /** The backup line, starting from text (the backup message, or the "Saving project backup"
        text of the row that receives it): the scheduler-master warnings replace it while the
        backup is allowed but not chosen. */
    static XGoOnlineBackupStatus XbackupStatus (const XGoOnlineDeviceList& list, const juce::String& text);

    /** "Saving project backup file to device : " and the device's mapped name. */
    static juce::String XsavingBackupText (const XGoOnlineDeviceList& list, int index);

    /** The row's tick changed to on: load and load design are set. To off: when the device's
        design differed at the start (initialLoadDesign), the user is asked first and "No" keeps
        both flags; otherwise both are cleared. True when the flags changed. */
    static bool XapplyToggle (XGoOnlineDeviceList& list, const juce::Array<bool>& initialLoadDesign, int index, bool on);

    /** The dialog screen's size for that many rows: 850 wide, 225 + 25 per row high. */
    static juce::Rectangle<int> XscreenBounds (int rows) noexcept     { return { 0, 0, 850, 225 + 25 * juce::jmax (0, rows) }; }

    /** Top of row index. */
    static int XrowY (int index) noexcept                              { return 225 + 25 * index; }
};
