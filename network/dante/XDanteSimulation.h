#pragma once

#include <juce_events/juce_events.h>

#include "network/dante/XDanteControl.h"
#include "network/proxy/XDanteDeviceProxy.h"

#include <deque>
#include <set>

class XDanteDeviceProxyManager;

/**
    A Dante control that plays a set of devices described by a fixture file: the test aid of
    the program's end-to-end tests (the program has no other Dante control source). It is made
    only when the environment variable HV_DANTE_SIMULATION names a fixture.

    Fixture ("DANTE_SIMULATION"): one "DEVICE" element per device holding its identity element
    ("DEVICE_DANTE"), its live state as attributes (LATENCY, LATENCY_FPP, LATENCY_MIN,
    SERVO_STATE, CLOCK_STATE_0/1, LINK_SPEED_0/1, ONLINE) and its channels as "TX" rows (INDEX,
    NAME, LABEL, MUTE, ENABLED, RATE) and "RX" rows (INDEX, NAME, CONNECTION "channel@device",
    MUTE, RATE). Channels without a row get the names "01", "02", ..., the device's rate and
    mute off. Outside data is bounded: at most C_maxDevices devices, 128 channels a direction,
    2 interfaces, texts of C_maxTextLength characters; rows with a negative or too high index
    and connections without "@" are dropped. Each kind of fault is logged once per load.

    Requests are answered C_answerDelayMs after they arrive, on the message thread: the tables
    change, the action texts are posted and, when HV_DANTE_SIMULATION_STATE names a file, the
    whole state is written there (same format as the fixture, replaced whole). A subscription
    between channels of different sampling rates is refused; a reset takes the device offline
    for C_resetOfflineMs.

    Threads: XsubmitRequest from any thread; everything else on the message thread.
*/
class XDanteSimulation : public XDanteControl,
                         private juce::Timer
{
public:
    explicit XDanteSimulation (XDanteDeviceProxyManager& manager);
    ~XDanteSimulation() override;

    /** Reads a fixture and enters its devices in the manager, online. False (logged) when the
        file cannot be read or is not a fixture; nothing is entered then. */
    bool XloadFixture (const juce::File& fixture);

    /** The same from text (tests). */
    bool XloadFixtureText (const juce::String& text);

    /** Where the state is written after each change; none by default. */
    void XsetStateFile (const juce::File& file)     { stateFile = file; }

    /** Writes the state now; false when the file could not be written (logged). */
    bool XwriteState() const;

    /** The state in the fixture's format. */
    juce::String XgetStateText() const;

    bool XsubmitRequest (juce::uint64 deviceID, const XDanteRequest& request) override;

    /** Runs every queued step that is due at `nowMs` (milliseconds of the high-resolution
        counter); the timer calls it with the current time, tests with their own. */
    void XrunDue (double nowMs);

    /** Number of queued steps. Any thread. */
    int XgetNumQueued() const;

    /** The simulated devices' proxies, in fixture order. */
    const juce::Array<XDanteDeviceProxy*>& XgetProxies() const noexcept    { return proxyList; }

    /** The device named so, or null. */
    XDanteDeviceProxy* XfindDeviceByName (const juce::String& name) const;

    /** Starts the simulation of the program when HV_DANTE_SIMULATION names a fixture (the
        state file from HV_DANTE_SIMULATION_STATE); logs a WARNING that a simulation runs.
        Null without the variable or when the fixture is unusable. */
    static std::unique_ptr<XDanteSimulation> XcreateFromEnvironment (XDanteDeviceProxyManager& manager);

    static constexpr int C_answerDelayMs = 20;
    static constexpr int C_resetOfflineMs = 500;
    static constexpr int C_maxDevices = 256;
    static constexpr int C_maxTextLength = 255;
    static constexpr int C_maxQueued = 4096;

private:
    struct Step
    {
        double due = 0;
        juce::uint64 deviceID = 0;
        XDanteRequest request;
        bool backOnline = false;
    };

    void timerCallback() override;
    void xanswer (const Step& step, double nowMs);
    bool xapply (XDanteDeviceProxy& proxy, const XDanteRequest& request, double nowMs);
    bool xconnect (XDanteDeviceProxy& proxy, int channel, const juce::String& device, const juce::String& channelName);
    bool xrename (XDanteDeviceProxy& proxy, const juce::String& name);
    XDanteDeviceProxy* xfindDevice (juce::uint64 deviceID) const;
    void xlogOnce (const juce::String& kind, const juce::String& text);
    juce::String xclampText (const juce::String& text, const char* what);
    void xreadDevice (const juce::XmlElement& element, XDanteDeviceID& identity, XDanteDeviceProxy& state);
    static juce::String xdefaultChannelName (int channel);

    XDanteDeviceProxyManager& manager;
    juce::Array<XDanteDeviceProxy*> proxyList;
    juce::ReferenceCountedArray<XDeviceProxy> held;
    juce::File stateFile;
    std::set<juce::String> loggedKinds;

    mutable juce::CriticalSection queueLock;
    std::deque<Step> queue;
    bool closed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteSimulation)
};
