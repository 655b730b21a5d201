#pragma once

#include "network/transport/XUDPServer.h"
#include "network/transport/XGenericFrameReader.h"
#include "network/transport/XGenericProtocolListener.h"

/**
    The UDP server a user-described protocol asks for ("NEED_UDP_SERVER"), one per device: it
    cuts messages out of the datagrams of that device by the protocol's framing and hands each,
    on the server thread, to its listeners (transport 1, the device's address, the server's
    port). Datagrams from any other address are dropped: only the registered device may speak
    for itself. Bytes of an unfinished frame wait for the next datagram.

    A protocol whose framing has no reader is refused before a server is made
    (XGenericFrameReader::XhasReader); such a server would read nothing.

    Threads: created, started and stopped by the user-protocol service; listeners are called on
    the server thread.
*/
class XUDPGenericServer : public XUDPServer
{
public:
    /** Binds port (0: any free port). Frames are reported with keyPort, the port the protocol
        names ("UDP_SERVER_PORT"), so that a server on a port the system chose still reports
        under its registration. */
    XUDPGenericServer (int port, bool& ok, const juce::String& deviceAddress, XGenericProtocolDescription* protocol,
                       int keyPort);
    ~XUDPGenericServer() override;

    void XaddGenericListener (XGenericProtocolListener* listener);
    void XremoveGenericListener (XGenericProtocolListener* listener);

    const juce::String& XgetDeviceAddress() const noexcept   { return deviceAddress; }

    juce::int64 XgetForeignDropCount() const noexcept         { return foreignDropped.load(); }

protected:
    void xhandleDatagram (const juce::uint8* data, int length) override;

private:
    const juce::String deviceAddress;
    const int keyPort;
    XGenericFrameReader framer;   // server thread only

    juce::CriticalSection listenerLock;
    juce::Array<XGenericProtocolListener*> listeners;
    std::atomic<juce::int64> foreignDropped { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUDPGenericServer)
};
