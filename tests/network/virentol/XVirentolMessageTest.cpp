#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/support/XLogCapture.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolCPUDeviceInfoMessage.h"
#include "network/virentol/XVirentolCPUDeviceNameMessage.h"
#include "network/virentol/XVirentolCPUEthernetInfoMessage.h"
#include "network/virentol/XVirentolCPUNetlistLoadMessage.h"
#include "network/virentol/XVirentolCPUPCDataLoadMessage.h"
#include "network/virentol/XVirentolDSPMultiWriteMessage.h"
#include "network/virentol/XVirentolDSPReadMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    Bytes xsent (const XVirentolMessage& m)
    {
        return Bytes (m.XgetBuffer(), m.XgetBuffer() + m.XgetFrameSize());
    }

    const juce::uint8 C_source[6] = { 0x00, 0x11, 0x22, 0x33, 0x44, 0x55 };
    const juce::uint8 C_destination[6] = { 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5 };
}

TEST (XVirentolFrame, DeviceInformationRequestIsTwentySixBytes)
{
    XVirentolCPUCommandMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    m.XloadCommand (XVirentolCPUDeviceInfoRequest, 0, 0);
    m.XsetTransport (XVirentolMessage::C_transportUDP);
    m.XsetSourceID (C_source);
    m.XsetDestinationID (C_destination);
    m.XupdateMessageLengthAndCRC();

    Bytes expected = { 0x04, 0x00, 0x18, 0x00, 0x02, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55,
                       0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x01, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x05 };
    juce::uint32 sum = 0;
    for (size_t i = 1; i <= 24; ++i)
        sum += expected[i];
    expected[3] = (juce::uint8) sum;
    EXPECT_EQ (xsent (m), expected);
    EXPECT_TRUE (m.XvalidateMessageCRC());
    EXPECT_EQ (m.XcalculateMessageLength(), 24u);
}

TEST (XVirentolFrame, FrameWithoutPayloadIsTwentyBytes)
{
    XVirentolDSPMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    m.XupdateMessageLengthAndCRC();
    auto bytes = xsent (m);
    ASSERT_EQ (bytes.size(), 20u);
    EXPECT_EQ (bytes[2], 18);
    EXPECT_EQ (bytes[19], 0x05);
}

TEST (XVirentolFrame, ChecksumIsAPlainSumWithoutItsOwnByte)
{
    // Bytes 1 to L other than byte 3 summing to 0x1FE give 0xFE.
    Bytes frame (26, 0);
    frame[1] = 0x00;
    frame[2] = 24;
    frame[5] = 0xFF;
    frame[6] = 0xFF - 24;
    frame[3] = 0x77;
    EXPECT_EQ (XVirentolMessage::XcalculateChecksum (frame.data(), 24), 0xFE);

    XVirentolCPUCommandMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    m.XloadCommand (0x1234, 5, 6);
    m.XupdateMessageLengthAndCRC();
    auto first = xsent (m);
    m.XgetBuffer()[3] = 0xAB;
    m.XupdateMessageLengthAndCRC();
    EXPECT_EQ (xsent (m), first);
}

TEST (XVirentolFrame, ReadersCheckTheBytesThatArePresent)
{
    HVTest::XLogCapture log ("virentol-readers");
    Bytes frame (40, 0);
    for (int i = 0; i < 6; ++i)
        frame[(size_t) (5 + i)] = C_source[i];
    frame[17] = 1;
    frame[18] = 20;
    frame[19] = 0x80;
    frame[20] = 0x0E;

    EXPECT_EQ (XVirentolMessage::XgetDeviceID (frame.data(), 40), 73588229205ull);
    EXPECT_EQ (XVirentolMessage::XgetDeviceID (frame.data(), 10), 0u);
    EXPECT_EQ (XVirentolMessage::XgetPayloadType (frame.data(), 3), 99);
    EXPECT_EQ (XVirentolMessage::XgetPayloadType (frame.data(), 17), 99);   // byte 17 is not there
    EXPECT_EQ (XVirentolMessage::XgetPayloadType (frame.data(), 18), 1);
    EXPECT_EQ (XVirentolMessage::XgetResultCode (frame.data(), 19), 20);
    EXPECT_EQ (XVirentolMessage::XgetResultCode (frame.data(), 18), 0);
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (frame.data(), 18), 0xFFFF);
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (frame.data(), 21), 0x800E);
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUPayloadSequence (frame.data(), 24), 0);
    EXPECT_TRUE (log.XcontainsLine ("XVirentolMessage->XgetPayloadType: Message length too short 3"));
    EXPECT_TRUE (log.XcontainsLine ("XVirentolCPUMessage->XgetCPUCommand: Message length too short %18"));
}

TEST (XVirentolFrame, ChecksumValidationRefusesLiesAboutLength)
{
    HVTest::XLogCapture log ("virentol-crc");
    XVirentolCPUCommandMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    m.XloadCommand (0x0036, 0, 0);
    m.XupdateMessageLengthAndCRC();
    auto bytes = xsent (m);

    auto wrongSum = bytes;
    wrongSum[10] ^= 1;
    XVirentolMessage reader;
    reader.XinitializeMessage (nullptr, wrongSum.data(), (juce::uint32) wrongSum.size());
    EXPECT_FALSE (reader.XvalidateMessageCRC());
    EXPECT_TRUE (log.XcontainsLine ("XVirentolMessage->XvalidateMessageCRC: Invalid CRC value "));

    for (auto length : { 0x0100, 0xFFFF, 0x0001 })
    {
        auto lie = bytes;
        lie[1] = (juce::uint8) (length >> 8);
        lie[2] = (juce::uint8) length;
        reader.XinitializeMessage (nullptr, lie.data(), (juce::uint32) lie.size());
        EXPECT_FALSE (reader.XvalidateMessageCRC());
    }
}

TEST (XVirentolFrame, ExtendedFrameCarriesItsLengthInFourBytes)
{
    for (juce::uint32 size : { 10u, 1000u })
    {
        XVirentolCPUPCDataLoadMessage m;
        std::vector<juce::uint8> buffer (XVirentolCPUPCDataLoadMessage::XgetBufferSizeFor (size), 0);
        ASSERT_TRUE (m.XinitializeMessage (nullptr, buffer.data(), (juce::uint32) buffer.size()));
        m.XloadCommand (XVirentolCPUPCImageLoad, 0, 0);
        Bytes data (size, 0x5A);
        ASSERT_TRUE (m.XloadData ("image.png", size, data.data()));
        m.XupdateExtendedMessageLengthAndCRC();

        auto e = size + 60;
        auto bytes = xsent (m);
        ASSERT_EQ (bytes.size(), e + 2);
        EXPECT_EQ (bytes[1], 0xFF);
        EXPECT_EQ (bytes[2], 0xFF);
        EXPECT_EQ (bytes[17], 3);
        EXPECT_EQ (((juce::uint32) bytes[21] << 24) | (bytes[22] << 16) | (bytes[23] << 8) | bytes[24], e);
        EXPECT_EQ (bytes[e + 1], 0x05);
        EXPECT_TRUE (m.XvalidateMessageCRC());

        XVirentolCPUPCDataLoadMessage reader;
        reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
        juce::uint32 readSize = 0;
        const juce::uint8* readData = nullptr;
        ASSERT_TRUE (reader.XgetDataSizeAndBufferFromMessage (readSize, readData));
        EXPECT_EQ (Bytes (readData, readData + readSize), data);

        // A size field pointing past the frame is refused.
        bytes[57] = 0x7F;
        reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
        EXPECT_FALSE (reader.XgetDataSizeAndBufferFromMessage (readSize, readData));
    }

    HVTest::XLogCapture log ("virentol-extended");
    XVirentolCPUPCDataLoadMessage noBuffer;
    EXPECT_FALSE (noBuffer.XinitializeMessage (nullptr, nullptr, 0));
    noBuffer.XupdateExtendedMessageLengthAndCRC();
    EXPECT_TRUE (log.XcontainsLine ("Need to provie buffer to this message."));
    EXPECT_TRUE (log.XcontainsLine ("XVirentolMessage->XupdateExtendedMessageLengthAndCRC: Invalid Buffer"));
}

TEST (XVirentolFrame, DeviceNameIsCutToThirtyTwoCharacters)
{
    XVirentolCPUDeviceNameMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    m.XloadCommand (XVirentolCPUSetDeviceName, 0, 0);
    m.XgetBody()->XwriteText (XVirentolCPUDeviceNamePayload::C_NameOffset, 32, juce::String::repeatedString ("0123456789", 4));
    m.XupdateMessageLengthAndCRC();
    auto bytes = xsent (m);
    ASSERT_EQ (bytes.size(), 20u + 38u);
    EXPECT_EQ (std::string (bytes.begin() + 25, bytes.begin() + 57), "01234567890123456789012345678901");

    m.XgetBody()->XwriteText (XVirentolCPUDeviceNamePayload::C_NameOffset, 32, "abc");
    EXPECT_EQ (m.XgetBody()->XreadText (XVirentolCPUDeviceNamePayload::C_NameOffset, 32), "abc");
    EXPECT_TRUE (std::all_of (m.XgetBuffer() + 28, m.XgetBuffer() + 57, [] (juce::uint8 b) { return b == 0; }));
}

//==============================================================================
TEST (XVirentolDeviceInfo, RecordFillsTheIdentity)
{
    XVirentolCPUDeviceInfoMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    EXPECT_EQ (m.XcalculateMessageLength(), 1048u);
    auto* b = m.XgetBuffer();
    const juce::uint8 mac[6] = { 0x00, 0x1C, 0x2D, 0x3E, 0x4F, 0x50 };
    std::memcpy (b + 139, mac, 6);
    const juce::uint8 ip[4] = { 192, 168, 1, 20 }, mask[4] = { 255, 255, 0, 0 };
    std::memcpy (b + 145, ip, 4);
    std::memcpy (b + 153, mask, 4);
    b[192] = 0x01;
    b[193] = 0x02;
    b[225] = 0x02;
    m.XupdateMessageLengthAndCRC();
    EXPECT_EQ (m.XgetFrameSize(), 1050u);

    XVirentolDeviceID identity;
    m.XgetBody()->XreadDeviceID (identity);
    EXPECT_EQ (identity.deviceID, 121018142544ull);
    EXPECT_EQ (identity.bootID, 0x0102);
    EXPECT_EQ (identity.broadcastText, "192.168.255.255");
    EXPECT_FALSE (identity.firmwareUpgrade);
    b[225] = 0x00;
    m.XgetBody()->XreadDeviceID (identity);
    EXPECT_FALSE (identity.firmwareUpgrade);
    b[225] = 0x01;
    m.XgetBody()->XreadDeviceID (identity);
    EXPECT_TRUE (identity.firmwareUpgrade);

    b[155] = 255;   // mask 255.255.255.0
    m.XgetBody()->XreadDeviceID (identity);
    EXPECT_EQ (identity.broadcastText, "192.168.1.255");
}

TEST (XVirentolDeviceInfo, IdentityRoundTripsThroughTheRecord)
{
    XVirentolDeviceID source;
    source.analogID = 3; source.analogVersion = 4;
    source.modelName = "VIRENTOL-A1616";
    source.version = "2.10.4";
    source.devicePassword = "12345678";
    const juce::uint8 mac[6] = { 0x02, 0x00, 0x0A, 0x4D, 0x00, 0x0A };
    std::memcpy (source.mac, mac, 6);
    source.subnetMask[0] = 255; source.subnetMask[1] = 255; source.subnetMask[2] = 255;
    source.gateway[0] = 10; source.gateway[1] = 77; source.gateway[3] = 1;
    const juce::uint8 ip[4] = { 10, 77, 0, 10 };
    source.XsetDeviceIP (ip);
    source.name = juce::String::repeatedString ("N", 40);
    source.dhcp = false;
    source.lastRecalledPreset = 9; source.uninitialised = 1;
    source.bootID = 0x2021;
    source.panelID = 7; source.panelVersion = 8;
    source.deviceInfoByteA = 0x11; source.deviceInfoByteB = 0x22;
    source.dante1IP[0] = 169; source.dante1Gateway[1] = 2; source.dante1Subnet[2] = 3; source.dante1DHCP = 0;
    source.dante2IP[3] = 4; source.dante2Gateway[0] = 5; source.dante2Subnet[1] = 6; source.dante2DHCP = 1;
    source.consoleApplication = 3;
    source.firmwareUpgrade = false;

    XVirentolCPUDeviceInfoMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    m.XloadCommand (XVirentolCPUDeviceInfo, 0, 0);
    m.XgetBody()->XloadDeviceID (source);
    m.XupdateMessageLengthAndCRC();
    EXPECT_EQ (m.XgetBuffer()[225], 0xFF);

    XVirentolCPUDeviceInfoMessage reader;
    auto bytes = xsent (m);
    reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
    ASSERT_TRUE (reader.XvalidateMessageCRC());
    XVirentolDeviceID read;
    reader.XgetBody()->XreadDeviceID (read);

    EXPECT_EQ (read.deviceID, 0x02000A4D000Aull);
    EXPECT_EQ (read.modelName, source.modelName);
    EXPECT_EQ (read.version, source.version);
    EXPECT_EQ (read.devicePassword, source.devicePassword);
    EXPECT_EQ (read.name, source.name.substring (0, 32));
    EXPECT_EQ (read.ipText, "10.77.0.10");
    EXPECT_EQ (read.broadcastText, "10.77.0.255");
    EXPECT_EQ (read.dhcp, false);
    EXPECT_EQ (read.bootID, 0x2021);
    EXPECT_EQ (std::vector<int> ({ read.analogID, read.analogVersion, read.panelID, read.panelVersion, read.lastRecalledPreset,
                                   read.uninitialised, read.deviceInfoByteA, read.deviceInfoByteB, read.dante1DHCP, read.dante2DHCP }),
               std::vector<int> ({ 3, 4, 7, 8, 9, 1, 0x11, 0x22, 0, 1 }));
    EXPECT_EQ (read.dante1IP[0], 169);
    EXPECT_EQ (read.dante1Gateway[1], 2);
    EXPECT_EQ (read.dante1Subnet[2], 3);
    EXPECT_EQ (read.dante2IP[3], 4);
    EXPECT_EQ (read.dante2Gateway[0], 5);
    EXPECT_EQ (read.dante2Subnet[1], 6);
    EXPECT_EQ (read.consoleApplication, 3);
    EXPECT_FALSE (read.firmwareUpgrade);
}

TEST (XVirentolDeviceInfo, TextsThatAreNotUTF8KeepTheirBytesAsCharacters)
{
    XVirentolCPUDeviceInfoMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    const juce::uint8 model[] = { 'A', 0xA1, 'B', 0xE1, 0xE0, 0x88 };
    std::memcpy (m.XgetBuffer() + 27, model, sizeof (model));
    XVirentolDeviceID read;
    m.XgetBody()->XreadDeviceID (read);
    EXPECT_EQ (read.modelName.length(), 6);
    EXPECT_EQ (read.modelName[1], (juce::juce_wchar) 0xA1);
}

TEST (XVirentolDeviceInfo, ShortFrameReadsNothingBeyondIt)
{
    // A record laid over a frame cut after the MAC: fields beyond the frame read as zero.
    Bytes cut (150, 0xEE);
    XVirentolCPUDeviceInfoMessage reader;
    reader.XinitializeMessage (nullptr, cut.data(), (juce::uint32) cut.size());
    XVirentolDeviceID read;
    reader.XgetBody()->XreadDeviceID (read);
    EXPECT_EQ (read.deviceID, 0xEEEEEEEEEEEEull);
    EXPECT_TRUE (read.name.isEmpty());
    EXPECT_EQ (read.bootID, 0);
}

TEST (XVirentolEthernetInfo, LayoutFollowsTheRecord)
{
    XVirentolCPUEthernetInfoMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    EXPECT_EQ (m.XcalculateMessageLength(), 63u);
    const juce::uint8 dns[4] = { 10, 77, 0, 2 };
    m.XgetBody()->XwriteBytes (XVirentolCPUEthernetInfoPayload::C_Dante2IPOffset, 4, dns);
    m.XgetBody()->XwriteU8 (XVirentolCPUEthernetInfoPayload::C_Dante2DHCPOffset, 1);
    EXPECT_EQ (m.XgetBuffer()[51], 10);
    EXPECT_EQ (m.XgetBuffer()[63], 1);
}

TEST (XVirentolDataLoad, ChunksAreBoundedByTheirClass)
{
    XVirentolCPUNetlistLoadMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    EXPECT_EQ (m.XgetBufferSize(), 1024u + 26u);
    Bytes chunk (1024, 0x33);
    EXPECT_TRUE (m.XloadDataSegment (chunk.data(), 1024));
    EXPECT_FALSE (m.XloadDataSegment (chunk.data(), 1025));
    m.XloadCommand (XVirentolCPUNetlistLoadData, 0, 7);
    m.XupdateMessageLengthAndCRC();
    EXPECT_EQ (m.XgetFrameSize(), 1050u);

    auto bytes = xsent (m);
    XVirentolCPUNetlistLoadMessage reader;
    reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
    juce::MemoryBlock read;
    ASSERT_TRUE (reader.XreadDataSegment (read));
    EXPECT_EQ (read.getSize(), 1024u);
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUPayloadSequence (bytes.data(), (juce::uint32) bytes.size()), 7);

    // A length field claiming more than the buffer holds is bounded by the buffer.
    bytes[1] = 0x7F;
    reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
    juce::uint16 size = 0;
    const juce::uint8* data = nullptr;
    ASSERT_TRUE (reader.XgetDataSegmentSizeAndBufferFromMessage (size, data));
    EXPECT_LE (data + size, bytes.data() + bytes.size());
}

//==============================================================================
namespace
{
    void xsetParameter (XDSPQueltaParameterID& p, const juce::String& name, int type, int module, int channel, int aux, int parameter)
    {
        p.XsetModuleDefinitionName (name);
        p.XsetDSPModType ((juce::uint8) type);
        p.XsetModulePermID ((juce::uint16) module);
        p.XsetDSPChannelID ((juce::uint8) channel);
        p.XsetDSPAuxID ((juce::uint8) aux);
        p.XsetDSPParamID ((juce::uint8) parameter);
    }
}

TEST (XVirentolDSP, WriteAndReadOfOneParameter)
{
    XDSPQueltaParameterID p;
    xsetParameter (p, "GEQ31", 9, 5, 1, 2, 3);

    XVirentolDSPWriteMessage write;
    ASSERT_TRUE (write.XinitializeMessage (nullptr, nullptr, 0));
    write.XgetEntry()->XloadDSPParameter (&p);
    write.XgetEntry()->XsetValue (-1);
    write.XupdateMessageLengthAndCRC();
    auto bytes = xsent (write);
    ASSERT_EQ (bytes.size(), 38u);
    EXPECT_EQ (bytes[17], 0);
    EXPECT_EQ (bytes[28], 0x80);
    EXPECT_EQ (bytes[29], 0x05);
    EXPECT_EQ (Bytes (bytes.begin() + 33, bytes.begin() + 37), Bytes (4, 0xFF));

    XVirentolDSPReadMessage read;
    ASSERT_TRUE (read.XinitializeMessage (nullptr, nullptr, 0));
    read.XgetAddress()->XloadDSPParameter (&p);
    read.XupdateMessageLengthAndCRC();
    EXPECT_EQ (read.XgetFrameSize(), 34u);
    EXPECT_EQ (read.XgetBuffer()[28], 0x00);
    EXPECT_EQ (read.XgetBuffer()[29], 0x05);

    XVirentolDSPWriteMessage reader;
    reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
    XDSPQueltaParameterID out;
    int value = 0;
    ASSERT_TRUE (reader.XreadDSPParameter (&out, &value));
    EXPECT_EQ (value, -1);
    EXPECT_EQ (out.XgetModulePermID(), 5);
    EXPECT_EQ (out.XgetModuleDefinitionName(), "GEQ31");
    EXPECT_EQ (out.XgetDSPChannelID(), 1);
    EXPECT_EQ (out.XgetDSPAuxID(), 2);
    EXPECT_EQ (out.XgetDSPParamID(), 3);
}

TEST (XVirentolDSP, DefinitionNamesAreEightCharacters)
{
    for (const auto& [name, expected] : std::vector<std::pair<juce::String, juce::String>> {
             { "ABCDEFGHIJK", "ABCDEFGH" }, { "ABCDEFGH", "ABCDEFGH" }, { "EQ", "EQ" } })
    {
        XDSPQueltaParameterID p;
        xsetParameter (p, name, 1, 1, 0, 0, 0);
        XVirentolDSPWriteMessage m;
        m.XinitializeMessage (nullptr, nullptr, 0);
        m.XgetEntry()->XloadDSPParameter (&p);
        XDSPQueltaParameterID out;
        int value = 0;
        ASSERT_TRUE (m.XreadDSPParameter (&out, &value));
        EXPECT_EQ (out.XgetModuleDefinitionName(), expected);
    }
}

TEST (XVirentolDSP, MultiWriteHoldsUpToSeventyEntries)
{
    XVirentolDSPMultiWriteMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    EXPECT_EQ (m.XgetBufferSize(), 1282u);
    ASSERT_TRUE (m.XgetEntries()->XsetEntryCount (0));
    EXPECT_EQ (m.XcalculateMessageLength(), 20u);
    EXPECT_FALSE (m.XgetEntries()->XsetEntryCount (71));
    ASSERT_TRUE (m.XgetEntries()->XsetEntryCount (70));
    EXPECT_EQ (m.XcalculateMessageLength(), 1280u);

    for (juce::uint16 k = 0; k < 70; ++k)
    {
        XDSPQueltaParameterID p;
        xsetParameter (p, "MIX" + juce::String (k), k, 1000 + k, k % 8, 0, k % 5);
        ASSERT_TRUE (m.XgetEntries()->XloadEntry (k, p, k * -1000));
    }
    m.XupdateMessageLengthAndCRC();
    auto bytes = xsent (m);
    EXPECT_EQ (bytes[17], 2);

    XVirentolDSPMultiWriteMessage reader;
    reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
    ASSERT_EQ (reader.XgetEntries()->XgetEntryCount(), 70);
    for (juce::uint16 k = 0; k < 70; ++k)
    {
        XDSPQueltaParameterID out;
        int value = 0;
        ASSERT_TRUE (reader.XreadDSPParameter (k, &out, &value));
        EXPECT_EQ (value, k * -1000);
        EXPECT_EQ (out.XgetModulePermID(), 1000 + k);
        EXPECT_EQ (out.XgetModuleDefinitionName(), "MIX" + juce::String (k));
    }
    XDSPQueltaParameterID untouched;
    xsetParameter (untouched, "KEEP", 1, 2, 3, 4, 5);
    int value = 42;
    EXPECT_FALSE (reader.XreadDSPParameter (70, &untouched, &value));
    EXPECT_EQ (value, 42);
    EXPECT_EQ (untouched.XgetModuleDefinitionName(), "KEEP");

    // A count that claims more entries than the frame holds reads only what is there.
    Bytes shortFrame (bytes.begin(), bytes.begin() + 21 + 18 * 3);
    reader.XinitializeMessage (nullptr, shortFrame.data(), (juce::uint32) shortFrame.size());
    XDSPQueltaParameterID out;
    EXPECT_TRUE (reader.XreadDSPParameter (2, &out, &value));
    EXPECT_FALSE (reader.XreadDSPParameter (3, &out, &value));
}

TEST (XVirentolFrame, RandomCommandFramesRoundTrip)
{
    std::mt19937 random (17);
    for (int round = 0; round < 1000; ++round)
    {
        XVirentolCPUNetlistLoadMessage m;
        ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
        auto size = (juce::uint16) (random() % 1025);
        Bytes chunk (size);
        for (auto& c : chunk)
            c = (juce::uint8) random();
        ASSERT_TRUE (m.XloadDataSegment (chunk.data(), size));
        juce::uint16 command = (juce::uint16) random(), number = (juce::uint16) random(), sequence = (juce::uint16) random();
        m.XloadCommand (command, number, sequence);
        juce::uint8 mac[6];
        for (auto& b : mac)
            b = (juce::uint8) random();
        m.XsetSourceID (mac);
        m.XsetResultCode ((juce::uint8) random());
        m.XupdateMessageLengthAndCRC();

        auto bytes = xsent (m);
        ASSERT_EQ (bytes.size(), 26u + size);
        ASSERT_TRUE (XVirentolMessage::XvalidateFrameCRC (bytes.data(), (juce::uint32) bytes.size()));
        auto n = (juce::uint32) bytes.size();
        juce::uint64 id = 0;
        for (auto b : mac)
            id = (id << 8) | b;
        EXPECT_EQ (XVirentolMessage::XgetDeviceID (bytes.data(), n), id);
        EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (bytes.data(), n), command);
        EXPECT_EQ (XVirentolCPUMessage::XgetCPUPresetNumber (bytes.data(), n), number);
        EXPECT_EQ (XVirentolCPUMessage::XgetCPUPayloadSequence (bytes.data(), n), sequence);
        XVirentolCPUNetlistLoadMessage reader;
        reader.XinitializeMessage (nullptr, bytes.data(), (juce::uint32) bytes.size());
        juce::MemoryBlock read;
        ASSERT_TRUE (reader.XreadDataSegment (read));
        ASSERT_EQ (read.getSize(), size);
        if (size > 0)
            EXPECT_EQ (std::memcmp (read.getData(), chunk.data(), size), 0);
    }
}

//==============================================================================
#include "network/virentol/XVirentolCPUPresetEnableMaskMessage.h"
#include "network/virentol/XVirentolCPUPresetInfoMultiRequestMessage.h"
#include "network/virentol/XVirentolCPUPresetInfoMultiResponseMessage.h"

TEST (XVirentolPresets, TenPresetsPerExchangeNeverBeyondSeventy)
{
    XVirentolCPUPresetInfoMultiRequestMessage request;
    ASSERT_TRUE (request.XinitializeMessage (nullptr, nullptr, 0));
    EXPECT_EQ (request.XcalculateMessageLength(), 78u);
    request.XloadMultiCommand (XVirentolCPUPresetInfo, 60);
    request.XupdateMessageLengthAndCRC();
    auto* b = request.XgetBuffer();
    for (int k = 0; k < 10; ++k)
    {
        EXPECT_EQ ((b[19 + 6 * k] << 8) | b[20 + 6 * k], 0x000F);
        EXPECT_EQ ((b[21 + 6 * k] << 8) | b[22 + 6 * k], 60 + k);
    }
    request.XloadMultiCommand (XVirentolCPUPresetInfo, 65);
    EXPECT_EQ ((b[21 + 6 * 4] << 8) | b[22 + 6 * 4], 69);
    EXPECT_EQ ((b[21 + 6 * 5] << 8) | b[22 + 6 * 5], 65);   // kept from the earlier fill

    XVirentolCPUPresetInfoMultiResponseMessage response;
    ASSERT_TRUE (response.XinitializeMessage (nullptr, nullptr, 0));
    EXPECT_EQ (response.XcalculateMessageLength(), 728u);
    for (int k = 0; k < 10; ++k)
    {
        auto* info = response.XgetPresetInfo (k);
        info->XwriteU8 (XVirentolCPUPresetInfoPayload::C_StateOffset, k % 2 == 0 ? 0x00 : 0xFF);
        info->XwriteText (XVirentolCPUPresetInfoPayload::C_NameOffset, 32, "Preset " + juce::String (k));
        info->XwriteText (XVirentolCPUPresetInfoPayload::C_HashOffset, 32, juce::String::repeatedString (juce::String (k), 32));
    }
    EXPECT_EQ (response.XgetBuffer()[19 + 71 * 9 + 7], 'P');

    juce::uint8 states[70] = {};
    juce::String names[70], hashes[70];
    for (juce::uint16 base = 0; base < 70; base += 10)
        response.XreadPresetInfo (base, states, names, hashes);
    EXPECT_EQ (names[69], "Preset 9");
    EXPECT_EQ (states[69], 0xFF);
    EXPECT_EQ (hashes[60], juce::String::repeatedString ("0", 32));
    // A base near the end fills only the presets that exist.
    response.XreadPresetInfo (65, states, names, hashes);
    EXPECT_EQ (names[69], "Preset 4");
}

TEST (XVirentolPresets, EnableMaskMarksAbsentPresets)
{
    XVirentolCPUPresetEnableMaskMessage m;
    ASSERT_TRUE (m.XinitializeMessage (nullptr, nullptr, 0));
    m.XloadCommand (XVirentolCPUPresetEnableMask, 0, 0);
    std::vector<juce::uint8> mask (70, 0xFF);
    mask[0] = mask[5] = 0x00;
    m.XgetBody()->XwriteBytes (XVirentolCPUPresetEnableMaskPayload::C_MaskOffset, 70, mask.data());
    m.XupdateMessageLengthAndCRC();
    const auto* b = m.XgetBuffer();
    EXPECT_EQ (std::vector<juce::uint8> (b + 25, b + 31), (std::vector<juce::uint8> { 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00 }));
    EXPECT_TRUE (std::all_of (b + 31, b + 95, [] (juce::uint8 x) { return x == 0xFF; }));
    EXPECT_EQ (m.XgetFrameSize(), 96u);
}
