#pragma once

#include "network/transport/XNetworkProtocol.h"

/**
    A service that may drop valid frames before any processor sees them (for example the
    console's own broadcasts coming back).

    Threads: called on the server thread.
*/
class XMessageFilterListener
{
public:
    virtual ~XMessageFilterListener() = default;

    /** Sets *drop to true when the frame of length bytes is to be dropped. */
    virtual void XcheckMessageFilter (XNetworkProtocol protocol, void* frame, unsigned int length, bool* drop) = 0;
};
