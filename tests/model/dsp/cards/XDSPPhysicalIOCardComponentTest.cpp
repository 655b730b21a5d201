#include "../XPhysicalIOTestSupport.h"

#include "foundation/text/XLiteral.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/dsp/points/XDSPPhysicalIO.h"
#include "model/identities/parameter/QueltaDSPType.h"
#include "model/dsp/compile/XIOBufferReMap.h"
#include "model/identities/iobuffer/XUniqueDevoziAudioIOBufferID.h"

using namespace HVTest;

namespace
{
    /** Card modules of the embedded catalogue beside stand-ins for the schematic's fixed
        modules: each stand-in has one per-channel parameter that presets do not keep. */
    class CardModules : public XPhysicalIOFixture
    {
    protected:
        static constexpr int C_fixedModuleID = 1;
        static constexpr juce::uint8 C_moduleType = 3, C_parameter = 1;

        void SetUp() override
        {
            XPhysicalIOFixture::SetUp();
            XaddModule (C_fixedModuleID, "FixedStandIn",
                        Xparameter (C_parameter, "CHANNEL", "VT=\"0\" DEFAULT=\"0\" NO_PRESET=\"TRUE\"", C_moduleType));
        }

        XDSPPhysicalIOCardComponent* xcard (int objectID, unsigned int slot, unsigned int pointsPerCard)
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) objectID, document.get(), nullptr);
            auto* card = dynamic_cast<XDSPPhysicalIOCardComponent*> (object);

            if (card == nullptr)
            {
                ADD_FAILURE() << "no card module for " << objectID;
                delete object;
                return nullptr;
            }

            card->XsetCardSlotNumber (slot, pointsPerCard);
            card->XsetIOBufferBaseOfKind();   // as the schematic does before a compile
            document->XaddChild (card);
            return card;
        }

        /** A fixed-module stand-in whose every channel holds 5, and that logs its resets. */
        XDSPCompilableComponent* xfixedModule (const char* tag)
        {
            auto* module = xcreate<XDSPCompilableComponent> (C_fixedModuleID, 64);

            for (int c = 0; c < 64; ++c)
                module->XsetCurrentValue (C_moduleType, (juce::uint8) c, 0, C_parameter, 5);

            auto listener = std::make_unique<XResetLog> (resets, tag);
            module->XaddModuleListener (listener.get());
            listeners.push_back (std::move (listener));
            return module;
        }

        /** The channels of a stand-in that were put back to their default. */
        static std::vector<int> xresetChannels (XDSPCompilableComponent& module)
        {
            std::vector<int> channels;

            for (int c = 0; c < 64; ++c)
            {
                juce::var value;
                module.XgetCurrentValue (C_moduleType, (juce::uint8) c, 0, C_parameter, value);

                if ((int) value == 0)
                    channels.push_back (c);
            }

            return channels;
        }

        static std::vector<int> xrange (int first, int count)
        {
            std::vector<int> channels;

            for (int i = 0; i < count; ++i)
                channels.push_back (first + i);

            return channels;
        }

        void TearDown() override
        {
            document.reset();
            listeners.clear();
            XPhysicalIOFixture::TearDown();
        }

        struct XResetLog : public XModuleComponentListener
        {
            XResetLog (std::string& l, const char* t) : log (l), tag (t) {}
            void XcurrentValueUpdatedHandler (juce::uint32 key, bool all) override   { if (key == 0 && all) log += tag; }
            std::string& log;
            const char* tag;
        };

        std::string resets;
        std::vector<std::unique_ptr<XResetLog>> listeners;
    };
}

TEST_F (CardModules, EachKindNumbersItsPointsBuffersAndChannels)
{
    struct Case { int objectID; unsigned int slot; unsigned int ppc; int point; int buffer; int offset; const char* name; };
    const Case cases[] =
    {
        { 65527, 3, 8, 2, 18, 16, "Analog Audio Card S3" },
        { 65514, 4, 2, 1, 7, 6, "AES/EBU Card S4" },
        { 65521, 2, 4, 1, 261, 4, "GPIO Voltage Card S2" },
        { 65522, 7, 8, 0, 48, 48, "GPIO Card S7" },
        { 65505, 5, 8, 3, 19, 32, "Relay Card S5" },          // four buffers per slot, not eight
        { 65507, 6, 2, 1, 21, 5, "Serial" },
        { 65525, 31, 16, 10, 74, 0, "Dante Card" },
        { 65510, 33, 8, 2, 66, 0, "Network Logic" },
        { 65509, 34, 8, 7, 327, 0, "Network Voltage" },
        { 65520, 32, 8, 0, 128, 0, "Action Trigger Module" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.objectID);
        auto* card = xcard (c.objectID, c.slot, c.ppc);
        ASSERT_NE (card, nullptr);
        EXPECT_EQ ((int) card->XgetIOBufferForPhysicalPoint (c.point), c.buffer);
        EXPECT_EQ (card->XgetModuleChannelOffset(), c.offset);
        EXPECT_TRUE (card->name.startsWith (c.name)) << card->name;
        EXPECT_FALSE (card->XallowDelete());
        EXPECT_FALSE (card->XallowCopy());
        EXPECT_EQ (card->XgetPhysicalInputConnection(), -1);
    }
}

TEST_F (CardModules, AnUnknownKindHasNoBufferAndBuffersWrapAt16Bits)
{
    XLogCapture log;
    XDSPPhysicalIOCardComponent plain;
    EXPECT_EQ (plain.XgetIOBufferForPhysicalPoint (0), 0xFFFF);
    EXPECT_TRUE (log.XcontainsLine ("XDSPPhysicalIOCardComponent::XgetIOBufferForPhysicalPoint: Not handled by child. Error!"));

    auto* card = xcard (65509, 34, 8);
    ASSERT_NE (card, nullptr);
    card->ioBufferBase = 0xFFFE;
    EXPECT_EQ (card->XgetIOBufferForPhysicalPoint (3), 1);
}

TEST_F (CardModules, AudioInterfaceKindFollowsTheCardPair)
{
    struct Case { int objectID; int kind; };
    for (const auto& c : { Case { 65512, 2 }, Case { 65513, 2 }, Case { 65514, 1 }, Case { 65515, 1 }, Case { 65526, 0 }, Case { 65527, 0 } })
    {
        auto* card = xcard (c.objectID, 1, 2);
        ASSERT_NE (card, nullptr);
        EXPECT_EQ (card->audioInterfaceKind, c.kind) << c.objectID;
    }
}

TEST_F (CardModules, RemovingAnAudioInputCardResetsItsChannelsOnHardwareThenSystem)
{
    auto* hardware = xfixedModule ("H");
    auto* system = xfixedModule ("S");
    auto* card = xcard (65527, 3, 8);
    ASSERT_TRUE (hardware != nullptr && system != nullptr && card != nullptr);
    card->hardwareModule = hardware;
    card->systemModule = system;
    resets.clear();

    card->XresetSystemModuleParameters();
    EXPECT_EQ (xresetChannels (*hardware), xrange (16, 8));
    EXPECT_EQ (xresetChannels (*system), xrange (16, 8));
    EXPECT_EQ (resets, "HSHSHSHSHSHSHSHS");
}

TEST_F (CardModules, OnlyTheirOwnKindsResetFixedModuleChannels)
{
    struct Case { int objectID; unsigned int slot; unsigned int ppc; std::vector<int> hardware; std::vector<int> cpu; };
    const Case cases[] =
    {
        { 65522, 2, 4, xrange (4, 4), {} },   // logic output: hardware module only
        { 65523, 2, 4, {}, {} },              // logic input
        { 65526, 2, 4, {}, {} },              // audio output
        { 65521, 2, 4, {}, {} },              // control input
        { 65520, 32, 8, {}, xrange (0, 64) }, // logic trigger: every CPU channel
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.objectID);
        auto* hardware = xfixedModule ("H");
        auto* system = xfixedModule ("S");
        auto* cpu = xfixedModule ("C");
        auto* card = xcard (c.objectID, c.slot, c.ppc);
        ASSERT_TRUE (hardware != nullptr && system != nullptr && cpu != nullptr && card != nullptr);
        card->hardwareModule = hardware;
        card->systemModule = system;
        card->cpuModule = cpu;

        card->XresetSystemModuleParameters();
        EXPECT_EQ (xresetChannels (*hardware), c.hardware);
        EXPECT_EQ (xresetChannels (*system), std::vector<int>());
        EXPECT_EQ (xresetChannels (*cpu), c.cpu);
    }
}

TEST_F (CardModules, ATriggerCardRebuiltWithFewerChannelsResetsTheCPUChannelsBeyondThem)
{
    struct Case { int channels; std::vector<int> reset; };
    for (const auto& c : { Case { 8, xrange (8, 56) }, Case { 64, {} } })
    {
        auto* cpu = xfixedModule ("C");
        auto* card = xcard (65520, 32, 2);
        ASSERT_TRUE (cpu != nullptr && card != nullptr);
        card->cpuModule = cpu;

        card->XsetCardSlotNumber (32, (unsigned int) c.channels);
        EXPECT_EQ (card->inputPoints.size(), c.channels);
        EXPECT_EQ (xresetChannels (*cpu), c.reset) << c.channels;
    }
}

TEST_F (CardModules, DanteCardTransmitChannelsRefuseEmptyAndDuplicateLabels)
{
    auto* dante = xcard (65524, 31, 4);
    auto* logic = xcard (65522, 1, 4);
    auto* trigger = xcard (65520, 32, 4);
    ASSERT_TRUE (dante != nullptr && logic != nullptr && trigger != nullptr);
    ASSERT_EQ (dante->inputPoints.size(), 4);

    dante->XgetInputPoint (1)->label = "Booth";
    dante->XgetInputPoint (2)->label.clear();
    dante->XgetInputPoint (2)->baseLabel = "H/W Audio 3";

    struct Case { XDSPPhysicalIOCardComponent* card; const char* label; bool accepted; const char* message; };
    const Case cases[] =
    {
        { dante, "", false, "Dante Output label cannot be empty. Please retry." },
        { dante, "Booth", false, "Detected duplicate label name for Dante output channels :Booth" },
        { dante, "H/W Audio 3", false, "Detected duplicate label name for Dante output channels :H/W Audio 3" },
        { dante, "booth", true, "" },
        { logic, "", true, "" },
        { trigger, "", true, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        juce::String label (c.label), message;
        auto* point = c.card->XgetInputPoint (0);
        EXPECT_EQ (c.card->XtriggerConnectivityComponentCheckLabelName (false, point, point, label, message), c.accepted);
        EXPECT_EQ (message, c.message);
    }
}

TEST_F (CardModules, ALabelReachesTheDevicePortNumberedByTypeOrder)
{
    auto* card = xcard (65522, 2, 8);
    auto* trigger = xcard (65520, 32, 4);
    ASSERT_TRUE (card != nullptr && trigger != nullptr);
    card->typeOrder = 1;

    juce::String label ("Door");
    EXPECT_TRUE (card->XtriggerConnectivityComponentPostLabelChangeProcessing (false, card->XgetInputPoint (2), nullptr, label));
    EXPECT_TRUE (trigger->XtriggerConnectivityComponentPostLabelChangeProcessing (false, trigger->XgetInputPoint (2), nullptr, label));

    ASSERT_EQ (document->labels.size(), 1u);
    EXPECT_EQ (document->labels[0].pointType, (int) QueltaIOTypeSystemLogic);
    EXPECT_EQ (document->labels[0].direction, (int) QueltaIOBehaviorOutput);
    EXPECT_EQ (document->labels[0].number, 10);
    EXPECT_EQ (document->labels[0].label, "Door");
}

TEST_F (CardModules, CardFactsSurviveSavingAndLoadingAndMissingOnesAreZero)
{
    auto* card = xcard (65527, 3, 4);
    ASSERT_NE (card, nullptr);
    card->typeOrder = 2;
    card->nameOverride = "Mics \"A\" & B";

    juce::MemoryOutputStream out;
    ASSERT_TRUE (card->XupdateXMLAttribute (&out, false, false));
    EXPECT_TRUE (out.toString().endsWith (" Slot=\"3\" PointsPerCard=\"4\" NameOverride=\"Mics &quot;A&quot; &amp; B\" TypeOrder=\"2\""))
        << out.toString();

    const auto written = XwriteModule (*card);
    auto element = juce::parseXML (juce::String (written));
    ASSERT_NE (element, nullptr);

    auto* copy = xcard (65527, 1, 1);
    ASSERT_NE (copy, nullptr);
    ASSERT_TRUE (copy->XloadXMLAttribute (element.get()));
    EXPECT_EQ (copy->slotNumber, 3u);
    EXPECT_EQ (copy->pointsPerCard, 4);
    EXPECT_EQ (copy->typeOrder, 2);
    EXPECT_EQ (copy->nameOverride, card->nameOverride);

    auto bare = juce::parseXML ("<COMPONENT DEF_ID=\"65527\"/>");
    ASSERT_TRUE (copy->XloadXMLAttribute (bare.get()));
    EXPECT_EQ (copy->slotNumber, 0u);
    EXPECT_EQ (copy->pointsPerCard, 0);
    EXPECT_EQ (copy->typeOrder, 0);
    EXPECT_TRUE (copy->nameOverride.isEmpty());
}

TEST_F (CardModules, CloneCopiesTheCardFactsButNotTheFixedModules)
{
    auto* card = xcard (65514, 5, 4);
    auto* copy = xcard (65527, 1, 1);
    ASSERT_TRUE (card != nullptr && copy != nullptr);
    card->typeOrder = 3;
    card->nameOverride = "Rack";
    card->hardwareModule = card;
    copy->hardwareModule = copy->systemModule = copy->cpuModule = copy;

    card->XobjectClone (copy, false);
    EXPECT_EQ (copy->slotNumber, 5u);
    EXPECT_EQ (copy->pointsPerCard, 4);
    EXPECT_EQ (copy->typeOrder, 3);
    EXPECT_EQ (copy->nameOverride, "Rack");
    EXPECT_EQ (copy->audioInterfaceKind, 1);
    EXPECT_EQ (copy->hardwareModule, nullptr);
    EXPECT_EQ (copy->systemModule, nullptr);
    EXPECT_EQ (copy->cpuModule, nullptr);

    XLogCapture log;
    XDSPCompilableComponent other;
    card->XobjectClone (&other, false);
    EXPECT_TRUE (log.XcontainsLine ("XDSPPhysicalIOCardComponent::XobjectClone: Invalid object type!"));
}

TEST_F (CardModules, TheSameSlotAndCountRenamesButKeepsPointsAndWires)
{
    auto* card = xcard (65523, 2, 4);
    auto* target = xcard (65522, 2, 4);
    ASSERT_TRUE (card != nullptr && target != nullptr);
    auto* firstPoint = card->XgetOutputPoint (0);
    ASSERT_NE (firstPoint->XcreateNewOutputLink (card->componentID, 0, target->componentID, 0), nullptr);

    card->XsetCardSlotNumber (9, 4);
    EXPECT_EQ (card->name, "GPIO Card S9");
    EXPECT_EQ (card->XgetOutputPoint (0), firstPoint);
    EXPECT_EQ (firstPoint->outputLinks.size(), 1);

    card->XsetCardSlotNumber (9, 6);
    EXPECT_EQ (card->outputPoints.size(), 6);
    EXPECT_EQ (card->XgetModuleChannelOffset(), 48);
}

TEST_F (CardModules, DrawingBoxesTakeTheCardColourAndTheSlotLabel)
{
    // Cards that are no signal source (outputs, relay, trigger) move their label right of the
    // input points on their left edge.
    struct Case { int objectID; unsigned int slot; juce::uint32 fill; const char* label; int offset; };
    const Case cases[] = {
        { 65527, 1, 0xFF60A060, "S1", 0 },   { 65526, 3, 0xFF8273FF, "S3", 22 },
        { 65515, 4, 0xFF808080, "S4", 0 },   { 65514, 5, 0xFF808080, "S5", 22 },
        { 65513, 6, 0xFFC0C0C0, "S6", 0 },   { 65512, 7, 0xFFC0C0C0, "S7", 22 },
        { 65523, 8, 0xFFE0A050, "S8", 0 },   { 65522, 9, 0xFFD06A3E, "S9", 22 },
        { 65521, 10, 0xFFE0A050, "S10", 0 }, { 65505, 11, 0xFFD06A3E, "S11", 22 },
        { 65507, 12, 0xFFE4CD05, "S12", 0 }, { 65506, 12, 0xFFE4CD05, "S12", 22 },
        { 65525, 31, 0xFFC0C0FF, "Dante", 0 }, { 65524, 31, 0xFFC0C0FF, "Dante", 22 },
        { 65511, 33, 0xFFC0C0FF, "Netowrk Logic", 0 }, { 65510, 33, 0xFFC0C0FF, "Netowrk Logic", 22 },
        { 65509, 34, 0xFFC0C0FF, "Netowrk Voltage", 0 }, { 65508, 34, 0xFFC0C0FF, "Netowrk Voltage", 22 },
        { 65520, 32, 0xC0C0FF, "Action Trigger", 22 },
        { 65520, 5, 0x6060FF, "S5", 22 },          // a trigger card out of its slot: no colour of its own
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.objectID) + " in slot " + juce::String (c.slot));
        auto* card = xcard (c.objectID, c.slot, 2);
        ASSERT_NE (card, nullptr);
        card->nameOverride = "Rack";   // the drawing labels the slot, never the name

        juce::uint32 fill = 0;
        juce::String label;
        int offset = -1;
        ASSERT_TRUE (card->XgetDXFBoxAppearance (fill, label, offset));
        EXPECT_EQ (fill, c.fill);
        EXPECT_EQ (label, juce::String (c.label));
        EXPECT_EQ (offset, c.offset);
    }
}

TEST_F (CardModules, AnOrdinaryModuleIsDarkGreyAndDarkRedWhenInvalid)
{
    auto* module = xcreate<XDSPCompilableComponent> (C_fixedModuleID, 2);
    ASSERT_NE (module, nullptr);

    for (bool valid : { true, false })
    {
        module->valid = valid;
        juce::uint32 fill = 0;
        juce::String label = "x";
        int offset = -1;
        ASSERT_TRUE (module->XgetDXFBoxAppearance (fill, label, offset));
        EXPECT_EQ (fill, valid ? 0x555555u : 0x5A0A0Au);
        EXPECT_EQ (label, "");
        EXPECT_EQ (offset, 0);
    }
}

// A Devozi IO module's program record gives each channel's hardware side the buffer of the card
// point wired to it; a channel without a card reads the first reserved buffer instead.
TEST_F (CardModules, ADevoziIOModuleWritesTheBufferOfTheCardPointWiredToIt)
{
    auto* card = xcard (65527, 3, 8);                                    // point 2 holds buffer 18
    auto* input = xcreate<XDSPCompilableComponent> (116, 2, QueltaDSPTypeDevozi);   // analog input, 2 channels
    ASSERT_NE (card, nullptr);
    ASSERT_NE (input, nullptr);
    ASSERT_EQ (card->XgetIOBufferForPhysicalPoint (2), 18);

    auto* hardware = input->XgetInputPoint (0);
    ASSERT_NE (dynamic_cast<XDSPPhysicalIO*> (hardware), nullptr);
    ASSERT_NE (card->XgetOutputPoint (2)->XcreateNewOutputLink (card->componentID, 2, input->componentID, 0), nullptr);
    ASSERT_TRUE (hardware->connected);

    for (int channel = 0; channel < 2; ++channel)
        dynamic_cast<XCompilableIO*> (input->XgetOutputPoint (channel))->ioBufferID = (juce::uint16) (4200 + channel);

    XUniqueDevoziAudioIOBufferID audio;
    XCompilableComponent::C_audioIOBufferSequencePtr = &audio;
    XDSPDevoziNetlist::Ptr netlist (new XDSPDevoziNetlist());
    netlist->XinitializeNetlistHeader (1, 2);
    XIOBufferReMap noMap;
    input->XwriteNetlistData (netlist.get(), false, noMap, noMap);
    XCompilableComponent::C_audioIOBufferSequencePtr = nullptr;

    // Header (ID, outputs, outputs, no bands), then per channel the hardware word and the
    // local output's buffer.
    std::vector<int> words;

    for (int i = 0; i < 8; ++i)
        words.push_back ((netlist->XgetBuffer()[24 + 2 * i] << 8) | netlist->XgetBuffer()[25 + 2 * i]);

    EXPECT_EQ (words, (std::vector<int> { 116, 2, 2, 0, 18, 4200, (int) audio.XgetEmptyInputIOBufferID(), 4201 }));
    EXPECT_EQ (audio.XgetEmptyInputIOBufferID(), 4096);
}
