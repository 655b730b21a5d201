#include "network/proxy/XDSP3rdPartyProxy.h"
#include "network/services/X3rdPartyService.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPClient.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "foundation/XLogger.h"

namespace
{
    constexpr int C_maxReplyBytes = 64 * 1024;   // a reply layout longer than this is refused

    void xerror (const char* line)
    {
        XLogger::Xlog (XLogLevelError, line);
    }
}

XDSP3rdPartyProxy::XDSP3rdPartyProxy() = default;
XDSP3rdPartyProxy::~XDSP3rdPartyProxy() = default;

XDSP3rdPartyParameterID* XDSP3rdPartyProxy::XgetThirdPartyParameter() const noexcept
{
    return static_cast<XDSP3rdPartyParameterID*> (parameterID.get());
}

void XDSP3rdPartyProxy::XinitializeDSPProxyObject (XDSPParameterID* id)
{
    XDSPProxy::XinitializeDSPProxyObject (id);
    auto* own = dynamic_cast<XDSP3rdPartyParameterID*> (id);

    if (own == nullptr)
    {
        xerror ("XDSP3rdPartyProxy->XinitializeDSPProxyObject: Invalid DSP 3rd party Parameter.");
        return;
    }

    auto copy = std::make_unique<XDSP3rdPartyParameterID>();
    copy->XcopyFromIDObject (own);
    parameterID = std::move (copy);

    // A write-only parameter has nothing to wait for.
    if (! own->readEnabled)
        XmarkHasValue();
}

bool XDSP3rdPartyProxy::xcanRead() const
{
    auto* parameter = XgetThirdPartyParameter();
    return parameter != nullptr && parameter->readEnabled;
}

//==============================================================================
bool XDSP3rdPartyProxy::xsendValue (const juce::var& value)
{
    auto* parameter = XgetThirdPartyParameter();

    if (parameter == nullptr)
    {
        xerror ("XDSP3rdPartyProxy->xDSPWrite: Null parameter ID.");
        return false;
    }

    juce::MemoryBlock command;

    if (! parameter->XprepareWriteCommand ((int) value, command) || command.isEmpty())
    {
        xerror ("XDSP3rdPartyProxy->xDSPWrite: Error sending DSP write command");
        return false;
    }

    auto* service = X3rdPartyService::XgetExistingInstance();
    bool sent = false;

    if (parameter->transport == 0)
    {
        auto* client = service != nullptr ? service->XgetTCPClient() : nullptr;

        if (client != nullptr)
        {
            sent = client->XsendMessageAndGetReply (parameter->deviceIP, parameter->port, ! parameter->keepTCPConnection,
                                                    command.getData(), (juce::uint32) command.getSize(),
                                                    nullptr, 0, true, false, 0) >= 0;
            if (! sent)
                xerror ("X3rdPartyService::xtcpSendCommandAndGetReply: Error writing TCP message to remote.");
        }

        if (! sent)
            xerror ("X3rdPartyService->XsendDSPWriteCommand: Error sending TCP DSP write command. Send Aborted!");
    }
    else if (parameter->transport == 1)
    {
        auto* client = service != nullptr ? service->XgetUDPClient() : nullptr;

        if (client != nullptr)
        {
            sent = client->XsendMessage (parameter->deviceIP, parameter->port, 0, command.getData(), (unsigned int) command.getSize());

            if (! sent)
                xerror ("XVirentolService->xudpSendCommand: Error writing 3rd party UDP message to remote");
        }

        if (! sent)
            xerror ("X3rdPartyService->XsendDSPWriteCommand: Error sending UDP DSP write command. Send Aborted!");
    }
    else
    {
        xerror ("X3rdPartyService->XsendDSPWriteCommand: Invalid transport type. Send Aborted!");
    }

    if (! sent)
        xerror ("XDSP3rdPartyProxy->xDSPWrite: Error sending DSP write command");

    return sent;
}

bool XDSP3rdPartyProxy::xreadValue (juce::var& value)
{
    auto* parameter = XgetThirdPartyParameter();

    if (parameter == nullptr)
    {
        xerror ("XDSP3rdPartyProxy->xDSPRead: Null parameter ID.");
        return false;
    }

    if (! parameter->readEnabled)
        return false;

    auto* service = X3rdPartyService::XgetExistingInstance();
    auto* client = service != nullptr ? service->XgetTCPClient() : nullptr;
    bool ok = false;

    if (parameter->transport != 0)
    {
        xerror ("X3rdPartyService->XsendDSPReadCommand: Error sending DSP read command. Does not support NON-TCP Read. Send Aborted!");
    }
    else if (client == nullptr || parameter->binaryReadCommand.isEmpty())
    {
        xerror ("X3rdPartyService->XsendDSPReadCommand: Error sending DSP read command. Send Aborted!");
    }
    else
    {
        const auto expected = (int) parameter->expectedReadResult.getSize();
        juce::MemoryBlock reply ((size_t) juce::jlimit (1, C_maxReplyBytes, expected > 0 ? expected : C_maxReplyBytes), true);
        const int got = client->XsendMessageAndGetReply (parameter->deviceIP, parameter->port, ! parameter->keepTCPConnection,
                                                         parameter->binaryReadCommand.getData(),
                                                         (juce::uint32) parameter->binaryReadCommand.getSize(),
                                                         reply.getData(), (juce::uint32) reply.getSize(), true,
                                                         parameter->endByteType != 0, parameter->endByte);
        int read = 0;

        if (got < 0)
        {
            xerror ("X3rdPartyService::xtcpSendCommandAndGetReply: Error writing TCP message to remote.");
            xerror ("X3rdPartyService->XsendDSPReadCommand: Error sending DSP read command. Send Aborted!");
        }
        else
        {
            reply.setSize ((size_t) got);

            if (parameter->XinterpretReadResultString (reply, read))
            {
                value = juce::var (read);
                ok = true;
                service->XnotifyDataUpdated (parameter, reply);
            }
            else
            {
                xerror ("X3rdPartyService->XsendDSPReadCommand: Error sending DSP read command. Send Aborted!");
            }
        }
    }

    if (! ok)
        xerror ("XDSP3rdPartyProxy->xDSPRead: Error sending DSP read command");

    return ok;
}
