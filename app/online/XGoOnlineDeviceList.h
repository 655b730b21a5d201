#pragma once

#include "model/devices/QueltaResultStatus.h"

#include <juce_core/juce_core.h>

class XBaseDevice;

/**
    What the project compile says about each device before going online, one entry per compiled
    device in compile order (entry i of every list is the same device), with the backup check
    and the skip-Dante choice. The going-online sequence owns it; the go-online dialog works on
    a copy and the sequence takes the user's choices back after Load.

    Message thread only.
*/
struct XGoOnlineDeviceList
{
    juce::Array<XBaseDevice*> devices;                      ///< not owned
    juce::StringArray names;                                ///< the project device's name
    juce::Array<bool> mapped;                               ///< mapped to a physical or control device
    juce::StringArray mappedNames;                          ///< the mapped device's name or control identification
    juce::Array<bool> online;                               ///< the mapped device answers
    juce::Array<bool> selected;                             ///< load (or connect to) this device
    juce::Array<QueltaDSPNetlistModifiedType> loadKinds;    ///< what loading means for it
    juce::Array<bool> loadDesign;                           ///< the design itself is written
    juce::Array<bool> schedulerMaster;                      ///< receives the project backup

    juce::String backupMessage;                             ///< the backup size check's text
    bool backupOK = false;                                  ///< the backup may be written
    bool skipDante = false;                                 ///< Dante settings are left alone

    /** Number of devices (the number of names). */
    int size() const noexcept                               { return names.size(); }

    /** Empties every list; backup message empty, backup not allowed. */
    void clear()
    {
        devices.clearQuick();
        names.clearQuick();
        mapped.clearQuick();
        mappedNames.clearQuick();
        online.clearQuick();
        selected.clearQuick();
        loadKinds.clearQuick();
        loadDesign.clearQuick();
        schedulerMaster.clearQuick();
        backupMessage = {};
        backupOK = false;
    }

    /** The flag at index of a list; false beyond its end. */
    static bool XflagAt (const juce::Array<bool>& list, int index) noexcept     { return list[index]; }

    /** Writes the flag at index, appending (with false before it) beyond the end. */
    static void XsetFlagAt (juce::Array<bool>& list, int index, bool value)
    {
        if (index < 0)
            return;

        while (list.size() <= index)
            list.add (false);

        list.set (index, value);
    }
};
