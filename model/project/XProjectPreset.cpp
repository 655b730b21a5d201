#include "model/project/XProjectPreset.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XProjectPreset::C_elementName { "PROJECT_PRESET" };
const juce::String XProjectPreset::C_presetIDTag { " ID=\"" };
const juce::String XProjectPreset::C_presetNameTag { " NAME=\"" };
const juce::String XProjectPreset::C_noMuteTag { " NOMUTE=\"" };

void XProjectPreset::XobjectInitialize()
{
    name = {};
    presetID = C_notNumbered;
    noMute = true;
    XComponent::XobjectInitialize();
}

void XProjectPreset::XobjectClone (XBaseObject* target, bool flag)
{
    XComponent::XobjectClone (target, flag);

    auto* preset = dynamic_cast<XProjectPreset*> (target);

    if (preset == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectPreset::XobjectClone: Invalid object type!");
        return;
    }

    preset->name = name;
    preset->presetID = presetID;
    preset->noMute = noMute;
}

bool XProjectPreset::XloadXML (juce::XmlElement* element)
{
    return XloadXMLAttribute (element);
}

juce::uint16 XProjectPreset::XreadPresetNumber (const juce::XmlElement& element, const char* attribute, juce::uint16 missing,
                                                juce::uint16 invalid, const juce::String& reader)
{
    if (! element.hasAttribute (attribute))
        return missing;

    const auto value = XUtility::XparseInt (element.getStringAttribute (attribute));

    if ((value >= 0 && value < (int) C_numPresets) || value == (int) C_noPreset || value == (int) C_notNumbered)
        return (juce::uint16) value;

    XLogger::Xlog (XLogLevelWarning, reader + ": " + attribute + " " + juce::String (value) + " is no preset number, read as "
                                         + juce::String ((int) invalid));
    return invalid;
}

bool XProjectPreset::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XComponent::XloadXMLAttribute (element))
        return false;

    name = element->getStringAttribute ("NAME");
    presetID = XreadPresetNumber (*element, "ID", C_noPreset, C_noPreset, "XProjectPreset::XloadXMLAttribute");
    noMute = element->getStringAttribute ("NOMUTE") == XXMLUtility::C_strue;
    return true;
}

bool XProjectPreset::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XProjectPreset::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (presetID == C_noPreset)
        return true;

    return xwriteAttribute (stream, C_presetIDTag, juce::String ((int) presetID))
        && xwriteAttribute (stream, C_presetNameTag, XXMLUtility::XconvertTextForXML (name))
        && xwriteAttribute (stream, C_noMuteTag, noMute ? XXMLUtility::C_strue : XXMLUtility::C_sfalse);
}
