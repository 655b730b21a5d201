#include "XCTLTestSupport.h"

#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/schematic/XCTLBlockGraph.h"
#include "model/ctl/schematic/XCTLLogicIOBufferID.h"
#include "model/identities/iobuffer/XUniqueDevoziAudioIOBufferID.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/project/XProjectContainer.h"
#include "../support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

using namespace HVTest;

namespace
{
    constexpr int C_timer = 800105;     // logic source, one logic output
    constexpr int C_not = 800102;       // logic in, logic out per channel
    constexpr int C_and = 800100;       // logic inputs per channel, one logic output
    constexpr int C_logicToBytes = 800502;
    constexpr int C_udpOut = 800005;    // output block: one byte-stream input
    constexpr int C_logicFeedback = 800600;
    constexpr int C_tcpIn = 800002;     // byte-stream source with a byte-stream input

    std::unique_ptr<juce::XmlElement> xparse (const std::string& text)
    {
        auto element = juce::parseXML (juce::String (text));
        EXPECT_NE (element, nullptr) << text;
        return element;
    }

    int xbuffer (XCTLCompilableComponent* block, bool input, int index)
    {
        auto* point = dynamic_cast<XCompilableIO*> (input ? block->XgetInputPoint (index) : block->XgetOutputPoint (index));
        return point != nullptr ? (int) point->ioBufferID : -1;
    }
}

//==============================================================================
// The document

using ControlSchematicDocument = XCTLFixture;

TEST_F (ControlSchematicDocument, ANewSchematicWritesMaxBufferZeroAndNoDrivers)
{
    const auto text = XwriteSchematic();
    EXPECT_EQ (text.rfind ("\n<CTL_SCHEMATIC DEF_ID=\"130022\"", 0), 0u) << text;
    EXPECT_NE (text.find (" MAX_IO_BUF=\"0\">"), std::string::npos) << text;
    EXPECT_EQ (text.find ("INSTALLED_DRIVERS"), std::string::npos);
    EXPECT_EQ (text.substr (text.size() - 17), "\n</CTL_SCHEMATIC>");
    EXPECT_EQ (schematic->XgetAssociatedDeviceProjectID(), 0xFFFE);
}

TEST_F (ControlSchematicDocument, InstalledDriversLoadAsTokensAndSaveWithSingleBlanks)
{
    auto element = xparse ("<CTL_SCHEMATIC DEF_ID=\"130022\" MAX_IO_BUF=\"23\" INSTALLED_DRIVERS=\"5  5\t7\"/>");
    ASSERT_TRUE (schematic->XloadXML (element.get()));
    EXPECT_EQ (schematic->installedDrivers, juce::Array<int> ({ 5, 5, 7 }));
    EXPECT_EQ (schematic->maxIOBuffer, 23);
    EXPECT_NE (XwriteSchematic().find (" MAX_IO_BUF=\"23\" INSTALLED_DRIVERS=\"5 5 7\">"), std::string::npos);

    // A later element without the attribute empties the list; junk reads as 0.
    auto bare = xparse ("<CTL_SCHEMATIC DEF_ID=\"130022\" MAX_IO_BUF=\"x\"/>");
    ASSERT_TRUE (schematic->XloadXML (bare.get()));
    EXPECT_TRUE (schematic->installedDrivers.isEmpty());
    EXPECT_EQ (schematic->maxIOBuffer, 0);
}

TEST_F (ControlSchematicDocument, OnlyControlLogicObjectsArePasted)
{
    EXPECT_TRUE (schematic->XallowComponentPaste (1u << 8));
    EXPECT_FALSE (schematic->XallowComponentPaste (XSizableComponent::C_pasteTargetDSPSchematic));

    auto* block = Xblock (C_and);
    ASSERT_NE (block, nullptr);
    EXPECT_NE (block->pasteTargets & (1u << 8), 0u);

    XDSPCompilableComponent dspModule;
    dspModule.XobjectInitialize();
    EXPECT_FALSE (schematic->XallowComponentPaste (dspModule.pasteTargets));
}

TEST_F (ControlSchematicDocument, AddedBlocksAreDevoziBlocksAndTheDocumentNeverShrinks)
{
    auto element = xparse ("<CTL_SCHEMATIC DEF_ID=\"130022\"><COMPONENT DEF_ID=\"800100\" DSP_TYPE=\"0\"/></CTL_SCHEMATIC>");
    ASSERT_TRUE (schematic->XloadXML (element.get()));
    ASSERT_EQ (schematic->XgetChildren().size(), 1);
    EXPECT_EQ (dynamic_cast<XCTLCompilableComponent*> (schematic->XgetChildren()[0])->dspType, 1);

    const auto width = schematic->containerWidth;
    auto* far = Xblock (C_and);
    far->x = width + 500;
    Xblock (C_not);     // any add makes the document fit its children
    EXPECT_GE (schematic->containerWidth, width + 500);
    const auto grown = schematic->containerWidth;

    schematic->XremoveChild (far);
    EXPECT_EQ (schematic->containerWidth, grown);
}

TEST_F (ControlSchematicDocument, UnknownBlocksFailTheLoadWithoutACrash)
{
    XLogCapture log;
    auto element = xparse ("<CTL_SCHEMATIC DEF_ID=\"130022\"><COMPONENT DEF_ID=\"899999\"/>"
                           "<COMPONENT DEF_ID=\"800100\" NUM_IN=\"100000\" NUM_OUT=\"-5\"/></CTL_SCHEMATIC>");
    EXPECT_FALSE (schematic->XloadXML (element.get()));

    auto counts = xparse ("<CTL_SCHEMATIC DEF_ID=\"130022\"><COMPONENT DEF_ID=\"800100\" NUM_IN=\"100000\" NUM_OUT=\"-5\"/>"
                          "<COMPONENT DEF_ID=\"800800\" U_IN_17=\"1000000\"/></CTL_SCHEMATIC>");
    schematic->XclearContainer();
    schematic->XloadXML (counts.get());

    for (auto* child : schematic->XgetChildren())
    {
        auto* block = dynamic_cast<XCTLCompilableComponent*> (child);
        ASSERT_NE (block, nullptr);
        EXPECT_LE (block->inputPoints.size(), 256);
        EXPECT_LE (block->numInGroups, 256);
        EXPECT_GE (block->numOutGroups, 0);
    }
}

//==============================================================================
// Pre-compile

class ControlSchematicPreCompile : public XCTLFixture
{
protected:
    bool xpreCompile (juce::uint16& logicCounter)
    {
        order.clear();
        message.clear();
        status = QueltaResultStatusOkay;
        return schematic->XpreCompileWithOwnAllocators (order, logicCounter, status, message);
    }

    juce::Array<XCTLCompilableComponent*> order;
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
};

TEST_F (ControlSchematicPreCompile, OutputBlocksComeLastAndBuffersStartAtTwo)
{
    // Child order: output block first, then the chain timer -> not -> logic-to-bytes -> output,
    // and a second output hanging directly off the converter.
    auto* udp = Xblock (C_udpOut);
    auto* toBytes = Xblock (C_logicToBytes);
    auto* notBlock = Xblock (C_not);
    auto* timer = Xblock (C_timer);
    auto* lone = Xblock (C_and);
    Xwire (timer, 0, notBlock, 0);
    Xwire (notBlock, 0, toBytes, 0);
    Xwire (toBytes, 0, udp, 0);

    juce::uint16 logicCounter = 99;
    ASSERT_TRUE (xpreCompile (logicCounter)) << message;
    EXPECT_EQ (order, juce::Array<XCTLCompilableComponent*> ({ timer, lone, notBlock, toBytes, udp }));

    EXPECT_EQ (xbuffer (timer, false, 0), 2);        // first connected output of the first placed block
    EXPECT_EQ (xbuffer (lone, true, 0), 0);          // unconnected input
    EXPECT_EQ (xbuffer (lone, false, 0), 1);         // unconnected output
    EXPECT_EQ (xbuffer (notBlock, true, 0), 2);      // reads its source's buffer
    EXPECT_EQ (xbuffer (notBlock, false, 0), 3);
    EXPECT_EQ (xbuffer (udp, true, 0), 4);
    EXPECT_EQ (logicCounter, 4);
}

TEST_F (ControlSchematicPreCompile, AFanOutSharesOneBuffer)
{
    auto* timer = Xblock (C_timer);
    auto* a = Xblock (C_not);
    auto* b = Xblock (C_not);
    auto* c = Xblock (C_not);
    Xwire (timer, 0, a, 0);
    Xwire (timer, 0, b, 0);
    Xwire (timer, 0, c, 0);

    juce::uint16 logicCounter = 0;
    ASSERT_TRUE (xpreCompile (logicCounter));
    EXPECT_EQ (xbuffer (a, true, 0), 2);
    EXPECT_EQ (xbuffer (b, true, 0), 2);
    EXPECT_EQ (xbuffer (c, true, 0), 2);
}

TEST_F (ControlSchematicPreCompile, ALoopNeedsAFeedbackBlock)
{
    auto* a = Xblock (C_not);
    auto* b = Xblock (C_not);
    Xwire (a, 0, b, 0);
    Xwire (b, 0, a, 0);

    XLogCapture log;
    juce::uint16 logicCounter = 0;
    EXPECT_FALSE (xpreCompile (logicCounter));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "Internal Error. Code=CTL0002\n");
    EXPECT_TRUE (log.XcontainsLine ("XControlSchematicContainer::xpreCompileSchematic: Invalid Sequence!"));
    EXPECT_EQ (XCompilableComponent::C_logicIOBufferSequencePtr, nullptr);

    // The same loop closed through a feedback block compiles; the feedback block starts it.
    schematic->XclearContainer();
    auto* x = Xblock (C_not);
    auto* feedback = Xblock (C_logicFeedback);
    Xwire (feedback, 0, x, 0);
    Xwire (x, 0, feedback, 0);
    ASSERT_TRUE (xpreCompile (logicCounter)) << message;
    EXPECT_EQ (order, juce::Array<XCTLCompilableComponent*> ({ feedback, x }));
}

TEST_F (ControlSchematicPreCompile, WiresThatSplitAndMeetAgainLevelTheBlockWhereTheyMeet)
{
    // timer -> a, timer -> b, a and b -> and -> c: the AND block waits for both of its sources.
    auto* c = Xblock (C_not);
    auto* andBlock = Xblock (C_and, 2);
    auto* b = Xblock (C_not);
    auto* a = Xblock (C_not);
    auto* timer = Xblock (C_timer);
    ASSERT_GE (andBlock->numInPoints, 2);
    Xwire (timer, 0, a, 0);
    Xwire (timer, 0, b, 0);
    Xwire (a, 0, andBlock, 0);
    Xwire (b, 0, andBlock, 1);
    Xwire (andBlock, 0, c, 0);

    juce::uint16 logicCounter = 0;
    ASSERT_TRUE (xpreCompile (logicCounter)) << message;
    EXPECT_EQ (order, juce::Array<XCTLCompilableComponent*> ({ timer, b, a, andBlock, c }));
    EXPECT_EQ (timer->hopLevel, 1);
    EXPECT_EQ (a->hopLevel, 2);
    EXPECT_EQ (b->hopLevel, 2);
    EXPECT_EQ (andBlock->hopLevel, 3);
    EXPECT_EQ (c->hopLevel, 4);
}

TEST_F (ControlSchematicPreCompile, RandomWiringLevelsEveryBlockOneAboveItsDeepestSource)
{
    // Random acyclic wiring of timers, NOT and two-input AND blocks, added in an order unrelated
    // to the wiring; levels and order checked against the longest path from the sources, output
    // blocks last, child order within a level.
    juce::Random random (33);

    for (int round = 0; round < 8; ++round)
    {
        schematic->XclearContainer();
        const int count = 20 + random.nextInt (40);
        std::vector<int> rank ((size_t) count);                 // topological position of child i
        std::vector<XCTLCompilableComponent*> byRank ((size_t) count);
        std::vector<XCTLCompilableComponent*> children;

        for (int i = 0; i < count; ++i)
            rank[(size_t) i] = i;

        for (int i = count - 1; i > 0; --i)
            std::swap (rank[(size_t) i], rank[(size_t) random.nextInt (i + 1)]);

        std::vector<int> kind ((size_t) count);

        for (int i = 0; i < count; ++i)
        {
            const int r = rank[(size_t) i];
            kind[(size_t) i] = r < 2 ? 0 : (r % 11 == 5 ? 3 : 1 + random.nextInt (2));    // 0 timer, 1 NOT, 2 AND, 3 UDP out
            const int type = kind[(size_t) i] == 0 ? C_timer : kind[(size_t) i] == 1 ? C_not : kind[(size_t) i] == 2 ? C_and : C_udpOut;
            auto* block = type == C_and ? Xblock (type, 2) : Xblock (type);
            ASSERT_NE (block, nullptr);
            children.push_back (block);
            byRank[(size_t) r] = block;
        }

        // Each input of a block of rank r reads an output of a block of lower rank (the UDP output
        // block takes bytes: it reads nothing here and stays unwired, so it only goes last).
        std::map<XCTLCompilableComponent*, std::vector<XCTLCompilableComponent*>> sources;

        for (int r = 2; r < count; ++r)
        {
            auto* block = byRank[(size_t) r];

            if (block->XisOutput())
                continue;

            for (int input = 0; input < block->numInPoints; ++input)
            {
                if (random.nextInt (5) == 0)
                    continue;     // left unwired

                XCTLCompilableComponent* from = nullptr;

                for (int tries = 0; tries < 20 && from == nullptr; ++tries)
                    if (auto* candidate = byRank[(size_t) random.nextInt (r)]; ! candidate->XisOutput())
                        from = candidate;

                if (from == nullptr)
                    continue;

                Xwire (from, 0, block, input);
                sources[block].push_back (from);
            }
        }

        std::map<XCTLCompilableComponent*, int> expected;

        for (int r = 0; r < count; ++r)
        {
            auto* block = byRank[(size_t) r];
            int deepest = 0;

            for (auto* from : sources[block])
                deepest = std::max (deepest, expected[from]);

            expected[block] = deepest + 1;
        }

        for (auto* block : children)
            if (block->XisOutput())
                expected[block] = count;

        std::vector<XCTLCompilableComponent*> expectedOrder (children);
        std::stable_sort (expectedOrder.begin(), expectedOrder.end(),
                          [&expected] (auto* x, auto* y) { return expected[x] < expected[y]; });

        juce::uint16 logicCounter = 0;
        ASSERT_TRUE (xpreCompile (logicCounter)) << "round " << round << ": " << message;

        for (auto* block : children)
            EXPECT_EQ (block->hopLevel, expected[block]) << "round " << round << ", block " << block->componentID;

        EXPECT_EQ (std::vector<XCTLCompilableComponent*> (order.begin(), order.end()), expectedOrder) << "round " << round;
    }
}

//==============================================================================
// Netlist parameters

class ControlSchematicNetlist : public XCTLFixture
{
protected:
    void SetUp() override
    {
        useEmbeddedCatalogue = false;
        XCTLFixture::SetUp();
    }

    static constexpr const char* C_andExample =
        "<CTL_PARAMETER ID=\"0\" VT=\"1\" DEFAULT=\"0\" MODTYPE=\"9\" DUPLICATE_POLICY=\"MODULE\"/>";

    /** The AND block's class over a test definition with the given parameters. */
    XCTLCompilableComponent* xblockWith (const juce::String& parameters, int inputs, int outputs)
    {
        XaddDefinition<XDSPModuleDefinition> (
            "<DEFINITION ID=\"800100\" NAME=\"AND____C\"><IO G_1_T_17_IN=\"1\" G_2_T_17_OUT=\"1\" IN_1_TO_64=\"TRUE\"/>"
            + parameters + "</DEFINITION>");
        return Xblock (C_and, inputs, outputs);
    }

    /** One parameter per policy, with a parameter that is no current value. */
    XCTLCompilableComponent* xpolicyBlock (int inputs, int outputs)
    {
        return xblockWith (juce::String (
            "<CTL_PARAMETER ID=\"0\" VT=\"1\" DEFAULT=\"0\" MODTYPE=\"9\" DUPLICATE_POLICY=\"MODULE\"/>"
            "<CTL_PARAMETER ID=\"1\" VT=\"3\" DEFAULT=\"7\" MODTYPE=\"0\" DUPLICATE_POLICY=\"CHANNEL\"/>"
            "<CTL_PARAMETER ID=\"2\" VT=\"3\" DEFAULT=\"0\" MODTYPE=\"0\" DUPLICATE_POLICY=\"AUX\"/>"
            "<CTL_PARAMETER ID=\"3\" VT=\"4\" DEFAULT=\"\" MODTYPE=\"0\" DUPLICATE_POLICY=\"CHANNEL_AUX\"/>"
            "<CTL_PARAMETER ID=\"4\" VT=\"3\" DEFAULT=\"0\" MODTYPE=\"0\" DUPLICATE_POLICY=\"NONE\"/>"
            "<CTL_PARAMETER ID=\"5\" VT=\"3\" DEFAULT=\"0\" MODTYPE=\"0\" DUPLICATE_POLICY=\"MODULE\" NON_CURRENT_VALUE_PARAM=\"TRUE\"/>"),
            inputs, outputs);
    }

    static XDSPDevoziNetlist::Ptr xnetlist()
    {
        XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
        image->XinitializeNetlistHeader (77, 1);
        return image;
    }

    static juce::StringArray xrecords (const XDSPDevoziNetlist& image)
    {
        juce::StringArray records;
        const std::string section (reinterpret_cast<const char*> (image.parameterSection), image.parameterWritePosition);
        std::string current;

        for (char c : section)
        {
            if (c == ';' || c == '\r')
            {
                records.add (juce::String (current));
                current.clear();
            }
            else if (c != '\0')
            {
                current += c;
            }
        }

        return records;
    }
};

TEST_F (ControlSchematicNetlist, PoliciesWriteChannelsBeforeTheModulePass)
{
    auto* block = xpolicyBlock (3, 2);
    ASSERT_NE (block, nullptr);
    const auto id = juce::String ((int) block->componentID);

    auto image = xnetlist();
    juce::uint32 parameters = 0, meters = 0;
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    ASSERT_TRUE (schematic->XgenerateNetlistParam (parameters, meters, image.get(), status, message)) << message;

    const auto p = "/CTL/AND____C/" + id + "/";
    const juce::String expected[] = {
        p + "0/0/0/1:7", p + "0/0/0/3: ", p + "0/0/1/3: ",
        p + "0/1/0/1:7", p + "0/1/0/3: ", p + "0/1/1/3: ",
        p + "0/2/0/1:7", p + "0/2/0/3: ", p + "0/2/1/3: ",
        p + "9/255/0/0:0", p + "0/255/0/2:0", p + "0/255/1/2:0" };
    EXPECT_EQ (xrecords (*image), juce::StringArray (expected, (int) std::size (expected)));
    EXPECT_EQ (parameters, 12u);
    EXPECT_EQ (meters, 1u);
}

TEST_F (ControlSchematicNetlist, TheAndExampleRecord)
{
    auto* block = xblockWith (C_andExample, 1, 1);
    ASSERT_NE (block, nullptr);
    block->componentID = 5;
    block->xreGenerateCurrentValueList (true, false, 0);
    ASSERT_TRUE (block->XsetCurrentValue (9, 255, 0, 0, juce::var (true)));

    auto image = xnetlist();
    juce::uint32 parameters = 0, meters = 0;
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    ASSERT_TRUE (schematic->XgenerateNetlistParam (parameters, meters, image.get(), status, message));

    const std::string section (reinterpret_cast<const char*> (image->parameterSection), image->parameterWritePosition);
    EXPECT_EQ (section, std::string ("/CTL/AND____C/5/9/255/0/0:1\0\r", 29));
}

TEST_F (ControlSchematicNetlist, LimitsStopTheCompileAndTheReportsNameThem)
{
    auto* block = xpolicyBlock (1, 1);
    ASSERT_NE (block, nullptr);
    auto image = xnetlist();
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;

    // Four records per block (two channel-pass ones, then the meter and the aux parameter):
    // the 16385th parameter is still written, the 16386th fails.
    juce::uint32 parameters = 16381, meters = 0;
    EXPECT_TRUE (schematic->XgenerateNetlistParam (parameters, meters, image.get(), status, message));
    EXPECT_EQ (parameters, 16385u);

    XLogCapture log;
    parameters = 16382;
    EXPECT_FALSE (schematic->XgenerateNetlistParam (parameters, meters, image.get(), status, message));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "Parameter count exceed system limit. Count is: 16386\n has reached the maximum: 16384\n");
    EXPECT_TRUE (log.XcontainsLine ("XControlSchematicContainer::XgenerateNetlistParam: Parameter count exceed system limit. Count is: 16386"));

    // The meter is the 2050th.
    parameters = 0;
    meters = 2049;
    message.clear();
    EXPECT_FALSE (schematic->XgenerateNetlistParam (parameters, meters, image.get(), status, message));
    EXPECT_EQ (message, "Meter count exceed system limit. Count is: 2050\n has reached the maximum: 2048\n");
    EXPECT_TRUE (log.XcontainsLine ("XControlSchematicContainer::XgenerateNetlistParam: Meter count exceed system limit. Count is: 2050"));

    // A netlist that is not a Devozi one is an internal error.
    message.clear();
    parameters = meters = 0;
    EXPECT_FALSE (schematic->XgenerateNetlistParam (parameters, meters, nullptr, status, message));
    EXPECT_EQ (message, "Internal Error. Code=SCH0006\n");
}

//==============================================================================
// The project's save check

TEST_F (ControlSchematicPreCompile, AProjectWithALoopIsNotSaved)
{
    std::unique_ptr<XProjectContainer> project (
        dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_NE (project, nullptr);
    auto* own = dynamic_cast<XControlSchematicContainer*> (project->XgetControlSchematic());
    ASSERT_NE (own, nullptr);

    auto xadd = [own] (int id)
    {
        auto* block = dynamic_cast<XCTLCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) id, own, nullptr));
        block->XreConstructIOPointsFromDefinition();
        own->XaddChild (block);
        return block;
    };

    auto* a = xadd (C_not);
    auto* b = xadd (C_not);
    Xwire (a, 0, b, 0);
    Xwire (b, 0, a, 0);

    const auto folder = HVTest::XmakeScratchFolder ("ctl-save");
    const auto target = folder.getChildFile ("p.pjxml");
    target.replaceWithText ("previous");

    XLogCapture log;
    XScriptedMessageBox boxes;
    EXPECT_FALSE (project->XsaveProjectXML (target));
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_TRUE (boxes.shown[0].message.contains ("CTL0002"));
    EXPECT_EQ (target.loadFileAsString(), "previous");
}

//==============================================================================
// The two walks of the pre-compile

namespace
{
    /** Everything a pre-compile leaves behind, for comparing two runs. */
    struct PreCompileOutcome
    {
        bool result = false;
        std::vector<int> order;                // children indexes
        int logicCounter = -1;
        juce::String message;
        juce::StringArray logLines;            // without their time stamps
        std::vector<std::vector<int>> state;   // per child: block, point and link fields

        bool operator== (const PreCompileOutcome& other) const
        {
            return result == other.result && order == other.order && logicCounter == other.logicCounter
                && message == other.message && logLines == other.logLines && state == other.state;
        }
    };

    std::ostream& operator<< (std::ostream& stream, const PreCompileOutcome& outcome)
    {
        stream << (outcome.result ? "ok" : "failed") << ", counter " << outcome.logicCounter << ", order";

        for (auto i : outcome.order)
            stream << ' ' << i;

        stream << "\nlog: " << outcome.logLines.joinIntoString (" | ") << "\nstate:";

        for (size_t c = 0; c < outcome.state.size(); ++c)
        {
            stream << "\n  " << c << ':';

            for (auto value : outcome.state[c])
                stream << ' ' << value;
        }

        return stream;
    }

    /** Writes values into every field the pre-compile sets or leaves, so that a field a walk
        forgets shows as a difference. */
    void xstain (XControlSchematicContainer& schematic)
    {
        for (auto* child : schematic.XgetChildren())
        {
            auto* block = dynamic_cast<XCTLCompilableComponent*> (child);

            if (block == nullptr)
                continue;

            block->hopLevel = 77;
            block->largestInputHop = 78;
            block->inputHopKnown = block->compiled = block->readyForAssignment = block->outputsReleased = true;

            for (auto* list : { &block->inputPoints, &block->outputPoints })
            {
                for (auto* point : *list)
                {
                    auto* compilable = dynamic_cast<XCompilableIO*> (point);

                    if (compilable == nullptr)
                        continue;

                    compilable->hopCount = 79;
                    compilable->ioBufferID = 7777;
                    compilable->released = false;
                    compilable->destinationsCompiled = true;

                    for (auto* item : compilable->outputLinks)
                    {
                        if (auto* link = dynamic_cast<XCompilableLink*> (item))
                        {
                            link->ioBufferID = 6666;
                            link->consumed = false;
                        }
                    }
                }
            }
        }
    }

    std::vector<int> xfields (XCTLCompilableComponent& block)
    {
        std::vector<int> fields { block.hopLevel, block.largestInputHop, block.inputHopKnown, block.compiled,
                                  block.readyForAssignment, block.outputsReleased };

        for (auto* list : { &block.inputPoints, &block.outputPoints })
        {
            for (auto* point : *list)
            {
                auto* compilable = dynamic_cast<XCompilableIO*> (point);

                if (compilable == nullptr)
                {
                    fields.push_back (-1000);
                    continue;
                }

                fields.insert (fields.end(), { compilable->hopCount, (int) compilable->ioBufferID, compilable->released,
                                               compilable->destinationsCompiled });

                for (auto* item : compilable->outputLinks)
                    if (auto* link = dynamic_cast<XCompilableLink*> (item))
                        fields.insert (fields.end(), { (int) link->ioBufferID, link->consumed });
            }
        }

        return fields;
    }

    /** One pre-compile from a stained state; with freeIDsLeft, over a logic allocator that has
        only that many free IDs left. */
    PreCompileOutcome xrunWalk (XControlSchematicContainer& schematic, XControlSchematicContainer::XPreCompileWalk walk,
                                int freeIDsLeft = -1)
    {
        xstain (schematic);
        PreCompileOutcome outcome;
        juce::Array<XCTLCompilableComponent*> order;
        juce::uint16 logicCounter = 0;
        auto status = QueltaResultStatusOkay;
        {
            XLogCapture log;

            if (freeIDsLeft < 0)
            {
                outcome.result = schematic.XpreCompileWithOwnAllocators (order, logicCounter, status, outcome.message, walk);
            }
            else
            {
                XUniqueDevoziAudioIOBufferID audio;
                XCTLLogicIOBufferID logic;

                for (int id = logic.XgetFirstFreeID(); id <= XIOBufferIDRange::C_lastID - freeIDsLeft; ++id)
                    logic.XgetNextIOBufferID();

                XCompilableComponent::C_audioIOBufferSequencePtr = &audio;
                XCompilableComponent::C_logicIOBufferSequencePtr = &logic;
                juce::uint16 blockCount = 0, audioCounter = 0;
                outcome.result = schematic.xpreCompileSchematic (order, blockCount, audioCounter, logicCounter, status,
                                                                 outcome.message, walk);
                XCompilableComponent::C_audioIOBufferSequencePtr = nullptr;
                XCompilableComponent::C_logicIOBufferSequencePtr = nullptr;
            }

            for (auto& line : juce::StringArray::fromLines (log.XgetText()))
                if (line.isNotEmpty())
                    outcome.logLines.add (line.fromFirstOccurrenceOf ("* ", false, false));
        }

        const auto& children = schematic.XgetChildren();
        outcome.logicCounter = logicCounter;

        for (auto* block : order)
            outcome.order.push_back (children.indexOf (block));

        for (auto* child : children)
            if (auto* block = dynamic_cast<XCTLCompilableComponent*> (child))
                outcome.state.push_back (xfields (*block));

        return outcome;
    }

    /** Whether the flat arrays take the schematic's wiring (else the compile walks the objects). */
    bool xarraysTakeIt (XControlSchematicContainer& schematic)
    {
        XCTLBlockGraph graph;

        for (auto* child : schematic.XgetChildren())
            if (auto* block = dynamic_cast<XCTLCompilableComponent*> (child);
                block != nullptr && block->XgetDSPModuleDefinition() != nullptr)
                graph.XaddBlock (*block);

        return graph.XresolveWires();
    }
}

TEST_F (ControlSchematicPreCompile, TheFlatArraysGiveWhatTheWalkOverTheObjectsGives)
{
    // Each wiring is compiled both ways from the same stained state; order, levels, buffer IDs,
    // every point's and link's flags, the counter, the result and the log must be the same.
    // Wiring the arrays do not take (a block without definition, damaged counts) must be left
    // to the walk over the objects.
    struct Case
    {
        const char* name;
        bool arrays;
        std::function<void()> build;
    };

    const std::vector<Case> cases {
        { "chain to an output block, a lone block first", true, [this]
          {
              auto* udp = Xblock (C_udpOut);
              auto* toBytes = Xblock (C_logicToBytes);
              auto* notBlock = Xblock (C_not);
              auto* timer = Xblock (C_timer);
              Xblock (C_and);
              Xwire (timer, 0, notBlock, 0);
              Xwire (notBlock, 0, toBytes, 0);
              Xwire (toBytes, 0, udp, 0);
          } },
        { "fan-out and an output read twice by one block", true, [this]
          {
              auto* timer = Xblock (C_timer);
              auto* both = Xblock (C_and, 2);
              auto* a = Xblock (C_not);
              Xwire (timer, 0, a, 0);
              Xwire (timer, 0, both, 0);
              Xwire (timer, 0, both, 1);
          } },
        { "wires split and meet again, children in reverse", true, [this]
          {
              auto* c = Xblock (C_not);
              auto* andBlock = Xblock (C_and, 2);
              auto* b = Xblock (C_not);
              auto* a = Xblock (C_not);
              auto* timer = Xblock (C_timer);
              Xwire (timer, 0, a, 0);
              Xwire (timer, 0, b, 0);
              Xwire (a, 0, andBlock, 0);
              Xwire (b, 0, andBlock, 1);
              Xwire (andBlock, 0, c, 0);
          } },
        { "a loop without a feedback block, and a block it feeds", true, [this]
          {
              auto* timer = Xblock (C_timer);
              auto* a = Xblock (C_not);
              auto* b = Xblock (C_and, 2);
              auto* after = Xblock (C_not);
              Xwire (timer, 0, b, 0);
              Xwire (b, 0, a, 0);
              Xwire (a, 0, b, 1);
              Xwire (a, 0, after, 0);
          } },
        { "loops closed through feedback blocks, one onto itself", true, [this]
          {
              auto* x = Xblock (C_not);
              auto* feedback = Xblock (C_logicFeedback);
              auto* y = Xblock (C_and, 2);
              auto* self = Xblock (C_logicFeedback);
              Xwire (feedback, 0, x, 0);
              Xwire (x, 0, y, 0);
              Xwire (feedback, 0, y, 1);
              Xwire (y, 0, feedback, 0);
              Xwire (self, 0, self, 0);
          } },
        { "sources whose input is wired: from a later block, and from itself", true, [this]
          {
              auto* tcpIn = Xblock (C_tcpIn);
              auto* udp = Xblock (C_udpOut);
              auto* toBytes = Xblock (C_logicToBytes);
              auto* timer = Xblock (C_timer);
              auto* echo = Xblock (C_tcpIn);
              Xwire (timer, 0, toBytes, 0);
              Xwire (toBytes, 0, tcpIn, 0);
              Xwire (tcpIn, 0, udp, 0);
              Xwire (echo, 0, echo, 0);
          } },
        { "a block wired from a block without definition", false, [this]
          {
              auto* timer = Xblock (C_timer);
              auto* orphan = Xblock (C_not);
              auto* reader = Xblock (C_not);
              auto* next = Xblock (C_not);
              Xwire (timer, 0, orphan, 0);
              Xwire (orphan, 0, reader, 0);
              Xwire (timer, 0, next, 0);
              orphan->definition = nullptr;
          } },
        { "an input count beyond the points and a wired input outside the count", false, [this]
          {
              auto* timer = Xblock (C_timer);
              auto* a = Xblock (C_and, 2);
              auto* b = Xblock (C_and, 2);
              Xwire (timer, 0, a, 0);
              Xwire (timer, 0, b, 1);
              Xwire (a, 0, b, 0);
              a->numInPoints = 5;
              b->numInPoints = 1;
          } },
        { "a wired output outside the output count", false, [this]
          {
              auto* timer = Xblock (C_timer);
              auto* a = Xblock (C_not);
              auto* b = Xblock (C_not);
              Xwire (timer, 0, a, 0);
              Xwire (a, 0, b, 0);
              a->numOutPoints = 0;
          } },
    };

    for (const auto& c : cases)
    {
        schematic->XclearContainer();
        c.build();
        EXPECT_EQ (xarraysTakeIt (*schematic), c.arrays) << c.name;

        const auto objects = xrunWalk (*schematic, XControlSchematicContainer::XPreCompileWalk::objects);
        const auto arrays = xrunWalk (*schematic, XControlSchematicContainer::XPreCompileWalk::compact);
        EXPECT_EQ (arrays, objects) << c.name << "\nobjects:\n" << objects << "\narrays:\n" << arrays;
    }
}

TEST_F (ControlSchematicPreCompile, RandomWiringGivesTheSameResultsBothWays)
{
    // Random graphs of timers, NOT, AND, feedback and output blocks, a few loops among them;
    // the arrays must take each and give what the walk over the objects gives.
    juce::Random random (71);

    for (int round = 0; round < 12; ++round)
    {
        schematic->XclearContainer();
        const int count = 10 + random.nextInt (50);
        std::vector<XCTLCompilableComponent*> blocks;

        for (int i = 0; i < count; ++i)
        {
            const int pick = random.nextInt (12);
            const int type = pick < 2 ? C_timer : pick < 6 ? C_not : pick < 10 ? C_and : pick < 11 ? C_logicFeedback : C_logicToBytes;
            blocks.push_back (type == C_and ? Xblock (type, 2 + random.nextInt (2)) : Xblock (type));
        }

        for (auto* block : blocks)
        {
            for (int input = 0; input < block->numInPoints; ++input)
            {
                if (random.nextInt (4) == 0)
                    continue;

                // Mostly from earlier children, sometimes from any (which may close a loop).
                const int limit = random.nextInt (8) == 0 ? count : (int) (std::find (blocks.begin(), blocks.end(), block) - blocks.begin());

                if (limit == 0)
                    continue;

                auto* from = blocks[(size_t) random.nextInt (limit)];

                if (from->numOutPoints > 0 && from->XgetOutputPoint (0)->pointType == block->XgetInputPoint (input)->pointType)
                    from->XgetOutputPoint (0)->XcreateNewOutputLink (from->componentID, 0, block->componentID, input);
            }
        }

        ASSERT_TRUE (xarraysTakeIt (*schematic)) << "round " << round;
        const auto objects = xrunWalk (*schematic, XControlSchematicContainer::XPreCompileWalk::objects);
        const auto arrays = xrunWalk (*schematic, XControlSchematicContainer::XPreCompileWalk::compact);
        EXPECT_EQ (arrays, objects) << "round " << round << "\nobjects:\n" << objects << "\narrays:\n" << arrays;
    }
}

TEST_F (ControlSchematicPreCompile, BothWaysRunOutOfBufferIDsAlike)
{
    // One free ID left: the first connected output takes it, the next gets 65535 with the
    // allocator's log line, and the counter becomes 65535; the arrays must draw the IDs in the
    // same order and log the same lines.
    auto* b = Xblock (C_not);
    auto* a = Xblock (C_not);
    auto* timer = Xblock (C_timer);
    Xblock (C_and);
    Xwire (timer, 0, a, 0);
    Xwire (a, 0, b, 0);
    ASSERT_TRUE (xarraysTakeIt (*schematic));

    const auto objects = xrunWalk (*schematic, XControlSchematicContainer::XPreCompileWalk::objects, 1);
    const auto arrays = xrunWalk (*schematic, XControlSchematicContainer::XPreCompileWalk::compact, 1);
    EXPECT_EQ (arrays, objects) << "objects:\n" << objects << "\narrays:\n" << arrays;
    EXPECT_EQ (arrays.logicCounter, 65535);
    EXPECT_EQ (xbuffer (timer, false, 0), XIOBufferIDRange::C_lastID);
    EXPECT_EQ (xbuffer (b, true, 0), 65535);
    EXPECT_TRUE (arrays.logLines.contains ("XUniqueLogicIOBufferID::XgetNextIOBufferID: Object ID exceed maximum count"))
        << arrays.logLines.joinIntoString (" | ");
}

TEST_F (ControlSchematicPreCompile, TheOrderWiresWereDrawnInChangesNothing)
{
    // Each graph is built afresh for every order of its wires (same blocks, same child order)
    // and pre-compiled both ways; order, levels and every point's level and buffer must be
    // those of the first order, and every run must succeed.
    struct Wire { int from, output, to, input; };
    struct Graph { const char* name; std::vector<std::pair<int, int>> blocks; std::vector<Wire> wires; };

    const std::vector<Graph> graphs {
        { "diamond", { { C_timer, 0 }, { C_not, 0 }, { C_not, 0 }, { C_and, 2 }, { C_not, 0 } },
          { { 0, 0, 1, 0 }, { 1, 0, 2, 0 }, { 2, 0, 3, 1 }, { 0, 0, 3, 0 }, { 3, 0, 4, 0 } } },
        { "nested splits", { { C_timer, 0 }, { C_not, 0 }, { C_not, 0 }, { C_and, 2 }, { C_and, 2 } },
          { { 0, 0, 1, 0 }, { 1, 0, 2, 0 }, { 2, 0, 3, 1 }, { 1, 0, 3, 0 }, { 3, 0, 4, 1 }, { 0, 0, 4, 0 } } },
        { "parallel paths of three lengths", { { C_timer, 0 }, { C_not, 0 }, { C_not, 0 }, { C_not, 0 }, { C_and, 3 } },
          { { 0, 0, 1, 0 }, { 1, 0, 4, 1 }, { 0, 0, 2, 0 }, { 2, 0, 3, 0 }, { 3, 0, 4, 2 }, { 0, 0, 4, 0 } } },
        { "loop through a feedback block to an output block",
          { { C_timer, 0 }, { C_and, 2 }, { C_not, 0 }, { C_logicFeedback, 0 }, { C_logicToBytes, 0 }, { C_udpOut, 0 } },
          { { 0, 0, 1, 0 }, { 1, 0, 2, 0 }, { 2, 0, 3, 0 }, { 3, 0, 1, 1 }, { 1, 0, 4, 0 }, { 4, 0, 5, 0 } } },
    };

    // Result, counter, order, and per block its level and its points' levels and buffers.
    auto run = [this] (XControlSchematicContainer::XPreCompileWalk walk)
    {
        xstain (*schematic);
        juce::Array<XCTLCompilableComponent*> order;
        juce::uint16 logicCounter = 0;
        auto status = QueltaResultStatusOkay;
        juce::String message;
        const bool result = schematic->XpreCompileWithOwnAllocators (order, logicCounter, status, message, walk);
        std::vector<int> values { result ? 1 : 0, (int) logicCounter };

        for (auto* block : order)
            values.push_back (schematic->XgetChildren().indexOf (block));

        for (auto* child : schematic->XgetChildren())
        {
            auto* block = dynamic_cast<XCTLCompilableComponent*> (child);
            values.push_back (block->hopLevel);

            for (auto* list : { &block->inputPoints, &block->outputPoints })
                for (auto* point : *list)
                    if (auto* compilable = dynamic_cast<XCompilableIO*> (point))
                        values.insert (values.end(), { compilable->hopCount, (int) compilable->ioBufferID });
        }

        return values;
    };

    for (const auto& graph : graphs)
    {
        for (auto walk : { XControlSchematicContainer::XPreCompileWalk::objects, XControlSchematicContainer::XPreCompileWalk::compact })
        {
            std::vector<size_t> wireOrder (graph.wires.size());
            std::iota (wireOrder.begin(), wireOrder.end(), 0);
            std::vector<int> first;
            int failures = 0;

            do
            {
                schematic->XclearContainer();
                std::vector<XCTLCompilableComponent*> blocks;

                for (auto [type, inputs] : graph.blocks)
                    blocks.push_back (Xblock (type, inputs));

                juce::String drawn;

                for (auto w : wireOrder)
                {
                    const auto& wire = graph.wires[w];
                    Xwire (blocks[(size_t) wire.from], wire.output, blocks[(size_t) wire.to], wire.input);
                    drawn << " " << wire.from << "->" << wire.to << "." << wire.input;
                }

                const auto values = run (walk);

                if (first.empty())
                    first = values;

                if ((values[0] != 1 || values != first) && ++failures == 1)
                    ADD_FAILURE() << graph.name << (walk == XControlSchematicContainer::XPreCompileWalk::objects ? ", objects" : ", arrays")
                                  << ": wires" << drawn << ": " << (values[0] == 1 ? "other results" : "failed");
            }
            while (std::next_permutation (wireOrder.begin(), wireOrder.end()));

            EXPECT_EQ (failures, 0) << graph.name;
        }
    }
}

TEST_F (ControlSchematicPreCompile, ABadLinkEntryIsLoggedAndTheBlocksOtherPointsAreStillReset)
{
    // A NOT block with two channels: output 1 feeds another block. After one compile, output 0
    // gets an empty link entry: it is logged, and output 1 is reset all the same (left as the
    // last compile left it, its wires would count as followed and the reader never levelled).
    auto* a = Xblock (C_not, 2);
    auto* reader = Xblock (C_not);
    Xwire (a, 1, reader, 0);

    juce::uint16 logicCounter = 0;
    ASSERT_TRUE (xpreCompile (logicCounter)) << message;
    ASSERT_EQ (reader->hopLevel, 2);

    auto* emptied = dynamic_cast<XCompilableIO*> (a->XgetOutputPoint (0));
    ASSERT_NE (emptied, nullptr);
    emptied->outputLinks.add (nullptr);

    XLogCapture log;
    const bool compiled = xpreCompile (logicCounter);
    emptied->outputLinks.removeLast (1, false);

    EXPECT_EQ (log.Xcount ("XCompilableIO::XcompileInitialization: Error initialize link object"), 1) << log.XgetText();
    ASSERT_TRUE (compiled) << message;
    EXPECT_EQ (order, juce::Array<XCTLCompilableComponent*> ({ a, reader }));
    EXPECT_EQ (reader->hopLevel, 2);
    EXPECT_EQ (xbuffer (reader, true, 0), xbuffer (a, false, 1));
}
