#include "foundation/XUtility.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/devozi/XDevoziMessage.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedDevoziLink.h"
#include "network/transport/XTCPDevoziClient.h"

#include <gtest/gtest.h>

namespace
{
    /** A simulated Devozi device on its own address and the service's control client talking to it. */
    struct XDevoziRequestFixture : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_NO_FATAL_FAILURE (link.XstartLink ("10.77.0.48", 20000, 1000, 20));
            link.XfillIdentity (identity, 0x0200DE000048ull);
            device = link.device.get();
        }

        void TearDown() override   { link.XstopLink(); }

        std::string xlast() const
        {
            const auto requests = device->XgetRequests();
            return requests.empty() ? std::string() : requests.back();
        }

        HVTest::XSimulatedDevoziLink link;
        XSimulatedDevoziDevice* device = nullptr;
        XDevoziDeviceID identity;
    };
}

TEST_F (XDevoziRequestFixture, WritesPutTheirFramesOnTheWireAndNeedAnOk)
{
    struct Case { const char* name; std::function<bool()> run; std::string frame; };
    juce::Array<juce::uint16> presets { 3, 7 };
    const std::vector<Case> cases {
        { "parameter write", [&] { return XDevoziService::XsendDSPWrite (&identity, "/Dev/Mute", -5); }, "\x1bSet /Dev/Mute:-5\r" },
        { "power-on preset", [&] { return XDevoziService::XsendDevicePowerOnPresetRequest (&identity, 4); }, "\x1bSet /Dev/PowerOnPreset:4\r" },
        { "preset delete", [&] { return XDevoziService::XremoveDevicePreset (&identity, presets); },
          "\x1bSet /Dev/PresetDelete:3;/Dev/PresetDelete:7\r" },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (c.run()) << c.name;
        EXPECT_EQ (xlast(), c.frame) << c.name;
    }
    EXPECT_EQ (device->XgetValue ("/Dev/Mute"), "-5");

    HVTest::XLogCapture log ("devozierror");
    device->requestHandler = [] (QueltaDevoziCommandID, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&, juce::MemoryBlock& reply)
    {
        const std::string error = "\x1b" "Error /Int/Error:1\r";
        reply = juce::MemoryBlock (error.data(), error.size());
        return true;
    };
    EXPECT_FALSE (XDevoziService::XsendDSPWrite (&identity, "/Dev/Mute", 1));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XsendTCPCommand: Error sending message"));
}

TEST_F (XDevoziRequestFixture, ReadsTakeTheValueOfTheTargetAskedFor)
{
    device->XsetValue ("/Dev/Gain", "12");
    juce::int64 hash = 0;
    const juce::String target ("/Dev/Gain");
    XDevoziMessage::XdetermineTargetID ((const juce::uint8*) target.toRawUTF8(), (juce::uint32) target.getNumBytesAsUTF8(), hash);
    juce::int32 value = 0;
    ASSERT_TRUE (XDevoziService::XsendDSPRead (&identity, target, hash, value));
    EXPECT_EQ (value, 12);
    EXPECT_EQ (xlast(), "\x1bGet /Dev/Gain:\r");

    // A reply about another target is no answer to this read.
    juce::int32 untouched = 99;
    EXPECT_FALSE (XDevoziService::XsendDSPRead (&identity, target, hash + 1, untouched));
    EXPECT_EQ (untouched, 99);
}

TEST_F (XDevoziRequestFixture, TheConfigurationIdentifiersGoAndComeBack)
{
    ASSERT_TRUE (XDevoziService::XsetDeviceConfigInfo (&identity, "P1", "nh", 100, "sh", 200));
    EXPECT_EQ (device->XgetValue ("/Dev/Netlist/Size"), "100");
    juce::String project, netlistHash, schematicHash = "stale";
    juce::uint32 netlistSize = 1, schematicSize = 1;
    ASSERT_TRUE (XDevoziService::XreadDeviceConfigInfo (&identity, project, netlistHash, netlistSize, schematicHash, schematicSize));
    EXPECT_EQ (project, "P1");
    EXPECT_EQ (netlistHash, "nh");
    EXPECT_EQ (netlistSize, 100u);
    EXPECT_EQ (schematicHash, "sh");
    EXPECT_EQ (schematicSize, 200u);
}

TEST_F (XDevoziRequestFixture, FirmwareRequestsGoWithoutWaitingAndAnUnknownTypeGoesNowhere)
{
    HVTest::XLogCapture log ("devozifirmware");
    const auto before = device->XgetRequests().size();
    EXPECT_FALSE (XDevoziService::XsendDeviceFirmwareUpgradeSetRequest (&identity, 9));
    EXPECT_TRUE (log.XcontainsLine ("Error invalid Devozi FW upgrade type"));
    EXPECT_TRUE (XDevoziService::XsendDeviceFirmwareUpgradeRunRequest (&identity));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return device->XgetRequests().size() == before + 1; }));
    EXPECT_NE (xlast().find ("/Dev/FirmwareRun:/root/tmp/Firmware.zip"), std::string::npos);

    XDeviceID notDevozi;
    EXPECT_FALSE (XDevoziService::XsendDSPWrite (&notDevozi, "/Dev/Mute", 1));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService::xtcpSendControlCommandAndGetReply: Null device to send to! Operation aborted!"));
}

TEST_F (XDevoziRequestFixture, DeviceInformationIsAskedForAndAnnounced)
{
    struct XInfoListener : XDevoziDeviceServiceListener
    {
        void XDeviceInfoReceived (juce::uint64 id, XDeviceID* identity, bool full, bool) override
        {
            ids.push_back (id);
            names.push_back (identity->name);
            fulls.push_back (full);
        }
        std::vector<juce::uint64> ids;
        std::vector<juce::String> names;
        std::vector<bool> fulls;
    } listener;
    auto* service = XDevoziService::XgetInstance();
    service->XaddDeviceServiceListener (&listener);
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x01 };     // the simulated device's
    std::memcpy (identity.mac, mac, 6);
    ASSERT_TRUE (XDevoziService::XsendDeviceInfoRequest (&identity));
    service->XremoveDeviceServiceListener (&listener);
    ASSERT_EQ (listener.ids.size(), 1u);
    EXPECT_EQ (listener.ids[0], 0x0200DE000001ull);
    EXPECT_EQ (listener.names[0], "Simulated Devozi");
    EXPECT_TRUE (listener.fulls[0]);
    EXPECT_NE (xlast().find ("/Int/DestMac:00-00-00-00-00-00"), std::string::npos) << "the request names no addressee";
}

TEST_F (XDevoziRequestFixture, ABinaryParameterGoesAsItsDisplayTextAndNeedsAnOk)
{
    const juce::uint8 bytes[] = { 0x00, 0x1B, 0x3A, 0xFF };
    ASSERT_TRUE (XDevoziService::XsendDSPBinaryWrite (&identity, "/Dev/Matrix", juce::MemoryBlock (bytes, sizeof (bytes))));
    EXPECT_EQ (device->XgetValue ("/Dev/Matrix"), XUtility::XconvertBinaryDataToDisplayString (bytes, (int) sizeof (bytes)));
    EXPECT_NE (xlast().find ("SetStr /Dev/Matrix:"), std::string::npos);

    device->requestHandler = [] (QueltaDevoziCommandID, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&, juce::MemoryBlock& reply)
    {
        const std::string error = "\x1b" "Error /Int/Error:3\r";
        reply = juce::MemoryBlock (error.data(), error.size());
        return true;
    };
    EXPECT_FALSE (XDevoziService::XsendDSPBinaryWrite (&identity, "/Dev/Matrix", juce::MemoryBlock (bytes, sizeof (bytes))));
}

TEST_F (XDevoziRequestFixture, ABinaryCommandCarriesEveryByteThroughTheStuffing)
{
    // Every byte value, the frame's own delimiters among them, must reach the device unchanged.
    juce::MemoryBlock data (512);
    for (size_t i = 0; i < data.getSize(); ++i)
        data[i] = (char) (i & 0xFF);

    std::mutex seenLock;
    std::vector<std::pair<juce::String, juce::MemoryBlock>> seen;
    QueltaDevoziCommandID seenCommand = QueltaDevoziCommandInvalid;
    device->requestHandler = [&] (QueltaDevoziCommandID command, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& segments,
                                  juce::MemoryBlock& reply)
    {
        {
            const std::lock_guard<std::mutex> guard (seenLock);
            seenCommand = command;
            seen = segments;
        }
        XDevoziBinaryMessage ok;
        ok.XinitializeMessage (QueltaDevoziCommandOk, 0);
        ok.XaddSegment (QueltaDevoziCommandOk, (const juce::uint8*) "/Dev/Netlist", 12, nullptr, 0);
        reply = juce::MemoryBlock (ok.XgetMessageBuffer(), ok.XgetMessageLength());
        return true;
    };
    ASSERT_TRUE (XDevoziService::XsendTCPBinaryCommand (&identity, QueltaDevoziCommandUpload, "/Dev/Netlist",
                                                        static_cast<const juce::uint8*> (data.getData()), (juce::uint32) data.getSize()));
    {
        const std::lock_guard<std::mutex> guard (seenLock);
        EXPECT_EQ (seenCommand, QueltaDevoziCommandUpload);
        ASSERT_EQ (seen.size(), 1u);
        EXPECT_EQ (seen[0].first, "/Dev/Netlist");
        EXPECT_TRUE (seen[0].second == data);
    }

    HVTest::XLogCapture log ("devozibinary");
    const auto before = device->XgetRequests().size();
    struct Case { const char* name; QueltaDevoziCommandID command; juce::String target; };
    const std::vector<Case> refused {
        { "numeric command", QueltaDevoziCommandSet, "/Dev/Netlist" },
        { "target with a delimiter", QueltaDevoziCommandUpload, "/Dev/Net;list" },
    };
    for (const auto& c : refused)
        EXPECT_FALSE (XDevoziService::XsendTCPBinaryCommand (&identity, c.command, c.target,
                                                             static_cast<const juce::uint8*> (data.getData()), 16)) << c.name;
    EXPECT_EQ (device->XgetRequests().size(), before);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XsendTCPBinaryCommand: Error sending message"));

    // A device that answers anything but "Ok" fails the command.
    device->requestHandler = [] (QueltaDevoziCommandID, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&, juce::MemoryBlock& reply)
    {
        const std::string error = "\x1b" "Error /Int/Error:1\r";
        reply = juce::MemoryBlock (error.data(), error.size());
        return true;
    };
    EXPECT_FALSE (XDevoziService::XsendTCPBinaryCommand (&identity, QueltaDevoziCommandUpload, "/Dev/Netlist",
                                                         static_cast<const juce::uint8*> (data.getData()), 16));
}
