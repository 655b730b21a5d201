#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800313: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNOUTSELCComponent : public XCTLCompilableComponent
{
public:
    XCTLNOUTSELCComponent() = default;
    ~XCTLNOUTSELCComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNOUTSELCComponent)
};
