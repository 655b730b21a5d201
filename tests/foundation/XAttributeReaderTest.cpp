#include <gtest/gtest.h>

#include "foundation/XAttributeReader.h"
#include "foundation/XUtility.h"

namespace
{
    struct ReadCase
    {
        const char* element;
        int number;     // XreadInt (element, "A", -7)
        bool flag;      // XreadFlag (element, "A")
        const char* text;
    };

    // What our files hold, and what damaged or foreign files may hold instead.
    const ReadCase C_readCases[] =
    {
        { "<E/>",                      -7, false, "" },        // absent: the fallback, false, empty
        { "<E A=\"\"/>",                 0, false, "" },        // present but empty is not absent
        { "<E A=\"12\"/>",              12, false, "12" },
        { "<E A=\"12abc\"/>",           12, false, "12abc" },   // atoi: the leading digits count
        { "<E A=\" -4\"/>",             -4, false, " -4" },
        { "<E A=\"abc\"/>",              0, false, "abc" },
        { "<E A=\"TRUE\"/>",             0, true,  "TRUE" },
        { "<E A=\"true\"/>",             0, false, "true" },    // only our own spelling sets a flag
        { "<E A=\"TRUE \"/>",            0, false, "TRUE " },
        { "<E A=\"1\"/>",                1, false, "1" },
        { "<E A=\"3\" A=\"TRUE\"/>",     3, false, "3" },       // a repeated name: the first counts
        { "<E a=\"5\"/>",               -7, false, "" },        // names match exactly
    };
}

TEST (XAttributeReader, ReadsNumbersFlagsAndTextsByOneSetOfRules)
{
    for (const auto& c : C_readCases)
    {
        const auto element = juce::parseXML (c.element);
        ASSERT_NE (element, nullptr) << c.element;

        EXPECT_EQ (XAttributeReader::XreadInt (*element, "A", -7), c.number) << c.element;
        EXPECT_EQ (XAttributeReader::XreadFlag (*element, "A"), c.flag) << c.element;
        EXPECT_EQ (XAttributeReader::XreadText (*element, "A"), juce::String (c.text)) << c.element;
    }
}

TEST (XUtilityBlankText, OnlyWhiteSpaceCountsAsBlank)
{
    const std::pair<const char*, bool> cases[] =
    {
        { "", true }, { " ", true }, { " \t\r\n ", true },
        { "a", false }, { " a ", false }, { "\t.\t", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XUtility::XisBlankText (juce::String (c.first)), c.second) << '"' << c.first << '"';
}
