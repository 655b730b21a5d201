#include <gtest/gtest.h>

#include "foundation/XOem.h"
#include "foundation/XVersion.h"
#include "foundation/XXMLUtility.h"
#include "support/TestEnvironment.h"

namespace
{
    struct BrandScope
    {
        explicit BrandScope (QueltaOemID brand) : saved (XOem::C_CurrentOEM) { XOem::C_CurrentOEM = brand; }
        ~BrandScope() { XOem::C_CurrentOEM = saved; }
        QueltaOemID saved;
    };

    /** The brand the header reader finds in a stored file with the given header attributes. */
    QueltaOemID xbrandOfStoredHeader (const juce::String& headerAttributes)
    {
        auto file = HVTest::XmakeScratchFolder ("oem").getChildFile ("stored.xml");
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE=\"4\" "
                              + headerAttributes + "></QUELTA_HEADER>\n</QUELTA>");
        juce::String application, version;
        auto brand = QueltaOemIDQuelta;
        XXMLUtility::XretrieverQueltaXMLType (file, application, version, brand);
        return brand;
    }
}

TEST (BrandTables, EveryBrandWrittenIntoAHeaderReadsBack)
{
    for (int b = 0; b < XOem::C_numBrands; ++b)
    {
        BrandScope brand ((QueltaOemID) b);
        juce::MemoryOutputStream header;
        ASSERT_TRUE (XXMLUtility::XwriteXMLHeader (&header, QueltaXMLTypeProject));
        const auto attributes = header.toString().fromFirstOccurrenceOf ("XML_TYPE=\"4\" ", false, false)
                                                 .upToFirstOccurrenceOf ("></QUELTA_HEADER>", false, false);
        EXPECT_EQ (xbrandOfStoredHeader (attributes), b) << attributes;
    }
}

TEST (BrandTables, OlderFilesNamingTheirBrandReadAsThatBrand)
{
    // Older files carry the brand's name instead of its number; a name given twice in the table
    // would send every file of the second brand to the first.
    for (int b = 0; b < XOem::C_numBrands; ++b)
        if (XOem::C_oemName[b].isNotEmpty())
            EXPECT_EQ (xbrandOfStoredHeader ("XML_OEM=\"" + XOem::C_oemName[b] + "\" XML_OEM_ID=\"0\""), b)
                << XOem::C_oemName[b];

    // This build's brand has no name an older file could carry: only its number finds it.
    EXPECT_EQ (xbrandOfStoredHeader ("XML_OEM=\"\" XML_OEM_ID=\"8\""), QueltaOemIDHalvern);

    // A number no brand has is read as it stands (callers refuse it), without undefined behaviour.
    const auto unknown = xbrandOfStoredHeader ("XML_OEM_ID=\"1000\"");
    EXPECT_EQ ((int) unknown, 1000);
    EXPECT_FALSE (XOem::XisValidBrand (unknown));
}

TEST (BrandTables, TheBuildsBrandIsNamedLikeItsWindow)
{
    EXPECT_EQ (XOem::C_oemLiteral[XVersion::C_buildBrand], XVersion::C_windowTitle);
}

TEST (BrandTables, HelpDocumentAddressPerBrand)
{
    const juce::String maker ("https://download.quelta.com/designer/QueltaDesignerHelp/");

    const std::pair<QueltaOemID, juce::String> cases[] =
    {
        { QueltaOemIDQuelta,   maker + "DevoziHelp/DevoziHelp.pdf" },
        { QueltaOemIDDremont,  "https://www.tidewell.com/f/5009/tidewell-designer-user-guide.pdf" },
        { QueltaOemIDKestrin,  maker + "DevoziHelp.pdf" },
        { QueltaOemIDRuvo,     maker + "DevoziHelp.pdf" },
        { QueltaOemIDOstrell,  maker + "DevoziHelp.pdf" },
        { QueltaOemIDTelmarid, maker + "DevoziHelp.pdf" },
        { QueltaOemIDZorvik,   maker + "DevoziHelp.pdf" },
        { QueltaOemIDQChina,   maker + "DevoziHelp/DevoziHelp.pdf" },
        { QueltaOemIDHalvern,  {} },                // this build's brand has no help document
        { (QueltaOemID) 42,    maker + "DevoziHelp/DevoziHelp.pdf" },   // an unknown brand reads as brand 0
    };

    for (const auto& [b, expected] : cases)
    {
        BrandScope brand (b);

        // Languages outside the table read English; every language has the same document.
        for (int language = -1; language <= XOem::C_numLanguages; ++language)
            EXPECT_EQ (XOem::XgetHelpDocumentAddress (language), expected) << (int) b << " language " << language;
    }
}

TEST (BrandTables, EveryBrandsRowHoldsItsNameApplicationSubmenuAndLogo)
{
    struct Row { QueltaOemID brand; const char* name; const char* application; const char* submenu; const char* logo; };
    const Row rows[] =
    {
        { QueltaOemIDQuelta,   "Quelta",   "Quelta Dadazadu",         "Virentol / Ordel / Vosk",         "LogoWhiteOnBlack_png" },
        { QueltaOemIDDremont,  "Dremont",  "Tidewell Dadazadu II",    "TW Device USB Firmware Recovery", "DremontLogo_png" },
        { QueltaOemIDKestrin,  "Kestrin",  "Kestrin Dadazadu",        "Device USB Firmware Recovery",    "" },
        { QueltaOemIDRuvo,     "Ruvo",     "Brevo Dadazadu",          "Device USB Firmware Recovery",    "" },
        { QueltaOemIDOstrell,  "Ostrell",  "Nimbra Dadazadu",         "Device USB Firmware Recovery",    "" },
        { QueltaOemIDTelmarid, "Telmarid", "Telmarid Dadazadu",       "Device USB Firmware Recovery",    "" },
        { QueltaOemIDZorvik,   "Zorvik",   "Zorvik Vevidez",          "Device USB Firmware Recovery",    "" },
        { QueltaOemIDQChina,   "QChina",   "Quelta Dadazadu (China)", "Virentol / Ordel / Vosk",         "LogoWhiteOnBlack_png" },
        { QueltaOemIDHalvern,  "",         "Halvern Vevidez",         "",                                "" },
    };
    static_assert (std::size (rows) == XOem::C_numBrands);

    for (const auto& row : rows)
    {
        SCOPED_TRACE ((int) row.brand);
        EXPECT_EQ (XOem::C_oemName[row.brand], juce::String (row.name));
        EXPECT_EQ (XOem::C_oemLiteral[row.brand], juce::String::fromUTF8 (row.application));
        EXPECT_EQ (XOem::C_oemLabel[row.brand], juce::String (row.submenu));
        EXPECT_EQ (XOem::C_oemImageName[row.brand], juce::String (row.logo));
    }
}
