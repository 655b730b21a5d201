#pragma once

#include "model/ctl/blocks/store/XCTLStoreComponent.h"

/** The byte-stream store block: passes each changed input on and keeps it across device restarts. */
class XCTLBSTORE_CComponent : public XCTLStoreComponent
{
public:
    XCTLBSTORE_CComponent() = default;
    ~XCTLBSTORE_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBSTORE_CComponent)
};
