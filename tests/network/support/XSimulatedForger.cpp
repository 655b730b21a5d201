#include "network/support/XSimulatedForger.h"

#include "foundation/XThreadStop.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedVirentolDevice.h"

namespace
{
    /** Only the private namespace's own network: nothing may leave the machine. */
    bool xisNamespaceAddress (const juce::String& address)
    {
        return address.startsWith ("10.77.0.") || address == "127.0.0.1";
    }

    constexpr int C_stepMs = 20;
}

/** Listeners that accept every connection and hold it without a word, until they stop (then
    every connection closes, so that a read waiting on one ends at once). At most C_maxHeld
    connections are held; later ones are closed at once. */
class XSimulatedForger::XSilentPorts : private juce::Thread
{
public:
    XSilentPorts() : juce::Thread ("Simulated silent ports") {}
    ~XSilentPorts() override { XstopPorts(); }

    bool XstartPorts (const juce::String& address, int controlPort, int& boundControl, int& boundUpdate)
    {
        for (int port : { controlPort, controlPort > 0 ? controlPort + 1 : 0 })
        {
            listeners.push_back (std::make_unique<juce::StreamingSocket>());
            if (! listeners.back()->createListener (port, address))
                return false;
        }
        boundControl = listeners[0]->getBoundPort();
        boundUpdate = listeners[1]->getBoundPort();
        return startThread();
    }

    void XstopPorts()
    {
        stopThread (XThreadStop::C_limitMs);
        const juce::ScopedLock scope (lock);
        for (auto& connection : held)
            connection->close();
        held.clear();
        for (auto& listener : listeners)
            listener->close();
    }

    int XgetHeld() const
    {
        const juce::ScopedLock scope (lock);
        return (int) held.size();
    }

private:
    static constexpr int C_maxHeld = 2048;

    void run() override
    {
        while (! threadShouldExit())
        {
            bool any = false;
            for (auto& listener : listeners)
            {
                if (listener->waitUntilReady (true, 20) != 1)
                    continue;
                std::unique_ptr<juce::StreamingSocket> connection (listener->waitForNextConnection());
                if (connection == nullptr)
                    continue;
                any = true;
                const juce::ScopedLock scope (lock);
                if ((int) held.size() < C_maxHeld)
                    held.push_back (std::move (connection));
            }
            if (! any)
                wait (10);
        }
    }

    std::vector<std::unique_ptr<juce::StreamingSocket>> listeners;
    juce::CriticalSection lock;
    std::vector<std::unique_ptr<juce::StreamingSocket>> held;
};

XSimulatedForger::XConfig XSimulatedForger::XsilentFloodConfig (const juce::String& address, int devoziPort, int host)
{
    XConfig config;
    config.address = address;
    config.devoziPort = devoziPort;
    config.fakeIDs = 32;
    config.idsPerSecond = config.fakeIDs;
    config.fakeVirentol = false;
    config.fakeMacTag = (juce::uint8) host;
    config.silentPorts = true;
    config.lifetimeMs = 60000;
    return config;
}

XSimulatedForger::XSimulatedForger (const XConfig& c) : juce::Thread ("Simulated forger"), config (c)
{
}

XSimulatedForger::~XSimulatedForger()
{
    XstopForger();
}

bool XSimulatedForger::XstartForger()
{
    if (! xisNamespaceAddress (config.address) || ! xisNamespaceAddress (config.destination))
        return false;
    if (! socket.bindToPort (0, config.address))
        return false;
    if (config.silentPorts)
    {
        silent = std::make_unique<XSilentPorts>();
        if (! silent->XstartPorts (config.address, config.silentControlPort, silentControlPort, silentUpdatePort))
            return false;
    }
    return startThread();
}

void XSimulatedForger::XstopForger()
{
    stopThread (XThreadStop::C_limitMs);
    if (silent != nullptr)
        silent->XstopPorts();
}

int XSimulatedForger::XgetConnectionsHeld() const
{
    return silent != nullptr ? silent->XgetHeld() : 0;
}

void XSimulatedForger::xsend (const juce::MemoryBlock& frame, int port)
{
    if (framesSent.load() >= config.maxFrames)
        return;
    socket.write (config.destination, port, frame.getData(), (int) frame.getSize());
    ++framesSent;
}

void XSimulatedForger::xsendForgeries()
{
    for (const auto& mac : config.forgedMacs)
    {
        if (config.forgeVirentol)
        {
            XSimulatedVirentolDevice::XConfig virentol;
            virentol.address = config.address;
            virentol.model = config.forgedModel;
            virentol.name = config.forgedName;
            std::memcpy (virentol.mac, mac.data(), 6);
            XSimulatedVirentolDevice forged (virentol);
            xsend (forged.XbuildDeviceInfo(), config.virentolPort);
            xsend (forged.XbuildHeartbeat(), config.virentolPort);
        }

        if (config.forgeDevozi)
        {
            XSimulatedDevoziDevice::XConfig devozi;
            devozi.address = config.address;
            devozi.model = config.forgedDevoziModel;
            devozi.name = config.forgedName;
            std::memcpy (devozi.mac, mac.data(), 6);
            XSimulatedDevoziDevice forgedDevozi (devozi);
            xsend (forgedDevozi.XbuildHeartbeatNaming (config.forgedControlPort), config.devoziPort);
        }
    }
}

void XSimulatedForger::xsendFakes (int count)
{
    for (int i = 0; i < count && config.fakeIDs > 0; ++i)
    {
        const int n = nextFake;
        nextFake = (nextFake + 1) % config.fakeIDs;
        // Made-up MACs of a locally administered range no real device uses.
        std::array<juce::uint8, 6> mac { 0x06, 0x66, config.fakeMacTag, (juce::uint8) (n >> 16), (juce::uint8) (n >> 8), (juce::uint8) n };

        if (config.fakeVirentol)
        {
            XSimulatedVirentolDevice::XConfig virentol;
            virentol.address = config.address;
            virentol.model = config.forgedModel;
            virentol.name = "Fake " + juce::String (n);
            std::memcpy (virentol.mac, mac.data(), 6);
            XSimulatedVirentolDevice fake (virentol);
            xsend (fake.XbuildHeartbeat(), config.virentolPort);
            xsend (fake.XbuildDeviceInfo(), config.virentolPort);
        }

        XSimulatedDevoziDevice::XConfig devozi;
        devozi.address = config.address;
        devozi.model = config.forgedDevoziModel;
        devozi.name = "Fake " + juce::String (n);
        mac[1] = 0x67;
        std::memcpy (devozi.mac, mac.data(), 6);
        XSimulatedDevoziDevice fakeDevozi (devozi);
        // Without silent ports the heartbeat names no usable control port (the console drops it).
        xsend (silent != nullptr ? fakeDevozi.XbuildHeartbeatNaming (silentControlPort) : fakeDevozi.XbuildHeartbeat(), config.devoziPort);
        ++fakeIDsSent;
    }
}

void XSimulatedForger::run()
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    double nextForgery = start;
    double fakesOwed = 0.0;
    auto last = start;

    while (! threadShouldExit() && framesSent.load() < config.maxFrames)
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        if (now - start >= config.lifetimeMs)
            break;

        if (! config.forgedMacs.empty() && now >= nextForgery)
        {
            xsendForgeries();
            nextForgery = now + config.forgeIntervalMs;
        }

        fakesOwed += (now - last) * config.idsPerSecond / 1000.0;
        last = now;
        const int due = (int) fakesOwed;
        if (due > 0)
        {
            xsendFakes (due);
            fakesOwed -= due;
        }

        wait (C_stepMs);
    }
}
