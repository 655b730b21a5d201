// The help text above the entry tables stays clear of the sort buttons that lie over the
// bottom of its label.
#include "editors/tables/XSM3rdPartyControlEditor.h"
#include "editors/tables/XSchedulerEditor.h"

#include <gtest/gtest.h>

namespace
{
    void xexpectHelpTextClearOfTheButtons (XEditorListTable& table)
    {
        auto& label = table.infoLabel;
        auto& lookAndFeel = label.getLookAndFeel();
        const auto textArea = lookAndFeel.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        const auto font = lookAndFeel.getLabelFont (label);
        const int lines = juce::StringArray::fromLines (label.getText()).size();

        EXPECT_GT (lines, 1);
        EXPECT_LE (textArea.getBottom(), table.sortByNameButton.getY());
        EXPECT_LE (textArea.getBottom(), table.sortByOtherButton.getY());
        EXPECT_LE ((float) lines * font.getHeight(), (float) textArea.getHeight())
            << lines << " lines of " << font.getHeight() << " px in " << textArea.getHeight() << " px";
    }
}

TEST (EditorListTable, TheHelpTextOfEachTableIsLaidOutAboveItsSortButtons)
{
    {
        SCOPED_TRACE ("3rd-party control table");
        XSM3rdPartyControlTable table;
        xexpectHelpTextClearOfTheButtons (table);
    }
    {
        SCOPED_TRACE ("schedule table");
        XSchedulerTable table;
        xexpectHelpTextClearOfTheButtons (table);
    }
}
