#include "gui/controls/graph/XGUIControlGraphComponent.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/identities/parameter/XControlGraphID.h"

#include <cmath>

const char* const XGUIControlGraphComponent::C_maxGainString[9] =
    { "+80dB", "+70dB", "+60dB", "+50dB", "+40dB", "+30dB", "+20dB", "+10dB", "  0dB" };
const int XGUIControlGraphComponent::C_maxGainValues[9] = { 80, 70, 60, 50, 40, 30, 20, 10, 0 };
const char* const XGUIControlGraphComponent::C_minGainString[8] =
    { "-10dB", "-20dB", "-30dB", "-40dB", "-50dB", "-60dB", "-70dB", "-80dB" };
const int XGUIControlGraphComponent::C_minGainValues[8] = { -10, -20, -30, -40, -50, -60, -70, -80 };
const int XGUIControlGraphComponent::C_graphThumbType[10] = { 3, 3, 3, 4, 5, 1, 1, 0, 1, 1 };
const double XGUIControlGraphComponent::C_freqLowLog10 = std::log10 (20.0);

namespace
{
    constexpr int C_plotLeft = 30, C_plotTop = 20;
}

//==============================================================================
// Life cycle
//==============================================================================

XGUIControlGraphComponent::XGUIControlGraphComponent (XComponent* graphModel)
    : XGUIControlComponent (graphModel)
{
    if (auto* graph = XgetGraphModel())
        graph->XaddGraphListener (this);

    minimumWidth = baseMinimumWidth = 200;
    minimumHeight = baseMinimumHeight = 150;
}

XGUIControlGraphComponent::~XGUIControlGraphComponent()
{
    if (auto* graph = XgetGraphModel())
        graph->XremoveGraphListener (this);

    xfreeAllDataBuffer();

    for (auto& row : thumbs)
        for (auto& thumb : row)
            if (thumb != nullptr)
            {
                removeChildComponent (thumb.get());
                thumb.reset();
            }

    maxGainSelector.removeListener (this);
    minGainSelector.removeListener (this);
    magnitudeToggle.removeListener (this);
    phaseToggle.removeListener (this);
}

XControlGraphComponent* XGUIControlGraphComponent::XgetGraphModel() const noexcept
{
    return dynamic_cast<XControlGraphComponent*> (model);
}

void XGUIControlGraphComponent::XobjectInitialize()
{
    plotWidth = plotHeight = 0;
    maxGain = 40.0;
    minGain = -40.0;
    showMagnitude = showPhase = true;
    std::fill (std::begin (present), std::end (present), false);
    std::fill (std::begin (bandCount), std::end (bandCount), (juce::uint8) 0);
    xfreeAllDataBuffer();
    XGUIControlComponent::XobjectInitialize();
}

void XGUIControlGraphComponent::xfreeAllDataBuffer()
{
    for (int type = 0; type < 10; ++type)
    {
        magnitudes[type] = {};
        phases[type] = {};
    }

    finalMagnitude = {};
    finalPhase = {};
    frequencies = {};
}

//==============================================================================
// Children and refresh
//==============================================================================

void XGUIControlGraphComponent::XinstantiateGUIChildObject()
{
    XGUIControlComponent::XinstantiateGUIChildObject();

    // The selections follow the stored range without notifying: only a user's choice writes
    // the module's editing attributes (a graph only shown leaves its project unmodified).
    maxGainSelector.clear (juce::dontSendNotification);

    for (int i = 0; i < 9; ++i)
        maxGainSelector.addItem (C_maxGainString[i], i + 1);

    int maxID = 0;

    for (int i = 0; i < 9; ++i)
        if (C_maxGainValues[i] >= maxGain)
            maxID = i + 1;

    maxGainSelector.setSelectedId (maxGain > 80.0 || maxID == 0 ? 4 : maxID, juce::dontSendNotification);
    maxGainSelector.addListener (this);

    minGainSelector.clear (juce::dontSendNotification);

    for (int i = 0; i < 8; ++i)
        minGainSelector.addItem (C_minGainString[i], i + 1);

    int minID = 0;

    for (int i = 0; i < 8; ++i)
        if (C_minGainValues[i] >= minGain)
            minID = i + 1;

    minGainSelector.setSelectedId (minGain > -10.0 || minID == 0 ? 3 : minID, juce::dontSendNotification);
    minGainSelector.addListener (this);

    magnitudeToggle.setColour (juce::ToggleButton::textColourId, juce::Colours::pink);
    magnitudeToggle.setButtonText (XLabelText::XgetText (318));
    magnitudeToggle.setToggleState (showMagnitude, juce::dontSendNotification);
    magnitudeToggle.addListener (this);
    phaseToggle.setColour (juce::ToggleButton::textColourId, juce::Colours::yellow);
    phaseToggle.setButtonText (XLabelText::XgetText (319));
    phaseToggle.setToggleState (showPhase, juce::dontSendNotification);
    phaseToggle.addListener (this);

    for (juce::Component* child : { (juce::Component*) &magnitudeToggle, (juce::Component*) &maxGainSelector,
                                    (juce::Component*) &minGainSelector, (juce::Component*) &phaseToggle })
        addAndMakeVisible (child);

    if (XgetGraphModel() != nullptr)
    {
        xreadPresence();

        for (int type = 0; type < 10; ++type)
            if (present[type])
                xplotType (type);

        xplotFinalGraph();
    }

    // The overlays stay above the new children.
    XGUIControlComponent::xregenerateControlThumb();
}

void XGUIControlGraphComponent::xreadPresence()
{
    auto* graph = XgetGraphModel();

    for (int type = 0; type < 10; ++type)
    {
        present[type] = graph != nullptr && graph->graphParameters[(size_t) type] != nullptr;
        bandCount[type] = graph != nullptr ? graph->bandCounts[(size_t) type] : (juce::uint8) 0;
    }

    xensureArrays();
}

void XGUIControlGraphComponent::xensureArrays()
{
    // A type that became present after the last width change gets its arrays now.
    if (plotWidth < 1)
        return;

    for (int type = 0; type < 10; ++type)
        if (present[type] && (int) magnitudes[type].size() != plotWidth)
        {
            magnitudes[type].assign ((size_t) plotWidth, 0.0);
            phases[type].assign ((size_t) plotWidth, 0.0);
        }

    if ((int) finalMagnitude.size() != plotWidth)
    {
        finalMagnitude.assign ((size_t) plotWidth, 0.0);
        finalPhase.assign ((size_t) plotWidth, 0.0);
    }

    if ((int) frequencies.size() != plotWidth)
    {
        frequencies.assign ((size_t) plotWidth, 0.0);
        XFilterResponse::XfillFrequencyGrid (frequencies.data(), plotWidth);
    }
}

void XGUIControlGraphComponent::XobtainDataFromModel()
{
    auto* graph = XgetGraphModel();

    if (graph != nullptr)
        xreadPresence();

    int magnitudeState = QueltaBooleanAttributeNotSet, phaseState = QueltaBooleanAttributeNotSet;

    if (graph != nullptr && graph->offlineModule != nullptr)
        if (auto* attributes = dynamic_cast<XDSPComponentEditingAttributes*> (graph->offlineModule->editingAttributes.get()))
        {
            // A range from a file is taken only when it is a number the plot can scale by.
            if (std::isfinite (attributes->graphMaximum) && std::isfinite (attributes->graphMinimum))
            {
                maxGain = juce::jlimit (-1000.0, 1000.0, attributes->graphMaximum);
                minGain = juce::jlimit (-1000.0, 1000.0, attributes->graphMinimum);
            }

            magnitudeState = attributes->showMagnitude;
            phaseState = attributes->showPhase;
        }

    bool onlyAllPass = true, anyPhase = false;

    for (int type = 0; type < 10; ++type)
        if (present[type])
        {
            onlyAllPass = onlyAllPass && (type == 3 || type == 4);
            anyPhase = anyPhase || (type >= 3 && type <= 6);
        }

    bool anyPresent = false;

    for (bool p : present)
        anyPresent = anyPresent || p;

    showMagnitude = magnitudeState == QueltaBooleanAttributeOn ? true
                  : magnitudeState == QueltaBooleanAttributeOff ? false
                  : (anyPresent && ! onlyAllPass);
    showPhase = phaseState == QueltaBooleanAttributeOn ? true
              : phaseState == QueltaBooleanAttributeOff ? false
              : anyPhase;

    XGUIControlComponent::XobtainDataFromModel();

    if (graph == nullptr)
        return;

    for (int type = 0; type < 10; ++type)
        if (present[type])
            xplotType (type);

    xplotFinalGraph();
    xregenerateControlThumb (inoperable);
    xdrawControlThumb();
    repaint();
}

//==============================================================================
// Computation
//==============================================================================

void XGUIControlGraphComponent::xplotType (int type)
{
    if (plotWidth < 1 || magnitudes[type].empty())
        return;

    xplotIndividualGraph ((QueltaControlGraphType) type, bandCount[type], magnitudes[type].data(), phases[type].data());
}

void XGUIControlGraphComponent::xplotIndividualGraph (QueltaControlGraphType type, juce::uint8 count, double* magnitude, double* phase)
{
    auto* graph = XgetGraphModel();

    if (plotWidth < 1 || graph == nullptr || ! juce::isPositiveAndBelow ((int) type, 10))
        return;

    xensureArrays();
    XFilterResponse::XGraphTypeValues values;
    values.type = (int) type;
    values.bandCount = count;
    values.rounded = graph->bandRoundedValues[(int) type];
    values.raw = graph->bandRawValues[(int) type];
    values.customFIR = &graph->bandData[(int) type][11][0];
    XFilterResponse::XcomputeGraphType (values, scratch, frequencies.data(), plotWidth, magnitude, phase);
}

void XGUIControlGraphComponent::xplotFinalGraph()
{
    if (plotWidth < 1)
        return;

    xensureArrays();
    const double* mags[10] {};
    const double* phs[10] {};

    for (int type = 0; type < 10; ++type)
        if ((int) magnitudes[type].size() == plotWidth)
        {
            mags[type] = magnitudes[type].data();
            phs[type] = phases[type].data();
        }

    XFilterResponse::XcombineGraphs (present, mags, phs, plotWidth, maxGain, minGain, finalMagnitude.data(), finalPhase.data());
}

//==============================================================================
// Layout and painting
//==============================================================================

void XGUIControlGraphComponent::resized()
{
    XGUIControlComponent::resized();
    const int w = getWidth(), h = getHeight();

    if (w != plotWidth + 150)
    {
        plotWidth = juce::jmax (0, w - 150);
        xfreeAllDataBuffer();

        if (plotWidth > 0)
            xensureArrays();

        xregenerateControlThumb (inoperable);
    }

    if (h != plotHeight + 50)
        plotHeight = juce::jmax (0, h - 50);

    magnitudeToggle.setBounds (plotWidth + 70, 30, 70, 20);
    maxGainSelector.setBounds (plotWidth + 70, 70, 70, 20);
    minGainSelector.setBounds (plotWidth + 70, 110, 70, 20);
    phaseToggle.setBounds (plotWidth + 70, 145, 70, 20);
    xdrawControlThumb();
    repaint();
}

int XGUIControlGraphComponent::xcolumnOf (double frequency) const noexcept
{
    const double x = (std::log10 (juce::jmax (frequency, 1.0e-6)) - C_freqLowLog10) * plotWidth / C_freqRangeLog10 + C_plotLeft;
    return (int) std::trunc (juce::jlimit (-1.0e6, 1.0e6, x));
}

void XGUIControlGraphComponent::xupdateZeroLine()
{
    const double range = maxGain - minGain;

    if (showMagnitude && range > 0.0)
        zeroLine = (int) (plotHeight - (0.0 - minGain) * plotHeight / range);
    else
        zeroLine = showPhase ? plotHeight - plotHeight / 2 : plotHeight / 2;
}

void XGUIControlGraphComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);

    const int w = plotWidth, h = plotHeight;
    g.setColour (juce::Colours::pink);
    g.drawRoundedRectangle ((float) (w + 65), 25.0f, 80.0f, 110.0f, 5.0f, 1.0f);
    g.setColour (juce::Colours::yellow);
    g.drawRoundedRectangle ((float) (w + 65), 140.0f, 80.0f, 30.0f, 5.0f, 1.0f);
    g.setColour (juce::Colours::lightgrey);
    g.drawText (XLabelText::XgetText (320), w + 70, 50, 70, 20, juce::Justification::centredLeft);
    g.drawText (XLabelText::XgetText (321), w + 70, 90, 70, 20, juce::Justification::centredLeft);

    if (w < 1)
        return;

    g.setColour (juce::Colours::white);
    g.drawRect (C_plotLeft, C_plotTop, w, h, 1);
    const double range = maxGain - minGain;

    if (showMagnitude && range > 0.0)
    {
        g.setColour (juce::Colours::pink);
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        const int step = (int) juce::jmin (h * 10 / range, 1.0e6);
        const int top = (int) maxGain;

        for (int k = 0; top - 10 * k >= minGain && k <= 16; ++k)
        {
            const int y = C_plotTop + k * step;
            g.fillRect (C_plotLeft, y, w, 1);
            g.drawText (juce::String (top - 10 * k), 5, 10 + k * step, 23, 20, juce::Justification::centredRight);
        }
    }

    if (showPhase)
    {
        g.setColour (juce::Colours::yellow);
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        const int q = h / 4;
        static const char* const labels[5] = { "-180", "-90", "0", "90", "180" };

        for (int k = 0; k < 5; ++k)
        {
            const int y = C_plotTop + k * q;
            g.fillRect (C_plotLeft, y, w, 1);
            g.drawText (labels[k], w + 35, y - 10, 30, 20, juce::Justification::centredLeft);
        }
    }

    xupdateZeroLine();
    g.setColour (juce::Colours::white);

    for (double decade : { 20.0, 200.0, 2000.0, 20000.0 })
    {
        const int x = xcolumnOf (decade);
        g.fillRect (x, C_plotTop, 1, h);
        g.drawText (juce::String ((int) decade), x - 20, h + 20, 40, 20, juce::Justification::centred);

        if (decade < 20000.0)
            for (double factor : { 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0 })
                g.fillRect (xcolumnOf (decade * factor), C_plotTop, 1, h);
    }

    const int n = juce::jmin (w, (int) finalMagnitude.size());

    if (showMagnitude && range > 0.0 && n > 0)
    {
        juce::Path path;
        path.startNewSubPath ((float) C_plotLeft, (float) (zeroLine + C_plotTop));

        for (int i = 0; i < n; ++i)
            path.lineTo ((float) (C_plotLeft + i), (float) (h * (maxGain - finalMagnitude[(size_t) i]) / range + C_plotTop));

        path.lineTo ((float) (w + 29), (float) (zeroLine + C_plotTop));
        g.setColour (juce::Colours::pink.withAlpha ((juce::uint8) 0x80));
        g.fillPath (path);
        g.setColour (juce::Colours::red);
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }

    if (showPhase && n > 0)
    {
        const float middle = (float) (h / 2 + C_plotTop);
        juce::Path path;
        path.startNewSubPath ((float) C_plotLeft, middle);

        for (int i = 0; i < n; ++i)
            path.lineTo ((float) (C_plotLeft + i), (float) (h * (3.1416f - finalPhase[(size_t) i]) / 6.2832f + C_plotTop));

        path.lineTo ((float) (w + 29), middle);
        g.setColour (juce::Colours::yellow.withAlpha ((juce::uint8) 0x80));
        g.fillPath (path);
        g.setColour (juce::Colours::white);
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }

    // Placing may move thumbs; it never repaints the widget itself.
    xdrawControlThumb();
}

//==============================================================================
// Thumbs
//==============================================================================

int XGUIControlGraphComponent::xthumbCount (int type) const noexcept
{
    if (! juce::isPositiveAndBelow (type, 8) || ! present[type])
        return 0;

    return juce::jmin ((int) bandCount[type], (int) XControlGraphID::C_maxNumOfBand[type], XFilterResponse::C_numBands);
}

void XGUIControlGraphComponent::xregenerateControlThumb (bool locked)
{
    for (int type = 0; type < 10; ++type)
    {
        const int count = xthumbCount (type);

        for (int band = 0; band < XFilterResponse::C_numBands; ++band)
        {
            auto& thumb = thumbs[type][band];

            if (band < count && thumb == nullptr)
            {
                thumb = std::make_unique<XControlGraphThumb> (C_graphThumbType[type], type, (juce::uint8) band, this, locked);
                addAndMakeVisible (thumb.get());
            }
            else if (band >= count && thumb != nullptr)
            {
                removeChildComponent (thumb.get());
                thumb.reset();
            }
        }
    }

    XGUIControlComponent::xregenerateControlThumb();
}

void XGUIControlGraphComponent::xdrawControlThumb()
{
    auto* graph = XgetGraphModel();

    if (graph == nullptr)
        return;

    // Thumbs without gain sit on the zero line, which follows the range and the toggles.
    xupdateZeroLine();

    const double range = maxGain - minGain;

    for (int type = 0; type < 8; ++type)
        for (int band = 0; band < xthumbCount (type); ++band)
        {
            auto* thumb = thumbs[type][band].get();

            if (thumb == nullptr)
                continue;

            auto& rounded = graph->bandRoundedValues[type];
            int y = zeroLine + C_plotTop;

            if (thumb->kind == 0 || thumb->kind == 2 || thumb->kind == 3)
            {
                y = range > 0.0 ? (int) (plotHeight * juce::jlimit (-1.0e3, 1.0e3, (maxGain - rounded[0][band]) / range) + C_plotTop)
                                : C_plotTop;

                if (rounded[1][band] < 20.0)
                    rounded[1][band] = 20.0;
            }

            int x = xcolumnOf (rounded[1][band]);

            if (thumb->selected && XControlGraphThumb::XhasHandles (thumb->kind))
            {
                xapplyWidthValue (*thumb, thumb->kind == 4 ? rounded[4][band] / 179.9 : (rounded[2][band] - 0.01) / 3.99);
            }

            x = juce::jlimit (C_plotLeft, C_plotLeft + plotWidth, x);
            y = juce::jlimit (C_plotTop, C_plotTop + plotHeight, y);

            if (x != thumb->centreX || y != thumb->centreY || thumb->positionDirty)
            {
                thumb->centreX = x;
                thumb->centreY = y;
                thumb->xplaceAtCentre();
                thumb->positionDirty = false;
            }
        }
}

void XGUIControlGraphComponent::xapplyWidthValue (XControlGraphThumb& thumb, double v)
{
    // The handle distance follows the value also when the value is the thumb's initial 0 (the
    // narrowest bandwidth), whose handles belong at 30 pixels, not at the initial 50.
    const int distance = (int) (juce::jlimit (-10.0, 10.0, v) * 55 + 30);

    if (v != thumb.widthValue || distance != thumb.handleDistance)
    {
        thumb.widthValue = v;
        thumb.handleDistance = distance;
        thumb.repaint();
    }
}

void XGUIControlGraphComponent::xselectControlThumb (QueltaControlGraphType type, juce::uint8 band)
{
    for (int t = 0; t < 10; ++t)
        for (int b = 0; b < XFilterResponse::C_numBands; ++b)
        {
            auto* thumb = thumbs[t][b].get();

            if (thumb == nullptr || (t == (int) type && b == (int) band) || ! thumb->selected)
                continue;

            thumb->selected = false;
            thumb->thumbWidth = 40;
            thumb->xplaceAtCentre();
            thumb->repaint();
        }

    if (! juce::isPositiveAndBelow ((int) type, 10) || band >= XFilterResponse::C_numBands)
        return;

    auto* thumb = thumbs[(int) type][band].get();
    auto* graph = XgetGraphModel();

    if (thumb == nullptr)
        return;

    if (XControlGraphThumb::XhasHandles (thumb->kind) && graph != nullptr)
    {
        auto& rounded = graph->bandRoundedValues[(int) type];
        xapplyWidthValue (*thumb, thumb->kind == 4 ? rounded[4][band] / 179.9 : (rounded[2][band] - 0.01) / 3.99);
    }

    if (! thumb->selected)
    {
        thumb->selected = true;
        thumb->thumbWidth = XControlGraphThumb::XhasHandles (thumb->kind) ? 200 : 42;
        thumb->xplaceAtCentre();
        thumb->repaint();
    }
}

//==============================================================================
// Input and model changes
//==============================================================================

void XGUIControlGraphComponent::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        xselectControlThumb ((QueltaControlGraphType) 10, 0);

    if (event.mods.isCommandDown() || event.mods.isCtrlDown())
        XGUISizableComponent::mouseDown (event);
}

void XGUIControlGraphComponent::xwriteEditingAttributes()
{
    if (auto* graph = XgetGraphModel())
        graph->XsetGraphEditingAttributes (maxGain, minGain,
                                           showMagnitude ? QueltaBooleanAttributeOn : QueltaBooleanAttributeOff,
                                           showPhase ? QueltaBooleanAttributeOn : QueltaBooleanAttributeOff);
}

void XGUIControlGraphComponent::buttonClicked (juce::Button* button)
{
    if (button == &magnitudeToggle)
        showMagnitude = magnitudeToggle.getToggleState();
    else if (button == &phaseToggle)
        showPhase = phaseToggle.getToggleState();
    else
        return;

    xwriteEditingAttributes();
    xdrawControlThumb();
    repaint();
}

void XGUIControlGraphComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &maxGainSelector)
    {
        const int id = maxGainSelector.getSelectedId();

        if (id >= 1 && id <= 9)
            maxGain = C_maxGainValues[id - 1];
    }
    else if (box == &minGainSelector)
    {
        const int id = minGainSelector.getSelectedId();

        if (id >= 1 && id <= 8)
            minGain = C_minGainValues[id - 1];
    }
    else
    {
        return;
    }

    // The types' curves stay as they are; their sum is held to the new range at once, so that
    // no curve is drawn outside the plot.
    xplotFinalGraph();
    xdrawControlThumb();
    repaint();
    xwriteEditingAttributes();
}

void XGUIControlGraphComponent::XcontrolGraphComponentValueChangedHandler (XBaseObject*, QueltaControlGraphType type)
{
    auto* graph = XgetGraphModel();

    if (graph == nullptr)
        return;

    if ((int) type == 10)
    {
        for (int t = 0; t < 10; ++t)
            bandCount[t] = graph->bandCounts[(size_t) t];

        for (int t = 0; t < 10; ++t)
            if (present[t])
                xplotType (t);
    }
    else if (juce::isPositiveAndBelow ((int) type, 10) && present[(int) type])
    {
        xplotType ((int) type);
    }

    xplotFinalGraph();
    xdrawControlThumb();
    repaint();
}
