#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800004: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBTCPOUTCComponent : public XCTLCompilableComponent
{
public:
    XCTLBTCPOUTCComponent() = default;
    ~XCTLBTCPOUTCComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBTCPOUTCComponent)
};
