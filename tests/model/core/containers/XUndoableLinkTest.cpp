#include <gtest/gtest.h>

#include "model/core/containers/XContainerTestSupport.h"
#include "model/core/connectivity/XConnectivityTestSupport.h"

namespace
{
    /** Two mixers in an undoable document (inputs 0 and 1, in-out point 2, outputs 0 and 1),
        wired through the undo buffer. */
    class UndoLinks : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            HVTest::XaddDefinition<XConnectivityObjectDefinition> (
                R"(<DEFINITION ID="76000" NAME="MIXER" DESC="Mixer">
                     <IO G_0_T_4_IN="2" G_0_T_4_OUT="2" G_0_T_9_INOUT="1"/>
                   </DEFINITION>)");

            document = std::make_unique<HVTest::XTestDocument>();
            source = add ("Source");
            destination = add ("Destination");
        }

        void TearDown() override
        {
            document.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        HVTest::XTestSystemComponent* add (const juce::String& name)
        {
            auto* component = HVTest::XmakeObject<HVTest::XTestSystemComponent> (76000, static_cast<XNamedComponent*> (document.get()));
            component->XsetName (name);
            component->XreConstructIOPointsFromDefinition();
            document->XaddChild (component);
            return component;
        }

        XIO* output() const { return source->XgetOutputPoint (0); }
        XIO* input() const { return destination->XgetInputPoint (0); }
        XIO* lan (HVTest::XTestSystemComponent* owner) const { return owner->XgetInputPoint (2); }

        /** A wire from the source to the destination: output 0 to input destIndex, or in-out to in-out. */
        XLink* wire (bool inOut, int destIndex)
        {
            auto* made = inOut ? lan (source)->XcreateNewInputAndOutputSourceLink (source->componentID, 2, destination->componentID, 2)
                               : output()->XcreateNewOutputLink (source->componentID, 0, destination->componentID, destIndex);
            return dynamic_cast<XLink*> (made);
        }

        /** The wires leaving the source point of that kind. */
        const juce::OwnedArray<XComponent>& leaving (bool inOut) const
        {
            return inOut ? lan (source)->inOutSourceLinks : output()->outputLinks;
        }

        /** What an editor does when a drag of the wire starts: one group, one modify entry. */
        void recordDrag (XLink* link)
        {
            document->XpushUndoBufferStart();
            document->groupOpen = true;
            document->XpushUndoBuffer (QueltaUndoActionTypeModify, link);
            document->groupOpen = false;
        }

        static void drag (XLink* link, int offset)
        {
            link->startX += offset;
            link->endY += offset;
            link->routeType = 3;
            link->bendCount = 4;
            link->bendsDefined = true;
            link->bendX[1] = 40 + offset;
            link->bendY[3] = 70 + offset;
        }

        static juce::String route (const XLink& link)
        {
            return juce::String (link.startX) + " " + juce::String (link.endY) + " " + juce::String (link.routeType) + " "
                   + juce::String (link.bendCount) + " " + juce::String ((int) link.bendsDefined) + " "
                   + juce::String (link.bendX[1]) + " " + juce::String (link.bendY[3]);
        }

        std::unique_ptr<HVTest::XTestDocument> document;
        HVTest::XTestSystemComponent* source = nullptr;
        HVTest::XTestSystemComponent* destination = nullptr;
    };
}

TEST_F (UndoLinks, UndoingANewWireRemovesItFromBothEnds)
{
    ASSERT_NE (output(), nullptr);
    ASSERT_NE (input(), nullptr);
    ASSERT_NE (output()->XcreateNewOutputLink (source->componentID, 0, destination->componentID, 0), nullptr);
    ASSERT_EQ (output()->outputLinks.size(), 1);
    ASSERT_NE (input()->inputLink, nullptr);

    document->XperformUndoAction();
    EXPECT_EQ (output()->outputLinks.size(), 0);
    EXPECT_EQ (input()->inputLink, nullptr);
    EXPECT_EQ (document->XgetChildren().size(), 2) << "only the wire was taken back";
}

TEST_F (UndoLinks, UndoingADeletedWirePutsItBack)
{
    auto* link = dynamic_cast<XLink*> (output()->XcreateNewOutputLink (source->componentID, 0, destination->componentID, 0));
    ASSERT_NE (link, nullptr);

    document->XpushUndoBufferStart();
    link->XdisconnectComponent();
    ASSERT_EQ (output()->outputLinks.size(), 0);
    EXPECT_TRUE (link->undoHeld) << "the buffer keeps the deleted wire";

    document->XperformUndoAction();
    ASSERT_EQ (output()->outputLinks.size(), 1);
    EXPECT_EQ (output()->outputLinks[0], link);
    EXPECT_EQ (input()->inputLink, link);
    EXPECT_FALSE (link->undoHeld);
}

TEST_F (UndoLinks, UndoingADraggedWireRestoresItsRouteOnOutputAndInOutPoints)
{
    for (const bool inOut : { false, true })
    {
        SCOPED_TRACE (inOut ? "in-out" : "output");
        auto* kept = inOut ? nullptr : wire (false, 0);
        auto* dragged = wire (inOut, 1);
        ASSERT_NE (dragged, nullptr);
        dragged->startX = 10;
        dragged->endY = 20;
        const auto before = route (*dragged);

        recordDrag (dragged);
        drag (dragged, 100);
        if (kept != nullptr)
            drag (kept, 5);     // a change nobody recorded stays
        const auto keptAfter = kept != nullptr ? route (*kept) : juce::String();
        ASSERT_NE (route (*dragged), before);

        document->XperformUndoAction();
        EXPECT_EQ (route (*dragged), before) << "the wire's own object gets its old route back";
        ASSERT_EQ (leaving (inOut).size(), inOut ? 1 : 2);
        EXPECT_TRUE (leaving (inOut).contains (dragged)) << "still attached, not replaced";
        if (kept != nullptr)
            EXPECT_EQ (route (*kept), keptAfter) << "only the wire to the same destination point is written back";

        // Clean up for the next kind: wires gone, buffer empty.
        if (kept != nullptr)
            kept->XdisconnectComponent();
        dragged->XdisconnectComponent();
        document->XclearUndoBuffer();
    }
}

TEST_F (UndoLinks, UndoingANewOrDeletedInOutWireTakesItAwayOrPutsItBackAtBothEnds)
{
    auto* link = wire (true, 2);
    ASSERT_NE (link, nullptr);
    ASSERT_EQ (lan (source)->inOutSourceLinks.size(), 1);
    ASSERT_EQ (lan (destination)->inOutDestLinks.size(), 1);

    document->XpushUndoBufferStart();
    link->XdisconnectComponent();
    ASSERT_TRUE (lan (source)->inOutSourceLinks.isEmpty());
    EXPECT_TRUE (link->undoHeld);

    document->XperformUndoAction();
    ASSERT_EQ (lan (source)->inOutSourceLinks.size(), 1);
    EXPECT_EQ (lan (source)->inOutSourceLinks[0], link);
    EXPECT_EQ (lan (destination)->inOutDestLinks, juce::Array<XComponent*> ({ static_cast<XComponent*> (link) }));
    EXPECT_TRUE (lan (destination)->connected);

    document->XperformUndoAction();     // the wire's creation
    EXPECT_TRUE (lan (source)->inOutSourceLinks.isEmpty());
    EXPECT_TRUE (lan (destination)->inOutDestLinks.isEmpty());
    EXPECT_FALSE (lan (destination)->connected);
    EXPECT_EQ (document->XgetChildren().size(), 2);
}
