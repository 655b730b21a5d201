#pragma once

#include <juce_core/juce_core.h>

#include "gui/base/QueltaGUITypes.h"

class XBaseObject;

/**
    What a GUI object tells the editor or view that shows it: selection, gestures, popup
    requests and questions. The XBaseObject argument is the calling GUI object, or the IO point
    or wire view the call concerns. Every editor and view implements all of it; a GUI object
    calls its listeners last registered first (XGUIComponent::XnotifyListeners).

    Message thread only.

    @see XGUIComponent
*/
class XGUIComponentListener
{
public:
    virtual ~XGUIComponentListener() = default;

    /** Select (or stop selecting) objects as they are created. */
    virtual void XguiAutoSelectNewlyCreatedComponentRequestHandler (bool on) = 0;
    /** True opens, false closes one undo group spanning several objects. */
    virtual void XguiContainerMultiObjectUndo (bool open) = 0;
    /** A multiple selection begins / ends. */
    virtual void XguiStartSelectRequestHandler() = 0;
    virtual void XguiEndSelectRequestHandler() = 0;

    virtual void XguiComponentDeSelectRequestHandler (XBaseObject* object) = 0;
    virtual void XguiComponentSingleSelectRequestHandler (XBaseObject* object) = 0;
    virtual void XguiComponentMultipleSelectRequestHandler (XBaseObject* object) = 0;
    virtual void XguiComponentToggleSelectRequestHandler (XBaseObject* object) = 0;

    virtual void XguiIODeSelectRequestHandler (XBaseObject* io) = 0;
    virtual void XguiIOSingleSelectRequestHandler (XBaseObject* io) = 0;
    virtual void XguiIOMultipleSelectRequestHandler (XBaseObject* io) = 0;
    virtual void XguiIOToggleSelectRequestHandler (XBaseObject* io) = 0;

    virtual void XguiLinkDeSelectRequestHandler (XBaseObject* link) = 0;
    virtual void XguiLinkSingleSelectRequestHandler (XBaseObject* link) = 0;
    virtual void XguiLinkMultipleSelectRequestHandler (XBaseObject* link) = 0;
    virtual void XguiLinkToggleSelectRequestHandler (XBaseObject* link) = 0;

    /** A wire's end points are (no longer) to be shown selected. */
    virtual void XguiLinkStartEndSelectRequestHandler (XBaseObject* link) = 0;
    virtual void XguiLinkStartEndDeSelectRequestHandler (XBaseObject* link) = 0;

    /** The object was double-clicked (open its editor or dialog). */
    virtual void XguiComponentDoubleClickRequestHandler (XBaseObject* object) = 0;
    virtual void XguiComponentSpecialActionRequestHandler (XBaseObject* object, QueltaGUIAction action) = 0;
    virtual void XguiComponentDestroyChildEditorRequestHandler (XBaseObject* object) = 0;
    /** The editor answers in opened whether an editor is open for the object. */
    virtual void XguiComponentCheckChildEditorOpenedHandler (XBaseObject* object, bool& opened) = 0;

    virtual void XguiComponentClearSelectionHandler (XBaseObject* object) = 0;
    /** Sent by a block before its IO point views go away. */
    virtual void XguiComponentClearIOSelectionHandler (XBaseObject* object) = 0;
    virtual void XguiComponentClearLinkSelectionHandler (XBaseObject* object) = 0;

    virtual void XguiComponentDanteConnectionRequestHandler (XBaseObject* object, int first, int second) = 0;
    /** The editor answers in found the IO object matching the two numbers, or null. */
    virtual void XguiComponentDanteLocateIOObjectRequestHandler (XBaseObject* object, int first, int second,
                                                                 XBaseObject*& found) = 0;

    virtual void XguiComponentParentContainerRepaintRequestHandler() = 0;
    /** The editor fills the array with its selected objects. */
    virtual void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& selected) = 0;
    virtual void XguiComponentGainFocusRequestHandler() = 0;

    virtual void XguiComponentStartMoveResizeRequestHandler() = 0;
    virtual void XguiComponentEndMoveResizeRequestHandler() = 0;
    /** Change of x, y, width and height since the start of the gesture. */
    virtual void XguiComponentDragRequestHandler (int dx, int dy, int dw, int dh) = 0;

    virtual void XguiComponentDeleteRequestHandler() = 0;
    virtual void XguiComponentCopyRequestHandler() = 0;
    virtual void XguiComponentPasteRequestHandler() = 0;
    virtual void XguiComponentMoveToTopRequestHandler() = 0;
    virtual void XguiComponentMoveToBackRequestHandler() = 0;
    virtual void XguiComponentCopyValueToPresetRequestHandler (unsigned short preset) = 0;
    virtual void XguiComponentRemovePresetRequestHandler (unsigned short preset) = 0;
};
