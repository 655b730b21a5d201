#include "XDefinitionTestSupport.h"

#include "model/definitions/XCardBasedDeviceDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "foundation/XOem.h"
#include "foundation/XVersion.h"

using namespace HVTest;

namespace
{
    struct IDCase
    {
        const char* attributes;
        unsigned int expected;
    };
}

//==============================================================================
TEST (XObjectDefinitionAttributes, TheIDReadsByTheDecimalRuleAndZeroRefuses)
{
    const IDCase cases[] =
    {
        { R"(ID="42")", 42u },
        { R"(ID="  42abc")", 42u },
        { R"(ID="+7")", 7u },
        { R"(ID="-1")", 4294967295u },
        { R"(ID="4294967295")", 4294967295u },
        { R"(ID="0")", 0u },
        { R"(ID="")", 0u },
        { R"(ID="abc")", 0u },
        { "", 0u },
    };

    for (auto& c : cases)
    {
        XLogCapture log ("definition-id");
        unsigned int id = 99;
        auto definition = XloadDefinition<XManufacturerDefinition> (juce::String ("<DEFINITION ") + c.attributes
                                                                     + R"( NAME="N" MANUFACTURER="M"/>)", &id);
        EXPECT_EQ (id, c.expected) << c.attributes;
        EXPECT_EQ (definition->definitionID, c.expected) << c.attributes;

        if (c.expected == 0)
        {
            EXPECT_TRUE (log.XcontainsLine ("XObjectDeifnition->XloadXML: Cannot find definition ID. Definition Skipped!"));
            EXPECT_TRUE (definition->name.isEmpty()) << "nothing else is read from a refused element";
            EXPECT_TRUE (definition->manufacturer.isEmpty());
        }
        else
        {
            EXPECT_EQ (definition->name, "N");
            EXPECT_EQ (definition->manufacturer, "M");
        }
    }
}

TEST (XObjectDefinitionAttributes, ANullElementIsRefusedWithItsLine)
{
    XLogCapture log ("definition-null");
    XDragableDefinition definition;
    EXPECT_EQ (definition.XloadXML (nullptr), 0u);
    EXPECT_TRUE (log.XcontainsLine ("XObjectDeifnition->XloadXML: XML element is null. Definition Skipped!"));
}

TEST (XObjectDefinitionAttributes, FlagsAreTrueOnlyForUpperCaseTRUE)
{
    for (auto* text : { "true", "True", "TRUE ", "1", "YES", "" })
    {
        auto definition = XloadDefinition<XDragableDefinition> (juce::String (R"(<DEFINITION ID="5" HIDDEN=")") + text
                                                                + R"(" LIMITED_OBJ=")" + text + R"("/>)");
        EXPECT_FALSE (definition->hidden) << text;
        EXPECT_FALSE (definition->limitedToContainer) << text;
    }

    auto hidden = XloadDefinition<XDragableDefinition> (R"(<DEFINITION ID="5" HIDDEN="TRUE" LIMITED_OBJ="TRUE" TOTAL_LIMIT="1"/>)");
    EXPECT_TRUE (hidden->hidden);
    EXPECT_TRUE (hidden->limitedToContainer);
    EXPECT_EQ (hidden->totalLimit, 1);
}

TEST (XObjectDefinitionAttributes, TheFirstOfARepeatedAttributeCountsAndTextsStayUntrimmed)
{
    auto definition = XloadDefinition<XDragableDefinition> (
        R"(<DEFINITION ID="5" NAME="First" NAME="Second" DESC="  spaced  " CAT1="SIGNALS" CAT2="X" DISPLAY_ORDER="12x" IMAGE="a_png"/>)");
    EXPECT_EQ (definition->name, "First");
    EXPECT_EQ (definition->description, "  spaced  ");
    EXPECT_EQ (definition->category1, "SIGNALS");
    EXPECT_EQ (definition->displayOrder, 12);
    EXPECT_EQ (definition->image, "a_png");
}

TEST (XObjectDefinitionAttributes, AnAbsentAttributeResetsItsFieldOnALaterLoad)
{
    XDragableDefinition definition;
    auto first = Xelement (R"(<DEFINITION ID="5" NAME="A" IMAGE="i" DISPLAY_ORDER="3" MANUFACTURER="M"/>)");
    auto second = Xelement (R"(<DEFINITION ID="6"/>)");
    ASSERT_EQ (definition.XloadXML (first.get()), 5u);
    ASSERT_EQ (definition.XloadXML (second.get()), 6u);
    EXPECT_TRUE (definition.name.isEmpty());
    EXPECT_TRUE (definition.image.isEmpty());
    EXPECT_TRUE (definition.manufacturer.isEmpty());
    EXPECT_EQ (definition.displayOrder, 0);
}

TEST (XObjectDefinitionAttributes, HexadecimalModelIDsAndLists)
{
    struct HexCase { const char* text; int expected; };
    const HexCase hexCases[] = { { "0x2020", 0x2020 }, { "2020", 0x2020 }, { "0X2020", 0x2020 },
                                 { "0x202A", 0x202a }, { "0x202a", 0x202a }, { "1234", 0x1234 },
                                 { "0x12345", 0x2345 }, { "zz", 0 }, { "", 0 } };

    for (auto& c : hexCases)
    {
        auto element = Xelement (juce::String (R"(<E BOOT_ID=")") + c.text + R"("/>)");
        EXPECT_EQ ((int) XObjectDefinition::XreadHex16 (*element, "BOOT_ID"), c.expected) << c.text;
    }

    EXPECT_EQ (XObjectDefinition::XsplitList ("0 1 "), juce::StringArray ({ "0", "1", "" }));
    EXPECT_EQ (XObjectDefinition::XsplitList ("1  2"), juce::StringArray ({ "1", "", "2" }));
    EXPECT_EQ (XObjectDefinition::XsplitList ("1\n2\t3\r4"), juce::StringArray ({ "1", "2", "3", "4" }));
    EXPECT_TRUE (XObjectDefinition::XsplitList ({}).isEmpty());
    EXPECT_EQ (XCardBasedDeviceDefinition::XsplitCardList (R"(A "B C" D)"), juce::StringArray ({ "A", "\"B C\"", "D" }));
}

//==============================================================================
TEST (XObjectDefinitionWriter, WritesTheManufacturerLevelInOrderAndEscaped)
{
    auto definition = XloadDefinition<XDragableDefinition> (
        R"(<DEFINITION ID="-1" NAME="Amp &quot;A&quot; &amp; B" DESC="d" CAT1="c1" CAT2="c2" MANUFACTURER="Mk" OEM="Quelta" REGION="All"
                       HIDDEN="TRUE" IMAGE="img" DISPLAY_ORDER="4"/>)");

    juce::MemoryOutputStream stream;
    ASSERT_TRUE (definition->XupdateXML (&stream));
    EXPECT_EQ (XwrittenBytes (stream),
               R"( ID="4294967295" NAME="Amp &quot;A&quot; &amp; B" DESC="d" CAT1="c1" CAT2="c2" MANUFACTURER="Mk" OEM="Quelta" REGION="All")");

    // Read back: the texts are the same, HIDDEN and the presentation fields are not carried.
    auto back = XloadDefinition<XDragableDefinition> ("<DEFINITION" + juce::String (XwrittenBytes (stream)) + "/>");
    EXPECT_EQ (back->definitionID, 4294967295u);
    EXPECT_EQ (back->name, definition->name);
    EXPECT_FALSE (back->hidden);
    EXPECT_TRUE (back->image.isEmpty());
}

TEST (XObjectDefinitionWriter, StopsAtTheFirstFailedWrite)
{
    auto definition = XloadDefinition<XManufacturerDefinition> (R"(<DEFINITION ID="7" NAME="N"/>)");
    XFailingOutputStream stream (2);
    EXPECT_FALSE (definition->XupdateXML (&stream));
    EXPECT_EQ (stream.attempts, 3);
    EXPECT_EQ (stream.XgetWritten(), R"( ID="7" NAME="N")");
}

TEST (XObjectDefinitionCopy, CloningCopiesIdentityAndMakerButNotPresentation)
{
    auto source = XloadDefinition<XCardBasedDeviceDefinition> (
        R"(<DEFINITION ID="9" NAME="S" CAT1="A" MANUFACTURER="M" OEM="O" REGION="R" IMAGE="src" DISPLAY_ORDER="5" BOOT_ID="0x5021"/>)");
    auto target = XloadDefinition<XCardBasedDeviceDefinition> (R"(<DEFINITION ID="1" IMAGE="tgt" DISPLAY_ORDER="8" LIMITED_OBJ="TRUE"/>)");

    source->XcloneObject (target.get());
    EXPECT_EQ (target->definitionID, 9u);
    EXPECT_EQ (target->name, "S");
    EXPECT_EQ (target->manufacturer, "M");
    EXPECT_EQ (target->regions, "R");
    EXPECT_EQ ((int) target->modelID, 0x5021);
    EXPECT_EQ (target->image, "tgt");
    EXPECT_EQ (target->displayOrder, 8);
    EXPECT_TRUE (target->limitedToContainer);

    // A root-level target takes the root fields only; a null target is ignored.
    XObjectDefinition plain;
    source->XcloneObject (&plain);
    EXPECT_EQ (plain.name, "S");
    source->XcloneObject (nullptr);
}

TEST (XObjectDefinitionCopy, LuaDriverDefaults)
{
    XManufacturerDefinition definition;
    definition.hidden = true;
    definition.XinitDefinitionForLuaDriver();
    EXPECT_EQ (definition.category1, "Custom Defined");
    EXPECT_EQ (definition.category2, "Others");
    EXPECT_FALSE (definition.hidden);
    EXPECT_EQ (definition.manufacturer, "User Defined");
}

//==============================================================================
TEST (XObjectDefinitionPalette, VisibilityFollowsHiddenCategoriesRegionAndBrand)
{
    auto make = [] (const juce::String& attributes)
    {
        return XloadDefinition<XManufacturerDefinition> ("<DEFINITION ID=\"1\" " + attributes + "/>");
    };

    EXPECT_TRUE (make ("")->XisOfferedByPalette (1, "Quelta", false));
    EXPECT_FALSE (make (R"(HIDDEN="TRUE")")->XisOfferedByPalette (0, "Quelta", true));
    EXPECT_FALSE (make (R"(CAT2="HIDDEN")")->XisOfferedByPalette (0, "Quelta", true));
    EXPECT_FALSE (make (R"(CAT1="SUPER_USER")")->XisOfferedByPalette (0, "Quelta", false));
    EXPECT_TRUE (make (R"(CAT1="SUPER_USER")")->XisOfferedByPalette (0, "Quelta", true));

    // Only an empty text or "All" means every region, and only empty or "OEM_ALL" every brand.
    EXPECT_TRUE (make (R"(REGION="All")")->XisOfferedByPalette (2, "Quelta", false));
    EXPECT_TRUE (make (R"(REGION="Europe China")")->XisOfferedByPalette (6, "Quelta", false));
    EXPECT_FALSE (make (R"(REGION="Europe")")->XisOfferedByPalette (6, "Quelta", false));
    EXPECT_TRUE (make (R"(REGION="Europe")")->XisOfferedByPalette (0, "Quelta", false)) << "region 0 ignores the list";
    EXPECT_FALSE (make (R"(OEM="ALL")")->XisOfferedByPalette (0, "Quelta", false));
    EXPECT_TRUE (make (R"(OEM="OEM_ALL")")->XisOfferedByPalette (0, "Quelta", false));
    EXPECT_TRUE (make (R"(OEM="Dremont Quelta")")->XisOfferedByPalette (0, "Quelta", false));
    EXPECT_TRUE (make (R"(OEM="Dremont" REGION="Europe")")->XisOfferedByPalette (6, "Quelta", true)) << "super user";
}

// This build's brand identifier is empty, and an empty text is contained in every list: its palette
// offers every brand's definitions in the top-level lists, while the single-category lists, which
// ask for the list to be the brand itself, offer only definitions without a brand list.
TEST (XObjectDefinitionPalette, ThisBuildsEmptyBrandIsInEveryBrandListButEqualsNoneOfThem)
{
    const auto brand = XOem::C_oemName[XVersion::C_buildBrand];
    ASSERT_TRUE (brand.isEmpty());

    struct Case { const char* oem; bool contained; bool equal; };
    const Case cases[] = {
        { "", true, true },
        { "OEM_ALL", true, true },
        { "Dremont", true, false },
        { "Dremont Quelta", true, false },
        { "ALL", true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.oem);
        auto definition = XloadDefinition<XManufacturerDefinition> ("<DEFINITION ID=\"1\" OEM=\"" + juce::String (c.oem) + "\"/>");
        EXPECT_EQ (definition->XisOfferedByPalette (0, brand, false), c.contained);
        EXPECT_EQ (definition->XisOfferedInRegionAndBrand (0, brand, XManufacturerDefinition::XBrandMatch::contained), c.contained);
        EXPECT_EQ (definition->XisOfferedInRegionAndBrand (0, brand, XManufacturerDefinition::XBrandMatch::equal), c.equal);
    }

    // The region still filters, and hidden stays hidden, at this brand too.
    EXPECT_FALSE (XloadDefinition<XManufacturerDefinition> (R"(<DEFINITION ID="1" OEM="Dremont" REGION="Europe"/>)")->XisOfferedByPalette (6, brand, false));
    EXPECT_FALSE (XloadDefinition<XManufacturerDefinition> (R"(<DEFINITION ID="1" OEM="Dremont" HIDDEN="TRUE"/>)")->XisOfferedByPalette (0, brand, false));
}
