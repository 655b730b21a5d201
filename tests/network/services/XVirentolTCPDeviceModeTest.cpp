#include "model/support/XLogCapture.h"
#include "network/services/XVirentolTCPDeviceMode.h"
#include "network/virentol/XVirentolMessage.h"

#include <gtest/gtest.h>

namespace
{
    void xputU16 (juce::uint8* at, juce::uint32 value)
    {
        at[0] = (juce::uint8) (value >> 8);
        at[1] = (juce::uint8) value;
    }

    void xputU32 (juce::uint8* at, juce::uint32 value)
    {
        xputU16 (at, value >> 16);
        xputU16 (at + 2, value & 0xFFFF);
    }

    juce::uint16 xword (const juce::MemoryBlock& frame, int at)
    {
        auto* b = static_cast<const juce::uint8*> (frame.getData());
        return (juce::uint16) ((b[at] << 8) | b[at + 1]);
    }

    /** A CPU request: command, argument and sequence words, then the body. */
    juce::MemoryBlock xrequest (juce::uint16 command, juce::uint16 argument, juce::uint16 sequence, const juce::MemoryBlock& body = {})
    {
        juce::MemoryBlock frame (26 + body.getSize(), true);
        auto* b = static_cast<juce::uint8*> (frame.getData());
        const auto length = (juce::uint32) (24 + body.getSize());
        b[0] = 0x04;
        b[1] = (juce::uint8) (length >> 8);
        b[2] = (juce::uint8) length;
        b[4] = 1;
        b[5] = 0x02;
        b[10] = 0x99;
        b[17] = 1;
        xputU16 (b + 19, command);
        xputU16 (b + 21, argument);
        xputU16 (b + 23, sequence);
        if (body.getSize() > 0)
            std::memcpy (b + 25, body.getData(), body.getSize());
        b[length + 1] = 0x05;
        b[3] = XVirentolMessage::XcalculateChecksum (b, length);
        return frame;
    }

    /** A PC data load in an extended frame: name, size field, then `carried` data bytes. */
    juce::MemoryBlock xpcData (juce::uint16 command, const juce::String& name, juce::uint32 sizeField, juce::uint32 carried)
    {
        const juce::uint32 frameSize = 61 + carried + 1;
        juce::MemoryBlock frame (frameSize, true);
        auto* b = static_cast<juce::uint8*> (frame.getData());
        b[0] = 0x04;
        b[1] = b[2] = 0xFF;
        b[4] = 1;
        b[17] = 3;
        xputU16 (b + 19, command);
        xputU32 (b + 21, frameSize - 2);
        std::memcpy (b + 25, name.toRawUTF8(), juce::jmin ((size_t) 32, name.getNumBytesAsUTF8()));
        xputU32 (b + 57, sizeField);
        for (juce::uint32 i = 0; i < carried; ++i)
            b[61 + i] = (juce::uint8) ('a' + i % 26);
        b[frameSize - 1] = 0x05;
        return frame;
    }

    struct XAnswer
    {
        unsigned char result = 255;
        unsigned int replyLength = 0;
        juce::MemoryBlock reply;
    };

    struct XRecordingDeviceListener : XVirentolDeviceServiceListener
    {
        void XDeviceFlashActionReceived (bool on) override   { flashes.add (on); }
        void XConfigReLoadReceived() override                { ++reloads; }
        void XAndroidFirmwareLoadReceived() override         { ++firmware; }
        juce::Array<bool> flashes;
        int reloads = 0, firmware = 0;
    };

    class VirentolDeviceMode : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            log = std::make_unique<HVTest::XLogCapture> ("device-mode");
            folder = XSystemSetting::XgetApplicationDataFolder();
            handler = std::make_unique<XVirentolTCPDeviceMode> (folder);
            handler->XaddDeviceServiceListener (&listener);
        }

        XAnswer xsend (juce::MemoryBlock frame)
        {
            XAnswer answer;
            answer.reply.setSize (1024, true);
            answer.replyLength = 1024;
            auto* b = static_cast<const juce::uint8*> (frame.getData());
            juce::uint32 length = ((juce::uint32) b[1] << 8) | b[2];
            if (length == 0xFFFF)
                length = juce::ByteOrder::bigEndianInt (b + 21);
            handler->XtcpMessageHandler (0, frame, length, answer.reply, &answer.replyLength, &answer.result);
            return answer;
        }

        std::unique_ptr<HVTest::XLogCapture> log;
        juce::File folder;
        std::unique_ptr<XVirentolTCPDeviceMode> handler;
        XRecordingDeviceListener listener;
    };
}

TEST_F (VirentolDeviceMode, EveryRequestOfTheTableIsAnsweredWithItsReplyCommand)
{
    const struct { juce::uint16 request, reply; } cases[] = {
        { 0x0001, 0x8001 }, { 0x0036, 0x8001 }, { 0x000D, 0x800D },
        { 0x0014, 0x8014 }, { 0x0018, 0x8018 }, { 0x001C, 0x801C }, { 0x0020, 0x8020 }, { 0x0022, 0x8022 }, { 0x0026, 0x8026 },
        { 0x002C, 0x802C }, { 0x0030, 0x8030 }, { 0x003D, 0x803D }, { 0x0041, 0x8041 }, { 0x0039, 0x8039 }, { 0x003B, 0x803B },
    };

    for (const auto& c : cases)
    {
        const auto answer = xsend (xrequest (c.request, 7, 9, juce::MemoryBlock (4, true)));
        ASSERT_EQ (answer.replyLength, 26u) << std::hex << c.request;
        EXPECT_EQ (xword (answer.reply, 19), c.reply) << std::hex << c.request;
        EXPECT_EQ (xword (answer.reply, 21), 7);
        EXPECT_EQ (xword (answer.reply, 23), 9);
        EXPECT_EQ (answer.result, 0) << std::hex << c.request;
        EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (static_cast<const juce::uint8*> (answer.reply.getData()), 26));
    }
}

TEST_F (VirentolDeviceMode, AMiniPanelTransferUsesItsDataCommandBelowItsBegin)
{
    EXPECT_EQ (xsend (xrequest (0x0039, 0, 0)).result, 0);
    const auto data = xsend (xrequest (0x0033, 0, 0, juce::MemoryBlock ("MINI", 4)));
    EXPECT_EQ (data.result, 0);
    EXPECT_EQ (xword (data.reply, 19), 0x8033);
    EXPECT_EQ (xsend (xrequest (0x003B, 0, 0)).result, 0);
    EXPECT_EQ (handler->XgetBulkFile (5).loadFileAsString(), "MINI");
}

TEST_F (VirentolDeviceMode, SegmentsInSequenceLandInOrderAWrongSequenceAbortsAndRemovesTheFile)
{
    EXPECT_EQ (xsend (xrequest (0x0014, 0, 0)).result, 0);
    EXPECT_EQ (xsend (xrequest (0x0016, 0, 0, juce::MemoryBlock ("AB", 2))).result, 0);
    EXPECT_EQ (xsend (xrequest (0x0016, 0, 1, juce::MemoryBlock ("CD", 2))).result, 0);
    EXPECT_EQ (xsend (xrequest (0x0018, 0, 0)).result, 0);
    EXPECT_EQ (handler->XgetBulkFile (0).loadFileAsString(), "ABCD");

    EXPECT_EQ (xsend (xrequest (0x0014, 0, 0)).result, 0);
    EXPECT_EQ (xsend (xrequest (0x0016, 0, 1, juce::MemoryBlock ("XY", 2))).result, 136);
    EXPECT_FALSE (handler->XgetBulkFile (0).existsAsFile());
    EXPECT_EQ (xsend (xrequest (0x0016, 0, 0, juce::MemoryBlock ("XY", 2))).result, 134);     // the transfer is gone
    EXPECT_TRUE (log->XcontainsLine ("Invalid sequence with size:2 Expecting sequence:0 Got sequence:1"));

    // Empty segment, data and end without begin, a second begin.
    EXPECT_EQ (xsend (xrequest (0x0018, 0, 0)).result, 134);
    EXPECT_EQ (xsend (xrequest (0x001C, 0, 0)).result, 0);
    EXPECT_EQ (xsend (xrequest (0x001C, 0, 0)).result, 133);
    EXPECT_EQ (xsend (xrequest (0x001E, 0, 0)).result, 136);
}

TEST_F (VirentolDeviceMode, UnknownCommandsAndPayloadsGetNoReply)
{
    auto unknown = xsend (xrequest (0x0002, 0, 0));
    EXPECT_EQ (unknown.result, 131);
    EXPECT_EQ (unknown.replyLength, 1024u);
    EXPECT_TRUE (log->XcontainsLine ("Unexpected CPU command received :0x   2"));

    auto frame = xrequest (0x0001, 0, 0);
    static_cast<juce::uint8*> (frame.getData())[17] = 4;
    EXPECT_EQ (xsend (frame).result, 130);
    EXPECT_TRUE (log->XcontainsLine ("XVirentolService->XtcpMessageHandler: Unexpected Payload :4"));
}

TEST_F (VirentolDeviceMode, FlashActionsReachTheListeners)
{
    for (juce::uint8 action : { 1, 0, 2 })
        EXPECT_EQ (xsend (xrequest (0x000D, 0, 0, juce::MemoryBlock (&action, 1))).result, 0);
    EXPECT_EQ (listener.flashes, (juce::Array<bool> { true, false, false }));
}

TEST_F (VirentolDeviceMode, PCDataLoadsAreCheckedAndKeptInsideTheDataFolder)
{
    const auto config = xsend (xpcData (0x8200, "anything.xml", 10, 10));
    EXPECT_EQ (config.result, 0);
    EXPECT_EQ (xword (config.reply, 19), 0x8201);
    EXPECT_EQ (folder.getChildFile ("ControlPanelConfig.xml").getSize(), 10);
    EXPECT_EQ (listener.reloads, 1);

    // A size larger than the frame carries: refused, nothing written.
    const auto tooLarge = xsend (xpcData (0x8202, "big.png", 1000, 10));
    EXPECT_EQ (tooLarge.result, XVirentolTCPDeviceMode::C_badLength);
    EXPECT_FALSE (handler->XgetImageFolder().getChildFile ("big.png").exists());
    EXPECT_EQ (listener.reloads, 1);

    // A name with folders becomes a plain name inside the image folder.
    // The name is one nothing else uses, so that a file of that name two folders up can only
    // have come from this load.
    const auto escaping = "hv" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    ASSERT_FALSE (folder.getParentDirectory().getParentDirectory().getChildFile (escaping).exists());
    EXPECT_EQ (xsend (xpcData (0x8202, "../../" + escaping, 4, 4)).result, 0);
    EXPECT_TRUE (handler->XgetImageFolder().getChildFile (escaping).existsAsFile());
    EXPECT_FALSE (folder.getParentDirectory().getParentDirectory().getChildFile (escaping).exists());
    EXPECT_EQ (xsend (xpcData (0x8202, "..", 4, 4)).result, XVirentolTCPDeviceMode::C_oldFileError);

    EXPECT_EQ (xword (xsend (xpcData (0x8204, "fw", 3, 3)).reply, 19), 0x8205);
    EXPECT_EQ (listener.firmware, 1);
    EXPECT_TRUE (folder.getChildFile ("DevoziControlFW.zip").existsAsFile());
}
