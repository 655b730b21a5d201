#pragma once

#include "model/controls/XControlBaseComponent.h"

/**
    A lamp that is lit when the bound value (in UI raw units) has reached the threshold, or
    below it when reversed. Only shows values; the base control brings them.

    Message thread only.
*/
class XControlLedComponent : public XControlBaseComponent
{
public:
    XControlLedComponent() = default;
    ~XControlLedComponent() override = default;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** The view's rule: lit at or above the threshold, or below it when reversed. */
    bool XisLit() const noexcept   { return (displayRawValue >= threshold) != reverse; }

    juce::int32 threshold = 0;
    juce::String ledColour;
    bool reverse = false;

    static const juce::String C_ledThresholdTag;
    static const juce::String C_ledledColorTag;
    static const juce::String C_ledReverseTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlLedComponent)
};
