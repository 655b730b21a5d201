#pragma once

#include "app/online/XGoOnlineDeviceList.h"

#include <juce_core/juce_core.h>

class XPhysicalDevice;
class XProjectContainer;

/**
    The steps of taking a project online and back, without any window: compiling and checking
    the mapped devices, the project backup archive, the pushes, the post-processing once every
    device is ready, the read-back when going offline and the online-only processing. The
    project editor panel runs them in order and shows their texts; tests run them against
    devices of their own.

    Message thread only.

    @see XProjectEditorPanel, XGoOnlineRows
*/
class XGoOnlineSequence
{
public:
    /** Empties the lists, compiles the project into them and checks every mapped online device
        (firmware, login, Dante sampling rate). False with the reasons in message and status 2
        (a sampling-rate mismatch alone raises the status to 1 first). */
    bool XcompileAndCheck (XProjectContainer& project, juce::String& message, QueltaResultStatus& status);

    /** The firmware, login and sampling-rate checks of the mapped online devices of the
        project, in child order; false when one failed (lines appended to message). */
    static bool XcheckMappedDevices (XProjectContainer& project, juce::String& message, QueltaResultStatus& status,
                                     juce::String* samplingRateLines = nullptr);

    /** Rewrites the backup archive: deletes archive, then, when the backup check passes and
        the project file exists, writes a zip holding the project file as "zipFile.zip". False
        when no archive was written. */
    static bool XwriteBackupArchive (XProjectContainer& project, const juce::File& archive);

    /** "TempProjectXML.zip" in the application data folder. */
    static juce::File XgetBackupArchiveFile();

    /** Pushes every device that is selected and online (or connect-only), in list order, except
        devices at another sampling rate; the
        devices add what they started loading to watchList. False when a push failed (the
        others are still pushed). */
    bool XpushDevices (juce::Array<XPhysicalDevice*>& watchList, juce::String& message);

    /** Runs the post-processing of every online device of the project in child order until
        the first failure, then turns the periodic 3rd-party reads on. */
    static void XfinishGoingOnline (XProjectContainer& project);

    /** Stops what only runs online: user protocols and Lua drivers. */
    static void XstopOnlineProcessing();

    /** Reads every online device's run-time values back into the project (going on after a
        failure) and marks the project modified when a device was online. False when a
        read-back failed. */
    static bool XreadBackValues (XProjectContainer& project, juce::String& message, QueltaResultStatus& status);

    /** Periodic 3rd-party reads off; the 3rd-party connections are let go. */
    static void XendOnline();

    XGoOnlineDeviceList lists;

    /** One line per Dante-capable device of the last checks: name and sampling rate. */
    juce::String samplingRateLines;
};
