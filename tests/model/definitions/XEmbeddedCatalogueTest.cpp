#include "XDefinitionTestSupport.h"

#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/core/connectivity/XLink.h"

#include <map>
#include <set>

using namespace HVTest;

namespace
{
    /** The whole embedded catalogue, loaded as the start-up loads it. */
    class XEmbeddedCatalogue : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            XLogCapture log ("catalogue-load", XLogLevelWarning);
            loaded = XDefinitionLibraryManager::XloadEmbeddedLibraries();
            loadLog = log.XgetText();
        }

        void TearDown() override
        {
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        static XDefinitionLibraryManager& xcatalogue()   { return XDefinitionLibraryManager::C_Singleton; }

        /** Every library the look-ups search, with a name for messages. */
        static std::vector<std::pair<const char*, XObjectDefinitionLibrary*>> xlibraries()
        {
            auto& m = xcatalogue();
            return { { "io", &m.ioLibrary }, { "links", &m.linkLibrary }, { "models", &m.deviceModelLibrary },
                     { "processors", &m.processorLibrary }, { "boards", &m.ioBoardLibrary }, { "controls", &m.controlLibrary },
                     { "containers", &m.containerLibrary }, { "editors", &m.editorLibrary }, { "mini panels", &m.miniPanelLibrary },
                     { "aw dsp", &m.awdspLibrary }, { "dsp", &m.dspLibrary }, { "ctl", &m.ctlLibrary },
                     { "system", &m.systemComponentLibrary }, { "virentol", &m.virentolDeviceLibrary },
                     { "devices", &m.devoziDeviceLibrary }, { "3rd-party controls", &m.thirdPartyControlLibrary },
                     { "generic controls", &m.genericControlLibrary },
                     { "protocols", XDefinitionLibraryManager::XgetGenericProtocolLibrary() } };
        }

        template <typename Type>
        static std::vector<Type*> xall (XObjectDefinitionLibrary& library)
        {
            std::vector<Type*> result;

            for (auto id : library.XgetDefinitionIDList())
                if (auto* typed = dynamic_cast<Type*> (library.XgetDefinition (id)))
                    result.push_back (typed);

            return result;
        }

        static bool xisBoard (const juce::String& name)
        {
            return dynamic_cast<XIOBoardDefinition*> (xcatalogue().ioBoardLibrary.XgetDefinition (name)) != nullptr;
        }

        bool loaded = false;
        juce::String loadLog;
    };
}

TEST_F (XEmbeddedCatalogue, AllNineteenResourcesLoadWithoutAWarning)
{
    ASSERT_TRUE (loaded);
    EXPECT_TRUE (loadLog.isEmpty()) << loadLog;

    const std::map<std::string, int> expected =
    {
        { "io", 26 }, { "links", 22 }, { "models", 90 }, { "processors", 18 }, { "boards", 79 }, { "controls", 39 },
        { "containers", 42 }, { "editors", 22 }, { "mini panels", 6 }, { "aw dsp", 3 }, { "dsp", 155 }, { "ctl", 60 },
        { "system", 72 }, { "virentol", 15 }, { "devices", 77 }, { "3rd-party controls", 4 }, { "generic controls", 7 }
    };

    for (auto& [name, library] : xlibraries())
    {
        ASSERT_NE (library, nullptr) << name;

        if (expected.count (name) != 0)
            EXPECT_EQ (library->XgetNumDefinitions(), expected.at (name)) << name;
        else
            EXPECT_GT (library->XgetNumDefinitions(), 0) << name;
    }
}

TEST_F (XEmbeddedCatalogue, IDsAreUniqueAndOnlyCORANLG0SharesItsName)
{
    ASSERT_TRUE (loaded);
    std::map<unsigned int, std::string> owners;
    std::map<juce::String, int> names;

    for (auto& [libraryName, library] : xlibraries())
    {
        for (auto id : library->XgetDefinitionIDList())
        {
            EXPECT_TRUE (owners.emplace (id, libraryName).second) << id << " in " << libraryName << " and " << owners[id];
            ++names[library->XgetDefinition (id)->name];
        }
    }

    for (auto& [name, count] : names)
    {
        EXPECT_FALSE (name.isEmpty());
        EXPECT_EQ (count, name == "CORANLG0" ? 2 : 1) << name;
    }

    // Every definition is found by ID through the manager, in the library that holds it.
    for (auto& [id, libraryName] : owners)
        ASSERT_NE (XDefinitionLibraryManager::XgetDefinition (id), nullptr) << id;

    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (juce::String ("CORANLG0"))->definitionID, 65519u);
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (850000u), nullptr);
}

TEST_F (XEmbeddedCatalogue, EveryReferencedDefinitionExists)
{
    ASSERT_TRUE (loaded);
    auto& m = xcatalogue();

    auto isModule = [&m] (int id) { return id == 0 || m.dspLibrary.XgetDefinition ((unsigned int) id) != nullptr; };

    for (auto* processor : xall<XDeviceProcessorDefinition> (m.processorLibrary))
    {
        EXPECT_TRUE (isModule (processor->hardwareModuleDefinition)) << processor->name;
        EXPECT_TRUE (isModule (processor->systemModuleDefinition)) << processor->name;
        EXPECT_TRUE (isModule (processor->cpuModuleDefinition)) << processor->name;
    }

    for (auto* model : xall<XDeviceModelDefinition> (m.deviceModelLibrary))
    {
        for (auto card : model->cardTable)
            EXPECT_TRUE (card == 0 || m.ioBoardLibrary.XgetDefinition ((unsigned int) card) != nullptr) << model->name << " " << card;

        EXPECT_TRUE (model->proxyObjectID == 0 || juce::isPositiveAndNotGreaterThan (model->proxyObjectID - 300000, 16)) << model->name;
        EXPECT_TRUE (model->networkViewObjectID == 0 || juce::isPositiveAndNotGreaterThan (model->networkViewObjectID - 410000, 13)) << model->name;
    }

    for (auto* board : xall<XIOBoardDefinition> (m.ioBoardLibrary))
    {
        EXPECT_TRUE (board->cardModuleID == 9999999 || isModule (board->cardModuleID)) << board->name;

        for (auto affiliate : board->affiliates)
            EXPECT_NE (m.ioBoardLibrary.XgetDefinition ((unsigned int) affiliate), nullptr) << board->name;
    }

    for (auto* module : xall<XDSPModuleDefinition> (m.dspLibrary))
    {
        for (auto other : module->exclusiveModuleIDs)
            EXPECT_TRUE (other != 0 && isModule (other)) << module->name;

        for (auto* processors : { &module->supportedProcessors, &module->excludedProcessors })
            for (auto& token : juce::StringArray::fromTokens (processors->removeCharacters ("("), ")", {}))
                EXPECT_TRUE (token.isEmpty() || m.processorLibrary.XgetDefinition (token) != nullptr) << module->name << " " << token;
    }

    for (auto* device : xall<XDevoziDeviceDefinition> (m.devoziDeviceLibrary))
    {
        EXPECT_TRUE (device->modelID == 0 || device->deviceModel != nullptr) << device->name;
        EXPECT_TRUE (device->processorName.isEmpty() || device->processor != nullptr) << device->name;
        EXPECT_TRUE (device->masterCardName.isEmpty() || xisBoard (device->masterCardName)) << device->name;

        for (auto* name : { &device->networkLogicCardName, &device->networkVoltageCardName })
            EXPECT_TRUE (name->isEmpty() || xisBoard (*name)) << device->name;

        for (int s = 0; s < XCardBasedDeviceDefinition::C_numSlots; ++s)
        {
            EXPECT_TRUE (device->fixedCardNames[s].isEmpty() || xisBoard (device->fixedCardNames[s])) << device->name;

            for (auto& item : XCardBasedDeviceDefinition::XsplitCardList (device->slotTypeAll + " " + device->slotTypes[s]))
                EXPECT_TRUE (item.isEmpty() || xisBoard (item)) << device->name << " " << item;
        }

        for (auto card : device->hardCodedCards)
            EXPECT_NE (m.ioBoardLibrary.XgetDefinition ((unsigned int) card), nullptr) << device->name;

        if (device->controlDefinitionID != XCardBasedDeviceDefinition::C_noControlDefinition && device->controlDriverType == 0)
            EXPECT_NE (XDefinitionLibraryManager::XgetGenericProtocolLibrary()->XgetDefinition ((unsigned int) device->controlDefinitionID), nullptr)
                << device->name;
    }

    for (auto* device : xall<XVirentolDeviceDefinition> (m.virentolDeviceLibrary))
    {
        EXPECT_TRUE (device->modelID == 0 || device->deviceModel != nullptr) << device->name;
        EXPECT_TRUE (device->name.startsWith ("OLD_")) << device->name;

        for (auto module : { device->hardwareModuleDefinition, device->systemModuleDefinition, device->cpuModuleDefinition })
            EXPECT_TRUE (isModule (module)) << device->name;
    }
}

TEST_F (XEmbeddedCatalogue, TheLastLinkEntriesNameTheLinkKindsFilesCarry)
{
    ASSERT_TRUE (loaded);

    // Saved wires carry these IDs: 290015 and 290016 are the control-logic numeric and byte
    // stream wires, 290017 the USB cable.
    struct Case { unsigned int id; const char* name; };
    const Case cases[] = { { 290014, "CTL_LOGIC_LINK" }, { 290015, "CTL_NUMERIC_LINK" },
                           { 290016, "CTL_BYTE_STREAM_LINK" }, { 290017, "SYSTEM_USB_LINK" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.id);
        auto* definition = xcatalogue().linkLibrary.XgetDefinition (c.id);
        ASSERT_NE (definition, nullptr);
        EXPECT_EQ (definition->name, c.name);

        auto link = XBaseObject::XcreateObjectOfClass<XLink> ((QueltaObjectID) c.id, nullptr, nullptr);
        ASSERT_NE (link, nullptr);
        EXPECT_EQ ((unsigned int) link->objectID, c.id);
    }
}

TEST_F (XEmbeddedCatalogue, TellingRowsLoadAsWritten)
{
    ASSERT_TRUE (loaded);
    auto& m = xcatalogue();

    auto* level = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String ("Level__0")));
    ASSERT_NE (level, nullptr);
    EXPECT_EQ (level->definitionID, 5u);
    auto* gain = dynamic_cast<XDSPParameterDefinition*> (level->XgetParameter (0));
    ASSERT_NE (gain, nullptr);
    EXPECT_EQ (gain->name, "Gain");
    EXPECT_EQ (gain->minimum, -100000);
    EXPECT_EQ (gain->maximum, 15000);
    EXPECT_EQ (gain->displayFormat, "%.1f");
    EXPECT_EQ (gain->duplicatePolicy, XParameterDefinition::policyModule);
    EXPECT_EQ (gain->miniControlType, XDSPParameterDefinition::miniControlDial);

    auto* geq = dynamic_cast<XDSPModuleDefinition*> (m.dspLibrary.XgetDefinition (12u));
    ASSERT_NE (geq, nullptr);
    EXPECT_EQ (geq->bandCounts, juce::Array<int> ({ 10, 15, 31 }));

    auto* virentol = m.deviceModelLibrary.XgetModelDefinition (0x2021);
    ASSERT_NE (virentol, nullptr);
    EXPECT_EQ (virentol->definitionID, 240001u);
    EXPECT_EQ (virentol->modelTypeNames, juce::StringArray ({ "VIRENTOL-A0808", "VIRENTOL-A0816", "VIRENTOL-A1608", "VIRENTOL-A1616" }));

    auto* tl = m.deviceModelLibrary.XgetModelDefinition (0x5021);
    ASSERT_NE (tl, nullptr);
    EXPECT_EQ (tl->proxyObjectID, 300007);
    EXPECT_EQ (tl->XgetCardDefinitionID (1), 600117);
    EXPECT_EQ (tl->XgetCardDefinitionID (18), 600139);

    auto* processor = dynamic_cast<XDeviceProcessorDefinition*> (m.processorLibrary.XgetDefinition (610008u));
    ASSERT_NE (processor, nullptr);
    EXPECT_EQ (processor->samplingRates, juce::Array<int> ({ 0, 1, 2 }));
    EXPECT_EQ ((int) processor->maxTriggerIO, 64);

    auto* k7 = dynamic_cast<XDevoziDeviceDefinition*> (m.devoziDeviceLibrary.XgetDefinition (701037u));
    ASSERT_NE (k7, nullptr);
    EXPECT_EQ (k7->XgetSlotChoices (15, 0).names.size(), 11) << "none and the ten 2-channel cards";
    EXPECT_EQ (k7->XgetDanteChoices (0).names, juce::StringArray ({ "", "CARD_DANTE_N64x64_48K" }));
    EXPECT_EQ (k7->XgetDanteChoices (1).names, juce::StringArray ({ "", "CARD_DANTE_N32x32_96K" }));
    EXPECT_EQ (k7->XgetSupportedSamplingRates(), juce::Array<int> ({ 0, 1, 2 }));

    auto* board = dynamic_cast<XIOBoardDefinition*> (m.ioBoardLibrary.XgetDefinition (600104u));
    ASSERT_NE (board, nullptr);
    EXPECT_EQ (board->name, "CARD_DANTE_N2x2_96K");
    EXPECT_EQ (board->pointCountChoices, juce::Array<int> ({ 1, 2 }));

    auto* site = dynamic_cast<XVirentolDeviceDefinition*> (m.virentolDeviceLibrary.XgetDefinition (200101u));
    ASSERT_NE (site, nullptr);
    EXPECT_EQ (site->compileType, QueltaVirentolCompileTypeSiteManager);
    EXPECT_TRUE (site->limitedToContainer);

    auto* kv = dynamic_cast<XDevoziDeviceDefinition*> (m.devoziDeviceLibrary.XgetDefinition (900001u));
    ASSERT_NE (kv, nullptr);
    EXPECT_EQ (kv->name, "QUELTA_KV_2040");
    EXPECT_EQ (kv->controlDefinitionID, 2000000);
    EXPECT_TRUE (kv->controlMapping && kv->dante);
    EXPECT_EQ ((int) kv->modelID, 0x4001);

    auto* amplifier = dynamic_cast<XSystemComponentDefinition*> (m.systemComponentLibrary.XgetDefinition (70002u));
    ASSERT_NE (amplifier, nullptr);
    EXPECT_EQ (amplifier->inputChoices.size(), 16);
    auto* data = dynamic_cast<XSystemComponentDefinition*> (m.systemComponentLibrary.XgetDefinition (70012u));
    ASSERT_NE (data, nullptr);
    EXPECT_TRUE (data->limitedToContainer);
    EXPECT_EQ (data->totalLimit, 1);
}

TEST_F (XEmbeddedCatalogue, EveryDiscoverableModelLeadsToItsProxy)
{
    ASSERT_TRUE (loaded);

    // The model names the README lists, with the proxy object type their family needs.
    const std::pair<const char*, int> models[] =
    {
        { "DEVOZI-TL1616", 300007 }, { "DEVOZI-MJ0808", 300007 }, { "K7", 300007 }, { "DEVOZI-AMP-4125", 300007 },
        { "VIRENTOL-A1608", 300002 }, { "VIRENTOL-AEC1608", 300002 }, { "VIRPANEL-K1", 300003 }, { "VIRPANEL-PC", 300005 },
        { "VIRPANEL-T7", 300004 }, { "VIRENTOL-SM", 300008 }, { "DEVOZI-CONTROL", 300009 }, { "MURVEL-8", 300012 },
        { "TACTRA-T10", 300011 }, { "KPL-IO-XLR", 300013 }, { "KPL-IO-USB", 300013 }, { "KPL-IO-BT", 300013 },
        { "AUREL-AMP", 300013 }, { "KPL-ORLINA-8", 300015 }, { "MARVESSA-DSP", 300016 }, { "DANTE_DEVICE", 300006 },
    };

    for (auto& [name, proxy] : models)
    {
        auto* device = dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String (name)));
        ASSERT_NE (device, nullptr) << name;
        ASSERT_NE (device->deviceModel, nullptr) << name;
        EXPECT_EQ (device->deviceModel->proxyObjectID, proxy) << name;
        EXPECT_EQ (XDefinitionLibraryManager::XgetDeviceModelDefinition (device->modelID), device->deviceModel) << name;
    }

    // A ZU-232 adapter is listed by its own service; its definition places it in projects.
    auto* adapter = dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String ("ZU-232")));
    ASSERT_NE (adapter, nullptr);
    ASSERT_NE (adapter->deviceModel, nullptr);
    EXPECT_EQ (adapter->deviceModel->name, "PHYSICAL_ZU232_DEVICE");
}

TEST_F (XEmbeddedCatalogue, ASecondLoadGivesTheSameLists)
{
    ASSERT_TRUE (loaded);
    std::vector<juce::Array<unsigned int>> first;

    for (auto& entry : xlibraries())
    {
        auto ids = entry.second->XgetDefinitionIDList();
        ids.sort();
        first.push_back (ids);
    }

    const auto k7Slots = dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (701037u))->XgetSlotChoices (3, 1);

    XDefinitionLibraryManager::XcleanupLibraries();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

    size_t index = 0;

    for (auto& entry : xlibraries())
    {
        auto ids = entry.second->XgetDefinitionIDList();
        ids.sort();
        EXPECT_EQ (ids, first[index++]) << entry.first;
    }

    EXPECT_EQ (dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (701037u))->XgetSlotChoices (3, 1), k7Slots);
}

TEST_F (XEmbeddedCatalogue, AFailingLibraryLeavesEveryLaterOneEmpty)
{
    XDefinitionLibraryManager::XcleanupLibraries();
    juce::StringArray names;

    for (auto* name : XDefinitionLibraryManager::C_embeddedLibraryResources)
        names.add (name);

    names.set (2, "QueltaMissingModelConf_xml");

    XLogCapture log ("catalogue-fail");
    EXPECT_FALSE (XDefinitionLibraryManager::XloadLibraries (names));
    EXPECT_TRUE (log.XcontainsLine ("Cannot Parse XML from resource:QueltaMissingModelConf_xml"));

    int index = 0;

    for (auto& [name, library] : xlibraries())
    {
        if (index++ < 2)
            EXPECT_GT (library->XgetNumDefinitions(), 0) << name;
        else
            EXPECT_EQ (library->XgetNumDefinitions(), 0) << name;
    }
}

TEST_F (XEmbeddedCatalogue, DevicesCarryTheBootIDOfTheirBoardFamilyAndTheFirmwareKindTheyTake)
{
    ASSERT_TRUE (loaded) << loadLog;

    // The bundles and boot-ID checks of the firmware images rely on these families.
    struct Case { const char* name; int bootID; int firmwareType; };
    const Case cases[] =
    {
        { "KPL-ORLINA-8", 0x6120, QueltaFirmwareTypeDevoziXfw },
        { "KPL-IO-BT", 0x6121, QueltaFirmwareTypeDevoziXfw },
        { "KPL-IO-USB", 0x6122, QueltaFirmwareTypeDevoziXfw },
        { "KPL-IO-XLR", 0x6123, QueltaFirmwareTypeDevoziXfw },
        { "AUREL-AMP", 0x6124, QueltaFirmwareTypeDevoziXfw },
        { "MURVEL-8", 0x3022, QueltaFirmwareTypeDevoziXfw },
        { "DEVOZI-MJ1616", 0x5020, QueltaFirmwareTypeDevoziXfw },
        { "DEVOZI-TL1616", 0x5021, QueltaFirmwareTypeDevoziXfw },
        // Touch panels take their package; the control devices a Virentol image.
        { "TACTRA-T7", 0x3010, QueltaFirmwareTypeAndroidZip },
        { "TACTRA-T10", 0x3020, QueltaFirmwareTypeAndroidZip },
        { "DEVOZI-CONTROL", 0x3018, QueltaFirmwareTypeVirentolZip },
        { "DEVOZI-WALL-8", 0x3014, QueltaFirmwareTypeVirentolZip },
    };

    for (const auto& c : cases)
    {
        auto* device = dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String (c.name)));
        ASSERT_NE (device, nullptr) << c.name;
        EXPECT_EQ ((int) device->modelID, c.bootID) << c.name;
        EXPECT_EQ (device->firmwareType, c.firmwareType) << c.name;
        ASSERT_NE (device->deviceModel, nullptr) << c.name;
        EXPECT_EQ ((int) device->deviceModel->modelID, c.bootID) << c.name;
    }
}

// The palette shows each control under its description; the panel controls of hardware panels,
// the preset update button and the control-logic text controls are never placed freely. Stored
// projects name controls by type ID and definition name, which stay as they were.
TEST_F (XEmbeddedCatalogue, ControlEntriesCarryTheirNamesAndOnlyFreePlacementsAreOffered)
{
    ASSERT_TRUE (loaded);

    struct Case { unsigned int id; const char* name; const char* description; bool offered; };
    const Case cases[] =
    {
        { 112000, "Dial",                "Dial",                        true },
        { 112001, "VerticalSlider",      "Vertical Slider",             true },
        { 112002, "HorizontalSlider",    "Horizontal Slider",           true },
        { 112003, "VerticalMeter",       "Vertical Meter",              true },
        { 112004, "HorizontalMeter",     "Horizontal Meter",            true },
        { 112005, "ToggleButton",        "On/OFF Red Button",           true },
        { 112006, "Led",                 "Signal LED",                  true },
        { 112007, "VerticalPeakMeter",   "Vertical Peak Hold Meter",    true },
        { 112008, "HorizontalPeakMeter", "Horizontal Peak Hold Meter",  true },
        { 112010, "Graph",               "Response Graph",              true },
        { 112012, "PresetButton",        "Preset Button",               true },
        { 112015, "PresetUpdateButton",  "Update Preset Button",        false },
        { 112016, "PageButton",          "Page Button",                 true },
        { 112022, "PageLogoutButton",    "Control Page Logout Button",  true },
        { 112023, "PanelLogoutButton",   "Panel Access Logout Button",  true },
        { 112100, "Label",               "Label",                       true },
        { 113000, "MiniButton",          "Wall Panel Control Button",   false },
        { 113001, "MiniDial",            "Wall Panel Control Dial",     false },
        { 113003, "MurvelControl",       "Murvel Panel Control",        true },
        { 113004, "CANButton",           "CAN Panel Control Button",    false },
        { 113005, "CANDial",             "CAN Panel Control Dial",      false },
        { 116004, "GenericTextBox",      "Generic Control TextBox",     true },
        { 116005, "CTLTextBox",          "CTL TextBox",                 false },
        { 116006, "CTLTextEditor",       "CTL TextEditor",              false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.id);
        auto* definition = XDefinitionLibraryManager::XgetDefinition (c.id);
        ASSERT_NE (definition, nullptr);
        EXPECT_EQ (definition->name, c.name);
        EXPECT_EQ (definition->description, c.description);
        EXPECT_EQ (definition->XisOfferedByPalette (0, {}, false), c.offered);
        EXPECT_EQ (definition->XisOfferedByPalette (0, {}, true), c.offered) << "super users see no more of them";
    }
}
