#pragma once

#include "editors/document/XDocumentEditor.h"

class XControlBaseComponent;

/**
    The editor of the project's control-logic schematic. On top of the document editor it takes
    control-logic blocks and system components from the palette, and one control dragged over
    from a control-panel editor, which becomes an IO bridge block bound to a copy of the
    control's parameter (binary, logic or numeric by the control's parameter). Every dropped or
    pasted object is pulled back into the page on the 10-pixel lattice.

    Message thread only.

    @see XDocumentEditor, XControlSchematicContainer
*/
class XControlSchematicEditor : public XDocumentEditor
{
public:
    explicit XControlSchematicEditor (XBaseContainer* container);
    ~XControlSchematicEditor() override;

    bool XdropOrPasteComponentToContainer (XSizableComponent* object) override;

    /** Types 2, 5 and 8, and 7 with exactly one dragged object, while editing with drops allowed. */
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    /** What itemDropped does with a drag of that type at position; the placed model or null. */
    XSizableComponent* XdropPayload (int dragType, void* payload, juce::Point<int> position);

    /** The IO bridge block type for a control: 800006 binary, 800000 logic, 800001 numeric. */
    static int XgetBridgeBlockType (const XControlBaseComponent& control);

    static constexpr int C_binaryBridgeType = 800006;
    static constexpr int C_logicBridgeType = 800000;
    static constexpr int C_numericBridgeType = 800001;
    static constexpr int C_deviceElementLabel = 132;

private:
    XSizableComponent* xplaceNew (std::unique_ptr<XBaseObject> object, const juce::String& name, juce::Point<int> position);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlSchematicEditor)
};
