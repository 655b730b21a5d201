#include "model/support/XLogCapture.h"
#include "network/proxy/XMarvessaDeviceServiceListener.h"
#include "network/services/X3rdPartyService.h"
#include "network/services/XDevozi3rdPartyControlService.h"
#include "network/services/XMarvessaService.h"
#include "network/transport/XTCPDevozi3rdPartyControlProcessor.h"

#include <gtest/gtest.h>

namespace
{
    struct XRecordingControlListener : public XDevozi3rdPartyControlListener
    {
        void XcontrolConnectionCreated (juce::uint32 id) override   { events.add ("+" + juce::String (id)); }
        void XcontrolConnectionRemoved (juce::uint32 id) override   { events.add ("-" + juce::String (id)); }

        void XcontrolMessageReceived (juce::uint32 id, unsigned char* request, unsigned int length, unsigned char* reply,
                                      unsigned int capacity, unsigned int* replyLength) override
        {
            events.add ("?" + juce::String (id) + ":" + juce::String ((const char*) request, (size_t) length));
            const auto count = juce::jmin (capacity, (unsigned int) answer.size());
            std::memcpy (reply, answer.data(), count);
            *replyLength = reportedLength >= 0 ? (unsigned int) reportedLength : count;
        }

        juce::StringArray events;
        std::string answer;
        int reportedLength = -1;
    };

    std::unique_ptr<XTCPProcessor> xprocessor()
    {
        return std::make_unique<XTCPDevozi3rdPartyControlProcessor> (new juce::StreamingSocket(), nullptr);
    }

    struct XRecordingMarvessaListener : public XMarvessaDeviceServiceListener
    {
        void XDeviceHeartBeatReceived (juce::uint64 id, bool& unknown) override
        {
            calls.add ("beat " + juce::String::toHexString ((juce::int64) id));
            unknown = reportUnknown;
        }

        void XNewDeviceHeartBeatReceived (juce::uint64 id, const juce::String& model, const juce::String& ip,
                                          const juce::String& gateway, const juce::String& mask, bool dhcp) override
        {
            calls.add ("new " + juce::String::toHexString ((juce::int64) id) + " " + model + " " + ip + " [" + gateway + "]["
                       + mask + "] " + (dhcp ? "dhcp" : "static"));
        }

        void XupdateDeviceOnlineCount (juce::uint64 id, juce::uint32 value) override
        {
            calls.add ("online " + juce::String::toHexString ((juce::int64) id) + " " + juce::String (value));
        }

        void XDeviceInfoReceived (juce::uint64, XDeviceID*, bool) override   { calls.add ("info"); }

        juce::StringArray calls;
        bool reportUnknown = false;
    };
}

TEST (XDevozi3rdPartyControlService, ConnectionsAreNumberedOnceAndGiveTheirNumbersBack)
{
    XDevozi3rdPartyControlService service;
    XRecordingControlListener listener;
    service.XaddControlListener (&listener);
    auto first = xprocessor();
    auto second = xprocessor();
    HVTest::XLogCapture log ("control-service", XLogLevelError);

    service.XtcpConnectionCreatedHandler (first.get(), 9000);
    service.XtcpConnectionCreatedHandler (first.get(), 9000);    // the same processor again
    EXPECT_TRUE (log.XcontainsLine ("XDevozi3rdPartyControlService::XtcpConnectionCreatedHandler: duplicate TCP connection detected. ignore this new one!"));
    service.XtcpConnectionCreatedHandler (second.get(), 9000);
    EXPECT_EQ (first->XgetConnectionID(), 1);
    EXPECT_EQ (second->XgetConnectionID(), 2);
    EXPECT_EQ (service.XgetNumConnections(), 2);
    EXPECT_EQ (listener.events.joinIntoString (" "), "+1 +2");

    // A processor never registered (ID -1) changes nothing.
    auto stranger = xprocessor();
    service.XtcpConnectionRemovedHandler (stranger.get(), 9000);
    EXPECT_EQ (service.XgetNumConnections(), 2);
    EXPECT_EQ (listener.events.size(), 2);

    service.XtcpConnectionRemovedHandler (first.get(), 9000);
    EXPECT_EQ (service.XgetNumConnections(), 1);
    EXPECT_EQ (service.XgetConnection (1), nullptr);
    EXPECT_EQ (listener.events.joinIntoString (" "), "+1 +2 -1");

    // The number given back is handed out again.
    auto third = xprocessor();
    service.XtcpConnectionCreatedHandler (third.get(), 9000);
    EXPECT_EQ (third->XgetConnectionID(), 1);
    service.XremoveControlListener (&listener);
}

TEST (XDevozi3rdPartyControlService, ARequestIsAnsweredWithTheListenersReplyOfAtMost1024Bytes)
{
    XDevozi3rdPartyControlService service;
    juce::MemoryBlock request ("GET /x", 6);
    juce::MemoryBlock reply;
    unsigned int replyLength = 99;

    // Without a listener: an empty answer.
    service.XtcpMessageHandler (4, request, 6, reply, &replyLength, nullptr);
    EXPECT_EQ (replyLength, 0u);

    XRecordingControlListener listener;
    service.XaddControlListener (&listener);

    struct Case { int reported; unsigned int expectedLength; bool logged; };
    const Case cases[] = { { 5, 5, false }, { 0, 0, false }, { 1024, 1024, false }, { 1025, 77, true } };
    listener.answer = std::string (1024, 'r');

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reported);
        HVTest::XLogCapture log ("control-reply", XLogLevelError);
        listener.reportedLength = c.reported;
        replyLength = 77;
        reply.reset();
        service.XtcpMessageHandler (4, request, 6, reply, &replyLength, nullptr);
        EXPECT_EQ (replyLength, c.expectedLength);
        EXPECT_EQ (log.XcontainsLine ("XDevozi3rdPartyControlService::XtcpMessageHandler: reply message larger than provided buffer"), c.logged);

        if (! c.logged)
        {
            EXPECT_GE (reply.getSize(), (size_t) c.expectedLength);
            EXPECT_EQ (std::string (static_cast<const char*> (reply.getData()), c.expectedLength), std::string (c.expectedLength, 'r'));
        }
    }

    // A request length past the request's bytes is cut to them.
    service.XtcpMessageHandler (4, request, 5000, reply, &replyLength, nullptr);
    EXPECT_EQ (listener.events.getReference (listener.events.size() - 1), "?4:GET /x");
    service.XremoveControlListener (&listener);
}

TEST (XDevozi3rdPartyControlService, TheIdleLoopsOfBothServicesEndOnAStop)
{
    // The bound catches a loop that ignores the stop, not its speed.
    XDevozi3rdPartyControlService control;
    control.startThread();
    EXPECT_TRUE (control.XstopService());

    X3rdPartyService thirdParty;
    thirdParty.startThread();
    EXPECT_TRUE (thirdParty.XstopService());
}

TEST (XMarvessaService, ACompletedRequestAnnouncesAnAwaitedDeviceOnce)
{
    XMarvessaService service;
    XRecordingMarvessaListener listener;
    service.XaddDeviceServiceListener (&listener);
    service.XaddPendingDevice ("10.77.0.50", 0x0200AA000001ull, "MV-8");
    bool handled = false;
    HVTest::XLogCapture log ("marvessa-completed", XLogLevelError);

    // Only status 200 counts.
    service.XURLCompleted (1, "http://10.77.0.50:8000/dspmodctrllist/0", true, 404, handled, {});
    EXPECT_TRUE (service.XisPending ("10.77.0.50"));
    EXPECT_TRUE (listener.calls.isEmpty());

    // Known device: only the online count.
    service.XURLCompleted (1, "http://10.77.0.50:8000/dspmodctrllist/0", true, 200, handled, {});
    EXPECT_FALSE (service.XisPending ("10.77.0.50"));
    EXPECT_EQ (listener.calls.joinIntoString ("|"), "beat 200aa000001|online 200aa000001 0");

    // A second completion from the same address is not expected any more.
    service.XURLCompleted (1, "http://10.77.0.50:8000/dspmodctrllist/0", true, 200, handled, {});
    EXPECT_TRUE (log.XcontainsLine ("XMarvessaService::XURLCompleted Detected unexpected IP address : 10.77.0.50"));
    EXPECT_EQ (listener.calls.size(), 2);

    // A new device: the new-device call, with empty gateway and mask, before the online count.
    listener.calls.clear();
    listener.reportUnknown = true;
    service.XaddPendingDevice ("10.77.0.51", 0x0200AA000002ull, "MV-16");
    service.XURLCompleted (2, "http://10.77.0.51:8000/x", true, 200, handled, {});
    EXPECT_EQ (listener.calls.joinIntoString ("|"),
               "beat 200aa000002|new 200aa000002 MV-16 10.77.0.51 [][] static|online 200aa000002 0");
    service.XremoveDeviceServiceListener (&listener);
}

TEST (XMarvessaService, URLsWithoutAnAddressLookUpKeyZero)
{
    XMarvessaService service;
    XRecordingMarvessaListener listener;
    service.XaddDeviceServiceListener (&listener);
    bool handled = false;

    // No ":8000": the rest of the URL is the address text, which does not parse: key 0.
    EXPECT_EQ (XMarvessaService::XgetIPv4Key ("10.77.0.52/x"), 0u);
    EXPECT_EQ (XMarvessaService::XgetIPv4Key ("10.77.0.52"), 0x0A4D0034u);
    service.XaddPendingDevice ("not an address", 0x0200AA000003ull, "MV-4");
    service.XURLCompleted (3, "http://10.77.0.52/x", true, 200, handled, {});
    EXPECT_EQ (listener.calls.size(), 2);
    EXPECT_FALSE (service.XisPending ("junk"));
    service.XremoveDeviceServiceListener (&listener);
}
