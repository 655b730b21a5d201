#pragma once

#include "model/core/components/XComponentEditingAttributes.h"

/** The editing attributes of a container (object type 231001); nothing of its own but the type. */
class XContainerEditingAttributes : public XComponentEditingAttributes
{
public:
    XContainerEditingAttributes() = default;
    ~XContainerEditingAttributes() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XContainerEditingAttributes)
};
