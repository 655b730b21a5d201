#include "XCTLTestSupport.h"

#include "model/ctl/base/XCTLCompilableUserDefinedComponent.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLNumericIOModuleComponent.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/core/XPropertyDataList.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

#include "model/core/XObjectFactory.h"

#include <algorithm>

using namespace HVTest;

namespace
{
    constexpr int C_and = 800100;
    constexpr int C_numericBridge = 800001;
    constexpr int C_lua = 800800;

    int xcount (const std::string& text, const std::string& what)
    {
        int count = 0;

        for (auto at = text.find (what); at != std::string::npos; at = text.find (what, at + 1))
            ++count;

        return count;
    }

    /** Every block class's object type, from the factory's table. */
    juce::Array<int> xblockObjectTypes()
    {
        juce::Array<int> ids;

        for (int id = 800000; id <= 800800; ++id)
            if (auto* row = XObjectFactory::XfindRow (id); row != nullptr && row->className != nullptr
                                                              && juce::String (row->className).startsWith ("XCTL"))
                ids.add (id);

        return ids;
    }
}

using CTLBlockBase = XCTLFixture;

TEST_F (CTLBlockBase, OnlyTheFirst64BuffersOfABlockAreRecorded)
{
    auto* block = Xblock (C_and, 70);
    ASSERT_NE (block, nullptr);
    ASSERT_EQ (block->inputPoints.size(), 70);

    for (int i = 0; i < XCTLCompilableComponent::C_maxRecordedBuffers; ++i)
        block->inputBuffers[(size_t) i] = 100 + i;

    const auto text = XwriteObject (*block);
    EXPECT_EQ (xcount (text, " IN_BUF_"), 64);
    EXPECT_NE (text.find (" IN_BUF_63=\"163\""), std::string::npos);

    // Attributes beyond 64 points, and beyond the block's points, are not read.
    auto element = juce::parseXML ("<COMPONENT DEF_ID=\"800100\" NUM_IN=\"2\" NUM_IN_IO=\"2\" NUM_OUT_IO=\"1\" IN_BUF_0=\"7\" IN_BUF_1=\"x\" IN_BUF_2=\"9\""
                                   " OUT_BUF_0=\"-3\" IN_BUF_64=\"5\"/>");
    std::unique_ptr<XBaseObject> loaded (XBaseObject::XcreateObject ((QueltaObjectID) C_and, schematic.get(), nullptr));
    auto* fresh = dynamic_cast<XCTLCompilableComponent*> (loaded.get());
    ASSERT_NE (fresh, nullptr);
    ASSERT_TRUE (fresh->XloadXML (element.get()));
    EXPECT_EQ (fresh->inputBuffers[0], 7);
    EXPECT_EQ (fresh->inputBuffers[1], 0);
    EXPECT_EQ (fresh->inputBuffers[2], 0);
    EXPECT_EQ (fresh->outputBuffers[0], -3);
    EXPECT_EQ (fresh->compiledID, 0);
    EXPECT_EQ (fresh->dynamicID, 0);
}

TEST_F (CTLBlockBase, BridgeRangesDefaultWhenAbsentAndRoundTrip)
{
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_numericBridge, schematic.get(), nullptr));
    auto* bridge = dynamic_cast<XCTLIOModuleComponent*> (object.get());
    ASSERT_NE (bridge, nullptr);

    auto bare = juce::parseXML ("<COMPONENT DEF_ID=\"800001\"/>");
    ASSERT_TRUE (bridge->XloadXML (bare.get()));
    EXPECT_EQ (bridge->dspMaximum, 2147483647);
    EXPECT_EQ (bridge->dspMinimum, -2147483647);
    EXPECT_EQ (bridge->uiMaximum, 2147483647.0);
    EXPECT_EQ (bridge->uiMinimum, -2147483647.0);
    EXPECT_EQ (bridge->uiStep, 2147483647.0);

    // The unset ranges read back exactly.
    EXPECT_NE (XwriteObject (*bridge).find (" UI_MAX=\"2147483647\" UI_MIN=\"-2147483647\""), std::string::npos);

    bridge->uiMinimum = -80.0;
    bridge->uiMaximum = 10.5;
    bridge->dspMaximum = 900;
    bridge->dspMinimum = 0;
    const auto text = XwriteObject (*bridge);
    EXPECT_NE (text.find (" UI_MAX=\"10.5\" UI_MIN=\"-80\" UI_STEP=\"2147483647\" DSP_MAX=\"900\" DSP_MIN=\"0\""),
               std::string::npos) << text;
}

TEST_F (CTLBlockBase, ABlockTakesOneBoundParameterAndTheLastChildKindWins)
{
    auto* block = Xblock (C_and);
    XDSPQueltaParameterID first;
    first.XsetDSPType ((QueltaDSPType) 1);
    EXPECT_TRUE (block->XaddDSPParameter (&first));
    XDSPGenericParameterID second;
    EXPECT_FALSE (block->XaddDSPParameter (&second));
    EXPECT_NE (dynamic_cast<XDSPQueltaParameterID*> (block->XgetBoundParameter()), nullptr);

    auto element = juce::parseXML ("<COMPONENT DEF_ID=\"800100\"><GENERIC_CONTROL IP=\"\"></GENERIC_CONTROL>"
                                   "<DSP_CONTROL/></COMPONENT>");
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_and, schematic.get(), nullptr));
    auto* loaded = dynamic_cast<XCTLCompilableComponent*> (object.get());
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_NE (dynamic_cast<XDSPGenericParameterID*> (loaded->XgetBoundParameter()), nullptr);

    // A clone without a bound identity leaves the target's as it was.
    std::unique_ptr<XBaseObject> plain (XBaseObject::XcreateObject ((QueltaObjectID) C_and, schematic.get(), nullptr));
    plain->XobjectClone (loaded, true);
    EXPECT_NE (dynamic_cast<XDSPGenericParameterID*> (loaded->XgetBoundParameter()), nullptr);
}

TEST_F (CTLBlockBase, BindingAParameterToAPlacedBlockMarksTheSchematicModified)
{
    auto* block = Xblock (C_and);
    schematic->XpropagateChildModifiedState (false);
    ASSERT_FALSE (schematic->modified);

    // A refused binding changes nothing, so nothing is marked.
    XDSPParameterID* none = nullptr;
    EXPECT_FALSE (block->XaddDSPParameter (none));
    EXPECT_FALSE (schematic->modified);

    XDSPQueltaParameterID parameter;
    EXPECT_TRUE (block->XaddDSPParameter (&parameter));
    EXPECT_TRUE (schematic->modified);
}

TEST_F (CTLBlockBase, ALoadedUserProtocolIdentityFindsItsMessagesValueTable)
{
    // The embedded protocol 2000000 has table 0 on message 7 and table 1 on message 8.
    auto* protocol = dynamic_cast<XGenericProtocolDefinition*> (XDefinitionLibraryManager::XgetDefinition (2000000u));
    ASSERT_NE (protocol, nullptr);

    struct Case { const char* attributes; const XGenericValueTable* table; };
    const Case cases[] = {
        { "PROTOCOL=\"2000000\" WRITE_MSG_ID=\"7\"", protocol->protocolDescription.XgetValueTable (0) },
        { "PROTOCOL=\"2000000\" READ_MSG_ID=\"8\"", protocol->protocolDescription.XgetValueTable (1) },
        { "PROTOCOL=\"2000000\" WRITE_MSG_ID=\"1\"", nullptr },     // a message without table
        { "PROTOCOL=\"3000000000\" WRITE_MSG_ID=\"7\"", nullptr },  // not a protocol
        { "PROTOCOL=\"2000999\" WRITE_MSG_ID=\"7\"", nullptr },     // no such protocol
    };

    for (const auto& c : cases)
    {
        auto element = juce::parseXML (juce::String ("<COMPONENT DEF_ID=\"800001\"><GENERIC_CONTROL IP=\"10.77.0.9\" ")
                                       + c.attributes + "></GENERIC_CONTROL></COMPONENT>");
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_numericBridge, schematic.get(), nullptr));
        auto* loaded = dynamic_cast<XCTLCompilableComponent*> (object.get());
        ASSERT_TRUE (loaded->XloadXML (element.get())) << c.attributes;
        auto* generic = dynamic_cast<XDSPGenericParameterID*> (loaded->XgetBoundParameter());
        ASSERT_NE (generic, nullptr) << c.attributes;
        EXPECT_EQ (generic->valueTable, c.table) << c.attributes;
    }

    EXPECT_NE (protocol->protocolDescription.XgetValueTable (0), nullptr);
}

TEST_F (CTLBlockBase, TheLuaBlockCountsPointsPerTypeThroughItsProperties)
{
    auto* lua = Xblock<XCTLCompilableUserDefinedComponent> (C_lua);
    ASSERT_NE (lua, nullptr);

    XPropertyDataList list;
    lua->XloadPropertyAttributes (list, true, true);
    const auto shown = lua->numUserIn[QueltaIOTypeControllerNumeric] + 1;

    juce::var same (shown);
    EXPECT_FALSE (lua->XupdatePropertyAttributes ((QueltaPropertyID) 195, same));

    juce::var four (4);
    EXPECT_TRUE (lua->XupdatePropertyAttributes ((QueltaPropertyID) 195, four));
    EXPECT_EQ (lua->numUserIn[QueltaIOTypeControllerNumeric], 3);

    int numericInputs = 0;

    for (auto* point : lua->inputPoints)
        if (point != nullptr && point->pointType == QueltaIOTypeControllerNumeric)
            ++numericInputs;

    EXPECT_EQ (numericInputs, 3);
}

TEST_F (CTLBlockBase, BufferOperationsRefuseOtherPointTypes)
{
    auto* block = Xblock (C_and);
    XLogCapture log;
    juce::uint16 audio = 0, logic = 0;
    EXPECT_EQ (block->XgetNextIOBuffer (QueltaIOTypeLocalAudio, audio, logic), 0);
    EXPECT_TRUE (log.XcontainsLine ("XCTLCompilableComponent::XgetNextIOBuffer: Invalid point type!"));
}

TEST_F (CTLBlockBase, NumericBridgeSpansFitInDoubles)
{
    XCTLNumericIOModuleComponent bridge;
    bridge.XobjectInitialize();
    int raw = 12345;

    // The unset ranges span more than 32 bits; the middle maps to the middle.
    EXPECT_TRUE (bridge.XconvertUIToDSP (0.0, raw));
    EXPECT_EQ (raw, 0);

    bridge.uiMinimum = -80.0;
    bridge.uiMaximum = 10.0;
    bridge.dspMinimum = 0;
    bridge.dspMaximum = 900;
    EXPECT_TRUE (bridge.XconvertUIToDSP (0.0, raw));
    EXPECT_EQ (raw, 800);
    EXPECT_TRUE (bridge.XconvertUIToDSP (20.0, raw));
    EXPECT_EQ (raw, 1000);
    double ui = 0.0;
    EXPECT_TRUE (bridge.XconvertDSPToUI (450, ui));
    EXPECT_DOUBLE_EQ (ui, -35.0);

    raw = 12345;
    EXPECT_FALSE (bridge.XconvertUIToDSP (std::nan (""), raw));
    bridge.uiMaximum = bridge.uiMinimum;
    EXPECT_FALSE (bridge.XconvertUIToDSP (1.0, raw));
    EXPECT_EQ (raw, 12345);
}

//==============================================================================
// One block of every class

TEST_F (CTLBlockBase, ASchematicWithEveryBlockClassRoundTripsAndCompiles)
{
    const auto ids = xblockObjectTypes();
    EXPECT_EQ (ids.size(), 59);

    for (auto id : ids)
        ASSERT_NE (Xblock (id), nullptr) << id;

    schematic->installedDrivers = { 3, 9 };
    schematic->maxIOBuffer = 17;
    const auto first = XwriteSchematic();

    auto element = juce::parseXML (juce::String (first));
    ASSERT_NE (element, nullptr);
    std::unique_ptr<XControlSchematicContainer> reopened (dynamic_cast<XControlSchematicContainer*> (
        XBaseObject::XcreateObject ((QueltaObjectID) XControlSchematicContainer::C_objectID, nullptr, nullptr)));
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (reopened->XgetChildren().size(), ids.size());

    juce::MemoryOutputStream again;
    ASSERT_TRUE (reopened->XupdateXML (&again, true, false, false));
    const auto second = XwrittenBytes (again);
    const auto differs = std::mismatch (first.begin(), first.end(), second.begin(), second.end()).first - first.begin();
    EXPECT_EQ (second, first) << "first difference at " << differs << ": " << first.substr ((size_t) juce::jmax (0, (int) differs - 200), 400);

    juce::Array<XCTLCompilableComponent*> order;
    juce::uint16 logicCounter = 0;
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    ASSERT_TRUE (reopened->XpreCompileWithOwnAllocators (order, logicCounter, status, message)) << message;
    EXPECT_EQ (order.size(), ids.size());

    XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
    image->XinitializeNetlistHeader (1, 1);
    juce::uint32 parameters = 0, meters = 0;
    ASSERT_TRUE (reopened->XgenerateNetlistParam (parameters, meters, image.get(), status, message)) << message;
    EXPECT_GT (parameters, 59u);
}
