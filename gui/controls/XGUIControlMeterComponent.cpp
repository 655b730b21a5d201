#include "gui/controls/XGUIControlMeterComponent.h"

#include "gui/base/XGUIConstant.h"
#include "model/controls/display/XControlMeterComponent.h"

XGUIControlMeterComponent::XGUIControlMeterComponent (XComponent* meterModel)
    : XGUIControlComponent (meterModel)
{
    minimumWidth = baseMinimumWidth = 20;
    minimumHeight = baseMinimumHeight = 40;
}

XGUIControlMeterComponent::~XGUIControlMeterComponent()
{
    stopTimer();
}

XControlMeterComponent* XGUIControlMeterComponent::XgetMeterModel() const noexcept
{
    return dynamic_cast<XControlMeterComponent*> (model);
}

void XGUIControlMeterComponent::XobjectInitialize()
{
    meterType = 0;
    maxLabel = minLabel = {};
    XGUIControlComponent::XobjectInitialize();
    lastLevel = peak = -1;
    onColour = XGUIConstant::C_componentMeterLedOnColour;
    offColour = XGUIConstant::C_componentMeterLedOffColour;
}

void XGUIControlMeterComponent::XobtainDataFromModel()
{
    auto changed = false;

    if (auto* meter = XgetMeterModel())
    {
        changed = meter->numOfLEDs != ledCount || meter->meterType != meterType;
        ledCount = meter->numOfLEDs;
        onColour = juce::Colours::findColourForName (meter->ledColour, XGUIConstant::C_componentMeterLedOnColour);
        offColour = juce::Colours::findColourForName (meter->ledOffColour, XGUIConstant::C_componentMeterLedOffColour);
        meterType = meter->meterType;
        maxLabel = meter->maxLabel;
        minLabel = meter->minLabel;
    }

    XGUIControlComponent::XobtainDataFromModel();

    if (changed)
        resized();

    lastLevel = peak = -1;
    lastShownValue = C_nothingShown;
    repaint();
}

void XGUIControlMeterComponent::resized()
{
    XGUIControlComponent::resized();
    segments = XControlWidgetMaths::XmeterGeometry (meterType, getWidth(), getHeight(), textBandHeight, ledCount, segments);
}

int XGUIControlMeterComponent::XcomputeLit() const
{
    auto* meter = XgetMeterModel();
    return meter != nullptr ? XControlWidgetMaths::XmeterLitCount (meter->displayRawValue, minimum, maximum, segments.count) : 0;
}

juce::Rectangle<int> XGUIControlMeterComponent::XgetSegmentBounds (int index) const
{
    const auto l = textBandHeight;

    if (xisVertical())
        return { 5, getHeight() - l - 5 - segments.segmentHeight - index * (segments.segmentHeight + 2), segments.segmentWidth, segments.segmentHeight };

    return { 5 + index * (segments.segmentWidth + 2), getHeight() - l - segments.segmentHeight, segments.segmentWidth, segments.segmentHeight };
}

void XGUIControlMeterComponent::xvalueText (juce::String& text, double& shown, int& value) const
{
    auto* meter = XgetMeterModel();
    value = meter->displayRawValue;

    if (value > maximum)
    {
        text = meter->XgetDSPDisplayStirngFromDisplayRawValue (maximum);
        shown = meter->XconvertDisplayRawValueToDisplayDouble (maximum);
    }
    else if (value < minimum)
    {
        text = meter->XgetDSPDisplayStirngFromDisplayRawValue (minimum);
        shown = meter->XconvertDisplayRawValueToDisplayDouble (minimum);
    }
    else
    {
        text = meter->XgetDisplayString();
        shown = meter->displayValue;
    }
}

void XGUIControlMeterComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);

    auto* meter = XgetMeterModel();

    if (meter == nullptr || meterType < 1 || meterType > 4)
        return;

    const auto lit = XcomputeLit();
    const auto clip = g.getClipBounds();

    for (int i = 0; i < segments.count; ++i)
    {
        const auto segment = XgetSegmentBounds (i);

        if (! segment.intersects (clip))
            continue;

        g.setColour (i < lit ? onColour : offColour);
        g.fillRoundedRectangle (segment.toFloat(), 2.0f);
    }

    lastLevel = lit;

    if ((meterType == 3 || meterType == 4) && peak > 0)
    {
        g.setColour (XGUIConstant::C_componentMeterLedPeakColour);
        g.fillRoundedRectangle (XgetSegmentBounds (peak - 1).toFloat(), 2.0f);
    }

    juce::String text;
    double shown = 0.0;
    int value = 0;
    xvalueText (text, shown, value);
    const auto strip = XgetReadoutBox();

    if (shown != lastShownValue || clip.intersects (strip))
    {
        lastShownValue = shown;
        g.setColour (textColour);
        g.setFont (XgetReadoutFont());
        g.drawText (XgetReadoutText(), strip, juce::Justification::centred, true);
    }
}

juce::String XGUIControlMeterComponent::XgetReadoutText() const
{
    if (XgetMeterModel() == nullptr)
        return {};

    juce::String text;
    double shown = 0.0;
    int value = 0;
    xvalueText (text, shown, value);

    if (value >= maximum && maxLabel.isNotEmpty())
        return maxLabel;

    if (value <= minimum && minLabel.isNotEmpty())
        return minLabel;

    return text;
}

juce::Rectangle<int> XGUIControlMeterComponent::XgetReadoutBox() const
{
    return { 5, getHeight() - textBandHeight - 1, getWidth() - 10, textBandHeight };
}

juce::Font XGUIControlMeterComponent::XgetReadoutFont() const
{
    auto* meter = XgetMeterModel();
    return juce::Font (juce::jlimit (0.1f, 10000.0f, meter != nullptr ? (float) meter->fontSize : 1.0f));
}

juce::StringArray XGUIControlMeterComponent::XgetEndReadouts() const
{
    auto* meter = XgetMeterModel();

    if (meter == nullptr)
        return {};

    return { minLabel.isNotEmpty() ? minLabel : meter->XgetDSPDisplayStirngFromDisplayRawValue (minimum),
             maxLabel.isNotEmpty() ? maxLabel : meter->XgetDSPDisplayStirngFromDisplayRawValue (maximum) };
}

void XGUIControlMeterComponent::xrepaintArea (juce::Rectangle<int> area)
{
    area = area.getIntersection (getLocalBounds());

    if (area.isEmpty())
        return;

    lastRepaintAreas.add (area);
    repaint (area);
}

void XGUIControlMeterComponent::XcontrolComponentValueChangedHandler (XBaseObject*)
{
    auto* meter = XgetMeterModel();
    lastRepaintAreas.clear();

    if (meter == nullptr || ! XisVisibleInParents())
        return;

    const auto lit = XcomputeLit();

    if ((meterType == 3 || meterType == 4) && lit > lastLevel && lit > peak)
    {
        peak = lit;
        startTimer (C_peakHoldMs);
    }

    if (lastShownValue == C_nothingShown || lastShownValue != meter->displayValue)
        xrepaintArea ({ 5, getHeight() - textBandHeight - 1, getWidth() - 10, textBandHeight });

    if (lit == lastLevel)
        return;

    const auto low = juce::jmin (lit, lastLevel), high = juce::jmax (lit, lastLevel);
    const auto bands = std::abs (lit - lastLevel) + 1;

    if (xisVertical())
        xrepaintArea ({ 5, getHeight() - textBandHeight - 3 - (segments.segmentHeight + 2) * high,
                        segments.segmentWidth, bands * (segments.segmentHeight + 2) });
    else
        xrepaintArea ({ 5 + (segments.segmentWidth + 2) * (low - 1), getHeight() - textBandHeight - segments.segmentHeight,
                        bands * (segments.segmentWidth + 2), segments.segmentHeight });
}

void XGUIControlMeterComponent::timerCallback()
{
    stopTimer();

    if (peak == -1)
        return;

    const auto area = xisVertical()
        ? juce::Rectangle<int> (5, getHeight() - peak * (segments.segmentHeight + 2) - textBandHeight - 5,
                                segments.segmentWidth, segments.segmentHeight + 2)
        : juce::Rectangle<int> ((peak - 1) * (segments.segmentWidth + 2) + 5, getHeight() - segments.segmentHeight - textBandHeight,
                                segments.segmentWidth + 2, segments.segmentHeight);
    peak = -1;
    lastRepaintAreas.clear();
    xrepaintArea (area);
}

bool XGUIControlMeterComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (! XGUIControlComponent::XloadPropertyAttributes (list, flag1, flag2))
        return false;

    xaddDetailConfigRow (list, false, true);
    return true;
}

bool XGUIControlMeterComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XGUIControlComponent::XupdatePropertyAttributes (id, value))
        return true;

    return id == (QueltaPropertyID) 146 && xopenDetailConfig (false);
}
