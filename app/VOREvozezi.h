#pragma once

#include "app/XConsoleCommandTable.h"
#include "app/XProjectLifecycle.h"
#include "foundation/dialogs/XModalDialogResultListener.h"
#include "gui/panels/XPanelListener.h"
#include "gui/panels/XTopLevelPanelResizeListener.h"
#include "gui/networkview/XNetworkViewPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class XConsoleNetwork;
class XDeviceListReadAhead;
class XProjectContainer;
class XComponentSelectionPanel;
class XObjectPropertyPanel;
class XProjectEditorPanel;
class XNetworkViewPanel;
class XDanteViewPanel;
class XUSBRecoveryFlow;

/**
    The console: the main window's content, its menu-bar model and the command target. It brings
    the program up in small steps driven by its one-shot start-up timer, so the window is on
    screen (with the start-up label) while the heavy work runs, and its destructor takes the
    running system apart in the fixed shutdown order. Message thread only.

    Start-up events: 1 (addresses and the start-up choice), 2 (load, build, start the network,
    open the first view), 3 (quit).

    It is the drag-and-drop container of everything it shows, so that entries dragged out of
    the palette reach the project editor.
*/
class VOREvozezi : public juce::Component,
                   public juce::MenuBarModel,
                   public juce::ApplicationCommandTarget,
                   public XModalDialogResultListener,
                   public XProjectLifecycleView,
                   public XTopLevelPanelResizeListener,
                   public XNetworkViewPanelListener,
                   public XPanelListener,
                   public juce::DragAndDropContainer,
                   private juce::Button::Listener,
                   private juce::Timer
{
public:
    VOREvozezi();
    ~VOREvozezi() override;

    /** Covers the console with the full-size start-up label and gives it its first size. */
    void XshowStartupLabel();

    /** Creates the tooltip window. */
    void XcreateTooltipWindow();

    /** Sets view mode 0 and start-up event 1 and starts the start-up timer. */
    void XstartStartupEvents();

    /** Answers true when the application may end now (it has then closed the project). */
    bool XcheckAndPrepareToExitApplication();

    void XsetCommandManager (juce::ApplicationCommandManager* manager) noexcept { commandManager = manager; }

    /** Remembers a project handed over by the system; start-up event 2 opens it. */
    void XsetWaitingProjectPath (const juce::String& path) { waitingProjectPath = path; }
    const juce::String& XgetWaitingProjectPath() const noexcept { return waitingProjectPath; }

    /** The pending start-up event (0 none). */
    int XgetStartupEvent() const noexcept { return startupEvent; }

    /** True once start-up event 2 has run. */
    bool XisStartupDone() const noexcept { return startupDone; }

    /** The view mode: 0 network view, 1 Dante view, 2 project view. */
    int XgetViewMode() const noexcept { return viewMode; }

    /** The usable addresses of an interface list: without "127.0.0.1", "0.0.0.0" and multicast
        addresses (first byte 224 to 239), in their order, each once. */
    static juce::StringArray XfilterUsableAddresses (const juce::StringArray& addresses);

    /** Where event 1 lists the computer's IPv4 addresses; the platform's list unless a test
        installs another (null restores it). */
    using XInterfaceSource = std::function<juce::StringArray()>;
    static void XsetInterfaceSource (XInterfaceSource source);

    /** What opens the help document's address; the default browser unless a test installs
        another (null restores it). */
    using XHelpOpener = std::function<void (const juce::URL&)>;
    static void XsetHelpOpener (XHelpOpener opener);

    /** The start-up label while it is shown, else null. */
    juce::Label* XgetStatusLabel() const noexcept { return statusLabel.get(); }

    /** The network side, or null before start-up event 2 and in an offline run. */
    XConsoleNetwork* XgetNetwork() const noexcept { return network.get(); }

    /** When false, start-up event 2 starts no network even with an interface (tests). */
    bool startNetworkServices = true;

    /** The state the command rules read. */
    XConsoleCommandTable::XState XgetCommandState() const;

    //==============================================================================
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::StringArray getMenuBarNames() override;
    /** The menu of a title. A menu without entries still opens, as an empty drop-down: the
        toolkit's bar never hears back from a menu that shows nothing and would stop opening
        menus after it. */
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    /** Opening the bar notes who holds the keyboard; once every menu is closed the keyboard
        goes back there, or to the project's editor in front when nobody held it, unless what
        the menu opened (a dialog, a field) has taken it. */
    void menuBarActivated (bool isActive) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    /** Runs the pending start-up event now. */
    void timerCallback() override;

    /** The start-up dialog's result (type 3) turns into the start choice and start-up event 2
        after 10 ms; -1 quits. Other types are not the console's. */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** A side panel was resized or minimised: the console lays itself out again when the
        panel's minimised state, or the width of a panel that is not minimised, changed. */
    void XtopLevelPanelResizedHandler (QueltaTopLevelPanelType type) override;

    /** The side panels once start-up event 2 has added them, else null. */
    XComponentSelectionPanel* XgetPalettePanel() const noexcept  { return palettePanel; }
    XObjectPropertyPanel* XgetPropertyPanel() const noexcept     { return propertyPanel; }

    /** The side widths the console lays out (20 for a minimised panel). */
    int XgetLeftPanelLayoutWidth() const noexcept   { return leftPanelMinimised ? 20 : leftPanelWidth; }
    int XgetRightPanelLayoutWidth() const noexcept  { return rightPanelMinimised ? 20 : rightPanelWidth; }

    /** The start choice carried from the start-up dialog to event 2: 0 network view, 1 Dante
        view, 2 new project, 3 open a project. */
    int XgetStartChoice() const noexcept { return viewMode; }

    //==============================================================================
    // The open project (VOREvozeziProject.cpp)

    /** The open project's lifecycle (new, open, save, close). */
    XProjectLifecycle& XgetProjectLifecycle() noexcept      { return projectLifecycle; }

    /** The open project, or null. */
    XProjectContainer* XgetProject() const noexcept         { return projectLifecycle.XgetProject(); }

    /** The project panel asks to save or to close the project; other panels are ignored. */
    void XpanelSaveHandler (juce::Component* panel) override;
    void XpanelCloseHandler (juce::Component* panel) override;

    /** A click went into the editor of this panel (the project panel or one of its children):
        the project panel marks that panel selected and every other one not. */
    void XpanelSelectedRequestHandler (juce::Component* panel) override;

    /** Values were copied to, or removed from, a preset: when it is the project's current
        design preset, the project panel renews the preset highlights of every editor. */
    void XpanelPresetModifiedRequestHandler (unsigned short preset) override;

    /** The network view asks for a new project made of the devices with these IDs. */
    void XcreateNewProjectHandler (juce::Array<juce::int64>& deviceIDs) override;

    /** The project-view button and the project label (null before start-up event 2). */
    juce::TextButton* XgetProjectViewButton() const noexcept { return projectViewButton.get(); }
    juce::Label* XgetProjectLabel() const noexcept           { return projectLabel.get(); }

    /** Builds the project-view button and the project label without a window (tests). */
    void XbuildTopBarControlsForTesting();

    void XshowProjectView (XProjectContainer& project, bool asNewProject) override;
    void XprojectSaved (XProjectContainer& project, bool renamed) override;
    void XprepareProjectForSave() override;
    bool XisProjectOnline() override;
    void XtakeProjectOffline() override;
    void XremoveProjectView() override;
    void XselectProjectView() override      { xprojectViewSelected(); }
    void XselectNetworkView() override      { xnetworkViewSelected(); }
    /** The network view panel, from start-up event 2 until shutdown; null before. */
    XNetworkViewPanel* XgetNetworkViewPanel() const noexcept { return networkViewPanel.get(); }
    XDanteViewPanel* XgetDanteViewPanel() const noexcept { return danteViewPanel.get(); }

    /** The open project's editor panel, or null. */
    XProjectEditorPanel* XgetProjectEditorPanel() const noexcept { return projectPanel.get(); }

private:
    void buttonClicked (juce::Button*) override;

    void xrunStartupEvent1();
    void xrunStartupEvent2();
    void xloadDefinitionLibraries();
    void xstartNetworkServicesAndRegistries (XDeviceListReadAhead& deviceList);
    void xbuildTopBarControls();
    void xbuildTopBarControls (juce::Component& bar);
    void xcloseRequested();
    void xaddSidePanels();
    void xsetSidePanelsVisible (bool visible);
    void xdeleteSidePanels();
    void xopenFirstView();
    void xnetworkViewSelected();
    void xcreateNetworkView();
    void xprojectViewSelected();
    void xdanteViewSelected();
    void xselectView (int mode);
    void xsetTopBarState (bool projectViewActive);
    void xshowProjectPasswordDialog();
    void xexitRequested();
    void xshowAbout();
    void xshowHelp();
    void xshowPreferences();
    void xshowPresetManager();
    void xshowProjectInformation();
    void xshowBillOfMaterial();
    void xshow3rdPartyControlManager();
    void xshowDrawingExport();

    /** The project must be saved before it is exported: a project never saved or with unsaved
        changes asks first; "Yes" saves (with the chooser only for a never-saved project). False
        when the user declined or the save failed. */
    bool xsaveBeforeExport();
    void xdeleteDialogs();
    void xsetupChoiceEnded (int dialogType);
    void xshowStartupDialog();
    void xprepareAboutScreen();
    void xnotAvailable (const juce::String& step);
    XUSBRecoveryFlow& xusbRecovery();
    void xteardown();

    juce::ApplicationCommandManager* commandManager = nullptr;
    int startupEvent = 0;
    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    std::unique_ptr<juce::TextButton> projectViewButton;
    std::unique_ptr<juce::Label> projectLabel;
    std::unique_ptr<XConsoleNetwork> network;
    std::unique_ptr<XNetworkViewPanel> networkViewPanel;
    std::unique_ptr<XDanteViewPanel> danteViewPanel;
    std::unique_ptr<XUSBRecoveryFlow> usbRecovery;
    int viewMode = 0;
    XProjectLifecycle projectLifecycle { *this };

    /** The project editor panel while a project is shown (not owned here yet). */
    std::unique_ptr<XProjectEditorPanel> projectPanel;
    static constexpr int C_projectPanelTop = 24;
    XComponentSelectionPanel* palettePanel = nullptr;
    XObjectPropertyPanel* propertyPanel = nullptr;
    int leftPanelWidth = 250;
    bool leftPanelMinimised = false;
    int rightPanelWidth = 250;
    bool rightPanelMinimised = false;
    juce::String waitingProjectPath;
    bool startupBusy = false;
    bool startupDone = false;
    juce::Component::SafePointer<juce::Component> focusBeforeMenu;

    void xreturnKeyboardFocusAfterMenu (int checksLeft);

    // How often, and how far apart, a closed menu is looked for before the keyboard returns.
    static constexpr int C_menuCloseChecks = 25;
    static constexpr int C_menuCloseCheckMs = 20;
    static constexpr int C_menuFocusSettleMs = 150;

    /** True when the keyboard may move from focused (null: nobody) to the editor target. */
    bool xmayTakeKeyboardFrom (juce::Component* focused, juce::Component& target) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VOREvozezi)
};
