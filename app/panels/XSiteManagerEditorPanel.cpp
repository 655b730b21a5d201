#include "app/panels/XSiteManagerEditorPanel.h"

#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/tables/XSM3rdPartyControlEditor.h"
#include "editors/tables/XSchedulerEditor.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "editors/panel/XControlPanelEditor.h"

namespace
{
    constexpr int C_tabLabels[3] = { 702, 703, 704 };
    constexpr int C_pageTree = 4, C_scheduleTree = 5, C_noTree = 0;
}

XSiteManagerEditorPanel::XSiteManagerEditorPanel (XBaseTitleBarPanel* parent)
    : XMultiPageEditorPanel (parent)
{
    topInset = C_tabBarDepth;

    backgroundStrip.setColour (juce::Label::backgroundColourId, XGUIConstant::C_editorColour);
    addAndMakeVisible (backgroundStrip);

    tabBar = std::make_unique<XTabSelectionTitleBar>();

    for (auto label : C_tabLabels)
        tabBar->addTab (XLabelText::XgetText (label), XGUIConstant::C_editorColour, new juce::Component(), true);

    tabBar->setTabBarDepth (C_tabBarDepth);
    tabBar->XaddTabSelectionListener (this);
    addAndMakeVisible (*tabBar);
}

XSiteManagerEditorPanel::~XSiteManagerEditorPanel()
{
    // The tables' editors are ours, not the base's: none may stay hosted when they go.
    if (XgetEditor() != nullptr && (XgetEditor() == (XBaseEditor*) schedulerEditor || XgetEditor() == (XBaseEditor*) thirdPartyEditor))
        XclearEditor();

    scheduleContainer = nullptr;
    thirdPartyContainer = nullptr;
    delete schedulerEditor;
    delete thirdPartyEditor;
    tabBar->XremoveTabSelectionListener (this);
    tabBar.reset();
}

void XSiteManagerEditorPanel::XsetSiteManagerEditors (XBaseObject* ownerObject, juce::Array<XBaseObject*>& editors, XBaseContainer* container)
{
    auto* device = dynamic_cast<XVirentolSMDevice*> (container);

    if (device == nullptr)
        XLogger::Xlog (XLogLevelError, "XSiteManagerEditorPanel::XsetSiteManagerEditors. Invalid container object! Abort.");

    juce::Array<XBaseObject*> pages;

    for (auto* made : editors)
    {
        if (dynamic_cast<XControlPanelEditor*> (made) != nullptr)
            pages.add (made);
        else if (auto* schedule = dynamic_cast<XSchedulerEditor*> (made); schedule != nullptr && schedulerEditor == nullptr)
            schedulerEditor = schedule;
        else if (auto* list = dynamic_cast<XSM3rdPartyControlEditor*> (made); list != nullptr && thirdPartyEditor == nullptr)
            thirdPartyEditor = list;
        else
            delete made;
    }

    XBaseContainer* webServer = nullptr;

    if (device != nullptr)
    {
        for (auto* child : device->XgetChildren())
        {
            if (webServer == nullptr)
                webServer = dynamic_cast<XProjectWebServerContainer*> (child);

            if (scheduleContainer == nullptr)
                scheduleContainer = dynamic_cast<XProjectScheduleContainer*> (child);

            if (thirdPartyContainer == nullptr)
                thirdPartyContainer = dynamic_cast<XProjectThirdPartyControlContainer*> (child);
        }
    }

    XsetMultiPageEditors (ownerObject, pages, webServer);

    for (auto* tableEditor : std::initializer_list<XBaseEditor*> { schedulerEditor, thirdPartyEditor })
        if (tableEditor != nullptr)
            tableEditor->XinstantiateContainerGUIComponent();

    if (schedulerEditor == nullptr || thirdPartyEditor == nullptr)
        XLogger::Xlog (XLogLevelError, "XSiteManagerEditorPanel::XsetSiteManagerEditors. Not all editors are available! Abort.");
}

void XSiteManagerEditorPanel::xshowPaletteTree (int tree)
{
    if (auto* palette = XBaseEditor::C_paletteDisplay)
        palette->XsetSelectionTree ((QueltaSelectionPanelTreeItems) tree);
}

void XSiteManagerEditorPanel::XtitleBarSelectionChanged (int tab, const juce::String&)
{
    switch (tab)
    {
        case 0:
            if (currentTab != 0)
            {
                currentTab = 0;
                pageListShown = true;
                xswitchEditor (XgetCurrentPage());
                leftInset = pageListMinimised ? 20 : pageListWidth;
                XgetPageList().setVisible (true);
                resized();
            }

            xshowPaletteTree (C_pageTree);
            break;

        case 1:
        case 2:
            if (currentTab != tab)
            {
                currentTab = tab;
                pageListShown = false;
                xenableEditor (tab == 1 ? (XBaseEditor*) schedulerEditor : (XBaseEditor*) thirdPartyEditor);
                leftInset = 0;
                XgetPageList().setVisible (false);
                resized();
            }

            xshowPaletteTree (tab == 1 ? C_scheduleTree : C_noTree);
            break;

        default:
            break;
    }

    XLogger::Xlog (XLogLevelInfo, "XSiteManagerEditorPanel: tab " + juce::String (tab) + " shown");
}

void XSiteManagerEditorPanel::XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID)
{
    // The tables follow the mode too, hosted or not.
    for (auto* tableEditor : std::initializer_list<XBaseEditor*> { schedulerEditor, thirdPartyEditor })
    {
        if (tableEditor != nullptr && tableEditor != XgetEditor())
        {
            tableEditor->XsetGUIContainerMode (mode);
            tableEditor->XsetEditingState (mode == QueltaGUIOperatingModeEdit);
        }
    }

    XMultiPageEditorPanel::XsetPanelOperatingMode (mode, deviceID, parameterID);
}

void XSiteManagerEditorPanel::resized()
{
    XMultiPageEditorPanel::resized();

    const auto w = getWidth();
    const auto h = getHeight();
    const auto th = XTitleBar::XgetTitleBarHeight (XgetTitleBarType());

    if (! pageListShown)
        XgetPageList().setVisible (false);

    if (tabBar != nullptr)
    {
        tabBar->setBounds (2, th + 2, w - 4, C_tabBarDepth);
        backgroundStrip.setBounds (2, th + 2, w - 4, C_tabBarDepth);
        tabBar->toFront (false);
    }

    const auto visible = h - th - 29;
    auto* hosted = XgetEditor();

    if (hosted != nullptr && hosted == (XBaseEditor*) schedulerEditor)
    {
        if (auto* schedule = dynamic_cast<XProjectScheduleContainer*> (schedulerEditor->XgetDataContainer()))
        {
            const auto tableHeight = XEditorListTable::XgetTableHeight (schedule->XgetChildren().size());
            schedulerEditor->setSize (schedulerEditor->getWidth(), visible);
            schedule->XsetContainerSize (XSchedulerTable::C_width, juce::jmax (visible, tableHeight));
            schedulerEditor->table.setBounds (0, 0, XSchedulerTable::C_width, tableHeight);
        }
    }
    else if (hosted != nullptr && hosted == (XBaseEditor*) thirdPartyEditor)
    {
        if (auto* list = dynamic_cast<XProjectThirdPartyControlContainer*> (thirdPartyEditor->XgetDataContainer()))
        {
            const auto tableHeight = XEditorListTable::XgetTableHeight (list->XgetChildren().size());
            thirdPartyEditor->setSize (thirdPartyEditor->getWidth(), visible);
            list->XsetContainerSize (XSM3rdPartyControlTable::C_width, juce::jmax (visible, tableHeight));
            thirdPartyEditor->table.setBounds (0, 0, XSM3rdPartyControlTable::C_width, tableHeight);
        }
    }
}
