#include "gui/dsp/XGUIDSPPhysicalIOCardComponent.h"

#include "foundation/text/XTooltips.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"

namespace
{
    /** Tooltip of each card kind, in QueltaPhysicalIOCardKind order (0: none). */
    constexpr int C_kindTooltips[] = { 180, 183, 182, 182, 0, 181, 202, 203, 179 };

    const XPhysicalIOCardKindTable::Row* xkindOf (const XDSPPhysicalIOCardComponent& card)
    {
        return card.XgetCardKindRow();
    }
}

XGUIDSPPhysicalIOCardComponent::XGUIDSPPhysicalIOCardComponent (XComponent* modelToShow)
    : XGUIDSPModuleComponent (modelToShow)
{
    auto* card = XgetCardModel();

    if (card == nullptr)
        return;

    titleFontHeight = 50.0f;
    title.setText (XgetTitle (*card, titleFontHeight), juce::dontSendNotification);
    title.setFont (juce::Font (titleFontHeight));
    title.setBorderSize (juce::BorderSize<int> (0));
    title.setInterceptsMouseClicks (false, false);

    // The title keeps to the half of the block its port labels leave free: the block is at
    // least wide enough for it at the small font.
    const auto smallest = std::ceil (juce::Font (XLookAndFeel::C_fontSizeSmall).getStringWidthFloat (title.getText()));
    baseMinimumWidth = juce::jmax (baseMinimumWidth, ((int) smallest + C_titleInset + C_titleGap) * 2 / 10 * 10 + 10);
    title.setJustificationType (juce::Justification::centred);
    title.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (title);

    if (const auto* row = xkindOf (*card))
        if (juce::isPositiveAndBelow ((int) row->kind, (int) std::size (C_kindTooltips)) && C_kindTooltips[(int) row->kind] != 0)
            setTooltip (XTooltips::XgetText (C_kindTooltips[(int) row->kind]));
}

XGUIDSPPhysicalIOCardComponent::~XGUIDSPPhysicalIOCardComponent()
{
    removeChildComponent (&title);
}

XDSPPhysicalIOCardComponent* XGUIDSPPhysicalIOCardComponent::XgetCardModel() const noexcept
{
    return dynamic_cast<XDSPPhysicalIOCardComponent*> (model);
}

juce::String XGUIDSPPhysicalIOCardComponent::XgetTitle (const XDSPPhysicalIOCardComponent& card, float& fontHeight)
{
    fontHeight = 30.0f;

    if (card.nameOverride.isNotEmpty())
        return card.nameOverride;

    switch (card.slotNumber)
    {
        case 31: return "Dante";
        case 32: return "Action Trigger";
        case 33: fontHeight = 20.0f; return "Network Logic";
        case 34: fontHeight = 20.0f; return "Network Voltage";
        default: fontHeight = 50.0f; return "S" + juce::String (card.slotNumber);
    }
}

juce::Colour XGUIDSPPhysicalIOCardComponent::XgetCardColour (const XComponent* modelToPaint)
{
    auto* card = dynamic_cast<const XDSPPhysicalIOCardComponent*> (modelToPaint);

    if (card == nullptr)
        return dynamic_cast<const XDSPCompilableComponent*> (modelToPaint) != nullptr ? XGUIConstant::C_dspModuleDanteCardColour
                                                                                     : XGUIConstant::C_dspModulePhysicalIOCardColour;

    if (card->slotNumber == 32)
        return XGUIConstant::C_dspModuleActionTriggerCardColour;

    const auto* row = xkindOf (*card);

    if (row == nullptr)
        return XGUIConstant::C_dspModulePhysicalIOCardColour;

    switch (row->kind)
    {
        case QueltaPhysicalIOCardKindAudio:
            switch (card->audioInterfaceKind)
            {
                case XDSPPhysicalIOCardComponent::QueltaAudioInterfaceAnalog:
                    return card->isInputCard ? XGUIConstant::C_dspModuleAnalogInputCardColour : XGUIConstant::C_dspModuleAnalogOutputCardColour;
                case XDSPPhysicalIOCardComponent::QueltaAudioInterfaceAESEBU: return XGUIConstant::C_dspModuleAesEbuICardColour;
                case XDSPPhysicalIOCardComponent::QueltaAudioInterfaceUSB:    return XGUIConstant::C_dspModuleUSBCardColour;
                default:                                                     return XGUIConstant::C_dspModuleAnalogInputCardColour;
            }

        case QueltaPhysicalIOCardKindLogic:
        case QueltaPhysicalIOCardKindControl:
            return card->isInputCard ? XGUIConstant::C_dspModuleLogicInputCardColour : XGUIConstant::C_dspModuleLogicOutputCardColour;
        case QueltaPhysicalIOCardKindRelay:          return XGUIConstant::C_dspModuleLogicOutputCardColour;
        case QueltaPhysicalIOCardKindSerial:         return XGUIConstant::C_dspModuleSerialCardColour;
        case QueltaPhysicalIOCardKindNetworkAudio:
        case QueltaPhysicalIOCardKindNetworkLogic:
        case QueltaPhysicalIOCardKindNetworkControl: return XGUIConstant::C_dspModuleDanteCardColour;
        case QueltaPhysicalIOCardKindTriggerAction:
        default:                                     return XGUIConstant::C_dspModulePhysicalIOCardColour;
    }
}

void XGUIDSPPhysicalIOCardComponent::XobjectInitialize()
{
    XGUIDSPModuleComponent::XobjectInitialize();
    fixedColour = true;
}

void XGUIDSPPhysicalIOCardComponent::XobtainDataFromModel()
{
    // The module block's refresh, which caches the device's DSP type.
    XGUIDSPModuleComponent::XobtainDataFromModel();
}

void XGUIDSPPhysicalIOCardComponent::paint (juce::Graphics& g)
{
    baseColour = XgetCardColour (model);
    XGUIDSPModuleComponent::paint (g);
}

void XGUIDSPPhysicalIOCardComponent::resized()
{
    XGUIDSPModuleComponent::resized();

    if (XgetCardModel() != nullptr)
        title.setBounds (XgetTitleBounds());

    // The largest type up to the card's own that keeps the whole title in its half.
    const auto width = (float) title.getWidth();
    auto height = titleFontHeight;

    while (height > XLookAndFeel::C_fontSizeSmall && juce::Font (height).getStringWidthFloat (title.getText()) > width)
        height = juce::jmax (XLookAndFeel::C_fontSizeSmall, height - 0.5f);

    title.setFont (juce::Font (height));
}

juce::Rectangle<int> XGUIDSPPhysicalIOCardComponent::XgetTitleBounds() const
{
    // An input card's labels are those of its outputs on the right, an output card's those of
    // its inputs on the left.
    const auto labelsOnLeft = inputSide == 3 && inputCount > 0 && outputCount == 0;
    const auto W = getWidth();
    const auto H = getHeight();
    const auto half = W / 2;

    if (labelsOnLeft)
        return { half + C_titleGap, 20, juce::jmax (0, W - half - C_titleGap - C_titleInset), juce::jmax (0, H - 25) };

    return { C_titleInset, 20, juce::jmax (0, half - C_titleInset - C_titleGap), juce::jmax (0, H - 25) };
}
