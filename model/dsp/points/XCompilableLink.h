#pragma once

#include "model/core/connectivity/XTypedLink.h"

/**
    A wire between two points of compilable modules: the typed link plus the compile state, the
    IO-buffer ID it carries and whether its destination has taken that buffer (consumed). A new
    link starts consumed and without a buffer (0xFFFF).

    Written as its element with the closing tag on a line of its own.

    Message thread only.
*/
class XCompilableLink : public XTypedLink
{
public:
    /** The plain compilable link, of no point family (object types 90001 and 90003). */
    XCompilableLink() = default;

    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    juce::uint16 ioBufferID = 0xFFFF;
    bool consumed = true;

protected:
    explicit XCompilableLink (const char* elementName) : XTypedLink (elementName) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCompilableLink)
};
