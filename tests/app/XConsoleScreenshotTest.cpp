#include <gtest/gtest.h>

#include "app/VOREvozezi.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"

// Saves a picture of the main window after start-up for the build's artefacts (looked at by
// people, never compared pixel by pixel): build/artefacts/main-window.png, or HV_ARTEFACT_DIR.
TEST (ConsoleScreenshot, MainWindowAfterStartUpIsSavedAsAnArtefact)
{
    XSystemSetting::XensureInitialized();
    XSystemSetting::C_Singleton.DISPLAY_STARTUP = false;
    VOREvozezi::XsetInterfaceSource ([] { return juce::StringArray { "10.77.0.1" }; });

    if (auto* laf = XSystemSetting::C_Singleton.lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (laf);

    {
        juce::DocumentWindow window ("Halvern Vevidez", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false);
        juce::ApplicationCommandManager commands;
        auto* console = new VOREvozezi();
        console->startNetworkServices = false;
        console->XsetCommandManager (&commands);
        commands.registerAllCommandsForTarget (console);
        commands.setFirstCommandTarget (console);
        console->XshowStartupLabel();
        window.setContentOwned (console, true);
        window.setMenuBar (console);
        window.setSize (1024, 700);

        console->XstartStartupEvents();
        console->timerCallback();   // event 1
        console->timerCallback();   // event 2
        ASSERT_TRUE (console->XisStartupDone());

        auto* bar = window.getMenuBarComponent();
        ASSERT_NE (bar, nullptr);
        EXPECT_GT (bar->getHeight(), 0);

        // The side panels belong to the project view; the picture shows them beside the empty
        // middle so that the palette and the property grid can be looked at.
        ASSERT_NE (console->XgetPalettePanel(), nullptr);
        ASSERT_NE (console->XgetPropertyPanel(), nullptr);
        console->XgetPalettePanel()->setVisible (true);
        console->XgetPropertyPanel()->setVisible (true);

        if (auto* palette = console->XgetPalettePanel()->XgetDisplay())
            if (auto* root = palette->XgetTreeView().getRootItem(); root != nullptr && root->getNumSubItems() > 0)
                root->getSubItem (0)->setOpen (true);

        // The tree lays its rows out from the message loop.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

        auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (image.isValid());

        auto folder = juce::SystemStats::getEnvironmentVariable ("HV_ARTEFACT_DIR", {});
        auto target = folder.isNotEmpty()
                          ? juce::File (folder)
                          : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory().getParentDirectory().getChildFile ("artefacts");
        ASSERT_TRUE (target.createDirectory());
        auto file = target.getChildFile ("main-window.png");
        file.deleteFile();

        {
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        }

        EXPECT_GT (file.getSize(), 1000);
        window.setMenuBar (nullptr);
        window.clearContentComponent();
    }

    VOREvozezi::XsetInterfaceSource (nullptr);
}
