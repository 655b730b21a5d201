#include "app/DevoziApplication.h"
#include "app/VOREvozezi.h"
#include "app/VOREvozeziWindow.h"
#include "foundation/XLogger.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XVersion.h"
#include "foundation/platform/XPlatform.h"
#include "foundation/platform/XSecretStore.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/processor/XProcessorLinkManager.h"
#include "model/processor/XProcessorChannelLinks.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <csignal>

DevoziApplication::DevoziApplication() = default;

DevoziApplication::~DevoziApplication()
{
    mainWindow.reset();
}

const juce::String DevoziApplication::getApplicationName()
{
    return XVersion::C_windowTitle;
}

const juce::String DevoziApplication::getApplicationVersion()
{
    return XVersion::C_shortVersion;
}

void DevoziApplication::initialise (const juce::String& commandLine)
{
    // Before the catalogue and a first project fill it (see XPlatform::XprepareProcessHeap).
    XPlatform::XprepareProcessHeap();

    // Every layer registers its classes with the object factory before anything is created
    // from stored data.
    XregisterModelClasses();
    XregisterNetworkClasses();
    XregisterGUIClasses();
    XregisterEditorClasses();

    // The window is mapped at its full size before anything else is set up: the settings, the
    // look-and-feel and the console fill it before the message loop paints it for the first time.
    // The list of installed typefaces, which the look-and-feel needs, is read on a thread of its
    // own from then on. Started earlier, the scan (a map and unmap of every font file) slowed
    // the toolkit's display start and its desktop-settings child by about 25 ms, so that the
    // window came later while the scan ended no sooner.
    auto window = std::make_unique<VOREvozeziWindow>();
    window->XshowCentred();
    XLookAndFeel::XstartTypefaceScan();
    auto console = std::make_unique<VOREvozezi>();

    // A write to a socket the peer has closed must fail with an error, not end the process.
    std::signal (SIGPIPE, SIG_IGN);

    XOem::C_CurrentOEM = static_cast<QueltaOemID> (XVersion::C_buildBrand);

    XSystemSetting::XensureInitialized();
    auto firstStart = XSystemSetting::XinitializeApplication();

    // The level is kept for this run only; HV_LOG_LEVEL (0 to 4) lets a test or a support
    // session see the information lines from the very start.
    if (auto level = juce::SystemStats::getEnvironmentVariable ("HV_LOG_LEVEL", {}); level.isNotEmpty())
        XLogger::C_CurrentLogLevel = juce::jlimit (0, 4, level.getIntValue());

    XLogger::Xlog (XLogLevelInfo, "Vevidez->Vevidez: Starting Devozi System");

    // The channel links of the fixed-architecture processors from the last run.
    XProcessorLinkManager::XgetInstance().XloadLinkXML (
        XSystemSetting::XgetApplicationDataFolder().getChildFile (XProcessorLinkManager::C_fileName));
    XControlProcessorLinks::XsetInstance (&XProcessorChannelLinks::XgetProgramLinks());

    // Passwords typed for devices live in the desktop keyring where one answers.
    XSecretStore::XinstallDesktopKeyring();

    if (auto* laf = XSystemSetting::C_Singleton.lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (laf);

    console->XshowStartupLabel();
    console->XcreateTooltipWindow();

    if (firstStart)
    {
        auto& settings = XSystemSetting::C_Singleton;
        settings.REGION = 6;
        settings.DISPLAY_STARTUP = false;
        settings.settingsChanged = true;
        XSystemSetting::XsaveSystemXML();
    }

    // A project named on the command line is opened by start-up event 2.
    auto projectPath = XresolveProjectPath (commandLine, juce::File::getCurrentWorkingDirectory());

    if (projectPath.isNotEmpty())
        console->XsetWaitingProjectPath (projectPath);

    console->XstartStartupEvents();

    window->XsetConsole (std::move (console));
    mainWindow = std::move (window);
    XLogger::Xlog (XLogLevelInfo, "Vevidez->initialise: Main window shown");

    // Clicks and keys left in the display queue by a reply wait for no further event.
    inputQueueWake.Xstart();
}

void DevoziApplication::shutdown()
{
    inputQueueWake.Xstop();

    // Whatever ended the loop, nothing is left on screen while the console tears down.
    if (mainWindow != nullptr)
        mainWindow->XtakeOffScreen();

    mainWindow.reset();
}

juce::String DevoziApplication::XresolveProjectPath (const juce::String& commandLine, const juce::File& workingDirectory)
{
    // The whole command line is the path; the caller may have quoted it.
    auto path = commandLine.trim().unquoted().trim();

    if (path.isEmpty() || ! path.contains (".pjxml"))
        return {};

    auto file = workingDirectory.getChildFile (path);
    return file.existsAsFile() ? file.getFullPathName() : juce::String();
}

void DevoziApplication::anotherInstanceStarted (const juce::String& commandLine)
{
    if (mainWindow == nullptr)
        return;

    auto path = XresolveProjectPath (commandLine, juce::File::getCurrentWorkingDirectory());

    if (path.isNotEmpty())
        if (auto* console = mainWindow->XgetConsole())
            console->XsetWaitingProjectPath (path);
}

void DevoziApplication::systemRequestedQuit()
{
    if (mainWindow != nullptr && ! mainWindow->XisQuitReady())
    {
        mainWindow->closeButtonPressed();
        return;
    }

    quit();
}
