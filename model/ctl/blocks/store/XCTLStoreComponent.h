#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The shared step of the three store blocks: each changed input is passed on and kept as the
    channel's stored value, which the device keeps across restarts (module type 5). The value
    kind (logic, numeric, bytes) follows the block's points.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLStoreComponent : public XCTLCompilableComponent
{
public:
    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    /** The value channel c keeps (void before initialisation). */
    juce::var XgetStoredValue (int channel) const;

protected:
    XCTLStoreComponent() = default;

private:
    XCTLBlockRuntime runtime;
    QueltaIOType kind = QueltaIOTypeControllerLogic;
    std::vector<juce::var> lastInputs, storedValues;
    juce::OwnedArray<juce::String> storedTargets;
};
