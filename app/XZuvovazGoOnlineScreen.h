#pragma once

#include "app/online/XGoOnlineRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The screen of the go-online dialog: a row per compiled device (name, mapped device, online
    status, "Load to device" tick, remark), the skip-Dante choice and the project backup line.
    It works on its own copy of the device list; the going-online sequence reads the choices
    back (XgetDeviceList) after Load.

    Message thread only.

    @see XZuvovazGoOnlineDialog, XGoOnlineRows
*/
class XZuvovazGoOnlineScreen : public juce::Component,
                               private juce::Button::Listener
{
public:
    XZuvovazGoOnlineScreen();
    ~XZuvovazGoOnlineScreen() override;

    /** Takes a copy of the device list (and of its load-design flags, to know which devices
        differed at the start), builds the rows, the backup line and the size. Answers the
        problem lines of devices that cannot be loaded (empty when none). */
    juce::String XprepareScreen (const XGoOnlineDeviceList& deviceList);

    /** Removes and deletes every row widget. */
    void xclearList();

    /** The device list as the user left it. */
    const XGoOnlineDeviceList& XgetDeviceList() const noexcept      { return devices; }

    /** Row widgets, for tests and the dialog's own use. */
    int XgetNumRows() const noexcept                                 { return toggles.size(); }
    juce::ToggleButton* XgetToggle (int row) const noexcept          { return toggles[row]; }
    juce::Label* XgetRemark (int row) const noexcept                 { return remarks[row]; }
    juce::Label* XgetDeviceLabel (int row) const noexcept            { return deviceLabels[row]; }
    juce::Label& XgetBackupLine() noexcept                           { return backupLine; }
    juce::ToggleButton& XgetSkipDanteToggle() noexcept               { return skipDanteToggle; }

    /** Stores a changed skip-Dante choice in the settings and saves them (nothing when it is
        unchanged); the choice is then no longer held. */
    void XstoreSkipDante();

    /** True from the preparation until the skip-Dante choice was stored ("Ok"). A choice still
        held when the screen is destroyed (after "Cancel", at shutdown) is stored then, unless
        the setting was changed elsewhere meanwhile. */
    bool XholdsSkipDanteChoice() const noexcept                      { return choiceHeld; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static juce::Colour XgetColour (XGoOnlineTextColour colour);

private:
    void buttonClicked (juce::Button*) override;
    void xapplyRow (int row);
    void xshowBackupStatus (const juce::String& startText);

    XGoOnlineDeviceList devices;
    juce::Array<bool> initialLoadDesign;
    bool choiceHeld = false;
    bool settingAtPreparation = false;      // the skip-Dante setting when the list came

    juce::Label title, danteHint, skipDanteLabel, backupLine;
    juce::ToggleButton skipDanteToggle;
    juce::OwnedArray<juce::Label> headers;

    juce::OwnedArray<juce::Label> nameLabels, deviceLabels, remarks;
    juce::OwnedArray<juce::ToggleButton> toggles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazGoOnlineScreen)
};
