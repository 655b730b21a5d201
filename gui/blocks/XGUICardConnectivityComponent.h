#pragma once

#include "gui/blocks/XGUIConnectivityComponent.h"

class XCardConnectivityComponent;

/**
    The block of a device whose points come from option cards in numbered slots: on top of the
    connectivity block it marks each run of points of one card with a small "S<slot>" label
    (the slot and card named in its tooltip) and separator lines between the runs, and it lets
    the model validate a change of a slot's card before the change is applied.

    The labels are rebuilt when the block is placed on a canvas and whenever a model change
    rebuilds the point views; they are owned here.

    Message thread only.

    @see XGUIConnectivityComponent, XCardConnectivityComponent
*/
class XGUICardConnectivityComponent : public XGUIConnectivityComponent
{
public:
    explicit XGUICardConnectivityComponent (XComponent* model);

    /** Deletes the slot labels. */
    ~XGUICardConnectivityComponent() override;

    //==============================================================================
    /** The connectivity initialisation with black point labels. */
    void XobjectInitialize() override;

    /** A slot property (114 to 137) is checked by the model first; a refused card shows the
        model's reason and keeps the slot. Anything else goes straight to the model. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    void XinstantiateGUIChildObject() override;
    void XunInstantiateGUIChildObject() override;

    /** The labels hide with the point views during a gesture. */
    void XstartMoveResize() override;
    void XendMoveResize() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool xreConstructIOPoints (QueltaIOBehavior behaviour, int count, juce::Array<XGUIIO*>& views,
                               bool& changed) override;

    //==============================================================================
    /** Rebuilds the slot labels from the model's points (none without option cards). */
    void xreConstructSlotLabels();

    /** Takes every slot label off the block and deletes it. */
    void xclearIOCardSlotLabels();

    /** The model as a card-connectivity component, or null. */
    XCardConnectivityComponent* XgetCardModel() const noexcept;

    /** The text a slot label's tooltip gives after "Option Card Slot <s>: ". */
    static juce::String XgetSlotCardName (const XCardConnectivityComponent& model, int slot);

    juce::OwnedArray<juce::Label> inputSlotLabels;
    juce::OwnedArray<juce::Label> outputSlotLabels;

    static constexpr int C_firstSlotPropertyID = 114;
    static constexpr int C_lastSlotPropertyID = 137;
    static constexpr int C_slotLabelWidth = 28;

private:
    void xbuildLabels (bool inputs, int labelX);
    void xforEachSlotLabel (const std::function<void (juce::Label&)>& action);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUICardConnectivityComponent)
};
