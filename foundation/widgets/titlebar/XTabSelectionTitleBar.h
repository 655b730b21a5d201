#pragma once

#include "foundation/widgets/titlebar/XTabSelectionTitleBarListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A tabbed heading (tabs along the top) whose owner adds the tabs and their content; it reports
    the chosen tab to its listeners, the last registered first. The tabbed component deletes the
    content components it was given to own.

    Message thread only.
*/
class XTabSelectionTitleBar : public juce::TabbedComponent
{
public:
    XTabSelectionTitleBar();
    ~XTabSelectionTitleBar() override;

    void XaddTabSelectionListener (XTabSelectionTitleBarListener* listener);
    void XremoveTabSelectionListener (XTabSelectionTitleBarListener* listener);

    int XgetCurrentTab() const noexcept { return currentTab; }

    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

private:
    int currentTab = 0;
    juce::ListenerList<XTabSelectionTitleBarListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTabSelectionTitleBar)
};
