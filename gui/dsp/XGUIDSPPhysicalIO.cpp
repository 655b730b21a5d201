#include "gui/dsp/XGUIDSPPhysicalIO.h"

#include "gui/base/XGUIConstant.h"
#include "model/core/connectivity/XIO.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"

const juce::PathStrokeType XGUIDSPPhysicalIO::C_strokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
const juce::String XGUIDSPPhysicalAudioIO::C_labelName ("A");
const juce::String XGUIDSPPhysicalControlIO::C_labelName ("GC");
const juce::String XGUIDSPPhysicalLogicIO::C_labelName ("G");

XGUIDSPPhysicalIO::XGUIDSPPhysicalIO (XComponent* modelToShow, const juce::String& tooltip, const juce::String& label)
    : XGUIIO (modelToShow), labelName (label)
{
    ioWidth = 15;
    ioHeight = 10;
    setSize (ioWidth, ioHeight);
    setTooltip (tooltip);
}

bool XGUIDSPPhysicalIO::XisDropOkay (XIODescription* other)
{
    auto* point = XgetIOModel();

    if (point == nullptr || other == nullptr || point->connected || other->ioType != (int) point->pointType)
        return false;

    switch (ioBehavior)
    {
        case QueltaIOBehaviorOutput: return other->ioBehavior == QueltaIOBehaviorInput || other->ioBehavior == QueltaIOBehaviorInOut;
        case QueltaIOBehaviorInput:  return other->ioBehavior == QueltaIOBehaviorOutput || other->ioBehavior == QueltaIOBehaviorInOut;
        default:                     return false;
    }
}

bool XGUIDSPPhysicalIO::XisDropParentOkay (XBaseObject* draggedParent, XBaseObject* targetParent)
{
    if (draggedParent == targetParent)
        return false;

    if (draggedParent == nullptr || targetParent == nullptr)
        return true;

    return dynamic_cast<XDSPPhysicalIOCardComponent*> (draggedParent) == nullptr
           || dynamic_cast<XDSPPhysicalIOCardComponent*> (targetParent) == nullptr;
}

void XGUIDSPPhysicalIO::paint (juce::Graphics& g)
{
    auto* point = XgetIOModel();

    if (point == nullptr)
    {
        g.fillAll (juce::Colours::red);
        return;
    }

    g.setColour (dropHighlight ? XGUIConstant::C_allowDropIOColour
                 : selected    ? XGUIConstant::C_highlightedIOColour
                 : point->connected ? XGUIConstant::C_physicalIOConnectedColour
                                    : XGUIConstant::C_physicalIOColour);

    const auto input = point->direction == QueltaIOBehaviorInput;

    if (const auto* shape = input ? XGUIConstant::C_physicalInputPath : XGUIConstant::C_physicalOutputPath)
    {
        g.fillPath (*shape);
        g.setColour (juce::Colours::black);
        g.strokePath (*shape, C_strokeType);
    }

    g.setColour (juce::Colours::lightgrey);
    g.setFont (juce::Font (10.0f));
    g.drawText (labelName, input ? 0 : 1, 0, input ? 13 : 14, 8, juce::Justification::centred, true);
}
