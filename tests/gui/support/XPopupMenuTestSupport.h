#pragma once

#include "gui/base/XGUIComponent.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace HVTest
{
    /** One entry of a popup menu, with the path of submenu titles that leads to it ("---" ends a
        separator's path). */
    struct XMenuEntry
    {
        juce::String path;
        int id;
        bool enabled;
        bool ticked;
    };

    /** The menu's entries in order, its submenus' entries in place of the submenu. */
    inline void XflattenMenu (const juce::PopupMenu& menu, const juce::String& path, juce::Array<XMenuEntry>& out)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                out.add ({ path + "---", 0, false, false });
            else if (item.subMenu != nullptr)
                XflattenMenu (*item.subMenu, path + item.text + " / ", out);
            else
                out.add ({ path + item.text, item.itemID, item.isEnabled, item.isTicked });
        }
    }

    /** The entries of the menu the view prepares; a view that prepares none fails the test. */
    inline juce::Array<XMenuEntry> XmenuEntriesOf (XGUIComponent& view)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE (view.XpreparePopup (&menu));
        juce::Array<XMenuEntry> entries;
        XflattenMenu (menu, {}, entries);
        return entries;
    }

    inline juce::StringArray XmenuPaths (const juce::Array<XMenuEntry>& entries)
    {
        juce::StringArray paths;

        for (auto& e : entries)
            paths.add (e.path);

        return paths;
    }
}
