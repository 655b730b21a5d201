#pragma once

#include "model/core/containers/XDocumentContainer.h"
#include "model/devices/QueltaResultStatus.h"

#include <memory>
#include <vector>

class XCTLBlockGraph;
class XCTLCompilableComponent;
class XDSPQueltaNetlist;

/**
    The project's control-logic schematic: one document per project holding every control-logic
    block and the wires between their points, saved inside the project as "CTL_SCHEMATIC".

    Its compile runs in two steps: xpreCompileSchematic puts the blocks in processing order and
    gives every point its logic IO buffer; XgenerateNetlistParam writes every block parameter as
    a "/CTL/..." record into the Parameter section of a Devozi netlist.

    The document grows to enclose its blocks and never shrinks when one is removed. It belongs to
    the project as a whole (associated device 0xFFFE).

    Message thread only. The pre-compile is not reentrant: it publishes its allocators through
    the static pointers of XCompilableComponent for the length of one run.

    @see XCTLCompilableComponent, XProjectContainer
*/
class XControlSchematicContainer : public XDocumentContainer
{
public:
    XControlSchematicContainer();
    ~XControlSchematicContainer() override;

    //==============================================================================
    /** Creates the control-logic schematic editor (object type 220017); panel type 4. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;

    /** Only objects meant for the control-logic schematic (bit 8 of the mask). */
    bool XallowComponentPaste (unsigned int pasteTargets) override;

    /** Blocks become Devozi blocks (DSP type 1); the document grows to enclose them. */
    void XaddChild (XBaseObject* child) override;

    /** The undoable remove; the document keeps its size. */
    void XremoveChild (XBaseObject* child) override;
    using XBaseContainer::XremoveChild;

    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadXML (juce::XmlElement* element) override;

    /** Line break, "<CTL_SCHEMATIC", the attributes, ">", the blocks, the end tag. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    unsigned short XgetAssociatedDeviceProjectID() override   { return C_associatedDeviceProjectID; }

    //==============================================================================
    // Compile

    /** How the pre-compile levels and orders the blocks: on the flat arrays of XCTLBlockGraph
        where the wiring allows it (two visits of each block), or by walking the objects (what
        the arrays fall back to on wiring they do not take). Both give the same results; tests
        compare them. */
    enum class XPreCompileWalk { compact, objects };

    /** Orders the blocks by hop level (non-feedback output blocks last) and gives their points
        logic IO buffers from the allocators the caller installed. order must be empty; on
        success it holds every block with a definition in processing order. On failure status
        becomes 2 and a text is appended to message. */
    bool xpreCompileSchematic (juce::Array<XCTLCompilableComponent*>& order, juce::uint16& blockCount,
                               juce::uint16& audioCounter, juce::uint16& logicCounter,
                               QueltaResultStatus& status, juce::String& message,
                               XPreCompileWalk walk = XPreCompileWalk::compact);

    /** The pre-compile with its own allocators installed for the run (buffers 0 and 1 shared,
        free ones from 2) and cleared afterwards. */
    bool XpreCompileWithOwnAllocators (juce::Array<XCTLCompilableComponent*>& order, juce::uint16& logicCounter,
                                       QueltaResultStatus& status, juce::String& message,
                                       XPreCompileWalk walk = XPreCompileWalk::compact);

    /** Writes every parameter of every block into a Devozi netlist whose header is set up;
        parameterCount and meterCount grow by what was written. False (status 2, a text
        appended to message) at the first block that fails. */
    bool XgenerateNetlistParam (juce::uint32& parameterCount, juce::uint32& meterCount, XDSPQueltaNetlist* netlist,
                                QueltaResultStatus& status, juce::String& message);

    //==============================================================================
    int maxIOBuffer = 0;
    juce::Array<int> installedDrivers;

    static constexpr juce::uint16 C_associatedDeviceProjectID = 0xFFFE;
    static constexpr int C_objectID = 130022;
    static constexpr int C_editorObjectID = 220017;
    /** The container kind: its editor shows the palette's control-logic tree. */
    static constexpr int C_containerKind = 3;
    static constexpr juce::uint32 C_maxParameters = 16384;
    static constexpr juce::uint32 C_maxMeters = 2048;

    static const juce::String C_elementName;
    static const juce::String C_maxIOBufferTag;
    static const juce::String C_installedDriversTag;
    static const juce::String C_allowedXMLNode[1];

protected:
    /** The fit to the children, never smaller than the document was. */
    void xfitToAddedChildren() override;

private:
    /** The walk over the objects, after the blocks have been reset. */
    static int xorderByObjects (const std::vector<XCTLCompilableComponent*>& blocks, juce::uint16 blockCount,
                                juce::uint16& audioCounter, juce::uint16& logicCounter,
                                juce::Array<XCTLCompilableComponent*>& order);

    bool xwriteBlockParameters (XCTLCompilableComponent& block, juce::uint32& parameterCount, juce::uint32& meterCount,
                                XDSPQueltaNetlist* netlist, bool& limitReached);

    // The pre-compile's arrays, kept between runs for their capacity.
    std::unique_ptr<XCTLBlockGraph> compileGraph;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlSchematicContainer)
};
