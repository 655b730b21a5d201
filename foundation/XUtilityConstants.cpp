#include "foundation/XUtility.h"

#include <utility>

//==============================================================================
// Constant texts
//==============================================================================

const juce::String XUtility::C_stringEmpty;
const juce::String XUtility::C_string0 { "0" };
const juce::String XUtility::C_string1 { "1" };

const juce::String XUtility::C_filterOutIPs[2] { "127.0.0.1", "0.0.0.0" };

const juce::String XUtility::C_validDecimalChar { "0123456789-" };
const juce::String XUtility::C_validDoubleChar { "0123456789.-" };
const juce::String XUtility::C_decimalChar { "." };
const juce::String XUtility::C_minusSignChar { "-" };
const juce::String XUtility::C_validHexChar { "0123456789AaBbCcDdEeFf" };
const juce::String XUtility::C_validMacSeparacter { ":-" };
const juce::String XUtility::C_validSimplePasswordCharacter { "0123456789" };

// Only the set of characters matters to the name check; the capitals run K, L, M, O, N.
const juce::String XUtility::C_validDanteDeviceNameChar { "ABCDEFGHIJKLMONPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789" };

const juce::String XUtility::C_invalid3rdPartyNameChar { "=\" " };
const juce::String XUtility::C_versionSeparatorChar { " .-_" };
const juce::String XUtility::C_signatureHashName { "FILE_HASH" };
const juce::String XUtility::C_signatureEmptyHash { juce::String::repeatedString (" ", 32) };
const juce::String XUtility::C_timeFormat { "%Y-%m-%d %H:%M:%S" };
const juce::String XUtility::C_d_bTargetPrefix { "/D_B" };
const juce::String XUtility::C_ctlTargetPrefix { "/CTL" };
const juce::String XUtility::C_cr { "\r" };
const juce::String XUtility::C_escapedCr { "\\r" };
const juce::String XUtility::C_defaultColourName { "DEFAULT" };
const juce::String XUtility::C_transparentColourName { "TransparentBlack" };

//==============================================================================
// Colour names
//==============================================================================

namespace
{
    struct XColourRow
    {
        const char* name;
        juce::uint32 argb;
    };

    // One row per colour, so a name can never drift away from its value. The first two rows are
    // the "no colour chosen" entries; both draw as opaque white. The web colours follow in the
    // order their names would have if spelled with "Gray", which keeps the numbers that saved
    // documents refer to.
    constexpr XColourRow C_colourRows[]
    {
        { "DEFAULT",               0xffffffff },
        { "TransparentBlack",      0xffffffff },
        { "AliceBlue",             0xfff0f8ff },
        { "AntiqueWhite",          0xfffaebd7 },
        { "Aqua",                  0xff00ffff },
        { "Aquamarine",            0xff7fffd4 },
        { "Azure",                 0xfff0ffff },
        { "Beige",                 0xfff5f5dc },
        { "Bisque",                0xffffe4c4 },
        { "Black",                 0xff000000 },
        { "BlanchedAlmond",        0xffffebcd },
        { "Blue",                  0xff0000ff },
        { "BlueViolet",            0xff8a2be2 },
        { "Brown",                 0xffa52a2a },
        { "BurlyWood",             0xffdeb887 },
        { "CadetBlue",             0xff5f9ea0 },
        { "Chartreuse",            0xff7fff00 },
        { "Chocolate",             0xffd2691e },
        { "Coral",                 0xffff7f50 },
        { "CornflowerBlue",        0xff6495ed },
        { "Cornsilk",              0xfffff8dc },
        { "Crimson",               0xffdc143c },
        { "Cyan",                  0xff00ffff },
        { "DarkBlue",              0xff00008b },
        { "DarkCyan",              0xff008b8b },
        { "DarkGoldenRod",         0xffb8860b },
        { "DarkGrey",              0xffa9a9a9 },
        { "DarkGreen",             0xff006400 },
        { "DarkKhaki",             0xffbdb76b },
        { "DarkMagenta",           0xff8b008b },
        { "DarkOliveGreen",        0xff556b2f },
        { "DarkOrange",            0xffff8c00 },
        { "DarkOrchid",            0xff9932cc },
        { "DarkRed",               0xff8b0000 },
        { "DarkSalmon",            0xffe9967a },
        { "DarkSeaGreen",          0xff8fbc8f },
        { "DarkSlateBlue",         0xff483d8b },
        { "DarkSlateGrey",         0xff2f4f4f },
        { "DarkTurquoise",         0xff00ced1 },
        { "DarkViolet",            0xff9400d3 },
        { "DeepPink",              0xffff1493 },
        { "DeepSkyBlue",           0xff00bfff },
        { "DimGrey",               0xff696969 },
        { "DodgerBlue",            0xff1e90ff },
        { "FireBrick",             0xffb22222 },
        { "FloralWhite",           0xfffffaf0 },
        { "ForestGreen",           0xff228b22 },
        { "Fuchsia",               0xffff00ff },
        { "Gainsboro",             0xffdcdcdc },
        { "Gold",                  0xffffd700 },
        { "GoldenRod",             0xffdaa520 },
        { "Grey",                  0xff808080 },
        { "Green",                 0xff008000 },
        { "GreenYellow",           0xffadff2f },
        { "HoneyDew",              0xfff0fff0 },
        { "HotPink",               0xffff69b4 },
        { "IndianRed",             0xffcd5c5c },
        { "Indigo",                0xff4b0082 },
        { "Ivory",                 0xfffffff0 },
        { "Khaki",                 0xfff0e68c },
        { "Lavender",              0xffe6e6fa },
        { "LavenderBlush",         0xfffff0f5 },
        { "LawnGreen",             0xff7cfc00 },
        { "LemonChiffon",          0xfffffacd },
        { "LightBlue",             0xffadd8e6 },
        { "LightCoral",            0xfff08080 },
        { "LightCyan",             0xffe0ffff },
        { "LightGoldenRodYellow",  0xfffafad2 },
        { "LightGrey",             0xffd3d3d3 },
        { "LightGreen",            0xff90ee90 },
        { "LightPink",             0xffffb6c1 },
        { "LightSalmon",           0xffffa07a },
        { "LightSeaGreen",         0xff20b2aa },
        { "LightSkyBlue",          0xff87cefa },
        { "LightSlateGrey",        0xff778899 },
        { "LightSteelBlue",        0xffb0c4de },
        { "LightYellow",           0xffffffe0 },
        { "Lime",                  0xff00ff00 },
        { "LimeGreen",             0xff32cd32 },
        { "Linen",                 0xfffaf0e6 },
        { "Magenta",               0xffff00ff },
        { "Maroon",                0xff800000 },
        { "MediumAquaMarine",      0xff66cdaa },
        { "MediumBlue",            0xff0000cd },
        { "MediumOrchid",          0xffba55d3 },
        { "MediumPurple",          0xff9370db },
        { "MediumSeaGreen",        0xff3cb371 },
        { "MediumSlateBlue",       0xff7b68ee },
        { "MediumSpringGreen",     0xff00fa9a },
        { "MediumTurquoise",       0xff48d1cc },
        { "MediumVioletRed",       0xffc71585 },
        { "MidnightBlue",          0xff191970 },
        { "MintCream",             0xfff5fffa },
        { "MistyRose",             0xffffe4e1 },
        { "NavajoWhite",           0xffffdead },
        { "Navy",                  0xff000080 },
        { "OldLace",               0xfffdf5e6 },
        { "Olive",                 0xff808000 },
        { "OliveDrab",             0xff6b8e23 },
        { "Orange",                0xffffa500 },
        { "OrangeRed",             0xffff4500 },
        { "Orchid",                0xffda70d6 },
        { "PaleGoldenRod",         0xffeee8aa },
        { "PaleGreen",             0xff98fb98 },
        { "PaleTurquoise",         0xffafeeee },
        { "PaleVioletRed",         0xffdb7093 },
        { "PapayaWhip",            0xffffefd5 },
        { "PeachPuff",             0xffffdab9 },
        { "Peru",                  0xffcd853f },
        { "Pink",                  0xffffc0cb },
        { "Plum",                  0xffdda0dd },
        { "PowderBlue",            0xffb0e0e6 },
        { "Purple",                0xff800080 },
        { "Red",                   0xffff0000 },
        { "RosyBrown",             0xffbc8f8f },
        { "RoyalBlue",             0xff4169e1 },
        { "SaddleBrown",           0xff8b4513 },
        { "Salmon",                0xfffa8072 },
        { "SandyBrown",            0xfff4a460 },
        { "SeaGreen",              0xff2e8b57 },
        { "SeaShell",              0xfffff5ee },
        { "Sienna",                0xffa0522d },
        { "Silver",                0xffc0c0c0 },
        { "SkyBlue",               0xff87ceeb },
        { "SlateBlue",             0xff6a5acd },
        { "SlateGrey",             0xff708090 },
        { "Snow",                  0xfffffafa },
        { "SpringGreen",           0xff00ff7f },
        { "SteelBlue",             0xff4682b4 },
        { "Tan",                   0xffd2b48c },
        { "Teal",                  0xff008080 },
        { "Thistle",               0xffd8bfd8 },
        { "Tomato",                0xffff6347 },
        { "Turquoise",             0xff40e0d0 },
        { "Violet",                0xffee82ee },
        { "Wheat",                 0xfff5deb3 },
        { "White",                 0xffffffff },
        { "WhiteSmoke",            0xfff5f5f5 },
        { "Yellow",                0xffffff00 },
        { "YellowGreen",           0xff9acd32 },
    };

    static_assert (std::size (C_colourRows) == XUtility::C_numColours, "one row per colour number");

    template <typename Column, typename Getter, size_t... Index>
    constexpr std::array<Column, sizeof... (Index)> xcolumn (Getter getter, std::index_sequence<Index...>)
    {
        return {{ getter ((int) Index)... }};
    }

    constexpr auto C_colourIndices = std::make_index_sequence<(size_t) XUtility::C_numColours>();
}

// Constant-initialised, so other units may read the tables even during their own static set-up.
const std::array<const char*, XUtility::C_numColours> XUtility::C_colourNameString
    = xcolumn<const char*> ([] (int row) constexpr { return C_colourRows[row].name; }, C_colourIndices);

const std::array<int, XUtility::C_numColours> XUtility::C_colourID
    = xcolumn<int> ([] (int row) constexpr { return row + 1; }, C_colourIndices);

const std::array<juce::uint32, XUtility::C_numColours> XUtility::C_colourARGB
    = xcolumn<juce::uint32> ([] (int row) constexpr { return C_colourRows[row].argb; }, C_colourIndices);
