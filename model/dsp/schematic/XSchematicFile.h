#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    The file side of a DSP schematic: schematic files and the embedded schematic templates hold
    the common header of file type 1, one SCHEMATIC element as the second child of the root and
    the common footer. The schematic document's loaders find its SCHEMATIC element here and hand
    it to the document; its saver writes through here, so the document only writes the element.

    The log lines are the schematic document's own (they name XSchematicContainer), because the
    document's operations are what users of the log see failing.

    Message thread only (the schematic document's callers).
*/
class XSchematicFile
{
public:
    /** The first child of root named SCHEMATIC (letter case ignored); null when there is none. */
    static juce::XmlElement* XfindSchematicElement (juce::XmlElement* root);

    /** Parses a schematic file as input from outside (bounded size, no entities) and finds its
        SCHEMATIC element, which stays owned by the returned document. Null, logged, when the
        file is missing or holds no SCHEMATIC element. The header is not checked. */
    static std::unique_ptr<juce::XmlElement> XreadSchematicFile (const juce::File& file, juce::XmlElement*& schematic);

    /** The same for an embedded template, by resource name ("VIRENTOL_A0808_Schematic_xml"); a
        device definition's CHILD text in either spelling converts to it
        (XUtility::XconvertFileNameToResourceName). */
    static std::unique_ptr<juce::XmlElement> XreadTemplate (const char* resourceName, juce::XmlElement*& schematic);

    /** The same for the schematic text a device sends back (its stored schematic image): parsed
        as input from outside, like a file. Null, logged, for no data, text that does not parse or
        holds no SCHEMATIC element. */
    static std::unique_ptr<juce::XmlElement> XreadDeviceBuffer (const unsigned char* data, unsigned int length,
                                                                juce::XmlElement*& schematic);

    /** Writes a schematic file: "temp_Schematic.xml" in the data folder gets the header,
        writeSchematic's SCHEMATIC element and the footer, and then replaces target. False,
        logged, at the first failure; the target is then untouched. */
    static bool XsaveSchematicFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeSchematic);

    static constexpr const char* C_schematicElementName = "SCHEMATIC";
    static constexpr const char* C_temporaryFileName = "temp_Schematic.xml";
};
