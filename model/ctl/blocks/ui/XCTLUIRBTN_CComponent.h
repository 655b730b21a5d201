#pragma once

#include "model/ctl/blocks/ui/XCTLUISLID_CComponent.h"

/** The radio button (definition 800703): a slider whose set position drives the output only in
    the step after a refresh (an initialisation or a write from a panel). */
class XCTLUIRBTN_CComponent : public XCTLUISLID_CComponent
{
public:
    XCTLUIRBTN_CComponent()   { positionNeedsRefresh = true; }
    ~XCTLUIRBTN_CComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLUIRBTN_CComponent)
};
