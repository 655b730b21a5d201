#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "support/TestEnvironment.h"

// Every test program starts here: it points the application data folder at a fresh temporary
// folder (never the user's home) and gives JUCE its message manager.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    HVTest::XprepareTestProcess();
    juce::ScopedJuceInitialiser_GUI juce;
    auto result = RUN_ALL_TESTS();

    // What the tests left in the program's statics goes before JUCE shuts down, as at the
    // program's own shutdown: the definitions (filled long after the catalogue's static was made)
    // and the Lua driver manager would otherwise outlive JUCE's leak counters, which then report
    // them in a Debug build.
    XLuaDeviceDriverManager::XdeleteInstance();
    XDefinitionLibraryManager::XcleanupLibraries();
    HVTest::XreleaseGUIResources();
    HVTest::XcleanUpTestProcess();
    return result;
}
