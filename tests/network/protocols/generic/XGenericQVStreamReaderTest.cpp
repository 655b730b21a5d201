#include <gtest/gtest.h>

#include "network/protocols/generic/XGenericQVStreamReader.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

#include <vector>

namespace
{
    struct Delivered
    {
        int value;
        juce::uint8 key3;
        juce::String key0;
    };

    std::vector<Delivered> xread (const std::vector<int>& frame, bool* qualifies = nullptr)
    {
        XDSPGenericParameterID parameter;
        parameter.XaddKeyAttr (static_cast<const juce::uint8*> (nullptr), 0u);   // the binary key the stream fills
        parameter.XaddKeyAttr ((juce::uint8) 0);
        parameter.XaddKeyAttr ((juce::uint8) 0);
        parameter.XaddKeyAttr ((juce::uint8) 0);

        std::vector<juce::uint8> bytes (frame.begin(), frame.end());
        std::vector<Delivered> out;
        const bool ok = XGenericQVStreamReader::XreadFrame (bytes.data(), (int) bytes.size(), parameter,
            [&] (XDSPGenericParameterID& p, juce::var& value)
            {
                out.push_back ({ (int) value, p.XgetKeyAttrData (3)[0],
                                 juce::String::toHexString (p.XgetKeyAttrData (0), (int) p.XgetKeyAttrLength (0)) });
            });

        if (qualifies != nullptr)
            *qualifies = ok;

        return out;
    }
}

TEST (GenericQVStream, ValuesKeysAndDeliveries)
{
    // Key bytes 3 (four bytes), key 3 through command 9, value 98 as two base-96 digits, deliver.
    const auto delivered = xread ({ 1, 0, 0, 3, 0xA, 0xB, 0xC, 0xD, 9, 0x25, 17, 0x21, 0x22, 31, 8, 31, 31, 2, 31 });
    ASSERT_EQ (delivered.size(), 2u);   // 8 skips the 31 after it; nothing after the 2 is read
    EXPECT_EQ (delivered[0].value, 98);
    EXPECT_EQ (delivered[0].key3, 5);
    EXPECT_EQ (delivered[0].key0, "0a 0b 0c 0d");
    EXPECT_EQ (delivered[1].value, 98);   // the value stays from one delivery to the next
}

TEST (GenericQVStream, FramesThatDoNotQualifyOrRunPastTheirEnd)
{
    struct Row { const char* name; std::vector<int> frame; bool qualifies; size_t deliveries; };

    const Row rows[] =
    {
        { "empty", {}, false, 0 },
        { "too short", { 1, 0, 0 }, false, 0 },
        { "wrong first byte", { 0, 0, 0, 31 }, false, 0 },
        { "key bytes past the end", { 1, 0, 0, 7, 1, 2, 31 }, true, 0 },
        { "digits past the end", { 1, 0, 0, 24, 0x21, 0x21 }, true, 0 },
        { "one-byte key at the end", { 1, 0, 0, 31, 9 }, true, 1 },
        { "skip at the end", { 1, 0, 0, 8 }, true, 0 },
        { "nine digits wrap", { 1, 0, 0, 24, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 31 }, true, 1 },
    };

    for (const auto& row : rows)
    {
        bool qualifies = false;
        EXPECT_EQ (xread (row.frame, &qualifies).size(), row.deliveries) << row.name;
        EXPECT_EQ (qualifies, row.qualifies) << row.name;
    }
}
