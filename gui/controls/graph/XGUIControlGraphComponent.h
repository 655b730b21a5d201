#pragma once

#include "gui/controls/XGUIControlComponent.h"
#include "gui/controls/graph/XControlGraphThumb.h"
#include "gui/controls/graph/XFilterResponse.h"
#include "model/controls/graph/XControlGraphComponentListener.h"

#include <array>
#include <memory>
#include <vector>

class XControlGraphComponent;

/**
    The view of a graph control: the magnitude (dB) and phase response of the filters of the
    DSP module the control is bound to (up to ten graph types, each with its bands) on a
    logarithmic 20 Hz to 20 kHz axis, one draggable thumb per band of types 0 to 7, and at its
    right a "Magnitude" toggle, a "Phase" toggle and the top and bottom of the dB scale.

    The gain range and the two toggles are stored in the module's editing attributes, and only
    when the user changes one of them: showing a graph never marks its project modified. A value
    change of one graph type recomputes that type only; the others keep their arrays.

    The plot is the rectangle (30, 20, W, H) with W = width - 150 and H = height - 50; W is also
    the number of plot points.

    Message thread only.

    @see XControlGraphComponent, XControlGraphThumb, XFilterResponse
*/
class XGUIControlGraphComponent : public XGUIControlComponent,
                                  public XControlGraphComponentListener,
                                  public juce::Button::Listener,
                                  public juce::ComboBox::Listener
{
public:
    explicit XGUIControlGraphComponent (XComponent* model);

    /** Leaves the model's graph listeners, frees the arrays and deletes the thumbs. */
    ~XGUIControlGraphComponent() override;

    void XobjectInitialize() override;
    void XinstantiateGUIChildObject() override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    void XcontrolGraphComponentValueChangedHandler (XBaseObject* graph, QueltaControlGraphType type) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    //==============================================================================
    /** The response of one graph type into its arrays (either may be null). */
    void xplotIndividualGraph (QueltaControlGraphType type, juce::uint8 count, double* magnitude, double* phase);

    /** The final curves from the arrays of the present types, limited to the displayed range. */
    void xplotFinalGraph();

    /** Selects the thumb of (type, band) and deselects every other; type 10 selects none. */
    void xselectControlThumb (QueltaControlGraphType type, juce::uint8 band);

    /** Places every thumb on its band's point. */
    void xdrawControlThumb();

    /** Creates and deletes thumbs so that each present type 0 to 7 has one per band. */
    void xregenerateControlThumb (bool locked);
    using XGUIControlComponent::xregenerateControlThumb;

    /** Frees the per-type and final arrays. */
    void xfreeAllDataBuffer();

    /** The model as a graph control, or null. */
    XControlGraphComponent* XgetGraphModel() const noexcept;

    /** The column of a frequency: trunc((log10 f - log10 20) * W / 3 + 30). */
    int xcolumnOf (double frequency) const noexcept;

    /** The bands a type shows thumbs for: its band count, at most its table maximum and 32. */
    int xthumbCount (int type) const noexcept;

    //==============================================================================
    int plotWidth = 0;
    int plotHeight = 0;
    double maxGain = 40.0;
    double minGain = -40.0;
    int zeroLine = 0;
    bool showMagnitude = true;
    bool showPhase = true;
    bool present[10] {};
    juce::uint8 bandCount[10] {};
    std::vector<double> magnitudes[10], phases[10];
    std::vector<double> finalMagnitude, finalPhase;
    std::vector<double> frequencies;
    double dragOriginX = 0.0, dragOriginY = 0.0;
    std::unique_ptr<XControlGraphThumb> thumbs[10][XFilterResponse::C_numBands];
    juce::ComboBox maxGainSelector, minGainSelector;
    juce::ToggleButton magnitudeToggle, phaseToggle;
    XFilterResponse::XScratch scratch;

    static const char* const C_maxGainString[9];
    static const int C_maxGainValues[9];
    static const char* const C_minGainString[8];
    static const int C_minGainValues[8];
    static const int C_graphThumbType[10];
    static const double C_freqLowLog10;
    static constexpr double C_freqRangeLog10 = 3.0;

private:
    void xreadPresence();
    void xensureArrays();
    void xwriteEditingAttributes();
    void xplotType (int type);
    void xupdateZeroLine();
    void xapplyWidthValue (XControlGraphThumb& thumb, double v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlGraphComponent)
};
