#pragma once

#include "gui/dsp/XGUIDSPModuleComponent.h"

class XDSPPhysicalIOCardComponent;

/**
    The block of one physical IO card of a DSP schematic (option, Dante, network and action
    trigger cards): a DSP module block titled in large type with the card's name override or
    its slot ("S3", "Dante", ...), coloured by card kind and direction, that the user can
    neither delete nor copy. Its points are the card's physical channels.

    Message thread only.

    @see XGUIDSPModuleComponent, XGUIDSPPhysicalIO
*/
class XGUIDSPPhysicalIOCardComponent : public XGUIDSPModuleComponent
{
public:
    explicit XGUIDSPPhysicalIOCardComponent (XComponent* model);
    ~XGUIDSPPhysicalIOCardComponent() override;

    void XobjectInitialize() override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool XallowDelete() override    { return false; }
    bool XallowCopy() override      { return false; }

    /** The title and its type height for a card. */
    static juce::String XgetTitle (const XDSPPhysicalIOCardComponent& card, float& fontHeight);

    /** The body colour of a card (none: the plain card colour). */
    static juce::Colour XgetCardColour (const XComponent* model);

    XDSPPhysicalIOCardComponent* XgetCardModel() const noexcept;

    /** Where the title is drawn: the half of the block its port labels leave free, below the
        name bar. */
    juce::Rectangle<int> XgetTitleBounds() const;

    juce::Label title;

    /** The card's own title type height (before it is fitted to its half). */
    float titleFontHeight = 50.0f;

    static constexpr int C_titleInset = 5;
    static constexpr int C_titleGap = 3;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDSPPhysicalIOCardComponent)
};
