#pragma once

#include "model/core/connectivity/XIO.h"

/**
    The point class of one point type: fixes the type at initialisation, names the link class
    of the type (XgetLinkObjectID) and writes and reads its XML element, whose name is the
    type's prefix and "_IN", "_OUT" or "_INOUT" by direction (as "SA_OUT"); its links are the
    element's children.

    The schematic points (local, control-logic and hardware points) live with the DSP module
    model; the ports of the system drawing are model/system's XSystemIO classes.

    Message thread only.
*/
class XTypedIO : public XIO
{
public:
    void XobjectInitialize() override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    QueltaObjectID XgetLinkObjectID() override;

    /** The element name for this point's type and direction. */
    juce::String XgetElementName() const;

    /** The object-type ID of the link class of a point type (physical points use the local
        link classes); the plain link for a type outside the table. */
    static QueltaObjectID XgetLinkObjectIDForType (int type) noexcept;

    /** The element name of the link class with that object-type ID ("SA_LNK"); empty for an
        ID that is not a typed link class. */
    static const juce::String& XgetLinkElementName (int linkObjectID) noexcept;

protected:
    explicit XTypedIO (QueltaIOType type) : fixedType (type), typed (true) {}

    /** A point of no fixed type: it initialises, reads, writes and wires as the plain XIO. */
    XTypedIO() : fixedType (QueltaIOTypeNone), typed (false) {}

private:
    const QueltaIOType fixedType;
    const bool typed;
};
