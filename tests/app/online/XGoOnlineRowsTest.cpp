#include <gtest/gtest.h>

#include "app/XZuvovazGoOnlineScreen.h"
#include "app/online/XGoOnlineRows.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/support/XScriptedMessageBox.h"

// The rows of the go-online dialog: what each load kind shows, the backup line and unticking.

using namespace HVTest;

namespace
{
    struct XDevice
    {
        int kind;
        bool mapped, online, selected, loadDesign, master;
    };

    XGoOnlineDeviceList xlist (std::initializer_list<XDevice> devices, bool backupOK = false)
    {
        XGoOnlineDeviceList list;
        int n = 0;

        for (auto& d : devices)
        {
            list.devices.add (nullptr);
            list.names.add ("Device " + juce::String (++n));
            list.mapped.add (d.mapped);
            list.mappedNames.add ("Physical " + juce::String (n));
            list.online.add (d.online);
            list.selected.add (d.selected);
            list.loadKinds.add ((QueltaDSPNetlistModifiedType) d.kind);
            list.loadDesign.add (d.loadDesign);
            list.schedulerMaster.add (d.master);
        }

        list.backupMessage = "size check text";
        list.backupOK = backupOK;
        return list;
    }

    juce::String xlabel (int id)    { return XLabelText::XgetText (id); }
    juce::String xliteral (int id)  { return XLiteral::XgetText (id); }
}

TEST (GoOnlineRows, EachLoadKindFollowsItsRuleOverMappedOnlineSelectedAndLoadDesign)
{
    XSystemSetting::XensureInitialized();

    struct Case
    {
        XDevice device;
        bool toggleOn, toggleShown;
        juce::String text;
        XGoOnlineTextColour colour;
        bool textVisible, unloadable;
    };

    const auto green = XGoOnlineTextColour::green;
    const Case cases[] = {
        // kind 0: load when mapped and online
        { { 0, true, true, true, false, false }, true, true, xlabel (736), green, true, false },
        { { 0, true, true, false, true, false }, true, true, xlabel (736), green, true, false },
        { { 0, true, true, false, false, false }, false, true, xlabel (736), green, false, false },
        { { 0, true, false, true, true, false }, false, false, xlabel (736), green, false, false },
        { { 0, false, true, true, true, false }, false, false, xlabel (736), green, false, false },
        // kind 1: skipped unless the design is to be loaded
        { { 1, true, true, true, false, false }, false, true, xlabel (734), green, true, false },
        { { 1, true, true, true, true, false }, true, true, xlabel (733), green, true, false },
        { { 1, true, false, true, true, false }, false, false, xlabel (734), green, true, false },
        { { 1, false, true, true, true, false }, false, false, xlabel (734), green, true, false },
        // kind 2: load when mapped and online, no remark when not loaded
        { { 2, true, true, true, true, false }, true, true, xlabel (733), green, true, false },
        { { 2, true, true, false, false, false }, false, true, {}, green, true, false },
        { { 2, true, false, true, true, false }, false, false, {}, green, true, false },
        // kind 3: connect when mapped, online or not
        { { 3, true, false, true, false, false }, true, true, xlabel (735), XGoOnlineTextColour::grey, true, false },
        { { 3, true, true, false, false, false }, false, true, xlabel (735), XGoOnlineTextColour::grey, false, false },
        { { 3, false, true, true, false, false }, false, false, xlabel (735), XGoOnlineTextColour::grey, false, false },
        // kind 4: never loadable
        { { 4, true, true, true, true, false }, false, false, xlabel (817), XGoOnlineTextColour::red, true, true },
        // the backup row
        { { 0, true, true, true, true, true }, true, true, xlabel (736) + xlabel (934), green, true, false },
        { { 1, true, true, true, true, true }, true, true, xlabel (733) + xlabel (934), green, true, false },
        { { 2, true, true, true, true, true }, true, true, xlabel (733) + xlabel (934), green, true, false },
        { { 2, true, false, true, true, true }, false, false, {}, green, true, false },
        // a kind without a rule keeps the row as made
        { { 9, true, true, true, true, true }, false, true, {}, green, true, false },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        auto list = xlist ({ c.device });
        const auto row = XGoOnlineRows::XbuildRow (list, 0);
        SCOPED_TRACE ("case " + std::to_string (i));
        EXPECT_EQ (row.toggleOn, c.toggleOn);
        EXPECT_EQ (row.toggleShown, c.toggleShown);
        EXPECT_EQ (row.actionText, c.text);
        EXPECT_EQ (row.actionColour, c.colour);
        EXPECT_EQ (row.actionVisible, c.textVisible);
        EXPECT_EQ (row.unloadable, c.unloadable);
        EXPECT_EQ (row.savesBackup, c.device.master && c.toggleOn && c.device.kind <= 2);
        EXPECT_EQ (row.deviceText, c.device.mapped ? juce::String ("Physical 1") : xlabel (732));

        if (c.device.kind == 1)
            EXPECT_EQ (list.loadDesign[0], c.toggleOn) << "a kind-1 device loads its design only when ticked";
    }
}

TEST (GoOnlineRows, ProblemLinesNameTheMappedDeviceAndTheScreenGrowsByRow)
{
    auto list = xlist ({ { 4, true, true, true, true, false }, { 4, true, true, true, true, false } });
    EXPECT_EQ (XGoOnlineRows::XproblemLine (list, 0) + XGoOnlineRows::XproblemLine (list, 1),
               "\n\"Physical 1\" : " + xlabel (817) + "\n\"Physical 2\" : " + xlabel (817));
    EXPECT_EQ (XGoOnlineRows::XscreenBounds (0), juce::Rectangle<int> (0, 0, 850, 225));
    EXPECT_EQ (XGoOnlineRows::XscreenBounds (3), juce::Rectangle<int> (0, 0, 850, 300));
    EXPECT_EQ (XGoOnlineRows::XrowY (2), 275);
}

TEST (GoOnlineRows, BackupLineWarnsWithoutAChosenSchedulerMaster)
{
    struct Case
    {
        bool backupOK, master, selected;
        juce::String text;
        bool grey;
    };

    const juce::String start = "start text";
    const Case cases[] = {
        { true, false, true, xliteral (457), false },
        { true, true, false, xliteral (458), false },
        { true, true, true, start, true },
        { false, true, true, start, false },
        { false, false, false, start, false },
    };

    for (auto& c : cases)
    {
        auto list = xlist ({ { 0, true, true, c.selected, true, c.master }, { 0, true, true, true, true, false } }, c.backupOK);
        const auto status = XGoOnlineRows::XbackupStatus (list, start);
        EXPECT_EQ (status.text, c.text);
        EXPECT_EQ (status.grey, c.grey);
    }

    auto list = xlist ({ { 0, true, true, true, true, true } }, true);
    EXPECT_EQ (XGoOnlineRows::XsavingBackupText (list, 0), xliteral (456) + "Physical 1");
    EXPECT_EQ (xliteral (456), "Saving project backup file to device : ");
}

TEST (GoOnlineRows, UntickingADeviceWhoseDesignDiffersAsksAndNoKeepsIt)
{
    XScriptedMessageBox boxes;
    auto list = xlist ({ { 2, true, true, true, true, false }, { 1, true, true, true, false, false } });
    XGoOnlineRows::XbuildRow (list, 1);
    const auto initial = list.loadDesign;

    boxes.XqueueAnswer (false);
    EXPECT_FALSE (XGoOnlineRows::XapplyToggle (list, initial, 0, false));
    EXPECT_TRUE (list.selected[0]);
    EXPECT_TRUE (list.loadDesign[0]);
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, xliteral (336));
    EXPECT_EQ (boxes.shown[0].button1, xlabel (81));

    boxes.XqueueAnswer (true);
    EXPECT_TRUE (XGoOnlineRows::XapplyToggle (list, initial, 0, false));
    EXPECT_FALSE (list.selected[0]);
    EXPECT_FALSE (list.loadDesign[0]);

    // The kind-1 device held the design already: ticking and unticking ask nothing.
    EXPECT_TRUE (XGoOnlineRows::XapplyToggle (list, initial, 1, true));
    EXPECT_TRUE (list.loadDesign[1]);
    EXPECT_EQ (XGoOnlineRows::XbuildRow (list, 1).actionText, xlabel (733));
    EXPECT_TRUE (XGoOnlineRows::XapplyToggle (list, initial, 1, false));
    EXPECT_EQ (XGoOnlineRows::XbuildRow (list, 1).actionText, xlabel (734));
    EXPECT_EQ (boxes.shown.size(), 2u);

    EXPECT_FALSE (XGoOnlineRows::XapplyToggle (list, initial, 5, true)) << "no such row";
}

TEST (GoOnlineScreen, TheDanteHintIsTheTextTablesRowInTheCurrentLanguage)
{
    XZuvovazGoOnlineScreen screen;
    juce::StringArray texts;

    for (auto* child : screen.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            texts.add (label->getText());

    EXPECT_TRUE (texts.contains (XLiteral::XgetText (410))) << texts.joinIntoString (" | ");
}
