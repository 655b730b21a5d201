#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/XSystemSetting.h"
#include "foundation/export/XDxfDocWriter.h"

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/processor/XControlDSPData.h"
#include "model/physical/XProxyServiceConnection.h"
#include "support/TestEnvironment.h"
#include "support/XOwnDisplay.h"

namespace
{
    /** Runs the selected tests with JUCE's message manager; the toolkit (and its display
        connection) is gone when it returns. */
    int xrunTestsWithToolkit()
    {
        juce::ScopedJuceInitialiser_GUI juce;
        auto result = RUN_ALL_TESTS();

        // What the tests left in the program's statics goes before JUCE shuts down, as at the
        // program's own shutdown: the device registry (with its list writer's thread), the
        // definitions (filled long after the catalogue's static was made), the Lua driver manager and
        // the look-and-feels would otherwise outlive JUCE's leak counters, which then report them in
        // a Debug build. The toolkit must not keep one of ours as its default. The network side goes
        // as at the program's exit (XshutDownNetworkSide): a connection a test left is undone, then
        // the registry, the processor pool (it waits for running commands and lets go of the proxies
        // it holds), the proxy managers, the network threads and the services the proxies made on
        // first use; then the system device, the speaker processors' parameter map, the module
        // values' clipboard, the pictures a drawing printed outside a DXF save keeps, the two
        // libraries installed in the catalogue's slots and the GUI's own (the dialog singletons the
        // tests opened).
        XshutDownNetworkSide();
        XSystemSetting::C_Singleton.systemDevice.reset();
        XControlDSPDataManager::XdeleteInstance();
        XCompilableComponent::C_globalModuleParamCopyBuffer.XclearValues();
        XDxfDocWriter::XdiscardPictures();
        XDefinitionLibraryManager::XcleanupLibraries();
        XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
        XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        HVTest::XreleaseGUIResources();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        XSystemSetting::XdeleteLookAndFeels();
        return result;
    }
}

// Every test program starts here: it points the application data folder at a fresh temporary
// folder (never the user's home), gives a test that asked for it a display of its own, and gives
// JUCE its message manager.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    HVTest::XprepareTestProcess();
    HVTest::XstartOwnDisplayIfAsked();
    HVTest::XinternWindowManagerAtoms();
    const int result = xrunTestsWithToolkit();
    HVTest::XcleanUpTestProcess();
    HVTest::XstopOwnDisplay(); // after the toolkit closed its connection to it
    return result;
}
