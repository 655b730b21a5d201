#pragma once

#include "model/definitions/XConnectivityObjectDefinition.h"

/**
    The definition of one DSP module or control-logic block. Only the members that the object
    model reads so far are here; the module libraries add the rest.
*/
class XDSPModuleDefinition : public XConnectivityObjectDefinition
{
public:
    unsigned int XloadXML (juce::XmlElement* element) override;

    /** The module produces a signal of its own ("IS_SIGNAL_SOURCE" equal to "TRUE"). */
    bool signalSource = false;
};
