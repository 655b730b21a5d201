#include "XCTLTestSupport.h"

#include "model/ctl/blocks/lua/XCTLULUA___CComponent.h"

using namespace HVTest;

namespace
{
    struct BlockRow { int id; const char* name; const char* description; const char* category; };

    /** Every control-logic block of the library, as the block descriptions list them. */
    const BlockRow C_blocks[] = {
        { 800000, "LIN____C", "Logic Input/Output", "HIDDEN" },
        { 800001, "NIN____C", "Numeric Input/Output", "HIDDEN" },
        { 800006, "BIN____C", "Binary Input/Output", "HIDDEN" },
        { 800002, "BTCPIN_C", "TCP Server (Binary Input)", "CTL_NETWORKIO" },
        { 800003, "BUDPIN_C", "UDP Server (Binary Input)", "CTL_NETWORKIO" },
        { 800004, "BTCPOUTC", "TCP Client Connection (Input/Output)", "CTL_NETWORKIO" },
        { 800005, "BUDPOUTC", "UDP Client (Binary Output)", "CTL_NETWORKIO" },
        { 800007, "BUDPIO_C", "UDP Server + Client (Input/Output)", "CTL_NETWORKIO" },
        { 800100, "AND____C", "Logic AND", "CTL_LOGICS" },
        { 800101, "OR_____C", "Logic OR", "CTL_LOGICS" },
        { 800102, "NOT____C", "Logic NOT", "CTL_LOGICS" },
        { 800103, "XOR____C", "Logic Exclusive OR", "CTL_LOGICS" },
        { 800104, "LDELAY_C", "Logic Delay", "CTL_LOGICS" },
        { 800105, "LTIMER_C", "Logic Timer", "CTL_LOGICS" },
        { 800106, "LTRIG__C", "Logic Trigger Queue", "CTL_LOGICS" },
        { 800107, "LFLICK_C", "Logic Flickering Filter", "CTL_LOGICS" },
        { 800108, "LFLIPF_C", "Logic SR-FlipFlop (Persistent)", "CTL_LOGICS" },
        { 800300, "NCONST_C", "Numeric Constant", "CTL_NUMERICS" },
        { 800301, "NRCONV_C", "Numeric Value Range Convertor", "CTL_NUMERICS" },
        { 800302, "NIF____C", "Numeric Value If Statement", "CTL_NUMERICS" },
        { 800303, "NDELAY_C", "Numeric Value Delay", "CTL_NUMERICS" },
        { 800304, "NADD___C", "Numeric Value Add", "CTL_NUMERICS" },
        { 800305, "NSUB___C", "Numeric Value Subtract", "CTL_NUMERICS" },
        { 800306, "NMULT__C", "Numeric Value Multiply", "CTL_NUMERICS" },
        { 800307, "NDIV___C", "Numeric Value Division", "CTL_NUMERICS" },
        { 800309, "NINC___C", "Numeric Value Increment / Decrement", "CTL_NUMERICS" },
        { 800311, "NBUFFERC", "Numeric Value Holder", "CTL_NUMERICS" },
        { 800312, "NINSEL_C", "Numeric Value Input Selector", "CTL_NUMERICS" },
        { 800313, "NOUTSELC", "Numeric Value Output Selector", "CTL_NUMERICS" },
        { 800314, "NQUEUE_C", "Numeric Value Queue", "CTL_NUMERICS" },
        { 800400, "BCONST_C", "Binary Data Constant", "CTL_BINARYS" },
        { 800401, "BEXTRA_C", "Binary Data Extractor (Fixed Length)", "CTL_BINARYS" },
        { 800402, "BCOMB__C", "Binary Data Combiner", "CTL_BINARYS" },
        { 800403, "BIF____C", "Binary Data If Statement", "CTL_BINARYS" },
        { 800404, "BDELAY_C", "Binary Data Delay", "CTL_BINARYS" },
        { 800405, "BBUFFERC", "Binary Data Holder", "CTL_BINARYS" },
        { 800406, "BINSEL_C", "Binary Data Input Selector", "CTL_BINARYS" },
        { 800407, "BOUTSELC", "Binary Data Output Selector", "CTL_BINARYS" },
        { 800408, "BEXVAR_C", "Binary Data Extractor (Variable Length)", "CTL_BINARYS" },
        { 800409, "BQUEUE_C", "Binary Data Queue", "CTL_BINARYS" },
        { 800501, "LTON___C", "Logic to Numeric Value Convertor", "CTL_CONVERTORS" },
        { 800502, "LTOB___C", "Logic to Binary Data Convertor", "CTL_CONVERTORS" },
        { 800503, "NTOL___C", "Numeric Value to Logic Convertor", "CTL_CONVERTORS" },
        { 800504, "NTOB___C", "Numeric Value to Binary Data Convertor", "CTL_CONVERTORS" },
        { 800505, "NTOBS__C", "Numeric Value to Binary String Convertor", "CTL_CONVERTORS" },
        { 800506, "BTOL___C", "Binary Data to Logic Convertor", "CTL_CONVERTORS" },
        { 800507, "BTON___C", "Binary to Numeric Value Convertor", "CTL_CONVERTORS" },
        { 800508, "BSTON__C", "Binary String to Numeric Value Convertor", "CTL_CONVERTORS" },
        { 800600, "LFB____C", "Logic Data Feedback", "CTL_FEEDBACK" },
        { 800601, "NFB____C", "Numeric Data Feedback", "CTL_FEEDBACK" },
        { 800602, "BFB____C", "Binary Data Feedback", "CTL_FEEDBACK" },
        { 800603, "LSTORE_C", "Logic Data Persistent Storage", "CTL_FEEDBACK" },
        { 800604, "NSTORE_C", "Numeric Data Persistent Storage", "CTL_FEEDBACK" },
        { 800605, "BSTORE_C", "Binary Data Persistent Storage", "CTL_FEEDBACK" },
        { 800700, "UIBTN__C", "Toggle ON/OFF Button", "CTL_UI" },
        { 800701, "UISLID_C", "Slider", "CTL_UI" },
        { 800702, "UIMBTN_C", "Momentary ON/OFF Button", "CTL_UI" },
        { 800703, "UIRBTN_C", "Radio Button", "CTL_UI" },
        { 800800, "ULUA___C", "Lua Script", "CTL_SCRIPT" },
    };

    /** The display orders the block descriptions state. */
    const std::pair<int, int> C_displayOrders[] = {
        { 800000, 100 }, { 800001, 101 }, { 800006, 100 },
        { 800100, 1000 }, { 800101, 1001 }, { 800102, 1002 }, { 800103, 1003 }, { 800104, 1004 },
        { 800105, 1005 }, { 800106, 1006 }, { 800107, 1007 }, { 800108, 1008 },
        { 800300, 1300 }, { 800301, 1301 }, { 800302, 1302 }, { 800303, 1303 }, { 800304, 1304 },
        { 800305, 1305 }, { 800306, 1306 }, { 800307, 1307 }, { 800309, 1309 }, { 800311, 1311 },
        { 800314, 1312 }, { 800312, 1313 }, { 800313, 1314 },
        { 800400, 1400 }, { 800401, 1401 }, { 800408, 1402 }, { 800402, 1403 }, { 800403, 1404 }, { 800404, 1405 },
        { 800405, 1406 }, { 800409, 1407 }, { 800406, 1408 }, { 800407, 1409 },
        { 800501, 1501 }, { 800502, 1502 }, { 800503, 1505 }, { 800504, 1507 }, { 800505, 1508 }, { 800506, 1509 },
        { 800507, 1510 }, { 800508, 1511 },
        { 800600, 1600 }, { 800603, 1601 }, { 800601, 1602 }, { 800604, 1603 }, { 800602, 1604 }, { 800605, 1605 },
        { 800702, 1700 }, { 800700, 1702 }, { 800703, 1703 }, { 800701, 1704 }
    };
}

using CTLCatalogue = XCTLFixture;

TEST_F (CTLCatalogue, EveryBlockHasItsDefinition)
{
    EXPECT_EQ (std::size (C_blocks), 59u);

    for (const auto& row : C_blocks)
    {
        auto* definition = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) row.id));
        ASSERT_NE (definition, nullptr) << row.id;
        EXPECT_EQ (definition->name, row.name) << row.id;
        EXPECT_EQ (definition->description, row.description) << row.id;
        EXPECT_EQ (definition->category1, row.category) << row.id;

        for (const auto& [number, parameter] : definition->parameters)
            EXPECT_NE (dynamic_cast<XCTLParameterDefinition*> (parameter.get()), nullptr) << row.id << " " << (int) number;
    }

    for (const auto& [id, order] : C_displayOrders)
        EXPECT_EQ (dynamic_cast<XDragableDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) id))->displayOrder, order) << id;

    // The hidden hardware entry has no block class.
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (850000u), nullptr);
}

TEST_F (CTLCatalogue, TheTerminateByteNamesEveryByteValue)
{
    auto* definition = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (800408u));
    ASSERT_NE (definition, nullptr);
    auto* terminate = definition->XgetParameter (4);
    ASSERT_NE (terminate, nullptr);
    EXPECT_EQ (terminate->name, "Terminate Byte");
    EXPECT_EQ (terminate->valueNames.size(), 256u);
    EXPECT_EQ (terminate->XgetValueName (0x00), "0x00 (null)");
    EXPECT_EQ (terminate->XgetValueName (0x0a), "0x0a (<LF>)");
    EXPECT_EQ (terminate->XgetValueName (0x0d), "0x0d (<CR>)");
    EXPECT_EQ (terminate->XgetValueName (0x41), "0x41 (A)");
    EXPECT_EQ (terminate->XgetValueName (0xff), "0xff");
}

TEST_F (CTLCatalogue, TheLuaTemplateStatesThePinKeys)
{
    auto* definition = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (800800u));
    ASSERT_NE (definition, nullptr);
    const auto script = definition->XgetParameter (0)->defaultValue.toString();
    EXPECT_TRUE (script.contains ("local InTable = ..."));
    EXPECT_TRUE (script.contains ("InTable['1_Logic']"));
    EXPECT_TRUE (script.contains ("InTable['2_Numeric']"));
    EXPECT_TRUE (script.contains ("InTable['3_Binary']"));
    EXPECT_TRUE (script.trimEnd().endsWith ("return OutTable, DebugMessage;"));

    auto* lua = Xblock<XCTLULUA___CComponent> (800800);
    ASSERT_NE (lua, nullptr);
    lua->numUserIn[QueltaIOTypeControllerLogic] = 1;
    lua->numUserIn[QueltaIOTypeControllerNumeric] = 2;
    lua->numUserOut[QueltaIOTypeControllerByteStream] = 2;
    EXPECT_EQ (lua->XgetPinKeys (true).joinIntoString (" "), "1_Logic 2_Numeric 3_Numeric");
    EXPECT_EQ (lua->XgetPinKeys (false).joinIntoString (" "), "1_Binary 2_Binary");
}

TEST_F (CTLCatalogue, TheLuaBlockKeepsInputCopiesAndItsScriptAsText)
{
    auto* lua = Xblock<XCTLULUA___CComponent> (800800);
    ASSERT_NE (lua, nullptr);
    lua->numUserIn[QueltaIOTypeControllerLogic] = 1;
    lua->numUserIn[QueltaIOTypeControllerNumeric] = 1;

    for (int i = 0; i < 64; ++i)
        lua->inputBuffers[(size_t) i] = 10 + i;

    lua->XinitializeProcessControl();
    EXPECT_TRUE (lua->XgetScript().contains ("InTable['1_Logic']"));

    std::vector<juce::var> values (65536);
    std::vector<juce::var*> pointers;
    for (auto& v : values) pointers.push_back (&v);
    std::unique_ptr<bool[]> present (new bool[65536]()), updated (new bool[65536]());
    values[11] = 2.5;
    present[11] = updated[11] = true;
    juce::Array<juce::String*> targets;
    juce::StringArray texts;
    lua->XprocessControlModule (pointers.data(), present.get(), updated.get(), 65536, targets, texts);
    EXPECT_EQ ((double) lua->XgetInputCopy (1), 2.5);
    EXPECT_TRUE (texts.isEmpty());

    juce::String text ("a\\rb");
    lua->XupdateModuleParamFromNetwork (255, 0, 0, text);
    EXPECT_EQ (lua->XgetScript(), "a\rb");
}
