#pragma once

#include "model/core/connectivity/XTypedIO.h"

/**
    A hardware point: one physical channel of a Devozi processor in its DSP schematic (the
    points of card modules and the physical side of IO modules). The compiler recognises
    hardware points by this class.

    Each kind links with the local wire of its signal, is written as a short element
    ("PA_I", "PA_O", "PA_INOUT" for audio; "PL_" logic; "PC_" control) and still reads the
    older link elements ("LA_LNK", "LL_LNK", "LC_LNK", names matched without case). In DXF
    drawings it draws its label and a symbol in the colour of its connected state.

    Message thread only.
*/
class XDSPPhysicalIO : public XTypedIO
{
public:
    bool XloadXML (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** The element name for the point's direction: prefix and "_I", "_O" or "_INOUT". */
    juce::String XgetPhysicalElementName() const;

    static constexpr unsigned int C_connectedColour = 0x2020A0;
    static constexpr unsigned int C_unconnectedColour = 0x0C0C40;

protected:
    XDSPPhysicalIO (QueltaIOType type, const char* prefix, const char* className)
        : XTypedIO (type), elementPrefix (prefix), logName (className) {}

private:
    const juce::String elementPrefix;
    const char* logName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPPhysicalIO)
};

class XDSPPhysicalAudioIO : public XDSPPhysicalIO
{
public:
    XDSPPhysicalAudioIO() : XDSPPhysicalIO (QueltaIOTypePhysicalAudio, "PA", "XDSPPhysicalAudioIO") {}
};

class XDSPPhysicalLogicIO : public XDSPPhysicalIO
{
public:
    XDSPPhysicalLogicIO() : XDSPPhysicalIO (QueltaIOTypePhysicalLogic, "PL", "XDSPPhysicalLogicIO") {}
};

class XDSPPhysicalControlIO : public XDSPPhysicalIO
{
public:
    XDSPPhysicalControlIO() : XDSPPhysicalIO (QueltaIOTypePhysicalControl, "PC", "XDSPPhysicalControlIO") {}
};
