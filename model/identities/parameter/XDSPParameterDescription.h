#pragma once

#include <juce_core/juce_core.h>

/**
    Which parameter inside a module: module type, channel, aux and parameter number, one byte
    each. Written as the four attributes "MT", "C", "A" and "P" (always all four) into the element
    its owner is writing; also read from the long form "MOD_TYPE", "CHNL_ID", "AUX_ID" and
    "PARAM_ID" when the element carries a non-empty "MOD_DEF_NAME".

    Used by the Quelta parameter identity, by every stored value of a module's value set and by the
    entries of a DSP module's 3rd-party control list.

    @see XDSPModuleDescription
*/
class XDSPParameterDescription
{
public:
    /** Writes the four attributes; false at the first failed write. */
    bool XupdateDSPParamDescriptionXMLAttribute (juce::OutputStream* stream) const;

    /** Sets the four members; absent attributes read as 0, values keep their low 8 bits. */
    void XloadDSPParamDescriptionXMLAttribute (juce::XmlElement* element);

    juce::uint8 moduleType = 0;
    juce::uint8 channel = 0;
    juce::uint8 aux = 0;
    juce::uint8 parameterNumber = 0;
};
