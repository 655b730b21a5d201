#pragma once

#include "model/controls/XControlBaseComponent.h"

/** The preset update button: a control of its own object type with the base control's members
    and behaviour only. */
class XControlPresetUpdateComponent : public XControlBaseComponent
{
public:
    XControlPresetUpdateComponent() = default;
    ~XControlPresetUpdateComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPresetUpdateComponent)
};
