#pragma once

#include "model/controls/XControlBaseComponent.h"

/**
    A text box for typed values of control-logic parameters: text, whole and decimal numbers,
    percentages, bytes and IPv4 addresses (valueType 0 to 5), with an optional hexadecimal view
    (hexMode) and a limit on typed text (maxAscii; below 1 means none). Message thread only.
*/
class XControlCTLTextBoxComponent : public XControlBaseComponent
{
public:
    XControlCTLTextBoxComponent() = default;
    ~XControlCTLTextBoxComponent() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    juce::int32 valueType = 0;
    juce::int32 hexMode = 0;
    juce::int32 maxAscii = -1;

    static const juce::String C_textDataTypeTag;
    static const juce::String C_textHexStringTag;
    static const juce::String C_textMaxAsciiTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlCTLTextBoxComponent)
};
