#pragma once

#include "app/panels/XSidePanel.h"
#include "editors/palette/XComponentSelectionDisplay.h"

class XProjectPresetContainer;

/**
    The left side panel of the project view: the component palette under its title, dragged wider
    or narrower by its right edge. One instance per run, created on first use and deleted by
    the console's teardown.

    Message thread only.
*/
class XComponentSelectionPanel : public XSidePanel
{
public:
    XComponentSelectionPanel();
    ~XComponentSelectionPanel() override;

    static XComponentSelectionPanel& XgetInstance();
    static bool XhasInstance() noexcept { return C_Singleton != nullptr; }

    /** Teardown: deletes the instance when it exists. */
    static void XdeleteInstance();

    /** Hands the open project's preset container to the palette (null when closed). */
    void XsetProjectPreset (XProjectPresetContainer* container);

    /** Online, the palette's content is hidden under the notice. */
    void XsetOperatingMode (int mode) override;

    XComponentSelectionDisplay* XgetDisplay() const noexcept { return display.get(); }

    void resized() override;

    static std::unique_ptr<XComponentSelectionPanel> C_Singleton;

private:
    std::unique_ptr<XComponentSelectionDisplay> display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XComponentSelectionPanel)
};
