#include "model/identities/parameter/XDSPParameterDescription.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

bool XDSPParameterDescription::XupdateDSPParamDescriptionXMLAttribute (juce::OutputStream* stream) const
{
    return XXMLUtility::XwriteAttribute (stream, "MT", juce::String (moduleType))
        && XXMLUtility::XwriteAttribute (stream, "C", juce::String (channel))
        && XXMLUtility::XwriteAttribute (stream, "A", juce::String (aux))
        && XXMLUtility::XwriteAttribute (stream, "P", juce::String (parameterNumber));
}

void XDSPParameterDescription::XloadDSPParamDescriptionXMLAttribute (juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    const bool longForm = element->getStringAttribute ("MOD_DEF_NAME").isNotEmpty();

    auto readByte = [element] (const char* name)
    {
        return (juce::uint8) XUtility::XparseInt (element->getStringAttribute (name));
    };

    moduleType = readByte (longForm ? "MOD_TYPE" : "MT");
    channel = readByte (longForm ? "CHNL_ID" : "C");
    aux = readByte (longForm ? "AUX_ID" : "A");
    parameterNumber = readByte (longForm ? "PARAM_ID" : "P");
}
