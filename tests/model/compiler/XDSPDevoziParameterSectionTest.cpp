#include <gtest/gtest.h>

#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/support/XLogCapture.h"

using HVTest::XLogCapture;

namespace
{
    XDSPDevoziNetlist::Ptr xmakeImage (juce::uint32 cores = 1)
    {
        XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
        image->XinitializeNetlistHeader (77, cores);
        return image;
    }

    std::string xsection (const XDSPDevoziNetlist& image)
    {
        return std::string (reinterpret_cast<const char*> (image.parameterSection), image.parameterWritePosition);
    }

    // Every compile writes such records by the hundred: said at DEBUG, not as an error.
    const juce::String C_warning ("*DEBUG  * XUtility::XaddNextStringSegmentToBuffer: Detected writing non CTL and D_B target as string");
}

TEST (DevoziParameterSection, TextRecordsAreSeparatedBySemicolonAndEndWithCr)
{
    auto image = xmakeImage();

    ASSERT_TRUE (image->XwriteParameterTarget ("/CTL/1", "5"));
    EXPECT_EQ (xsection (*image), std::string ("/CTL/1:5\0\r", 10));
    EXPECT_EQ (image->netlistSize, 8192u + 24586u);

    ASSERT_TRUE (image->XwriteParameterTarget ("/CTL/2", "7"));
    EXPECT_EQ (image->parameterWritePosition, 20u);
    EXPECT_EQ (xsection (*image), std::string ("/CTL/1:5\0;/CTL/2:7\0\r", 20));

    ASSERT_TRUE (image->XwriteParameterTarget ("/D_B/3", ""));
    EXPECT_EQ (xsection (*image).substr (20), std::string ("/D_B/3:\0\r", 9));
    EXPECT_EQ (image->netlistSize, 8192u + 24576u + 29u);
}

TEST (DevoziParameterSection, ARecordEndingAtTheLastByteFitsOneMoreDoesNot)
{
    auto fits = xmakeImage();
    EXPECT_EQ (fits->XgetParameterSectionCapacity(), 1048576u);
    ASSERT_TRUE (fits->XwriteParameterTarget ("/CTL/1", juce::String::repeatedString ("a", 1048567)));
    EXPECT_EQ (fits->parameterWritePosition, 1048576u);
    EXPECT_EQ (fits->netlistSize, fits->bufferSize);
    EXPECT_FALSE (fits->XwriteParameterTarget ("/CTL/2", ""));

    auto tooLong = xmakeImage();
    EXPECT_FALSE (tooLong->XwriteParameterTarget ("/CTL/1", juce::String::repeatedString ("a", 1048568)));
    EXPECT_EQ (tooLong->parameterWritePosition, 0u);
    EXPECT_EQ (tooLong->parameterSection[0], 0xFF);

    XDSPDevoziNetlist::Ptr uninitialised (new XDSPDevoziNetlist());
    EXPECT_FALSE (uninitialised->XwriteParameterTarget ("/CTL/1", "5"));
}

TEST (DevoziParameterSection, TargetKindsAndValuesThatWouldBreakRecords)
{
    struct Case { const char* target; const char* value; bool written; bool warned; };
    const Case cases[] =
    {
        { "/D_B/1", "x", true, false },
        { "/CTL/1", "a;b\rc", true, false },    // text records run to their zero byte
        { "/DEV/1", "12", true, true },
        { "/DEV/1", "1;/CTL/9:0", false, false },
        { "/DEV/1", "1\r", false, false },
    };

    for (const auto& c : cases)
    {
        XLogCapture log;
        auto image = xmakeImage();
        EXPECT_EQ (image->XwriteParameterTarget (c.target, c.value), c.written) << c.target << " " << c.value;
        EXPECT_EQ (log.XcontainsLine (C_warning), c.warned) << c.target;
        EXPECT_EQ (image->parameterWritePosition > 0, c.written);

        if (! c.written)
            EXPECT_TRUE (log.XcontainsLine ("XDSPDevoziNetlist->XwriteParameterTarget: Value would end its record early"));
    }
}

TEST (DevoziParameterSection, NetworkLogicEntriesAreBigEndianAndBounded)
{
    XLogCapture log;
    auto image = xmakeImage();
    image->XsetNetworkLogicConfig (63, 0x0102030405060708ull, -2);

    const juce::uint8 expected[] = { 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 0xFF, 0xFF, 0xFE };
    EXPECT_EQ (std::memcmp (image->XgetNetworkLogicTable() + 756, expected, 12), 0);
    EXPECT_EQ (image->XgetNetworkLogicTable()[755], 0);
    EXPECT_EQ (image->XgetNetworkVoltageTable()[0], 0);

    image->XsetNetworkLogicConfig (64, 1, 1);
    image->XsetNetworkLogicConfig (-1, 1, 1);
    EXPECT_TRUE (log.XcontainsLine ("XDSPDevoziNetlist->XsetNetworkLogicConfig: Invalid Index : 64"));
    EXPECT_TRUE (log.XcontainsLine ("XDSPDevoziNetlist->XsetNetworkLogicConfig: Invalid Index : -1"));
    EXPECT_EQ (image->XgetNetworkVoltageTable()[0], 0);
}

TEST (DevoziParameterSection, CardTypesAreLittleEndianWhateverTheHost)
{
    auto image = xmakeImage();
    image->cardCount = 2;
    image->XsetCardType (0, 65527);
    image->XsetCardType (1, XDSPDevoziNetlist::C_emptyCardSlot);

    const juce::uint8 expected[] = { 0xF7, 0xFF, 0x00, 0x00, 0x7F, 0x96, 0x98, 0x00 };
    EXPECT_EQ (std::memcmp (image->XgetCardTypeBytes(), expected, 8), 0);
    EXPECT_EQ (image->XgetCardType (1), 9999999u);
    EXPECT_EQ (image->XgetCardType (24), 0u);
}

TEST (DevoziParameterSection, ReinitialisingEmptiesTheSectionAndCardsButKeepsTheDeviceTables)
{
    auto image = xmakeImage (2);
    image->XwriteParameterTarget ("/CTL/1", "5");
    image->cardCount = 1;
    image->XsetCardType (0, 65527);
    image->XsetNetworkLogicConfig (0, 9, 9);
    std::memcpy (image->XcreateGenericProtocolBuffer (3), "abc", 3);
    image->XsetLuaDriverList ("drivers");

    image->XinitializeNetlistHeader (77, 2);

    EXPECT_EQ (image->parameterWritePosition, 0u);
    EXPECT_EQ (image->netlistSize, 16384u + 24576u);
    EXPECT_EQ (image->cardCount, 0u);
    EXPECT_EQ (image->XgetCardType (0), 0u);
    EXPECT_EQ (image->XgetNetworkLogicTable()[7], 9);
    EXPECT_EQ (image->genericProtocolBufferSize, 3u);
    EXPECT_EQ (std::memcmp (image->genericProtocolBuffer.get(), "abc", 3), 0);
    EXPECT_EQ (image->luaDriverList, "drivers");
    EXPECT_EQ (image->networkLogicLength, 768u);
}
