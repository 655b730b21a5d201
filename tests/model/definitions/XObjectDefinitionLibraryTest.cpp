#include "XDefinitionTestSupport.h"

using namespace HVTest;

namespace
{
    /** A definition that counts its destructions, so the tests see who deletes what. */
    struct XCountedDefinition : public XManufacturerDefinition
    {
        ~XCountedDefinition() override    { ++destroyed; }
        static int destroyed;
    };

    int XCountedDefinition::destroyed = 0;

    class XCountingLibrary : public XObjectDefinitionLibrary
    {
    public:
        XCountingLibrary() : XObjectDefinitionLibrary ("XCountingLibrary") {}
        ~XCountingLibrary() override    { XcleanupLibraries(); }

        bool xloadComponentDefinition (juce::XmlElement* element) override
        {
            return xloadDefinitionOfType<XCountedDefinition> (element);
        }
    };

    class XLibraryTest : public ::testing::Test
    {
    protected:
        void SetUp() override   { XCountedDefinition::destroyed = 0; }

        bool xload (const juce::String& definitions)
        {
            return library.XloadLibraryXMLText (XlibraryText (definitions), "TestConf_xml");
        }

        XCountingLibrary library;
    };
}

//==============================================================================
TEST_F (XLibraryTest, LoadsEveryDefinitionOfEveryLibraryElementInOrder)
{
    ASSERT_TRUE (library.XloadLibraryXMLText (R"(<quelta><QUELTA_HEADER XML_TYPE="4"/>
        <LIBRARY><DEFINITION ID="1" NAME="A"/><definition ID="2" NAME="B"/><OTHER ID="9"/></LIBRARY>
        <DEFINITION ID="3" NAME="DirectlyUnderRoot"/>
        <library><DEFINITION ID="4" NAME="D"/></library></quelta>)", "TestConf_xml"));

    EXPECT_EQ (library.XgetNumDefinitions(), 3);
    EXPECT_NE (library.XgetDefinition (1u), nullptr);
    EXPECT_NE (library.XgetDefinition (2u), nullptr);
    EXPECT_EQ (library.XgetDefinition (3u), nullptr) << "a DEFINITION directly under the root is ignored";
    EXPECT_EQ (library.XgetDefinition (9u), nullptr);
    EXPECT_EQ (library.XgetDefinition (juce::String ("D"))->definitionID, 4u);
    EXPECT_EQ (library.XgetDefinition (juce::String ("d")), nullptr) << "names match case-sensitively";
}

TEST_F (XLibraryTest, TheParserToleratesWhatTheLibrariesRelyOn)
{
    const juce::String text = "<!-- a comment before the declaration -->\n<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                              "<QUELTA><LIBRARY>\n"
                              "<DEFINITION ID=\"1\" NAME=\"Repeated\" NAME=\"Ignored\"/>\n"
                              "<DEFINITION ID=\"2\" NAME=\"NoBlank\"DESC=\"joined\"/>\n"
                              "<DEFINITION ID=\"3\" NAME=\"a<b\"><DSP_VIRENTOL_MIPS MIPS_BASE=\"1\"></DSP_VIRENTOL_MIPPS></DEFINITION>\n"
                              "</LIBRARY></QUELTA>";

    ASSERT_TRUE (library.XloadLibraryXMLText (text, "TolerantConf_xml"));
    EXPECT_EQ (library.XgetNumDefinitions(), 3);
    EXPECT_EQ (library.XgetDefinition (1u)->name, "Repeated");
    EXPECT_EQ (library.XgetDefinition (2u)->description, "joined");
    EXPECT_EQ (library.XgetDefinition (3u)->name, "a<b");
}

TEST_F (XLibraryTest, AnUnparsableOrMissingResourceFailsWithTheParserError)
{
    XLogCapture log ("library-parse");
    EXPECT_FALSE (library.XloadLibraryXMLText ("<QUELTA><LIBRARY>", "BrokenConf_xml"));
    EXPECT_TRUE (log.XcontainsLine ("XObjectDeifnitionLibrary->XloadLibraryXML: Cannot Parse XML from resource:BrokenConf_xml *** Error : "));

    EXPECT_FALSE (library.XloadLibraryXML ("NoSuchResource_xml"));
    EXPECT_TRUE (log.XcontainsLine ("Cannot Parse XML from resource:NoSuchResource_xml *** Error : not enough input"));
    EXPECT_EQ (library.XgetNumDefinitions(), 0);
}

TEST_F (XLibraryTest, AnotherRootIsAnEmptyLibraryAndSucceeds)
{
    XLogCapture log ("library-root");
    EXPECT_TRUE (library.XloadLibraryXMLText (R"(<OTHER><LIBRARY><DEFINITION ID="1"/></LIBRARY></OTHER>)", "OtherConf_xml"));
    EXPECT_EQ (library.XgetNumDefinitions(), 0);
    EXPECT_TRUE (log.XcontainsLine ("XObjectDeifnitionLibrary->XloadLibraryXML: Empty library, no definition foundOtherConf_xml"));
}

TEST_F (XLibraryTest, ADuplicateIDIsLoggedDeletedAndFoundNowhere)
{
    XLogCapture log ("library-duplicate-id");
    ASSERT_TRUE (xload (R"(<DEFINITION ID="5" NAME="First"/><DEFINITION ID="5" NAME="Second"/><DEFINITION ID="6" NAME="Third"/>)"));

    EXPECT_EQ (library.XgetNumDefinitions(), 2);
    EXPECT_EQ (library.XgetDefinition (5u)->name, "First");
    EXPECT_EQ (library.XgetDefinition (juce::String ("Second")), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XObjectDefinitionLibrary::xaddDefinition: try to add in duplicate definition id=5"));
    EXPECT_EQ (XCountedDefinition::destroyed, 1) << "the refused definition is deleted at once";

    library.XcleanupLibraries();
    EXPECT_EQ (XCountedDefinition::destroyed, 3);
}

TEST_F (XLibraryTest, ADuplicateNameKeepsBothByIDAndTheFirstByName)
{
    XLogCapture log ("library-duplicate-name");
    ASSERT_TRUE (xload (R"(<DEFINITION ID="1" NAME="Same"/><DEFINITION ID="2" NAME="Same"/>
                           <DEFINITION ID="3"/><DEFINITION ID="4"/>)"));

    EXPECT_EQ (library.XgetNumDefinitions(), 4);
    EXPECT_EQ (library.XgetDefinition (juce::String ("Same"))->definitionID, 1u);
    EXPECT_NE (library.XgetDefinition (2u), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XObjectDefinitionLibrary::xaddDefinition: try to add in duplicate definition name=Same"));

    // Nameless definitions share the key of the empty text: the first keeps it.
    EXPECT_EQ (library.XgetDefinition (juce::String())->definitionID, 3u);
    EXPECT_EQ (log.Xcount ("try to add in duplicate definition name=\r\n"), 1);
}

TEST_F (XLibraryTest, AnInvalidDefinitionStopsTheLoadAndKeepsWhatCameBefore)
{
    XLogCapture log ("library-invalid");
    EXPECT_FALSE (xload (R"(<DEFINITION ID="1"/><DEFINITION NAME="NoID"/><DEFINITION ID="3"/>)"));

    EXPECT_NE (library.XgetDefinition (1u), nullptr);
    EXPECT_EQ (library.XgetDefinition (3u), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XCountingLibrary->xloadComponentDefinition: Invalid definition detected!! Skipping definition!"));
    EXPECT_EQ (XCountedDefinition::destroyed, 1);
}

TEST_F (XLibraryTest, RemovedDefinitionsStayReadableUntilCleanup)
{
    ASSERT_TRUE (xload (R"(<DEFINITION ID="1" NAME="A"/><DEFINITION ID="2" NAME="B"/>)"));
    auto* removed = library.XgetDefinition (1u);

    library.xremoveDefinition (removed);
    library.xremoveDefinition (removed);
    EXPECT_EQ (library.XgetDefinition (1u), nullptr);
    EXPECT_EQ (library.XgetDefinition (juce::String ("A")), nullptr);
    EXPECT_EQ (removed->name, "A");
    EXPECT_EQ (library.XgetDefinitionIDList(), juce::Array<unsigned int> ({ 2u }));
    EXPECT_EQ (XCountedDefinition::destroyed, 0);

    library.XcleanupLibraries();
    EXPECT_EQ (XCountedDefinition::destroyed, 2) << "each definition is deleted exactly once";
    EXPECT_EQ (library.XgetNumDefinitions(), 0);
}

TEST_F (XLibraryTest, AddingTheHeldDefinitionAgainKeepsIt)
{
    XLogCapture log ("library-readd");
    ASSERT_TRUE (xload (R"(<DEFINITION ID="1" NAME="A"/>)"));
    auto* held = library.XgetDefinition (1u);

    EXPECT_TRUE (library.xaddDefinition (held));
    EXPECT_EQ (library.XgetDefinition (1u), held);
    EXPECT_TRUE (log.XcontainsLine ("try to add in duplicate definition id=1"));
    EXPECT_FALSE (library.xaddDefinition (nullptr));
    EXPECT_TRUE (log.XcontainsLine ("XObjectDefinitionLibrary::xaddDefinition: Null definition to add, skipping"));
}

TEST_F (XLibraryTest, TheIDListHoldsEveryIDOnce)
{
    juce::String definitions;

    for (int id = 1; id <= 300; ++id)
        definitions << "<DEFINITION ID=\"" << (id * 7) << "\" NAME=\"N" << id << "\"/>";

    ASSERT_TRUE (xload (definitions));
    auto ids = library.XgetDefinitionIDList();
    EXPECT_EQ (ids.size(), 300);
    ids.sort();

    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ (ids[i], (unsigned int) ((i + 1) * 7));
}
