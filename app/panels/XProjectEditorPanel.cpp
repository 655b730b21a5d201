#include "app/panels/XProjectEditorPanel.h"

#include "app/XZuvovazGoOnlineDialog.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"
#include "model/project/XProjectPresetContainer.h"

namespace
{
    constexpr int C_noPreset = 200;
    constexpr int C_goOnlineDelayMs = 200;

    constexpr int C_onlinePresetFailedLiteral = 97;
    constexpr int C_designPresetFailedLiteral = 98;
    constexpr int C_onlinePresetAppliedLiteral = 95;
    constexpr int C_designPresetAppliedLiteral = 96;

    constexpr int C_goOnlineErrorLiteral = 8;
    constexpr int C_goOfflineErrorLiteral = 9;
    constexpr int C_noProjectLiteral = 14;
    constexpr int C_alreadyGoingOnlineLiteral = 85;
    constexpr int C_offlineWhileLoadingLiteral = 168;
    constexpr int C_readBackQuestionLiteral = 173;
    constexpr int C_fixDevicesLiteral = 372;
    constexpr int C_saveBeforeLoadLiteral = 469;

    constexpr int C_goingOnlineLabel = 275;
    constexpr int C_loadErrorLabel = 933;
    constexpr int C_loadErrorTooltip = 220;
    constexpr int C_goOfflineLabel = 991;
    constexpr int C_retryHintLiteral = 499;
    constexpr int C_saveLabel = 937;
    constexpr int C_discardLabel = 938;

    juce::String xnoProjectLine()
    {
        return "\n" + XLiteral::XgetText (C_noProjectLiteral);
    }
}

XProjectEditorPanel::XProjectEditorPanel (XBaseTitleBarPanel*, QueltaTitleBarTypes)
    : XEditorPanel (nullptr, QueltaTitleBarTypesProject)
{
    goingOnlineLabel.setText (XLabelText::XgetText (C_goingOnlineLabel), juce::dontSendNotification);
    goingOnlineLabel.setColour (juce::Label::backgroundColourId, XGUIConstant::C_projectGoingOnlineColour);
    goingOnlineLabel.setColour (juce::Label::textColourId, XGUIConstant::C_projectGoingOnlineTextColour);
    goingOnlineLabel.setJustificationType (juce::Justification::centred);
    goingOnlineLabel.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));

    if (auto* bar = dynamic_cast<XProjectTitleBar*> (XgetTitleBar()))
    {
        bar->XsetOnlineState (false);
        bar->XsetBackgroundColour (XGUIConstant::C_editorProjectTitleBarColour);
        bar->repaint();
    }

    progressBar = std::make_unique<juce::ProgressBar> (progressValue);
    progressBar->setPercentageDisplay (true);

    watch.onProgress = [this] (double value) { progressValue = value; };
    watch.onAllReady = [this] { xonAllReady(); };
    watch.onLoadFailed = [this] (XPhysicalDevice* device, const juce::String& reason) { xshowLoadFailure (device, reason); };

    // Going offline from here is what the user asked for by pressing it: no second question.
    leaveButton.setButtonText (XLabelText::XgetText (C_goOfflineLabel));
    leaveButton.onClick = [this]
    {
        if (online)
            xgoOnline (false, false);
    };
}

XProjectEditorPanel::~XProjectEditorPanel()
{
    stopTimer();
    XModalDialog::XremoveDialogResultListener (this);

    if (watch.XisRunning())
        watch.xstopMonitorDevieList();

    watch.onAllReady = nullptr;
    watch.onProgress = nullptr;
    watch.onLoadFailed = nullptr;
    xstopListening();
}

void XProjectEditorPanel::xstopListening()
{
    if (listenedProject != nullptr)
        listenedProject->XremoveProject3rdPartyConfigListener (this);

    if (listenedPresets != nullptr)
        listenedPresets->XremovePresetContainerListener (this);

    listenedProject = nullptr;
    listenedPresets = nullptr;
}

XProjectEditor* XProjectEditorPanel::XgetProjectEditor() const
{
    return dynamic_cast<XProjectEditor*> (editor);
}

XProjectContainer* XProjectEditorPanel::XgetProject() const
{
    auto* projectEditor = XgetProjectEditor();
    return projectEditor != nullptr ? dynamic_cast<XProjectContainer*> (projectEditor->XgetDataContainer()) : nullptr;
}

//==============================================================================
void XProjectEditorPanel::XsetEditor (XBaseEditor* newEditor)
{
    // A project may hold hundreds of blocks, of which a few show at a time: their views are
    // built as they come into sight.
    if (newEditor != nullptr)
        newEditor->XsetBuildTwinsOnSight (true);

    XEditorPanel::XsetEditor (newEditor);

    // The project fills the panel from the start.
    resized();

    if (auto* bar = XgetTitleBar())
    {
        bar->XshowButton (QueltaTitleBarButtonsSave);
        bar->resized();
    }

    auto* project = XgetProject();

    if (project == nullptr)
        return;

    if (project != listenedProject)
    {
        xstopListening();
        listenedProject = project;
        project->XaddProject3rdPartyConfigListener (this);

        if ((listenedPresets = project->XgetPresetContainer()) != nullptr)
            listenedPresets->XaddPresetContainerListener (this);
    }

    if (listenedPresets != nullptr)
    {
        xfillPresetItems();
        editor->XsetEditorComponentPresetHighlightState (listenedPresets->lastOfflinePreset);
    }

    editor->XsetEditorComponent3rdPartyControlConfigHighlightState();
}

void XProjectEditorPanel::xfillPresetItems()
{
    auto* bar = dynamic_cast<XProjectTitleBar*> (XgetTitleBar());

    if (bar == nullptr || listenedPresets == nullptr)
        return;

    const juce::String* names[XProjectPreset::C_numPresets];

    for (int i = 0; i < XProjectPreset::C_numPresets; ++i)
        names[i] = listenedPresets->XgetIndexedPresetName (i);

    bar->XsetPresetItems (names, listenedPresets->lastOfflinePreset);
}

void XProjectEditorPanel::resized()
{
    if (auto* project = XgetProject())
    {
        project->minimumWidth = juce::jmax (project->minimumWidth, getWidth() - 4);
        project->minimumHeight = juce::jmax (project->minimumHeight, getHeight() - 32);
        project->XresizeDocumentContainerBasedOnChild();
    }

    XEditorPanel::resized();

    goingOnlineLabel.setBounds (0, 33, getWidth(), getHeight() - 33);
    progressBar->setBounds (2, 30, getWidth() - 4, 15);
    // As wide as its caption needs in the current language, at least 120.
    const int leaveWidth = XLookAndFeel::XtextButtonWidth (leaveButton, 30, 120);
    leaveButton.setBounds ((getWidth() - leaveWidth) / 2, getHeight() - 60, leaveWidth, 30);
}

void XProjectEditorPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (auto* bar = XgetTitleBar())
    {
        bar->XshowButton (QueltaTitleBarButtonsSave);
        bar->resized();
    }
}

//==============================================================================
void XProjectEditorPanel::XtitleButtonActionHandler (int buttonID)
{
    switch (buttonID)
    {
        case QueltaTitleBarButtonsMode:
            if (online && watch.XisRunning())
            {
                if (XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_offlineWhileLoadingLiteral)))
                    xgoOnline (false, true);
            }
            else
            {
                xgoOnline (! online, true);
            }
            break;

        case QueltaTitleBarButtonsTile:
            XtileChildPanels();
            break;

        case QueltaTitleBarButtonsTileResume:
            XuntileChildPanels();
            break;

        default:
            XEditorPanel::XtitleButtonActionHandler (buttonID);
            break;
    }
}

//==============================================================================
// Child panels and tiling

//==============================================================================
// Presets

void XProjectEditorPanel::XtitleComboBoxActionHandler (int itemID)
{
    if (itemID <= 0)
        return;

    const auto index = (unsigned short) (itemID - 1);

    if (index > C_noPreset)
    {
        XLogger::Xlog (XLogLevelError, "XProjectEditorPanel::XtitleComboBoxActionHandler: Invalid presetID :" + juce::String ((int) index));
        return;
    }

    auto* project = XgetProject();
    auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

    if (presets == nullptr)
        return;

    if (index < C_noPreset && ! XProjectEditor::XprojectActivatePreset (project, online, index))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (online ? C_onlinePresetFailedLiteral : C_designPresetFailedLiteral));
        return;
    }

    if (online)
    {
        presets->lastOnlinePreset = index;
    }
    else if (presets->lastOfflinePreset != index)
    {
        presets->lastOfflinePreset = index;
        presets->XpropagateParentModifiedState (true);
    }

    XsetPanelComponentPresetHighlightState (index);

    if (index == C_noPreset)
        XLogger::Xlog (XLogLevelInfo, "XProjectEditorPanel: no preset active");
    else
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (online ? C_onlinePresetAppliedLiteral : C_designPresetAppliedLiteral));
}

void XProjectEditorPanel::XpresetModified (XBaseObject* object)
{
    if (listenedPresets != nullptr && object == dynamic_cast<XBaseObject*> (listenedPresets))
        xfillPresetItems();
}

void XProjectEditorPanel::X3rdPartyConfigModified()
{
    XsetPanelComponent3rdPartyControlConfigHighlightState();
}

//==============================================================================
// Going online and offline

void XProjectEditorPanel::xshowCover (bool show)
{
    // Each showing starts as the waiting cover; a failure turns it into the failure's.
    loadFailures.clear();
    goingOnlineLabel.setText (XLabelText::XgetText (C_goingOnlineLabel), juce::dontSendNotification);

    if (leaveButton.getParentComponent() == this)
        removeChildComponent (&leaveButton);

    for (juce::Component* c : { static_cast<juce::Component*> (&goingOnlineLabel), static_cast<juce::Component*> (progressBar.get()) })
    {
        if (show)
        {
            if (c->getParentComponent() != this)
                addChildComponent (c);

            c->setVisible (true);
            c->toFront (false);
        }
        else if (c->getParentComponent() == this)
        {
            removeChildComponent (c);
        }
    }

    if (show)
        resized();
}

void XProjectEditorPanel::xgoOnline (bool goOnline, bool askToSave)
{
    if (goOnline == online)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XProjectEditorPanel::xgoOnline: Already in the same mode. Abort! Mode is :")
                                           + (online ? "Online" : "Offline"));
        return;
    }

    auto* bar = dynamic_cast<XProjectTitleBar*> (XgetTitleBar());

    if (bar == nullptr)
        return;

    bool newState = online;

    if (goOnline)
    {
        if (watch.XisRunning())
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_alreadyGoingOnlineLiteral));
            watch.xstopMonitorDevieList();
            return;
        }

        startTimer (C_goOnlineDelayMs);
        newState = true;
    }
    else
    {
        bool readBack = false;

        if (watch.XisRunning() || isTimerRunning())
        {
            // Still loading (or not yet compiled): nothing to read back.
            if (watch.XisRunning())
                watch.xstopMonitorDevieList();

            stopTimer();
        }
        else if (askToSave)
        {
            const int choice = XMessageBox::XgetPresenter().XpresentYesNoCancelBox (
                juce::MessageBoxIconType::QuestionIcon, XLabelText::XgetText (XMessageBox::C_questionTitleLabel),
                XLiteral::XgetText (C_readBackQuestionLiteral), XLabelText::XgetText (C_saveLabel),
                XLabelText::XgetText (C_discardLabel), XLabelText::XgetText (XMessageBox::C_cancelLabel));

            if (choice == 0)
                return;

            readBack = choice == 1;
        }

        watch.xclearDeviceMonitorList();

        juce::String message;
        QueltaResultStatus status = QueltaResultStatusOkay;
        auto* project = XgetProject();
        bool ended = false;

        if (project == nullptr)
        {
            message << xnoProjectLine();
        }
        else if (readBack && project->XgetChildren().size() > 0
                 && ! XGoOnlineSequence::XreadBackValues (*project, message, status))
        {
            // The project stays online with its online processing running; the user may retry.
        }
        else
        {
            XGoOnlineSequence::XstopOnlineProcessing();
            ended = true;
        }

        if (ended)
        {
            newState = false;
            XGoOnlineSequence::XendOnline();
        }
        else
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_goOfflineErrorLiteral) + message);
            newState = true;
        }

        xshowCover (false);
    }

    onlineComplete = false;

    if (newState != online)
    {
        online = newState;
        bar->XsetOnlineState (online);
        XsetPanelSelected (nullptr);

        if (! online)
            XsetPanelOperatingMode (QueltaGUIOperatingModeEdit, 0, nullptr);

        XComponentSelectionPanel::XgetInstance().XsetOperatingMode (online ? 1 : 0);
        XObjectPropertyPanel::XgetInstance().XsetOperatingMode (online ? 1 : 0);

        bar->XsetBackgroundColour (online ? XGUIConstant::C_editorProjectOnlineTitleBarColour
                                          : XGUIConstant::C_editorProjectTitleBarColour);
        bar->repaint();

        if (online)
        {
            progressValue = 0.0;
            xshowCover (true);
        }

        XLogger::Xlog (XLogLevelInfo, online ? "XProjectEditorPanel: going online" : "XProjectEditorPanel: the project is offline");
    }
}

void XProjectEditorPanel::timerCallback()
{
    stopTimer();

    if (! xprojectGoOnline())
        xgoOnline (false, false);
}

void XProjectEditorPanel::XrunGoOnlineTimerNow()
{
    if (isTimerRunning())
        timerCallback();
}

bool XProjectEditorPanel::xprojectGoOnline()
{
    auto* projectEditor = XgetProjectEditor();

    if (projectEditor == nullptr)
        return false;

    if (auto* shown = XgetProject(); shown != nullptr && shown->modified)
    {
        if (! XMessageBox::XshowYesCancelMessage (XLiteral::XgetText (C_saveBeforeLoadLiteral)))
            return false;

        xcallPanelListeners ([this] (XPanelListener& l) { l.XpanelSaveHandler (this); });
    }

    sequence.lists.clear();

    juce::String message;
    QueltaResultStatus status = QueltaResultStatusOkay;
    auto* project = XgetProject();
    bool passed = false;

    if (project == nullptr)
    {
        message << xnoProjectLine();
        status = QueltaResultStatusError;
    }
    else
    {
        passed = sequence.XcompileAndCheck (*project, message, status);

        // The compile splits each DSP design over its cores: the grid shows those figures now,
        // whatever the compile's outcome, not the even shares it read before.
        if (auto* grid = XBaseEditor::C_propertyDisplay)
            grid->XreloadShownObjects();
    }

    if (! passed)
    {
        XMessageBox::XshowWarningMessage (message + XLiteral::XgetText (C_goOnlineErrorLiteral));
        return false;
    }

    sequence.lists.skipDante = XSystemSetting::C_Singleton.SKIP_DANTE;

    XModalDialog::XaddDialogResultListener (this);
    auto* dialog = XZuvovazGoOnlineDialog::XgetInstance();
    const auto problems = dialog->XsetupDialog (sequence.lists);

    // Devices that cannot be loaded are listed before the dialog, after the sampling rates of
    // every Dante-capable device.
    if (problems.isNotEmpty())
        XMessageBox::XshowWarningMessage (sequence.samplingRateLines + problems + XLiteral::XgetText (C_fixDevicesLiteral));

    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (XZuvovazGoOnlineDialog::C_titleLabel), true, false,
                                       XZuvovazGoOnlineDialog::C_dialogType);
    return true;
}

void XProjectEditorPanel::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType != XZuvovazGoOnlineDialog::C_dialogType)
        return;

    const juce::ScopedLock scope (watch.XgetLock());
    watch.xclearDeviceMonitorList();

    auto* dialog = XZuvovazGoOnlineDialog::C_Singleton;

    // Only "Ok" loads: closing the window answers 0 too but means no.
    if (result == -1 || dialog == nullptr || ! dialog->XwasLoadChosen())
    {
        xgoOnline (false, false);
        return;
    }

    XLogger::Xlog (XLogLevelInfo, "XProjectEditorPanel: loading the chosen devices");

    // The user's choices come back from the dialog's copy.
    const auto& chosen = dialog->XgetScreen().XgetDeviceList();
    sequence.lists.selected = chosen.selected;
    sequence.lists.loadDesign = chosen.loadDesign;
    sequence.lists.skipDante = chosen.skipDante;

    juce::String message;

    if (XgetProjectEditor() == nullptr)
        return;

    XsetPanelOperatingMode (QueltaGUIOperatingModeControl, 0, nullptr);
    auto* project = XgetProject();
    bool pushed = false;

    if (project == nullptr)
    {
        message << xnoProjectLine();
    }
    else
    {
        if (project->projectFilePath.isNotEmpty())
            XGoOnlineSequence::XwriteBackupArchive (*project, XGoOnlineSequence::XgetBackupArchiveFile());

        pushed = sequence.XpushDevices (watch.XgetList(), message);
    }

    if (pushed)
    {
        XsynchronizePanel3rdPartyControlDataFromNetwork();
        watch.xstartMonitorDevieList();
        watch.xupdateProgress();
        watch.XdeviceReadyStatusChangedHandler (nullptr, QueltaDeviceReadyNoConfiguration);
        return;
    }

    XMessageBox::XshowWarningMessage (message);
    xgoOnline (false, false);
}

void XProjectEditorPanel::xshowLoadFailure (XPhysicalDevice* device, const juce::String& reason)
{
    if (! online || device == nullptr || goingOnlineLabel.getParentComponent() != this)
        return;

    juce::String name;

    if (auto* proxy = device->XgetDeviceProxy())
    {
        const juce::ScopedLock identityScope (proxy->XgetIdentityLock());

        if (auto* identity = proxy->XgetDeviceID())
            name = identity->name;
    }

    if (name.isEmpty())
        name = device->name;

    loadFailures.add (name + ": " + reason);
    XLogger::Xlog (XLogLevelError, "XProjectEditorPanel: loading failed on " + name + ": " + reason);

    // The bar would stand at the share of devices no longer transferring, which a failed one
    // counts in: it would read as progress.
    if (progressBar->getParentComponent() == this)
        removeChildComponent (progressBar.get());

    goingOnlineLabel.setText (XLabelText::XgetText (C_loadErrorLabel) + "\n\n" + loadFailures.joinIntoString ("\n") + "\n\n"
                                  + XTooltips::XgetText (C_loadErrorTooltip) + "\n" + XLiteral::XgetText (C_retryHintLiteral),
                              juce::dontSendNotification);

    if (leaveButton.getParentComponent() != this)
        addAndMakeVisible (leaveButton);

    leaveButton.toFront (false);
    resized();
    XLogger::Xlog (XLogLevelInfo, "XProjectEditorPanel: the cover offers \"" + leaveButton.getButtonText() + "\" at "
                                      + leaveButton.getScreenBounds().getCentre().toString());
}

void XProjectEditorPanel::xonAllReady()
{
    if (auto* project = XgetProject())
        XGoOnlineSequence::XfinishGoingOnline (*project);

    xshowCover (false);
    onlineComplete = true;
    int item = 0;

    if (auto* bar = dynamic_cast<XProjectTitleBar*> (XgetTitleBar()))
    {
        bar->XgetPresetComboBox().setSelectedId (C_noPreset + 1, juce::sendNotificationAsync);
        item = bar->XgetPresetComboBox().getSelectedId();
    }

    XLogger::Xlog (XLogLevelInfo, "XProjectEditorPanel: the project is online (progress " + juce::String (progressValue, 2)
                                      + ", preset item " + juce::String (item) + ")");
}
