#pragma once

#include <juce_core/juce_core.h>

/**
    How the network view panel hands a new project to the console: the 64-bit IDs of the
    selected devices, in selection order. Message thread.
*/
class XNetworkViewPanelListener
{
public:
    virtual ~XNetworkViewPanelListener() = default;

    virtual void XcreateNewProjectHandler (juce::Array<juce::int64>& deviceIDs) = 0;
};
