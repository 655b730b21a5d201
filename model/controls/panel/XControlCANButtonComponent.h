#pragma once

#include "model/controls/panel/XControlCANControlComponent.h"

/** A CAN panel button; everything it has comes from the CAN control. */
class XControlCANButtonComponent : public XControlCANControlComponent
{
public:
    XControlCANButtonComponent() = default;
    ~XControlCANButtonComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlCANButtonComponent)
};
