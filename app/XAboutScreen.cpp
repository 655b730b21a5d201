#include "app/XAboutScreen.h"
#include "foundation/lookandfeel/XLookAndFeel.h"

#include "HVBinaryData.h"

XAboutScreen::XAboutScreen()
{
    for (auto* label : { &title, &notice })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    title.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
    notice.setFont (juce::Font (XLookAndFeel::C_fontSizeSmall));
    setSize (contentWidth, contentHeight);
}

void XAboutScreen::XloadScreen (const juce::String& logoResourceName, const juce::String& titleText, const juce::String& noticeText)
{
    if (logoResourceName.isEmpty())
    {
        logo = {};
        logoWidth = logoHeight = 0;
    }
    else
    {
        int size = 0;

        if (auto* data = HVBinaryData::getNamedResource (logoResourceName.toRawUTF8(), size); data != nullptr && size > 0)
        {
            logo = juce::ImageCache::getFromMemory (data, size);
            logoWidth = logo.getWidth();
            logoHeight = logo.getHeight();
        }
    }

    title.setText (titleText, juce::dontSendNotification);
    notice.setText (noticeText, juce::dontSendNotification);
}

int XAboutScreen::XgetScaledLogoHeight (int w) const
{
    if (! xhasLogo())
        return 0;

    return logoHeight * (juce::jmin (w, 290) - 20) / logoWidth;
}

void XAboutScreen::XupdateContentSize (int w, int availableHeight)
{
    contentWidth = w;
    contentHeight = 85 + XgetScaledLogoHeight (w);
    topOffset = 0;

    if (contentHeight < availableHeight)
    {
        topOffset = (availableHeight - contentHeight) / 2;
        contentHeight = availableHeight;
    }

    setBounds (0, 0, contentWidth, contentHeight);
    resized();
}

void XAboutScreen::paint (juce::Graphics& g)
{
    XWorkAreaWindow::paint (g);

    if (xhasLogo() && logo.isValid())
    {
        const auto w = xlogoWidthOnScreen();
        g.drawImage (logo, juce::Rectangle<int> ((getWidth() - w) / 2, topOffset + 10, w, XgetScaledLogoHeight (getWidth())).toFloat());
    }
}

void XAboutScreen::resized()
{
    const auto w = xlogoWidthOnScreen();
    const auto x = (getWidth() - w) / 2;
    const auto c = 20 + XgetScaledLogoHeight (getWidth());
    title.setBounds (x, topOffset + c, w, 25);
    notice.setBounds (x, topOffset + c + 35, w, 20);
}
