#include "model/project/XProjectThirdPartyControlComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XProjectThirdPartyControlComponent::C_elementName { "THIRD_PARTY_CONTROL_OBJECT" };
const juce::String XProjectThirdPartyControlComponent::C_precisionTag { " PRECISION=\"" };

void XProjectThirdPartyControlComponent::XobjectInitialize()
{
    precision = 0;
    XNamedComponent::XobjectInitialize();
}

void XProjectThirdPartyControlComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XNamedComponent::XobjectClone (target, flag);

    auto* entry = dynamic_cast<XProjectThirdPartyControlComponent*> (target);

    if (entry == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectThirdPartyControlComponent::XobjectClone: Invalid object type!");
        return;
    }

    entry->parameter.XcopyFromIDObject (&parameter);
    entry->precision = precision;
}

bool XProjectThirdPartyControlComponent::XloadXML (juce::XmlElement* element)
{
    return XNamedComponent::XloadXML (element);
}

bool XProjectThirdPartyControlComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XNamedComponent::XloadXMLAttribute (element))
        return false;

    parameter.XloadDSPParamXMLAttribute (element);
    precision = XUtility::XparseInt (element->getStringAttribute ("PRECISION"));
    return true;
}

bool XProjectThirdPartyControlComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XNamedComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XProjectThirdPartyControlComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XNamedComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteAttribute (stream, C_precisionTag, juce::String (precision))
        && parameter.XupdateDSPParamXMLAttribute (stream);
}
