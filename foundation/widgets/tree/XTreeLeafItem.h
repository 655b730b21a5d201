#pragma once

#include "foundation/widgets/tree/XTreeItemListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A leaf of a tree: a name, a tooltip row, user data handed to the listeners and carried by
    drags (a disabled leaf still drags, with type 0, so no target takes it). The owner sets the
    public fields after construction.

    Message thread only.
*/
class XTreeLeafItem : public juce::TreeViewItem
{
public:
    XTreeLeafItem();
    ~XTreeLeafItem() override;

    void XaddTreeItemListener (XTreeItemListener* listener);
    void XremoveTreeItemListener (XTreeItemListener* listener);

    /** Replaces the name; the tree shows it at its next paint. */
    void XsetItemName (const juce::String& newName) { name = newName; }

    bool mightContainSubItems() override        { return false; }
    int getItemHeight() const override          { return C_rowHeight; }
    juce::String getUniqueName() const override { return name; }
    void paintItem (juce::Graphics&, int width, int height) override;
    void itemSelectionChanged (bool isNowSelected) override;
    void itemDoubleClicked (const juce::MouseEvent&) override;
    juce::String getTooltip() override;
    juce::var getDragSourceDescription() override;

    static constexpr int C_rowHeight = 16;

    juce::String name;
    juce::Colour enabledTextColour { juce::Colours::black };
    juce::Colour disabledTextColour { juce::Colours::grey };
    int tooltipTextID = -1;
    void* userData = nullptr;
    bool enabled = true;
    bool doubleClickAllowed = false;
    int dragType = 0;

private:
    juce::ListenerList<XTreeItemListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTreeLeafItem)
};
