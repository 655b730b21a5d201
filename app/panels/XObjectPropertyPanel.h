#pragma once

#include "app/panels/XSidePanel.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "foundation/widgets/window/XScrollWindow.h"

/**
    The right side panel of the project view: the property grid in a scroll window under its
    title, dragged wider or narrower by its left edge; the grid is never laid out narrower than
    200 pixels. One instance per run, created on first use and deleted by the console's teardown.

    Message thread only.
*/
class XObjectPropertyPanel : public XSidePanel
{
public:
    XObjectPropertyPanel();
    ~XObjectPropertyPanel() override;

    static XObjectPropertyPanel& XgetInstance();
    static bool XhasInstance() noexcept { return C_Singleton != nullptr; }
    static void XdeleteInstance();

    XObjectPropertyDisplay& XgetDisplay() noexcept { return *display; }
    XScrollWindow& XgetScrollWindow() noexcept     { return *scrollWindow; }

    /** Online the rows give way to the notice alone, as the palette's entries do: nothing
        can be selected, and rows under the notice's veil would only make it hard to read. */
    void XsetOperatingMode (int mode) override;

    void resized() override;

    static constexpr int C_minimumLayoutWidth = 200;

    static std::unique_ptr<XObjectPropertyPanel> C_Singleton;

private:
    std::unique_ptr<XScrollWindow> scrollWindow;
    std::unique_ptr<XObjectPropertyDisplay> display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XObjectPropertyPanel)
};
