#include "gui/blocks/XGUICardConnectivityComponent.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/io/XGUIIO.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XIOBoardDefinition.h"

namespace
{
    const juce::Colour C_slotColour = juce::Colours::blue.withAlpha ((juce::uint8) 0x4c);
}

XGUICardConnectivityComponent::XGUICardConnectivityComponent (XComponent* modelToShow)
    : XGUIConnectivityComponent (modelToShow)
{
}

XGUICardConnectivityComponent::~XGUICardConnectivityComponent()
{
    xclearIOCardSlotLabels();
}

XCardConnectivityComponent* XGUICardConnectivityComponent::XgetCardModel() const noexcept
{
    return dynamic_cast<XCardConnectivityComponent*> (model);
}

//==============================================================================
void XGUICardConnectivityComponent::XobjectInitialize()
{
    XGUIConnectivityComponent::XobjectInitialize();
    labelColour = juce::Colours::black;
}

bool XGUICardConnectivityComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (model == nullptr)
        return false;

    const auto number = (int) id;
    auto* card = XgetCardModel();

    if (card == nullptr || number < C_firstSlotPropertyID || number > C_lastSlotPropertyID)
        return model->XupdatePropertyAttributes (id, value);

    juce::String message;

    if (! card->XvalidateCardSlotChange (number - C_firstSlotPropertyID, value.toString(), message))
    {
        XMessageBox::XshowWarningMessage (message);
        return false;
    }

    return model->XupdatePropertyAttributes (id, value);
}

//==============================================================================
void XGUICardConnectivityComponent::XinstantiateGUIChildObject()
{
    xreConstructSlotLabels();
    XGUIConnectivityComponent::XinstantiateGUIChildObject();
}

void XGUICardConnectivityComponent::XunInstantiateGUIChildObject()
{
    xforEachSlotLabel ([this] (juce::Label& label) { removeChildComponent (&label); });
    XGUIConnectivityComponent::XunInstantiateGUIChildObject();
}

void XGUICardConnectivityComponent::xforEachSlotLabel (const std::function<void (juce::Label&)>& action)
{
    for (auto* label : inputSlotLabels)
        action (*label);

    for (auto* label : outputSlotLabels)
        action (*label);
}

bool XGUICardConnectivityComponent::xreConstructIOPoints (QueltaIOBehavior behaviour, int count, juce::Array<XGUIIO*>& views,
                                                          bool& changed)
{
    const auto wasChanged = changed;
    changed = false;
    const auto result = XGUIConnectivityComponent::xreConstructIOPoints (behaviour, count, views, changed);

    if (result && changed)
        xreConstructSlotLabels();

    changed = changed || wasChanged;
    return result;
}

void XGUICardConnectivityComponent::XstartMoveResize()
{
    XGUIConnectivityComponent::XstartMoveResize();
    xforEachSlotLabel ([] (juce::Label& label) { label.setVisible (false); });
}

void XGUICardConnectivityComponent::XendMoveResize()
{
    XGUIConnectivityComponent::XendMoveResize();
    xforEachSlotLabel ([] (juce::Label& label) { label.setVisible (true); });
}

//==============================================================================
void XGUICardConnectivityComponent::xclearIOCardSlotLabels()
{
    xforEachSlotLabel ([this] (juce::Label& label) { removeChildComponent (&label); });
    inputSlotLabels.clear();
    outputSlotLabels.clear();
    iconBottom = 0;
}

juce::String XGUICardConnectivityComponent::XgetSlotCardName (const XCardConnectivityComponent& card, int slot)
{
    if (slot < 1 || slot > XCardConnectivityComponent::C_numSlots)
        return {};

    if (auto* fitted = card.XgetSlotCard (slot - 1))
        return fitted->definition != nullptr ? fitted->definition->name : XDeviceIOCard::C_emptyLabel;

    return card.cardNames[slot - 1];
}

void XGUICardConnectivityComponent::xreConstructSlotLabels()
{
    xclearIOCardSlotLabels();
    auto* card = XgetCardModel();

    if (card == nullptr || ! card->XhasOptionCardDefined())
        return;

    const auto W = getWidth();
    xbuildLabels (true, W / 2 - 29);
    xbuildLabels (false, W / 2);

    // The slot labels sit in the middle from the first row down: the picture above them ends
    // where they begin.
    iconBottom = inputSlotLabels.isEmpty() && outputSlotLabels.isEmpty() ? 0 : topOffset - 1;
}

void XGUICardConnectivityComponent::xbuildLabels (bool inputs, int labelX)
{
    auto& card = *XgetCardModel();
    const auto& points = inputs ? card.inputPoints : card.outputPoints;
    const auto count = juce::jmin (inputs ? card.numInPoints : card.numOutPoints, points.size(), C_maxPointViews);
    auto& labels = inputs ? inputSlotLabels : outputSlotLabels;

    auto addLabel = [&] (int slot, int first, int length)
    {
        if (slot < 0 || length <= 0)
            return;

        auto* label = labels.add (std::make_unique<juce::Label> (juce::String(), "S" + juce::String (slot)));
        label->setTooltip ("Option Card Slot " + juce::String (slot) + ": " + XgetSlotCardName (card, slot));
        label->setColour (juce::Label::backgroundColourId, C_slotColour);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
        // The block takes the clicks: a label must not steal the selection or the drag.
        label->setInterceptsMouseClicks (false, false);
        label->setBounds (labelX, topOffset + 10 * first, C_slotLabelWidth, 10 * length - 1);
        addAndMakeVisible (label);
    };

    int runSlot = -1, runFirst = 0, runLength = 0;

    for (int j = 0; j < count; ++j)
    {
        auto* point = points.getUnchecked (j);

        if (point == nullptr)
            continue;

        if (point->cardIndex != runSlot)
        {
            addLabel (runSlot, runFirst, runLength);
            runSlot = point->cardIndex;
            runFirst = j;
            runLength = 0;
        }

        ++runLength;
    }

    addLabel (runSlot, runFirst, runLength);
}

//==============================================================================
void XGUICardConnectivityComponent::resized()
{
    XGUIConnectivityComponent::resized();
    const auto W = getWidth();

    auto place = [] (juce::OwnedArray<juce::Label>& labels, int labelX)
    {
        for (auto* label : labels)
            label->setBounds (labelX, label->getY(), C_slotLabelWidth, label->getHeight());
    };

    if (inputSide == 3)
        place (inputSlotLabels, W / 2 - 29);

    if (outputSide == 4)
        place (outputSlotLabels, W / 2 + 1);
}

void XGUICardConnectivityComponent::paint (juce::Graphics& g)
{
    XGUIConnectivityComponent::paint (g);

    if (moveResizeInProgress)
        return;

    const auto W = getWidth();
    g.setColour (C_slotColour);

    auto drawSeparators = [&] (const juce::OwnedArray<juce::Label>& labels, float left, float right)
    {
        auto previousBottom = std::numeric_limits<int>::min();

        for (auto* label : labels)
        {
            const auto top = label->getY();
            const auto bottom = top + label->getHeight() + 1;

            // Neighbouring runs share one line: the bottom line of the previous run.
            if (top != previousBottom)
                g.drawLine (left, (float) top, right, (float) top, 1.0f);

            g.drawLine (left, (float) bottom, right, (float) bottom, 1.0f);
            previousBottom = bottom;
        }
    };

    drawSeparators (inputSlotLabels, 20.0f, (float) (W / 2));
    drawSeparators (outputSlotLabels, (float) (W / 2), (float) (W - 20));
}
