#pragma once

/** The protocol kind of a server and of every message it hands to its processors. */
enum XNetworkProtocol : int
{
    XNetworkProtocolVirentol = 0,
    XNetworkProtocolDevozi = 1,
    XNetworkProtocolIP232 = 2,
    XNetworkProtocolController = 4,
    XNetworkProtocolDevozi3rdPartyControl = 5
};
