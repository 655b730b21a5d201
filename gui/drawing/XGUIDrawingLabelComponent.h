#pragma once

#include "foundation/widgets/text/XClickableLabel.h"
#include "gui/drawing/XGUIDrawingInactiveComponent.h"

/**
    The view of a text label drawing item: the model's label text centred in its colours and
    font size. A double-click in edit mode opens a multi-line editor on the item; every change
    typed there goes straight into the model's label text.

    Message thread only.
*/
class XGUIDrawingLabelComponent : public XGUIDrawingInactiveComponent,
                                  public juce::Label::Listener
{
public:
    explicit XGUIDrawingLabelComponent (XComponent* model);
    ~XGUIDrawingLabelComponent() override;

    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void xeditMouseDoubleClick (const juce::MouseEvent& event) override;

    void labelTextChanged (juce::Label* label) override;
    void editorHidden (juce::Label* label, juce::TextEditor& editor) override;

    XClickableLabel& XgetTextLabel() noexcept   { return textLabel; }

    static constexpr float C_minimumFontHeight = 0.1f;
    static constexpr float C_maximumFontHeight = 10000.0f;

private:
    XClickableLabel textLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingLabelComponent)
};
