#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

class XControlBaseComponent;
class XCTLProcessStep;
class XDSPProxy;

/**
    The base of the three parameter bridge blocks: a block bound to one device parameter, with
    the UI range and the DSP range of that parameter. Always processed at run time.

    Message thread (editor, XML, compile); XneedToProcessModule on engine threads.

    @see XCTLLogicIOModuleComponent, XCTLNumericIOModuleComponent, XCTLBinaryIOModuleComponent
*/
class XCTLIOModuleComponent : public XCTLCompilableComponent
{
public:
    XCTLIOModuleComponent() = default;

    void XobjectInitialize() override;

    /** Checks the target's class only: the ranges stay those of the target. */
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XneedToProcessModule (bool*) override   { return true; }

    /** One step, under the block lock: without a bound proxy it only clears the update-pending
        flag. Otherwise an updated value on a connected Control input goes through the bridge's
        write phase, then the proxy's value, when it holds one read from the device, through its
        read phase. Engine threads. */
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    /** Whether control's range fits the bridge's, and the update of the bridge's range from
        control; each bridge class answers for its value kind. */
    virtual bool XcheckDSPRange (XControlBaseComponent* control) = 0;
    virtual bool XupdateDSPRange (XControlBaseComponent* control) = 0;

    /** The bridge for a control dropped on the control-logic schematic (parent): byte stream
        for a maker's parameter of byte data, logic for a two-state range, numeric otherwise;
        it adopts the control's ranges and, when it could, a copy of the control's parameter
        identity named after the control's first parameter. Named "Device Element"; the caller
        places it. Null for a control not bound to exactly one parameter. Message thread. */
    static std::unique_ptr<XCTLIOModuleComponent> XcreateBridgeForControl (XControlBaseComponent& control,
                                                                           const XBaseObject* parent);

    /** Binds the proxy of the bound parameter (or none); the block never owns it and the caller
        keeps it alive until it binds another or the block goes. Any thread: it takes the block
        lock, so a new proxy never lands in the middle of a step. */
    void XattachProxy (XDSPProxy* proxy);

    //==============================================================================
    XDSPProxy* boundProxy = nullptr;
    juce::String valueTarget;   // the target text of parameter 0, built at initialisation
    int dspMaximum = C_defaultDSPMaximum;
    int dspMinimum = C_defaultDSPMinimum;
    double uiMaximum = C_defaultUIMaximum;
    double uiMinimum = C_defaultUIMinimum;
    double uiStep = C_defaultUIStep;

    static constexpr int C_defaultDSPMaximum = 2147483647;
    static constexpr int C_defaultDSPMinimum = -2147483647;
    static constexpr double C_defaultUIMaximum = 2147483647.0;
    static constexpr double C_defaultUIMinimum = -2147483647.0;
    static constexpr double C_defaultUIStep = 2147483647.0;

    static const juce::String C_uiMaxTag;
    static const juce::String C_uiMinTag;
    static const juce::String C_uiStepTag;
    static const juce::String C_dspMaxTag;
    static const juce::String C_dspMinTag;

protected:
    /** The target text of parameter 0 ("/CTL/<name>/<component ID>/9/255/0/0"). */
    juce::String xbuildValueTarget();

    /** The raw range a bridge adopts from a control: the control's own maximum, minimum and
        step, narrowed to its cached parameter definition when it has one (a step of 2147483647,
        "none of its own", or one finer than the definition's takes the definition's). */
    static void xadoptedRawRange (const XControlBaseComponent& control, int& maximum, int& minimum, int& step) noexcept;

    /** Whether the control's raw DSP range spans exactly one step (a two-state parameter). */
    static bool xisTwoStateRange (const XControlBaseComponent& control) noexcept;

    /** The bridge's handling of an updated Control input and of the device's value; out is the
        Read output's buffer. Under the block lock, with a bound proxy. */
    virtual void xwritePhase (XCTLProcessStep& step, const juce::var& input, int out) = 0;
    virtual void xreadPhase (XCTLProcessStep& step, const juce::var& deviceValue, int out) = 0;

    /** Puts a value read from the device on Read: marked updated and reported (text) when it
        changed or Read held nothing yet, otherwise only present, so an unchanged device value
        is no news downstream. */
    void xpublishRead (XCTLProcessStep& step, int out, const juce::var& value, bool changed, const juce::String& text);

    /** Hands a value to the bound proxy when it is online (repeats of the proxy's value are
        dropped there); nothing without a proxy or offline. Under the block lock. */
    void xwriteToDevice (juce::var value);

    /** The raw integer of a value read from a device: doubles truncated toward zero and every
        kind saturated to 32 bits (NaN 0), so no value from outside overflows the conversion. */
    static int xrawValueOf (const juce::var& value);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLIOModuleComponent)
};
