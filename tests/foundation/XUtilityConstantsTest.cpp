#include <gtest/gtest.h>

#include "foundation/XUtility.h"

#include <juce_graphics/juce_graphics.h>

#include <set>

namespace
{
    int xcolourNumber (const juce::String& name)
    {
        for (int row = 0; row < XUtility::C_numColours; ++row)
            if (name == XUtility::C_colourNameString[(size_t) row])
                return XUtility::C_colourID[(size_t) row];

        return 0;
    }

    juce::uint32 xcolourValue (const juce::String& name)
    {
        for (int row = 0; row < XUtility::C_numColours; ++row)
            if (name == XUtility::C_colourNameString[(size_t) row])
                return XUtility::C_colourARGB[(size_t) row];

        return 0;
    }
}

TEST (XUtilityColours, NumbersFollowTheRows)
{
    for (int row = 0; row < XUtility::C_numColours; ++row)
        EXPECT_EQ (XUtility::C_colourID[(size_t) row], row + 1);

    EXPECT_EQ (xcolourNumber ("DEFAULT"), 1);
    EXPECT_EQ (xcolourNumber ("TransparentBlack"), 2);
    EXPECT_EQ (xcolourNumber ("AliceBlue"), 3);
    EXPECT_EQ (xcolourNumber ("DarkGrey"), 27);
    EXPECT_EQ (xcolourNumber ("DarkGreen"), 28);
    EXPECT_EQ (xcolourNumber ("YellowGreen"), 140);

    EXPECT_EQ (XUtility::C_defaultColourName, juce::String (XUtility::C_colourNameString[0]));
    EXPECT_EQ (XUtility::C_transparentColourName, juce::String (XUtility::C_colourNameString[1]));
    EXPECT_EQ (XUtility::C_colourARGB[0], 0xffffffffu);
    EXPECT_EQ (XUtility::C_colourARGB[1], 0xffffffffu);
}

TEST (XUtilityColours, WebColoursAreSortedAsIfSpelledGray)
{
    std::set<juce::String> seen;
    juce::String previous;

    for (int row = 2; row < XUtility::C_numColours; ++row)
    {
        const juce::String name (XUtility::C_colourNameString[(size_t) row]);
        EXPECT_FALSE (name.containsIgnoreCase ("gray")) << name;
        EXPECT_TRUE (seen.insert (name.toLowerCase()).second) << "duplicate " << name;

        const auto sortKey = name.replace ("Grey", "Gray").toLowerCase();
        EXPECT_LT (previous, sortKey) << name;
        previous = sortKey;
    }

    EXPECT_EQ (xcolourNumber ("Grey") + 1, xcolourNumber ("Green"));
    EXPECT_EQ (xcolourNumber ("LightGrey") + 1, xcolourNumber ("LightGreen"));
}

TEST (XUtilityColours, ValuesAreTheWebColourValues)
{
    EXPECT_EQ (xcolourValue ("AliceBlue"), 0xfff0f8ffu);
    EXPECT_EQ (xcolourValue ("YellowGreen"), 0xff9acd32u);
    EXPECT_EQ (xcolourValue ("Grey"), 0xff808080u);
    EXPECT_EQ (xcolourValue ("LightGoldenRodYellow"), 0xfffafad2u);
    EXPECT_EQ (xcolourValue ("MediumPurple"), 0xff9370dbu);

    // The web's DarkGrey is lighter than its Grey; the toolkit's own table has a darker one,
    // so it is checked here and left out of the comparison below.
    EXPECT_EQ (xcolourValue ("DarkGrey"), 0xffa9a9a9u);

    for (int row = 2; row < XUtility::C_numColours; ++row)
    {
        const juce::String name (XUtility::C_colourNameString[(size_t) row]);
        EXPECT_EQ (XUtility::C_colourARGB[(size_t) row] >> 24, 0xffu) << name;

        if (name != "DarkGrey")
            EXPECT_EQ (XUtility::C_colourARGB[(size_t) row],
                       juce::Colours::findColourForName (name, juce::Colours::transparentBlack).getARGB()) << name;
    }
}

TEST (XUtilityConstants, FixedTexts)
{
    const std::pair<const juce::String*, const char*> texts[] =
    {
        { &XUtility::C_stringEmpty,                  "" },
        { &XUtility::C_string0,                      "0" },
        { &XUtility::C_string1,                      "1" },
        { &XUtility::C_filterOutIPs[0],              "127.0.0.1" },
        { &XUtility::C_filterOutIPs[1],              "0.0.0.0" },
        { &XUtility::C_validDecimalChar,             "0123456789-" },
        { &XUtility::C_validDoubleChar,              "0123456789.-" },
        { &XUtility::C_decimalChar,                  "." },
        { &XUtility::C_minusSignChar,                "-" },
        { &XUtility::C_validHexChar,                 "0123456789AaBbCcDdEeFf" },
        { &XUtility::C_validMacSeparacter,           ":-" },
        { &XUtility::C_validSimplePasswordCharacter, "0123456789" },
        { &XUtility::C_validDanteDeviceNameChar,     "ABCDEFGHIJKLMONPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789" },
        { &XUtility::C_invalid3rdPartyNameChar,      "=\" " },
        { &XUtility::C_versionSeparatorChar,         " .-_" },
        { &XUtility::C_signatureHashName,            "FILE_HASH" },
        { &XUtility::C_signatureEmptyHash,           "                                " },
        { &XUtility::C_timeFormat,                   "%Y-%m-%d %H:%M:%S" },
        { &XUtility::C_d_bTargetPrefix,              "/D_B" },
        { &XUtility::C_ctlTargetPrefix,              "/CTL" },
        { &XUtility::C_cr,                           "\r" },
        { &XUtility::C_escapedCr,                    "\\r" },
        { &XUtility::C_defaultColourName,            "DEFAULT" },
        { &XUtility::C_transparentColourName,        "TransparentBlack" },
    };

    for (auto& [member, expected] : texts)
        EXPECT_EQ (*member, juce::String (expected)) << expected;

    EXPECT_EQ (XUtility::C_signatureEmptyHash.length(), 32);
    EXPECT_EQ (XUtility::C_escapedCr.length(), 2);
}
