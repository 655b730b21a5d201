#include "model/ctl/blocks/bridge/XCTLNumericIOModuleComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/runtime/XCTLProcessStep.h"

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

void XCTLNumericIOModuleComponent::xwritePhase (XCTLProcessStep& step, const juce::var& input, int out)
{
    const auto x = (double) input;

    if (x != lastValue)
    {
        lastValue = x;
        step.Xwrite (out, juce::var (x));
        step.Xreport (&valueTarget, XCTLProcessStep::XvalueText (juce::var (x)));
    }

    xwriteLastValue();
}

void XCTLNumericIOModuleComponent::xreadPhase (XCTLProcessStep& step, const juce::var& deviceValue, int out)
{
    double readValue = 0.0;

    if (! XconvertDSPToUI (xrawValueOf (deviceValue), readValue))
        return;

    const bool changed = readValue != lastValue;
    lastValue = readValue;
    xpublishRead (step, out, juce::var (readValue), changed, XCTLProcessStep::XvalueText (juce::var (readValue)));
    xwriteLastValue();
}

void XCTLNumericIOModuleComponent::xwriteLastValue()
{
    if (int raw = 0; XconvertUIToDSP (lastValue, raw))
        xwriteToDevice (juce::var (raw));
}
