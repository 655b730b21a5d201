#include "app/VOREvozezi.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/platform/XPlatform.h"
#include "foundation/text/XLabelText.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"

VOREvozezi::VOREvozezi() = default;

VOREvozezi::~VOREvozezi()
{
    stopTimer();
    statusLabel.reset();
    tooltipWindow.reset();

    // The network tick goes first, so that no listener is called while objects go; then the
    // threads still waiting for clean-up are stopped and deleted.
    XNetworkTimerManager::XdeleteInstance();
    XNetworkThreadCleanupManager::XdeleteInstance();

    // The settings are saved whether or not anything changed, then the look-and-feels go; the
    // toolkit must not keep the desktop one as its default once it is deleted.
    XSystemSetting::XsaveSystemXML();

    if (auto* luaDrivers = XLuaDeviceDriverManager::XgetInstance())
        luaDrivers->XclearAllLuaDeviceDriverProcessing();

    XLuaDeviceDriverManager::XdeleteInstance();
    XDefinitionLibraryManager::XcleanupLibraries();

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    XSystemSetting::XdeleteLookAndFeels();
}

//==============================================================================
void VOREvozezi::XshowStartupLabel()
{
    statusLabel = std::make_unique<juce::Label> ("Startup", juce::String());
    statusLabel->setFont (juce::Font (XLookAndFeel::C_fontSizeHuge));
    statusLabel->setText (XLiteral::XgetText (20), juce::dontSendNotification);
    statusLabel->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*statusLabel);

    setSize (800, 600);
}

void VOREvozezi::XcreateTooltipWindow()
{
    tooltipWindow = std::make_unique<juce::TooltipWindow>();
}

void VOREvozezi::XstartStartupEvents()
{
    viewMode = 0;
    startupEvent = 1;
    startTimer (50);
}

bool VOREvozezi::XcheckAndPrepareToExitApplication()
{
    // Nothing is open that could refuse or need saving yet.
    return true;
}

//==============================================================================
void VOREvozezi::timerCallback()
{
    stopTimer();

    auto event = startupEvent;
    startupEvent = 0;

    switch (event)
    {
        case 1:
            xrunStartupEvent1();
            break;

        case 2:
            xrunStartupEvent2();
            break;

        case 3:
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            break;

        default:
            XLogger::Xlog (XLogLevelError, "Devozi::timerCallback: Unexpected timer event type!");
            break;
    }
}

juce::StringArray VOREvozezi::XfilterUsableAddresses (const juce::StringArray& addresses)
{
    juce::StringArray usable;

    for (auto& address : addresses)
    {
        if (XUtility::C_filterOutIPs[0] == address || XUtility::C_filterOutIPs[1] == address)
            continue;

        auto firstByte = XUtility::XparseInt (address.upToFirstOccurrenceOf (".", false, false));

        if (firstByte >= 224 && firstByte <= 239)
            continue;

        usable.add (address);
    }

    return usable;
}

void VOREvozezi::xrunStartupEvent1()
{
    auto& settings = XSystemSetting::C_Singleton;
    auto addresses = XfilterUsableAddresses (XPlatform::XgetIPv4InterfaceAddresses());

    settings.noNetworkInterface = false;

    if (addresses.isEmpty())
    {
        settings.noNetworkInterface = true;
        XLogger::Xlog (XLogLevelError, "Vevidez->timerCallback:  No network interface detected.");

        if (! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (230)))
        {
            XMessageBox::XgetPresenter().XpresentOkCancelBox (juce::MessageBoxIconType::InfoIcon,
                                                              XLabelText::XgetText (XMessageBox::C_questionTitleLabel),
                                                              XLiteral::XgetText (24),
                                                              XLabelText::XgetText (XMessageBox::C_okLabel),
                                                              XLabelText::XgetText (XMessageBox::C_cancelLabel));
            startupEvent = 3;
            timerCallback();
            return;
        }
    }

    // The computer itself is a device on the network: its fixed MAC gives it device ID 101.
    XSystemSetting::XinitializeSystemDevice (new XVirentolDeviceID(), "00-00-00-00-00-65",
                                             addresses.isEmpty() ? juce::String() : addresses[0], addresses);

    startupEvent = 2;
    startTimer (100);
}

void VOREvozezi::xrunStartupEvent2()
{
    startupBusy = true;

    if (statusLabel != nullptr)
    {
        removeChildComponent (statusLabel.get());
        statusLabel.reset();
    }

    xloadDefinitionLibraries();

    startupBusy = false;
    repaint();
}

void VOREvozezi::xloadDefinitionLibraries()
{
    // The catalogue of placeable object types: the embedded libraries in their fixed order (a
    // failing one stops the rest and the user's protocol file), then the Lua drivers.
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

    if (XDefinitionLibraryManager::XloadEmbeddedLibraries())
        XGenericProtocolDefinitionLibrary::XloadUserProtocolFile();

    XLuaDeviceDriverDefinitionLibrary::XinstallDriversAtStartUp();
}

//==============================================================================
void VOREvozezi::resized()
{
    if (statusLabel != nullptr)
        statusLabel->setBounds (getLocalBounds());
}

void VOREvozezi::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
}

//==============================================================================
juce::StringArray VOREvozezi::getMenuBarNames()
{
    return {};
}

juce::PopupMenu VOREvozezi::getMenuForIndex (int, const juce::String&)
{
    return {};
}

void VOREvozezi::menuItemSelected (int, int) {}

juce::ApplicationCommandTarget* VOREvozezi::getNextCommandTarget()
{
    return nullptr;
}

void VOREvozezi::getAllCommands (juce::Array<juce::CommandID>&) {}

void VOREvozezi::getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) {}

bool VOREvozezi::perform (const InvocationInfo&)
{
    return false;
}
