#include "model/ctl/blocks/network/XCTLBUDPIN_CComponent.h"
#include "foundation/XLogger.h"
#include "network/transport/XUDPControllerServer.h"

XCTLBUDPIN_CComponent::XCTLBUDPIN_CComponent() = default;

XCTLBUDPIN_CComponent::~XCTLBUDPIN_CComponent()
{
    XcleanupProcessControl();
}

void XCTLBUDPIN_CComponent::XinitializeProcessControl()
{
    XcleanupProcessControl();

    {
        const juce::ScopedLock lock (blockLock);
        runtime.Xbuild (*this, 1);
        ownerName = name;
    }

    port = XcheckedPort (xsetting (1));

    if (port < 1)
    {
        XsetUpdatePending (true);
        return;
    }

    bool ok = false;
    server = std::make_unique<XUDPControllerServer> (port, ok);
    listening = ok;

    if (! ok)
    {
        XLogger::Xlog (XLogLevelError, "XCTLBUDPIN_CComponent::XinitializeProcessControl: Error setting up TCP Server Port : "
                                           + juce::String (port));
        return;
    }

    server->XaddListener (this);
    server->startThread();
    XsetUpdatePending (true);
}

void XCTLBUDPIN_CComponent::XcleanupProcessControl()
{
    if (server != nullptr)
    {
        server->XremoveListener (this);
        server->XstopServer();
        server->stopThread (120000);
        server.reset();
        listening = false;
    }

    {
        const juce::ScopedLock lock (blockLock);
        runtime.Xclear();
        rxData.reset();
        port = 1024;
    }

    xclearMessages();
}

void XCTLBUDPIN_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    xreceive (step, outputBuffers[0], 0);
    XsetUpdatePending (false);
}

void XCTLBUDPIN_CComponent::XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch)
{
    xtakeDelivery (message.getData(), juce::jmin ((size_t) length, message.getSize()));

    if (scratch != nullptr)
        *scratch = 0;
}

juce::int64 XCTLBUDPIN_CComponent::XgetDroppedDatagrams() const
{
    return server != nullptr ? server->XgetDroppedCount() : 0;
}
