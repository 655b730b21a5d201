#pragma once

#include "model/ctl/blocks/logic/XCTLLogicGateComponent.h"

/** The logic exclusive OR block: its output is the exclusive OR of all its inputs. */
class XCTLXOR____CComponent : public XCTLLogicGateComponent
{
public:
    XCTLXOR____CComponent() = default;
    ~XCTLXOR____CComponent() override   { XcleanupProcessControl(); }

protected:
    bool xstartValue() const override                           { return false; }
    bool xcombine (bool accumulator, bool input) const override  { return accumulator != input; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLXOR____CComponent)
};
