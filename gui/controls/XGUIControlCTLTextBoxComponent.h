#pragma once

#include "foundation/widgets/text/XClickableLabel.h"
#include "gui/controls/XGUIControlComponent.h"

class XControlCTLTextBoxComponent;

/**
    The view of a control-logic text box: one parameter of a control-logic block as one line of
    text, by the control's text data type (text, integer, number, percentage, byte stream, IPv4
    address). Typed text is checked and converted before it reaches the model; text the model
    does not take reverts to the model's value. Byte streams show as hex or as ASCII, switched
    by the "Hex"/"ASCII" button where the hex conversion mode offers it.

    Message thread only.

    @see XControlCTLTextBoxComponent, XGUIControlTextBoxComponent
*/
class XGUIControlCTLTextBoxComponent : public XGUIControlComponent,
                                       public juce::Label::Listener,
                                       public juce::Button::Listener,
                                       public XClickableLabelListener
{
public:
    explicit XGUIControlCTLTextBoxComponent (XComponent* model);
    ~XGUIControlCTLTextBoxComponent() override;

    void XobjectInitialize() override;
    void XinstantiateGUIChildObject() override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void XcontrolComponentValueChangedHandler (XBaseObject* control) override;
    void XclickableLabelMouseUp (const juce::MouseEvent& event) override;
    void XclickableLabelMouseDown (const juce::MouseEvent& event) override;
    void labelTextChanged (juce::Label* label) override;
    void editorShown (juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden (juce::Label*, juce::TextEditor&) override {}
    void buttonClicked (juce::Button* button) override;

    XControlCTLTextBoxComponent* XgetCTLTextBoxModel() const noexcept;

    /** The label's text for the model's current value (it may switch the display mode). */
    juce::String XdisplayText();

    /** Checks, converts and hands a typed text to the model; the label then shows the model's
        value again. */
    void XcommitText (const juce::String& text);

    enum QueltaTextDataType { textType = 0, integerType, numberType, percentageType, byteStreamType, ipAddressType };

    bool hexDisplay = true;
    XClickableLabel label;
    juce::TextButton hexButton;

private:
    bool xtooLong (const juce::String& text) const;
    static bool xreadsAsNumber (const juce::String& text, bool allowFraction);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlCTLTextBoxComponent)
};
