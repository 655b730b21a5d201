#pragma once

#include <juce_core/juce_core.h>

/**
    The root of every definition: the catalogue entry of one object type. Its ID is the
    object-type ID of the objects made from it, so a component finds its definition under its
    own type.

    Definitions are created once when their library loads and are then only read; everything
    else keeps plain pointers to them. No lock: the catalogue is complete before any other
    thread reads it.

    @see XDefinitionLibraryManager
*/
class XObjectDefinition
{
public:
    XObjectDefinition() = default;
    virtual ~XObjectDefinition() = default;

    /** Reads the base attributes of a DEFINITION element ("ID", "HIDDEN", "NAME", "DESC",
        "CAT1", "CAT2"). Answers the ID, 0 when the element is refused (null, or without an ID
        where zero IDs are not accepted). */
    virtual unsigned int XloadXML (juce::XmlElement* element);

    //==============================================================================
    unsigned int definitionID = 0;
    juce::String name;
    juce::String description;
    bool zeroIDAccepted = false;
    bool hidden = false;
    juce::String category1;
    juce::String category2;

    //==============================================================================
    /** The first attribute of that exact name, or the empty text: definitions read leniently. */
    static juce::String XreadText (const juce::XmlElement& element, const juce::String& attribute);

    /** The attribute read as a decimal integer (atoi rules), or fallback when it is absent. */
    static int XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback = 0);

    /** True only for the exact text "TRUE". */
    static bool XreadFlag (const juce::XmlElement& element, const juce::String& attribute);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XObjectDefinition)
};

/** The maker and the editions and regions in which the palette offers a definition. */
class XManufacturerDefinition : public XObjectDefinition
{
public:
    unsigned int XloadXML (juce::XmlElement* element) override;

    juce::String manufacturer;
    juce::String brands;
    juce::String regions;
};

/** How the palette shows a definition and drops it into an editor. */
class XDragableDefinition : public XManufacturerDefinition
{
public:
    unsigned int XloadXML (juce::XmlElement* element) override;

    juce::String image;
    juce::String dragCursor;
    juce::String dragType;
    int displayOrder = 0;
    bool limitedToContainer = false;
    int totalLimit = 0;
};
