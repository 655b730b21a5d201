#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/XSystemSetting.h"

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "model/physical/XPhysicalDeviceManager.h"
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
    // program's own shutdown: the device registry (with its list writer's thread), the
    // definitions (filled long after the catalogue's static was made), the Lua driver manager and
    // the look-and-feels would otherwise outlive JUCE's leak counters, which then report them in
    // a Debug build. The toolkit must not keep one of ours as its default.
    XPhysicalDeviceManager::XdeleteInstance();
    XLuaDeviceDriverManager::XdeleteInstance();
    XDefinitionLibraryManager::XcleanupLibraries();
    HVTest::XreleaseGUIResources();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    XSystemSetting::XdeleteLookAndFeels();
    HVTest::XcleanUpTestProcess();
    return result;
}
