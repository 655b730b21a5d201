#pragma once

#include "model/panels/XControlPanelContainer.h"

class XCompilableComponent;
class XExpandableComponent;
class XControlBaseComponent;

/**
    A ready-made control page for one DSP module: loaded from a template drawn for one channel,
    then expanded so that its controls and labels exist once per input, output or frequency
    band of the module instance, each bound to its own channel. Written as "EXPANABLE_PANEL";
    nothing of the expansion is saved.

    Expanding again with other counts removes the copies of the previous expansion and builds
    new ones from the template elements. The views hear the whole expansion as one bracketed
    operation (XcontainerUndoOperationStart / End), so they can redraw once at its end.

    Message thread only.
*/
class XExpandableControlPanelContainer : public XControlPanelContainer
{
public:
    XExpandableControlPanelContainer();
    ~XExpandableControlPanelContainer() override;

    /** Fills the page from the first "EXPANABLE_PANEL" element of an embedded template. */
    bool XloadContainerXMLFromResource (const char* resourceName) override;

    /** Pasting into a generated page is never allowed. */
    bool XallowComponentPaste (unsigned int) override   { return false; }

    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Replicates the template elements for numInputs inputs, numOutputs outputs and numBands
        bands, starting at channelOffset; the labels may be null. physicalInputs and
        physicalOutputs below 1 mean the module is not limited by physical connections. */
    void XexpandMultiChannelControlElements (int numInputs, int numOutputs, int numBands, int channelOffset,
                                             const juce::StringArray* inputLabels, const juce::StringArray* outputLabels,
                                             int physicalInputs, int physicalOutputs,
                                             juce::Array<XCompilableComponent*>& modules);

    /** The text a label instance shows for outer index i and inner index j of an M-wide
        expansion ("#i", "#o", "#f" as whole words, or "#GEQFrequency"). False when no token
        applied (result untouched). */
    static bool XexpandLabelText (const juce::String& text, int i, int j, int M, const juce::StringArray& inputLabels,
                                  const juce::StringArray& outputLabels, juce::String& result);

    /** Replaces the first whole-word occurrence of token; false when there is none. */
    static bool XreplaceWholeWord (juce::String& text, const juce::String& token, const juce::String& replacement);

    int lastInputCount = -1;
    int lastOutputCount = -1;
    int lastFrequencyCount = -1;
    juce::StringArray lastInputLabels;
    juce::StringArray lastOutputLabels;

    /** The modules the page serves; not owned. */
    juce::Array<XCompilableComponent*> modules;

    static const juce::String C_elementName;
    static const juce::String C_inputToken;          // "#i"
    static const juce::String C_outputToken;         // "#o"
    static const juce::String C_frequencyToken;      // "#f"
    static const juce::String C_geqFrequencyToken;   // "#GEQFrequency"

private:
    struct XExpansion;

    void xexpandElement (XExpansion& expansion, XExpandableComponent* element);
    XCompilableComponent* xmoduleFor (XControlBaseComponent* control) const;
    void xfitSize();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XExpandableControlPanelContainer)
};
