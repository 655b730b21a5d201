#include "model/ctl/blocks/network/XCTLBUDPIO_CComponent.h"
#include "foundation/XLogger.h"
#include "network/transport/XUDPControllerServer.h"

XCTLBUDPIO_CComponent::XCTLBUDPIO_CComponent() = default;

XCTLBUDPIO_CComponent::~XCTLBUDPIO_CComponent()
{
    XcleanupProcessControl();
}

void XCTLBUDPIO_CComponent::XinitializeProcessControl()
{
    xbeginInitialization();

    remoteAddress = xsetting (2).toString().trim();
    remotePort = XcheckedPort (xsetting (3));
    localPort = XcheckedPort (xsetting (4));

    if (localPort < 1)
    {
        XsetUpdatePending (true);
        return;
    }

    if (xstartServer (localPort, "XCTLBUDPIO_CComponent::XinitializeProcessControl"))
        XsetUpdatePending (true);
}

void XCTLBUDPIO_CComponent::XcleanupProcessControl()
{
    xstopServer();

    {
        const juce::ScopedLock lock (blockLock);
        runtime.Xclear();
        txData.reset();
        rxData.reset();
        remoteAddress = {};
        remotePort = 1024;
        localPort = 0;
        lastSendSucceeded = false;
    }

    xclearMessages();
}

bool XCTLBUDPIO_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    return xhasWaitingMessage() || XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLBUDPIO_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    lastSendSucceeded = false;

    if (xtakeTx (step, inputBuffers[0], 0) && server != nullptr && txData.getSize() > 0)
    {
        XLogger::Xlog (XLogLevelDebug, "XCTLBUDPIO_CComponent::XprocessControlModule: sending " + XdescribePayload (txData.getData(), txData.getSize()));

        // A port that was not one reads as 0: nothing can be sent to it.
        lastSendSucceeded = remotePort > 0
                         && server->XsendMessage (remoteAddress, remotePort, txData.getData(), (unsigned int) txData.getSize());

        if (! lastSendSucceeded)
            XLogger::Xlog (XLogLevelError, "XCTLBUDPIO_CComponent::XprocessControlModule: Error sending UDP message to remote "
                                               + remoteAddress + ":" + juce::String (remotePort));
    }

    xreceive (step, outputBuffers[0], 1);
    XsetUpdatePending (false);
}
