#pragma once

#include <juce_core/juce_core.h>

class XBaseContainer;
class XBaseDevice;
class XDSPModuleComponent;
class XAWDSPModuleComponent;
class XCTLModuleComponent;

/** Which kind of container an editor asks to open: a container of the project (0) or one that
    belongs to a Devozi DSP device (1). Part of the key under which a panel keeps child editors. */
enum QueltaContainerComponentType : int
{
    QueltaContainerComponentTypeProject = 0,
    QueltaContainerComponentTypeDevoziDevice = 1
};

/**
    What an editor asks of the panel that hosts it: open, close or query the editors of the
    objects it shows, follow its size and a drag moving over it. The hosting editor panel
    registers itself with XBaseEditor::XaddEditorListener; the editor calls its listeners the
    last registered first.

    Message thread only.

    @see XBaseEditor
*/
class XEditorListener
{
public:
    virtual ~XEditorListener() = default;

    virtual void XeditContainerRequest (unsigned short componentID, QueltaContainerComponentType kind,
                                        XBaseContainer* container, int flag) = 0;
    virtual void XdestroyContainerEditorRequest (unsigned short componentID, XBaseContainer* container) = 0;
    virtual void XeditDSPParameterRequest (unsigned short componentID, XDSPModuleComponent* module) = 0;
    virtual void XeditAWDSPParameterRequest (unsigned short componentID, XAWDSPModuleComponent* module) = 0;
    virtual void XeditSimpleDSPDeviceParameterRequest (unsigned short componentID, XBaseDevice* device,
                                                       juce::String& name, XDSPModuleComponent* module) = 0;
    virtual void XeditDSPMicPreParameterRequest (unsigned short componentID, juce::String& name,
                                                 XDSPModuleComponent* first, XDSPModuleComponent* second,
                                                 XDSPModuleComponent* third) = 0;
    virtual void XeditSystemMIPsRequest (unsigned short componentID, XDSPModuleComponent* first,
                                         XDSPModuleComponent* second) = 0;
    virtual void XdestroyDSPCTLParameterEditorRequest (unsigned short componentID) = 0;
    virtual void XcheckDSPCTLParameterEditorOpenedRequest (unsigned short componentID, bool& opened) = 0;
    virtual void XeditCTLParameterRequest (unsigned short componentID, XCTLModuleComponent* module) = 0;
    virtual void XeditDeviceControlContainerRequest (unsigned short componentID, XBaseDevice* device) = 0;
    virtual void XdestroyDeviceControlContainerRequest (unsigned short componentID, XBaseDevice* device) = 0;

    /** A component of the edited container was deleted: editors opened for it must close. */
    virtual void XeditComponentRemoveRequest (unsigned short componentID) = 0;

    /** The edited container changed size. */
    virtual void XeditorResized (int width, int height) = 0;

    /** A drag moves over the editor at this position (editor coordinates). */
    virtual void XeditorDragAndDropMousePosition (int x, int y) = 0;
};
