#pragma once

#include <juce_core/juce_core.h>

/**
    Where a parameter lives: the device (its 64-bit physical ID and its 16-bit ID within the
    project) and the module instance (its component ID within the schematic and its definition
    name). Written as attributes into the element its owner is writing; it has no element of its
    own.

    Attributes: "MN" always (escaped), "MID", "DEVICE_PHYSICAL_ID" and "DEVICE_PERM_ID" when not 0.
    The reader also accepts the long form of older control elements ("MOD_DEF_NAME", "MOD_ID",
    "DEV_ID"), chosen when "MOD_DEF_NAME" is present and not empty.

    @see XDSPParameterDescription, XDSPQueltaParameterID, XDSPMarvessaParameterID
*/
class XDSPModuleDescription
{
public:
    /** Writes the module attributes; false at the first failed write. */
    bool XupdateDSPModuleDescriptionXMLAttribute (juce::OutputStream* stream) const;

    /** Sets all four members from the element (absent attributes give 0 and the empty name). */
    void XloadDSPModuleDescriptionXMLAttribute (juce::XmlElement* element);

    juce::uint64 devicePhysicalID = 0;
    juce::uint16 deviceProjectPermID = 0;
    juce::uint16 modulePermID = 0;
    juce::String moduleDefinitionName;
};
