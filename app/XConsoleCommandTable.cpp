#include "app/XConsoleCommandTable.h"
#include "foundation/text/XLabelText.h"

namespace
{
    enum class QueltaCommandRule
    {
        always,
        withProject,
        withoutProject,
        never
    };

    enum class QueltaCommandTick
    {
        none,
        networkView,
        danteView,
        projectView
    };

    struct XCommandRow
    {
        juce::CommandID id;
        const char* shortName;
        const char* description;
        const char* category;
        QueltaCommandRule rule;
        QueltaCommandTick tick;
        bool registered;
    };

    using R = QueltaCommandRule;
    using T = QueltaCommandTick;

    // One row per command, in the order the command manager learns them.
    const XCommandRow C_commandRows[] =
    {
        { 8192, "Create New Project File", "Create a project", "File", R::always, T::none, true },
        { 8193, "Open Project File", "Open a Project", "File", R::always, T::none, true },
        { 8194, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8195, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8196, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8197, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8198, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8199, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8200, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8201, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8208, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8209, "Open Recent Project File", "Open a Recent Project", "File", R::always, T::none, true },
        { 8210, "Save Project File", "Save a project", "File", R::withProject, T::none, true },
        { 8211, "Save Project File As", "Save a Project as..", "File", R::withProject, T::none, true },
        { 8212, "Close Project File", "Close a Project", "File", R::withProject, T::none, true },
        { 8214, "Exit Application", "Exit", "File", R::always, T::none, true },
        { 8215, "System Preferences", "Preferences ...", "Settings", R::always, T::none, true },
        { 8224, "Set Project Info", "Set Project Information ...", "Project", R::withProject, T::none, true },
        { 8225, "Project Password", "Project Password ...", "Project", R::withProject, T::none, true },
        { 8226, "Manage Project Presets", "Manage Project Presets ...", "Project", R::withProject, T::none, true },
        { 8227, "Manage Project 3rd Party Control Elements", "Manage Project 3rd Party Control Elements ...", "Project", R::withProject, T::none, true },
        { 8228, "Print Project", "Print Project", "Project", R::withProject, T::none, true },
        { 8229, "Print Bill Of Material", "Print Bill Of Material", "Project", R::withProject, T::none, true },
        { 8230, "Backup Project to Site Manager", "Backup Project to Site Manager ...", "Project", R::never, T::none, true },
        { 8240, "Virentol USB firmware recovery", "Virentol USB firmware recovery", "Device Management", R::withoutProject, T::none, true },
        { 8241, "Virentol USB firmware diagnostic", "Virentol USB firmware diagnostic", "Device Management", R::withoutProject, T::none, true },
        { 8242, "Devozi USB firmware recovery", "Devozi USB firmware recovery", "Device Management", R::withoutProject, T::none, true },
        { 8261, "Network View", "Network View", "View", R::always, T::networkView, true },
        { 8262, "Dante View", "Dante View", "View", R::always, T::danteView, true },
        { 8263, "Project View", "Project View", "View", R::withProject, T::projectView, true },
        { 8304, "About", "About", "Abort", R::always, T::none, true },
        { 8320, "Help", "Help", "Help", R::always, T::none, true },
    };

    const XCommandRow* xfindRow (juce::CommandID id)
    {
        for (auto& row : C_commandRows)
            if (row.id == id)
                return &row;

        return nullptr;
    }

    XConsoleCommandTable::XMenuEntry xcommand (juce::CommandID id, int label)
    {
        XConsoleCommandTable::XMenuEntry entry;
        entry.id = id;
        entry.text = XLabelText::XgetText (label);
        return entry;
    }

    XConsoleCommandTable::XMenuEntry xcommandNamed (juce::CommandID id)
    {
        XConsoleCommandTable::XMenuEntry entry;
        entry.id = id;

        if (auto* row = xfindRow (id))
            entry.text = row->shortName;

        return entry;
    }

    /* A command of the File menu: English shows the command's own name, as it always has;
       another language shows the label row of the same meaning in that language. */
    XConsoleCommandTable::XMenuEntry xcommandInLanguage (juce::CommandID id, int label)
    {
        auto entry = xcommandNamed (id);

        if (XLabelText::C_CurrentLanguage != 0)
            entry.text = XLabelText::XgetText (label);

        return entry;
    }

    XConsoleCommandTable::XMenuEntry xseparator()
    {
        XConsoleCommandTable::XMenuEntry entry;
        entry.separator = true;
        return entry;
    }

    /* "Open Recent Project File" with one entry per remembered project whose file is still
       there, newest first, each the command of its slot; with none the submenu is greyed. */
    XConsoleCommandTable::XMenuEntry xrecentProjects (const juce::StringArray& paths)
    {
        auto recent = xcommandInLanguage (XConsoleCommandTable::C_openRecent0, 954);
        recent.id = 0;

        for (int slot = 0; slot < juce::jmin (10, paths.size()); ++slot)
        {
            const auto& path = paths[slot];

            if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
                continue;

            auto entry = xcommandNamed (slot < 8 ? XConsoleCommandTable::C_openRecent0 + slot
                                                 : slot == 8 ? XConsoleCommandTable::C_openRecent8
                                                             : XConsoleCommandTable::C_openRecent9);
            entry.text = path;
            recent.subMenu.push_back (entry);
        }

        return recent;
    }

    template <typename Entries>
    void xaddEntries (juce::PopupMenu& menu, const Entries& entries,
                      juce::ApplicationCommandManager* manager)
    {
        for (auto& entry : entries)
        {
            if (entry.separator)
            {
                menu.addSeparator();
            }
            else if (entry.id == 0)
            {
                juce::PopupMenu sub;
                xaddEntries (sub, entry.subMenu, manager);
                menu.addSubMenu (entry.text, sub, ! entry.subMenu.empty());
            }
            else if (manager != nullptr)
            {
                menu.addCommandItem (manager, entry.id, entry.text);
            }
            else
            {
                menu.addItem (entry.id, entry.text);
            }
        }
    }
}

//==============================================================================
juce::Array<juce::CommandID> XConsoleCommandTable::XgetAllCommands()
{
    juce::Array<juce::CommandID> ids;

    for (auto& row : C_commandRows)
        if (row.registered)
            ids.add (row.id);

    return ids;
}

bool XConsoleCommandTable::XisKnownCommand (juce::CommandID id)
{
    return xfindRow (id) != nullptr;
}

bool XConsoleCommandTable::XfillCommandInfo (juce::CommandID id, const XState& state, juce::ApplicationCommandInfo& info)
{
    auto* row = xfindRow (id);

    if (row == nullptr)
        return false;

    info.setInfo (row->shortName, row->description, row->category, 0);

    bool enabled = true;

    switch (row->rule)
    {
        case R::always:         enabled = true; break;
        case R::withProject:    enabled = state.projectOpen; break;
        case R::withoutProject: enabled = ! state.projectOpen; break;
        case R::never:          enabled = false; break;
    }

    bool ticked = false;

    switch (row->tick)
    {
        case T::none:        ticked = false; break;
        case T::networkView: ticked = state.viewMode == 0; break;
        case T::danteView:   ticked = state.viewMode == 1; break;
        case T::projectView: ticked = state.viewMode == 2; break;
    }

    info.setActive (enabled);
    info.setTicked (ticked);
    return true;
}

int XConsoleCommandTable::XgetRecentEntry (juce::CommandID id)
{
    if (id >= C_openRecent0 && id <= C_openRecent0 + 7)
        return id - C_openRecent0;

    if (id == C_openRecent8)
        return 8;

    if (id == C_openRecent9)
        return 9;

    return -1;
}

//==============================================================================
juce::StringArray XConsoleCommandTable::XgetMenuNames()
{
    // "About" first, then the menus that make the rest of the command table reachable, named
    // by their command category: the label rows "File", "Settings", "View", "Project" and
    // "Device Management", so that the bar reads in the user's language.
    return { XLabelText::XgetText (6), XLabelText::XgetText (2), XLabelText::XgetText (3),
             XLabelText::XgetText (5), XLabelText::XgetText (4), XLabelText::XgetText (680) };
}

juce::Array<XConsoleCommandTable::XMenuEntry> XConsoleCommandTable::XgetMenuEntries (int index, const XState& state)
{
    juce::Array<XMenuEntry> entries;

    switch (index)
    {
        case 0:
            entries.add (xcommand (C_about, 6));
            break;

        case 1:
            entries.add (xcommandInLanguage (C_newProject, 8));
            entries.add (xcommandInLanguage (C_openProject, 9));
            entries.add (xcommandInLanguage (C_saveProject, 10));
            entries.add (xcommandInLanguage (C_saveProjectAs, 11));
            entries.add (xcommandInLanguage (C_closeProject, 12));
            // After the project commands, so that their places in the menu stay where users
            // (and the keyboard) found them before the list had entries.
            entries.add (xrecentProjects (state.recentProjects));
            entries.add (xseparator());
            entries.add (xcommandInLanguage (C_help, 7));
            entries.add (xseparator());
            entries.add (xcommandInLanguage (C_exitApplication, 14));
            break;

        case 2:
            entries.add (xcommand (C_preferences, 15));
            break;

        case 3:
            entries.add (xcommand (C_networkView, 0));
            entries.add (xcommand (C_danteView, 167));
            entries.add (xcommand (C_projectView, 1));
            break;

        case 4:
            entries.add (xcommand (C_projectInfo, 402));
            entries.add (xcommand (C_projectPassword, 16));
            entries.add (xseparator());
            entries.add (xcommand (C_projectPresets, 18));
            entries.add (xcommand (C_project3rdParty, 544));
            entries.add (xseparator());
            entries.add (xcommand (C_printProject, 560));
            entries.add (xcommand (C_printBillOfMaterial, 19));
            break;

        case 5:
            if (state.projectOpen)
            {
                entries.add (xcommand (C_usbFirmwareRecovery, 683));
            }
            else if (state.advancedManagement)
            {
                XMenuEntry brand;
                brand.text = state.brandLabel;
                brand.subMenu.push_back (xcommand (C_usbFirmwareRecovery, 753));
                brand.subMenu.push_back (xcommand (C_usbFirmwareDiagnostic, 788));
                // The boards of a Devozi device reached on its USB console alone.
                auto devozi = xcommand (C_devoziUSBRecovery, 678);
                devozi.text = "Devozi " + devozi.text;
                brand.subMenu.push_back (devozi);

                XMenuEntry advanced;
                advanced.text = "Advanced (Recovery/Diagnostics)";
                advanced.subMenu.push_back (brand);
                entries.add (advanced);
            }
            break;

        default:
            break;
    }

    return entries;
}

juce::PopupMenu XConsoleCommandTable::XbuildMenu (int index, const XState& state, juce::ApplicationCommandManager* manager)
{
    juce::PopupMenu menu;
    xaddEntries (menu, XgetMenuEntries (index, state), manager);
    return menu;
}
