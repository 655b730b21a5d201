#include <gtest/gtest.h>

#include "model/core/XObjectFactory.h"
#include "model/core/XBaseObject.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/identities/XUniqueName.h"
#include "model/identities/XUnique32BitID.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "support/TestEnvironment.h"

#include <set>

namespace
{
    using Outcome = XObjectFactory::Outcome;
    using Arg = XObjectFactory::ArgumentKind;

    constexpr int names = XObjectFactory::extrasNames;
    constexpr int ids = XObjectFactory::extrasIDs;
    constexpr int noView = (int) QueltaObjectIDNone;

    //==============================================================================
    /** What the probe saw while the factory built it. */
    struct ProbeRecord
    {
        int constructed = 0;
        int destroyed = 0;
        int initialised = 0;
        const void* creationData = reinterpret_cast<const void*> (0x1);
        QueltaObjectID idDuringInit = QueltaObjectIDNone;
        const XBaseObject* parentDuringInit = nullptr;
        QueltaObjectID guiDuringInit = (QueltaObjectID) 0;
    };

    ProbeRecord& probeRecord()
    {
        static ProbeRecord record;
        return record;
    }

    /** A stand-in for any class of the table: records how the factory drives it. */
    class XFactoryProbe : public XBaseObject
    {
    public:
        explicit XFactoryProbe (const void* data)
        {
            auto& r = probeRecord();
            ++r.constructed;
            r.creationData = data;
            // A value the root's initialisation must overwrite before the factory sets the real one.
            guiObjectID = (QueltaObjectID) 12345;
        }

        ~XFactoryProbe() override { ++probeRecord().destroyed; }

        void XobjectInitialize() override
        {
            XBaseObject::XobjectInitialize();
            auto& r = probeRecord();
            ++r.initialised;
            r.idDuringInit = objectID;
            r.parentDuringInit = parent;
            r.guiDuringInit = guiObjectID;
        }

        static XBaseObject* construct (const void* data) { return new XFactoryProbe (data); }
    };

    /** A container stand-in whose constructor already made a name registry and an ID
        allocator, as some real containers do. */
    class XFactoryContainerProbe : public XBaseObject, public XBaseContainer
    {
    public:
        XFactoryContainerProbe()
        {
            auto names = std::make_unique<XUniqueName>();
            names->XaddName ("Left by the constructor");
            XsetNameRegistry (std::move (names));

            auto allocator = std::make_unique<XUnique32BitID>();
            allocator->XnextID (this);
            XsetIDAllocator (std::move (allocator));
        }

        static XBaseObject* construct (const void*) { return new XFactoryContainerProbe(); }
    };

    /** Registers a constructor for one class name for the length of a test, then puts back
        whatever was registered before (possibly nothing). */
    class ScopedRegistration
    {
    public:
        ScopedRegistration (const char* name, XObjectFactory::Constructor constructor)
            : className (name), previous (XObjectFactory::XgetConstructor (name))
        {
            XObjectFactory::XregisterClass (name, constructor);
        }

        ~ScopedRegistration() { XObjectFactory::XregisterClass (className, previous); }

    private:
        const char* className;
        XObjectFactory::Constructor previous;
    };

    //==============================================================================
    /** Sends the log to a scratch folder and reads back the message texts. */
    class ObjectFactory : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            folder = HVTest::XmakeScratchFolder ("factory-log");
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.LOG_TO_FILE = true;
            XLogger::C_CurrentLogLevel = XLogLevelError;
            XLogger::XresetForTesting();
            probeRecord() = ProbeRecord();
        }

        void TearDown() override
        {
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XSystemSetting::C_Singleton.applicationDataFolder = {};
            XLogger::XresetForTesting();
        }

        /** The logged messages, without time stamps, in order; each must be at the ERROR level. */
        juce::StringArray loggedMessages() const
        {
            juce::StringArray lines, messages;
            lines.addTokens (folder.getChildFile ("DevoziSystem.log").loadFileAsString(), "\n", {});

            for (auto line : lines)
            {
                line = line.trimCharactersAtEnd ("\r");

                if (line.isEmpty())
                    continue;

                EXPECT_TRUE (line.contains ("*ERROR  * ")) << line;
                messages.add (line.fromFirstOccurrenceOf ("*ERROR  * ", false, false));
            }

            return messages;
        }

        static juce::StringArray lines (std::initializer_list<const char*> texts)
        {
            juce::StringArray result;

            for (auto* t : texts)
                result.add (t);

            return result;
        }

        juce::File folder;
    };
}

//==============================================================================
TEST (ObjectFactoryTable, CountsOfIDsRangesAndClasses)
{
    int createSingles = 0, notImplementedSingles = 0, refusedSingles = 0;
    std::vector<std::pair<int, int>> createRanges, notImplementedRanges;
    std::set<std::string> classes;

    const auto* table = XObjectFactory::XgetTable();

    for (int i = 0; i < XObjectFactory::XgetTableSize(); ++i)
    {
        const auto& row = table[i];
        const int span = row.last - row.first + 1;
        const bool wholeRange = span > 1000;

        switch (row.outcome)
        {
            case Outcome::create:
                classes.insert (row.className);
                (wholeRange ? (void) createRanges.emplace_back (row.first, row.last) : (void) (createSingles += span));
                break;
            case Outcome::notImplemented:
                (wholeRange ? (void) notImplementedRanges.emplace_back (row.first, row.last) : (void) (notImplementedSingles += span));
                break;
            case Outcome::refused:
                refusedSingles += span;
                EXPECT_GE (row.first, 610000);
                EXPECT_LE (row.last, 610017);
                break;
        }
    }

    EXPECT_EQ (createSingles, 1323);
    EXPECT_EQ (createRanges, (std::vector<std::pair<int, int>> { { 400016, 409999 }, { 950000, 1999999 }, { 4000000, 5999999 } }));
    EXPECT_EQ ((int) classes.size(), 342);
    EXPECT_EQ (notImplementedSingles, 76);
    EXPECT_EQ (notImplementedRanges, (std::vector<std::pair<int, int>> { { 2000000, 3999999 } }));
    EXPECT_EQ (refusedSingles, 18);
}

TEST (ObjectFactoryTable, RowsAreSortedDisjointAndWellFormed)
{
    const auto* table = XObjectFactory::XgetTable();
    const int size = XObjectFactory::XgetTableSize();
    ASSERT_GT (size, 0);

    for (int i = 0; i < size; ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE (row.first);
        EXPECT_LE (row.first, row.last);

        if (i > 0)
            EXPECT_GT (row.first, table[i - 1].last);

        if (row.outcome != Outcome::create)
        {
            EXPECT_EQ (row.className, nullptr);
            continue;
        }

        ASSERT_NE (row.className, nullptr);
        EXPECT_TRUE (juce::String (row.className).startsWith ("X") || juce::String (row.className).startsWith ("Murvel"));

        // A new object's view is one of the view bands, or none.
        const int gui = row.guiObjectID;
        EXPECT_TRUE (gui == noView || (gui >= 400000 && gui <= 420003) || (gui >= 500000 && gui <= 501324)) << gui;

        // Every view band row builds a view of a model object, and only those rows do.
        const bool viewBand = row.first >= 400000 && row.last <= 501324;
        const bool takesModelObject = row.argument == Arg::component || row.argument == Arg::io || row.argument == Arg::link;
        EXPECT_EQ (viewBand, takesModelObject);

        // Every GUI type given must itself be a row that builds a view.
        if (gui != noView)
        {
            const auto* viewRow = XObjectFactory::XfindRow (gui);
            ASSERT_NE (viewRow, nullptr) << gui;
            EXPECT_EQ (viewRow->outcome, Outcome::create);
            EXPECT_TRUE (viewRow->argument == Arg::component || viewRow->argument == Arg::io || viewRow->argument == Arg::link);
        }
    }
}

TEST (ObjectFactoryTable, LookupsAtBandEdgesAndOddRows)
{
    struct Case { int id; Outcome outcome; const char* className; Arg argument; int gui; int extras; };

    const Case cases[] =
    {
        { 0,       Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 1,       Outcome::create, "XDSPCompilableComponent", Arg::none, 500000, 0 },
        { 137,     Outcome::create, "XDSPCompilableComponent", Arg::none, 500002, 0 },
        { 138,     Outcome::create, "XDSPCompilableComponent", Arg::none, 500002, 0 },
        { 65531,   Outcome::create, "XDSPCompilableComponent", Arg::none, 500000, 0 },
        { 65532,   Outcome::create, "XSystemComponent", Arg::none, 501000, 0 },
        { 70016,   Outcome::create, "XDrawingLineComponent", Arg::none, 501314, 0 },
        { 78102,   Outcome::create, "XProjectScheduleContainer", Arg::none, noView, names },
        { 78104,   Outcome::create, "XProjectThirdPartyControlContainer", Arg::none, noView, names },
        { 90000,   Outcome::create, "XLink", Arg::none, 500200, 0 },
        { 130001,  Outcome::create, "XProjectContainer", Arg::none, noView, names | ids },
        { 130003,  Outcome::create, "XControlPanelPCContainer", Arg::none, noView, 0 },
        { 130005,  Outcome::create, "XSchematicContainer", Arg::none, noView, names | ids },
        { 130012,  Outcome::create, "XVirentolTouchDevice", Arg::physicalDevice, 400004, names },
        { 130014,  Outcome::create, "XProjectWebServerContainer", Arg::none, noView, names },
        { 130016,  Outcome::create, "XProjectThirdPartyControlContainer", Arg::none, noView, names },
        { 130017,  Outcome::create, "XProjectScheduleContainer", Arg::none, noView, names },
        { 130018,  Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 130019,  Outcome::create, "XControlPanelPCContainer", Arg::none, noView, 0 },
        { 130023,  Outcome::create, "MurvelPanelContainer", Arg::none, noView, 0 },
        { 200238,  Outcome::create, "XVirZuvovazDevice", Arg::physicalDevice, 400001, names },
        { 215000,  Outcome::create, "XControlDisplay", Arg::baseContainer, noView, 0 },
        { 220016,  Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 220100,  Outcome::create, "XProcessorControlPanelEditorK7", Arg::nullContainer, noView, 0 },
        { 231002,  Outcome::create, "XDSPComponentEditingAttributes", Arg::none, noView, 0 },
        { 245000,  Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 245001,  Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 245010,  Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 280020,  Outcome::create, "XSystemUSBIO", Arg::none, 501116, 0 },
        { 290017,  Outcome::create, "XSystemUSBLink", Arg::none, 501213, 0 },
        { 300000,  Outcome::create, "XDeviceProxy", Arg::deviceID, noView, 0 },
        { 310000,  Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 310003,  Outcome::create, "XDSPGenericProxy", Arg::none, noView, 0 },
        { 320006,  Outcome::create, "XVirentolSMPhysicalDevice", Arg::deviceProxy, 400005, 0 },
        { 320011,  Outcome::create, "XTactraPhysicalDevice", Arg::deviceProxy, 400009, 0 },
        { 320014,  Outcome::create, "XKPLOrlinaPhysicalDevice", Arg::deviceProxy, 400013, 0 },
        { 400014,  Outcome::create, "XDevoziDSPDeviceGUIComponent", Arg::component, noView, 0 },
        { 500003,  Outcome::create, "XGUIDSPPhysicalIOCardComponent", Arg::component, noView, 0 },
        { 500102,  Outcome::create, "XGUIDSPLocalAudioIO", Arg::io, noView, 0 },
        { 500201,  Outcome::create, "XGUIDSPLink", Arg::link, noView, 0 },
        { 501324,  Outcome::create, "XGUIDrawingPanelLogoutButtonComponent", Arg::component, noView, 0 },
        { 600000,  Outcome::create, "XDeviceIOCard", Arg::ioBoardDefinition, noView, 0 },
        { 601097,  Outcome::create, "XDeviceIOCard", Arg::ioBoardDefinition, noView, 0 },
        { 610000,  Outcome::refused, nullptr, Arg::none, noView, 0 },
        { 610017,  Outcome::refused, nullptr, Arg::none, noView, 0 },
        { 700000,  Outcome::create, "XVirentolDSPDevice", Arg::physicalDevice, 400002, 0 },
        { 701200,  Outcome::create, "XProcessorControlPanelEditorK7", Arg::nullContainer, noView, 0 },
        { 702210,  Outcome::create, "XProcessorControlPanelEditorK7", Arg::nullContainer, noView, 0 },
        { 702000,  Outcome::create, "XDanteConnectionDetailDevice", Arg::physicalDevice, 420001, 0 },
        { 702222,  Outcome::create, "XDevoziControlDevice", Arg::physicalDevice, 400009, names },
        { 800800,  Outcome::create, "XCTLULUA___CComponent", Arg::none, 500004, 0 },
        { 900001,  Outcome::create, "XDanteDevice", Arg::physicalDevice, 400007, 0 },
        { 950000,  Outcome::create, "XDanteDevice", Arg::physicalDevice, 400007, 0 },
        { 1999999, Outcome::create, "XDanteDevice", Arg::physicalDevice, 400007, 0 },
        { 2000000, Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 3999999, Outcome::notImplemented, nullptr, Arg::none, noView, 0 },
        { 4000000, Outcome::create, "XDanteLuaDevice", Arg::physicalDevice, 400007, 0 },
        { 5999999, Outcome::create, "XDanteLuaDevice", Arg::physicalDevice, 400007, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto* row = XObjectFactory::XfindRow (c.id);
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->outcome, c.outcome);

        if (c.outcome != Outcome::create)
            continue;

        EXPECT_STREQ (row->className, c.className);
        EXPECT_EQ (row->argument, c.argument);
        EXPECT_EQ (row->guiObjectID, c.gui);
        EXPECT_EQ (row->extras, c.extras);
    }
}

TEST (ObjectFactoryTable, UnknownIDsInsideAndAroundBands)
{
    for (int id : { -5, -1, 37, 52, 136, 65498, 78106, 245005, 280021, 290018, 300017, 320016, 420004,
                    501325, 609999, 610018, 700040, 701037, 702104, 800801, 850000, 900000, 949999,
                    6000000, (int) QueltaObjectIDNone, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        EXPECT_EQ (XObjectFactory::XfindRow (id), nullptr) << id;
    }
}

TEST (ObjectFactoryTable, DevoziDSPDevicesGetANameRegistryOnlyForSomeModels)
{
    for (int id : { 701008, 701011, 701016, 701020, 701022, 701024, 701027, 701033, 701035 })
    {
        const auto* row = XObjectFactory::XfindRow (id);
        ASSERT_NE (row, nullptr) << id;
        EXPECT_STREQ (row->className, "XDevoziDSPDevice") << id;
        EXPECT_EQ (row->extras, names) << id;
    }

    for (int id : { 700700, 701001, 702100, 702103, 702105 })
    {
        const auto* row = XObjectFactory::XfindRow (id);
        ASSERT_NE (row, nullptr) << id;
        EXPECT_STREQ (row->className, "XDevoziDSPDevice") << id;
        EXPECT_EQ (row->extras, 0) << id;
    }
}

TEST (ObjectFactoryTable, OnlyViewsEditorsProxiesAndPhysicalDevicesNeedCreationData)
{
    EXPECT_FALSE (XObjectFactory::XargumentIsRequired (Arg::none));
    EXPECT_FALSE (XObjectFactory::XargumentIsRequired (Arg::nullContainer));
    EXPECT_FALSE (XObjectFactory::XargumentIsRequired (Arg::physicalDevice));     // unmapped device
    EXPECT_FALSE (XObjectFactory::XargumentIsRequired (Arg::ioBoardDefinition));  // cloned card

    for (auto kind : { Arg::baseContainer, Arg::deviceID, Arg::deviceProxy, Arg::component, Arg::io, Arg::link })
        EXPECT_TRUE (XObjectFactory::XargumentIsRequired (kind));
}

//==============================================================================
TEST_F (ObjectFactory, IDsThatMakeNoObjectLogTheirLines)
{
    struct Case { int id; juce::StringArray expected; };

    const Case cases[] =
    {
        { -5,      lines ({ "XBaseObject->XcreateObject: Unknown object ID -5",
                            "XBaseObject->XcreateObject: Not Yet Implemented object ID -5" }) },
        { 0,       lines ({ "XBaseObject->XcreateObject: Not Yet Implemented object ID 0" }) },
        { 9999999, lines ({ "XBaseObject->XcreateObject: Unknown object ID 9999999",
                            "XBaseObject->XcreateObject: Not Yet Implemented object ID 9999999" }) },
        { 610003,  lines ({ "XBaseObject->XcreateObject: Should not instantiate DSP Processor Object object ID 610003",
                            "XBaseObject->XcreateObject: Not Yet Implemented object ID 610003" }) },
        { 2500000, lines ({ "XBaseObject->XcreateObject: Not Yet Implemented object ID 2500000" }) },
        { 6000000, lines ({ "XBaseObject->XcreateObject: Unknown object ID 6000000",
                            "XBaseObject->XcreateObject: Not Yet Implemented object ID 6000000" }) },
    };

    for (const auto& c : cases)
    {
        XLogger::XresetForTesting();   // each case starts a fresh log file
        EXPECT_EQ (XBaseObject::XcreateObject ((QueltaObjectID) c.id, nullptr, nullptr), nullptr) << c.id;
        EXPECT_EQ (loggedMessages(), c.expected) << c.id;
    }
}

TEST_F (ObjectFactory, AKnownRowWithoutARegisteredClassIsNotYetImplemented)
{
    ScopedRegistration none ("XProjectPreset", nullptr);

    EXPECT_EQ (XBaseObject::XcreateObject ((QueltaObjectID) 78101, nullptr, nullptr), nullptr);
    EXPECT_EQ (loggedMessages(), lines ({ "XBaseObject->XcreateObject: Not Yet Implemented object ID 78101" }));
    EXPECT_TRUE (XObjectFactory::XgetUnregisteredClasses().contains ("XProjectPreset"));
}

TEST_F (ObjectFactory, RowsNeedingCreationDataRefuseNullWithoutConstructing)
{
    ScopedRegistration proxy ("XDeviceProxy", XFactoryProbe::construct);
    ScopedRegistration view ("XGUIDSPLink", XFactoryProbe::construct);

    EXPECT_EQ (XBaseObject::XcreateObject ((QueltaObjectID) 300000, nullptr, nullptr), nullptr);
    EXPECT_EQ (XBaseObject::XcreateObject ((QueltaObjectID) 500201, nullptr, nullptr), nullptr);

    EXPECT_EQ (probeRecord().constructed, 0);
    EXPECT_EQ (loggedMessages(), lines ({ "XBaseObject->XcreateObject: Missing creation data for object ID 300000",
                                          "XBaseObject->XcreateObject: Missing creation data for object ID 500201" }));
}

TEST_F (ObjectFactory, CreationSetsTypeAndParentBeforeInitialisationAndTheViewTypeAfter)
{
    ScopedRegistration panel ("XControlPanelPCContainer", XFactoryProbe::construct);
    XBaseObject parentObject;

    for (int id : { 130003, 130019 })
    {
        probeRecord() = ProbeRecord();
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) id, &parentObject, nullptr));

        ASSERT_NE (object, nullptr) << id;
        EXPECT_NE (dynamic_cast<XFactoryProbe*> (object.get()), nullptr);
        EXPECT_EQ ((int) object->objectID, id);
        EXPECT_EQ (object->parent, &parentObject);
        EXPECT_EQ ((int) object->guiObjectID, noView);

        const auto& r = probeRecord();
        EXPECT_EQ (r.constructed, 1);
        EXPECT_EQ (r.initialised, 1);
        EXPECT_EQ ((int) r.idDuringInit, id);
        EXPECT_EQ (r.parentDuringInit, &parentObject);
        EXPECT_EQ (r.guiDuringInit, QueltaObjectIDNone);   // the table's value comes after

        // The object always writes back the ID it was asked for.
        juce::MemoryOutputStream out;
        ASSERT_TRUE (object->XupdateXMLAttribute (&out, false, false));
        EXPECT_EQ (out.toString(), " DEF_ID=\"" + juce::String (id) + "\"");
    }

    EXPECT_TRUE (loggedMessages().isEmpty());
}

TEST_F (ObjectFactory, ViewTypeFromTheTableReplacesWhatInitialisationLeft)
{
    ScopedRegistration module ("XDSPCompilableComponent", XFactoryProbe::construct);

    std::unique_ptr<XBaseObject> plain (XBaseObject::XcreateObject ((QueltaObjectID) 1, nullptr, nullptr));
    std::unique_ptr<XBaseObject> card (XBaseObject::XcreateObject ((QueltaObjectID) 137, nullptr, nullptr));

    ASSERT_NE (plain, nullptr);
    ASSERT_NE (card, nullptr);
    EXPECT_EQ ((int) plain->guiObjectID, 500000);
    EXPECT_EQ ((int) card->guiObjectID, 500002);
    EXPECT_EQ (plain->parent, nullptr);
}

TEST_F (ObjectFactory, CreationDataReachesOnlyConstructorsThatTakeIt)
{
    ScopedRegistration dante ("XDanteDevice", XFactoryProbe::construct);
    ScopedRegistration module ("XDSPCompilableComponent", XFactoryProbe::construct);
    ScopedRegistration k7 ("XProcessorControlPanelEditorK7", XFactoryProbe::construct);
    ScopedRegistration display ("XControlDisplay", XFactoryProbe::construct);
    int token = 0;

    struct Case { int id; const void* passed; const void* expected; };
    const Case cases[] =
    {
        { 950000, &token, &token },     // physical device passed through
        { 950000, nullptr, nullptr },   // an unmapped device model is allowed
        { 215000, &token, &token },     // the container a display works on
        { 1, &token, nullptr },         // "none": the constructor gets null
        { 220100, &token, nullptr },    // "null container"
    };

    for (const auto& c : cases)
    {
        probeRecord() = ProbeRecord();
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) c.id, nullptr, c.passed));
        ASSERT_NE (object, nullptr) << c.id;
        EXPECT_EQ (probeRecord().creationData, c.expected) << c.id;
    }

    EXPECT_TRUE (loggedMessages().isEmpty());
}

TEST_F (ObjectFactory, ContainersGetFreshRegistriesAsTheirRowSays)
{
    ScopedRegistration project ("XProjectContainer", XFactoryContainerProbe::construct);
    ScopedRegistration webServer ("XProjectWebServerContainer", XFactoryContainerProbe::construct);
    ScopedRegistration panel ("XControlPanelPCContainer", XFactoryContainerProbe::construct);

    struct Case { int id; bool freshNames; bool freshIDs; };
    const Case cases[] = { { 130001, true, true }, { 130014, true, false }, { 130003, false, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) c.id, nullptr, nullptr));
        auto* container = dynamic_cast<XBaseContainer*> (object.get());
        ASSERT_NE (container, nullptr);
        ASSERT_NE (container->XgetNameRegistry(), nullptr);
        ASSERT_NE (container->XgetIDAllocator(), nullptr);

        // A fresh registry is empty; the constructor's one still holds its name.
        EXPECT_EQ (container->XgetNameRegistry()->XgetNumNames(), c.freshNames ? 0 : 1);

        // A fresh allocator hands out 1 first; the constructor's one has already given 1 away.
        EXPECT_EQ (container->XgetIDAllocator()->XnextID (nullptr), c.freshIDs ? 1u : 2u);
    }
}

TEST_F (ObjectFactory, CreatingWithAParentDoesNotAddTheObjectToIt)
{
    ScopedRegistration module ("XDSPCompilableComponent", XFactoryProbe::construct);
    XFactoryContainerProbe container;

    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) 5, &container, nullptr));

    ASSERT_NE (object, nullptr);
    EXPECT_EQ (object->parent, &container);
    EXPECT_TRUE (container.XgetChildren().isEmpty());
}

//==============================================================================
TEST_F (ObjectFactory, GUIObjectOfAnObjectWithoutViewIsNullAndSilent)
{
    ScopedRegistration view ("XGUIDSPModuleComponent", XFactoryProbe::construct);
    XBaseObject model;
    model.guiObjectID = QueltaObjectIDNone;

    EXPECT_EQ (model.XcreateGUIObject (nullptr), nullptr);
    EXPECT_EQ (probeRecord().constructed, 0);
    EXPECT_TRUE (loggedMessages().isEmpty());
}

TEST_F (ObjectFactory, GUIObjectIsBuiltForTheModelObjectWithTheGivenParent)
{
    ScopedRegistration view ("XGUIDSPModuleComponent", XFactoryProbe::construct);
    XBaseObject model, viewParent;
    model.guiObjectID = (QueltaObjectID) 500000;

    // The probe is no GUI object: judge it by the model's own rule, not the GUI layer's test
    // that the test main installs.
    XObjectFactory::XsetViewTest (nullptr);

    std::unique_ptr<XBaseObject> gui (model.XcreateGUIObject (&viewParent));

    ASSERT_NE (gui, nullptr);
    EXPECT_EQ ((int) gui->objectID, 500000);
    EXPECT_EQ (gui->parent, &viewParent);
    EXPECT_EQ ((int) gui->guiObjectID, noView);
    EXPECT_EQ (probeRecord().creationData, &model);
}

TEST_F (ObjectFactory, GUIObjectTypeNamingAModelClassIsBuiltThenDropped)
{
    ScopedRegistration project ("XProjectContainer", XFactoryProbe::construct);
    XBaseObject model;
    model.guiObjectID = (QueltaObjectID) 130001;

    EXPECT_EQ (model.XcreateGUIObject (nullptr), nullptr);
    EXPECT_EQ (probeRecord().constructed, 1);
    EXPECT_EQ (probeRecord().initialised, 1);
    EXPECT_EQ (probeRecord().destroyed, 1);
    EXPECT_TRUE (loggedMessages().isEmpty());
}

TEST_F (ObjectFactory, GUIObjectUsesTheInstalledViewTest)
{
    ScopedRegistration view ("XGUIDSPModuleComponent", XFactoryProbe::construct);
    XBaseObject model;
    model.guiObjectID = (QueltaObjectID) 500000;

    XObjectFactory::XsetViewTest ([] (const XBaseObject&) { return false; });
    EXPECT_EQ (model.XcreateGUIObject (nullptr), nullptr);
    XObjectFactory::XsetViewTest (nullptr);

    EXPECT_EQ (probeRecord().destroyed, 1);
    EXPECT_TRUE (loggedMessages().isEmpty());
}

TEST_F (ObjectFactory, GUIObjectOfAnUnregisteredViewLogsAndIsNull)
{
    ScopedRegistration none ("XGUIDSPModuleComponent", nullptr);
    XBaseObject model;
    model.guiObjectID = (QueltaObjectID) 500000;

    EXPECT_EQ (model.XcreateGUIObject (nullptr), nullptr);
    EXPECT_EQ (loggedMessages(), lines ({ "XBaseObject->XcreateObject: Not Yet Implemented object ID 500000" }));
}

//==============================================================================
TEST (ObjectFactoryRegistry, RegisteringReplacesAndNullRemoves)
{
    const char* name = "XFactoryTestOnlyClass";
    EXPECT_FALSE (XObjectFactory::XisClassRegistered (name));

    XObjectFactory::XregisterClass (name, XFactoryProbe::construct);
    EXPECT_EQ (XObjectFactory::XgetConstructor (name), &XFactoryProbe::construct);

    // Names are compared as text, not by pointer.
    const std::string copy (name);
    EXPECT_TRUE (XObjectFactory::XisClassRegistered (copy.c_str()));

    XObjectFactory::XregisterClass (name, nullptr);
    EXPECT_FALSE (XObjectFactory::XisClassRegistered (name));
    EXPECT_EQ (XObjectFactory::XgetConstructor (nullptr), nullptr);
}
