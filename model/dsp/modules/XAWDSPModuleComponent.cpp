#include "model/dsp/modules/XAWDSPModuleComponent.h"

#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XAWDSPModuleComponent::C_numChannelTag { " NUM_CH=\"" };

//==============================================================================
// Object life

void XAWDSPModuleComponent::XobjectInitialize()
{
    XCompilableComponent::XobjectInitialize();

    // Saved blocks carry the same point elements as the DSP modules beside them.
    allowedInputNames = XDSPModuleComponent::C_allowedInputNames;
    allowedOutputNames = XDSPModuleComponent::C_allowedOutputNames;
    allowedInOutNames = XDSPModuleComponent::C_allowedInOutNames;
    numAllowedNames = XDSPModuleComponent::C_numAllowedPointNames;
    channelCount = 1;
}

void XAWDSPModuleComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XCompilableComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XAWDSPModuleComponent*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XAWDSPModuleComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->channelCount = channelCount;
}

//==============================================================================
// XML

bool XAWDSPModuleComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XCompilableComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    const auto text = element->getStringAttribute ("NUM_CH");
    channelCount = text.isEmpty() ? 1 : xclampCount (XUtility::XparseInt (text), C_maxChannelCount, "NUM_CH");
    return true;
}

bool XAWDSPModuleComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<COMPONENT")
           && XCompilableComponent::XupdateXML (stream, flag1, flag2, flag3)
           && XXMLUtility::XappendText (stream, "\n</COMPONENT>");
}

bool XAWDSPModuleComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XCompilableComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    return channelCount == 1
           || XXMLUtility::XappendText (stream, C_numChannelTag + juce::String (channelCount) + C_endQuote);
}

//==============================================================================
// Compile

juce::uint16 XAWDSPModuleComponent::XgetNextIOBuffer (QueltaIOType, juce::uint16&, juce::uint16&)
{
    return 0;
}

void XAWDSPModuleComponent::XreleaseIOBuffer (QueltaIOType, juce::uint16)
{
}

juce::uint16 XAWDSPModuleComponent::XgetEmptyInputIOBuffer (QueltaIOType, juce::uint16&, juce::uint16&)
{
    return 0;
}

juce::uint16 XAWDSPModuleComponent::XgetEmptyOutputIOBuffer (QueltaIOType, juce::uint16&, juce::uint16&)
{
    return 0;
}

const juce::String& XAWDSPModuleComponent::XgetModuleDefinitionName()
{
    if (auto* definition = dynamic_cast<XAWDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) objectID)))
        return definition->name;

    return XUtility::C_stringEmpty;
}

int XAWDSPModuleComponent::XdetermineDevoziProcessType (QueltaValueDataType)
{
    return 0;
}

XComponentEditingAttributes* XAWDSPModuleComponent::XcreateEditingAttributes()
{
    if (editingAttributes == nullptr)
        editingAttributes = XDSPComponentEditingAttributes::XcreateForModule (this);

    return editingAttributes.get();
}
