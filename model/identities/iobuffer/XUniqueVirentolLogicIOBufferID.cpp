#include "model/identities/iobuffer/XUniqueVirentolLogicIOBufferID.h"

namespace
{
    const char* const C_className = "XUniqueVirentolLogicIOBufferID";
}

XUniqueVirentolLogicIOBufferID::XUniqueVirentolLogicIOBufferID (juce::uint16 l, juce::uint16 c, juce::uint16 t)
    : XUniqueLogicIOBufferID (2 * l + 2 * c + t + 2, xlayoutID (2 * l + 2 * c + t), xlayoutID (2 * l + 2 * c + t + 1))
{
    logicInputIDs = XIOBufferIDRange (0, l);
    logicOutputIDs = XIOBufferIDRange (l, l);
    controlInputIDs = XIOBufferIDRange (2 * l, c);
    controlOutputIDs = XIOBufferIDRange (2 * l + c, c);
    triggerOutputIDs = XIOBufferIDRange (2 * l + 2 * c, t);
}

juce::uint16 XUniqueVirentolLogicIOBufferID::XgetNextLogicInputID()
{
    return XIOBufferIDRange::XtakeLogged (logicInputIDs, C_className, "XgetNextLogicInputID");
}

juce::uint16 XUniqueVirentolLogicIOBufferID::XgetNextControlInputID()
{
    return XIOBufferIDRange::XtakeLogged (controlInputIDs, C_className, "XgetNextControlInputID");
}

juce::uint16 XUniqueVirentolLogicIOBufferID::XgetNextLogicOutputID()
{
    return XIOBufferIDRange::XtakeLogged (logicOutputIDs, C_className, "XgetNextLogicOutputID");
}

juce::uint16 XUniqueVirentolLogicIOBufferID::XgetNextControlOutputID()
{
    return XIOBufferIDRange::XtakeLogged (controlOutputIDs, C_className, "XgetNextControlOutputID");
}

juce::uint16 XUniqueVirentolLogicIOBufferID::XgetNextTriggerOutputID()
{
    return XIOBufferIDRange::XtakeLogged (triggerOutputIDs, C_className, "XgetNextTriggerOutputID");
}
