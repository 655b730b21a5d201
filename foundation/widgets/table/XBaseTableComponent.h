#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class XBaseTableScreen;

/**
    The base of a table cell: the screen it reports to (may be null: then every change is
    accepted silently), its row and column, and one toolkit control inset by 2 pixels. Its grey
    bottom and right edges make the cells a grid.

    Message thread only.
*/
class XBaseTableComponent : public juce::Component
{
public:
    XBaseTableComponent (int row, int column, XBaseTableScreen* screen);
    ~XBaseTableComponent() override;

    /** The cell's toolkit control. */
    virtual juce::Component* XgetUIComponent() = 0;

    void paint (juce::Graphics&) override;
    void resized() override;

    XBaseTableScreen* screen = nullptr;
    int row = 0;
    int column = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseTableComponent)
};
