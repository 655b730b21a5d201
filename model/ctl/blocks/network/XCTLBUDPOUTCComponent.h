#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800005: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBUDPOUTCComponent : public XCTLCompilableComponent
{
public:
    XCTLBUDPOUTCComponent() = default;
    ~XCTLBUDPOUTCComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBUDPOUTCComponent)
};
