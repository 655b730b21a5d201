#include "model/ctl/blocks/network/XCTLUDPServerComponent.h"
#include "foundation/XLogger.h"
#include "network/transport/XUDPControllerServer.h"
#include "foundation/XThreadStop.h"

XCTLUDPServerComponent::XCTLUDPServerComponent() = default;

XCTLUDPServerComponent::~XCTLUDPServerComponent()
{
    xstopServer();
}

bool XCTLUDPServerComponent::xstartServer (int port, const juce::String& owner)
{
    bool ok = false;
    server = std::make_unique<XUDPControllerServer> (port, ok);
    listening = ok;

    if (! ok)
    {
        XLogger::Xlog (XLogLevelError, owner + ": Error setting up TCP Server Port : " + juce::String (port));
        return false;
    }

    server->XaddListener (this);
    server->startThread();
    return true;
}

void XCTLUDPServerComponent::xstopServer()
{
    if (server == nullptr)
        return;

    server->XremoveListener (this);
    server->XstopServer();
    server->stopThread (XThreadStop::C_limitMs);
    server.reset();
    listening = false;
}

void XCTLUDPServerComponent::XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch)
{
    xtakeDelivery (message.getData(), juce::jmin ((size_t) length, message.getSize()));

    if (scratch != nullptr)
        *scratch = 0;
}

juce::int64 XCTLUDPServerComponent::XgetDroppedDatagrams() const
{
    return server != nullptr ? server->XgetDroppedCount() : 0;
}

juce::int64 XCTLUDPServerComponent::XgetHandedOverDatagrams() const
{
    return server != nullptr ? server->XgetHandedOverCount() : 0;
}
