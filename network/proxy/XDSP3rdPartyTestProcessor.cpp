#include "network/proxy/XDSP3rdPartyTestProcessor.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "network/services/X3rdPartyService.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XSocketIO.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPClient.h"

namespace
{
    void xerror (const char* line)
    {
        XLogger::Xlog (XLogLevelError, line);
    }

    X3rdPartyService* xservice()
    {
        return X3rdPartyService::XgetExistingInstance();
    }
}

XDSP3rdPartyTestProcessor::XDSP3rdPartyTestProcessor (int type, XDSP3rdPartyParameterID* parameter)
    : juce::Thread ("3rdPartyTest_Processor"), testType (type), target (parameter)
{
    if (parameter != nullptr)
    {
        snapshot = std::make_unique<XDSP3rdPartyParameterID>();
        snapshot->XcopyFromIDObject (parameter);
    }

    // The test uses the 3rd-party service's clients: the network's stop ends it first.
    XNetworkStop::XaddWorker (this, [this] { xstop(); });
}

XDSP3rdPartyTestProcessor::~XDSP3rdPartyTestProcessor()
{
    XNetworkStop::XremoveWorker (this);
    xstop();
}

void XDSP3rdPartyTestProcessor::xstop()
{
    signalThreadShouldExit();

    if (! waitForThreadToExit (C_stopWaitMs))
    {
        XLogger::Xlog (XLogLevelWarning, "XDSP3rdPartyTestProcessor: test thread slow to stop; waiting for it");
        waitForThreadToExit (-1);
    }
}

juce::MemoryBlock XDSP3rdPartyTestProcessor::xcommandWithCheckSum (const juce::MemoryBlock& command)
{
    juce::MemoryBlock bytes;

    if (! command.isEmpty())
        bytes.replaceAll (command.getData(), command.getSize());

    if (snapshot->checkSumType != Quelta3rdPartyCheckSumNone && ! bytes.isEmpty())
        snapshot->xgenerateCheckSum (bytes);   // a field that does not fit leaves the bytes as they are

    return bytes;
}

void XDSP3rdPartyTestProcessor::run()
{
    if (snapshot == nullptr)
    {
        if (testType == Quelta3rdPartyTestWrite)
            xerror ("X3rdPartyService->XsendDSPTestWriteCommand: Error sending DSP Test write command. Send Aborted!");
        else if (testType == Quelta3rdPartyTestRead)
            xerror ("X3rdPartyService->XsendDSPTestReadCommand: Error sending DSP Test read command. Null param ID Send Aborted!");

        return;
    }

    switch (testType)
    {
        case Quelta3rdPartyTestRead:   xrunRead(); break;
        case Quelta3rdPartyTestWrite:  xrunWrite(); break;
        default:                       xrunConnection(); break;
    }
}

void XDSP3rdPartyTestProcessor::xrunWrite()
{
    const juce::MemoryBlock none;
    target->XsetTestBlocks (&none, &none);
    const auto command = xcommandWithCheckSum (snapshot->binaryWriteCommand);

    if (snapshot->transport == 1)
    {
        target->XsetTestBlocks (&command, nullptr);
        auto* client = xservice() != nullptr ? xservice()->XgetUDPClient() : nullptr;

        if (client == nullptr)
        {
            xerror ("X3rdPartyService->XsendDSPTestWriteCommand: Error sending UDP DSP Test write command. null value. Send Aborted!");
        }
        else if (! client->XsendMessage (snapshot->deviceIP, snapshot->port, 0, command.getData(), (unsigned int) command.getSize()))
        {
            xerror ("XVirentolService->xudpSendCommand: Error writing 3rd party UDP message to remote");
            xerror ("X3rdPartyService->XsendDSPTestWriteCommand: Error sending UDP DSP Test write command. Send Aborted!");
        }

        return;
    }

    if (snapshot->transport != 0)
        return;

    auto* client = xservice() != nullptr ? xservice()->XgetTCPClient() : nullptr;

    if (client == nullptr)
    {
        xerror ("X3rdPartyService->XsendDSPTestWriteCommand: Error sending TCP DSP Test write command. null value. Send Aborted!");
        return;
    }

    const bool framed = snapshot->endByteType != Quelta3rdPartyStringEndNone;
    juce::MemoryBlock reply ((size_t) (framed ? C_writeReplyBytes : 0), true);
    target->XsetTestBlocks (&command, nullptr);

    const int got = client->XsendMessageAndGetReply (snapshot->deviceIP, snapshot->port, true,
                                                     command.getData(), (juce::uint32) command.getSize(),
                                                     reply.getData(), (juce::uint32) reply.getSize(),
                                                     true, framed, snapshot->endByte);
    if (got < 0)
    {
        xerror ("X3rdPartyService::xtcpSendCommandAndGetReply: Error writing TCP message to remote.");
        xerror ("X3rdPartyService->XsendDSPTestWriteCommand: Error sending TCP DSP Test write command. Send Aborted!");
        reply.setSize (0);
    }
    else
    {
        reply.setSize ((size_t) got);
    }

    target->XsetTestBlocks (nullptr, &reply);
}

void XDSP3rdPartyTestProcessor::xrunRead()
{
    const juce::MemoryBlock none;
    target->XsetTestBlocks (&none, &none);
    const auto command = xcommandWithCheckSum (snapshot->binaryReadCommand);

    if (snapshot->transport != 0)
    {
        xerror ("X3rdPartyService->XsendDSPTestReadCommand: Error sending DSP Test read command. Does not support NON-TCP Read. Send Aborted!");
        return;
    }

    auto* client = xservice() != nullptr ? xservice()->XgetTCPClient() : nullptr;

    if (client == nullptr)
    {
        xerror ("X3rdPartyService->XsendDSPTestReadCommand: Error sending DSP read command. Null value. Send Aborted!");
        return;
    }

    // The expected reply is at most a converted 1,024-byte text with its framing.
    const auto expected = snapshot->readResultRawString.isNotEmpty() ? snapshot->expectedReadResult.getSize() : (size_t) 0;
    juce::MemoryBlock reply (expected, true);
    target->XsetTestBlocks (&command, nullptr);

    const int got = client->XsendMessageAndGetReply (snapshot->deviceIP, snapshot->port, true,
                                                     command.getData(), (juce::uint32) command.getSize(),
                                                     reply.getData(), (juce::uint32) reply.getSize(), true,
                                                     snapshot->endByteType != Quelta3rdPartyStringEndNone, snapshot->endByte);
    if (got < 0)
    {
        xerror ("X3rdPartyService::xtcpSendCommandAndGetReply: Error writing TCP message to remote.");
        xerror ("X3rdPartyService->XsendDSPTestReadCommand: Error sending DSP Test read command. Send Aborted!");
        return;
    }

    reply.setSize ((size_t) got);
    target->XsetTestBlocks (nullptr, &reply);
}

void XDSP3rdPartyTestProcessor::xrunConnection()
{
    juce::uint8 address[4] = {};
    const bool usable = snapshot->deviceIP.isNotEmpty()
                        && XUtility::XconvertStringToIPAddress (snapshot->deviceIP, address)
                        && (address[0] | address[1] | address[2] | address[3]) != 0
                        && snapshot->port >= 1 && snapshot->port <= 65535
                        && xservice() != nullptr && xservice()->XgetTCPClient() != nullptr;

    const auto dotted = juce::String (address[0]) + "." + juce::String (address[1]) + "."
                      + juce::String (address[2]) + "." + juce::String (address[3]);

    const bool connected = usable
                           && XSocketIO::XprobeConnection (dotted, snapshot->port, C_connectTimeoutMs,
                                                           [this] { return threadShouldExit(); });
    target->connectionTestStatus = connected ? 2 : 3;
}
