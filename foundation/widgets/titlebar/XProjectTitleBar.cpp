#include "foundation/widgets/titlebar/XProjectTitleBar.h"

#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"

namespace
{
    constexpr int C_closeProjectTooltip = 20;
}

XProjectTitleBar::XProjectTitleBar()
{
    closeButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsClose], C_closeProjectTooltip, this);
    saveButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsSave], 17, this);
    muteButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsMute], 18, this);
    unmuteButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsUnmute], 19, this);
    tileButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsTile], 21, this);
    tileResumeButton = XcreateImageButton (C_buttonImageName[QueltaTitleBarButtonsTileResume], 22, this);

    if (closeButton != nullptr)
        addAndMakeVisible (*closeButton);

    presetComboBox.addItem (XLabelText::XgetText (316), C_placeholderItemID);
    presetComboBox.setSelectedId (C_placeholderItemID, juce::dontSendNotification);
    presetComboBox.addListener (this);
    addAndMakeVisible (presetComboBox);

    modeLabel.setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, XLookAndFeel::C_fontSizeTitle)));
    modeLabel.setJustificationType (juce::Justification::centred);
    modeLabel.setText (XLabelText::XgetText (312), juce::dontSendNotification);
    modeLabel.setColour (juce::Label::backgroundColourId, juce::Colours::darkgrey);
    modeLabel.setColour (juce::Label::textColourId, juce::Colours::darkgrey);
    addAndMakeVisible (modeLabel);

    modeButton.addListener (this);

    // Without a usable network interface there is nothing to go online with.
    if (! XSystemSetting::C_Singleton.noNetworkInterface)
        addAndMakeVisible (modeButton);
}

XProjectTitleBar::~XProjectTitleBar()
{
    presetComboBox.removeListener (this);
    modeButton.removeListener (this);

    for (auto* button : { closeButton.get(), saveButton.get(), muteButton.get(), unmuteButton.get(),
                          tileButton.get(), tileResumeButton.get() })
        if (button != nullptr)
            button->removeListener (this);
}

juce::ImageButton* XProjectTitleBar::XgetMemberButton (int id) const noexcept
{
    switch (id)
    {
        case QueltaTitleBarButtonsClose:      return closeButton.get();
        case QueltaTitleBarButtonsSave:       return saveButton.get();
        case QueltaTitleBarButtonsTile:       return tileButton.get();
        case QueltaTitleBarButtonsTileResume: return tileResumeButton.get();
        case QueltaTitleBarButtonsMute:       return muteButton.get();
        case QueltaTitleBarButtonsUnmute:     return unmuteButton.get();
        default:                              return nullptr;
    }
}

bool XProjectTitleBar::XisButtonShown (int id) const noexcept
{
    auto* button = XgetMemberButton (id);
    return button != nullptr && button->getParentComponent() == this;
}

void XProjectTitleBar::xsetMemberShown (juce::ImageButton* button, bool shown)
{
    if (button == nullptr)
        return;

    if (shown)
        addAndMakeVisible (*button);
    else
        removeChildComponent (button);

    resized();
}

void XProjectTitleBar::xupdateCaptionTooltip()
{
    presetComboBox.setTooltip (XgetPresetCaptionLayout().box.isEmpty() ? XgetPresetCaption().trimCharactersAtEnd (" :")
                                                                        : juce::String());
    repaint();
}

void XProjectTitleBar::XshowButton (QueltaTitleBarButtons id)
{
    switch (id)
    {
        case QueltaTitleBarButtonsSave:
            xsetMemberShown (saveButton.get(), true);
            break;
        case QueltaTitleBarButtonsTile:
            xsetMemberShown (tileResumeButton.get(), false);
            xsetMemberShown (tileButton.get(), true);
            break;
        case QueltaTitleBarButtonsTileResume:
            xsetMemberShown (tileButton.get(), false);
            xsetMemberShown (tileResumeButton.get(), true);
            break;
        case QueltaTitleBarButtonsMute:
            xsetMemberShown (unmuteButton.get(), false);
            xsetMemberShown (muteButton.get(), true);
            break;
        case QueltaTitleBarButtonsUnmute:
            xsetMemberShown (muteButton.get(), false);
            xsetMemberShown (unmuteButton.get(), true);
            break;
        default:
            break;
    }

    resized();
}

void XProjectTitleBar::XhideButton (QueltaTitleBarButtons id)
{
    switch (id)
    {
        case QueltaTitleBarButtonsSave:
        case QueltaTitleBarButtonsTile:
        case QueltaTitleBarButtonsTileResume:
        case QueltaTitleBarButtonsMute:
        case QueltaTitleBarButtonsUnmute:
            xsetMemberShown (XgetMemberButton (id), false);
            break;
        default:
            break;
    }

    resized();
}

void XProjectTitleBar::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    int id = -1;

    if (button == &modeButton)
        id = QueltaTitleBarButtonsMode;
    else
        for (int candidate : { 0, 1, 4, 5, 6, 7 })
            if (XgetMemberButton (candidate) == button)
                id = candidate;

    if (id < 0)
    {
        XTitleBar::buttonClicked (button);
        return;
    }

    xcallListeners ([id] (XTitleBarListener& l) { l.XtitleButtonActionHandler (id); });
}

void XProjectTitleBar::comboBoxChanged (juce::ComboBox* box)
{
    if (box == nullptr)
        return;

    const auto itemID = box->getSelectedId();

    if (itemID == (int) presetIndex + 1)
        return;

    presetIndex = (unsigned short) (itemID - 1);
    xupdateCaptionTooltip();
    xcallListeners ([itemID] (XTitleBarListener& l) { l.XtitleComboBoxActionHandler (itemID); });
}

void XProjectTitleBar::XsetOnlineState (bool isOnline)
{
    online = isOnline;

    modeButton.setColour (juce::TextButton::buttonColourId, online ? juce::Colours::lightblue : juce::Colours::red);

    const auto& text = XLabelText::XgetText (online ? 175 : 174);

    if (modeButton.getButtonText() != text)
        modeButton.setButtonText (text);

    modeButton.setTooltip (XTooltips::XgetText (online ? 12 : 11));
    modeLabel.setText (XLabelText::XgetText (online ? 313 : 312), juce::dontSendNotification);
    modeLabel.setColour (juce::Label::backgroundColourId, online ? juce::Colours::red : juce::Colours::darkgrey);
    modeLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    repaint();
}

void XProjectTitleBar::XsetPresetItems (const juce::String* const* names, unsigned short activePreset)
{
    // Filling shows the stored choice; it must not come back as a choice of the user's (an
    // asynchronous notification would arrive after the listener is back).
    presetComboBox.removeListener (this);
    presetComboBox.clear (juce::dontSendNotification);

    bool anyName = false;

    if (names != nullptr)
        for (int i = 0; i < C_numPresets && ! anyName; ++i)
            anyName = names[i] != nullptr && names[i]->isNotEmpty();

    if (! anyName)
    {
        presetComboBox.addItem (XLabelText::XgetText (316), C_placeholderItemID);
        presetComboBox.setSelectedId (C_placeholderItemID, juce::dontSendNotification);
        presetIndex = C_noPresetDefined;
        xupdateCaptionTooltip();
    }
    else
    {
        presetComboBox.addItem (XLabelText::XgetText (317), C_placeholderItemID);

        for (int i = 0; i < C_numPresets; ++i)
            if (names[i] != nullptr && names[i]->isNotEmpty())
                presetComboBox.addItem ("(" + juce::String (i + 1) + ") - " + *names[i], i + 1);

        presetComboBox.setSelectedId ((int) activePreset + 1, juce::dontSendNotification);
        presetIndex = activePreset;
        xupdateCaptionTooltip();
    }

    presetComboBox.addListener (this);
}

juce::String XProjectTitleBar::XgetPresetCaption() const
{
    return XLabelText::XgetText (presetIndex == C_noActivePreset ? 315 : 314);
}

int XProjectTitleBar::xcaptionLeft() const
{
    // Right of the mode button, and of a mute button when one is shown.
    auto left = modeButton.getRight() + 5;

    for (auto* button : { muteButton.get(), unmuteButton.get() })
        if (button != nullptr && button->getParentComponent() == this)
            left += 25;

    return left;
}

XProjectTitleBar::XCaptionLayout XProjectTitleBar::XgetPresetCaptionLayout() const
{
    const auto h = getHeight();
    const auto right = presetComboBox.getX() - 10;
    XCaptionLayout layout { { xcaptionLeft(), (h - 20) / 2, juce::jmax (0, right - xcaptionLeft()), 20 },
                            juce::Font (XLookAndFeel::C_fontSizeLarge) };

    const auto needed = layout.font.getStringWidthFloat (XgetPresetCaption()) + 1.0f;

    if (needed > (float) layout.box.getWidth() && layout.box.getWidth() > 0)
        layout.font.setHeight (juce::jmax (C_smallestCaptionFont, layout.font.getHeight() * (float) layout.box.getWidth() / needed));

    // Too narrow even in the smallest font: the caption is not drawn cut; the combo box's tooltip
    // says it instead.
    if (layout.font.getStringWidthFloat (XgetPresetCaption()) > (float) layout.box.getWidth())
        layout.box.setWidth (0);

    return layout;
}

void XProjectTitleBar::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto s = (int) (w * 0.18);

    g.fillAll (backgroundColour);

    g.setColour (online ? juce::Colours::pink : juce::Colours::white);
    g.fillRoundedRectangle (juce::Rectangle<int> (s, 3, w - 2 * s, h - 7).toFloat(), 10.0f);

    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.setColour (juce::Colours::grey);
    g.drawText (XLabelText::XgetText (298), s + 10, 2, 50, 25, juce::Justification::centredRight, true);

    auto shownTitle = title;

    if (XSystemSetting::C_Singleton.SUPER_USER)
        shownTitle << " (Super User Mode)";

    g.setColour (juce::Colours::darkgrey);
    g.drawText (shownTitle, s + 60, 2, juce::jmax (50, (w - s - 130) / 2) - 50, 25, juce::Justification::centredLeft, true);

    const auto caption = XgetPresetCaptionLayout();

    if (! caption.box.isEmpty())
    {
        g.setFont (caption.font);
        g.drawText (XgetPresetCaption(), caption.box, juce::Justification::centredRight, false);
        g.setFont (XLookAndFeel::C_fontSizeLarge);
    }

    if (sliderShown)
        g.drawText (XLabelText::XgetText (346), w - juce::jmin (s, 175), 13, s >= 176 ? 100 : juce::jmax (s, 75) - 75, 15,
                    juce::Justification::centred, true);
}

void XProjectTitleBar::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto s = (int) (w * 0.18);

    if (closeButton != nullptr)
        closeButton->setBounds (w - 17, 2, 15, 15);

    auto x = w - 19;

    for (auto* button : { saveButton.get(), tileButton.get(), tileResumeButton.get() })
    {
        if (button != nullptr && button->getParentComponent() == this && button->isVisible())
        {
            x -= 25;
            button->setBounds (x, 2, 25, 25);
        }
    }

    // Centred, as wide as the longer of its two texts needs (at least 120); the mute buttons after it.
    const auto modeWidth = XLookAndFeel::XtextButtonWidth (modeButton, { XLabelText::XgetText (174), XLabelText::XgetText (175) }, 20, 120);

    for (auto* button : { muteButton.get(), unmuteButton.get() })
        if (button != nullptr)
            button->setBounds ((w + modeWidth) / 2 + 5, 5, 20, 20);

    modeButton.setBounds ((w - modeWidth) / 2, (h - 20) / 2, modeWidth, 20);
    presetComboBox.setBounds (w - s - 10 - C_presetBoxWidth, (h - 20) / 2, C_presetBoxWidth, 20);
    modeLabel.setBounds (10, 5, s - 20, h - 10);

    if (zoomSlider != nullptr && sliderShown)
    {
        if (s >= 176)
            zoomSlider->setBounds (w - 175, 5, 100, 10);
        else
            zoomSlider->setBounds (w - s, 5, s - 75, 10);
    }

    xupdateCaptionTooltip();
}
