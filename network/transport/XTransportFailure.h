#pragma once

#include "foundation/XLogger.h"

#include <juce_core/juce_core.h>

/**
    What the connection saw when the calling thread's last request to a device failed: the
    device closed the connection, stopped answering, or could not be reached.

    The connections note it where they give up and log it as a detail (WARNING); whoever
    reports the failed operation to the user (a proxy's load, its ERROR line and the cover's
    reason) adds the description, so that the user reads what happened to the device and not
    only which step failed, in one ERROR line. A request clears the note when it starts.

    Threads: kept per thread. A request runs on its caller's thread from send to reply, so a
    note never reaches another thread's operation.
*/
class XTransportFailure
{
public:
    enum class XCause
    {
        none,
        closedByPeer,       // the device closed the connection
        noAnswer,           // the device stopped answering
        unreachable         // no connection could be made
    };

    /** Notes the cause of the failure of the calling thread's current request. */
    static void XnoteCause (XCause cause) noexcept;

    /** The cause noted since the calling thread's last request started; none when it did not
        fail at the connection. */
    static XCause XgetCause() noexcept;

    /** Forgets the calling thread's note (a request starts). */
    static void XclearCause() noexcept;

    /** "the device closed the connection", "the device stopped answering", "the device could not
        be reached"; empty for none. */
    static juce::String XdescribeCause (XCause cause);

    /** The level of a line that passes on a failed request: WARNING when the connection noted
        why (its caller reports the failure with the cause), else ERROR. */
    static XLogLevel XlevelOfPassedOnFailure() noexcept
    {
        return XgetCause() == XCause::none ? XLogLevelError : XLogLevelWarning;
    }

    /** The calling thread's noted cause, described; empty when none. */
    static juce::String XdescribeNotedCause()     { return XdescribeCause (XgetCause()); }
};
