#include "model/core/components/XComponentEditingAttributes.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <cstdio>

const juce::String XComponentEditingAttributes::C_elementName { "EDIT_ATTR" };

const juce::String XDSPComponentEditingAttributes::C_graphMaxTag { " GRAPH_MAX=\"" };
const juce::String XDSPComponentEditingAttributes::C_graphMinTag { " GARPH_MIN=\"" };
const juce::String XDSPComponentEditingAttributes::C_graphShowMagTag { " GRAPH_SHOW_MAG=\"" };
const juce::String XDSPComponentEditingAttributes::C_graphShowPhaseTag { " GRAPH_SHOW_PHASE=\"" };

//==============================================================================
// Number texts

juce::String XComponentEditingAttributes::XformatDouble (double value)
{
    char buffer[64] = {};
    std::snprintf (buffer, sizeof (buffer), "%g", value);

    // The files are locale-independent; a process locale with a decimal comma must not leak in.
    return juce::String (buffer).replaceCharacter (',', '.');
}

double XComponentEditingAttributes::XgetUsableScale() const noexcept
{
    if (! std::isfinite (editorScale))
        return C_maximumScale;

    return juce::jlimit (C_minimumScale, C_maximumScale, editorScale);
}

//==============================================================================
// XML

bool XComponentEditingAttributes::xwriteAttribute (juce::OutputStream* stream, const juce::String& tag,
                                                   const juce::String& value)
{
    return XXMLUtility::XappendText (stream, tag + value + C_endQuote);
}

bool XComponentEditingAttributes::XloadXMLAttribute (juce::XmlElement* element)
{
    if (element == nullptr)
        return true;

    editorX = XUtility::XparseInt (element->getStringAttribute ("X"));
    editorY = XUtility::XparseInt (element->getStringAttribute ("Y"));
    editorWidth = XUtility::XparseInt (element->getStringAttribute ("WIDTH"));
    editorHeight = XUtility::XparseInt (element->getStringAttribute ("HEIGHT"));
    editorScale = element->hasAttribute ("SCALE") ? XUtility::XparseDouble (element->getStringAttribute ("SCALE")) : 1.0;
    return true;
}

bool XComponentEditingAttributes::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XBaseObject::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XComponentEditingAttributes::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XBaseObject::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const auto writePositive = [stream] (const juce::String& tag, int value)
    {
        return value <= 0 || xwriteAttribute (stream, tag, juce::String (value));
    };

    if (! (writePositive (C_editorXTag, editorX) && writePositive (C_editorXYTag, editorY)
           && writePositive (C_editorWidthTag, editorWidth) && writePositive (C_editorHeightTag, editorHeight)))
        return false;

    if (editorScale < 1.0 && ! xwriteAttribute (stream, C_editorScaleTag, XformatDouble (editorScale)))
        return false;

    return true;
}

//==============================================================================
// DSP module editing attributes

bool XDSPComponentEditingAttributes::XloadXMLAttribute (juce::XmlElement* element)
{
    XComponentEditingAttributes::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    graphMaximum = element->hasAttribute ("GRAPH_MAX") ? XUtility::XparseDouble (element->getStringAttribute ("GRAPH_MAX"))
                                                       : C_defaultGraphMaximum;
    graphMinimum = element->hasAttribute ("GARPH_MIN") ? XUtility::XparseDouble (element->getStringAttribute ("GARPH_MIN"))
                                                       : C_defaultGraphMinimum;
    showMagnitude = XUtility::XparseInt (element->getStringAttribute ("GRAPH_SHOW_MAG"));
    showPhase = XUtility::XparseInt (element->getStringAttribute ("GRAPH_SHOW_PHASE"));
    return true;
}

bool XDSPComponentEditingAttributes::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XComponentEditingAttributes::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    // A NaN is not equal to the default, so it is written (and reads back as 0).
    if (! (graphMaximum == C_defaultGraphMaximum) && ! xwriteAttribute (stream, C_graphMaxTag, XformatDouble (graphMaximum)))
        return false;

    if (! (graphMinimum == C_defaultGraphMinimum) && ! xwriteAttribute (stream, C_graphMinTag, XformatDouble (graphMinimum)))
        return false;

    if (showMagnitude != 0 && ! xwriteAttribute (stream, C_graphShowMagTag, juce::String (showMagnitude)))
        return false;

    if (showPhase != 0 && ! xwriteAttribute (stream, C_graphShowPhaseTag, juce::String (showPhase)))
        return false;

    return true;
}

std::unique_ptr<XDSPComponentEditingAttributes> XDSPComponentEditingAttributes::XcreateForModule (XBaseObject* module)
{
    auto attributes = std::make_unique<XDSPComponentEditingAttributes>();
    attributes->objectID = QueltaObjectIDDSPComponentEditingAttributes;
    attributes->parent = module;
    attributes->XBaseObject::XobjectInitialize();
    attributes->guiObjectID = QueltaObjectIDNone;
    return attributes;
}
