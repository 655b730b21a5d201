#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/TestEnvironment.h"

// Every test program starts here: it points the application data folder at a fresh temporary
// folder (never the user's home) and gives JUCE its message manager.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    HVTest::XprepareTestProcess();
    juce::ScopedJuceInitialiser_GUI juce;
    auto result = RUN_ALL_TESTS();
    HVTest::XreleaseGUIResources();
    HVTest::XcleanUpTestProcess();
    return result;
}
