#pragma once

#include "model/controls/XControlBaseComponent.h"

/** The base of the controls of a CAN panel, which carry only the CAN control number. */
class XControlCANControlComponent : public XControlBaseComponent
{
public:
    XControlCANControlComponent() = default;
    ~XControlCANControlComponent() override = default;

    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;

    juce::uint8 canControlID = 0;

    static const juce::String C_canControlIDTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlCANControlComponent)
};
