#pragma once

#include "model/ctl/blocks/store/XCTLStoreComponent.h"

/** The logic store block: passes each changed input on and keeps it across device restarts. */
class XCTLLSTORE_CComponent : public XCTLStoreComponent
{
public:
    XCTLLSTORE_CComponent() = default;
    ~XCTLLSTORE_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLSTORE_CComponent)
};
