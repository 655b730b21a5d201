#pragma once

#include "app/panels/XMultiPageEditorPanel.h"
#include "foundation/widgets/titlebar/XTabSelectionTitleBar.h"

class XSchedulerEditor;
class XSM3rdPartyControlEditor;
class XProjectScheduleContainer;
class XProjectThirdPartyControlContainer;

/**
    The child panel of a site manager device: its web pages (the multi-page base, with the page
    list) and, behind a tab bar under the title bar, its schedule and its 3rd-party control
    list. Each tab keeps its editor; switching also switches the palette's tree (4 pages,
    5 schedule, 0 3rd-party list).

    Message thread only.
*/
class XSiteManagerEditorPanel : public XMultiPageEditorPanel,
                                public XTabSelectionTitleBarListener
{
public:
    explicit XSiteManagerEditorPanel (XBaseTitleBarPanel* parent);
    ~XSiteManagerEditorPanel() override;

    /** Takes the editors a site manager device made: control-panel editors become the pages,
        the schedule and 3rd-party editors the other two tabs (owned from now on). */
    void XsetSiteManagerEditors (XBaseObject* ownerObject, juce::Array<XBaseObject*>& editors, XBaseContainer* container);

    void XtitleBarSelectionChanged (int tab, const juce::String& name) override;
    void XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID) override;
    void resized() override;

    int XgetCurrentTab() const noexcept { return currentTab; }

    int currentTab = 0;
    juce::Label backgroundStrip;
    std::unique_ptr<XTabSelectionTitleBar> tabBar;
    XSchedulerEditor* schedulerEditor = nullptr;
    XSM3rdPartyControlEditor* thirdPartyEditor = nullptr;
    XProjectScheduleContainer* scheduleContainer = nullptr;
    XProjectThirdPartyControlContainer* thirdPartyContainer = nullptr;

    static constexpr int C_tabBarDepth = 25;

private:
    void xshowPaletteTree (int tree);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSiteManagerEditorPanel)
};
