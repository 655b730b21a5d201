#include "model/support/XLogCapture.h"
#include "network/services/XVirentolRequestFixture.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"

#include <thread>

using HVTest::Bytes;
using HVTest::xbytes;

namespace
{
    struct XProgress
    {
        bool first, last;
        juce::String text;
        double fraction;
    };

    struct XRecordingProgressListener : XVirentolDeviceServiceListener
    {
        void XDeviceLocalProgressUpdate (juce::uint64, bool first, bool last, const juce::String& text, double fraction) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            calls.push_back ({ first, last, text, fraction });
        }
        std::mutex mutex;
        std::vector<XProgress> calls;
    };

    juce::uint16 xword (const juce::MemoryBlock& frame, int at)
    {
        auto* b = static_cast<const juce::uint8*> (frame.getData());
        return frame.getSize() >= (size_t) at + 2 ? (juce::uint16) ((b[at] << 8) | b[at + 1]) : 0xFFFF;
    }

    /** A device holding a data image: it answers each read-data request with the asked segment
        (largest chunk bytes of frame, padded with zeros, or exactly the bytes left when exact
        is set); answerSequence can make it name another segment. */
    struct XImageDevice
    {
        std::vector<juce::uint8> image;
        juce::uint16 readCommand = 0;
        juce::uint32 largest = 512;
        bool exact = false;
        std::function<juce::uint16 (juce::uint16)> answerSequence = [] (juce::uint16 s) { return s; };

        bool operator() (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply) const
        {
            if (XVirentolCPUMessage::XgetCPUCommand (frame, size) != readCommand)
                return false;
            const auto asked = XVirentolCPUMessage::XgetCPUPayloadSequence (frame, size);
            const auto offset = (juce::uint32) asked * largest;
            const auto left = offset < image.size() ? (juce::uint32) image.size() - offset : 0u;
            const auto chunk = exact ? juce::jmin (left, largest) : largest;
            reply = HVTest::xreply (frame, 0, chunk);
            auto* bytes = static_cast<juce::uint8*> (reply.getData());
            std::memcpy (bytes + 25, image.data() + offset, juce::jmin (left, chunk));
            const auto answered = answerSequence (asked);
            bytes[23] = (juce::uint8) (answered >> 8);
            bytes[24] = (juce::uint8) answered;
            bytes[3] = XVirentolMessage::XcalculateChecksum (bytes, 24 + chunk);
            return true;
        }
    };

    std::vector<juce::uint8> ximage (size_t size)
    {
        std::vector<juce::uint8> image (size);
        for (size_t i = 0; i < size; ++i)
            image[i] = (juce::uint8) (i * 7 + 3);
        return image;
    }

    struct XVirentolTransferFixture : HVTest::XVirentolRequestFixture
    {
        XVirentolTransferFixture() : HVTest::XVirentolRequestFixture ("10.77.0.42", 0x42) {}

        void SetUp() override
        {
            HVTest::XVirentolRequestFixture::SetUp();
            identity.deviceID = 0x0200EE000042ull;
            service.XaddDeviceServiceListener (&progress);
        }

        std::vector<juce::uint16> xcommands() const
        {
            std::vector<juce::uint16> commands;
            for (const auto& r : device->XgetRequests())
                commands.push_back (xword (r, 19));
            return commands;
        }

        XRecordingProgressListener progress;
    };
}

TEST_F (XVirentolTransferFixture, ANetlistLoadOfOneSegmentAndOneByteSendsBeginDataAndEnd)
{
    auto data = ximage (1025);
    data[1024] = 0xAB;
    ASSERT_TRUE (service.XloadNetlistToDevice (&identity, data.data(), (unsigned int) data.size()));

    const auto requests = device->XgetRequests();
    ASSERT_EQ (xcommands(), (std::vector<juce::uint16> { 0x0014, 0x0016, 0x0016, 0x0018 }));
    const Bytes begin { 0x04, 0x00, 0x19, 0x61, 0x01, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0xEE, 0x00, 0x00, 0x42,
                        0x01, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05 };
    const Bytes lastSegment { 0x04, 0x00, 0x19, 0x0F, 0x01, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0xEE, 0x00, 0x00, 0x42,
                              0x01, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x01, 0xAB, 0x05 };
    const Bytes end { 0x04, 0x00, 0x18, 0x64, 0x01, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0xEE, 0x00, 0x00, 0x42,
                      0x01, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x05 };
    EXPECT_EQ (xbytes (requests[0]), begin);
    EXPECT_EQ (xbytes (requests[2]), lastSegment);
    EXPECT_EQ (xbytes (requests[3]), end);
    // The first segment: sequence 0 and the first 1024 bytes.
    ASSERT_EQ (requests[1].getSize(), 26u + 1024u);
    EXPECT_EQ (xword (requests[1], 23), 0);
    EXPECT_EQ (std::memcmp (static_cast<const juce::uint8*> (requests[1].getData()) + 25, data.data(), 1024), 0);

    ASSERT_EQ (progress.calls.size(), 2u);
    EXPECT_TRUE (progress.calls[0].first && ! progress.calls[0].last);
    EXPECT_TRUE (! progress.calls[1].first && progress.calls[1].last);
    EXPECT_DOUBLE_EQ (progress.calls[0].fraction, 0.0);
    EXPECT_DOUBLE_EQ (progress.calls[1].fraction, 1.0);
    EXPECT_EQ (progress.calls[0].text, "Loading Netlist");
}

TEST_F (XVirentolTransferFixture, ASchematicReadCopiesEverySegmentInPlace)
{
    XImageDevice image;
    image.image = ximage (1300);
    image.readCommand = XVirentolCPUSchematicReadData;
    device->cpuHandler = image;

    std::vector<juce::uint8> data (1300, 0);
    ASSERT_TRUE (service.XreadSchematicFromDevice (&identity, data.data(), (unsigned int) data.size()));
    EXPECT_EQ (data, image.image);
    EXPECT_EQ (xcommands(), (std::vector<juce::uint16> { 0x001B, 0x001D, 0x001D, 0x001D, 0x001F }));
    const auto requests = device->XgetRequests();
    EXPECT_EQ (xword (requests[3], 23), 2);      // the third read asks for segment 2
    ASSERT_EQ (progress.calls.size(), 3u);
    EXPECT_DOUBLE_EQ (progress.calls[1].fraction, 0.5);
    EXPECT_EQ (progress.calls[2].text, "Reading Schematic");
}

TEST_F (XVirentolTransferFixture, ASingleSegmentReportsItselfDone)
{
    XImageDevice image;
    image.image = ximage (512);
    image.readCommand = XVirentolCPUSchematicReadData;
    device->cpuHandler = image;

    std::vector<juce::uint8> data (512, 0);
    ASSERT_TRUE (service.XreadSchematicFromDevice (&identity, data.data(), 512));
    ASSERT_EQ (progress.calls.size(), 1u);
    EXPECT_TRUE (progress.calls[0].first && progress.calls[0].last);
    EXPECT_DOUBLE_EQ (progress.calls[0].fraction, 1.0);
}

TEST_F (XVirentolTransferFixture, AnswersThatDoNotFitTheSegmentAskedForStopTheRead)
{
    struct Case { const char* name; std::function<void (XImageDevice&)> spoil; const char* line; };
    const std::vector<Case> cases {
        { "names segment 3 for 2", [] (XImageDevice& d) { d.answerSequence = [] (juce::uint16 s) { return (juce::uint16) (s == 2 ? 3 : s); }; },
          "XVirentolService->xtcpSendCommandSequenceAndGetReply: return buffer wrong at segment: 2" },
        { "short chunk", [] (XImageDevice& d) { d.exact = true; d.image.resize (600); },
          "XVirentolService->xtcpSendCommandSequenceAndGetReply: return buffer wrong at segment: 1" },
    };
    for (const auto& c : cases)
    {
        HVTest::XLogCapture log ("virentolreadwrong");
        XImageDevice image;
        image.image = ximage (1300);
        image.readCommand = XVirentolCPUSchematicReadData;
        c.spoil (image);
        device->cpuHandler = image;
        const auto before = device->XgetRequests().size();
        std::vector<juce::uint8> data (1300, 0);
        EXPECT_FALSE (service.XreadSchematicFromDevice (&identity, data.data(), 1300)) << c.name;
        EXPECT_TRUE (log.XcontainsLine (c.line)) << c.name;
        EXPECT_EQ (data[1299], 0) << c.name;     // nothing of the bad answer was copied
        const auto requests = device->XgetRequests();
        EXPECT_NE (xword (requests.back(), 19), 0x001F) << c.name;    // no end after a failure
        EXPECT_GT (requests.size(), before);
        client.XtimerCallback();
    }
}

TEST_F (XVirentolTransferFixture, AZippedFirmwareReadWaitsForExactlyTheLastSegment)
{
    XImageDevice image;
    image.image = ximage (4196);
    image.readCommand = XVirentolCPUFirmwareReadData;
    image.largest = 4096;
    image.exact = true;      // a device that sends 126 bytes for the last 100
    device->cpuHandler = image;

    std::vector<juce::uint8> data (4196, 0);
    HVTest::XLogCapture log ("virentolexactsize");
    ASSERT_TRUE (service.XreadZipFirmwareFromDevice (&identity, data.data(), 4196, 4096));
    EXPECT_EQ (data, image.image);
    // Without the exact size the last read would wait out the client's reply limit for bytes
    // that never come.
    EXPECT_FALSE (log.XcontainsLine ("Timeout on waiting for remote reply"));
    EXPECT_EQ (progress.calls.back().text, "Loading and Verifying Firmware");
}

TEST_F (XVirentolTransferFixture, AFileGoesInSegmentsOf4096AfterABeginWithNameSizeAndHash)
{
    auto data = ximage (8192);
    juce::String name ("panel.cfg"), hash ("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE (service.XloadFileToDevice (&identity, name, hash, data.data(), 8192));
    EXPECT_EQ (xcommands(), (std::vector<juce::uint16> { 0x003D, 0x003F, 0x003F, 0x0041 }));
    const auto requests = device->XgetRequests();
    const auto* begin = static_cast<const juce::uint8*> (requests[0].getData());
    ASSERT_EQ (requests[0].getSize(), 26u + 156u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) begin + 25), "panel.cfg");
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) begin + 145, 32), hash);
    EXPECT_EQ (((juce::uint32) begin[177] << 24) | ((juce::uint32) begin[178] << 16) | ((juce::uint32) begin[179] << 8) | begin[180], 8192u);
    EXPECT_EQ (requests[2].getSize(), 26u + 4096u);
    EXPECT_EQ (xword (requests[2], 23), 1);
    EXPECT_EQ (progress.calls.back().text, "Loading File");
}

TEST_F (XVirentolTransferFixture, NothingIsSentForAnEmptyTransferOrASecondFileToTheSameDevice)
{
    HVTest::XLogCapture log ("virentolempty");
    std::vector<juce::uint8> data (16, 0);
    EXPECT_FALSE (service.XreadSchematicFromDevice (&identity, data.data(), 0));
    EXPECT_TRUE (log.XcontainsLine ("xtcpSendCommandSequenceAndGetReply: Number of segment is less than or equal zero"));
    EXPECT_EQ (device->XgetRequests().size(), 0u);

    // The device holds the first file's begin until the second has been refused.
    std::atomic<bool> inBegin { false }, release { false };
    device->cpuHandler = [&] (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock&)
    {
        if (XVirentolCPUMessage::XgetCPUCommand (frame, size) == XVirentolCPUFileLoadBegin && ! inBegin.exchange (true))
            HVTest::XwaitFor ([&] { return release.load(); }, 30000);
        return false;
    };
    auto file = ximage (100);
    juce::String name ("a.bin"), hash ("h");
    bool firstDone = false;
    std::thread first ([&] { firstDone = service.XloadFileToDevice (&identity, name, hash, file.data(), 100); });
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return inBegin.load(); }));
    EXPECT_FALSE (service.XloadFileToDevice (&identity, name, hash, file.data(), 100));
    EXPECT_TRUE (log.XcontainsLine ("another firmware or file transfer to this device is running"));
    release = true;
    first.join();
    EXPECT_TRUE (firstDone);
    EXPECT_TRUE (service.XloadFileToDevice (&identity, name, hash, file.data(), 100));    // free again
}
