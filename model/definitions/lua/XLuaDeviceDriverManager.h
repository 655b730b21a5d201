#pragma once

#include "model/identities/XUnique32BitID.h"

#include <juce_events/juce_events.h>
#include "foundation/XThreadStop.h"

class XDSPGenericParameterID;
class XDeviceGenericParameterID;
class XLuaDeviceDriverDefinition;
class XTCPProcessor;

/**
    The three events of a Lua device driver: a new value for a parameter (creating its proxy
    when asked), a request for a parameter's current value, and a console text. The DSP
    parameter proxy registry implements it.
*/
class XLuaDeviceDriverListener
{
public:
    virtual ~XLuaDeviceDriverListener() = default;

    virtual void XLuaDeviceDriverDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing) = 0;
    virtual void XLuaDeviceDriverDataGetState (XDSPGenericParameterID* parameter, juce::var& value) = 0;
    virtual void XLuaDeviceDriverZuvovazLogUpdated (juce::String& text) = 0;
};

/**
    The processor of one Lua-driven device of a pushed project: keeps the device's address,
    driver definition and device parameters, and is a named thread ("LuaDriverProcessor") with a
    timer. The system runs no driver script, so the processor is inert: its thread ends as soon
    as it starts, nothing starts its timer, it answers no network event and uses no value handed
    to it.

    Created, started, stopped and deleted by XLuaDeviceDriverManager, under the manager's lock,
    on the message thread. Its own lock guards its clean-up.

    @see XLuaDeviceDriverManager
*/
class XLuaDeviceDriverProcessor : public juce::Thread,
                                  public juce::Timer
{
public:
    XLuaDeviceDriverProcessor (const juce::String& address, XLuaDeviceDriverDefinition* definition,
                               XDeviceGenericParameterID* deviceParameters);
    ~XLuaDeviceDriverProcessor() override;

    //==============================================================================
    // Network events a driver would answer; an inert processor takes no action.
    virtual void XtcpLuaConnectionCreatedHandler (int serverID, int connectionID, XTCPProcessor* processor, int port);
    virtual void XtcpLuaConnectionRemovedHandler (int serverID, int connectionID, XTCPProcessor* processor, int port);
    virtual void XtcpLuaMessageHandler (int serverID, int connectionID, juce::MemoryBlock& data, unsigned int size);
    virtual void XtcpLuaClientMessageHandler (int clientID, void* data, int size);
    virtual void XudpLuaMessageHandler (int serverID, juce::MemoryBlock& data, unsigned int size);
    virtual void XURLCompleted (int connectionID, juce::String url, bool succeeded, int status, bool& keep, juce::String reply);

    /** A value written to the device's driver; not used, since no script runs. */
    void XwriteValue (XDSPGenericParameterID* parameter, const juce::var& value);

    /** Ends at once: there is no script to run. */
    void run() override;

    /** Keeps the timer at its period while the period is above 0, else stops it. */
    void timerCallback() override;

    /** Stops and deletes what the processor opened on the network. A processor opens nothing
        while no script runs, so there is nothing to close yet. */
    void xcleanupAllServersAndClients();

    //==============================================================================
    void XaddListener (XLuaDeviceDriverListener* listener)       { if (listener != nullptr) listeners.add (listener); }
    void XremoveListener (XLuaDeviceDriverListener* listener)    { if (listener != nullptr) listeners.remove (listener); }
    int XgetNumListeners() const noexcept                        { return listeners.size(); }

    juce::uint32 processorID = 0;
    const juce::String deviceAddress;
    XDeviceGenericParameterID* const deviceParameters;          ///< not owned
    XLuaDeviceDriverDefinition* const driverDefinition;         ///< not owned; the library's
    int timerPeriod = 0;

private:
    XUnique32BitID tcpServerIDs, tcpClientIDs, udpServerIDs, urlConnectionIDs;
    juce::CriticalSection lock;
    juce::ListenerList<XLuaDeviceDriverListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLuaDeviceDriverProcessor)
};

/**
    The registry of the Lua driver processors of a pushed project, one per device IPv4 address,
    and the relay of the driver events to its own listeners (the DSP parameter proxy registry).

    Registration and clearing run on the message thread; the look-up runs on the threads of the
    DSP proxies; all three take the manager's re-entrant lock, and a DSP proxy may hold its own
    lock while it takes it, never the other way round. Event forwarding takes no lock; the
    listener list changes only at start-up and shutdown.

    @see XLuaDeviceDriverProcessor
*/
class XLuaDeviceDriverManager : public XLuaDeviceDriverListener
{
public:
    ~XLuaDeviceDriverManager() override;

    /** The one manager, created on first use. */
    static XLuaDeviceDriverManager* XgetInstance();

    /** Deletes the manager (console shutdown); the next XgetInstance makes a new one. */
    static void XdeleteInstance();

    /** Creates and starts the processor of a device. False, with the error text set, when the
        address is not an IPv4 address, is 0.0.0.0, or has a processor already. */
    bool XregisterLuaDeviceDriverProcessing (juce::String& address, XLuaDeviceDriverDefinition* definition,
                                             XDeviceGenericParameterID* deviceParameters, juce::String& errorText);

    /** Stops and deletes every processor (project offline, shutdown); their IDs are released. */
    void XclearAllLuaDeviceDriverProcessing();

    /** The processor registered for an address, or null. */
    XLuaDeviceDriverProcessor* XgetLuaDeviceDriverProcessor (const juce::String& address);

    int XgetNumProcessors();

    /** Listeners, without duplicates; not owned. */
    void XaddListener (XLuaDeviceDriverListener* listener)       { if (listener != nullptr) listeners.add (listener); }
    void XremoveListener (XLuaDeviceDriverListener* listener)    { if (listener != nullptr) listeners.remove (listener); }
    int XgetNumListeners() const noexcept                        { return listeners.size(); }

    /** Pass the event to every listener, last added first; a listener may remove itself (or
        others) while it is called. */
    void XLuaDeviceDriverDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing) override;
    void XLuaDeviceDriverDataGetState (XDSPGenericParameterID* parameter, juce::var& value) override;
    void XLuaDeviceDriverZuvovazLogUpdated (juce::String& text) override;

    static XLuaDeviceDriverManager* C_Singleton;

    /** The longest wait for a processor thread to stop when clearing. */
    static constexpr int C_stopTimeoutMs = XThreadStop::C_limitMs;

private:
    XLuaDeviceDriverManager() = default;

    template <typename Call>
    void xforEachListener (Call&& call);

    juce::CriticalSection lock;
    XUnique32BitID processorIDs;
    juce::HashMap<juce::uint32, XLuaDeviceDriverProcessor*> processorsByAddress;   // owning
    juce::HashMap<juce::uint32, XLuaDeviceDriverProcessor*> processorsByID;
    juce::ListenerList<XLuaDeviceDriverListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLuaDeviceDriverManager)
};
