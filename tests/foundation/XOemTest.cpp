#include <gtest/gtest.h>

#include "foundation/XOem.h"

namespace
{
    struct BrandScope
    {
        explicit BrandScope (QueltaOemID brand) : saved (XOem::C_CurrentOEM) { XOem::C_CurrentOEM = brand; }
        ~BrandScope() { XOem::C_CurrentOEM = saved; }
        QueltaOemID saved;
    };
}

TEST (BrandTables, ThisBuildsBrandHasNoIdentifierNoLogoAndNoHelp)
{
    BrandScope brand (QueltaOemIDHalvern);
    EXPECT_TRUE (XOem::C_oemName[8].isEmpty());
    EXPECT_EQ (XOem::C_oemLiteral[8], "Halvern Vevidez");
    EXPECT_TRUE (XOem::C_oemImageName[8].isEmpty());

    for (int language = 0; language < 7; ++language)
        EXPECT_TRUE (XOem::XgetHelpDocumentAddress (language).isEmpty());
}

TEST (BrandTables, MakersBrandHelpAddressInEveryLanguage)
{
    BrandScope brand (QueltaOemIDQuelta);

    for (int language = -1; language <= 7; ++language)
    {
        auto address = XOem::XgetHelpDocumentAddress (language);
        EXPECT_TRUE (address.endsWith ("/designer/QueltaDesignerHelp/DevoziHelp/DevoziHelp.pdf")) << address;
        EXPECT_FALSE (address.containsChar (' '));
    }
}

TEST (BrandTables, SmallBrandsShareTheirSubmenuAndShowNoLogo)
{
    for (int brand = 2; brand <= 6; ++brand)
    {
        EXPECT_EQ (XOem::C_oemLabel[brand], "Device USB Firmware Recovery");
        EXPECT_TRUE (XOem::C_oemImageName[brand].isEmpty());
        EXPECT_EQ (XOem::C_oemHelpFileLocalName[brand][3], "DevoziHelp.pdf");
    }

    EXPECT_EQ (XOem::C_oemName[7], "QChina");
    EXPECT_EQ (XOem::C_oemImageName[7], "LogoWhiteOnBlack_png");
}
