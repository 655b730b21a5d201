#include "model/identities/iobuffer/XUniqueDevoziLogicIOBufferID.h"

namespace
{
    const char* const C_className = "XUniqueDevoziLogicIOBufferID";
}

XUniqueDevoziLogicIOBufferID::XUniqueDevoziLogicIOBufferID()
    : XUniqueLogicIOBufferID (C_firstFreeID, C_emptyInputID, C_emptyOutputID)
{
}

juce::uint16 XUniqueDevoziLogicIOBufferID::XgetNextLogicInputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextLogicInputID");
}

juce::uint16 XUniqueDevoziLogicIOBufferID::XgetNextControlInputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextControlInputID");
}

juce::uint16 XUniqueDevoziLogicIOBufferID::XgetNextLogicOutputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextLogicOutputID");
}

juce::uint16 XUniqueDevoziLogicIOBufferID::XgetNextControlOutputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextControlOutputID");
}

juce::uint16 XUniqueDevoziLogicIOBufferID::XgetNextTriggerOutputID()
{
    return XIOBufferIDRange::XrefuseLogged (C_className, "XgetNextTriggerOutputID");
}
