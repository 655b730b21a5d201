#pragma once

#include <juce_core/juce_core.h>

/** The brand (edition) number that indexes the brand tables. */
enum QueltaOemID : int
{
    QueltaOemIDQuelta = 0,
    QueltaOemIDDremont = 1,
    QueltaOemIDKestrin = 2,
    QueltaOemIDRuvo = 3,
    QueltaOemIDOstrell = 4,
    QueltaOemIDTelmarid = 5,
    QueltaOemIDZorvik = 6,
    QueltaOemIDQChina = 7,
    QueltaOemIDHalvern = 8
};

/**
    The brand tables: everything that differs between the editions this program is sold as
    (identifier, application name, firmware submenu title, logo, help document), one row per
    brand, read at the build's brand C_CurrentOEM.

    The tables are constant; C_CurrentOEM is set once at start-up on the message thread, before
    any file is written, and only read afterwards.
*/
class XOem
{
public:
    static constexpr int C_numBrands = 9;
    static constexpr int C_numLanguages = 7;

    /** The build's brand; 0 until the start-up selects it. */
    static QueltaOemID C_CurrentOEM;

    static const juce::String C_oemName[C_numBrands];
    static const juce::String C_oemLiteral[C_numBrands];
    static const juce::String C_oemLabel[C_numBrands];
    static const juce::String C_oemImageName[C_numBrands];
    static const juce::String C_oemHelpURLDirectoryName[C_numBrands];
    static const juce::String C_oemHelpFileLocalName[C_numBrands][C_numLanguages];

    /** The address of the current brand's help document in the given language (0 to 6; any other
        value reads English), blanks written as "%20". Empty for a brand without help. */
    static juce::String XgetHelpDocumentAddress (int language);

    /** True for a valid brand number. */
    static bool XisValidBrand (int brand) noexcept { return brand >= 0 && brand < C_numBrands; }

private:
    XOem() = delete;
};
