// The console's open project: the three views it switches between, showing and removing the
// project, the requests of the project panel and of the network view, and the exit check.

#include "app/VOREvozezi.h"
#include "app/XZuvovazProjectPasswordDialog.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "editors/danteview/XDanteViewPanel.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"

namespace
{
    constexpr int C_onlineMessage = 167;
    constexpr int C_shutdownMessage = 21;
    constexpr int C_passwordDialogTitleLabel = 440;
    constexpr int C_passwordDialogType = 7;
    constexpr QueltaObjectID C_projectEditorObjectID = (QueltaObjectID) 220000;
    const char* const C_newProjectTitle = "New Project";
}

//==============================================================================
// Views

void VOREvozezi::xnetworkViewSelected()
{
    xselectView (0);
}

void VOREvozezi::xprojectViewSelected()
{
    // Without an open project there is no project view; the view stays as it is.
    if (XgetProject() != nullptr)
        xselectView (2);
}

void VOREvozezi::xdanteViewSelected()
{
    xselectView (1);
}

void VOREvozezi::xselectView (int mode)
{
    viewMode = mode;

    // Only the project view shows the project panel and the side panels.
    if (projectPanel != nullptr)
        projectPanel->setVisible (mode == 2);

    xsetSidePanelsVisible (mode == 2);

    if (networkViewPanel != nullptr)
    {
        networkViewPanel->setVisible (mode == 0);

        if (mode == 0)
        {
            networkViewPanel->toFront (false);
            resized();
        }
    }

    if (danteViewPanel != nullptr)
    {
        danteViewPanel->setVisible (mode == 1);

        if (mode == 1)
        {
            danteViewPanel->toFront (false);
            resized();
        }
    }

    xsetTopBarState (mode == 2);
    XLogger::Xlog (XLogLevelInfo, "Vevidez->xselectView: view " + juce::String (mode) + " shown");
}

void VOREvozezi::xsetTopBarState (bool projectViewActive)
{
    const bool projectOpen = XgetProject() != nullptr;

    if (projectViewButton != nullptr)
    {
        const auto face = projectViewActive ? juce::Colours::grey : juce::Colours::lightgrey;
        const auto text = projectViewActive ? juce::Colours::black : juce::Colours::darkgrey;
        projectViewButton->setColour (juce::TextButton::buttonColourId, face);
        projectViewButton->setColour (juce::TextButton::buttonOnColourId, face);
        projectViewButton->setColour (juce::TextButton::textColourOffId, text);
        projectViewButton->setColour (juce::TextButton::textColourOnId, text);
        projectViewButton->setVisible (projectOpen);
    }

    if (projectLabel != nullptr)
        projectLabel->setVisible (projectOpen);

    if (commandManager != nullptr)
        commandManager->commandStatusChanged();
}

//==============================================================================
// Showing the project

void VOREvozezi::XshowProjectView (XProjectContainer& project, bool asNewProject)
{
    // One project at a time: a panel left from another project goes first.
    if (projectPanel != nullptr)
    {
        removeChildComponent (projectPanel.get());
        projectPanel.reset();
    }

    // The editor fills the grid and switches the palette: both panels exist from here on.
    XBaseEditor::XinstallSidePanelDisplays (&XObjectPropertyPanel::XgetInstance().XgetDisplay(),
                                            XComponentSelectionPanel::XgetInstance().XgetDisplay());

    std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject (C_projectEditorObjectID, nullptr,
                                                                   static_cast<XBaseContainer*> (&project)));
    auto* editor = dynamic_cast<XProjectEditor*> (made.get());

    if (editor == nullptr)
    {
        xnotAvailable (juce::String ("the project editor for ") + (asNewProject ? "a new project" : project.name.quoted()));
    }
    else
    {
        made.release();
        projectPanel = std::make_unique<XProjectEditorPanel>();
        projectPanel->XaddPanelListener (this);
        // A project not saved yet is headed "New Project" until a save gives it a file's name.
        projectPanel->XsetPanelName (asNewProject ? juce::String (C_newProjectTitle) : project.name);
        addChildComponent (projectPanel.get());
        resized();
        projectPanel->XsetEditor (editor);

        // A new project has never been saved; an opened one is as its file holds it until a
        // change shows the button again.
        if (auto* bar = projectPanel->XgetTitleBar())
        {
            if (asNewProject)
                bar->XshowButton (QueltaTitleBarButtonsSave);
            else
                bar->XhideButton (QueltaTitleBarButtonsSave);

            bar->resized();
        }

        XLogger::Xlog (XLogLevelInfo, "Vevidez->XshowProjectView: the project editor panel for "
                                          + (asNewProject ? juce::String ("a new project") : project.name.quoted()) + " is shown");
    }

    if (XComponentSelectionPanel::XhasInstance())
        XComponentSelectionPanel::XgetInstance().XsetProjectPreset (project.XgetPresetContainer());

    // A project always comes with its palette and its properties in reach.
    for (XSidePanel* panel : { static_cast<XSidePanel*> (palettePanel), static_cast<XSidePanel*> (propertyPanel) })
        if (panel != nullptr)
            panel->xminimizePanel (false);

    xprojectViewSelected();
}

void VOREvozezi::XprepareProjectForSave()
{
    if (projectPanel != nullptr)
        if (auto* editor = projectPanel->XgetProjectEditor())
            editor->XcompleteTwins();
}

void VOREvozezi::XprojectSaved (XProjectContainer& project, bool renamed)
{
    if (projectPanel != nullptr)
    {
        // A save as gave the project the chosen file's name: the header shows it at once, and
        // so do the title blocks of the drawings, which name the project.
        if (renamed)
        {
            projectPanel->XsetPanelName (project.name);
            projectPanel->repaint();
        }

        if (auto* bar = projectPanel->XgetTitleBar())
        {
            bar->XhideButton (QueltaTitleBarButtonsSave);
            bar->resized();
        }
    }

    XLogger::Xlog (XLogLevelInfo, "Vevidez->xsaveProject: saved " + project.projectFilePath.quoted()
                                      + (renamed ? " as " + project.name.quoted() : juce::String()));
}

bool VOREvozezi::XisProjectOnline()
{
    return projectPanel != nullptr && projectPanel->XisOnline();
}

void VOREvozezi::XtakeProjectOffline()
{
    // The user decides whether the hardware's run-time values go into the project; "Cancel"
    // keeps the project online, and the close stops there.
    if (projectPanel != nullptr && projectPanel->XisOnline())
        projectPanel->xgoOnline (false, true);
}

void VOREvozezi::XremoveProjectView()
{
    XLogger::Xlog (XLogLevelInfo, "Vevidez->XremoveProjectView: project closed");

    if (XComponentSelectionPanel::XhasInstance())
        XComponentSelectionPanel::XgetInstance().XsetProjectPreset (nullptr);

    if (projectPanel != nullptr)
    {
        removeChildComponent (projectPanel.get());
        projectPanel.reset();
    }

    if (auto* dialog = XZuvovazProjectPasswordDialog::C_Singleton)
        dialog->XsetupDialog (nullptr);
}

//==============================================================================
// Requests

void VOREvozezi::XpanelSaveHandler (juce::Component* panel)
{
    if (panel != nullptr && panel == projectPanel.get() && XgetProject() != nullptr)
        projectLifecycle.XsaveProject();
}

void VOREvozezi::XpanelCloseHandler (juce::Component* panel)
{
    if (panel == nullptr || panel != projectPanel.get())
        return;

    xcloseRequested();
}

void VOREvozezi::XpanelSelectedRequestHandler (juce::Component* panel)
{
    if (panel == nullptr || projectPanel == nullptr)
        return;

    if (auto* selected = dynamic_cast<XBaseTitleBarPanel*> (panel))
        projectPanel->XsetPanelSelected (selected);
}

void VOREvozezi::XpanelPresetModifiedRequestHandler (unsigned short preset)
{
    auto* project = XgetProject();
    auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

    if (projectPanel == nullptr || presets == nullptr || preset != presets->lastOfflinePreset)
        return;

    projectPanel->XsetPanelComponentPresetHighlightState (preset);
}

void VOREvozezi::xcloseRequested()
{
    if (XgetProject() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "Vevidez->XpanelCloseHandler: Project object does not exists!");
        return;
    }

    if (XisProjectOnline())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_onlineMessage));
        return;
    }

    projectLifecycle.XcloseProject();
}

void VOREvozezi::XcreateNewProjectHandler (juce::Array<juce::int64>& deviceIDs)
{
    projectLifecycle.XcreateProjectFromDevices (deviceIDs);
}

void VOREvozezi::xshowProjectPasswordDialog()
{
    auto* project = XgetProject();

    if (project == nullptr)
        return;

    auto* dialog = XZuvovazProjectPasswordDialog::XgetInstance();
    dialog->XsetupDialog (project);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (C_passwordDialogTitleLabel), true, false,
                                       C_passwordDialogType);
}

//==============================================================================
// Exit

bool VOREvozezi::XcheckAndPrepareToExitApplication()
{
    if (! projectLifecycle.XcheckAndPrepareToExit())
        return false;

    statusLabel = std::make_unique<juce::Label> ("Shutdown", juce::String());
    statusLabel->setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha ((juce::uint8) 0x99));
    statusLabel->setColour (juce::Label::textColourId, juce::Colours::white);
    statusLabel->setFont (juce::Font (XLookAndFeel::C_fontSizeHuge));
    statusLabel->setText (XLiteral::XgetText (C_shutdownMessage), juce::dontSendNotification);
    statusLabel->setJustificationType (juce::Justification::centred);
    statusLabel->setBounds (getLocalBounds());
    addAndMakeVisible (*statusLabel);
    return true;
}
