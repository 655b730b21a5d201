#include <gtest/gtest.h>

#include "foundation/XAttributeReader.h"
#include "foundation/XUtility.h"

#include <iterator>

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

TEST (XAttributeReader, OneWalkFollowsTheSameRulesAsSingleLookUps)
{
    for (const auto& c : C_readCases)
    {
        const auto element = juce::parseXML (c.element);
        ASSERT_NE (element, nullptr) << c.element;

        const char* const names[] = { "A" };
        const juce::String* found[1];
        XAttributeReader::XfindTexts (*element, names, 1, found);

        EXPECT_EQ (XAttributeReader::XintOf (found[0], -7), c.number) << c.element;
        EXPECT_EQ (XAttributeReader::XflagOf (found[0]), c.flag) << c.element;
        EXPECT_EQ (XAttributeReader::XtextOf (found[0]), juce::String (c.text)) << c.element;
    }
}

TEST (XAttributeReader, OneWalkFindsEachNameOnlyByItsWholeSpelling)
{
    // Names sharing a first letter or a prefix, a non-ASCII name, a repeat and a stranger.
    const auto element = juce::parseXML ("<E P0X=\"1\" P=\"2\" P0=\"3\" X=\"4\" P0Y=\"5\" P=\"7\"/>");
    ASSERT_NE (element, nullptr);

    const juce::String accented = juce::String::fromUTF8 ("\xc3\xa9T");
    element->setAttribute (juce::Identifier (accented), 6);
    const char* const names[] = { "P", "P0", "P0X", "P0Y", "P1X", accented.toRawUTF8(), "e" };
    const int expected[] = { 2, 3, 1, 5, -1, 6, -1 };
    constexpr int count = (int) std::size (names);
    const juce::String* found[count];

    XAttributeReader::XfindTexts (*element, names, count, found);

    for (int i = 0; i < count; ++i)
        EXPECT_EQ (XAttributeReader::XintOf (found[i], -1), expected[i]) << names[i];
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
