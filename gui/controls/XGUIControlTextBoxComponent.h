#pragma once

#include "foundation/widgets/text/XClickableLabel.h"
#include "gui/controls/XGUIControlComponent.h"

class XControlTextBoxComponent;

/**
    The view of a text box control: the control's value as one line of centred text. In control
    mode a double-click opens an inline editor; the edited text goes to the model unconverted,
    and the label then shows what the model holds, so a refused text reverts.

    Message thread only.

    @see XControlTextBoxComponent
*/
class XGUIControlTextBoxComponent : public XGUIControlComponent,
                                    public juce::Label::Listener,
                                    public XClickableLabelListener
{
public:
    explicit XGUIControlTextBoxComponent (XComponent* model);
    ~XGUIControlTextBoxComponent() override;

    void XobjectInitialize() override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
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

    XControlTextBoxComponent* XgetTextBoxModel() const noexcept;

    XClickableLabel label;

private:
    void xstyleLabel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlTextBoxComponent)
};
