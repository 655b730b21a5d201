#pragma once

#include "gui/blocks/XGUIConnectivityComponent.h"

/**
    The connectivity block the system, control-logic and DSP module blocks derive from; it adds
    no behaviour of its own. Message thread only.
*/
class XGUIModuleConnectivityComponent : public XGUIConnectivityComponent
{
public:
    explicit XGUIModuleConnectivityComponent (XComponent* modelToShow)
        : XGUIConnectivityComponent (modelToShow) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIModuleConnectivityComponent)
};
