#include "network/support/XSimulatedZU232Adapter.h"

#include "foundation/XThreadStop.h"

namespace
{
    constexpr int C_port = 1500;
    constexpr int C_recordSize = 35;
    constexpr int C_requestSize = 40;
    const char* const C_announceTo = "10.77.0.255";

    // Addresses travel last octet first, numbers least significant byte first.
    void putAddress (juce::uint8* to, const juce::uint8* address)
    {
        for (int i = 0; i < 4; ++i)
            to[i] = address[3 - i];
    }

    void takeAddress (juce::uint8* address, const juce::uint8* from)
    {
        for (int i = 0; i < 4; ++i)
            address[i] = from[3 - i];
    }

    void putNumber (juce::uint8* to, juce::uint32 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            to[i] = (juce::uint8) (value >> (8 * i));
    }

    juce::uint32 takeNumber (const juce::uint8* from, int bytes)
    {
        juce::uint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | from[i];
        return value;
    }

    juce::String dotted (const juce::uint8* address)
    {
        return juce::String (address[0]) + "." + juce::String (address[1]) + "." + juce::String (address[2]) + "."
               + juce::String (address[3]);
    }

    bool isDiscoveryRequest (const juce::uint8* data, int length)
    {
        if (length != C_requestSize)
            return false;
        for (int i = 0; i < C_requestSize; ++i)
            if (data[i] != (juce::uint8) ('0' + i % 10))
                return false;
        return true;
    }
}

XSimulatedZU232Adapter::XSimulatedZU232Adapter (const juce::String& ownAddress, const juce::uint8 (&ownMac)[6], int lifetimeMs)
    : juce::Thread ("Simulated ZU232 adapter"), address (ownAddress)
{
    std::memcpy (mac, ownMac, 6);
    endTime = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, lifetimeMs);
    juce::StringArray octets;
    octets.addTokens (ownAddress, ".", {});
    for (int i = 0; i < 4 && i < octets.size(); ++i)
        settings.ip[i] = (juce::uint8) octets[i].getIntValue();
}

XSimulatedZU232Adapter::~XSimulatedZU232Adapter()
{
    signalThreadShouldExit();
    if (listenSocket != nullptr)
        listenSocket->shutdown();
    stopThread (XThreadStop::C_limitMs);
}

bool XSimulatedZU232Adapter::XstartAdapter()
{
    // Broadcasts to 255.255.255.255 reach only a socket bound to that address (or to any); the
    // console's own sockets share the port.
    listenSocket = std::make_unique<juce::DatagramSocket> (false);
    sendSocket = std::make_unique<juce::DatagramSocket> (true);
    if (! listenSocket->setEnablePortReuse (true) || ! listenSocket->bindToPort (C_port, "255.255.255.255")
        || ! sendSocket->bindToPort (0, address))
        return false;
    startThread();
    xannounce();
    return true;
}

juce::MemoryBlock XSimulatedZU232Adapter::XbuildRecord (const juce::uint8 (&adapterMac)[6], const XSettings& s)
{
    juce::MemoryBlock block (C_recordSize, true);
    auto* d = static_cast<juce::uint8*> (block.getData());
    std::memcpy (d, adapterMac, 6);
    d[6] = 0x12;    // version 1.2
    putAddress (d + 7, s.targetIP);
    putNumber (d + 11, (juce::uint32) s.targetPort, 2);
    putAddress (d + 13, s.ip);
    putNumber (d + 17, (juce::uint32) s.devicePort, 2);
    putAddress (d + 19, s.gateway);
    d[23] = (juce::uint8) s.mode;
    putNumber (d + 24, (juce::uint32) s.baudRate, 3);
    d[27] = (juce::uint8) s.lineParameters;
    putNumber (d + 28, (juce::uint32) s.identifier, 2);
    d[30] = (juce::uint8) s.identifierType;
    putAddress (d + 31, s.mask);
    return block;
}

bool XSimulatedZU232Adapter::XreadConfiguration (const juce::uint8* d, int length, const juce::uint8 (&adapterMac)[6], XSettings& s)
{
    if (d == nullptr || length != C_requestSize || std::memcmp (d, adapterMac, 6) != 0 || std::memcmp (d + 6, "ZU232C", 6) != 0)
        return false;

    takeAddress (s.targetIP, d + 12);
    s.targetPort = (int) takeNumber (d + 16, 2);
    takeAddress (s.ip, d + 18);
    s.devicePort = (int) takeNumber (d + 22, 2);
    takeAddress (s.gateway, d + 24);
    s.mode = d[28];
    const auto line = takeNumber (d + 29, 4);
    s.baudRate = (int) (line & 0xFFFFFF);
    s.lineParameters = (int) (line >> 24);
    s.identifier = (int) takeNumber (d + 33, 2);
    s.identifierType = d[35];
    takeAddress (s.mask, d + 36);
    return true;
}

juce::String XSimulatedZU232Adapter::XgetStateLine() const
{
    const std::lock_guard<std::mutex> guard (lock);
    juce::StringArray fields { "zu232", "mac=" + juce::String::toHexString (mac, 6, 0),
                               "mode=" + juce::String (settings.mode), "baud=" + juce::String (settings.baudRate),
                               "line=" + juce::String (settings.lineParameters),
                               "target=" + dotted (settings.targetIP) + ":" + juce::String (settings.targetPort),
                               "ip=" + dotted (settings.ip) + ":" + juce::String (settings.devicePort),
                               "mask=" + dotted (settings.mask), "gateway=" + dotted (settings.gateway),
                               "configurations=" + juce::String (configurations.load()) };
    return fields.joinIntoString ("\t");
}

void XSimulatedZU232Adapter::xannounce()
{
    juce::MemoryBlock record;
    {
        const std::lock_guard<std::mutex> guard (lock);
        record = XbuildRecord (mac, settings);
    }
    sendSocket->write (C_announceTo, C_port, record.getData(), (int) record.getSize());
}

void XSimulatedZU232Adapter::run()
{
    juce::uint8 buffer[256];

    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < endTime)
    {
        if (listenSocket->waitUntilReady (true, 250) != 1)
            continue;

        juce::String sender;
        int senderPort = 0;
        const int got = listenSocket->read (buffer, (int) sizeof (buffer), false, sender, senderPort);

        if (isDiscoveryRequest (buffer, got))
        {
            xannounce();
            continue;
        }

        const std::lock_guard<std::mutex> guard (lock);
        auto changed = settings;
        if (XreadConfiguration (buffer, got, mac, changed))
        {
            settings = changed;
            ++configurations;
        }
    }
}
