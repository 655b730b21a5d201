#include "XDSPTestSupport.h"

#include "model/dsp/points/XLocalIO.h"
#include "model/dsp/points/XLocalLink.h"
#include "model/identities/iobuffer/XUniqueVirentolAudioIOBufferID.h"
#include "model/identities/iobuffer/XUniqueVirentolLogicIOBufferID.h"

#include <algorithm>
#include <tuple>

using namespace HVTest;

namespace
{
    constexpr int C_plain = 5;      // one audio input and output per channel
    constexpr int C_source = 6;     // the same, marked as a signal source

    /** Publishes a compile's allocators to the modules for as long as it lives. */
    struct XScopedAllocators
    {
        XScopedAllocators (juce::uint16 audioIO = 8, juce::uint16 networkIO = 0)
            : audio (audioIO, networkIO, 0), logic (4, 4, 4)
        {
            XCompilableComponent::C_audioIOBufferSequencePtr = &audio;
            XCompilableComponent::C_logicIOBufferSequencePtr = &logic;
        }

        ~XScopedAllocators()
        {
            XCompilableComponent::C_audioIOBufferSequencePtr = nullptr;
            XCompilableComponent::C_logicIOBufferSequencePtr = nullptr;
        }

        XUniqueVirentolAudioIOBufferID audio;
        XUniqueVirentolLogicIOBufferID logic;
    };
}

class CompilableLevelling : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        XaddModule (C_plain, "Plain", {});
        XaddModule (C_source, "Source", {}, "IS_SIGNAL_SOURCE=\"TRUE\"");
    }

    XDSPCompilableComponent* xmodule (int id = C_plain, int channels = 1)
    {
        auto* module = Xcreate (id);

        if (channels != 1)
        {
            juce::var count (channels);
            module->XupdatePropertyAttributes (QueltaPropertyIDNumInputGroups, count);
        }

        return module;
    }

    static XLink* xwire (XCompilableComponent* from, int output, XCompilableComponent* to, int input)
    {
        auto* point = from->XgetOutputPoint (output);
        EXPECT_NE (point, nullptr);
        auto* link = dynamic_cast<XLink*> (point->XcreateNewOutputLink (from->componentID, output, to->componentID, input));
        EXPECT_NE (link, nullptr);
        return link;
    }

    void xresetAll()
    {
        for (auto* child : document->XgetChildren())
            if (auto* module = dynamic_cast<XCompilableComponent*> (child))
                module->XresetCompileState();
    }
};

TEST_F (CompilableLevelling, LevelsAreTheLongestPathFromTheSources)
{
    // s1 -> a -> b -> join.1 ; s2 -> join.0 ; lone (no wires) ; sourceWithInput (fed by a)
    auto* s1 = xmodule (C_source);
    auto* s2 = xmodule (C_source);
    auto* a = xmodule();
    auto* b = xmodule();
    auto* join = xmodule (C_plain, 2);
    auto* lone = xmodule();
    auto* fedSource = xmodule (C_source);

    xwire (s1, 0, a, 0);
    xwire (a, 0, b, 0);
    xwire (b, 0, join, 1);
    xwire (s2, 0, join, 0);
    xwire (a, 0, fedSource, 0);

    struct Order { const char* name; std::vector<XCompilableComponent*> modules; };
    const Order orders[] = { { "sources first", { s1, s2, lone, fedSource } },
                             { "join's short path first", { s2, s1, fedSource, lone } } };

    for (const auto& order : orders)
    {
        xresetAll();

        for (auto* module : order.modules)
            module->XcompileObject();

        EXPECT_EQ (s1->hopLevel, 1) << order.name;
        EXPECT_EQ (a->hopLevel, 2) << order.name;
        EXPECT_EQ (b->hopLevel, 3) << order.name;
        EXPECT_EQ (join->hopLevel, 4) << order.name << ": fed at levels 1 and 3";
        EXPECT_EQ (lone->hopLevel, 1) << order.name << ": no connected input";
        EXPECT_EQ (fedSource->hopLevel, 1) << order.name << ": a source stays at level 1";
        EXPECT_TRUE (join->compiled);
    }
}

TEST_F (CompilableLevelling, ADiamondJoinIsLevelledAfterItsSecondInput)
{
    // s -> join.0 and s -> a -> b -> c -> join.1, the wires drawn in every order: one walk from
    // the source levels the join at 5 whichever branch it reaches first.
    std::vector<int> order { 0, 1, 2, 3, 4 };

    do
    {
        auto* s = xmodule (C_source);
        auto* a = xmodule();
        auto* b = xmodule();
        auto* c = xmodule();
        auto* join = xmodule (C_plain, 2);
        const std::tuple<XCompilableComponent*, XCompilableComponent*, int> wires[] {
            { s, join, 0 }, { s, a, 0 }, { a, b, 0 }, { b, c, 0 }, { c, join, 1 } };
        juce::String drawn;

        for (auto w : order)
        {
            xwire (std::get<0> (wires[w]), 0, std::get<1> (wires[w]), std::get<2> (wires[w]));
            drawn << " " << w;
        }

        xresetAll();
        EXPECT_TRUE (s->XcompileObject()) << "everything reachable ends levelled; wires" << drawn;
        EXPECT_EQ (join->hopLevel, 5) << "wires" << drawn;
        EXPECT_EQ (join->largestInputHop, 4) << "wires" << drawn;
    }
    while (std::next_permutation (order.begin(), order.end()));
}

TEST_F (CompilableLevelling, AModuleWaitsWhileAnInputIsUnknown)
{
    auto* s = xmodule (C_source);
    auto* m = xmodule();
    xwire (s, 0, m, 0);

    xresetAll();
    EXPECT_FALSE (m->XcompileObject());
    EXPECT_FALSE (m->compiled);
    EXPECT_TRUE (s->XcompileObject());
    EXPECT_EQ (m->hopLevel, 2);
}

TEST_F (CompilableLevelling, ALongChainNeitherOverflowsTheStackNorHidesALoop)
{
    // Built outside a document and wired by hand: only the walks are under test here.
    constexpr int length = 10000;
    juce::OwnedArray<XDSPCompilableComponent> chain;

    for (int i = 0; i < length; ++i)
    {
        auto* module = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) (i == 0 ? C_source : C_plain),
                                                                                        nullptr, nullptr));
        ASSERT_NE (module, nullptr);
        module->componentID = (juce::uint16) (i + 1);
        module->XreConstructIOPointsFromDefinition();
        chain.add (module);

        if (i == 0)
            continue;

        auto* from = chain[i - 1];
        auto* link = new XLocalAudioLink();
        link->sourceComponent = from;
        link->destComponent = module;
        link->sourceComponentID = from->componentID;
        link->destComponentID = module->componentID;
        link->parent = from->XgetOutputPoint (0);
        ASSERT_TRUE (from->XgetOutputPoint (0)->XaddOutputLink (link));
        ASSERT_TRUE (module->XgetInputPoint (0)->XaddInputLink (link));
    }

    EXPECT_TRUE (chain.getFirst()->XcompileObject());
    EXPECT_EQ (chain.getLast()->hopLevel, length);

    // A wire from the tail back to the head would close a loop: the head reaches the tail.
    EXPECT_FALSE (chain.getFirst()->XcheckLinkLoop (chain.getLast(), false, 1));
    EXPECT_TRUE (chain.getLast()->XcheckLinkLoop (chain.getFirst(), false, 2)) << "nothing leads back from the tail";

    // Placing the chain level by level gives every buffer back as its reader is placed.
    XScopedAllocators allocators;
    juce::uint16 audioMax = 0, logicMax = 0;

    for (int i = 0; i < length; ++i)
    {
        chain[i]->readyForAssignment = true;
        chain[i]->XassignIOBuffer (i + 1, audioMax, logicMax);
    }

    EXPECT_EQ (audioMax, juce::jmax (allocators.audio.XgetFirstFreeID() + 1, (int) allocators.audio.XgetEmptyOutputIOBufferID()))
        << "two buffers alive at a time at most";
}

TEST_F (CompilableLevelling, TheLoopCheckStampsWhatItVisited)
{
    auto* a = xmodule();
    auto* b = xmodule();
    xwire (a, 0, b, 0);

    EXPECT_FALSE (a->XcheckLinkLoop (a, false, 7)) << "a search from the start component finds it at once";
    EXPECT_TRUE (b->XcheckLinkLoop (a, false, 8));
    EXPECT_TRUE (a->XcheckLinkLoop (b, false, 8)) << "already searched with this stamp";
    EXPECT_FALSE (a->XcheckLinkLoop (b, false, 9));
}

TEST_F (CompilableLevelling, ABufferReadByTwoModulesComesBackAfterBoth)
{
    XScopedAllocators allocators;
    auto* s = xmodule (C_source);
    auto* r1 = xmodule();
    auto* r2 = xmodule();
    xwire (s, 0, r1, 0);
    xwire (s, 0, r2, 0);

    xresetAll();
    ASSERT_TRUE (s->XcompileObject());

    for (auto* m : { s, r1, r2 })
        m->readyForAssignment = true;

    juce::uint16 audioMax = 0, logicMax = 0;
    const auto first = (juce::uint16) allocators.audio.XgetFirstFreeID();

    s->XassignIOBuffer (1, audioMax, logicMax);
    auto* output = dynamic_cast<XCompilableIO*> (s->XgetOutputPoint (0));
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->ioBufferID, first);
    EXPECT_EQ (dynamic_cast<XCompilableIO*> (r1->XgetInputPoint (0))->ioBufferID, first);
    EXPECT_EQ (s->XgetNextIOBuffer (QueltaIOTypeLocalAudio, audioMax, logicMax), first + 1);
    s->XreleaseIOBuffer (QueltaIOTypeLocalAudio, (juce::uint16) (first + 1));

    r1->XassignIOBuffer (2, audioMax, logicMax);
    EXPECT_FALSE (output->released) << "r2 has not read it yet";

    r2->XassignIOBuffer (2, audioMax, logicMax);
    EXPECT_TRUE (output->released);

    // r1 and r2 took their own output buffers meanwhile (unconnected outputs read the empty ID).
    EXPECT_EQ (dynamic_cast<XCompilableIO*> (r1->XgetOutputPoint (0))->ioBufferID,
               allocators.audio.XgetEmptyOutputIOBufferID());
    EXPECT_EQ (s->XgetNextIOBuffer (QueltaIOTypeLocalAudio, audioMax, logicMax), first) << "handed out again";
}

TEST_F (CompilableLevelling, AssignmentWaitsForItsLevelAndItsPlace)
{
    XLogCapture log ("assign");
    XScopedAllocators allocators;
    auto* m = xmodule();
    xresetAll();
    m->XcompileObject();

    juce::uint16 audioMax = 0, logicMax = 0;
    m->XassignIOBuffer (2, audioMax, logicMax);
    EXPECT_EQ (dynamic_cast<XCompilableIO*> (m->XgetOutputPoint (0))->ioBufferID, 0xFFFF) << "another level";

    m->XassignIOBuffer (1, audioMax, logicMax);
    EXPECT_TRUE (log.XcontainsLine ("XCompilableComponent::XassignIOBuffer: Module not ready for assignment"));

    m->readyForAssignment = true;
    m->XassignIOBuffer (1, audioMax, logicMax);
    EXPECT_EQ (dynamic_cast<XCompilableIO*> (m->XgetInputPoint (0))->ioBufferID, allocators.audio.XgetEmptyInputIOBufferID());
    EXPECT_EQ (audioMax, juce::jmax (allocators.audio.XgetEmptyInputIOBufferID(), allocators.audio.XgetEmptyOutputIOBufferID()));
}

/** The point type picks the allocator and the maximum it raises. */
TEST_F (CompilableLevelling, NextBufferByPointType)
{
    XLogCapture log ("next-buffer");
    XScopedAllocators allocators;
    auto* m = xmodule();

    struct Case { QueltaIOType type; bool audio; bool logic; };
    const Case cases[] = { { QueltaIOTypeLocalAudio, true, false }, { QueltaIOTypeLocalLogic, false, true },
                           { QueltaIOTypeLocalControl, false, true }, { QueltaIOTypeNetworkAudio, false, false } };

    for (const auto& c : cases)
    {
        juce::uint16 audioMax = 0, logicMax = 0;
        const auto id = m->XgetNextIOBuffer (c.type, audioMax, logicMax);

        if (! c.audio && ! c.logic)
        {
            EXPECT_EQ (id, 0);
            EXPECT_EQ (audioMax + logicMax, 0);
            EXPECT_TRUE (log.XcontainsLine ("XDSPModuleComponent::XgetNextIOBuffer: Invalid point type!"));
            continue;
        }

        EXPECT_EQ (audioMax, c.audio ? id : 0) << (int) c.type;
        EXPECT_EQ (logicMax, c.logic ? id : 0) << (int) c.type;
    }

    juce::uint16 audioMax = 0, logicMax = 0;
    const auto a = m->XgetNextIOBuffer (QueltaIOTypeLocalAudio, audioMax, logicMax);
    const auto b = m->XgetNextIOBuffer (QueltaIOTypeLocalAudio, audioMax, logicMax);
    m->XreleaseIOBuffer (QueltaIOTypeLocalAudio, a);
    EXPECT_EQ (m->XgetNextIOBuffer (QueltaIOTypeLocalAudio, audioMax, logicMax), a) << "a released ID comes back first";
    EXPECT_EQ (audioMax, b);
}

TEST_F (CompilableLevelling, ExhaustionHandsOut65535AndRaisesTheMaximum)
{
    XLogCapture log ("exhausted");
    XScopedAllocators allocators (30000, 3000);     // the fixed IDs fill the 16-bit space
    auto* m = xmodule();
    juce::uint16 audioMax = 10, logicMax = 0;
    EXPECT_EQ (m->XgetNextIOBuffer (QueltaIOTypeLocalAudio, audioMax, logicMax), 65535);
    EXPECT_EQ (audioMax, 65535);
    EXPECT_TRUE (log.XcontainsLine ("XgetNextIOBufferID: Object ID exceed maximum count"));
}
