#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"

/**
    A list property: up to 32 rows, each a grey box with the row's text and a "Delete" button; a
    click reports the row index as int. With keepLastRow set the last remaining row cannot be
    deleted. The row values belong to the owner and must outlive every paint.

    Message thread only.
*/
class XBaseActionList : public XPropertyInputBox,
                        public juce::Component,
                        public juce::Button::Listener
{
public:
    XBaseActionList();
    ~XBaseActionList() override;

    void XsetEnable (bool enabled) override;
    juce::Component* XgetPropertyUI() override { return this; }
    void XsetMultipleDataValue() override;

    /** Shows the owner's rows (null: none). */
    void XshowValue (const juce::Array<juce::var>* values);

    /** The height the owner reserves for the list: 35 per row and 18 more. */
    int XgetRowsHeight() const noexcept { return rowCount * 35 + 18; }

    juce::TextButton* XgetDeleteButton (int index) const noexcept { return deleteButtons[index]; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    static constexpr int C_maxRows = 32;
    static const juce::Colour C_deleteColour;

    const juce::Array<juce::var>* rowValues = nullptr;
    int rowCount = 0;
    bool keepLastRow = false;

private:
    int xshownRows() const noexcept { return juce::jmin (rowCount, C_maxRows); }
    void xsetButtonEnabled (juce::TextButton& button, bool enabled);

    juce::OwnedArray<juce::TextButton> deleteButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseActionList)
};
