#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/core/XBaseObject.h"

/**
    The panel of a fixed-architecture processor (its pages of live controls), as the network view
    and the panel that hosts it see it: the factory makes the model's own editor (object IDs
    220100 and the processor models' rows), and the device is given through XsetDevice, so
    nothing here names the editors.

    Message thread only.
*/
class XProcessorControlPanelEditor : public juce::Component,
                                     public XBaseObject
{
public:
    ~XProcessorControlPanelEditor() override = default;

    /** Builds the pages for the processor with that physical device ID and model (its device
        definition ID), online; false (logged) when its parameter map cannot be had. Called
        once, before the panel is shown. */
    virtual bool XsetDevice (juce::uint64 deviceID, unsigned int modelDefinitionID) = 0;

    /** Scales the pages. */
    virtual void XsetContentZoomScale (float zoom) = 0;

    /** Stops the pushed values of the shown page (the panel closes). */
    virtual void XclosePanel() = 0;
};
