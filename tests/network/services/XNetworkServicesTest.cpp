#include "network/services/X3rdPartyService.h"
#include "network/services/XDevozi3rdPartyControlService.h"
#include "network/services/XDevoziService.h"
#include "network/services/XGenericDSPService.h"
#include "network/services/XIP232Service.h"
#include "network/services/XMarvessaService.h"
#include "network/services/XNetworkServices.h"
#include "network/services/XVirentolService.h"
#include "model/support/XLogCapture.h"

#include <gtest/gtest.h>

TEST (XNetworkServices, TheSevenServicesExistWithTheirThreadNamesUntilShutdown)
{
    XNetworkServices::XcreateServices();
    EXPECT_EQ (X3rdPartyService::XgetExistingInstance()->getThreadName(), "3rd Party Network Service");
    EXPECT_EQ (XGenericDSPService::XgetExistingInstance()->getThreadName(), "Generic Control Network Service");
    EXPECT_EQ (XIP232Service::XgetExistingInstance()->getThreadName(), "ZU232 Network Service");
    EXPECT_EQ (XVirentolService::XgetExistingInstance()->getThreadName(), "Virentol Network Service");
    EXPECT_EQ (XDevoziService::XgetExistingInstance()->getThreadName(), "Devozi Network Service");
    EXPECT_EQ (XMarvessaService::XgetExistingInstance()->getThreadName(), "Marvessa Network Service");
    EXPECT_EQ (XDevozi3rdPartyControlService::XgetExistingInstance()->getThreadName(), "Devozi 3rd Party Control Service");
    EXPECT_FALSE (XVirentolService::XgetExistingInstance()->isThreadRunning());

    auto* virentol = XVirentolService::XgetInstance();
    XNetworkServices::XcreateServices();
    EXPECT_EQ (XVirentolService::XgetInstance(), virentol);

    XNetworkServices::XdeleteServices();
    EXPECT_EQ (XVirentolService::XgetExistingInstance(), nullptr);
    // Late callers during shutdown get nothing rather than a second service.
    EXPECT_EQ (XDevoziService::XgetInstance(), nullptr);
    // Other tests of this program may still want services of their own.
    X3rdPartyService::XresetForTesting();
    XGenericDSPService::XresetForTesting();
    XIP232Service::XresetForTesting();
    XVirentolService::XresetForTesting();
    XDevoziService::XresetForTesting();
    XMarvessaService::XresetForTesting();
    XDevozi3rdPartyControlService::XresetForTesting();
}

TEST (XNetworkServices, ConstantTexts)
{
    EXPECT_EQ (XIP232Service::C_broadcastIP, "255.255.255.255");
    EXPECT_EQ (XDevoziService::C_broadcastAddress, "255.255.255.255");
    const char* const names[] = { "TempNetlistReceiveBuffer", "TempSchematicReceiveBuffer", "TempDigitalUpgradeReceiveBuffer",
                                  "TempPresetReceiveBuffer", "TempFileReceiveBuffer", "TempPanelMiniReceiveBuffer" };
    for (int i = 0; i < XVirentolService::C_numBulkLoadKinds; ++i)
        EXPECT_STREQ (XVirentolService::C_receivingBulkLoadFileName[i], names[i]);
    EXPECT_EQ (XMarvessaService::C_httpPrefix + "10.77.0.5" + XMarvessaService::C_httpPortString + XMarvessaService::C_controlListCmd,
               "http://10.77.0.5:8000/dspmodctrllist/0");
    EXPECT_EQ (XMarvessaService::C_jsonContent, "Content-Type: application/json");
    EXPECT_EQ (XMarvessaService::C_httpGetCmd, "GET");
    EXPECT_EQ (XMarvessaService::C_httpPutCmd, "PUT");
}

TEST (XNetworkServices, WorkNotBuiltYetAnswersFailureAndSaysSo)
{
    HVTest::XLogCapture log ("servicesnotavailable");
    XDevoziService devozi;
    juce::MemoryBlock request ("\x1bGet /A:\r", 9), reply;
    unsigned int length = 5;
    devozi.XtcpMessageHandler (1, request, 9, reply, &length, nullptr);
    EXPECT_EQ (length, 0u);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XtcpMessageHandler: not available in this version"));

    // A request a peer sends gets no reply.
    XDevozi3rdPartyControlService control;
    unsigned int replyLength = 99;
    control.XtcpMessageHandler (1, request, 1, reply, &replyLength, nullptr);
    EXPECT_EQ (replyLength, 0u);

    // Datagrams a peer can send at will are logged a few times a second, not once each.
    XIP232Service ip232;
    for (int i = 0; i < 100; ++i)
        ip232.XudpMessageHandler (request, 1, nullptr);
    EXPECT_LE (log.Xcount ("XIP232Service->XudpMessageHandler: not available"), 6);
}

TEST (XNetworkServices, VirentolBroadcastFilterLetsThroughOnlyInterestedDevices)
{
    XVirentolService service;
    juce::uint8 frame[38] = { 0x04, 0x00, 0x24 };
    const juce::uint8 source[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x42 };
    std::memcpy (frame + 5, source, 6);
    const auto id = XVirentolMessage::XgetDeviceID (frame, sizeof (frame));

    struct Case { XNetworkProtocol protocol; bool interested; bool dropped; };
    for (const auto& c : { Case { XNetworkProtocolVirentol, false, true }, Case { XNetworkProtocolVirentol, true, false },
                           Case { XNetworkProtocolDevozi, true, true } })
    {
        if (c.interested)
            service.XaddInterestedDSPBroadcastDeviceID (id);
        else
            service.XremoveInterestedDSPBroadcastDeviceID (id);
        bool drop = ! c.dropped;
        service.XcheckMessageFilter (c.protocol, frame, sizeof (frame), &drop);
        EXPECT_EQ (drop, c.dropped) << c.protocol << " " << c.interested;
    }
}
