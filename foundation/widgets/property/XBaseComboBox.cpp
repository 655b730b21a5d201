#include "foundation/widgets/property/XBaseComboBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"

//==============================================================================
bool XFittingComboBox::XshownTextFits()
{
    const auto text = getText();

    if (text.isEmpty())
        return true;

    // The box draws its text in its own label, laid out by the look-and-feel.
    for (auto* child : getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            const auto area = label->getBorderSize().subtractedFrom (label->getLocalBounds());
            const auto maxLines = XLookAndFeel::XgetComboLineHeight (*this) > 0 ? XBaseComboBox::C_maxTextLines : 1;
            return XLookAndFeel::XtextFits (text, label->getFont(), (float) area.getWidth(), (float) area.getHeight(), maxLines);
        }
    }

    return true;
}

void XFittingComboBox::XsetLineHeight (int lineHeight)
{
    if (lineHeight == XLookAndFeel::XgetComboLineHeight (*this))
        return;

    getProperties().set (XLookAndFeel::C_comboLineHeightProperty, juce::jmax (0, lineHeight));
    resized();
    repaint();
}

int XFittingComboBox::XheightToShowText (int width, int maxLines)
{
    const auto lineHeight = XLookAndFeel::XgetComboLineHeight (*this);

    if (lineHeight <= 0)
        return getHeight();

    // The text area as XLookAndFeel::positionComboBoxText lays it out, less the label's border.
    juce::BorderSize<int> border;

    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            border = label->getBorderSize();

    const auto font = getLookAndFeel().getComboBoxFont (*this);
    const auto textWidth = (float) (width + 3 - lineHeight - border.getLeftAndRight());
    const auto lines = juce::jlimit (1, juce::jmax (1, maxLines), XLookAndFeel::XwrapText (getText(), font, textWidth).size());
    return lineHeight + (lines - 1) * (int) std::ceil (font.getHeight());
}

juce::String XFittingComboBox::getTooltip()
{
    const auto own = juce::ComboBox::getTooltip();

    if (own.isNotEmpty() || XshownTextFits())
        return own;

    return getText();
}

//==============================================================================

XBaseComboBox::XBaseComboBox()
{
    comboBox.addListener (this);
}

XBaseComboBox::~XBaseComboBox()
{
    comboBox.removeListener (this);
}

void XBaseComboBox::XsetEnable (bool enabled)
{
    comboBox.setEnabled (enabled);
    comboBox.setColour (juce::ComboBox::backgroundColourId, XgetBackgroundColour (enabled));
}

void XBaseComboBox::XsetMultipleDataValue()
{
    lastItemIndex = 0;
    comboBox.setSelectedItemIndex (0, juce::sendNotificationAsync);
}

int XBaseComboBox::XheightAtWidth (int width, int rowHeight)
{
    comboBox.XsetLineHeight (rowHeight);
    return comboBox.XheightToShowText (width, C_maxTextLines);
}

void XBaseComboBox::XsetOptions (const juce::StringArray& texts, const juce::Array<int>& ids)
{
    if (texts == optionTexts && ids == optionIDs)
        return;

    comboBox.clear (juce::dontSendNotification);
    optionTexts = texts;
    optionIDs = ids;

    comboBox.addItem (C_mixedText, C_placeholderID);

    for (int i = 0; i < optionTexts.size(); ++i)
        comboBox.addItem (optionTexts[i], i < optionIDs.size() ? optionIDs[i] : 0);

    comboBox.setItemEnabled (C_placeholderID, false);
    comboBox.setSelectedId (0, juce::sendNotificationAsync);
    lastItemIndex = 0;
}

void XBaseComboBox::comboBoxChanged (juce::ComboBox*)
{
    const auto index = comboBox.getSelectedItemIndex();

    // No item (a cleared selection) is as little a choice as the placeholder.
    if (index <= 0 || index == lastItemIndex)
        return;

    lastItemIndex = index;
    xacceptInput (comboBox);
}

void XBaseComboBox::xselectItemIndex (int index)
{
    if (lastItemIndex == index)
        return;

    lastItemIndex = index;
    comboBox.setSelectedItemIndex (index, juce::sendNotificationAsync);
}

const juce::String* XBaseComboBox::xoptionTextOfItem (int k) const noexcept
{
    return k >= 1 && k <= optionTexts.size() ? &optionTexts.getReference (k - 1) : nullptr;
}

void XBaseComboBox::xacceptOptionText (juce::String& committed)
{
    const auto* text = xoptionTextOfItem (comboBox.getSelectedItemIndex());

    if (text == nullptr || *text == C_mixedText)
        return;

    if (*text != committed || XisMixed())
    {
        committed = *text;
        xreportValue (committed);
    }
}
