#include "app/VOREvozezi.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"

VOREvozezi::VOREvozezi() = default;

VOREvozezi::~VOREvozezi()
{
    stopTimer();
    statusLabel.reset();
    tooltipWindow.reset();

    // The settings are saved whether or not anything changed, then the look-and-feels go; the
    // toolkit must not keep the desktop one as its default once it is deleted.
    XSystemSetting::XsaveSystemXML();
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

void VOREvozezi::xrunStartupEvent1()
{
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

    startupBusy = false;
    repaint();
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
