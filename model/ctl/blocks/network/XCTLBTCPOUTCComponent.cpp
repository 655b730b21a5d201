#include "model/ctl/blocks/network/XCTLBTCPOUTCComponent.h"
#include "foundation/XLogger.h"
#include "network/transport/XTCPControllerClient.h"

XCTLBTCPOUTCComponent::XCTLBTCPOUTCComponent() = default;

XCTLBTCPOUTCComponent::~XCTLBTCPOUTCComponent()
{
    XcleanupProcessControl();
}

void XCTLBTCPOUTCComponent::XinitializeProcessControl()
{
    xbeginInitialization();

    remoteAddress = xsetting (4).toString().trim();
    const int port = XcheckedPort (xsetting (5));
    remotePort = port;
    keepConnected = XintegerOf (xsetting (6)) == 1;

    if (remoteAddress.isEmpty() || port <= 0)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBTCPOUTCComponent::XinitializeProcessControl: Empty IP address or invalid port. Port : "
                                           + juce::String (port));
        return;
    }

    client = std::make_unique<XTCPControllerClient>();
    client->XaddListener (this);
    client->XstartClient();
    XsetUpdatePending (true);
}

void XCTLBTCPOUTCComponent::XcleanupProcessControl()
{
    xstopClient();

    {
        const juce::ScopedLock lock (blockLock);
        runtime.Xclear();
        txData.reset();
        rxData.reset();
        connecting = connected = false;
        remoteAddress = {};
        remotePort = 1024;
    }

    xclearMessages();
}

void XCTLBTCPOUTCComponent::xstopClient()
{
    if (client == nullptr)
        return;

    // Every connection thread has ended when XstopClient returns, so no delivery is on its way
    // once the block leaves the listeners.
    client->XstopClient();
    client->XremoveListener (this);
    client.reset();
}

void XCTLBTCPOUTCComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    xreceive (step, outputBuffers[0], 1);

    bool opened = false;

    if (xtakeTx (step, inputBuffers[0], 0))
    {
        XLogger::Xlog (XLogLevelDebug, "XCTLBTCPOUTCComponent::XprocessControlModule: Sending TCP message : "
                                           + XdescribePayload (txData.getData(), txData.getSize()));

        if (client != nullptr)
            client->XsendMessage (remoteAddress, remotePort, ! keepConnected, txData.getData(),
                                  (unsigned int) txData.getSize(), opened);
    }

    xwriteState (step, 1, 2, opened, connecting);

    bool up = false;

    if (client != nullptr)
    {
        bool unused = false;

        if (auto* connection = client->xgetConnection (remoteAddress, remotePort, ! keepConnected, false, unused))
        {
            up = connection->XisConnected();
            client->xreleaseConnection (connection);
        }
    }

    xwriteState (step, 2, 3, up, connected);
    XsetUpdatePending (false);
    XLogger::Xlog (XLogLevelError, "Processing TCP Output  module : " + juce::String (dynamicID));
}

void XCTLBTCPOUTCComponent::xwriteState (XCTLProcessStep& step, int output, int parameter, bool state, bool& current)
{
    if (state == current)
        return;

    current = state;
    step.Xwrite (outputBuffers[(size_t) output], juce::var (state));
    step.Xreport (runtime.XgetTarget (parameter, 255), state ? "1" : "0");
}

void XCTLBTCPOUTCComponent::XgenericMessageHandler (QueltaControlTransportType transport, juce::String&, int,
                                                    void* data, unsigned int length)
{
    if (transport != X_TRANSPORT_TCP)
        return;

    xtakeDelivery (data, length);
}
