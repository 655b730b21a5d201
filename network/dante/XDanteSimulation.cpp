#include "network/dante/XDanteSimulation.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "network/proxy/XDanteDeviceProxyManager.h"

namespace
{
    // Action text indices of the Dante reports.
    constexpr int C_textName = 3, C_textIdentity = 15, C_textInterfaces = 17, C_textInterfaceOnline = 18,
                  C_textDetail = 19, C_textNumberIO = 20, C_textTxName = 21, C_textTxLabel = 22, C_textTxRate = 23,
                  C_textTxMute = 24, C_textTxEnable = 25, C_textRxName = 26, C_textRxRate = 27, C_textRxMute = 28,
                  C_textRxConnection = 29;

    constexpr int C_maxChannels = XDanteDeviceProxy::C_numChannels;
    constexpr int C_maxFixtureBytes = 64 * 1024 * 1024;

    const char* const C_rootName = "DANTE_SIMULATION";
    const char* const C_deviceName = "DEVICE";

    juce::String xaddressText (juce::uint32 value)
    {
        return juce::String ((value >> 24) & 0xff) + "." + juce::String ((value >> 16) & 0xff) + "."
               + juce::String ((value >> 8) & 0xff) + "." + juce::String (value & 0xff);
    }

    void xsetAddress (juce::uint8* octets, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            octets[i] = (juce::uint8) (value >> (24 - 8 * i));
    }

    void xlog (XLogLevel level, const juce::String& text)
    {
        XLogger::Xlog (level, "XDanteSimulation::" + text);
    }
}

XDanteSimulation::XDanteSimulation (XDanteDeviceProxyManager& managerToFill) : manager (managerToFill)
{
}

XDanteSimulation::~XDanteSimulation()
{
    {
        const juce::ScopedLock scope (queueLock);
        closed = true;
        queue.clear();
    }

    stopTimer();

    for (auto* proxy : proxyList)
        proxy->XsetDanteControl (nullptr);
}

//==============================================================================
juce::String XDanteSimulation::xdefaultChannelName (int channel)
{
    return juce::String (channel + 1).paddedLeft ('0', 2);
}

void XDanteSimulation::xlogOnce (const juce::String& kind, const juce::String& text)
{
    if (loggedKinds.insert (kind).second)
        xlog (XLogLevelWarning, "XloadFixture: " + text);
}

juce::String XDanteSimulation::xclampText (const juce::String& text, const char* what)
{
    if (text.length() <= C_maxTextLength)
        return text;

    xlogOnce (juce::String ("long ") + what, juce::String (what) + " longer than " + juce::String (C_maxTextLength)
                                               + " characters cut");
    return text.substring (0, C_maxTextLength);
}

bool XDanteSimulation::XloadFixture (const juce::File& fixture)
{
    if (! fixture.existsAsFile() || fixture.getSize() > C_maxFixtureBytes)
    {
        xlog (XLogLevelError, "XloadFixture: cannot read fixture \"" + fixture.getFullPathName() + "\"");
        return false;
    }

    return XloadFixtureText (fixture.loadFileAsString());
}

bool XDanteSimulation::XloadFixtureText (const juce::String& text)
{
    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    if (root == nullptr || ! root->hasTagName (C_rootName))
    {
        xlog (XLogLevelError, "XloadFixture: not a Dante simulation fixture: "
                                  + (root == nullptr ? document.getLastParseError() : root->getTagName()));
        return false;
    }

    loggedKinds.clear();
    int count = 0;

    for (auto* element : root->getChildWithTagNameIterator (C_deviceName))
    {
        if (count >= C_maxDevices)
        {
            xlogOnce ("devices", "more than " + juce::String (C_maxDevices) + " devices; the rest ignored");
            break;
        }

        auto* identityElement = element->getChildByName (XDanteDeviceID::C_elementName);

        if (identityElement == nullptr)
        {
            xlogOnce ("identity", "a device without " + juce::String (XDanteDeviceID::C_elementName) + " ignored");
            continue;
        }

        XDanteDeviceID identity;
        identity.XloadDeviceIDXML (identityElement);
        identity.name = xclampText (identity.name, "device name");

        if (identity.numInputs > C_maxChannels || identity.numOutputs > C_maxChannels)
            xlogOnce ("channels", "channel counts above " + juce::String (C_maxChannels) + " limited");

        identity.numInputs = juce::jlimit (0, C_maxChannels, (int) identity.numInputs);
        identity.numOutputs = juce::jlimit (0, C_maxChannels, (int) identity.numOutputs);
        identity.numInterfaces = identity.XgetNumInterfaces();

        if (XfindDeviceByName (identity.name) != nullptr || identity.deviceID == 0)
        {
            xlogOnce ("duplicate", "a device without ID or with the name of another ignored: \"" + identity.name + "\"");
            continue;
        }

        auto proxyPtr = manager.XaddDanteDevice (identity, this);
        auto* proxy = dynamic_cast<XDanteDeviceProxy*> (proxyPtr.get());

        if (proxy == nullptr)
        {
            xlogOnce ("refused", "a device the manager refused ignored: \"" + identity.name + "\"");
            continue;
        }

        held.add (proxyPtr);
        proxyList.add (proxy);
        xreadDevice (*element, identity, *proxy);
        ++count;

        for (int index : { C_textIdentity, C_textInterfaces, C_textDetail, C_textNumberIO })
            proxy->XpostActionText (index);

        proxy->XsetProxyOnlineStatus (element->getIntAttribute ("ONLINE", 1) != 0);
        proxy->XpostActionText (C_textInterfaceOnline);
    }

    xlog (XLogLevelInfo, "XloadFixture: " + juce::String (count) + " simulated Dante devices");
    return true;
}

void XDanteSimulation::xreadDevice (const juce::XmlElement& element, XDanteDeviceID& identity, XDanteDeviceProxy& state)
{
    state.unicastLatency = (juce::uint64) juce::jmax ((juce::int64) 0, element.getStringAttribute ("LATENCY", "1000").getLargeIntValue());
    state.latencyFramesPerPacket = (juce::uint64) juce::jmax ((juce::int64) 0, element.getStringAttribute ("LATENCY_FPP", "16").getLargeIntValue());
    state.latencyMinimum = (juce::uint64) juce::jmax ((juce::int64) 0, element.getStringAttribute ("LATENCY_MIN", "250").getLargeIntValue());
    state.clockServoState = element.getIntAttribute ("SERVO_STATE", 6);

    for (int n = 0; n < XDanteDeviceProxy::C_numInterfaces; ++n)
    {
        const bool present = n < identity.XgetNumInterfaces();
        state.clockState[n] = element.getIntAttribute ("CLOCK_STATE_" + juce::String (n), 0);
        state.interfaceLinkSpeed[n] = present ? element.getIntAttribute ("LINK_SPEED_" + juce::String (n), 1000) : 0;
        state.interfaceOnline[n] = present;
    }

    const int rate = (int) juce::jmin ((juce::uint64) 1000000, identity.samplingRate);

    for (int c = 0; c < C_maxChannels; ++c)
    {
        state.transmitChannelName[c] = c < identity.numOutputs ? xdefaultChannelName (c) : juce::String();
        state.transmitChannelSamplingRate[c] = c < identity.numOutputs ? rate : 0;
        state.transmitChannelEnabled[c] = c < identity.numOutputs;
        state.transmitChannelMuted[c] = false;
        state.receiveChannelName[c] = c < identity.numInputs ? xdefaultChannelName (c) : juce::String();
        state.receiveChannelSamplingRate[c] = c < identity.numInputs ? rate : 0;
        state.receiveChannelMuted[c] = false;
    }

    for (auto* row : element.getChildIterator())
    {
        const bool transmit = row->hasTagName ("TX");

        if (! transmit && ! row->hasTagName ("RX"))
            continue;

        const auto index = row->getStringAttribute ("INDEX", "-1").getLargeIntValue();
        const int count = transmit ? identity.numOutputs : identity.numInputs;

        if (index < 0 || index >= count)
        {
            xlogOnce ("index", "channel rows outside the device's channels ignored (first: " + juce::String (index) + ")");
            continue;
        }

        const int c = (int) index;
        const int rowRate = juce::jlimit (0, 1000000, row->getIntAttribute ("RATE", rate));

        if (transmit)
        {
            if (row->hasAttribute ("NAME"))
                state.transmitChannelName[c] = xclampText (row->getStringAttribute ("NAME"), "channel name");

            state.transmitChannelLabel[c] = xclampText (row->getStringAttribute ("LABEL"), "channel label");
            state.transmitChannelMuted[c] = row->getBoolAttribute ("MUTE", false);
            state.transmitChannelEnabled[c] = row->getBoolAttribute ("ENABLED", true);
            state.transmitChannelSamplingRate[c] = rowRate;
        }
        else
        {
            if (row->hasAttribute ("NAME"))
                state.receiveChannelName[c] = xclampText (row->getStringAttribute ("NAME"), "channel name");

            const auto connection = xclampText (row->getStringAttribute ("CONNECTION"), "connection");

            if (connection.isNotEmpty() && ! connection.containsChar ('@'))
                xlogOnce ("connection", "connections without \"@\" ignored (first: \"" + connection.substring (0, 40) + "\")");
            else
                state.receiveConnectionName[c] = connection;

            state.receiveChannelMuted[c] = row->getBoolAttribute ("MUTE", false);
            state.receiveChannelSamplingRate[c] = rowRate;
        }
    }
}

//==============================================================================
juce::String XDanteSimulation::XgetStateText() const
{
    juce::XmlElement root (C_rootName);

    for (auto* proxy : proxyList)
    {
        auto* device = root.createNewChildElement (C_deviceName);
        device->setAttribute ("LATENCY", juce::String (proxy->unicastLatency));
        device->setAttribute ("LATENCY_FPP", juce::String (proxy->latencyFramesPerPacket));
        device->setAttribute ("LATENCY_MIN", juce::String (proxy->latencyMinimum));
        device->setAttribute ("SERVO_STATE", proxy->clockServoState);
        device->setAttribute ("ONLINE", proxy->XisProxyOnline() ? 1 : 0);

        for (int n = 0; n < XDanteDeviceProxy::C_numInterfaces; ++n)
        {
            device->setAttribute ("CLOCK_STATE_" + juce::String (n), proxy->clockState[n]);
            device->setAttribute ("LINK_SPEED_" + juce::String (n), proxy->interfaceLinkSpeed[n]);
        }

        juce::MemoryOutputStream identityText;

        {
            const juce::ScopedLock scope (proxy->XgetIdentityLock());

            if (auto* identity = proxy->XgetDeviceID())
                identity->XupdateDeviceIDXML (&identityText);
        }

        if (auto parsed = juce::parseXML (identityText.toString()))
            device->addChildElement (parsed.release());

        for (int c = 0; c < proxy->XgetDanteNumOfOutput(); ++c)
        {
            auto* row = device->createNewChildElement ("TX");
            row->setAttribute ("INDEX", c);
            row->setAttribute ("NAME", proxy->transmitChannelName[c]);
            row->setAttribute ("LABEL", proxy->transmitChannelLabel[c]);
            row->setAttribute ("MUTE", proxy->transmitChannelMuted[c] ? 1 : 0);
            row->setAttribute ("ENABLED", proxy->transmitChannelEnabled[c] ? 1 : 0);
            row->setAttribute ("RATE", proxy->transmitChannelSamplingRate[c]);
        }

        for (int c = 0; c < proxy->XgetDanteNumOfInput(); ++c)
        {
            auto* row = device->createNewChildElement ("RX");
            row->setAttribute ("INDEX", c);
            row->setAttribute ("NAME", proxy->receiveChannelName[c]);
            row->setAttribute ("CONNECTION", proxy->receiveConnectionName[c]);
            row->setAttribute ("MUTE", proxy->receiveChannelMuted[c] ? 1 : 0);
            row->setAttribute ("RATE", proxy->receiveChannelSamplingRate[c]);
        }
    }

    return root.toString();
}

bool XDanteSimulation::XwriteState() const
{
    if (stateFile == juce::File())
        return true;

    juce::TemporaryFile temporary (stateFile);

    if (! temporary.getFile().replaceWithText (XgetStateText()) || ! temporary.overwriteTargetFileWithTemporary())
    {
        xlog (XLogLevelError, "XwriteState: cannot write \"" + stateFile.getFullPathName() + "\"");
        return false;
    }

    return true;
}

//==============================================================================
XDanteDeviceProxy* XDanteSimulation::XfindDeviceByName (const juce::String& name) const
{
    for (auto* proxy : proxyList)
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* identity = proxy->XgetDeviceID())
            if (identity->name == name)
                return proxy;
    }

    return nullptr;
}

XDanteDeviceProxy* XDanteSimulation::xfindDevice (juce::uint64 deviceID) const
{
    for (auto* proxy : proxyList)
        if (proxy->XgetDeviceIDValue() == deviceID)
            return proxy;

    return nullptr;
}

bool XDanteSimulation::XsubmitRequest (juce::uint64 deviceID, const XDanteRequest& request)
{
    {
        const juce::ScopedLock scope (queueLock);

        if (closed || (int) queue.size() >= C_maxQueued)
        {
            xlog (XLogLevelError, juce::String ("XsubmitRequest: ") + XDanteRequest::XgetName (request.kind)
                                      + " refused: " + (closed ? "closed" : "too many requests waiting"));
            return false;
        }

        Step step;
        step.due = juce::Time::getMillisecondCounterHiRes() + C_answerDelayMs;
        step.deviceID = deviceID;
        step.request = request;
        queue.push_back (std::move (step));
    }

    startTimer (5);
    return true;
}

int XDanteSimulation::XgetNumQueued() const
{
    const juce::ScopedLock scope (queueLock);
    return (int) queue.size();
}

void XDanteSimulation::timerCallback()
{
    XrunDue (juce::Time::getMillisecondCounterHiRes());

    if (XgetNumQueued() == 0)
        stopTimer();
}

void XDanteSimulation::XrunDue (double nowMs)
{
    for (;;)
    {
        Step step;

        {
            const juce::ScopedLock scope (queueLock);
            auto due = std::find_if (queue.begin(), queue.end(), [nowMs] (const Step& s) { return s.due <= nowMs; });

            if (due == queue.end())
                return;

            step = std::move (*due);
            queue.erase (due);
        }

        xanswer (step, nowMs);
    }
}

void XDanteSimulation::xanswer (const Step& step, double nowMs)
{
    auto* proxy = xfindDevice (step.deviceID);

    if (proxy == nullptr)
    {
        xlog (XLogLevelError, juce::String ("xanswer: no simulated device ") + juce::String (step.deviceID));
        return;
    }

    if (step.backOnline)
    {
        proxy->XsetProxyOnlineStatus (true);
        XwriteState();
        return;
    }

    if (xapply (*proxy, step.request, nowMs))
        XwriteState();
}

bool XDanteSimulation::xapply (XDanteDeviceProxy& proxy, const XDanteRequest& request, double nowMs)
{
    using K = QueltaDanteRequest;
    const int channel = request.channel;
    const auto name = XDanteRequest::XgetName (request.kind);
    auto* identity = const_cast<XDanteDeviceID*> (proxy.XgetDanteIdentity());

    if (identity == nullptr)
        return false;

    auto refuse = [&] (const juce::String& why)
    {
        xlog (XLogLevelError, juce::String (name) + ": refused: " + why);
        return false;
    };

    auto validTx = [&] { return juce::isPositiveAndBelow (channel, proxy.XgetDanteNumOfOutput()); };
    auto validRx = [&] { return juce::isPositiveAndBelow (channel, proxy.XgetDanteNumOfInput()); };
    auto validIf = [&] { return juce::isPositiveAndBelow (request.interfaceIndex, identity->XgetNumInterfaces()); };

    switch (request.kind)
    {
        case K::cleanupAndDisconnect:
        case K::identify:
        case K::ifstatQuery:
            return false;

        case K::softReset:
        {
            proxy.XsetProxyOnlineStatus (false);
            Step back;
            back.due = nowMs + C_resetOfflineMs;
            back.deviceID = proxy.XgetDeviceIDValue();
            back.backOnline = true;

            {
                const juce::ScopedLock scope (queueLock);
                if (! closed)
                    queue.push_back (back);
            }

            startTimer (5);
            return true;
        }

        case K::ifstatClearError:
            std::fill (std::begin (proxy.interfaceTxError), std::end (proxy.interfaceTxError), 0u);
            std::fill (std::begin (proxy.interfaceRxError), std::end (proxy.interfaceRxError), 0u);
            proxy.XpostActionText (C_textDetail);
            return true;

        case K::clockPreferredMaster:
        case K::clockSlaveOnly:
            (request.kind == K::clockPreferredMaster ? identity->clockPreferredMaster : identity->clockSlaveOnly) = request.flag;
            proxy.XpostActionText (C_textIdentity);
            proxy.XpostActionText (C_textDetail);
            return true;

        case K::samplingRate:
        case K::encoding:
        {
            const bool rate = request.kind == K::samplingRate;
            const auto& offered = rate ? identity->availableSamplingRates : identity->availableEncodings;

            if (request.value == 0 || (! offered.isEmpty() && ! offered.contains (request.value)))
                return refuse (juce::String (request.value) + " not offered");

            (rate ? identity->samplingRate : identity->encoding) = request.value;

            if (rate)
            {
                for (int c = 0; c < proxy.XgetDanteNumOfOutput(); ++c)
                    proxy.transmitChannelSamplingRate[c] = (int) request.value;

                for (int c = 0; c < proxy.XgetDanteNumOfInput(); ++c)
                    proxy.receiveChannelSamplingRate[c] = (int) request.value;

                for (int c = 0; c < proxy.XgetDanteNumOfOutput(); ++c)
                    proxy.XpostDanteChannelText (C_textTxRate, c);

                for (int c = 0; c < proxy.XgetDanteNumOfInput(); ++c)
                    proxy.XpostDanteChannelText (C_textRxRate, c);
            }

            proxy.XpostActionText (C_textIdentity);
            proxy.XpostActionText (C_textDetail);
            return true;
        }

        case K::interfaceDynamic:
        case K::interfaceStatic:
        {
            if (! validIf())
                return refuse ("interface " + juce::String (request.interfaceIndex));

            const int n = request.interfaceIndex;
            identity->interfaceDHCP[n] = request.kind == K::interfaceDynamic;

            if (request.kind == K::interfaceStatic)
            {
                xsetAddress (identity->interfaceIP[n], request.address);
                xsetAddress (identity->interfaceSubnet[n], request.mask);
                xsetAddress (identity->interfaceGateway[n], request.gateway);
                xsetAddress (identity->interfaceDNS[n], request.dns);
                xlog (XLogLevelInfo, "interface " + juce::String (n) + " set to " + xaddressText (request.address));
            }

            proxy.XpostActionText (C_textInterfaces);
            proxy.XpostActionText (C_textIdentity);
            return true;
        }

        case K::unicastPerformance:
            if (request.value < proxy.latencyMinimum)
                return refuse ("latency " + juce::String (request.value) + " below the minimum");

            proxy.unicastLatency = request.value;
            proxy.latencyFramesPerPacket = request.value2;
            proxy.XpostActionText (C_textDetail);
            return true;

        case K::connectReceive:
            if (! validRx())
                return refuse ("receive channel " + juce::String (channel));

            xconnect (proxy, channel, request.text, request.text2);
            proxy.XpostDanteChannelText (C_textRxConnection, channel);
            return true;

        case K::clearReceive:
            if (! validRx())
                return refuse ("receive channel " + juce::String (channel));

            proxy.receiveConnectionName[channel] = {};
            proxy.XpostDanteChannelText (C_textRxConnection, channel);
            return true;

        case K::receiveName:
        case K::transmitLabel:
        {
            const bool receive = request.kind == K::receiveName;

            if (! (receive ? validRx() : validTx()))
                return refuse ("channel " + juce::String (channel));

            if (request.text.length() > C_maxTextLength || (receive && request.text.isEmpty()))
                return refuse ("text of " + juce::String (request.text.length()) + " characters");

            (receive ? proxy.receiveChannelName[channel] : proxy.transmitChannelLabel[channel]) = request.text;
            proxy.XpostDanteChannelText (receive ? C_textRxName : C_textTxLabel, channel);
            return true;
        }

        case K::receiveMute:
        case K::transmitMute:
        case K::transmitEnable:
        {
            const bool receive = request.kind == K::receiveMute;

            if (! (receive ? validRx() : validTx()))
                return refuse ("channel " + juce::String (channel));

            if (receive)
                proxy.receiveChannelMuted[channel] = request.flag;
            else if (request.kind == K::transmitMute)
                proxy.transmitChannelMuted[channel] = request.flag;
            else
                proxy.transmitChannelEnabled[channel] = request.flag;

            proxy.XpostDanteChannelText (receive ? C_textRxMute : (request.kind == K::transmitMute ? C_textTxMute : C_textTxEnable),
                                         channel);
            return true;
        }

        case K::deviceName:
            return xrename (proxy, request.text);
    }

    return false;
}

bool XDanteSimulation::xconnect (XDanteDeviceProxy& proxy, int channel, const juce::String& device, const juce::String& channelName)
{
    auto* transmitter = XfindDeviceByName (device);

    if (transmitter == nullptr)
    {
        xlog (XLogLevelError, "XconfigConnectDeviceReceiveChannel: refused: no device \"" + device + "\"");
        return false;
    }

    int found = -1;

    for (int c = 0; c < transmitter->XgetDanteNumOfOutput() && found < 0; ++c)
        if (transmitter->transmitChannelName[c] == channelName
            || (transmitter->transmitChannelLabel[c].isNotEmpty() && transmitter->transmitChannelLabel[c] == channelName))
            found = c;

    if (found < 0)
    {
        xlog (XLogLevelError, "XconfigConnectDeviceReceiveChannel: refused: no channel \"" + channelName + "\" on \"" + device + "\"");
        return false;
    }

    if (transmitter->transmitChannelSamplingRate[found] != proxy.receiveChannelSamplingRate[channel])
    {
        xlog (XLogLevelError, "XconfigConnectDeviceReceiveChannel: refused: sampling rates differ ("
                                  + juce::String (transmitter->transmitChannelSamplingRate[found]) + ", "
                                  + juce::String (proxy.receiveChannelSamplingRate[channel]) + ")");
        return false;
    }

    proxy.receiveConnectionName[channel] = channelName + "@" + device;
    return true;
}

bool XDanteSimulation::xrename (XDanteDeviceProxy& proxy, const juce::String& name)
{
    if (name.isEmpty() || name.length() > C_maxTextLength || name.containsChar ('@'))
    {
        xlog (XLogLevelError, "XconfigSetDeviceName: refused: unusable name of " + juce::String (name.length()) + " characters");
        return false;
    }

    auto* other = XfindDeviceByName (name);

    if (other != nullptr && other != &proxy)
    {
        xlog (XLogLevelError, "XconfigSetDeviceName: refused: \"" + name + "\" is taken");
        return false;
    }

    juce::String oldName;

    {
        const juce::ScopedLock scope (proxy.XgetIdentityLock());
        auto* identity = proxy.XgetDeviceID();

        if (identity == nullptr || identity->name == name)
            return false;

        oldName = identity->name;
        identity->name = name;
    }

    proxy.XpostActionText (C_textName);
    proxy.XpostActionText (C_textIdentity);

    // Subscriptions follow the renamed transmitter.
    const auto oldSuffix = "@" + oldName;

    for (auto* receiver : proxyList)
    {
        for (int c = 0; c < receiver->XgetDanteNumOfInput(); ++c)
        {
            auto& connection = receiver->receiveConnectionName[c];

            if (connection.endsWith (oldSuffix) && connection.length() - oldSuffix.length() == connection.indexOfChar ('@'))
            {
                connection = connection.dropLastCharacters (oldName.length()) + name;
                receiver->XpostDanteChannelText (C_textRxConnection, c);
            }
        }
    }

    return true;
}

//==============================================================================
std::unique_ptr<XDanteSimulation> XDanteSimulation::XcreateFromEnvironment (XDanteDeviceProxyManager& manager)
{
    const auto fixture = juce::SystemStats::getEnvironmentVariable ("HV_DANTE_SIMULATION", {});

    if (fixture.isEmpty())
        return nullptr;

    if (! juce::File::isAbsolutePath (fixture))
    {
        xlog (XLogLevelError, "XcreateFromEnvironment: HV_DANTE_SIMULATION must be an absolute path");
        return nullptr;
    }

    xlog (XLogLevelWarning, "XcreateFromEnvironment: Dante devices are SIMULATED from \"" + fixture + "\"");

    auto simulation = std::make_unique<XDanteSimulation> (manager);
    const auto state = juce::SystemStats::getEnvironmentVariable ("HV_DANTE_SIMULATION_STATE", {});

    if (state.isNotEmpty() && juce::File::isAbsolutePath (state))
        simulation->XsetStateFile (juce::File (state));

    if (! simulation->XloadFixture (juce::File (fixture)))
        return nullptr;

    simulation->XwriteState();
    return simulation;
}
