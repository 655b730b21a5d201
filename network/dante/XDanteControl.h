#pragma once

#include <juce_core/juce_core.h>

/** The requests a Dante device takes; one for each request operation of the physical device. */
enum class QueltaDanteRequest
{
    cleanupAndDisconnect,
    softReset,
    identify,
    ifstatQuery,
    ifstatClearError,
    clockPreferredMaster,       // flag
    clockSlaveOnly,             // flag
    samplingRate,               // value
    encoding,                   // value
    interfaceDynamic,           // interfaceIndex
    interfaceStatic,            // interfaceIndex, address, mask, dns, gateway
    unicastPerformance,         // value (latency in microseconds), value2 (frames per packet)
    connectReceive,             // channel, text (transmitting device), text2 (transmit channel)
    clearReceive,               // channel
    receiveName,                // channel, text
    transmitLabel,              // channel, text
    receiveMute,                // channel, flag
    transmitMute,               // channel, flag
    transmitEnable,             // channel, flag
    deviceName                  // text
};

/** One request with its arguments; the kind says which fields count. */
struct XDanteRequest
{
    QueltaDanteRequest kind = QueltaDanteRequest::identify;
    int channel = 0;
    int interfaceIndex = 0;
    juce::uint64 value = 0, value2 = 0;
    juce::uint32 address = 0, mask = 0, dns = 0, gateway = 0;  // first octet most significant
    juce::String text, text2;
    bool flag = false;

    /** The operation's name for log lines. */
    static const char* XgetName (QueltaDanteRequest kind) noexcept;
};

/**
    A source of Dante device control: it fills the Dante proxy manager with the devices it
    knows, writes their proxies' live state and channel tables on the message thread and posts
    the Dante action texts after each write, and takes the devices' configuration requests.

    A request is only queued: the answer arrives later as the device's next report (new table
    values and their action texts), never as a return value. False means the request was not
    taken (unknown device, shut down, too many waiting).

    Threads: XsubmitRequest from any thread, never blocking; XisAnyRunning from any thread.

    @see XDanteSimulation, XDanteDeviceProxy
*/
class XDanteControl
{
public:
    XDanteControl() noexcept;
    virtual ~XDanteControl();

    virtual bool XsubmitRequest (juce::uint64 deviceID, const XDanteRequest& request) = 0;

    /** True while a Dante control source exists. Without one no Dante device is ever found and
        no Dante request can be taken. */
    static bool XisAnyRunning() noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE (XDanteControl)
};
