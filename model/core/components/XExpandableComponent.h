#pragma once

#include "model/core/components/XSizableComponent.h"

/**
    A sizable component with the repetition attributes of a control-panel template item and a
    list of dynamic display names. An item of a module's generated panel says through these
    whether it is repeated per input, output or frequency band, along which axis and how far
    apart, whether its upper limit follows the module's counts and whether the module's input
    or output names become the texts of its values. The expansion itself belongs to the
    expandable control-panel container; this class owns the attributes and their XML.

    Message thread only.

    @see XDragableComponent
*/
class XExpandableComponent : public XSizableComponent
{
public:
    XExpandableComponent() = default;
    ~XExpandableComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** Copies hasDynName and the whole name list to an expandable target (replacing its list). */
    virtual void XcloneDynamicDisplayNames (XBaseObject* target);

    /** Drops the dynamic display names. */
    virtual void XclearDynamicDisplayNames();

    //==============================================================================
    bool hasDynName = false;
    juce::StringArray dynDisplayNames;
    bool perChInput = false;
    bool perChOutput = false;
    bool perChFreq = false;
    bool perChCard = false;
    bool expandedCopy = false;
    int dynMaxOffset = 0;
    bool dynInputMax = false;
    bool dynOutputMax = false;
    bool dynFreqMax = false;
    bool dynInputLabel = false;
    bool dynOutputLabel = false;
    bool perChDirVertical = false;
    int multiXOffset = 0;
    int multiYOffset = 0;

    /** Dynamic display names are stored for the values 0 to 256. */
    static constexpr int C_numDynDisplayNames = 257;

    static const juce::String C_dynMaxOffsetTag;
    static const juce::String C_dynInputMaxTag;
    static const juce::String C_dynOutputMaxTag;
    static const juce::String C_dynFreqMaxTag;
    static const juce::String C_dynInputLabelTag;
    static const juce::String C_dynOutputLabelTag;
    static const juce::String C_hasDynNameTag;
    static const juce::String C_perChInputTag;
    static const juce::String C_perChOutputTag;
    static const juce::String C_perChFreqTag;
    static const juce::String C_perChCardTag;
    static const juce::String C_perChDirTag;
    static const juce::String C_multiXOffsetTag;
    static const juce::String C_multiYOffsetTag;

    static const juce::String C_dynNamePrefix;          // "DYN_NAME_"
    static const juce::String C_verticalDirection;      // "Vertical"
    static const juce::String C_horizontalDirection;    // "Horizontal"

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XExpandableComponent)
};
