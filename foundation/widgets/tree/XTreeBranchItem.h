#pragma once

#include "foundation/widgets/tree/XTreeItemListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A named branch of a tree (palette categories, page lists). Its style index (0 to 3) picks its
    text height and colour; a branch that accepts drops takes dragged page items (drag type 10)
    and reports them to its listeners.

    Message thread only.
*/
class XTreeBranchItem : public juce::TreeViewItem
{
public:
    XTreeBranchItem (const juce::String& name, int styleIndex, bool acceptsDrops);
    ~XTreeBranchItem() override;

    void XaddTreeItemListener (XTreeItemListener* listener);
    void XremoveTreeItemListener (XTreeItemListener* listener);

    bool mightContainSubItems() override        { return true; }
    int getItemHeight() const override          { return C_rowHeight; }
    bool customComponentUsesTreeViewMouseHandler() const override { return false; }
    juce::String getUniqueName() const override { return name; }
    void paintItem (juce::Graphics&, int width, int height) override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails&, int insertIndex) override;

    static constexpr int C_numStyles = 4;
    static constexpr int C_rowHeight = 18;
    static const float C_textHeight[C_numStyles];
    static juce::Colour C_textColour[C_numStyles];

    juce::String name;
    int styleIndex = 0;
    int displayOrder = 0;           ///< sort key among sibling branches (lower first)
    bool acceptsDrops = false;

private:
    int xstyle() const noexcept { return juce::jlimit (0, C_numStyles - 1, styleIndex); }

    juce::ListenerList<XTreeItemListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTreeBranchItem)
};
