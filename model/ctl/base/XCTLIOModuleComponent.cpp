#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/runtime/XCTLProcessStep.h"
#include "network/proxy/XDSPProxy.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XXMLUtility.h"

#include <charconv>

namespace
{
    /** The shortest text that reads back as the same double. The toolkit's default text keeps
        six significant digits, which would turn the unset range 2147483647 into 2147480000 on
        the next load. */
    juce::String xformatRange (double value)
    {
        char buffer[64] {};
        const auto result = std::to_chars (buffer, buffer + sizeof (buffer) - 3, value);
        return juce::String (buffer, (size_t) (result.ptr - buffer));
    }
}

const juce::String XCTLIOModuleComponent::C_uiMaxTag { " UI_MAX=\"" };
const juce::String XCTLIOModuleComponent::C_uiMinTag { " UI_MIN=\"" };
const juce::String XCTLIOModuleComponent::C_uiStepTag { " UI_STEP=\"" };
const juce::String XCTLIOModuleComponent::C_dspMaxTag { " DSP_MAX=\"" };
const juce::String XCTLIOModuleComponent::C_dspMinTag { " DSP_MIN=\"" };

void XCTLIOModuleComponent::XobjectInitialize()
{
    boundProxy = nullptr;
    dspMaximum = C_defaultDSPMaximum;
    dspMinimum = C_defaultDSPMinimum;
    uiMaximum = C_defaultUIMaximum;
    uiMinimum = C_defaultUIMinimum;
    uiStep = C_defaultUIStep;
    XCTLCompilableComponent::XobjectInitialize();
}

void XCTLIOModuleComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XCTLCompilableComponent::XobjectClone (target, flag);

    if (dynamic_cast<XCTLIOModuleComponent*> (target) == nullptr)
        XLogger::Xlog (XLogLevelError, "XCTLIOModuleComponent::XobjectClone: Invalid object type!");
}

bool XCTLIOModuleComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XCTLCompilableComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    const auto readDouble = [element] (const char* name, double fallback)
    {
        return element->hasAttribute (name) ? element->getStringAttribute (name).getDoubleValue() : fallback;
    };

    const auto readInt = [element] (const char* name, int fallback)
    {
        return element->hasAttribute (name) ? XUtility::XparseInt (element->getStringAttribute (name)) : fallback;
    };

    uiMaximum = readDouble ("UI_MAX", C_defaultUIMaximum);
    uiMinimum = readDouble ("UI_MIN", C_defaultUIMinimum);
    uiStep = readDouble ("UI_STEP", C_defaultUIStep);
    dspMaximum = readInt ("DSP_MAX", C_defaultDSPMaximum);
    dspMinimum = readInt ("DSP_MIN", C_defaultDSPMinimum);
    return true;
}

bool XCTLIOModuleComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XCTLCompilableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && XXMLUtility::XappendText (stream, C_uiMaxTag + xformatRange (uiMaximum) + C_endQuote)
        && XXMLUtility::XappendText (stream, C_uiMinTag + xformatRange (uiMinimum) + C_endQuote)
        && XXMLUtility::XappendText (stream, C_uiStepTag + xformatRange (uiStep) + C_endQuote)
        && XXMLUtility::XappendText (stream, C_dspMaxTag + juce::String (dspMaximum) + C_endQuote)
        && XXMLUtility::XappendText (stream, C_dspMinTag + juce::String (dspMinimum) + C_endQuote);
}

void XCTLIOModuleComponent::XattachProxy (XDSPProxy* proxy)
{
    const juce::ScopedLock lock (blockLock);
    boundProxy = proxy;
}

void XCTLIOModuleComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                  juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);

    if (boundProxy != nullptr)
    {
        XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
        const auto in = inputBuffers[0];
        const auto out = outputBuffers[0];

        if (in >= 1 && step.XisPresent (in) && step.XisUpdated (in))
            xwritePhase (step, step.XgetValue (in), out);

        if (boundProxy->XisValueValid())
            xreadPhase (step, boundProxy->XgetCurrentValue(), out);
    }

    XsetUpdatePending (false);
}

void XCTLIOModuleComponent::xpublishRead (XCTLProcessStep& step, int out, const juce::var& value, bool changed,
                                          const juce::String& text)
{
    if (changed || ! step.XisPresent (out))
    {
        step.Xwrite (out, value);
        step.Xreport (&valueTarget, text);
    }
    else
    {
        step.XwriteUnchanged (out, value);
    }
}

void XCTLIOModuleComponent::xwriteToDevice (juce::var value)
{
    if (boundProxy != nullptr && boundProxy->XisProxyOnline())
        boundProxy->XupdateNetwork (value, false);
}

int XCTLIOModuleComponent::xrawValueOf (const juce::var& value)
{
    if (value.isDouble())
        return XCTLBlockRuntime::XtruncateToInt32 ((double) value);

    if (value.isString())
        return XUtility::XparseInt (value.toString());

    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(),
                               (juce::int64) value);
}

juce::String XCTLIOModuleComponent::xbuildValueTarget()
{
    return XDSPQueltaParameterID::XgenerateProtocolTargetString (XDevoziProcessTypeCTL, XgetModuleDefinitionName(),
                                                                 (juce::uint16) componentID, 9, 255, 0, 0);
}

void XCTLIOModuleComponent::xadoptedRawRange (const XControlBaseComponent& control, int& maximum, int& minimum, int& step) noexcept
{
    maximum = control.uiMax;
    minimum = control.uiMin;
    step = control.uiStep;

    if (auto* definition = control.parameterDefinition)
    {
        maximum = juce::jmin (definition->maximum, control.uiMax);
        minimum = juce::jmax (definition->minimum, control.uiMin);

        if (control.uiStep == XControlBaseComponent::C_notSetStep || control.uiStep < definition->step)
            step = definition->step;
    }
}

bool XCTLIOModuleComponent::xisTwoStateRange (const XControlBaseComponent& control) noexcept
{
    // 64 bits: the unset range of a control spans more than 32.
    return (juce::int64) control.XgetDSPMaxValue() - (juce::int64) control.XgetDSPMinValue() == 1;
}

std::unique_ptr<XCTLIOModuleComponent> XCTLIOModuleComponent::XcreateBridgeForControl (XControlBaseComponent& control,
                                                                                      const XBaseObject* parent)
{
    if (control.dspParameters.size() != 1)
        return nullptr;

    constexpr int logicBridge = 800000, numericBridge = 800001, byteStreamBridge = 800006;
    const bool byteData = control.controlType == 1 && control.parameterDefinition != nullptr
                       && control.parameterDefinition->valueType == QueltaValueDataTypeBinary;
    const int objectID = byteData ? byteStreamBridge : (xisTwoStateRange (control) ? logicBridge : numericBridge);

    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) objectID, parent, nullptr));
    std::unique_ptr<XCTLIOModuleComponent> bridge (dynamic_cast<XCTLIOModuleComponent*> (object.get()));

    if (bridge == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XCTLIOModuleComponent::XcreateBridgeForControl: no bridge class for " + juce::String (objectID));
        return nullptr;
    }

    object.release();

    if (bridge->XupdateDSPRange (&control) && bridge->XaddDSPParameter (control.dspParameters.getFirst()))
        if (auto* bound = bridge->XgetBoundParameter())
            bound->XsetParameterDescriptionName (control.XgetFirstControlParamDescriptionName());

    bridge->XsetName (XLabelText::XgetText (132));   // "Device Element"
    return bridge;
}
