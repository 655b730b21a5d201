#pragma once

#include "model/ctl/blocks/logic/XCTLLogicGateComponent.h"

/** The logic OR block: its output is the OR of all its inputs. */
class XCTLOR_____CComponent : public XCTLLogicGateComponent
{
public:
    XCTLOR_____CComponent() = default;
    ~XCTLOR_____CComponent() override   { XcleanupProcessControl(); }

protected:
    bool xstartValue() const override                           { return false; }
    bool xcombine (bool accumulator, bool input) const override  { return accumulator || input; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLOR_____CComponent)
};
