#include "model/definitions/XComponentDefinitions.h"

unsigned int XControlDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XDragableDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    templateName = XreadText (*element, "TEMPLATE");
    devoziOnly = XreadFlag (*element, "DEVOZI_ONLY");
    return id;
}

unsigned int XMiniPanelDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XConnectivityObjectDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    width = XreadInt (*element, "WIDTH");
    height = XreadInt (*element, "HEIGHT");
    return id;
}
