#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/table/XBaseTableScreen.h"
#include "foundation/widgets/table/XButtonTableComponent.h"
#include "foundation/widgets/table/XComboBoxTableComponent.h"
#include "foundation/widgets/table/XTextEditorTableComponent.h"
#include "foundation/widgets/text/XClickableLabel.h"
#include "foundation/widgets/text/XTextEditor.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "foundation/widgets/tree/XTreeBranchItem.h"
#include "foundation/widgets/tree/XTreeLeafItem.h"

namespace
{
    /** A screen that records what its cells ask and answers from a flag. */
    struct XRecordingScreen final : XBaseTableScreen
    {
        bool XupdateStringValue (int row, int column, juce::String& text) override
        {
            calls.add ("text " + juce::String (row) + "," + juce::String (column) + " " + text);
            return accept;
        }

        bool XupdateComboBoxValue (int row, int column, int id) override
        {
            calls.add ("combo " + juce::String (row) + "," + juce::String (column) + " " + juce::String (id));
            return accept;
        }

        bool XperformAction (int row, int column, QueltaTableAction action) override
        {
            calls.add ("action " + juce::String (row) + "," + juce::String (column) + " " + juce::String ((int) action));
            return accept;
        }

        juce::StringArray calls;
        bool accept = true;
    };

    struct XRecordingTreeListener final : XTreeItemListener
    {
        void XtreeItemDoubleClicked (void*, int row, void*) override  { calls.add ("double " + juce::String (row)); }
        void XtreeItemSelected (int row, void* data) override        { calls.add ("selected " + juce::String (row)); lastData = data; }
        void XtreeDropped (int index, void* payload) override        { calls.add ("dropped " + juce::String (index)); lastData = payload; }
        juce::StringArray calls;
        void* lastData = nullptr;
    };

    juce::DragAndDropTarget::SourceDetails xdragOf (juce::var description)
    {
        return { description, nullptr, {} };
    }
}

TEST (TextEditor, SelectsEverythingAfterFocusOnlyWhenAskedAndDropsTheSelectionOnLeaving)
{
    XTextEditor editor;
    editor.setText ("abc", false);

    editor.focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_FALSE (editor.XisSelectAllPending());

    editor.selectAllOnFocus = true;
    editor.focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_TRUE (editor.XisSelectAllPending());
    editor.timerCallback();
    EXPECT_EQ (editor.getHighlightedRegion(), juce::Range<int> (0, 3));

    editor.focusLost (juce::Component::focusChangedByTabKey);
    EXPECT_TRUE (editor.getHighlightedRegion().isEmpty());

    editor.setText ({}, false);
    editor.timerCallback();
    EXPECT_TRUE (editor.getHighlightedRegion().isEmpty());
}

TEST (ClickableLabel, ReportsPressThenReleaseToTheLaterListenerFirstWithoutEditing)
{
    struct Recorder final : XClickableLabelListener
    {
        Recorder (juce::StringArray& s, juce::String t) : sink (s), tag (t) {}
        void XclickableLabelMouseDown (const juce::MouseEvent&) override { sink.add (tag + " down"); }
        void XclickableLabelMouseUp (const juce::MouseEvent&) override   { sink.add (tag + " up"); }
        juce::StringArray& sink;
        juce::String tag;
    };

    juce::StringArray calls;
    Recorder a (calls, "A"), b (calls, "B");
    XClickableLabel label;
    label.setEditable (true);
    label.setSize (80, 20);
    label.XaddClickListener (&a);
    label.XaddClickListener (&b);
    label.XaddClickListener (&a);
    label.XaddClickListener (nullptr);

    label.mouseDown (HVWidgetTest::XmouseEvent (label, 5, 5, HVWidgetTest::C_left));
    label.mouseUp (HVWidgetTest::XmouseEvent (label, 5, 5, HVWidgetTest::C_left));

    EXPECT_EQ (calls, juce::StringArray ({ "B down", "A down", "B up", "A up" }));
    EXPECT_FALSE (label.isBeingEdited());
}

TEST (TableCells, ComboCellAsksTheScreenAndReturnsWhenRefusedOrNotSelectable)
{
    XRecordingScreen screen;
    XComboBoxTableComponent cell (2, 3, &screen);
    juce::String texts[] = { "One", "", "Two", "Zero", "Blocked" };
    int ids[] = { 1, 5, 2, 0, XComboBoxTableComponent::C_notSelectableID };
    cell.XsetOptions (texts, ids, 5);

    ASSERT_EQ (cell.comboBox.getNumItems(), 3) << "entries with ID 0 or no text are left out";
    EXPECT_EQ (cell.comboBox.getItemText (1), "Two");

    cell.lastItemID = 1;
    cell.comboBox.setSelectedId (1, juce::dontSendNotification);

    cell.comboBox.setSelectedId (XComboBoxTableComponent::C_notSelectableID, juce::dontSendNotification);
    cell.comboBoxChanged (&cell.comboBox);
    EXPECT_TRUE (screen.calls.isEmpty());
    EXPECT_EQ (cell.comboBox.getSelectedId(), 1);

    screen.accept = false;
    cell.comboBox.setSelectedId (2, juce::dontSendNotification);
    cell.comboBoxChanged (&cell.comboBox);
    EXPECT_EQ (screen.calls, juce::StringArray ({ "combo 2,3 2" }));
    EXPECT_EQ (cell.comboBox.getSelectedId(), 1);
    EXPECT_EQ (cell.lastItemID, 1);

    screen.accept = true;
    cell.comboBox.setSelectedId (2, juce::dontSendNotification);
    cell.comboBoxChanged (&cell.comboBox);
    EXPECT_EQ (cell.lastItemID, 2);

    XComboBoxTableComponent loose (0, 0, nullptr);
    loose.XsetOptions (texts, ids, 3);
    loose.comboBox.setSelectedId (2, juce::dontSendNotification);
    loose.comboBoxChanged (&loose.comboBox);
    EXPECT_EQ (loose.lastItemID, 2) << "without a screen every choice is kept";
}

TEST (TableCells, TextCellCommitsOnlyWhatTheScreenAcceptsAndButtonCellAsksForItsAction)
{
    XRecordingScreen screen;
    XTextEditorTableComponent cell (1, 4, &screen);
    cell.committedText = "old";
    cell.editor.setText ("new", false);

    screen.accept = false;
    cell.textEditorReturnKeyPressed (cell.editor);
    EXPECT_EQ (cell.editor.getText(), "old");
    EXPECT_EQ (cell.committedText, "old");

    screen.accept = true;
    cell.editor.setText ("newer", false);
    cell.textEditorFocusLost (cell.editor);
    EXPECT_EQ (cell.committedText, "newer");

    cell.editor.setText ("typed", false);
    cell.textEditorEscapeKeyPressed (cell.editor);
    EXPECT_EQ (cell.editor.getText(), "newer");
    EXPECT_EQ (screen.calls, juce::StringArray ({ "text 1,4 new", "text 1,4 newer" }));

    XButtonTableComponent button (5, 6, &screen, "Delete", QueltaTableActionDeleteRow);
    EXPECT_EQ (button.button.getButtonText(), "Delete");
    button.buttonClicked (&button.button);
    EXPECT_EQ (screen.calls[2], "action 5,6 0");
}

TEST (TreeItems, LeavesReportSelectionAndAllowedDoubleClicksOnly)
{
    juce::TreeView tree;
    auto* root = new XTreeBranchItem ("root", 0, false);
    tree.setRootItem (root);
    root->setOpen (true);
    auto* leaf = new XTreeLeafItem();
    int payload = 7;
    leaf->userData = &payload;
    root->addSubItem (leaf);

    XRecordingTreeListener listener;
    leaf->XaddTreeItemListener (&listener);

    leaf->setSelected (true, true);
    leaf->setSelected (false, true);
    leaf->itemDoubleClicked (HVWidgetTest::XmouseEvent (tree, 1, 1, HVWidgetTest::C_left));
    leaf->doubleClickAllowed = true;
    leaf->itemDoubleClicked (HVWidgetTest::XmouseEvent (tree, 1, 1, HVWidgetTest::C_left));

    EXPECT_EQ (listener.calls, juce::StringArray ({ "selected 1", "double 1" }));
    EXPECT_EQ (listener.lastData, &payload);
    EXPECT_EQ (leaf->getItemHeight(), 16);
    EXPECT_EQ (root->getItemHeight(), 18);
    tree.setRootItem (nullptr);
    delete root;
}

TEST (TreeItems, OnlyEnabledPageItemsDropOnBranchesThatAcceptThem)
{
    XTreeLeafItem leaf;
    int page = 3;
    leaf.userData = &page;
    leaf.dragType = XDragAndDropTypePageItem;

    XTreeBranchItem accepting ("pages", 1, true), refusing ("other", 1, false);
    XRecordingTreeListener listener;
    accepting.XaddTreeItemListener (&listener);

    auto enabledDrag = leaf.getDragSourceDescription();
    leaf.enabled = false;
    auto disabledDrag = leaf.getDragSourceDescription();

    ASSERT_NE (XDragAndDropData::XfromDescription (disabledDrag), nullptr);
    EXPECT_EQ (XDragAndDropData::XfromDescription (disabledDrag)->type, 0);
    EXPECT_EQ (XDragAndDropData::XfromDescription (disabledDrag)->payload, &page);

    EXPECT_TRUE (accepting.isInterestedInDragSource (xdragOf (enabledDrag)));
    EXPECT_FALSE (accepting.isInterestedInDragSource (xdragOf (disabledDrag)));
    EXPECT_FALSE (refusing.isInterestedInDragSource (xdragOf (enabledDrag)));
    EXPECT_FALSE (accepting.isInterestedInDragSource (xdragOf (juce::var ("text"))));

    accepting.itemDropped (xdragOf (enabledDrag), 2);
    accepting.itemDropped (xdragOf (juce::var (new XDragAndDropData (XDragAndDropTypePageItem, nullptr))), 4);
    accepting.itemDropped (xdragOf (disabledDrag), 5);
    EXPECT_EQ (listener.calls, juce::StringArray ({ "dropped 2" }));
    EXPECT_EQ (listener.lastData, &page);
}

TEST (TreeItems, LeafTooltipsComeFromTheTooltipTable)
{
    XTreeLeafItem leaf;
    leaf.tooltipTextID = 10;
    EXPECT_EQ (leaf.getTooltip(), "Drag and drop screen names to re-order screens.");
    leaf.tooltipTextID = XTooltips::C_numRows;
    EXPECT_EQ (leaf.getTooltip(), XTooltips::d_TooltipsUnknownMessage);
}
