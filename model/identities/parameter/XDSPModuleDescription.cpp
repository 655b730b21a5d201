#include "model/identities/parameter/XDSPModuleDescription.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

bool XDSPModuleDescription::XupdateDSPModuleDescriptionXMLAttribute (juce::OutputStream* stream) const
{
    // The name is escaped: a definition name is free text and must not break the element.
    if (! XXMLUtility::XwriteAttribute (stream, "MN", XXMLUtility::XconvertTextForXML (moduleDefinitionName)))
        return false;

    if (modulePermID != 0 && ! XXMLUtility::XwriteAttribute (stream, "MID", juce::String (modulePermID)))
        return false;

    if (devicePhysicalID != 0
        && ! XXMLUtility::XwriteAttribute (stream, "DEVICE_PHYSICAL_ID", juce::String ((juce::uint64) devicePhysicalID)))
        return false;

    if (deviceProjectPermID != 0
        && ! XXMLUtility::XwriteAttribute (stream, "DEVICE_PERM_ID", juce::String (deviceProjectPermID)))
        return false;

    return true;
}

void XDSPModuleDescription::XloadDSPModuleDescriptionXMLAttribute (juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    const auto longName = element->getStringAttribute ("MOD_DEF_NAME");

    if (longName.isNotEmpty())
    {
        moduleDefinitionName = longName;
        modulePermID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("MOD_ID"));
        devicePhysicalID = 0;
        deviceProjectPermID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("DEV_ID"));
        return;
    }

    moduleDefinitionName = element->getStringAttribute ("MN");
    modulePermID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("MID"));

    // Written unsigned, so read over the whole unsigned range: IDs with the top bit set must
    // come back unchanged.
    devicePhysicalID = XUtility::XparseUInt64 (element->getStringAttribute ("DEVICE_PHYSICAL_ID"));
    deviceProjectPermID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("DEVICE_PERM_ID"));
}
