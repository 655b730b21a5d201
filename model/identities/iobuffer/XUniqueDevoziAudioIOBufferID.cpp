#include "model/identities/iobuffer/XUniqueDevoziAudioIOBufferID.h"

namespace
{
    const char* const C_className = "XUniqueDevoziAudioIOBufferID";
}

XUniqueDevoziAudioIOBufferID::XUniqueDevoziAudioIOBufferID()
    : XUniqueAudioIOBufferID (C_firstFreeID, C_emptyInputID, C_emptyOutputID)
{
}

juce::uint16 XUniqueDevoziAudioIOBufferID::XgetNextAnalogInputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextAnalogInputID");
}

juce::uint16 XUniqueDevoziAudioIOBufferID::XgetNextNetworkInputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextNetworkInputID");
}

juce::uint16 XUniqueDevoziAudioIOBufferID::XgetNextAnalogOutputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextAnalogOutputID");
}

juce::uint16 XUniqueDevoziAudioIOBufferID::XgetNextNetworkOutputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextNetworkOutputID");
}
