#include <gtest/gtest.h>

#include "model/core/containers/XContainerTestSupport.h"
#include "model/core/connectivity/XConnectivityTestSupport.h"

namespace
{
    /** Two amplifiers in an undoable document, wired output 0 to input 0 through the undo buffer. */
    class UndoLinks : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            HVTest::XaddDefinition<XConnectivityObjectDefinition> (
                R"(<DEFINITION ID="76000" NAME="AMP" DESC="Amplifier">
                     <IO G_1_T_4_IN="1" G_1_T_4_OUT="1" IN_1="TRUE"/>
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
