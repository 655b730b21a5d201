#pragma once

#include "editors/document/XDocumentEditor.h"

class XProjectContainer;

/**
    The editor of the project's system drawing: the devices of the installation and the wires
    between them. On top of the document editor it takes devices and system components dragged
    from the palette (created through the factory, named after their definition, placed on the
    10-pixel lattice and pulled back into the drawing), gives every dropped or pasted device its
    IO points and default documents, activates a numbered preset on every DSP device of the
    project at once and passes the project's change messages on to its own listeners.

    Message thread only.

    @see XDocumentEditor, XProjectContainer
*/
class XProjectEditor : public XDocumentEditor
{
public:
    /** Builds the editor on the project (another container is shown without the project's
        change messages). */
    explicit XProjectEditor (XBaseContainer* container);

    /** Stops listening to the project. */
    ~XProjectEditor() override;

    /** Prepares a new device and fits it into the drawing; false (logged) without component
        or container. */
    bool XdropOrPasteComponentToContainer (XSizableComponent* component) override;

    /** Device models (drag type 1), system components (2) and wire drags (8) while editing
        with drops allowed; DSP modules (4) too, only so that their drop can say why it is
        refused. */
    bool isInterestedInDragSource (const SourceDetails& details) override;

    /** Creates and places the dropped device or system component; a DSP module is refused
        with a warning that names the schematic it belongs in. */
    void itemDropped (const SourceDetails& details) override;

    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** Creates the model a palette drag describes and places it at position (editor
        coordinates); the new model when placed, else null. What itemDropped does. */
    XSizableComponent* XdropDefinition (int dragType, void* payload, juce::Point<int> position);

    /** Activates preset on every DSP device of the project (Virentol DSP, console and Devozi
        DSP devices), asking all of them; true when every one succeeded (also with none), false
        when container is not a project. */
    static bool XprojectActivatePreset (XBaseContainer* container, bool online, unsigned short preset);

private:
    XProjectContainer* projectContainer = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectEditor)
};
