#include "model/identities/device/XDevoziDeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XTCPDevoziClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    using Segments = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

    juce::MemoryBlock xok (const juce::String& target, const juce::MemoryBlock& value)
    {
        XDevoziBinaryMessage ok;
        ok.XinitializeMessage (QueltaDevoziCommandOk, 0);
        ok.XaddSegment (QueltaDevoziCommandOk, (const juce::uint8*) target.toRawUTF8(), (juce::uint32) target.getNumBytesAsUTF8(),
                        static_cast<const juce::uint8*> (value.getData()), (juce::uint32) value.getSize());
        return juce::MemoryBlock (ok.XgetMessageBuffer(), ok.XgetMessageLength());
    }

    struct XProgress : XDevoziDeviceServiceListener
    {
        void XDeviceLocalProgressUpdate (juce::uint64, bool start, bool done, const juce::String& text, double fraction) override
        {
            calls.push_back ({ start, done, text, fraction });
        }
        struct Call { bool start, done; juce::String text; double fraction; };
        std::vector<Call> calls;
    };

    /** A device with files and images: uploads are stored, downloads served from the store. */
    struct XDevoziTransferFixture : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.52"));
            device = std::make_unique<XSimulatedDevoziDevice> (XSimulatedDevoziDevice::XquietConfig ("10.77.0.52", 20000));
            device->requestHandler = [this] (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock& reply)
            {
                const std::lock_guard<std::mutex> g (mutex);
                if (segments.empty())
                    return false;
                const auto& [target, value] = segments.front();
                if (command == QueltaDevoziCommandUpload || command == QueltaDevoziCommandUploadFile)
                {
                    received.push_back (segments.front());
                    reply = xok (target, {});
                    return true;
                }
                if (command == QueltaDevoziCommandDownload || command == QueltaDevoziCommandDownloadFile)
                {
                    auto found = store.find (target);
                    reply = xok (answerTarget.isNotEmpty() ? answerTarget : target, found != store.end() ? found->second : juce::MemoryBlock());
                    return true;
                }
                return false;
            };
            ASSERT_TRUE (device->XstartDevice());
            identity.deviceID = 0x0200DE000052ull;
            identity.ipText = "10.77.0.52";
            identity.controlPort = (juce::uint32) device->XgetControlPort();
            client.replyTimeoutMs = 3000;
            client.XstartClient (nullptr, 0, false);
            XDevoziService::XgetInstance()->XsetControlClient (&client);
            XDevoziService::XgetInstance()->XaddDeviceServiceListener (&progress);
        }

        void TearDown() override
        {
            if (auto* service = XDevoziService::XgetExistingInstance())
            {
                service->XsetControlClient (nullptr);
                service->XremoveDeviceServiceListener (&progress);
            }
            client.XstopClient();
            if (device != nullptr)
                device->XstopDevice();
        }

        std::unique_ptr<XSimulatedDevoziDevice> device;
        XDevoziDeviceID identity;
        XTCPDevoziClient client;
        XProgress progress;
        std::mutex mutex;
        Segments received;
        std::map<juce::String, juce::MemoryBlock> store;
        juce::String answerTarget;
    };

    juce::MemoryBlock ximage (size_t size)
    {
        juce::MemoryBlock block (size);
        auto* b = static_cast<juce::uint8*> (block.getData());
        for (size_t i = 0; i < size; ++i)
            b[i] = (juce::uint8) (i * 31 + 7);     // every byte value, the frame bytes among them
        return block;
    }
}

TEST_F (XDevoziTransferFixture, AFileGoesInChunksNamedByTheirRange)
{
    const auto file = ximage (2500000);
    ASSERT_TRUE (XDevoziService::XloadDeviceFile (&identity, "/root/tmp/Firmware.zip", static_cast<const juce::uint8*> (file.getData()), 2500000));
    ASSERT_EQ (received.size(), 3u);
    EXPECT_EQ (received[0].first, "/root/tmp/Firmware.zip[0 1048576 2500000]");
    EXPECT_EQ (received[1].first, "/root/tmp/Firmware.zip[1048576 2097152 2500000]");
    EXPECT_EQ (received[2].first, "/root/tmp/Firmware.zip[2097152 2500000 2500000]");
    juce::MemoryBlock joined;
    for (auto& [target, value] : received)
        joined.append (value.getData(), value.getSize());
    EXPECT_TRUE (joined == file);
    ASSERT_EQ (progress.calls.size(), 5u);
    EXPECT_TRUE (progress.calls.front().start);
    EXPECT_DOUBLE_EQ (progress.calls[1].fraction, 1.0 / 3.0);
    EXPECT_TRUE (progress.calls.back().done);
    EXPECT_EQ (progress.calls.back().text, "Loading File");

    // And back, chunk by chunk, from a device that holds the three ranges.
    for (auto& [target, value] : received)
        store[target] = value;
    juce::MemoryBlock readBack (2500000, true);
    ASSERT_TRUE (XDevoziService::XreadDeviceFile (&identity, "/root/tmp/Firmware.zip", static_cast<juce::uint8*> (readBack.getData()), 2500000));
    EXPECT_TRUE (readBack == file);
}

// A downloaded chunk must be exactly the range asked for: one byte short fails the read and
// stops it there, with the read-back line.
TEST_F (XDevoziTransferFixture, ADownloadedChunkOneByteShortFailsTheRead)
{
    HVTest::XLogCapture log ("devozi-short-chunk", XLogLevelError);
    const auto file = ximage (1048576 + 100);
    store["/root/tmp/Log.zip[0 1048576 1048676]"] = juce::MemoryBlock (file.getData(), 1048575);
    store["/root/tmp/Log.zip[1048576 1048676 1048676]"] = juce::MemoryBlock (static_cast<const char*> (file.getData()) + 1048576, 100);

    juce::MemoryBlock readBack (file.getSize(), true);
    EXPECT_FALSE (XDevoziService::XreadDeviceFile (&identity, "/root/tmp/Log.zip", static_cast<juce::uint8*> (readBack.getData()),
                                                   (juce::uint32) file.getSize()));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XreadDeviceFile: Error reading back firmware data"));
}

TEST_F (XDevoziTransferFixture, ImagesGoUpAndComeBackOnlyFromTheTargetAskedFor)
{
    const auto netlist = ximage (5000);
    ASSERT_TRUE (XDevoziService::XloadDeviceNetlist (&identity, static_cast<const juce::uint8*> (netlist.getData()), 5000));
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0].first, "/Dev/Netlist");
    EXPECT_TRUE (received[0].second == netlist);

    store["/Dev/Netlist"] = netlist;
    juce::MemoryBlock buffer (8000, true);
    ASSERT_TRUE (XDevoziService::XreadDeviceNetlist (&identity, static_cast<juce::uint8*> (buffer.getData()), 8000));
    EXPECT_EQ (std::memcmp (buffer.getData(), netlist.getData(), 5000), 0);

    HVTest::XLogCapture log ("devoziimages");
    EXPECT_FALSE (XDevoziService::XreadDeviceNetlist (&identity, static_cast<juce::uint8*> (buffer.getData()), 4999));   // too small
    store["/Dev/Preset/1"] = ximage (100);
    answerTarget = "/Dev/Preset/2";
    EXPECT_FALSE (XDevoziService::XreadDevicePresetData (&identity, 0, static_cast<juce::uint8*> (buffer.getData()), 8000));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XreadDevicePresetData: Error reading back preset data"));
    answerTarget = {};
    ASSERT_TRUE (XDevoziService::XreadDevicePresetData (&identity, 0, static_cast<juce::uint8*> (buffer.getData()), 8000));

    // The current values: between 1 byte and the capacity.
    store["/Dev/CurrentValue"] = ximage (101);
    juce::uint32 length = 100;
    EXPECT_FALSE (XDevoziService::XreadDeviceCurrentDSPValue (&identity, static_cast<juce::uint8*> (buffer.getData()), length));
    EXPECT_EQ (length, 0u);
    length = 200;
    ASSERT_TRUE (XDevoziService::XreadDeviceCurrentDSPValue (&identity, static_cast<juce::uint8*> (buffer.getData()), length));
    EXPECT_EQ (length, 101u);
}

TEST_F (XDevoziTransferFixture, PresetInformationReadsOnlyWholeRecordsOfExistingSlots)
{
    juce::MemoryBlock info (159 + 80, true);
    auto* b = static_cast<juce::uint8*> (info.getData());
    // Record 0: preset 5, 300 bytes, "Hall"; record 1: number 200 (skipped); a partial third.
    b[1] = 5; b[5] = 44; b[4] = 1;
    std::memcpy (b + 7, "Hall", 4);
    std::memcpy (b + 39, "abcd", 4);
    b[80] = 0; b[81] = 200; b[85] = 1;
    store["/Dev/PresetInfo"] = info;
    std::vector<juce::uint8> present (200);
    std::vector<juce::int32> sizes (200);
    std::vector<juce::String> names (200), hashes (200);
    ASSERT_TRUE (XDevoziService::XreadDevicePresetInfo (&identity, present.data(), sizes.data(), names.data(), hashes.data()));
    EXPECT_EQ (present[5], 0);
    EXPECT_EQ (sizes[5], 300);
    EXPECT_EQ (names[5], "Hall");
    EXPECT_EQ (hashes[5], "abcd");
    EXPECT_EQ (std::count (present.begin(), present.end(), 0), 1);
}

TEST_F (XDevoziTransferFixture, ASecondFileToTheSameDeviceIsRefusedWhileTheFirstRuns)
{
    HVTest::XLogCapture log ("devozisecondfile");
    auto stored = device->requestHandler;
    std::atomic<bool> inFirst { false }, release { false };

    // The device holds the first file's first chunk until the second file has been refused.
    device->requestHandler = [&] (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock& reply)
    {
        if (command == QueltaDevoziCommandUploadFile && ! inFirst.exchange (true))
            HVTest::XwaitFor ([&] { return release.load(); }, 30000);
        return stored (command, segments, reply);
    };

    const auto file = ximage (100);
    const auto* data = static_cast<const juce::uint8*> (file.getData());
    bool firstDone = false;
    std::thread first ([&] { firstDone = XDevoziService::XloadDeviceFile (&identity, "/root/tmp/a.bin", data, 100); });
    const bool held = HVTest::XwaitFor ([&] { return inFirst.load(); });
    const bool second = held && XDevoziService::XloadDeviceFile (&identity, "/root/tmp/b.bin", data, 100);
    release = true;
    first.join();

    EXPECT_TRUE (held);
    EXPECT_FALSE (second);
    EXPECT_TRUE (log.XcontainsLine ("another file transfer to device")) << log.XgetText();
    EXPECT_TRUE (firstDone);
    EXPECT_TRUE (XDevoziService::XloadDeviceFile (&identity, "/root/tmp/b.bin", data, 100)) << "free again";
}
