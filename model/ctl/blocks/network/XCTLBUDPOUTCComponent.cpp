#include "model/ctl/blocks/network/XCTLBUDPOUTCComponent.h"
#include "foundation/XLogger.h"
#include "network/transport/XUDPClient.h"

XCTLBUDPOUTCComponent::XCTLBUDPOUTCComponent() = default;

XCTLBUDPOUTCComponent::~XCTLBUDPOUTCComponent()
{
    XcleanupProcessControl();
}

void XCTLBUDPOUTCComponent::XinitializeProcessControl()
{
    xbeginInitialization();

    remoteAddress = xsetting (1).toString().trim();
    remotePort = XcheckedPort (xsetting (2));

    // A local port of 0 (or one that is not a port) sends from any free port.
    localPort = XcheckedPort (xsetting (3));

    if (remoteAddress.isEmpty() || remotePort <= 0)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBUDPOUTCComponent::XinitializeProcessControl: Empty IP address or invalid port. Port : "
                                           + juce::String (remotePort));
        return;
    }

    client = std::make_unique<XUDPClient>();
    client->XstartClient();
    XsetUpdatePending (true);
}

void XCTLBUDPOUTCComponent::XcleanupProcessControl()
{
    if (client != nullptr)
    {
        client->XstopClient();
        client.reset();
    }

    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    txData.reset();
    remoteAddress = {};
    remotePort = 1024;
    localPort = 0;
}

void XCTLBUDPOUTCComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    if (xtakeTx (step, inputBuffers[0], 0) && client != nullptr)
    {
        XLogger::Xlog (XLogLevelDebug, "XCTLBUDPOUTCComponent::XprocessControlModule: sending " + XdescribePayload (txData.getData(), txData.getSize()));

        if (! client->XsendMessage (remoteAddress, remotePort, localPort, txData.getData(), (unsigned int) txData.getSize()))
            XLogger::Xlog (XLogLevelError, "XCTLBUDPOUTCComponent::XprocessControlModule: Error sending UDP message to remote "
                                               + remoteAddress + ":" + juce::String (remotePort));
    }

    XsetUpdatePending (false);
}
