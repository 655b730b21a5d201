#pragma once

#include "model/core/connectivity/XLink.h"

/**
    A cable of the system drawing: a link from an output or in-out port to an input or in-out
    port, with what an installer needs to know of the physical cable: its ID, type, length,
    description and colour (free texts; an empty colour is the default cable colour). They are
    saved with the project, edited as properties 34 and 38 to 41, drawn in DXF drawings as a
    label at the cable's start and listed in the bill of material.

    The plain class (object type 90002) keeps the link's generic element writer; each concrete
    cable class (XSystemLinks.h) writes the element of its own name.

    Message thread only.

    @see XSystemIO
*/
class XSystemLink : public XLink
{
public:
    XSystemLink() = default;
    ~XSystemLink() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                             unsigned int& handle, unsigned int colour) override;
    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;

    //==============================================================================
    /** The label drawn at the cable's start: the type, a blank and "ID:" with the ID, or
        either part alone, or empty. */
    juce::String XgetDXFLabel() const;

    /** The label box width for a label of that many characters: 4.7 per character plus 1,
        truncated. */
    static int XgetDXFLabelWidth (int numCharacters) noexcept;

    /** The DXF colour of the route: the default cable colour for an empty colour text, else
        the toolkit's colour of that name (transparent black when it has none). */
    juce::uint32 XgetDXFColour() const;

    //==============================================================================
    juce::String cableID;
    juce::String cableType;
    juce::String cableLength;
    juce::String cableDescription;
    juce::String cableColour;

    static const juce::String C_cableIDTag;
    static const juce::String C_cableTypeTag;
    static const juce::String C_cableLengthTag;
    static const juce::String C_cableDescTag;
    static const juce::String C_cableColorTag;

    static constexpr juce::uint32 C_defaultCableColour = 0xFF2020A0u;

protected:
    /** The element writer of a concrete cable: a line feed, "<" and the name, the attributes
        and ">", then a line feed, "</", the name and ">". */
    bool xupdateCableElement (juce::OutputStream* stream, const char* elementName, bool flag2, bool flag3);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSystemLink)
};
