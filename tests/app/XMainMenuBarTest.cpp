// The main window's menu bar: every menu opens after any other, also after one without entries.
#include <gtest/gtest.h>

#include "app/VOREvozezi.h"
#include "app/XTimedMenuBar.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/XSystemSetting.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/XOwnDisplay.h"

#include <dlfcn.h>
#include <typeinfo>

namespace
{
    /** A bare virtual display has no window manager, so the atoms the toolkit only looks up
        when it makes a window do not exist yet; a desktop would have them. Made through the X
        library loaded at run time, as the toolkit loads it. */
    void xinternWindowManagerAtoms()
    {
        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        using Sync = int (*) (void*, int);
        using CloseDisplay = int (*) (void*);

        auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (x11, nullptr);
        auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto intern = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
        auto sync = reinterpret_cast<Sync> (dlsym (x11, "XSync"));
        auto close = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
        ASSERT_TRUE (open != nullptr && intern != nullptr && sync != nullptr && close != nullptr);

        if (auto* display = open (nullptr))
        {
            for (auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
                intern (display, name, 0);

            sync (display, 0);
            close (display);
        }
    }

    /** The desktop's newest component when it is a menu's window, else null. */
    juce::Component* xnewestMenuWindow()
    {
        auto& desktop = juce::Desktop::getInstance();
        auto* newest = desktop.getNumComponents() > 0 ? desktop.getComponent (desktop.getNumComponents() - 1) : nullptr;
        return newest != nullptr && newest->getName() == "menu" ? newest : nullptr;
    }

    void xpump (int ms = 60)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    /** Runs the message loop until the condition holds or 5 s passed; the condition's answer. */
    template <typename Condition>
    bool xwaitFor (Condition&& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;

        while (! condition() && juce::Time::getMillisecondCounter() < end)
            xpump (10);

        return condition();
    }

    bool xmenuOpens()   { return xwaitFor ([] { return xnewestMenuWindow() != nullptr; }); }

    /** Closes every menu and waits until the bar heard of it. */
    bool xcloseMenus()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        const bool closed = xwaitFor ([] { return xnewestMenuWindow() == nullptr; });
        xpump (50);
        return closed;
    }

    /** A window holding the bar over a focusable "editor", as the main window holds them. */
    struct XMenuWindow : public juce::Component
    {
        explicit XMenuWindow (VOREvozezi& console) : bar (&console)
        {
            addAndMakeVisible (bar);
            editor.setWantsKeyboardFocus (true);
            addAndMakeVisible (editor);
            setBounds (0, 0, 900, 300);
            bar.setBounds (0, 0, 900, 24);
            editor.setBounds (0, 30, 900, 260);
            addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            setVisible (true);
            toFront (true);
        }

        ~XMenuWindow() override { juce::PopupMenu::dismissAllActiveMenus(); xpump(); }

        /** Presses and releases the mouse on the title of menu index. */
        void xclickTitle (int index)
        {
            const int count = XConsoleCommandTable::XgetMenuNames().size();
            auto* title = bar.getChildComponent (index);
            ASSERT_NE (title, nullptr) << "the bar has " << bar.getNumChildComponents() << " titles for " << count << " menus";
            const auto at = title->getBounds().getCentre().toFloat();
            const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
            const juce::MouseEvent down (juce::Desktop::getInstance().getMainMouseSource(), at, left,
                                         juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &bar, &bar,
                                         juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false);
            bar.mouseDown (down);
        }

        XTimedMenuBar bar;
        juce::Component editor;
    };

    /** The main window's layout: the bar above the console. */
    struct XConsoleWindow : public juce::Component
    {
        explicit XConsoleWindow (VOREvozezi& shown) : console (shown), bar (&shown)
        {
            addAndMakeVisible (bar);
            addAndMakeVisible (console);
            addAndMakeVisible (button);
            setBounds (0, 0, 1200, 800);
            button.setBounds (1150, 0, 50, 24);
            bar.setBounds (0, 0, 1200, 24);
            console.setBounds (0, 24, 1200, 776);
            addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            setVisible (true);
            toFront (true);
        }

        ~XConsoleWindow() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            xpump();
            removeChildComponent (&console);
        }

        void xclickTitle (const juce::String& name)
        {
            auto* title = bar.getChildComponent (XConsoleCommandTable::XgetMenuNames().indexOf (name));
            ASSERT_NE (title, nullptr) << name;
            const auto at = title->getBounds().getCentre().toFloat();
            const juce::MouseEvent down (juce::Desktop::getInstance().getMainMouseSource(), at,
                                         juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                         juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &bar, &bar,
                                         juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false);
            bar.mouseDown (down);
        }

        VOREvozezi& console;
        XTimedMenuBar bar;
        juce::TextButton button { "button" };
    };
}

TEST (MainMenuBar, EveryMenuOpensAfterAMenuWithoutEntries)
{
    xinternWindowManagerAtoms(); // before the toolkit opens the display and looks them up
    XSystemSetting::XensureInitialized();
    HVTest::XScriptedMessageBox boxes;
    VOREvozezi console;
    XMenuWindow window (console);
    xpump();

    const auto names = XConsoleCommandTable::XgetMenuNames();
    const int deviceManagement = names.indexOf ("Device Management");
    const int file = names.indexOf ("File");
    ASSERT_GE (deviceManagement, 0);
    ASSERT_GE (file, 0);
    ASSERT_EQ (XConsoleCommandTable::XbuildMenu (deviceManagement, console.XgetCommandState(), nullptr).getNumItems(), 0)
        << "with no project and no advanced rights the menu has no entries";

    // Each title after the empty menu, then the empty one again, a few rounds.
    for (int round = 0; round < 2; ++round)
    {
        for (int index = 0; index < names.size(); ++index)
        {
            window.xclickTitle (deviceManagement);
            EXPECT_TRUE (xmenuOpens()) << "the empty menu opens as an empty drop-down (round " << round << ")";
            ASSERT_TRUE (xcloseMenus());

            window.xclickTitle (index);
            EXPECT_TRUE (xmenuOpens()) << names[index] << " opens after the empty menu (round " << round << ")";
            ASSERT_TRUE (xcloseMenus());
        }
    }

    window.xclickTitle (file);
    EXPECT_TRUE (xmenuOpens());
}

// Where the keyboard went is read off the display server's focus: another test's window on a
// shared display could take it at any moment.
[[maybe_unused]] static const bool C_keyboardTestHasItsOwnDisplay
    = HVTest::XrunOnOwnDisplay ("MainMenuBar.TheKeyboardGoesBackToTheEditorInFrontWhenAMenuCloses");

TEST (MainMenuBar, TheKeyboardGoesBackToTheEditorInFrontWhenAMenuCloses)
{
    xinternWindowManagerAtoms();
    XSystemSetting::XensureInitialized();
    XDefinitionLibraryManager::XcleanupLibraries();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    HVTest::XScriptedMessageBox boxes;

    {
        VOREvozezi console;
        juce::ApplicationCommandTarget::InvocationInfo newProject (XConsoleCommandTable::C_newProject);
        ASSERT_TRUE (console.perform (newProject));
        XConsoleWindow window (console);
        xpump();
        ASSERT_NE (console.XgetProjectEditorPanel(), nullptr);
        auto* editor = console.XgetProjectEditorPanel()->XgetProjectEditor();
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (xwaitFor ([editor] { return editor->isShowing(); }));

        // An editor beside the one in front (a control page open beside a schematic, where the
        // user just dropped a control): the keyboard goes back to it, so that its Ctrl+Z takes
        // back its own last edit.
        XProjectEditor beside (nullptr);
        beside.setBounds (900, 700, 200, 80);
        window.addAndMakeVisible (beside);

        // Nobody holds the keyboard (a project opened from the menu, say), then a button (where
        // the toolkit's default focus lands), then the editor itself: after the menu every key
        // reaches the editor. An editor beside it that held the keyboard keeps it.
        const struct { const char* before; juce::Component* holder; juce::Component* after; } cases[] = {
            { "nobody", nullptr, editor }, { "a button", &window.button, editor }, { "the editor", editor, editor },
            { "an editor beside it", &beside, &beside } };

        for (const auto& c : cases)
        {
            juce::Component::unfocusAllComponents();

            if (c.holder != nullptr)
            {
                c.holder->grabKeyboardFocus();
                ASSERT_TRUE (xwaitFor ([&c] { return c.holder->hasKeyboardFocus (false); })) << c.before;
                xpump (100);    // the display server's focus events of the grab
            }

            for (const auto* menu : { "File", "Project", "Device Management" })
            {
                window.xclickTitle (menu);
                ASSERT_TRUE (xmenuOpens()) << menu;
                ASSERT_TRUE (xcloseMenus()) << menu;
                EXPECT_TRUE (xwaitFor ([&c] { return c.after->hasKeyboardFocus (false); }))
                    << menu << " closed, the keyboard was with " << c.before << "; now with "
                    << (juce::Component::getCurrentlyFocusedComponent() == nullptr ? "nobody"
                        : juce::Component::getCurrentlyFocusedComponent() == &window ? juce::String ("the window")
                        : juce::Component::getCurrentlyFocusedComponent() == editor ? juce::String ("the editor in front")
                        : juce::String (typeid (*juce::Component::getCurrentlyFocusedComponent()).name()));
                // The display server's late focus events come, and the second hand-back after
                // them (later still on a loaded machine): then the keyboard is where it went.
                xpump (250);
                EXPECT_TRUE (xwaitFor ([&c] { return c.after->hasKeyboardFocus (false); }))
                    << menu << " closed: the keyboard stays where it went back to (" << c.before << " before)";
                juce::Component::unfocusAllComponents();

                if (c.holder != nullptr)
                {
                    c.holder->grabKeyboardFocus();
                    xpump (100);
                }
            }
        }

        window.removeChildComponent (&beside);

        // A command that opens a dialog as its menu closes: the dialog keeps the keyboard.
        juce::Component::unfocusAllComponents();
        window.xclickTitle ("File");
        ASSERT_TRUE (xmenuOpens());
        juce::PopupMenu::dismissAllActiveMenus();
        juce::Component dialog;
        dialog.setWantsKeyboardFocus (true);
        dialog.setBounds (100, 100, 300, 200);
        dialog.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        dialog.setVisible (true);
        dialog.enterModalState (true);
        ASSERT_TRUE (xwaitFor ([] { return xnewestMenuWindow() == nullptr; }));
        xpump (400);
        EXPECT_FALSE (editor->hasKeyboardFocus (false)) << "the keyboard stays with the dialog";
        dialog.exitModalState (0);
        xpump();
    }

    XDefinitionLibraryManager::XcleanupLibraries();
}
