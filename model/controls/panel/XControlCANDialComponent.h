#pragma once

#include "model/controls/panel/XControlCANControlComponent.h"

/** A CAN panel dial; everything it has comes from the CAN control. */
class XControlCANDialComponent : public XControlCANControlComponent
{
public:
    XControlCANDialComponent() = default;
    ~XControlCANDialComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlCANDialComponent)
};
