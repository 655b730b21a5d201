#pragma once

#include "model/core/components/XComponent.h"

/** The parameters a web site uses: the hash of a parameter's key text to the set of page
    indexes (key and value alike) it stands on. The site compiler owns the inner maps. */
using XWebParameterMap = juce::HashMap<int, juce::HashMap<int, int>*>;

/**
    A component that occupies a rectangle in its container: every device block, schematic
    module, panel control and drawing item, and the containers that are components too.

    Adds position and size (container units), the fill, border and text colour names, a font
    size and the kinds of container a pasted copy may go into. It writes and reads them as XML
    attributes, offers them to the property grid with the container's bounds enforced, draws
    itself as a box into a DXF drawing and ends the data-model-updated request chain by
    telling its views.

    Message thread only.

    @see XComponent, XNamedComponent
*/
class XSizableComponent : public XComponent
{
public:
    XSizableComponent() = default;
    ~XSizableComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                    unsigned int& handle) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    void XtriggerSizableComponentDataModelUpdatedCallback() override;
    XComponent* XgetContainerComponent() override;

    //==============================================================================
    /** The component's part of a generated web page: the common object fields (position with
        y + 30 below the page header, size, font size, colours) on the script stream, without an
        entry head. False (logged, nothing written) when a stream or the definition is missing.
        Class writers add their entry head, their keys and their HTML block around it. The page
        index is read only by controls; the object index is the next entry's index. */
    virtual bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                    XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex);

    /** The component's lines of the site's parameter configuration; nothing here (true). */
    virtual bool XgenerateWebConfigFiles (juce::OutputStream* stream, XWebParameterMap& parameterMap);

    /** How the component's DXF box looks: the fill colour (as handed to the DXF writer), an
        optional label written inside the box and the label's x offset. Answers false to draw
        no box at all (drawing items draw themselves). The base answers a grey box without a
        label; physical IO card modules and DSP modules answer their own colours and slot
        labels (see XgetDXFSlotLabel). Containers are handled before this is asked. */
    virtual bool XgetDXFBoxAppearance (juce::uint32& fillColour, juce::String& label, int& labelXOffset);

    //==============================================================================
    /** Hands out the fill, border and text colour names, in that order. */
    void XgetComponentColourName (juce::String& component, juce::String& border, juce::String& text) const;

    /** The RGB value (low 24 bits) of a colour name from the fixed colour table, letter case
        ignored; 0xFFFFFF for a name that is not in the table. */
    static juce::uint32 XgetColourRGB (const juce::String& colourName);

    /** The DXF label of a physical IO card module's slot: "Action Trigger" (32),
        "Netowrk Voltage" (34), "Netowrk Logic" (33), "Dante" (31), else "S" and the number. */
    static juce::String XgetDXFSlotLabel (int slot);

    //==============================================================================
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    juce::String componentColour;
    juce::String textColour;
    juce::String borderColour;
    int fontSize = 0;
    juce::uint32 pasteTargets = 0;

    //==============================================================================
    /** Bits of pasteTargets: the container kinds that accept a pasted copy. */
    static constexpr juce::uint32 C_pasteTargetProject = 1u << 0;
    static constexpr juce::uint32 C_pasteTargetDSPSchematic = 1u << 1;
    static constexpr juce::uint32 C_pasteTargetProjectPreset = 1u << 2;
    static constexpr juce::uint32 C_pasteTargetTouchPanel = 1u << 3;
    static constexpr juce::uint32 C_pasteTargetPCPanel = 1u << 4;
    static constexpr juce::uint32 C_pasteTargetMiniCANPanel = 1u << 5;
    static constexpr juce::uint32 C_pasteTargetWebPanel = 1u << 6;
    static constexpr juce::uint32 C_pasteTargetLuaDevoziPanel = 1u << 7;
    static constexpr juce::uint32 C_pasteTargetControlSchematic = 1u << 8;
    static constexpr juce::uint32 C_pasteTargetWallPanel = 1u << 9;

    static constexpr int C_defaultFontSize = 15;
    static constexpr int C_initialSize = 10;
    static constexpr int C_minimumSize = 10;
    static constexpr int C_maximumSize = 3000;
    static constexpr int C_positionGrid = 10;
    static constexpr unsigned short C_boxCornerRadius = 5;

    static const juce::String C_compXTag;
    static const juce::String C_compYTag;
    static const juce::String C_compWidthTag;
    static const juce::String C_compHeightTag;
    static const juce::String C_compColorTag;
    static const juce::String C_compBorderColorTag;
    static const juce::String C_compTextColorTag;
    static const juce::String C_compFontSizeTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSizableComponent)
};
