#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XDSPCompilableComponent::C_compileCoreTag { " CORE=\"" };
const juce::String XDSPCompilableComponent::C_compileMIPSTag { " MIPS=\"" };
const juce::String XDSPCompilableComponent::C_compileMemoryTag { " Memory=\"" };

namespace
{
    juce::String xformatFigure (double value)
    {
        return XUtility::XconvertVarDataValueToString (juce::var (value), QueltaValueDataTypeDouble);
    }

    double xparseFigure (const juce::String& text)
    {
        juce::var value;
        XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeDouble, text);
        return (double) value;
    }

    bool xlooksNumeric (const juce::String& text)
    {
        return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE");
    }
}

void XDSPCompilableComponent::XobjectInitialize()
{
    compileWorkingID = 0;

    for (auto& counter : compileCounters)
        counter = 0;

    coreNumber = 0;
    mipsShare = 0.0;

    for (auto& figure : memoryUse)
        figure = 0.0;

    mipsAmount = 0;
    memoryAmount.fill (0);
    ioPinAmount = 0;
    hasNoInputs = false;
    micPreampChannels = hardwareLogicOutputChannels = 0;

    XDSPModuleComponent::XobjectInitialize();
    moduleDefinition = XgetDSPModuleDefinition();
}

void XDSPCompilableComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XDSPModuleComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XDSPCompilableComponent*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPCompilableComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->coreNumber = coreNumber;
    copy->mipsShare = mipsShare;

    for (int i = 0; i < C_numMemoryKinds; ++i)
        copy->memoryUse[i] = memoryUse[i];
}

bool XDSPCompilableComponent::XreConstructIOPointsFromDefinition()
{
    const bool result = XDSPModuleComponent::XreConstructIOPointsFromDefinition();

    if (result)
        xnotifyResourceListeners();

    return result;
}

bool XDSPCompilableComponent::XisSource()
{
    return moduleDefinition != nullptr && moduleDefinition->signalSource;
}

bool XDSPCompilableComponent::XisOutput()
{
    return moduleDefinition != nullptr && moduleDefinition->signalOutput;
}

//==============================================================================
// XML

bool XDSPCompilableComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XDSPModuleComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    coreNumber = XUtility::XparseInt (element->getStringAttribute ("CORE"));
    mipsShare = xparseFigure (element->getStringAttribute ("MIPS"));

    juce::StringArray tokens;
    tokens.addTokens (element->getStringAttribute ("Memory"), " \n\r\t", {});
    tokens.removeEmptyStrings();

    bool damaged = false;

    for (int i = 0; i < C_numMemoryKinds; ++i)
    {
        memoryUse[i] = i < tokens.size() ? xparseFigure (tokens[i]) : 0.0;
        damaged = damaged || (i < tokens.size() && ! xlooksNumeric (tokens[i]));
    }

    if (damaged)
        XLogger::Xlog (XLogLevelWarning, "XDSPCompilableComponent::XloadXMLAttribute: Memory figures of module " + name
                                             + " are not all numbers; they show as read until the next compile");

    return true;
}

bool XDSPCompilableComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XDSPModuleComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    juce::String memory;

    for (auto figure : memoryUse)
        memory << xformatFigure (figure) << " ";

    return XXMLUtility::XappendText (stream, C_compileCoreTag + juce::String ((juce::uint32) coreNumber) + C_endQuote)
           && XXMLUtility::XappendText (stream, C_compileMIPSTag + xformatFigure (mipsShare) + C_endQuote)
           && XXMLUtility::XappendText (stream, C_compileMemoryTag + memory + C_endQuote);
}

//==============================================================================
// Properties

bool XDSPCompilableComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDSPModuleComponent::XloadPropertyAttributes (list, flag1, flag2);

    list.XaddPropertyData (QueltaPropertyIDDSPCore, false, juce::var (coreNumber + 1));
    list.XaddPropertyData (QueltaPropertyIDMIPS, false, juce::var (mipsShare));

    for (int i = 0; i < C_numMemoryKinds; ++i)
        list.XaddPropertyData ((QueltaPropertyID) (QueltaPropertyIDMemoryFirst + i), false, juce::var (memoryUse[i]));

    return true;
}
