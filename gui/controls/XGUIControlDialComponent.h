#pragma once

#include "foundation/widgets/text/XClickableLabel.h"
#include "gui/controls/XControlComboBox.h"
#include "gui/controls/XControlSliderThumb.h"
#include "gui/controls/XControlWidgetMaths.h"
#include "gui/controls/XGUIControlComponent.h"

#include <climits>

class XControlDialComponent;

/**
    The view of a dial control in one of twelve looks chosen by the model's dial type: 1 knob,
    2 vertical fader, 3 horizontal fader, 4 value text with a level bar, 5 up/down stepper,
    6 stepper with 1x/5x/10x steps, 7 drop-down selector, 8 value text under an invisible drag
    strip, 9 to 11 the faders and knob in the model's knob and rail colours, 12 a radio-style
    button. Any other type draws only the base.

    Presses, drags, typed numbers and selector choices become raw UI values handed to the
    model's XupdateNetworkDSPValue, which snaps, converts and sends them. Values coming back
    from the device move the thumb and rewrite the text, repainting only the strip between the
    old and the new thumb position (faders), the track (knobs, bar, strip) or nothing
    (steppers, selector).

    With an empty range or a track without room, presses and drags send nothing.

    Message thread only.

    @see XControlDialComponent, XControlSliderThumb
*/
class XGUIControlDialComponent : public XGUIControlComponent,
                                 public juce::Label::Listener,
                                 public juce::ComboBox::Listener,
                                 public XClickableLabelListener
{
public:
    explicit XGUIControlDialComponent (XComponent* model);
    ~XGUIControlDialComponent() override;

    void XobjectInitialize() override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    void XperformThumbAction (QueltaThumbType type, QueltaThumbAction action, double dx, double dy, int modifier) override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void xcontrolMouseDown (const juce::MouseEvent& event) override;
    void xcontrolMouseUp (const juce::MouseEvent& event) override;
    void XcontrolComponentValueChangedHandler (XBaseObject* control) override;
    void xregenerateControlThumb() override;

    void XclickableLabelMouseUp (const juce::MouseEvent& event) override;
    void XclickableLabelMouseDown (const juce::MouseEvent& event) override;
    void labelTextChanged (juce::Label* label) override;
    void editorShown (juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden (juce::Label* label, juce::TextEditor& editor) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    /** The model as a dial, or null. */
    XControlDialComponent* XgetDialModel() const noexcept;

    /** The model's value held to the range. */
    int XgetClampedValue() const;

    //==============================================================================
    int dialType = 0;
    bool pressed = false;
    juce::String maxText, minText, optionText;
    bool noTextInput = false;
    int stepMultiplier = 1;
    juce::StringArray options;
    int lastPosition = INT_MAX;
    XControlWidgetMaths::XThumbGeometry geometry;
    int dragOriginX = 0, dragOriginY = 0;
    juce::Colour knobColour = juce::Colours::darkgrey;
    juce::Colour railColour = juce::Colours::white;

    std::unique_ptr<XClickableLabel> valueLabel;
    std::unique_ptr<XControlSliderThumb> mainThumb;
    std::unique_ptr<XControlComboBox> selector;
    std::unique_ptr<XControlSliderThumb> upButton, downButton, step1xButton, step5xButton, step10xButton;
    std::unique_ptr<XControlSliderThumb> stripThumb;

    /** What the last value change asked to repaint (empty: nothing). */
    juce::Rectangle<int> lastRepaintArea;

    /** The id of the selector's "Too many items" entry. */
    static constexpr int C_tooManyItemsID = -99999999;

private:
    void xdeleteChildren();
    void xreadColours();
    void xsend (int value);
    void xrefreshValueText (int v);
    void xplaceThumb (int v);
    void xsyncSelector (int v);
    void xrepaintArea (juce::Rectangle<int> area);
    void xapplyLabelEditing();
    void xlayoutThumb (XControlSliderThumb* thumb, juce::Rectangle<int> bounds);
    std::unique_ptr<XControlSliderThumb> xmakeThumb (QueltaThumbType type);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlDialComponent)
};
