#include "model/ctl/blocks/bridge/XCTLNumericIOModuleComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/runtime/XCTLProcessStep.h"
#include "network/proxy/XDSPProxy.h"

#include <cmath>

bool XCTLNumericIOModuleComponent::XcheckDSPRange (XControlBaseComponent* control)
{
    return control != nullptr;
}

bool XCTLNumericIOModuleComponent::XupdateDSPRange (XControlBaseComponent* control)
{
    if (control == nullptr)
        return false;

    // The bridge works in the control's display units.
    int maximum = 0, minimum = 0, step = 0;
    xadoptedRawRange (*control, maximum, minimum, step);
    uiMaximum = control->XconvertDisplayRawValueToDisplayDouble (maximum);
    uiMinimum = control->XconvertDisplayRawValueToDisplayDouble (minimum);
    uiStep = control->XconvertDisplayRawValueToDisplayDouble (step);

    // A maximum that follows the module's input or output count is a count, not a raw value.
    dspMaximum = (control->dynInputMax || control->dynOutputMax) ? XCTLBlockRuntime::XtruncateToInt32 (uiMaximum)
                                                                : control->XgetDSPMaxValue();
    dspMinimum = control->XgetDSPMinValue();
    return true;
}

bool XCTLNumericIOModuleComponent::XconvertUIToDSP (double uiValue, int& raw) const noexcept
{
    const double dspSpan = (double) dspMaximum - (double) dspMinimum;
    const double uiSpan = uiMaximum - uiMinimum;

    if (dspSpan == 0.0 || uiSpan == 0.0 || ! std::isfinite (uiValue) || ! std::isfinite (uiSpan))
        return false;

    const double mapped = (double) dspMinimum + std::trunc (dspSpan * (uiValue - uiMinimum) / uiSpan);

    if (std::isnan (mapped))
        return false;

    raw = (int) juce::jlimit (-2147483648.0, 2147483647.0, mapped);
    return true;
}

bool XCTLNumericIOModuleComponent::XconvertDSPToUI (int raw, double& uiValue) const noexcept
{
    const double dspSpan = (double) dspMaximum - (double) dspMinimum;

    if (dspSpan == 0.0 || uiMaximum == uiMinimum)
        return false;

    uiValue = uiMinimum + (uiMaximum - uiMinimum) * ((double) raw - (double) dspMinimum) / dspSpan;
    return true;
}

void XCTLNumericIOModuleComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    juce::var value;
    XgetCurrentValue (9, 255, 0, 0, value);
    valueTarget = xbuildValueTarget();
    lastValue = value.isVoid() ? 0.0 : (double) value;
    updatePending = true;
}

void XCTLNumericIOModuleComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                          juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);

    if (boundProxy == nullptr)
    {
        xfinishStep();
        return;
    }

    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto in = inputBuffers[0];
    const auto out = outputBuffers[0];

    if (in >= 1 && step.XisPresent (in) && step.XisUpdated (in))
    {
        const auto x = (double) step.XgetValue (in);

        if (x != lastValue)
        {
            lastValue = x;
            step.Xwrite (out, juce::var (x));
            step.Xreport (&valueTarget, XCTLProcessStep::XvalueText (juce::var (x)));
        }

        xwriteLastValue();
    }

    if (double readValue = 0.0; boundProxy->XisValueValid()
                                && XconvertDSPToUI (xrawValueOf (boundProxy->XgetCurrentValue()), readValue))
    {
        const bool changed = readValue != lastValue;
        lastValue = readValue;

        if (changed || ! step.XisPresent (out))
        {
            step.Xwrite (out, juce::var (readValue));
            step.Xreport (&valueTarget, XCTLProcessStep::XvalueText (juce::var (readValue)));
        }
        else
        {
            step.XwriteUnchanged (out, juce::var (readValue));
        }

        xwriteLastValue();
    }

    xfinishStep();
}

void XCTLNumericIOModuleComponent::xwriteLastValue()
{
    if (int raw = 0; XconvertUIToDSP (lastValue, raw))
        xwriteToDevice (juce::var (raw));
}
