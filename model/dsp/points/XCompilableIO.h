#pragma once

#include "model/core/connectivity/XTypedIO.h"

#include <vector>

class XCompilableComponent;
class XCompilableLink;

/**
    A point of a module that takes part in compilation (DSP modules, control-logic blocks): the
    typed point plus the compile state the compiler passes along the wires: the hop count of
    the signal at the point and the IO-buffer ID it reads or writes.

    It also reads and writes its element the way schematic points do: links nested in the
    source point, their element names matched without case on reading, and a point whose links
    cannot be read reports the load as failed. In DXF drawings it draws its label and a symbol
    (rectangle, triangle or both) in the colour of its connected state.

    Message thread only (schematic editor, reader, writer and compiler).

    @see XCompilableComponent, XCompilableLink
*/
class XCompilableIO : public XTypedIO
{
public:
    /** The plain compilable point, of no fixed type (object types 80001 and 80003). */
    XCompilableIO() = default;

    //==============================================================================
    bool XloadXML (juce::XmlElement* element) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* anchor, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    //==============================================================================
    /** Stores the ID; for an output also in every link and the destination input behind it. */
    void XassignPointAndLinkIOBuffer (juce::uint16 bufferID);

    /** Stores the level as the output's hop count and passes it to every destination input. */
    void XsetOutputHopCount (int level);

    /** Adds the compilable modules behind this output that are not levelled yet to the
        caller's work list; once per compile. The caller levels them from its work list, so a
        long chain of modules never deepens the call stack; a module it cannot level yet is
        reached again from its other sources. */
    bool XcompileDestinationObject (std::vector<XCompilableComponent*>& pending);

    /** True when every compilable link of this output has been consumed by its destination. */
    bool XisAllOutputLinkReleased() const;

    /** Resets the compile state: hop count -1, no buffer, released, destinations not compiled,
        and every link consumed. */
    void XresetCompileState();

    /** The point's part of XresetCompileState, for a caller that visits the links itself. */
    void XresetPointCompileState() noexcept
    {
        hopCount = -1;
        ioBufferID = 0xFFFF;
        released = true;
        destinationsCompiled = false;
    }

    /** The module and the input point at the far end of a link of this point, or null. */
    static XCompilableComponent* XgetLinkDestinationModule (XComponent* link);

    //==============================================================================
    int hopCount = -1;
    juce::uint16 ioBufferID = 0xFFFF;
    bool released = true;
    bool destinationsCompiled = false;

    static constexpr unsigned int C_connectedColour = 16758980;
    static constexpr unsigned int C_unconnectedColour = 9664379;

protected:
    explicit XCompilableIO (QueltaIOType type) : XTypedIO (type) {}

    /** The class name that starts this point's log lines. */
    virtual const char* xgetClassName() const   { return "XCompilableIO"; }

private:
    /** The input at the far end of a link, logged (under the hop-count or the buffer operation)
        when it is not a connected input of a compilable module. */
    XCompilableIO* xgetDestinationInput (XComponent* link, bool forBuffer) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCompilableIO)
};
