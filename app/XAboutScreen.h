#pragma once

#include "foundation/widgets/window/XWorkAreaWindow.h"

/**
    The content of the about dialog: the brand's logo, its application name with the version,
    and its notice, centred vertically when the window is taller than the content.
    Message thread only.
*/
class XAboutScreen : public XWorkAreaWindow
{
public:
    XAboutScreen();

    /** Fills the screen: logo resource (empty: no logo), title and notice texts. */
    void XloadScreen (const juce::String& logoResourceName, const juce::String& title, const juce::String& notice);

    /** Sets the content size for a screen w wide in a visible area availableHeight high. */
    void XupdateContentSize (int w, int availableHeight);

    /** The logo's drawn height for a screen w wide (0 without a logo). */
    int XgetScaledLogoHeight (int w) const;

    int XgetTopOffset() const noexcept { return topOffset; }
    juce::Label& XgetTitle() noexcept { return title; }
    juce::Label& XgetNotice() noexcept { return notice; }
    void XsetLogoSize (int width, int height) noexcept { logoWidth = width; logoHeight = height; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int xlogoWidthOnScreen() const noexcept { return juce::jmin (getWidth(), 290) - 20; }
    bool xhasLogo() const noexcept { return logoWidth >= 1 && logoHeight >= 1; }

    int contentWidth = 250, contentHeight = 300, topOffset = 0;
    juce::Image logo;
    int logoWidth = 0, logoHeight = 0;
    juce::Label title, notice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAboutScreen)
};
