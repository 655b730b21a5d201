#include "XSimulatedDevoziDevice.h"

#include "foundation/XThreadStop.h"
#include "foundation/XUtility.h"
#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"

namespace
{
    juce::MemoryBlock xbytesOf (const XDevoziMessage& message)
    {
        return juce::MemoryBlock (message.XgetMessageBuffer(), message.XgetMessageLength());
    }

    std::unique_ptr<XDevoziMessage> xmessageFor (QueltaDevoziCommandID command)
    {
        switch (XDevoziMessage::XgetMessageTypeOfCommand (command))
        {
            case QueltaDevoziMessageTypeString:  return std::make_unique<XDevoziStringMessage>();
            case QueltaDevoziMessageTypeBinary:  return std::make_unique<XDevoziBinaryMessage>();
            case QueltaDevoziMessageTypeNumeric:
            default:                             return std::make_unique<XDevoziNumericMessage>();
        }
    }
}

XSimulatedDevoziDevice::XConfig XSimulatedDevoziDevice::XquietConfig (const juce::String& address, int lifetimeMs)
{
    XConfig config;
    config.address = address;
    config.announceTo = address;
    config.announcePort = 9;
    config.controlPort = 0;
    config.updatePort = 0;
    config.heartbeatMs = 60000;
    config.lifetimeMs = lifetimeMs;
    return config;
}

XSimulatedDevoziDevice::XConfig XSimulatedDevoziDevice::XannouncingConfig (const juce::String& address, const juce::uint8* mac,
                                                                           int announcePort, int heartbeatMs, int lifetimeMs)
{
    XConfig config;
    config.address = address;
    config.announceTo = "10.77.0.1";
    config.announcePort = announcePort;
    config.controlPort = 0;
    config.updatePort = 0;
    config.heartbeatMs = heartbeatMs;
    config.lifetimeMs = lifetimeMs;
    std::memcpy (config.mac, mac, 6);
    return config;
}

XSimulatedDevoziDevice::XSimulatedDevoziDevice (const XConfig& deviceConfig)
    : juce::Thread ("Simulated Devozi device"), config (deviceConfig)
{
    // The device's own name is one of its values: a rename shows in what it reports next.
    values["/Dev/Name"] = { config.name, true };
}

XSimulatedDevoziDevice::~XSimulatedDevoziDevice()
{
    XstopDevice();
}

juce::String XSimulatedDevoziDevice::XgetMacText() const
{
    return XUtility::XconvertMacAddressToString (config.mac);
}

int XSimulatedDevoziDevice::XgetControlPort() const   { return controlServer != nullptr ? controlServer->XgetPort() : -1; }
int XSimulatedDevoziDevice::XgetUpdatePort() const    { return updateServer != nullptr ? updateServer->XgetPort() : -1; }

bool XSimulatedDevoziDevice::XstartDevice()
{
    bool controlOk = false, updateOk = false;
    controlServer = std::make_unique<XTCPServer> (config.controlPort, XNetworkProtocolDevozi, controlOk, config.address, 10);
    updateServer = std::make_unique<XTCPServer> (config.updatePort, XNetworkProtocolDevozi, updateOk, config.address, 10);
    if (! controlOk || ! updateOk)
    {
        controlServer.reset();
        updateServer.reset();
        return false;
    }
    if (config.holdSubscribers)
        updateServer->idleLimit = 0;
    controlServer->XaddListener (this);
    // Listeners run last added first: the tap sees a new connection after this device named it.
    updateServer->XaddListener (&updateTap);
    updateServer->XaddListener (this);
    controlServer->startThread();
    updateServer->startThread();
    udp.XstartClient();
    startThread();
    return true;
}

void XSimulatedDevoziDevice::XstopDevice()
{
    stopThread (XThreadStop::C_limitMs);
    for (auto* server : { controlServer.get(), updateServer.get() })
    {
        if (server != nullptr)
        {
            server->XstopServer();
            server->stopThread (XThreadStop::C_limitMs);
        }
    }
    controlServer.reset();
    updateServer.reset();
    udp.XstopClient();
}

juce::MemoryBlock XSimulatedDevoziDevice::XbuildHeartbeat() const
{
    return XbuildHeartbeatNaming (XgetControlPort());
}

juce::MemoryBlock XSimulatedDevoziDevice::XbuildHeartbeatNaming (int controlPort) const
{
    XDevoziStringMessage heartbeat;
    heartbeat.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0);
    const auto command = QueltaDevoziCommandHeartBeat;
    heartbeat.XaddSegment (command, "/Int/SrcMac", XgetMacText());
    heartbeat.XaddSegment (command, "/Int/DestMac", XDevoziSystemTarget::C_systemBroadcastMacString);
    heartbeat.XaddSegment (command, "/Sys/CtrlPort", juce::String (controlPort));
    heartbeat.XaddSegment (command, "/Sys/Status", juce::String (XgetStatus()));
    heartbeat.XaddSegment (command, "/Sys/Ip", config.address);
    heartbeat.XaddSegment (command, "/Dev/Model", config.model);
    heartbeat.XaddSegment (command, "/Sys/Gateway", config.gateway);
    heartbeat.XaddSegment (command, "/Sys/Subnet", config.subnet);
    heartbeat.XaddSegment (command, "/Sys/Dhcp", "0");
    return xbytesOf (heartbeat);
}

void XSimulatedDevoziDevice::run()
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) config.lifetimeMs;
    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < end)
    {
        auto frame = XbuildHeartbeat();
        if (! paused && udp.XsendMessageToInterface (config.announceTo, config.address, config.announcePort, frame.getData(),
                                         (unsigned int) frame.getSize()))
            ++heartbeatsSent;
        wait (config.heartbeatMs);
    }
}

void XSimulatedDevoziDevice::XsetValue (const juce::String& target, const juce::String& value, bool isText)
{
    // The store answers its own targets: a value set here is the one it reports.
    if (XSimulatedDevoziStore::XownsTarget (target))
        store.XsetConfig (target, value);
    {
        const juce::ScopedLock scoped (lock);
        values[target] = { value, isText };
    }
    xpush (target, value, isText);
}

juce::String XSimulatedDevoziDevice::XgetValue (const juce::String& target) const
{
    if (XSimulatedDevoziStore::XownsTarget (target))
        return store.XgetConfig (target);
    const juce::ScopedLock scoped (lock);
    auto found = values.find (target);
    return found != values.end() ? found->second.first : juce::String();
}

void XSimulatedDevoziDevice::xpush (const juce::String& target, const juce::String& value, bool isText)
{
    auto message = xmessageFor (isText ? QueltaDevoziCommandUpdateStr : QueltaDevoziCommandUpdate);
    const auto command = isText ? QueltaDevoziCommandUpdateStr : QueltaDevoziCommandUpdate;
    message->XinitializeMessage (command, 0);
    if (message->XaddSegment (command, target, value) == 0)
        return;
    juce::Array<int> receivers;
    {
        const juce::ScopedLock scoped (lock);
        receivers = subscribers;
    }
    for (auto id : receivers)
        if (updateServer != nullptr)
            updateServer->XsendMessageToConnection (id, message->XgetMessageBuffer(), message->XgetMessageLength());
}

void XSimulatedDevoziDevice::XtcpConnectionCreatedHandler (XTCPProcessor* processor, int)
{
    const auto id = nextConnectionID++;
    processor->XsetConnectionID (id);
    const juce::ScopedLock scoped (lock);
    connections[id] = processor;
}

void XSimulatedDevoziDevice::XtcpConnectionRemovedHandler (XTCPProcessor* processor, int)
{
    const juce::ScopedLock scoped (lock);
    subscribers.removeAllInstancesOf (processor->XgetConnectionID());
    connections.erase (processor->XgetConnectionID());
    updateConnections.erase (processor->XgetConnectionID());
}

void XSimulatedDevoziDevice::XUpdatePortTap::XtcpConnectionCreatedHandler (XTCPProcessor* processor, int)
{
    ++device.updateConnectionsAccepted;
    const juce::ScopedLock scoped (device.lock);
    device.updateConnections.insert (processor->XgetConnectionID());
}

int XSimulatedDevoziDevice::XgetUpdateConnectionsOpen() const
{
    const juce::ScopedLock scoped (lock);
    return (int) updateConnections.size();
}

int XSimulatedDevoziDevice::XgetStatus() const
{
    return config.status | (XgetUpdateConnectionsOpen() > 0 ? 32 : 0);
}

void XSimulatedDevoziDevice::XdropUpdateConnections()
{
    {
        const juce::ScopedLock scoped (lock);
        for (auto id : updateConnections)
            if (auto found = connections.find (id); found != connections.end())
                found->second->XstopProcessor();
    }
    // A stopped processor keeps its socket until the server retires it on a tick; this one
    // comes now (outside the lock: the retirement calls back into the device).
    if (updateServer != nullptr)
        updateServer->XtimerCallback();
}

std::vector<std::string> XSimulatedDevoziDevice::XgetRequests() const
{
    const juce::ScopedLock scoped (lock);
    return requests;
}

void XSimulatedDevoziDevice::XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                                 juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char*)
{
    auto command = XDevoziMessage::XobtainValidateCommandID (static_cast<const juce::uint8*> (request.getData()), requestLength);
    bool onUpdate = false;
    {
        const juce::ScopedLock scoped (lock);
        requests.emplace_back (static_cast<const char*> (request.getData()), juce::jmin ((size_t) requestLength, request.getSize()));
        onUpdate = updateConnections.count (connectionID) > 0;
    }
    if (command == QueltaDevoziCommandKeepAlive)
        ++(onUpdate ? keepAlivesOnUpdate : keepAlivesOnControl);
    if (config.silent)
    {
        // Heard and kept, never answered; the connection stays open.
        *replyLength = 0;
        return;
    }
    if (command == QueltaDevoziCommandSubscribe)
    {
        const juce::ScopedLock scoped (lock);
        subscribers.addIfNotAlreadyThere (connectionID);
    }
    else if (command == QueltaDevoziCommandUnsubscribe)
    {
        const juce::ScopedLock scoped (lock);
        subscribers.removeAllInstancesOf (connectionID);
    }
    bool drop = false;
    auto answer = xanswer (static_cast<const juce::uint8*> (request.getData()), requestLength, onUpdate, drop);
    if (drop)
    {
        // A dropped connection: no answer, and the device closes it.
        *replyLength = 0;
        const juce::ScopedLock scoped (lock);
        auto found = connections.find (connectionID);
        if (found != connections.end())
            found->second->XstopProcessor();
        return;
    }
    if (answer.getSize() > reply.getSize())
        reply.setSize (answer.getSize(), false);
    reply.copyFrom (answer.getData(), 0, answer.getSize());
    *replyLength = (unsigned int) answer.getSize();
}

juce::MemoryBlock XSimulatedDevoziDevice::XbuildCurrentValues() const
{
    juce::MemoryBlock buffer;
    const juce::ScopedLock scoped (lock);
    bool first = true;
    for (const auto& [target, value] : values)
    {
        // The device's name is one of its values (a rename shows in what it reports next), but
        // it is no DSP value: the current values leave it out.
        if (XSimulatedDevoziStore::XownsTarget (target) || ! target.startsWith ("/") || target == "/Dev/Name")
            continue;
        if (! first)
            buffer.append (";", 1);
        first = false;
        const auto record = target + ":" + value.first;
        buffer.append (record.toRawUTF8(), record.getNumBytesAsUTF8());
        if (target.startsWith ("/CTL") || target.startsWith ("/D_B"))
            buffer.append ("\0", 1);
    }
    if (! first)
        buffer.append ("\r", 1);
    return buffer;
}

juce::MemoryBlock XSimulatedDevoziDevice::xanswer (const juce::uint8* bytes, unsigned int length, bool onUpdate, bool& drop)
{
    const auto command = XDevoziMessage::XobtainValidateCommandID (bytes, length);
    auto request = xmessageFor (command);
    std::vector<std::pair<juce::String, juce::MemoryBlock>> segments;
    if (command != QueltaDevoziCommandInvalid && request->XinterpretMessageBuffer (bytes, length))
    {
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        while (request->XinterpretNextSegment (target, targetLength, value, valueLength))
            segments.emplace_back (juce::String::fromUTF8 (reinterpret_cast<const char*> (target), (int) targetLength),
                                   juce::MemoryBlock (value, valueLength));
    }

    juce::MemoryBlock reply;
    if (requestHandler && requestHandler (command, segments, reply))
        return reply;

    switch (store.XanswerRequest (command, request->XgetMessageID(), segments, [this] { return XbuildCurrentValues(); }, reply))
    {
        case XSimulatedDevoziStore::XAnswer::reply: return reply;
        case XSimulatedDevoziStore::XAnswer::drop:  drop = true; return {};
        case XSimulatedDevoziStore::XAnswer::notMine: break;
    }

    auto text = [] (const juce::MemoryBlock& block) { return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize()); };
    auto isText = XDevoziMessage::XgetMessageTypeOfCommand (command) == QueltaDevoziMessageTypeString;
    auto ok = xmessageFor (isText ? QueltaDevoziCommandGetStr : QueltaDevoziCommandGet);
    ok->XinitializeMessage (QueltaDevoziCommandOk, request->XgetMessageID());

    switch (command)
    {
        case QueltaDevoziCommandDevInfo:
        {
            const std::pair<const char*, juce::String> info[] =
            {
                { "/Int/SrcMac", XgetMacText() }, { "/Int/DestMac", XDevoziSystemTarget::C_systemBroadcastMacString },
                { "/Sys/Ip", config.address }, { "/Sys/Gateway", config.gateway }, { "/Sys/Subnet", config.subnet },
                { "/Sys/Dhcp", "0" }, { "/Sys/Mac", XgetMacText() }, { "/Dev/Model", config.model }, { "/Dev/Name", XgetValue ("/Dev/Name") },
                { "/Sys/CtrlPort", juce::String (XgetControlPort()) }, { "/Sys/UpdatePort", juce::String (XgetUpdatePort()) },
                { "/Sys/Version", config.version },
            };
            for (const auto& [target, value] : info)
                ok->XaddSegment (QueltaDevoziCommandOk, target, value);
            if (config.mainBoardVersion.isNotEmpty())
                ok->XaddSegment (QueltaDevoziCommandOk, "/Dev/MainBoardVersion", config.mainBoardVersion);
            if (config.dante1Mac.isNotEmpty())
                ok->XaddSegment (QueltaDevoziCommandOk, "/Sys/Dante1/Mac", config.dante1Mac);
            for (const auto& [slot, code] : config.cardIDs)
                ok->XaddSegment (QueltaDevoziCommandOk, "/Dev/CardID/" + slot, juce::String (code));
            return xbytesOf (*ok);
        }
        case QueltaDevoziCommandGet:
        case QueltaDevoziCommandGetStr:
            for (const auto& segment : segments)
            {
                auto value = XgetValue (segment.first);
                ok->XaddSegment (QueltaDevoziCommandOk, segment.first, value.isEmpty() && ! isText ? juce::String ("0") : value);
            }
            return xbytesOf (*ok);
        case QueltaDevoziCommandSet:
        case QueltaDevoziCommandSetStr:
            for (const auto& segment : segments)
                XsetValue (segment.first, text (segment.second), isText);
            return xbytesOf (*ok);
        case QueltaDevoziCommandKeepAlive:
            if (! onUpdate)
            {
                // On the control connection the device answers with its update port and status.
                XDevoziNumericMessage alive;
                alive.XinitializeMessage (QueltaDevoziCommandKeepAlive, 0);
                alive.XaddNumericSystemSegment (QueltaDevoziCommandKeepAlive, "/Sys/UpdatePort", XgetUpdatePort());
                alive.XaddNumericSystemSegment (QueltaDevoziCommandKeepAlive, "/Sys/Status", XgetStatus());
                return xbytesOf (alive);
            }
            return xbytesOf (*ok);
        case QueltaDevoziCommandSubscribe:
        case QueltaDevoziCommandUnsubscribe:
            return xbytesOf (*ok);
        default:
        {
            XDevoziNumericMessage error;
            error.XinitializeMessage (QueltaDevoziCommandError, 0);
            error.XaddNumericSystemSegment (QueltaDevoziCommandError, "/Int/Error", 1);
            return xbytesOf (error);
        }
    }
}
