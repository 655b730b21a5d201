#pragma once

#include "model/core/components/XComponent.h"

/**
    One project preset: a numbered, named snapshot slot that every DSP device of the project
    shares (preset n of the project is preset n of every device's preset bank). Preset IDs are
    0 to 199; 200 stands for "no preset" (an element without ID), 1000 for a preset not yet
    numbered.

    Written as "PROJECT_PRESET" inside the preset list; a preset with ID 200 writes no ID,
    NAME or NOMUTE.

    Message thread only.

    @see XProjectPresetContainer
*/
class XProjectPreset : public XComponent
{
public:
    XProjectPreset() = default;
    ~XProjectPreset() override = default;

    /** Empty name, ID 1000, no-mute set; then the component's initialisation. */
    void XobjectInitialize() override;

    /** The component part, then name, ID and no-mute. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** Reads the attributes only. */
    bool XloadXML (juce::XmlElement* element) override;

    /** The component attributes, NAME (empty), ID (200; also for an ID outside 0 to 199 and
        1000) and NOMUTE (true only for "TRUE"). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** Line break, the start tag with its attributes, line break, end tag. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The component attributes, then ID, NAME and NOMUTE unless the ID is 200. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** A preset number read from a file, checked where it is read: 0 to 199, 200 or 1000 are
        kept; a missing attribute gives missing; any other value (negative, or one that would
        wrap in 16 bits onto a real preset) gives invalid and a warning that names the reader. */
    static juce::uint16 XreadPresetNumber (const juce::XmlElement& element, const char* attribute, juce::uint16 missing,
                                           juce::uint16 invalid, const juce::String& reader);

    //==============================================================================
    juce::String name;
    juce::uint16 presetID = C_notNumbered;
    bool noMute = true;

    static constexpr juce::uint16 C_numPresets = 200;
    static constexpr juce::uint16 C_noPreset = 200;
    static constexpr juce::uint16 C_notNumbered = 1000;

    static const juce::String C_elementName;
    static const juce::String C_presetIDTag;
    static const juce::String C_presetNameTag;
    static const juce::String C_noMuteTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectPreset)
};
