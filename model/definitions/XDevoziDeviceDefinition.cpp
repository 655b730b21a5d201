#include "model/definitions/XDevoziDeviceDefinition.h"

unsigned int XDevoziDeviceDefinition::XloadXML (juce::XmlElement* element)
{
    const auto id = XCardBasedDeviceDefinition::XloadXML (element);

    if (element == nullptr || (id == 0 && ! zeroIDAccepted))
        return 0;

    networkGPIOAvailable = XreadFlag (*element, "NETWORK_GPIO_AVAILABLE");
    networkLogicCardName = XreadText (*element, "NETWORK_LOGIC_TYPE");
    networkVoltageCardName = XreadText (*element, "NETWORK_VOLTAGE_TYPE");
    maxAnalogIn = (juce::uint16) XreadInt (*element, "MAX_ANALOG_IN");
    maxAnalogOut = (juce::uint16) XreadInt (*element, "MAX_ANALOG_OUT");
    return id;
}
