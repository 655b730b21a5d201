#include <gtest/gtest.h>

#include "app/XConsoleCommandTable.h"
#include "foundation/text/XLabelText.h"

namespace
{
    using C = XConsoleCommandTable;

    C::XState xstate (bool projectOpen, int viewMode, bool advanced = false)
    {
        C::XState state;
        state.projectOpen = projectOpen;
        state.viewMode = viewMode;
        state.advancedManagement = advanced;
        state.brandLabel = "Brand";
        return state;
    }

    struct Flags { bool known; bool active; bool ticked; };

    Flags xflags (juce::CommandID id, const C::XState& state)
    {
        juce::ApplicationCommandInfo info (id);
        info.flags = 0x7fff;   // every flag set: the fill must clear them first
        auto known = C::XfillCommandInfo (id, state, info);
        return { known, (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0,
                 (info.flags & juce::ApplicationCommandInfo::isTicked) != 0 };
    }

    juce::StringArray xtexts (const juce::Array<C::XMenuEntry>& entries)
    {
        juce::StringArray texts;
        for (auto& entry : entries)
            texts.add (entry.separator ? "-" : entry.text + (entry.subMenu.empty() ? "" : " >"));
        return texts;
    }
}

TEST (ConsoleCommands, TheRegisteredSetIsTheThirtyTwoCommandsInTheirOrder)
{
    const juce::Array<juce::CommandID> expected { 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8208,
                                                  8209, 8210, 8211, 8212, 8214, 8215, 8224, 8225, 8226, 8227, 8228,
                                                  8229, 8230, 8240, 8241, 8242, 8261, 8262, 8263, 8304, 8320 };
    EXPECT_EQ (C::XgetAllCommands(), expected);
    EXPECT_TRUE (C::XisKnownCommand (8262));
}

TEST (ConsoleCommands, EnabledAndTickedStatesFollowTheProjectAndTheViewMode)
{
    struct Row { juce::CommandID id; bool activeWithout; bool activeWith; };
    const Row rows[] = {
        { 8192, true, true },  { 8193, true, true },  { 8194, true, true },  { 8209, true, true },
        { 8210, false, true }, { 8211, false, true }, { 8212, false, true }, { 8214, true, true },
        { 8215, true, true },  { 8224, false, true }, { 8225, false, true }, { 8226, false, true },
        { 8227, false, true }, { 8228, false, true }, { 8229, false, true }, { 8230, false, false },
        { 8240, true, false }, { 8241, true, false }, { 8242, true, false }, { 8261, true, true },  { 8263, false, true },
        { 8304, true, true },  { 8320, true, true },  { 8262, true, true },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        EXPECT_TRUE (xflags (row.id, xstate (false, 0)).known);
        EXPECT_EQ (xflags (row.id, xstate (false, 0)).active, row.activeWithout);
        EXPECT_EQ (xflags (row.id, xstate (true, 2)).active, row.activeWith);
    }

    struct Tick { int viewMode; bool network; bool dante; bool project; };
    const Tick ticks[] = { { 0, true, false, false }, { 1, false, true, false }, { 2, false, false, true } };

    for (auto& tick : ticks)
    {
        SCOPED_TRACE (tick.viewMode);
        auto state = xstate (true, tick.viewMode);
        EXPECT_EQ (xflags (8261, state).ticked, tick.network);
        EXPECT_EQ (xflags (8262, state).ticked, tick.dante);
        EXPECT_EQ (xflags (8263, state).ticked, tick.project);
        EXPECT_FALSE (xflags (8214, state).ticked);
    }
}

TEST (ConsoleCommands, TextsComeFromTheTableAndUnknownIdentifiersAreLeftAlone)
{
    juce::ApplicationCommandInfo about (8304);
    ASSERT_TRUE (C::XfillCommandInfo (8304, xstate (false, 0), about));
    EXPECT_EQ (about.shortName, "About");
    EXPECT_EQ (about.categoryName, "Abort");
    EXPECT_TRUE (about.defaultKeypresses.isEmpty());

    juce::ApplicationCommandInfo save (8211);
    ASSERT_TRUE (C::XfillCommandInfo (8211, xstate (true, 2), save));
    EXPECT_EQ (save.shortName, "Save Project File As");
    EXPECT_EQ (save.description, "Save a Project as..");
    EXPECT_EQ (save.categoryName, "File");

    for (auto id : { 0, 8191, 8213, 8262 + 100, 9000 })
    {
        juce::ApplicationCommandInfo untouched (id);
        untouched.shortName = "kept";
        untouched.flags = juce::ApplicationCommandInfo::isTicked;
        EXPECT_FALSE (C::XfillCommandInfo (id, xstate (false, 0), untouched)) << id;
        EXPECT_EQ (untouched.shortName, "kept");
        EXPECT_EQ (untouched.flags, juce::ApplicationCommandInfo::isTicked);
    }
}

TEST (ConsoleCommands, RecentProjectCommandsMapToTheirListEntries)
{
    const std::pair<juce::CommandID, int> cases[] = { { 8194, 0 }, { 8201, 7 }, { 8208, 8 }, { 8209, 9 },
                                                      { 8202, -1 }, { 8193, -1 }, { 8210, -1 } };
    for (auto& [id, entry] : cases)
        EXPECT_EQ (C::XgetRecentEntry (id), entry) << id;
}

TEST (ConsoleCommands, TheBarAndTheFileMenuReadInTheUsersLanguage)
{
    // The label language is process-wide: set for this test only.
    struct ScopedLabelLanguage
    {
        explicit ScopedLabelLanguage (int language) : saved (XLabelText::C_CurrentLanguage) { XLabelText::C_CurrentLanguage = language; }
        ~ScopedLabelLanguage() { XLabelText::C_CurrentLanguage = saved; }
        int saved;
    };

    {
        ScopedLabelLanguage chinese (1);
        juce::StringArray chineseNames;
        for (auto* name : { u8"关于", u8"文件", u8"设置", u8"视图", u8"项目", u8"设备管理" })
            chineseNames.add (juce::String::fromUTF8 (name));
        EXPECT_EQ (C::XgetMenuNames(), chineseNames);
        const auto file = xtexts (C::XgetMenuEntries (1, xstate (false, 0)));
        EXPECT_EQ (file[0], juce::String::fromUTF8 (u8"新建项目"));
        // Label 954 is English in every language: the entry keeps the command's name.
        EXPECT_EQ (file[5], "Open Recent Project File");
        EXPECT_EQ (file[9], juce::String::fromUTF8 (u8"退出"));
    }

    // English keeps the names the bar and the menu have always shown.
    ScopedLabelLanguage english (0);
    EXPECT_EQ (C::XgetMenuNames().joinIntoString ("|"), "About|File|Settings|View|Project|Device Management");
    EXPECT_EQ (xtexts (C::XgetMenuEntries (1, xstate (false, 0)))[0], "Create New Project File");
}

TEST (ConsoleCommands, MenusPerStateOfTheProgram)
{
    EXPECT_EQ (C::XgetMenuNames()[0], "About");

    struct Case { int index; bool project; bool advanced; juce::StringArray texts; };
    const Case cases[] = {
        { 0, false, false, { "About" } },
        { 1, false, false, { "Create New Project File", "Open Project File", "Save Project File", "Save Project File As",
                             "Close Project File", "Open Recent Project File", "-", "Help", "-", "Exit Application" } },
        { 2, false, false, { "Preferences ..." } },
        { 3, false, false, { "Network View", "Dante View", "Project View" } },
        { 4, true, false, { "Project Information ...", "Project Password ...", "-", "Project Presets ...",
                            "Device 3rd Party Control Elements...", "-", "Export Project Design Drawings ...",
                            "Export Bill Of Materials ..." } },
        { 5, true, true, { "Operation NOT available under project editing mode." } },
        { 5, false, true, { "Advanced (Recovery/Diagnostics) >" } },
        { 5, false, false, {} },
        { 6, false, false, {} },
        { -1, false, false, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.index) + (c.project ? " project" : "") + (c.advanced ? " advanced" : ""));
        EXPECT_EQ (xtexts (C::XgetMenuEntries (c.index, xstate (c.project, 0, c.advanced))), c.texts);
    }

    // The recovery submenu: titled by the brand, holding the three firmware commands.
    auto advanced = C::XgetMenuEntries (5, xstate (false, 0, true));
    ASSERT_EQ (advanced.size(), 1);
    ASSERT_EQ (advanced[0].subMenu.size(), 1u);
    auto& brand = advanced.getReference (0).subMenu[0];
    EXPECT_EQ (brand.text, "Brand");
    ASSERT_EQ (brand.subMenu.size(), 3u);
    EXPECT_EQ (brand.subMenu[0].id, 8240);
    EXPECT_EQ (brand.subMenu[0].text, "Firmware Recovery");
    EXPECT_EQ (brand.subMenu[1].id, 8241);
    EXPECT_EQ (brand.subMenu[1].text, "Diagnostic Firmware update");
    EXPECT_EQ (brand.subMenu[2].id, 8242);
    EXPECT_EQ (brand.subMenu[2].text, "Devozi USB Firmware Recovery");

    // The project-open recovery item is the recovery command, shown disabled by its rule.
    EXPECT_EQ (C::XgetMenuEntries (5, xstate (true, 2))[0].id, 8240);
    EXPECT_FALSE (xflags (8240, xstate (true, 2)).active);
}

TEST (ConsoleCommands, TheRecentProjectsSubmenuOffersEachRememberedFileThatIsStillThere)
{
    auto folder = juce::File::createTempFile ("recent");
    ASSERT_TRUE (folder.createDirectory());
    auto file = [&] (const char* name) { auto f = folder.getChildFile (name); f.replaceWithText ("x"); return f.getFullPathName(); };

    auto state = xstate (false, 0);
    const juce::String slots[] = { file ("a.pjxml"), folder.getChildFile ("gone.pjxml").getFullPathName(), "relative.pjxml",
                                   file ("d.pjxml"), {}, {}, {}, {}, file ("i.pjxml"), file ("j.pjxml") };
    for (auto& slot : slots)
        state.recentProjects.add (slot);

    auto entries = C::XgetMenuEntries (1, state);
    ASSERT_GE (entries.size(), 6);
    const auto& recent = entries.getReference (5);
    EXPECT_EQ (recent.text, "Open Recent Project File");
    EXPECT_EQ (recent.id, 0);

    // (command, slot): a missing file, a relative path and empty slots are left out.
    const std::pair<juce::CommandID, int> expected[] = { { 8194, 0 }, { 8197, 3 }, { 8208, 8 }, { 8209, 9 } };
    ASSERT_EQ (recent.subMenu.size(), std::size (expected));

    for (size_t i = 0; i < recent.subMenu.size(); ++i)
    {
        EXPECT_EQ (recent.subMenu[i].id, expected[i].first);
        EXPECT_EQ (recent.subMenu[i].text, state.recentProjects[expected[i].second]);
        EXPECT_EQ (C::XgetRecentEntry (recent.subMenu[i].id), expected[i].second);
    }

    // Built: the submenu is there and enabled with entries, greyed without any.
    for (bool withEntries : { true, false })
    {
        auto built = C::XbuildMenu (1, withEntries ? state : xstate (false, 0), nullptr);
        juce::PopupMenu::MenuItemIterator it (built);
        bool found = false;

        while (it.next())
        {
            if (it.getItem().text != "Open Recent Project File")
                continue;

            found = true;
            ASSERT_NE (it.getItem().subMenu, nullptr);
            EXPECT_EQ (it.getItem().isEnabled, withEntries);
            EXPECT_EQ (it.getItem().subMenu->getNumItems(), withEntries ? 4 : 0);
        }

        EXPECT_TRUE (found) << withEntries;
    }

    folder.deleteRecursively();
}

TEST (ConsoleCommands, BuiltMenusCarryTheCommandManagersStates)
{
    // The manager asks the target for the states, so a built menu shows them.
    struct Target : juce::ApplicationCommandTarget
    {
        C::XState state;
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.addArray (C::XgetAllCommands()); }
        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override { C::XfillCommandInfo (id, state, info); }
        bool perform (const InvocationInfo&) override { return true; }
    } target;

    juce::ApplicationCommandManager manager;
    manager.registerAllCommandsForTarget (&target);
    manager.setFirstCommandTarget (&target);

    for (int viewMode : { 0, 2 })
    {
        target.state = xstate (viewMode == 2, viewMode);
        auto menu = C::XbuildMenu (3, target.state, &manager);
        juce::PopupMenu::MenuItemIterator it (menu);
        ASSERT_TRUE (it.next());
        EXPECT_EQ (it.getItem().itemID, 8261);
        EXPECT_EQ (it.getItem().isTicked, viewMode == 0);
        ASSERT_TRUE (it.next());
        EXPECT_EQ (it.getItem().itemID, 8262);
        EXPECT_TRUE (it.getItem().isEnabled);
        EXPECT_FALSE (it.getItem().isTicked);
        ASSERT_TRUE (it.next());
        EXPECT_EQ (it.getItem().itemID, 8263);
        EXPECT_EQ (it.getItem().isEnabled, viewMode == 2);
        EXPECT_EQ (it.getItem().isTicked, viewMode == 2);
    }
}

TEST (ConsoleCommands, AnotherLanguageNamesTheMenusAndTheFileEntriesByTheirLabelRows)
{
    // English keeps the command names; German reads the label rows that have German texts
    // (954, "Open Recent Project", has none: its entry keeps the command's name).
    const auto saved = XLabelText::C_CurrentLanguage;
    XLabelText::C_CurrentLanguage = 3;

    const auto utf8 = [] (const char* text) { return juce::String::fromUTF8 (text); };
    const juce::StringArray names { utf8 (u8"Über"), "Datei", "Einstellungen", "Ansicht", "Projekt", utf8 (u8"Geräteverwaltung") };
    EXPECT_EQ (C::XgetMenuNames(), names);
    const juce::StringArray file { "Neues Projekt", utf8 (u8"Projekt öffnen..."), "Projekt speichern", "Projekt speichern unter",
                                   utf8 (u8"Projekt schließen"), "Open Recent Project File", "-", "Hilfe", "-",
                                   "Beenden" };
    EXPECT_EQ (xtexts (C::XgetMenuEntries (1, xstate (false, 0))), file);

    // A language whose column lacks the row keeps the command's name.
    XLabelText::C_CurrentLanguage = 4;
    EXPECT_EQ (xtexts (C::XgetMenuEntries (1, xstate (false, 0)))[0], "Create New Project File");
    EXPECT_EQ (C::XgetMenuNames()[1], "File");

    XLabelText::C_CurrentLanguage = saved;
}
