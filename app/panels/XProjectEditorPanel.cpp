#include "app/panels/XProjectEditorPanel.h"

#include "editors/project/XProjectEditor.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "model/project/XProjectPresetContainer.h"

namespace
{
    constexpr int C_noPreset = 200;
    constexpr int C_designPresetFailedLiteral = 98;
    constexpr int C_designPresetAppliedLiteral = 96;
}

XProjectEditorPanel::XProjectEditorPanel (XBaseTitleBarPanel*, QueltaTitleBarTypes)
    : XEditorPanel (nullptr, QueltaTitleBarTypesProject)
{
    if (auto* bar = dynamic_cast<XProjectTitleBar*> (XgetTitleBar()))
    {
        bar->XsetOnlineState (false);
        bar->XsetBackgroundColour (XGUIConstant::C_editorProjectTitleBarColour);
        bar->repaint();
    }
}

XProjectEditorPanel::~XProjectEditorPanel()
{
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
    if (buttonID == QueltaTitleBarButtonsMode)
        xnotAvailable ("going online");
    else if (buttonID == QueltaTitleBarButtonsTile)
        XtileChildPanels();
    else if (buttonID == QueltaTitleBarButtonsTileResume)
        XuntileChildPanels();
    else
        XEditorPanel::XtitleButtonActionHandler (buttonID);
}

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
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_designPresetFailedLiteral));
        return;
    }

    if (presets->lastOfflinePreset != index)
    {
        presets->lastOfflinePreset = index;
        presets->XpropagateParentModifiedState (true);
    }

    XsetPanelComponentPresetHighlightState (index);

    if (index < C_noPreset)
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_designPresetAppliedLiteral));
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
