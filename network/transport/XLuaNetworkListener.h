#pragma once

#include <juce_core/juce_core.h>

class XTCPProcessor;

/**
    The network events a Lua driver processor could follow. No server or client calls it yet;
    the Lua driver processors implement it with empty operations.

    Threads: would be called on server and processor threads.
*/
class XLuaNetworkListener
{
public:
    virtual ~XLuaNetworkListener() = default;

    virtual void XtcpLuaConnectionCreatedHandler (int driverID, int connectionID, XTCPProcessor* processor, int port) = 0;
    virtual void XtcpLuaConnectionRemovedHandler (int driverID, int connectionID, XTCPProcessor* processor, int port) = 0;
    virtual void XtcpLuaMessageHandler (int driverID, int connectionID, juce::MemoryBlock& message, unsigned int length) = 0;
    virtual void XtcpLuaClientMessageHandler (int driverID, void* data, int length) = 0;
    virtual void XudpLuaMessageHandler (int driverID, juce::MemoryBlock& message, unsigned int length) = 0;
};
