#pragma once

#include "model/core/components/XComponentEditingAttributes.h"

/** A three-state switch: not set (the view's own default decides), off, on. */
enum QueltaBooleanAttribute : int
{
    QueltaBooleanAttributeNotSet = 0,
    QueltaBooleanAttributeOff = 1,
    QueltaBooleanAttributeOn = 2
};

/**
    The editing attributes of a DSP module (object type 231002): besides the editor's position,
    size and zoom, the range of the module's response graph and whether its magnitude and phase
    curves are shown.

    Message thread only.
*/
class XDSPComponentEditingAttributes : public XComponentEditingAttributes
{
public:
    XDSPComponentEditingAttributes() = default;
    ~XDSPComponentEditingAttributes() override = default;

    /** New attributes for a module that has none yet: object type 231002, the module as
        parent, no view of their own and the graph defaults. */
    static std::unique_ptr<XDSPComponentEditingAttributes> XcreateForModule (XBaseObject* module);

    /** The base values, then the four graph values (defaults when absent). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The base attributes, then each graph value that differs from its default. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    double graphMaximum = C_defaultGraphMaximum;
    double graphMinimum = C_defaultGraphMinimum;
    int showMagnitude = QueltaBooleanAttributeNotSet;
    int showPhase = QueltaBooleanAttributeNotSet;

    static constexpr double C_defaultGraphMaximum = 40.0;
    static constexpr double C_defaultGraphMinimum = -40.0;

    static const juce::String C_graphMaxTag;
    static const juce::String C_graphMinTag;       // spelled "GARPH_MIN" in files
    static const juce::String C_graphShowMagTag;
    static const juce::String C_graphShowPhaseTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPComponentEditingAttributes)
};
