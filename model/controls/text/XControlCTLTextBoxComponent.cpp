#include "model/controls/text/XControlCTLTextBoxComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

const juce::String XControlCTLTextBoxComponent::C_textDataTypeTag (" TEXT_VT=\"");
const juce::String XControlCTLTextBoxComponent::C_textHexStringTag (" HEX_CONV=\"");
const juce::String XControlCTLTextBoxComponent::C_textMaxAsciiTag (" MAX_ASCII=\"");

void XControlCTLTextBoxComponent::XobjectInitialize()
{
    valueType = 0;
    hexMode = 0;
    maxAscii = -1;
    XControlBaseComponent::XobjectInitialize();
    onlineAvailable = false;
    width = 100;
    height = 30;
}

void XControlCTLTextBoxComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* box = dynamic_cast<XControlCTLTextBoxComponent*> (target);

    if (box == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlCTLTextBoxComponent::XobjectClone: Invalid object type!");
        return;
    }

    box->valueType = valueType;
    box->hexMode = hexMode;
    box->maxAscii = maxAscii;
}

bool XControlCTLTextBoxComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    valueType = XUtility::XparseInt (element->getStringAttribute (XtagName (C_textDataTypeTag)));
    hexMode = XUtility::XparseInt (element->getStringAttribute (XtagName (C_textHexStringTag)));
    const auto maxName = XtagName (C_textMaxAsciiTag);
    maxAscii = element->hasAttribute (maxName) ? XUtility::XparseInt (element->getStringAttribute (maxName)) : -1;
    return true;
}

bool XControlCTLTextBoxComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && (valueType == 0 || xwriteTag (stream, C_textDataTypeTag, juce::String (valueType)))
        && (hexMode == 0 || xwriteTag (stream, C_textHexStringTag, juce::String (hexMode)))
        && (maxAscii == -1 || xwriteTag (stream, C_textMaxAsciiTag, juce::String (maxAscii)));
}
