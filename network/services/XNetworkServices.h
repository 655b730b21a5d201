#pragma once

/**
    The seven family services as one set: created in a fixed order before the console's start-up
    uses them, and deleted in the reverse order once at shutdown, after the console has stopped
    their threads and their clients.

    Threads: the console's (message) thread.
*/
class XNetworkServices
{
public:
    /** Creates every service object that does not exist yet. */
    static void XcreateServices();

    /** Stops any service thread still running and deletes the services, last created first. */
    static void XdeleteServices();
};
