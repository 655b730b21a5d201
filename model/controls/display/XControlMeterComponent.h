#pragma once

#include "model/controls/XControlBaseComponent.h"

/**
    A row of LED segments that shows a level: vertical or horizontal, each with or without a
    peak hold (meterType 1 to 4; 0 in files of earlier versions that name no kind).

    Message thread only.
*/
class XControlMeterComponent : public XControlBaseComponent
{
public:
    XControlMeterComponent() = default;
    ~XControlMeterComponent() override = default;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    juce::int32 meterType = 1;
    juce::int32 numOfLEDs = 16;
    juce::String ledColour;
    juce::String ledOffColour;
    juce::String maxLabel;
    juce::String minLabel;
    juce::String meterDefinitionName;

    static constexpr int C_maxNumOfLEDs = 32;

    static const juce::String C_numLEDTag;
    static const juce::String C_meterTypeTag;
    static const juce::String C_ledColorTag;
    static const juce::String C_ledOffColorTag;
    static const juce::String C_maxLabelTag;
    static const juce::String C_minLabelTag;
    static const juce::String C_virentolConsoleMeterTypeTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlMeterComponent)
};
