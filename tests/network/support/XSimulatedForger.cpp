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
    return startThread();
}

void XSimulatedForger::XstopForger()
{
    stopThread (XThreadStop::C_limitMs);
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
        std::array<juce::uint8, 6> mac { 0x06, 0x66, 0x00, (juce::uint8) (n >> 16), (juce::uint8) (n >> 8), (juce::uint8) n };

        XSimulatedVirentolDevice::XConfig virentol;
        virentol.address = config.address;
        virentol.model = config.forgedModel;
        virentol.name = "Fake " + juce::String (n);
        std::memcpy (virentol.mac, mac.data(), 6);
        XSimulatedVirentolDevice fake (virentol);
        xsend (fake.XbuildHeartbeat(), config.virentolPort);
        xsend (fake.XbuildDeviceInfo(), config.virentolPort);

        XSimulatedDevoziDevice::XConfig devozi;
        devozi.address = config.address;
        devozi.model = config.forgedDevoziModel;
        devozi.name = "Fake " + juce::String (n);
        mac[1] = 0x67;
        std::memcpy (devozi.mac, mac.data(), 6);
        XSimulatedDevoziDevice fakeDevozi (devozi);
        xsend (fakeDevozi.XbuildHeartbeat(), config.devoziPort);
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
