#pragma once

#include "model/core/connectivity/XIO.h"

/**
    A port of the system drawing: one connector of a piece of equipment (a project device or a
    system component), joined to other ports by the cables of XSystemLink.

    The plain class (object type 80002) keeps the point's generic writers and creates plain
    system cables (90002). Each concrete port class passes its kind to the protected
    constructor; the kind fixes the point type, the cable class its links get, the element
    names ("SA_IN", "SA_OUT", "SA_INOUT"), the cable element name its cables are stored under
    and the mark it draws in DXF drawings next to its label.

    A port writes its output and in-out cables as children of its own element and reads them
    back by the cable element name (any case), each created from its DEF_ID. A child whose
    DEF_ID makes no system cable fails the load: it is logged with the element and the ID.

    Message thread only.

    @see XSystemLink, XSystemComponent
*/
class XSystemIO : public XIO
{
public:
    /** The DXF mark drawn beside the port's label. */
    enum class MarkKind : int
    {
        none,        ///< label only
        rectangle,   ///< filled rectangle 13 x 6
        triangle,    ///< filled triangle 13 x 6 pointing by direction (no mark for in-out)
        control,     ///< rectangle 9 x 6 and triangle 4 x 6 by direction (no mark for in-out)
        image        ///< embedded picture, 13 wide
    };

    /** What a concrete port class is. */
    struct Kind
    {
        const char* className;         ///< for log lines
        QueltaIOType type;
        int cableObjectID;             ///< the object type of the cables it creates
        const char* elementPrefix;     ///< "SA" gives "SA_IN", "SA_OUT", "SA_INOUT"
        const char* cableElement;      ///< "SA_LNK"
        bool lineFeedBeforeClosingTag; ///< the network ports close their element on a new line
        MarkKind mark;
        bool networkColours;           ///< 0x202020 / 0x787878 instead of 0x2020A0 / 0x8F8FD1
        const char* imageName;         ///< embedded picture of an image mark
    };

    XSystemIO() = default;
    ~XSystemIO() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* position, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;
    QueltaObjectID XgetLinkObjectID() override;

    //==============================================================================
    /** The element name for the port's direction: prefix + "_IN" (0), "_OUT" (1) or "_INOUT"
        (any other value); empty for the plain port. */
    juce::String XgetElementName() const;

    /** The element name its cables are stored under; empty for the plain port. */
    juce::String XgetCableElementName() const;

    /** The kind of a concrete class; null for the plain port. */
    const Kind* XgetKind() const noexcept   { return kind; }

    /** The mark colour: wired or network colours by the connected flag. */
    juce::uint32 XgetMarkColour() const noexcept;

    static constexpr int C_plainSystemLinkObjectID = 90002;
    static constexpr int C_noObjectID = 9999999;

protected:
    explicit XSystemIO (const Kind& portKind) : kind (&portKind) {}

    /** The cable children of an output or in-out port (Algorithms of the port family). */
    bool xloadCableElements (juce::XmlElement& element);

    /** The message logged when a loaded cable cannot be added. */
    virtual juce::String xaddLinkErrorText() const;

private:
    const Kind* kind = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSystemIO)
};
