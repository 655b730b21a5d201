#pragma once

#include "model/ctl/blocks/store/XCTLStoreComponent.h"

/** The numeric store block: passes each changed input on and keeps it across device restarts. */
class XCTLNSTORE_CComponent : public XCTLStoreComponent
{
public:
    XCTLNSTORE_CComponent() = default;
    ~XCTLNSTORE_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNSTORE_CComponent)
};
