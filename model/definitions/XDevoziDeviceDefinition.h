#pragma once

#include "model/definitions/XCardBasedDeviceDefinition.h"

/**
    The definition of a Devozi-generation device or of another maker's device: a card-based
    device definition with its network option cards and analog channel limits. Only the
    members that the card devices read so far are here.
*/
class XDevoziDeviceDefinition : public XCardBasedDeviceDefinition
{
public:
    unsigned int XloadXML (juce::XmlElement* element) override;

    bool networkGPIOAvailable = false;    ///< "NETWORK_GPIO_AVAILABLE"
    juce::String networkLogicCardName;    ///< "NETWORK_LOGIC_TYPE"
    juce::String networkVoltageCardName;  ///< "NETWORK_VOLTAGE_TYPE"
    juce::uint16 maxAnalogIn = 0;         ///< "MAX_ANALOG_IN"; 0 = no limit
    juce::uint16 maxAnalogOut = 0;        ///< "MAX_ANALOG_OUT"; 0 = no limit
};
