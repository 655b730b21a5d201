#pragma once

#include <juce_core/juce_core.h>

class XBaseContainer;

/**
    What the DXF document writer (foundation) needs of a container: its page size and its
    printing, installed into the writer at start-up (XregisterModelClasses), so that
    XDxfDocWriter::XsaveDXF can take the containers the export dialog chose.

    Before a drawing is printed every coordinate in it (positions, sizes, cable routes) is
    checked against XDxfDocWriter::C_maxCoordinate: a drawing from a damaged file with larger
    values is refused with a log line instead of overflowing the sums that place it.

    Message thread only.
*/
struct XContainerDXFExport
{
    static void XinstallInDocumentWriter();

    /** True when every coordinate of the container's drawing is within the writer's range;
        otherwise false, with a log line naming the first one outside it. */
    static bool XcheckCoordinates (const XBaseContainer& container);
};
