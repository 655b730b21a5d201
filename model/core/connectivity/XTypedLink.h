#pragma once

#include "model/core/connectivity/XLink.h"

/**
    The link class of one point family: writes the link as an element of its own name (as
    "SA_LNK") inside its source point's element.

    The schematic wires live with the DSP module model; the cables of the system drawing are
    model/system's XSystemLink classes.

    Message thread only.
*/
class XTypedLink : public XLink
{
public:
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The element name of this link class. */
    const juce::String& XgetElementName() const noexcept   { return elementName; }

protected:
    explicit XTypedLink (const char* name) : elementName (name) {}

    /** A link of no point family: written as the plain XLink. */
    XTypedLink() = default;

private:
    const juce::String elementName;
};
