#include "app/panels/XSidePanel.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/titlebar/XTitleBar.h"

namespace
{
    constexpr int C_wholeOnScreen = 268435455;
    constexpr int C_unlimited = 1073741823;
    constexpr int C_onlineNoticeLabel = 274;
}

XSidePanel::XSidePanel (const Look& panelLook)
    : look (panelLook),
      verticalTitle (panelLook.titleBackground, panelLook.titleText)
{
    const auto& title = XLabelText::XgetText (look.titleLabelID);

    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setColour (juce::Label::backgroundColourId, look.titleBackground);
    titleLabel.setColour (juce::Label::textColourId, look.titleText);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
    titleLabel.setTooltip (XTooltips::XgetText (look.tooltipID));

    verticalTitle.orientation = 1;
    verticalTitle.textAlignment = 0;
    verticalTitle.text = title;
    verticalTitle.fontHeight = XLookAndFeel::C_fontSizeTitle;

    restoreStrip.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    restoreStrip.XaddClickListener (this);

    minimiseButton = XTitleBar::XcreateImageButton (look.minimiseImage, -1, this);
    restoreButton = XTitleBar::XcreateImageButton (look.restoreImage, -1, this);

    onlineNotice.setText (XLabelText::XgetText (C_onlineNoticeLabel), juce::dontSendNotification);
    onlineNotice.setColour (juce::Label::backgroundColourId, look.onlineNoticeBackground);
    onlineNotice.setColour (juce::Label::textColourId, look.titleText);
    onlineNotice.setJustificationType (juce::Justification::centred);
    onlineNotice.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));

    constrainer.setSizeLimits (C_minimumWidth, 0, C_maximumWidth, C_unlimited);
    constrainer.setMinimumOnscreenAmounts (C_wholeOnScreen, C_wholeOnScreen, C_wholeOnScreen, C_wholeOnScreen);
    resizeBorder = std::make_unique<juce::ResizableBorderComponent> (this, &constrainer);
    resizeBorder->setBorderThickness (look.draggableEdge == Edge::right ? juce::BorderSize<int> (0, 0, 0, 3)
                                                                          : juce::BorderSize<int> (0, 3, 0, 0));
}

XSidePanel::~XSidePanel()
{
    restoreStrip.XremoveClickListener (this);

    for (auto* button : { minimiseButton.get(), restoreButton.get() })
        if (button != nullptr)
            button->removeListener (this);
}

void XSidePanel::xaddOverlayParts()
{
    addAndMakeVisible (*resizeBorder);
    addChildComponent (onlineNotice);
    addAndMakeVisible (titleLabel);
    addChildComponent (verticalTitle);
    addChildComponent (restoreStrip);

    if (minimiseButton != nullptr)
        addAndMakeVisible (*minimiseButton);

    if (restoreButton != nullptr)
        addChildComponent (*restoreButton);

    xapplyVisibility();
}

void XSidePanel::XaddResizeListener (XTopLevelPanelResizeListener* listener)
{
    if (listener != nullptr)
        resizeListeners.add (listener);
}

void XSidePanel::XremoveResizeListener (XTopLevelPanelResizeListener* listener)
{
    resizeListeners.remove (listener);
}

void XSidePanel::xnotifyResizeListeners()
{
    const auto type = look.type;
    resizeListeners.call ([type] (XTopLevelPanelResizeListener& l) { l.XtopLevelPanelResizedHandler (type); });
}

void XSidePanel::xapplyVisibility()
{
    if (minimiseButton != nullptr)
        minimiseButton->setVisible (! minimised);

    if (restoreButton != nullptr)
        restoreButton->setVisible (minimised);

    verticalTitle.setVisible (minimised);
    restoreStrip.setVisible (minimised);
    onlineNotice.setVisible (! minimised && operatingMode == 1);
}

void XSidePanel::xminimizePanel (bool minimise)
{
    if (minimise == minimised)
        return;

    minimised = minimise;
    xapplyVisibility();
    xnotifyResizeListeners();
}

void XSidePanel::XsetOperatingMode (int mode)
{
    operatingMode = mode;
    xapplyVisibility();
}

void XSidePanel::buttonClicked (juce::Button* button)
{
    if (button != nullptr && button == minimiseButton.get())
        xminimizePanel (true);
    else if (button != nullptr && button == restoreButton.get())
        xminimizePanel (false);
}

void XSidePanel::XclickableLabelMouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent == &restoreStrip || e.originalComponent == &restoreStrip)
        xminimizePanel (false);
}
