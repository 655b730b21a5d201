#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"

/**
    A combo box that can show a long text whole (long card names, translations longer than
    their English): given a line height, it wraps its text onto further lines when it is made
    taller, and tells the height it needs for that. Where none is set, its tooltip is the shown
    text when that text is still cut for want of room. Message thread only.
*/
class XFittingComboBox : public juce::ComboBox
{
public:
    juce::String getTooltip() override;

    /** Makes the box draw its text in lines of the given height (font, arrow and popup rows
        stay those of a box that high); 0 draws one line as high as the box. */
    void XsetLineHeight (int lineHeight);

    /** The height at which the box, at the given width, shows its current text on as few lines
        as hold it, at most maxLines: its line height when the text fits one line (or when it
        has no line height), one font height more for each further line. */
    int XheightToShowText (int width, int maxLines);

    /** True when the shown text fits the box as drawn. */
    bool XshownTextFits();
};

/**
    The combo box editors: item index 0 is the disabled placeholder "<-->" that stands for a
    mixed value, item index k (k >= 1) stands for option k - 1. Choosing the placeholder or the
    item already selected reports nothing.

    Message thread only.

    @see XStringComboBox, XNumberComboBox, XBooleanComboBox, XColorComboBox
*/
class XBaseComboBox : public XPropertyInputBox,
                      public juce::ComboBox::Listener
{
public:
    XBaseComboBox();
    ~XBaseComboBox() override;

    void XsetEnable (bool enabled) override;
    juce::Component* XgetPropertyUI() override { return &comboBox; }
    void XsetMultipleDataValue() override;

    /** The row height wraps a long choice onto up to C_maxTextLines lines. */
    int XheightAtWidth (int width, int rowHeight) override;

    static constexpr int C_maxTextLines = 4;

    /** Replaces the options unless texts and IDs are equal to the stored ones position by
        position; a change leaves the box showing no item until a value is shown. */
    void XsetOptions (const juce::StringArray& texts, const juce::Array<int>& ids);

    void comboBoxChanged (juce::ComboBox*) override;

    /** The item ID of the placeholder, 0x80000001. */
    static constexpr int C_placeholderID = -2147483647;

    XFittingComboBox comboBox;
    int lastItemIndex = 0;
    juce::StringArray optionTexts;
    juce::Array<int> optionIDs;

protected:
    virtual void xacceptInput (juce::ComboBox& box) = 0;

    /** Selects item index (asynchronous notification) unless it is already the last index. */
    void xselectItemIndex (int index);

    /** The option text of item index k, or null outside 1 to the number of texts. */
    const juce::String* xoptionTextOfItem (int k) const noexcept;

    /** Commits and reports the chosen option text when it differs from committed (or the box
        is mixed); the placeholder and no item are not choices. */
    void xacceptOptionText (juce::String& committed);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseComboBox)
};
