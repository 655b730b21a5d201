#include "network/transport/XUDPGenericServer.h"
#include "foundation/XThreadStop.h"

XUDPGenericServer::XUDPGenericServer (int serverPort, bool& ok, const juce::String& address, XGenericProtocolDescription* d,
                                      int reportedPort)
    : XUDPServer ("XUDPGenericServer", serverPort, ok),
      deviceAddress (address), keyPort (reportedPort),
      framer (d != nullptr ? d->frameType : X_FRAME_TYPE_NONE,
              d != nullptr ? d->startBytes : juce::MemoryBlock(),
              d != nullptr ? d->stopBytes : juce::MemoryBlock(), X_TRANSPORT_UDP)
{
}

XUDPGenericServer::~XUDPGenericServer()
{
    XstopServer();
    stopThread (XThreadStop::C_limitMs);
}

void XUDPGenericServer::XaddGenericListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void XUDPGenericServer::XremoveGenericListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

void XUDPGenericServer::xhandleDatagram (const juce::uint8* data, int length)
{
    if (xgetDatagramSender() != deviceAddress)
    {
        ++foreignDropped;
        xlogFromPeer (XLogLevelWarning, "XUDPGenericServer->run: datagram from " + xgetDatagramSender()
                                            + " dropped; this server listens to " + deviceAddress);
        return;
    }

    juce::uint8 frame[XGenericFrameReader::C_bufferSize];
    int offset = 0;

    while (offset < length)
    {
        const int taken = framer.XappendBytes (data + offset, length - offset);
        offset += taken;

        for (int n; (n = framer.XnextFrame (frame, (int) sizeof (frame))) >= 0;)
        {
            const juce::ScopedLock lock (listenerLock);
            juce::String from = deviceAddress;

            for (int i = listeners.size(); --i >= 0;)
                listeners.getUnchecked (i)->XgenericMessageHandler (X_TRANSPORT_UDP, from, keyPort, frame, (unsigned) n);
        }

        if (taken <= 0)
            break;   // a framing without reader takes nothing
    }
}
