#pragma once

#include "model/controls/panel/XControlMiniControlComponent.h"

/** A wall-panel dial; everything it has comes from the mini control. */
class XControlMiniDialComponent : public XControlMiniControlComponent
{
public:
    XControlMiniDialComponent() = default;
    ~XControlMiniDialComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlMiniDialComponent)
};
