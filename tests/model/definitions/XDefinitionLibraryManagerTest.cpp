#include "XDefinitionTestSupport.h"

using namespace HVTest;

namespace
{
    class XManagerTest : public XCatalogueFixture
    {
    protected:
        void TearDown() override
        {
            XCatalogueFixture::TearDown();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
        }
    };

    class XTestProtocolLibrary : public XObjectDefinitionLibrary
    {
    public:
        XTestProtocolLibrary() : XObjectDefinitionLibrary ("XTestProtocolLibrary") {}
        bool xloadComponentDefinition (juce::XmlElement* element) override   { return xloadDefinitionOfType<XManufacturerDefinition> (element); }
    };
}

TEST_F (XManagerTest, IDLookUpAsksTheLibrariesInItsOrder)
{
    ASSERT_TRUE (Xload (Xcatalogue().ctlLibrary, R"(<DEFINITION ID="7" NAME="Shared"/><DEFINITION ID="850000" NAME="CORANLG0"/>)"));
    ASSERT_TRUE (Xload (Xcatalogue().awdspLibrary, R"(<DEFINITION ID="7" NAME="Shared"/>)"));
    ASSERT_TRUE (Xload (Xcatalogue().dspLibrary, R"(<DEFINITION ID="65520" NAME="CORANLG0"/>)"));

    // By ID the control-logic blocks come before the AW DSP modules, by name after them.
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (7u), Xcatalogue().ctlLibrary.XgetDefinition (7u));
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (juce::String ("Shared")), Xcatalogue().awdspLibrary.XgetDefinition (7u));

    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (juce::String ("CORANLG0"))->definitionID, 65520u);
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (850000u), nullptr);
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (65520u), nullptr);
}

TEST_F (XManagerTest, IDLookUpFollowsDefinitionsTakenOutPutBackAndEmptiedLibraries)
{
    ASSERT_TRUE (Xload (Xcatalogue().dspLibrary, R"(<DEFINITION ID="7" NAME="First"/>)"));
    ASSERT_TRUE (Xload (Xcatalogue().ioBoardLibrary, R"(<DEFINITION ID="7" NAME="Later"/>)"));
    auto* first = Xcatalogue().dspLibrary.XgetDefinition (7u);
    auto* later = Xcatalogue().ioBoardLibrary.XgetDefinition (7u);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (later, nullptr);
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (7u), first);

    Xcatalogue().dspLibrary.xremoveDefinition (first);
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (7u), later) << "the next library in the order answers";

    ASSERT_TRUE (Xcatalogue().dspLibrary.xaddDefinition (first));
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (7u), first) << "filed again in an earlier library, it wins again";

    Xcatalogue().dspLibrary.XcleanupLibraries();
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (7u), later);

    Xcatalogue().ioBoardLibrary.XcleanupLibraries();
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (7u), nullptr);
}

TEST_F (XManagerTest, IDLookUpFollowsAReplacedProtocolLibrary)
{
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (std::make_unique<XTestProtocolLibrary>());
    ASSERT_TRUE (Xload (*XDefinitionLibraryManager::XgetGenericProtocolLibrary(), R"(<DEFINITION ID="2000000" NAME="Old"/>)"));
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (2000000u), nullptr);

    // A library filled before it is installed is found at once; the one it replaces is not.
    auto replacement = std::make_unique<XTestProtocolLibrary>();
    ASSERT_TRUE (Xload (*replacement, R"(<DEFINITION ID="2000001" NAME="New"/>)"));
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (std::move (replacement));

    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (2000000u), nullptr);
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (2000001u), nullptr);

    ASSERT_TRUE (Xload (*XDefinitionLibraryManager::XgetGenericProtocolLibrary(), R"(<DEFINITION ID="2000002" NAME="Added"/>)"));
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (2000002u), nullptr);

    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (2000001u), nullptr);
}

TEST_F (XManagerTest, MissesAreLoggedAndNull)
{
    XLogCapture log ("manager-miss");
    ASSERT_TRUE (Xload (Xcatalogue().controlLibrary, R"(<DEFINITION ID="112000" NAME="Dial"/>)"));

    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (4294967295u), nullptr);
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (juce::String ("dial")), nullptr);
    EXPECT_EQ (XDefinitionLibraryManager::XgetDeviceModelDefinition (0x1234), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XDefinitionLibraryManager->XgetDefinition: Definition ID not found: 4294967295"));
    EXPECT_TRUE (log.XcontainsLine ("XDefinitionLibraryManager->XgetDefinition: Definition Name not found: dial"));
    EXPECT_EQ (log.Xcount ("not found"), 2) << "the model look-up logs nothing";
}

TEST_F (XManagerTest, IDListsByLibraryType)
{
    ASSERT_TRUE (Xload (Xcatalogue().devoziDeviceLibrary, R"(<DEFINITION ID="701037" NAME="K7"/>)"));
    ASSERT_TRUE (Xload (Xcatalogue().devoziDeviceLibrary, R"(<DEFINITION ID="900001" NAME="QUELTA_KV_2040"/>)"));
    ASSERT_TRUE (Xload (Xcatalogue().genericControlLibrary, R"(<DEFINITION ID="116000" NAME="GenericPartyButton"/>)"));

    auto devices = XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryTypeDevoziDevice);
    devices.sort();
    EXPECT_EQ (devices, juce::Array<unsigned int> ({ 701037u, 900001u }));
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryTypeGenericControl),
               juce::Array<unsigned int> ({ 116000u }));

    for (int type : { 0, 1, 2, 3, 4, 17, 100, -1 })
        EXPECT_TRUE (XDefinitionLibraryManager::XgetDefinitionIDList ((QueltaDefintionLibraryType) type).isEmpty()) << type;

    EXPECT_TRUE (XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryTypeGenericProtocol).isEmpty())
        << "no protocol library installed";
}

TEST_F (XManagerTest, TheProtocolSlotIsSearchedLast)
{
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (std::make_unique<XTestProtocolLibrary>());
    ASSERT_TRUE (Xload (*XDefinitionLibraryManager::XgetGenericProtocolLibrary(), R"(<DEFINITION ID="2000000" NAME="P"/><DEFINITION ID="9" NAME="Dup"/>)"));
    ASSERT_TRUE (Xload (Xcatalogue().ioBoardLibrary, R"(<DEFINITION ID="9" NAME="Dup"/>)"));

    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (2000000u), nullptr);
    EXPECT_NE (dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (9u)), nullptr);
    EXPECT_NE (dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String ("Dup"))), nullptr);
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryTypeGenericProtocol).size(), 2);
}

TEST_F (XManagerTest, DeviceModelsAreFiledByModelIDAndRefusedOnesAreNot)
{
    XLogCapture log ("manager-models");
    ASSERT_TRUE (Xload (Xcatalogue().deviceModelLibrary, R"(
        <DEFINITION ID="240000" NAME="VIRENTOL-A" BOOT_ID="0x2020"/>
        <DEFINITION ID="240001" NAME="VIRENTOL-B" BOOT_ID="0x2020"/>
        <DEFINITION ID="240001" NAME="REFUSED" BOOT_ID="0x2099"/>)"));

    EXPECT_EQ (XDefinitionLibraryManager::XgetDeviceModelDefinition (0x2020)->definitionID, 240000u);
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (juce::String ("VIRENTOL-B")), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XDeviceModelDefinitionLibrary::xloadComponentDefinition: try to add in duplicate boot ID=8224"));

    // The definition refused for its ID is deleted and never reaches the model-ID index.
    EXPECT_EQ (XDefinitionLibraryManager::XgetDeviceModelDefinition (0x2099), nullptr);
    EXPECT_EQ (Xcatalogue().deviceModelLibrary.XgetNumDefinitions(), 2);

    XDefinitionLibraryManager::XcleanupLibraries();
    EXPECT_EQ (XDefinitionLibraryManager::XgetDeviceModelDefinition (0x2020), nullptr) << "the index empties with the library";
}

TEST_F (XManagerTest, AddedDefinitionsGoToTheLibraryOfTheirClass)
{
    auto board = std::make_unique<XIOBoardDefinition>();
    board->definitionID = 600500;
    board->name = "CARD_X";
    auto* boardAdded = board.get();
    ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (board)));
    EXPECT_EQ (Xcatalogue().ioBoardLibrary.XgetDefinition (600500u), boardAdded);

    auto model = std::make_unique<XDeviceModelDefinition>();
    model->definitionID = 245000;
    model->modelID = 0x5020;
    auto* modelAdded = model.get();
    ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (model)));
    EXPECT_EQ (XDefinitionLibraryManager::XgetDeviceModelDefinition (0x5020), modelAdded);

    auto plain = std::make_unique<XObjectDefinition>();
    plain->definitionID = 4242;
    auto* plainAdded = plain.get();
    ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (plain)));
    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (4242u), plainAdded);

    auto duplicate = std::make_unique<XObjectDefinition>();
    duplicate->definitionID = 4242;
    EXPECT_FALSE (XDefinitionLibraryManager::XaddDefinition (std::move (duplicate)));
    EXPECT_FALSE (XDefinitionLibraryManager::XaddDefinition (nullptr));
}

TEST_F (XManagerTest, TheFirstFailedLoadStopsTheRest)
{
    XLogCapture log ("manager-no-protocol");
    juce::StringArray names;

    for (int i = 0; i < 19; ++i)
        names.add ("Missing_xml");

    // The first resource does not exist: nothing after it is attempted.
    EXPECT_FALSE (XDefinitionLibraryManager::XloadLibraries (names));
    EXPECT_EQ (log.Xcount ("Cannot Parse XML from resource:Missing_xml"), 1);
}
