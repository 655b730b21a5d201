#pragma once

#include "model/ctl/blocks/logic/XCTLLogicGateComponent.h"

/** The logic AND block: its output is the AND of all its inputs. */
class XCTLAND____CComponent : public XCTLLogicGateComponent
{
public:
    XCTLAND____CComponent() = default;
    ~XCTLAND____CComponent() override   { XcleanupProcessControl(); }

protected:
    bool xstartValue() const override                           { return true; }
    bool xcombine (bool accumulator, bool input) const override  { return accumulator && input; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLAND____CComponent)
};
