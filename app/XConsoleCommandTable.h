#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/**
    The console's commands as data: identifiers, the three texts of each, its enable and tick
    rule, and the menus that list them. The console asks this table for everything it tells
    the command manager and the menu bar; its own perform() keeps only the actions.

    Pure functions of the state handed in, so the table is tested without a window.
    Message thread only.
*/
class XConsoleCommandTable
{
public:
    /** Command identifiers (registered with the window's command manager). */
    enum : int
    {
        C_newProject = 8192,
        C_openProject = 8193,
        C_openRecent0 = 8194,       // 8194 .. 8201 are entries 0 .. 7
        C_openRecent8 = 8208,
        C_openRecent9 = 8209,
        C_saveProject = 8210,
        C_saveProjectAs = 8211,
        C_closeProject = 8212,
        C_exitApplication = 8214,
        C_preferences = 8215,
        C_projectInfo = 8224,
        C_projectPassword = 8225,
        C_projectPresets = 8226,
        C_project3rdParty = 8227,
        C_printProject = 8228,
        C_printBillOfMaterial = 8229,
        C_backupToSiteManager = 8230,
        C_usbFirmwareRecovery = 8240,
        C_usbFirmwareDiagnostic = 8241,
        C_devoziUSBRecovery = 8242,
        C_networkView = 8261,
        C_danteView = 8262,
        C_projectView = 8263,
        C_about = 8304,
        C_help = 8320
    };

    /** What the enable and tick rules read. */
    struct XState
    {
        bool projectOpen = false;
        int viewMode = 0;                   // 0 network, 1 Dante, 2 project
        bool advancedManagement = false;    // SUPER_USER, FACTORY_MODE or the run's advanced flag
        juce::String brandLabel;            // title of the recovery submenu
        juce::StringArray recentProjects;   // the settings' recent-project list, slot by slot
    };

    /** The 32 registered identifiers, in their fixed order (8262 after 8261). */
    static juce::Array<juce::CommandID> XgetAllCommands();

    /** True for every identifier the console describes. */
    static bool XisKnownCommand (juce::CommandID id);

    /** Fills short name, description and category with every flag cleared, then the disabled
        and ticked flags of the state rule. An unknown identifier leaves info untouched and
        answers false. */
    static bool XfillCommandInfo (juce::CommandID id, const XState& state, juce::ApplicationCommandInfo& info);

    /** The recent-project entry (0 to 9) a command opens, or -1. */
    static int XgetRecentEntry (juce::CommandID id);

    /** The menu names of the bar, in order. */
    static juce::StringArray XgetMenuNames();

    /** One menu entry as the bar shows it: a command with its text, a separator (id 0) or a
        submenu (id 0, its entries in subMenu). */
    struct XMenuEntry
    {
        juce::CommandID id = 0;
        juce::String text;
        bool separator = false;
        std::vector<XMenuEntry> subMenu;
    };

    /** The entries of menu index for the state; an index outside the bar gives none. */
    static juce::Array<XMenuEntry> XgetMenuEntries (int index, const XState& state);

    /** Builds the popup of menu index: command items through the manager, so their enabled and
        ticked states come from the command target. */
    static juce::PopupMenu XbuildMenu (int index, const XState& state, juce::ApplicationCommandManager* manager);

private:
    XConsoleCommandTable() = delete;
};
