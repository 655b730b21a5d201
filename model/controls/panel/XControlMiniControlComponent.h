#pragma once

#include "model/controls/XControlBaseComponent.h"

/**
    The base of the controls that stand for a physical button or dial of a small wall panel: the
    number of the hardware control, its label and (for buttons) the invert flag. The mini-panel
    container compiles each into one entry of the panel's configuration image.

    Message thread only.
*/
class XControlMiniControlComponent : public XControlBaseComponent
{
public:
    XControlMiniControlComponent() = default;
    ~XControlMiniControlComponent() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    juce::uint8 reverse = 0;
    juce::uint8 controllerID = 0;
    juce::String miniLabel;

    static const juce::String C_miniControlIDTag;
    static const juce::String C_miniLabelTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlMiniControlComponent)
};
