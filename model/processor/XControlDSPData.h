#pragma once

#include "model/processor/XProcessorParameter.h"

/**
    The K7 processor's parameter map: its channel counts and its input and output sides. Loaded
    from the embedded "ControlConfig_K7.xml" (XControlDSPDataManager) or, in tests, from any
    element of the same form.
*/
class XControlDSPData
{
public:
    /** Reads a "DEVOZI_CONTROL" element; false (logged) for another root. A count outside 0 to
        C_maxChannels reads as 0 with a log line; at most C_maxItems items are read. */
    bool XloadXML (const juce::XmlElement& root);

    const XProcessorParameter& XgetSide (int side) const noexcept { return side == QueltaProcessorDSPIOOutput ? outputs : inputs; }
    XProcessorParameter& XgetSide (int side) noexcept             { return side == QueltaProcessorDSPIOOutput ? outputs : inputs; }

    juce::uint8 inNum = 0;
    juce::uint8 outNum = 0;
    juce::uint8 physicalIn = 0;
    juce::uint8 physicalOut = 0;
    XProcessorParameter inputs;
    XProcessorParameter outputs;

    static constexpr int C_maxChannels = 64;
    static constexpr int C_maxItems = 100000;
};

/**
    The program's one K7 parameter map, loaded from the embedded resource on first use and kept
    until XdeleteInstance (teardown). Message thread.
*/
class XControlDSPDataManager
{
public:
    /** The map, or null (logged once) when the resource cannot be read. */
    static XControlDSPData* XgetInstance();
    static void XdeleteInstance();

    /** True while a map is held (XgetInstance read it and XdeleteInstance has not run since). */
    static bool XisLoaded() noexcept;

    static const char* const C_resourceName;   // "ControlConfig_K7_xml"
};
