#include "app/dialogs/device/XSetupDialogFrame.h"

#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"

namespace
{
    constexpr int C_noticeMargin = 2;       // between the notice and the tab bar, page and edges
    constexpr int C_noticeIndent = 8;       // text to the notice's left and right edge
    constexpr int C_noticeMaxLines = 4;
}

// A pale amber that no page paints: the notice stands out from the grey pages.
const juce::Colour XSetupDialogFrame::C_goneNoticeColour (0xfff6d98au);

XSetupDialogFrame::XSetupDialogFrame()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth (25);
    doneButton.setButtonText (XLabelText::XgetText (219));
    doneButton.addListener (this);
    addAndMakeVisible (doneButton);

    goneNotice.setName ("device gone notice");
    goneNotice.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    goneNotice.setJustificationType (juce::Justification::centredLeft);
    goneNotice.setBorderSize (juce::BorderSize<int> (4, C_noticeIndent, 4, C_noticeIndent));
    goneNotice.setColour (juce::Label::backgroundColourId, C_goneNoticeColour);
    goneNotice.setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
    goneNotice.setMinimumHorizontalScale (1.0f);
    addChildComponent (goneNotice);
    setSize (600, 460);
}

void XSetupDialogFrame::XpressDone()
{
    xendSetup();
    XendDialog (0);
}

void XSetupDialogFrame::buttonClicked (juce::Button* button)
{
    if (button == &doneButton)
        XpressDone();
}

void XSetupDialogFrame::parentHierarchyChanged()
{
    juce::TabbedComponent::parentHierarchyChanged();
    const bool inWindow = getParentComponent() != nullptr;

    // Closing the window (its button or Escape) takes the dialog out of it: the setup ends as
    // with "Done", so the shown page stops its polls instead of running on unseen. (The window
    // changing its desktop peer, as it does when it takes its title bar, is no closing.)
    if (wasInWindow && ! inWindow && xisSettingUp())
        xendSetup();

    wasInWindow = inWindow;
}

void XSetupDialogFrame::paint (juce::Graphics& g)
{
    juce::TabbedComponent::paint (g);
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}

int XSetupDialogFrame::xgetNoticeHeight() const
{
    if (! goneNotice.isVisible())
        return 0;

    // As many lines as the text needs at this width (the longer languages take two).
    const auto font = goneNotice.getFont();
    const auto lineHeight = std::ceil (font.getHeight());
    const auto width = (float) (getWidth() - 2 * C_noticeMargin - 2 * C_noticeIndent);
    int lines = 1;

    while (lines < C_noticeMaxLines
           && ! XLookAndFeel::XtextFits (goneNotice.getText(), font, width, lineHeight * (float) lines, lines))
        ++lines;

    return (int) lineHeight * lines + 8 + 1;
}

void XSetupDialogFrame::resized()
{
    juce::TabbedComponent::resized();
    doneButton.setBounds ((getWidth() - 74) / 2, getHeight() - 44, 70, 30);

    if (! goneNotice.isVisible())
        return;

    // The notice takes the top of the page area, whichever tab is shown; the pages move below it.
    const int height = xgetNoticeHeight();
    goneNotice.setBounds (C_noticeMargin, getTabBarDepth() + C_noticeMargin, getWidth() - 2 * C_noticeMargin, height);

    for (int tab = 0; tab < getNumTabs(); ++tab)
        if (auto* content = getTabContentComponent (tab))
            content->setTopLeftPosition (content->getX(), content->getY() + height + C_noticeMargin);
}

void XSetupDialogFrame::xlayoutPage (juce::Component& scroll, juce::Component& page) const
{
    const int w = getWidth();
    const int notice = goneNotice.isVisible() ? xgetNoticeHeight() + C_noticeMargin : 0;
    scroll.setSize (w - 4, getHeight() - 79 - notice);
    page.setSize (juce::jmax (480, w - 24), page.getHeight());
}

void XSetupDialogFrame::xshowDeviceGone (bool gone)
{
    if (gone && ! goneNotice.isVisible())
    {
        goneNotice.setText (XLiteral::XgetText (521), juce::dontSendNotification);
        goneNotice.setVisible (true);
        goneNotice.toFront (false);
        XLogger::Xlog (XLogLevelInfo, "XSetupDialogFrame: notice shown: " + goneNotice.getText());
    }
    else if (! gone)
    {
        goneNotice.setVisible (false);
    }

    // Nothing on a page reaches a device that is gone: every control of every page is disabled
    // (through its page), and enabled again when the dialog is set up for a device.
    for (int tab = 0; tab < getNumTabs(); ++tab)
        if (auto* scroll = dynamic_cast<juce::Viewport*> (getTabContentComponent (tab)))
            if (auto* page = scroll->getViewedComponent())
                page->setEnabled (! gone);

    resized();
    repaint();
}
