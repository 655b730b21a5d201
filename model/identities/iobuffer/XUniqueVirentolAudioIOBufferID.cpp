#include "model/identities/iobuffer/XUniqueVirentolAudioIOBufferID.h"

namespace
{
    const char* const C_className = "XUniqueVirentolAudioIOBufferID";
}

XUniqueVirentolAudioIOBufferID::XUniqueVirentolAudioIOBufferID (juce::uint16 a, juce::uint16 n, juce::uint16 r)
    : XUniqueAudioIOBufferID (2 * a + 2 * n + r + 2, xlayoutID (2 * a + 2 * n + r), xlayoutID (2 * a + 2 * n + r + 1))
{
    analogInputIDs = XIOBufferIDRange (0, a);
    networkInputIDs = XIOBufferIDRange (a, n);
    analogOutputIDs = XIOBufferIDRange (a + n, a);
    networkOutputIDs = XIOBufferIDRange (2 * a + n, n);
}

juce::uint16 XUniqueVirentolAudioIOBufferID::XgetNextAnalogInputID()
{
    return XIOBufferIDRange::XtakeLogged (analogInputIDs, C_className, "XgetNextAnalogInputID");
}

juce::uint16 XUniqueVirentolAudioIOBufferID::XgetNextNetworkInputID()
{
    return XIOBufferIDRange::XtakeLogged (networkInputIDs, C_className, "XgetNextNetworkInputID");
}

juce::uint16 XUniqueVirentolAudioIOBufferID::XgetNextAnalogOutputID()
{
    return XIOBufferIDRange::XtakeLogged (analogOutputIDs, C_className, "XgetNextAnalogOutputID");
}

juce::uint16 XUniqueVirentolAudioIOBufferID::XgetNextNetworkOutputID()
{
    return XIOBufferIDRange::XtakeLogged (networkOutputIDs, C_className, "XgetNextNetworkOutputID");
}
