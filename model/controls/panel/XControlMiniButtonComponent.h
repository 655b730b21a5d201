#pragma once

#include "model/controls/panel/XControlMiniControlComponent.h"

/** A wall-panel button: a toggle, or an action button that sends its action value (targetValue). */
class XControlMiniButtonComponent : public XControlMiniControlComponent
{
public:
    XControlMiniButtonComponent() = default;
    ~XControlMiniButtonComponent() override = default;

    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    bool actAsAction = false;

    static const juce::String C_miniInvertTag;
    static const juce::String C_miniAsActionTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlMiniButtonComponent)
};
