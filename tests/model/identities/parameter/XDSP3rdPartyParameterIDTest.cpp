#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XUtility.h"

using namespace HVParamTest;

namespace
{
    juce::String xelementOf (XDSP3rdPartyParameterID& id)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return id.XupdateDSPParamXML (s); });
    }

    std::unique_ptr<XDSP3rdPartyParameterID> xreadBack (XDSP3rdPartyParameterID& written)
    {
        auto element = XparseElement (xelementOf (written));
        auto read = std::make_unique<XDSP3rdPartyParameterID>();

        if (element != nullptr)
            read->XloadDSPParamXML (element.get());

        return read;
    }

    /** An identity with every optional attribute in use. */
    std::unique_ptr<XDSP3rdPartyParameterID> xmakeFull()
    {
        auto id = std::make_unique<XDSP3rdPartyParameterID>();
        id->deviceIP = "10.0.0.7";
        id->port = 4001;
        id->transport = 1;
        id->keepTCPConnection = false;
        id->periodicRead = false;
        id->checkSumType = Quelta3rdPartyCheckSumIncludeStartByte;
        id->checkSumStart = 4;
        id->checkSumLength = 1;
        id->readEnabled = true;
        id->stringFormat = 1;
        id->valueFormat = Quelta3rdPartyValueFormatInt8;
        id->dspMax = 100;
        id->dspMin = -100;
        id->numOfDecimals = 2;
        id->displayUnit = "dB";
        id->startByteType = Quelta3rdPartyStringStartCustom;
        id->customStartByte = 0xFF;
        id->endByteType = Quelta3rdPartyStringEndCustom;
        id->customEndByte = 0x7E;
        id->writeRawString = "01 00 00";
        id->writeValueStart = 3;
        id->writeValueLength = 1;
        id->readRawString = "02 00 00";
        id->readResultRawString = "03 00 00";
        id->readResultValueStart = 3;
        id->readResultValueLength = 1;
        id->XsetParameterDescriptionName ("Level");
        return id;
    }
}

//==============================================================================
// Element
//==============================================================================

TEST (ThirdPartyParameterID, NewIdentityElementGolden)
{
    XDSP3rdPartyParameterID id;
    EXPECT_EQ (xelementOf (id),
               "\n<THIRD_PARTY_CONTROL IP=\"\" PORT=\"0\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" WRITE_ENABLE=\"TRUE\""
               " STRING_FORMAT=\"0\" VALUE_FORMAT=\"0\">\n</THIRD_PARTY_CONTROL>");

    auto read = xreadBack (id);
    EXPECT_TRUE (read->keepTCPConnection);
    EXPECT_TRUE (read->periodicRead);
    EXPECT_TRUE (read->writeEnabled);
    EXPECT_FALSE (read->readEnabled);
    EXPECT_EQ (read->valueFormat, Quelta3rdPartyValueFormatNone);
    EXPECT_EQ (read->dspMax, 1);
    EXPECT_EQ (read->checkSumStart, -1);
    EXPECT_EQ (read->writeValueStart, -1);
}

TEST (ThirdPartyParameterID, FullElementGoldenKeepsTheAttributeOrder)
{
    auto id = xmakeFull();
    id->writeEnabled = false;
    EXPECT_EQ (xelementOf (*id),
               "\n<THIRD_PARTY_CONTROL IP=\"10.0.0.7\" PORT=\"4001\" TRANSPORT=\"1\" PERIODIC_READ=\"FALSE\""
               " CHECK_SUM=\"1\" CHECK_SUM_START=\"4\" CHECK_SUM_LENGTH=\"1\" READ_ENABLE=\"TRUE\" STRING_FORMAT=\"1\""
               " VALUE_FORMAT=\"4\" DSP_MAX=\"100\" DSP_MIN=\"-100\" DSP_DECIMAL=\"2\" DSP_UNIT=\"dB\" START_TYPE=\"1\""
               " START_RAW=\"255\" END_TYPE=\"4\" END_RAW=\"126\" READ_RAW=\"02 00 00\" READ_RESULT_RAW=\"03 00 00\""
               " READ_RESULT_VALUE_START=\"3\" READ_RESULT_VALUE_LENGTH=\"1\" DESC_NAME=\"Level\">\n</THIRD_PARTY_CONTROL>");

    id->writeEnabled = true;
    const auto text = xelementOf (*id);
    EXPECT_TRUE (text.contains (" WRITE_ENABLE=\"TRUE\" READ_ENABLE=\"TRUE\""));
    EXPECT_TRUE (text.contains (" END_RAW=\"126\" WRITE_RAW=\"01 00 00\" WRITE_VALUE_START=\"3\" WRITE_VALUE_LENGTH=\"1\" READ_RAW="));
}

TEST (ThirdPartyParameterID, FullElementReadsBackWithItsBinaryCommands)
{
    auto written = xmakeFull();
    written->writeEnabled = true;
    auto read = xreadBack (*written);

    EXPECT_EQ (read->deviceIP, "10.0.0.7");
    EXPECT_EQ (read->port, 4001);
    EXPECT_EQ (read->transport, 1);
    EXPECT_FALSE (read->keepTCPConnection);
    EXPECT_FALSE (read->periodicRead);
    EXPECT_EQ (read->customStartByte, 0xFF);
    EXPECT_EQ (read->customEndByte, 0x7E);
    EXPECT_EQ (read->dspMin, -100);
    EXPECT_EQ (read->displayUnit, "dB");
    EXPECT_EQ (read->XgetParameterDescriptionName(), "Level");
    EXPECT_EQ (read->startByteCount, 1);
    EXPECT_EQ (read->endByteCount, 1);
    EXPECT_EQ (read->endByte, 0x7E);

    // Start byte, body, end byte, then the include-start checksum at position 4 (signed sum).
    EXPECT_EQ (XhexOf (read->binaryWriteCommand), "ff 01 00 00 7e");   // -1 + 1 = 0
    EXPECT_EQ (XhexOf (read->binaryReadCommand), "ff 02 00 01 7e");
    EXPECT_EQ (XhexOf (read->expectedReadResult), "ff 03 00 02 7e");
    EXPECT_EQ (read->XgetCachedProxyKey(), -1);
}

TEST (ThirdPartyParameterID, TextsAreEscapedAndReadBackUnchanged)
{
    XDSP3rdPartyParameterID id;
    id.deviceIP = "a\"b<c";
    id.displayUnit = juce::String::fromUTF8 ("\xc2\xb0" "C & \"x\"");
    id.writeRawString = "SET <1> & \"go\"";
    const auto text = xelementOf (id);
    EXPECT_TRUE (text.contains ("IP=\"a&quot;b&lt;c\""));
    EXPECT_TRUE (text.contains ("WRITE_RAW=\"SET &lt;1&gt; &amp; &quot;go&quot;\""));

    auto read = xreadBack (id);
    EXPECT_EQ (read->deviceIP, id.deviceIP);
    EXPECT_EQ (read->displayUnit, id.displayUnit);
    EXPECT_EQ (read->writeRawString, id.writeRawString);
}

TEST (ThirdPartyParameterID, ReaderDefaultsAndFlagSpellings)
{
    struct Case { const char* xml; bool keep, periodic, write; int valueFormat; };
    const Case cases[] =
    {
        { "<THIRD_PARTY_CONTROL/>", false, true, false, 1 },
        { "<THIRD_PARTY_CONTROL TCP_KEEP=\"true\" PERIODIC_READ=\"false\"/>", false, true, false, 1 },
        { "<THIRD_PARTY_CONTROL TCP_KEEP=\"TRUE\" PERIODIC_READ=\"FALSE\" WRITE_ENABLE=\"TRUE\" VALUE_FORMAT=\"0\"/>", true, false, true, 0 },
    };

    for (const auto& c : cases)
    {
        auto element = XparseElement (c.xml);
        XDSP3rdPartyParameterID id;
        EXPECT_TRUE (id.XloadDSPParamXML (element.get()));
        EXPECT_EQ (id.keepTCPConnection, c.keep) << c.xml;
        EXPECT_EQ (id.periodicRead, c.periodic) << c.xml;
        EXPECT_EQ (id.writeEnabled, c.write) << c.xml;
        EXPECT_EQ ((int) id.valueFormat, c.valueFormat) << c.xml;
    }
}

TEST (ThirdPartyParameterID, ConditionalAttributesAreReadOnlyUnderTheirCondition)
{
    XDSP3rdPartyParameterID id;
    id.checkSumStart = 5;
    id.checkSumLength = 6;
    id.writeRawString = "kept";
    id.writeValueStart = 2;
    id.customStartByte = 9;

    auto element = XparseElement ("<THIRD_PARTY_CONTROL CHECK_SUM=\"0\" CHECK_SUM_START=\"1\" CHECK_SUM_LENGTH=\"1\""
                                  " WRITE_RAW=\"other\" WRITE_VALUE_START=\"7\" START_RAW=\"3\"/>");
    id.XloadDSPParamXML (element.get());
    EXPECT_EQ (id.checkSumStart, 5);
    EXPECT_EQ (id.checkSumLength, 6);
    EXPECT_EQ (id.writeRawString, "kept");
    EXPECT_EQ (id.writeValueStart, 2);
    EXPECT_EQ (id.customStartByte, 9);

    // Write disabled: the command texts are not saved either.
    id.writeEnabled = false;
    EXPECT_FALSE (xelementOf (id).contains ("WRITE_RAW"));

    auto withChecksum = XparseElement ("<THIRD_PARTY_CONTROL CHECK_SUM=\"2\" START_TYPE=\"1\" START_RAW=\"300\"/>");
    XDSP3rdPartyParameterID other;
    other.XloadDSPParamXML (withChecksum.get());
    EXPECT_EQ (other.checkSumStart, -1);
    EXPECT_EQ (other.checkSumLength, -1);
    EXPECT_EQ (other.customStartByte, 44);   // low 8 bits of 300
}

TEST (ThirdPartyParameterID, FailedConversionOnLoadingIsLoggedAndStillLoads)
{
    XLogCapture log ("thirdparty-load");
    auto element = XparseElement ("<THIRD_PARTY_CONTROL WRITE_ENABLE=\"TRUE\" STRING_FORMAT=\"1\" WRITE_RAW=\"1FF\""
                                  " READ_ENABLE=\"TRUE\" READ_RAW=\"01\" PORT=\"80\"/>");
    XDSP3rdPartyParameterID id;
    EXPECT_TRUE (id.XloadDSPParamXML (element.get()));
    EXPECT_EQ (id.port, 80);
    EXPECT_EQ (id.binaryWriteCommand.getSize(), 0u);
    EXPECT_EQ (id.binaryReadCommand.getSize(), 0u);   // the rebuild stopped at the failed write command
    EXPECT_TRUE (log.XgetLog().contains ("XDSP3rdPartyParameterID::XloadDSPParamXMLAttribute: Error re-generating data buffer"));
}

TEST (ThirdPartyParameterID, WritingStopsAtTheFirstFailedWrite)
{
    auto id = xmakeFull();
    id->writeEnabled = true;
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return id->XupdateDSPParamXML (s); });
}

//==============================================================================
// Keys, comparison, copy
//==============================================================================

TEST (ThirdPartyParameterID, DevicePhysicalIDUsesAllFourAddressBytesAndThePort)
{
    struct Case { const char* ip; int port; juce::uint64 expected; };
    const Case cases[] =
    {
        { "192.168.1.50", 4001, 0xC0A8013200000FA1ull },
        { "192.10.1.50", 4001, 0xC00A013200000FA1ull },
        { "not an address", 23, 23ull },
        { "", 0, 0ull },
    };

    for (const auto& c : cases)
    {
        XDSP3rdPartyParameterID id;
        id.deviceIP = c.ip;
        id.port = c.port;
        EXPECT_EQ (id.XgetDevicePhysicalID(), 0u);
        id.XgenerateProxyKey();
        EXPECT_EQ (id.XgetDevicePhysicalID(), c.expected) << c.ip;
    }
}

TEST (ThirdPartyParameterID, KeysDeriveFromTheBinaryCommands)
{
    XDSP3rdPartyParameterID a, b;
    a.stringFormat = b.stringFormat = 1;
    a.deviceIP = "10.0.0.1";
    b.deviceIP = "10.0.0.2";
    bool changed = false;
    a.XsetReadRawString ("01 02", changed);
    EXPECT_TRUE (changed);
    b.XsetReadRawString ("01 02", changed);

    EXPECT_EQ (a.XgetCachedProxyKey(), (juce::int64) XUtility::Xgenerate64BitHashForMemoryBlock (XblockOf ({ 1, 2 })));
    EXPECT_EQ (a.XgenerateParamKey(), (juce::int32) XUtility::Xgenerate32BitHashForMemoryBlock (XblockOf ({ 1, 2 })));
    EXPECT_TRUE (a.XisTheSame (&b));
    EXPECT_FALSE (a.XisTheSameDevice (&b));

    // Without a read command the write command keys the proxy; the parameter key stays that of no bytes.
    XDSP3rdPartyParameterID w;
    w.writeRawString = "GO";
    w.xconvertStringToBinary (w.writeRawString, w.binaryWriteCommand, w.writeTokens, false);
    EXPECT_EQ (w.XregenerateProxyKey(), (juce::int64) XUtility::Xgenerate64BitHashForMemoryBlock (XblockOf ({ 'G', 'O' })));
    EXPECT_EQ (w.XregenerateParamKey(), (juce::int32) XUtility::Xgenerate32BitHashForMemoryBlock (juce::MemoryBlock()));
}

TEST (ThirdPartyParameterID, IdentitiesWithoutCommandsAreNeverTheSame)
{
    XDSP3rdPartyParameterID a, b;
    EXPECT_FALSE (a.XisTheSame (&b));
    EXPECT_NE (a.XgetCachedProxyKey(), -1);   // generated before comparing

    XDSPQueltaParameterID other;
    EXPECT_FALSE (a.XisTheSame (&other));
    EXPECT_FALSE (a.XisTheSameDevice (nullptr));
}

TEST (ThirdPartyParameterID, CopyCarriesKeysAndBinariesButNotTokensOrTests)
{
    auto source = xmakeFull();
    source->writeEnabled = true;
    auto element = XparseElement (xelementOf (*source));
    source->XloadDSPParamXML (element.get());
    source->XregenerateProxyKey();
    source->XregenerateParamKey();
    source->xconvertStringToBinary (source->readRawString, source->binaryReadCommand, source->readTokens, true);
    source->connectionTestStatus = 2;
    const juce::MemoryBlock testBytes ("\x01\x02", 2);
    source->XsetTestBlocks (&testBytes, &testBytes);

    XDSP3rdPartyParameterID copy;
    copy.XcopyFromIDObject (source.get());
    EXPECT_EQ (copy.XgetCachedProxyKey(), source->XgetCachedProxyKey());
    EXPECT_EQ (copy.XgenerateParamKey(), source->XgenerateParamKey());
    EXPECT_EQ (copy.XgetDevicePhysicalID(), source->XgetDevicePhysicalID());
    EXPECT_EQ (copy.binaryReadCommand, source->binaryReadCommand);
    EXPECT_EQ (copy.binaryWriteCommand, source->binaryWriteCommand);
    EXPECT_EQ (copy.expectedReadResult, source->expectedReadResult);
    EXPECT_EQ (copy.endByte, source->endByte);
    EXPECT_EQ (xelementOf (copy), xelementOf (*source));
    EXPECT_TRUE (copy.readTokens.isEmpty());
    EXPECT_EQ (copy.connectionTestStatus.load(), 0);
    juce::MemoryBlock sent, received;
    copy.XcopyTestBlocks (sent, received);
    EXPECT_TRUE (sent.isEmpty() && received.isEmpty());

    const auto before = xelementOf (*source);
    const auto commandBefore = source->binaryWriteCommand;
    source->XcopyFromIDObject (source.get());
    EXPECT_EQ (xelementOf (*source), before);
    EXPECT_EQ (source->binaryWriteCommand, commandBefore);
}

//==============================================================================
// Setters
//==============================================================================

TEST (ThirdPartyParameterID, ChecksumTypeSetterAdjustsTheLength)
{
    struct Case { int type; int lengthBefore; int lengthAfter; };
    const Case cases[] = { { 3, 4, 1 }, { 1, -1, 1 }, { 1, 2, 2 }, { 2, -5, 1 } };

    for (const auto& c : cases)
    {
        XDSP3rdPartyParameterID id;
        id.checkSumLength = c.lengthBefore;
        bool changed = false;
        id.XsetCheckSumType ((Quelta3rdPartyCheckSumType) c.type, changed);
        EXPECT_TRUE (changed);
        EXPECT_EQ (id.checkSumLength, c.lengthAfter) << c.type;
    }

    XDSP3rdPartyParameterID id;
    bool changed = true;
    id.XsetCheckSumType (Quelta3rdPartyCheckSumNone, changed);
    EXPECT_FALSE (changed);
    EXPECT_EQ (id.checkSumLength, -1);
}

TEST (ThirdPartyParameterID, RebuildingSettersReframeTheCommands)
{
    XDSP3rdPartyParameterID id;
    id.writeRawString = "AB";
    bool changed = false;

    id.XsetEndByteType (Quelta3rdPartyStringEndLF, changed);
    EXPECT_TRUE (changed);
    EXPECT_EQ (XhexOf (id.binaryWriteCommand), "41 42 0a");
    EXPECT_EQ (id.endByte, 0x0A);

    id.XsetEndByteType (Quelta3rdPartyStringEndCRLF, changed);
    EXPECT_EQ (XhexOf (id.binaryWriteCommand), "41 42 0d 0a");
    EXPECT_EQ (id.endByteCount, 2);
    EXPECT_EQ (id.endByte, 0x0A);

    id.XsetStartBytesCustom (0x02, changed);
    id.XsetStartByteType (Quelta3rdPartyStringStartCustom, changed);
    EXPECT_EQ (XhexOf (id.binaryWriteCommand), "02 41 42 0d 0a");

    id.XsetStartByteType (Quelta3rdPartyStringStartCustom, changed);
    EXPECT_FALSE (changed);

    id.XsetDisplayUnit ("Hz", changed);
    EXPECT_TRUE (changed);
    id.XsetDisplayUnit ("Hz", changed);
    EXPECT_FALSE (changed);
}

TEST (ThirdPartyParameterID, ReadRawSetterRegeneratesKeysOnEveryCall)
{
    XDSP3rdPartyParameterID id;
    bool changed = false;
    id.XsetReadRawString ("Q", changed);
    const auto key = id.XgetCachedProxyKey();

    id.readRawString = "R";   // changed behind the setter's back
    id.xconvertStringToBinary (id.readRawString, id.binaryReadCommand, id.readTokens, false);
    id.XsetReadRawString ("R", changed);
    EXPECT_FALSE (changed);
    EXPECT_NE (id.XgetCachedProxyKey(), key);
}

TEST (ThirdPartyParameterID, ShorterReadResultClearsTheValuePosition)
{
    XDSP3rdPartyParameterID id;
    id.stringFormat = 1;
    id.readResultValueStart = 3;
    id.readResultValueLength = 2;
    bool changed = false;

    id.XsetReadResultRawString ("01 02 03 04", changed);
    EXPECT_EQ (id.readResultValueStart, 3);

    id.XsetReadResultRawString ("01 02 03", changed);
    EXPECT_TRUE (changed);
    EXPECT_EQ (id.readResultValueStart, -1);
    EXPECT_EQ (id.readResultValueLength, -1);
}
