#include "model/definitions/XDSPModuleDefinition.h"

unsigned int XDSPModuleDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XConnectivityObjectDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    signalSource = XreadFlag (*element, "IS_SIGNAL_SOURCE");
    return id;
}
