#include "editors/base/XBaseEditor.h"
#include "foundation/XFastCast.h"

#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/components/XSizableComponent.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/core/containers/XUndoableContainer.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XDevoziKPLIODevice.h"
#include "model/devices/XGenericDevice.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"

juce::OwnedArray<XBaseObject> XBaseEditor::C_globalCopyBuffer;
int XBaseEditor::C_nextPasteOffset = 1;
XObjectPropertyDisplay* XBaseEditor::C_propertyDisplay = nullptr;
XComponentSelectionDisplay* XBaseEditor::C_paletteDisplay = nullptr;

namespace
{
    constexpr int C_pasteLabel = 88;
    constexpr int C_undoLabel = 526;
    constexpr int C_notAllPastedLiteral = 159;
    constexpr int C_linksNotPastedLiteral = 160;

    // Special actions a GUI object's popup sends (QueltaGUIAction values).
    constexpr int C_actionProjectSchedule = 1;
    constexpr int C_actionControlSchematic = 2;
    constexpr int C_actionControlDevice = 3;
    constexpr int C_actionEmbeddedControlDevice = 4;
    constexpr int C_actionCANController = 5;

    XProjectContainer* xfindProject (XBaseObject* object)
    {
        for (auto* step = object; step != nullptr; step = step->parent)
        {
            if (auto* project = XfastCast<XProjectContainer> (step))
                return project;

            if (XfastCast<XComponent> (step) == nullptr)
                return nullptr;
        }

        return nullptr;
    }

    XComponent* xmodelOf (XBaseObject* guiObject)
    {
        auto* view = XfastCast<XGUISizableComponent> (guiObject);
        return view != nullptr ? view->model : nullptr;
    }
}

XBaseEditor::XBaseEditor (XBaseContainer* container)
    : XSelectableDisplay (container)
{
    setWantsKeyboardFocus (true);
    backgroundColour = XGUIConstant::C_editorColour.getARGB();
    useBackgroundColour = true;
    showTileBackground = true;
    editing = true;
    project = xfindProject (XfastCast<XBaseObject> (container));
}

XBaseEditor::~XBaseEditor()
{
    if (XMouseMoveEventFilter::XhasInstance())
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);

    moveOutlines.clear();

    // The grid must not keep this editor's twins, views or the editor itself.
    if (C_propertyDisplay != nullptr)
        C_propertyDisplay->XforgetOwner (this);

    // The wires of the twins' points leave through this editor as canvas host: the twins go
    // while it is whole.
    xdeleteTwins();
}

unsigned short XBaseEditor::XtwinID (const XGUIComponent* twin) noexcept
{
    return static_cast<const XBaseObject*> (twin)->componentID;
}

XGUIComponent* XBaseEditor::XgetChildComponent (unsigned short componentID)
{
    return XfastCast<XGUIComponent> (XSelectableDisplay::XgetChildComponent (componentID));
}

void XBaseEditor::XinstallSidePanelDisplays (XObjectPropertyDisplay* grid, XComponentSelectionDisplay* palette)
{
    C_propertyDisplay = grid;
    C_paletteDisplay = palette;
}

void XBaseEditor::XclearCopyBuffer()
{
    C_globalCopyBuffer.clear();
}

void XBaseEditor::XaddEditorListener (XEditorListener* listener)
{
    if (listener != nullptr && ! editorListeners.contains (listener))
        editorListeners.add (listener);
}

void XBaseEditor::XremoveEditorListener (XEditorListener* listener)
{
    editorListeners.remove (listener);
}

//==============================================================================
// State

void XBaseEditor::XsetEditingState (bool editingState)
{
    editing = editingState;
    showTileBackground = editing && supportDragAndDrop;
    repaint();
}

void XBaseEditor::XsetSupportDragAndDrop (bool support)
{
    supportDragAndDrop = support;
    showTileBackground = support && editing;
    repaint();
}

void XBaseEditor::XinstantiateContainerGUIComponent()
{
    XSelectableDisplay::XinstantiateContainerGUIComponent();

    if (dataContainer != nullptr)
        setSize (dataContainer->containerWidth, dataContainer->containerHeight);

    xupdatePropertyEditor (editing);
}

bool XBaseEditor::XdropOrPasteComponentToContainer (XSizableComponent* component)
{
    if (dataContainer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XBaseEditor::XdropOrPasteComponentToContainer: Errro data Model Container is NULL");
        return false;
    }

    dataContainer->XaddChild (component);
    return true;
}

bool XBaseEditor::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (auto* named = XfastCast<XNamedContainer> (dataContainer))
        return named->XloadPropertyAttributes (list, flag1, flag2);

    return true;
}

bool XBaseEditor::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (auto* named = XfastCast<XNamedContainer> (dataContainer))
        return named->XupdatePropertyAttributes (id, value);

    return false;
}

void XBaseEditor::itemDragMove (const SourceDetails& details)
{
    const auto x = details.localPosition.x, y = details.localPosition.y;
    editorListeners.call ([x, y] (XEditorListener& l) { l.XeditorDragAndDropMousePosition (x, y); });
}

//==============================================================================
// Property grid and palette

void XBaseEditor::xupdatePropertyEditor (bool editingState)
{
    if (printMode)
        return;

    if (C_propertyDisplay != nullptr)
    {
        XPropertySource source;

        for (auto* twin : selectedComponents)
            source.components.add (twin);

        source.links = selectedLinks;
        source.ioPoints = selectedIOs;
        source.editor = xshowsContainerRows() ? this : nullptr;
        source.owner = this;

        C_propertyDisplay->XloadSelection (XfastCast<XUndoableContainer> (dataContainer), source,
                                           editingState, supportDragAndDrop);
    }

    if (dataContainer != nullptr && C_paletteDisplay != nullptr)
        C_paletteDisplay->XsetSelectionTree ((QueltaSelectionPanelTreeItems) dataContainer->containerKind);
}

void XBaseEditor::XguiEndSelectRequestHandler()
{
    xupdatePropertyEditor (editing);

    // A click on an object gives the drawing the keyboard back (from the grid's fields, say),
    // so that the editing keys that follow reach the editor.
    if (isShowing())
        grabKeyboardFocus();
}

void XBaseEditor::mouseUp (const juce::MouseEvent& event)
{
    XSelectableDisplay::mouseUp (event);
    xupdatePropertyEditor (editing);
    grabKeyboardFocus();
}

void XBaseEditor::XchildRemovedHandler (XBaseObject* child)
{
    // The grid must not keep the removed twin, nor the point views that go with it.
    if (C_propertyDisplay != nullptr)
        if (auto* component = XfastCast<XComponent> (child))
            C_propertyDisplay->XforgetViewsOf (component);

    XSelectableDisplay::XchildRemovedHandler (child);
}

void XBaseEditor::XcontainerUndoOperationEnd()
{
    XSelectableDisplay::XcontainerUndoOperationEnd();
    xupdatePropertyEditor (editing);
}

void XBaseEditor::XcontainerSizeChangedHandler (int width, int height)
{
    setBounds (0, 0, width, height);
    editorListeners.call ([width, height] (XEditorListener& l) { l.XeditorResized (width, height); });
}

//==============================================================================
// Popup

bool XBaseEditor::XprepareDisplayPopup (juce::PopupMenu* menu)
{
    if (! editing || menu == nullptr)
        return true;

    menu->addItem (C_pasteItemID, XLabelText::XgetText (C_pasteLabel), ! C_globalCopyBuffer.isEmpty());
    menu->addSeparator();

    auto* undoable = XfastCast<XUndoableContainer> (dataContainer);
    // A lone group marker is no step to take back.
    menu->addItem (C_undoItemID, XLabelText::XgetText (C_undoLabel), undoable != nullptr && undoable->XgetUndoBufferSize() > 1);
    return true;
}

void XBaseEditor::XperformDisplayPopupAction (int item)
{
    if (item == C_undoItemID)
        XperformUndo();
    else if (item == C_pasteItemID)
        XguiComponentPasteRequestHandler();
    else
        XSelectableDisplay::XperformDisplayPopupAction (item);
}

void XBaseEditor::XperformUndo()
{
    if (auto* undoable = XfastCast<XUndoableContainer> (dataContainer))
        undoable->XperformUndoAction();

    xupdatePropertyEditor (editing);
}

//==============================================================================
// Requests to the hosting panel

void XBaseEditor::XguiComponentDoubleClickRequestHandler (XBaseObject* guiObject)
{
    auto* twin = XfastCast<XGUISizableComponent> (guiObject);
    auto* model = twin != nullptr ? twin->model : nullptr;

    if (model == nullptr)
        return;

    const auto twinID = XtwinID (twin);
    const auto modelID = model->componentID;
    auto* named = XfastCast<XNamedComponent> (model);
    XLogger::Xlog (XLogLevelInfo, "XBaseEditor: double-click on " + (named != nullptr ? named->name.quoted() : juce::String ("component"))
                                      + " (" + juce::String ((int) modelID) + ")");

    if (auto* container = XfastCast<XBaseContainer> (model))
    {
        if (auto* device = XfastCast<XBaseDevice> (model);
            device != nullptr && (XfastCast<XDanteDevice> (model) != nullptr || XfastCast<XGenericDevice> (model) != nullptr))
        {
            editorListeners.call ([=] (XEditorListener& l) { l.XeditDeviceControlContainerRequest (twinID, device); });
        }
        else if (auto* kpl = XfastCast<XDevoziKPLIODevice> (model))
        {
            XDSPCompilableComponent* hardware = nullptr;
            XDSPCompilableComponent* system = nullptr;
            XDSPCompilableComponent* cpu = nullptr;
            kpl->XgetSystemModules (hardware, system, cpu);

            if (hardware != nullptr)
            {
                auto name = kpl->name;
                editorListeners.call ([&] (XEditorListener& l) { l.XeditSimpleDSPDeviceParameterRequest (twinID, kpl, name, hardware); });
            }
        }
        else if (auto* marvessa = XfastCast<XMarvessaDSPDevice> (model))
        {
            // Asked even without a hardware module (a processor of fixed design has none of
            // ours): the panel then opens the page all Marvessa processors share.
            XDSPCompilableComponent* hardware = nullptr;
            XDSPCompilableComponent* system = nullptr;
            XDSPCompilableComponent* cpu = nullptr;
            marvessa->XgetSystemModules (hardware, system, cpu);
            auto name = marvessa->name;
            editorListeners.call ([&] (XEditorListener& l) { l.XeditSimpleDSPDeviceParameterRequest (twinID, marvessa, name, hardware); });
        }
        else
        {
            editorListeners.call ([=] (XEditorListener& l)
                                  { l.XeditContainerRequest (twinID, QueltaContainerComponentTypeProject, container, 0); });
        }

        return;
    }

    if (auto* card = dynamic_cast<XDSPPhysicalIOCardComponent*> (model))
    {
        // A card opens the page it shares with its schematic's CPU and system modules, named
        // by the card's definition; without all three fixed modules it opens nothing.
        auto* cpu = dynamic_cast<XDSPModuleComponent*> (card->cpuModule);
        auto* system = dynamic_cast<XDSPModuleComponent*> (card->systemModule);

        if (card->hardwareModule != nullptr && cpu != nullptr && system != nullptr)
        {
            auto name = card->XgetModuleDefinitionName();
            editorListeners.call ([&] (XEditorListener& l) { l.XeditDSPMicPreParameterRequest (modelID, name, card, cpu, system); });
        }
    }
    else if (auto* module = XfastCast<XDSPModuleComponent> (model))
        editorListeners.call ([=] (XEditorListener& l) { l.XeditDSPParameterRequest (modelID, module); });
    else if (auto* ctl = XfastCast<XCTLModuleComponent> (model))
        editorListeners.call ([=] (XEditorListener& l) { l.XeditCTLParameterRequest (modelID, ctl); });
    else if (auto* aw = XfastCast<XAWDSPModuleComponent> (model))
        editorListeners.call ([=] (XEditorListener& l) { l.XeditAWDSPParameterRequest (modelID, aw); });
}

void XBaseEditor::XguiComponentSpecialActionRequestHandler (XBaseObject* object, QueltaGUIAction action)
{
    const int value = (int) action;

    if (auto* model = xmodelOf (object))
    {
        if (value == C_actionControlSchematic)
        {
            auto* owner = xfindProject (model);
            auto* schematic = owner != nullptr ? XfastCast<XBaseContainer> (owner->XgetControlSchematic()) : nullptr;

            if (schematic != nullptr)
                editorListeners.call ([=] (XEditorListener& l)
                                      { l.XeditContainerRequest (65534, QueltaContainerComponentTypeProject, schematic, 1); });
        }
        else if (value == C_actionProjectSchedule)
        {
            // The project's schedule is what the "Project Scheduler" button and menu entry name;
            // the project holds it itself, so no console device is needed to reach it.
            auto* owner = xfindProject (model);
            auto* schedule = owner != nullptr ? XfastCast<XBaseContainer> (owner->XgetScheduleContainer()) : nullptr;

            if (schedule != nullptr)
                editorListeners.call ([=] (XEditorListener& l)
                                      { l.XeditContainerRequest (65535, QueltaContainerComponentTypeProject, schedule, 0); });
        }
        else if (value == C_actionCANController)
        {
            if (auto* device = XfastCast<XDevoziDSPDevice> (model))
                if (auto* can = device->XgetCANController())
                {
                    const auto id = device->componentID;
                    auto* container = XfastCast<XBaseContainer> (can);
                    editorListeners.call ([=] (XEditorListener& l)
                                          { l.XeditContainerRequest (id, QueltaContainerComponentTypeDevoziDevice, container, 0); });
                }
        }

        return;
    }

    auto* control = XfastCast<XDevoziControlDevice> (object);

    if (control == nullptr)
        return;

    if (value == C_actionEmbeddedControlDevice)
    {
        if (auto* dsp = XfastCast<XDevoziDSPDevice> (control->parent))
        {
            const auto id = dsp->componentID;
            editorListeners.call ([=] (XEditorListener& l)
                                  { l.XeditContainerRequest (id, QueltaContainerComponentTypeDevoziDevice, control, 0); });
        }
    }
    else if (value == C_actionControlDevice)
    {
        const auto id = control->componentID;
        editorListeners.call ([=] (XEditorListener& l)
                              { l.XeditContainerRequest (id, QueltaContainerComponentTypeProject, control, 0); });
    }
}

void XBaseEditor::XguiComponentDestroyChildEditorRequestHandler (XBaseObject* guiObject)
{
    auto* twin = XfastCast<XGUISizableComponent> (guiObject);
    auto* model = twin != nullptr ? twin->model : nullptr;

    if (model == nullptr)
        return;

    const auto twinID = XtwinID (twin);

    if (auto* container = XfastCast<XBaseContainer> (model))
    {
        auto* device = XfastCast<XBaseDevice> (model);

        if (device != nullptr && (XfastCast<XDanteDevice> (model) != nullptr || XfastCast<XGenericDevice> (model) != nullptr))
            editorListeners.call ([=] (XEditorListener& l) { l.XdestroyDeviceControlContainerRequest (twinID, device); });
        else
            editorListeners.call ([=] (XEditorListener& l) { l.XdestroyContainerEditorRequest (twinID, container); });
    }
    else if (XfastCast<XDSPModuleComponent> (model) != nullptr || XfastCast<XCTLModuleComponent> (model) != nullptr)
    {
        const auto id = model->componentID;
        editorListeners.call ([id] (XEditorListener& l) { l.XdestroyDSPCTLParameterEditorRequest (id); });
    }
}

void XBaseEditor::XguiComponentCheckChildEditorOpenedHandler (XBaseObject* guiObject, bool& opened)
{
    opened = false;
    auto* model = xmodelOf (guiObject);

    if (XfastCast<XDSPModuleComponent> (model) == nullptr && XfastCast<XCTLModuleComponent> (model) == nullptr)
        return;

    const auto id = model->componentID;
    editorListeners.call ([id, &opened] (XEditorListener& l) { l.XcheckDSPCTLParameterEditorOpenedRequest (id, opened); });
}

//==============================================================================
// Highlights

void XBaseEditor::XsetEditorComponentPresetHighlightState (unsigned short preset)
{
    highlightedPreset = preset;

    for (auto* child : XgetChildren())
        if (auto* twin = XfastCast<XGUIComponent> (child))
            xapplyPresetHighlight (*twin, preset);
}

void XBaseEditor::XsetEditorComponent3rdPartyControlConfigHighlightState()
{
    thirdPartyHighlighted = true;

    for (auto* child : XgetChildren())
        if (auto* twin = XfastCast<XGUIComponent> (child))
            xapply3rdPartyHighlight (*twin);
}

void XBaseEditor::xtwinBuiltOnSight (XGUIComponent& twin)
{
    if (highlightedPreset.has_value())
        xapplyPresetHighlight (twin, *highlightedPreset);

    if (thirdPartyHighlighted)
        xapply3rdPartyHighlight (twin);
}

void XBaseEditor::xapplyPresetHighlight (XGUIComponent& twin, unsigned short preset)
{
    auto* model = twin.model;

    if (auto* module = XfastCast<XDSPModuleComponent> (model))
        twin.XsetPresetHighlightState (preset < XCompilableComponent::C_numPresets && module->XgetPreset (preset) != nullptr);
    else if (auto* virentol = XfastCast<XVirentolDSPDevice> (model))
        twin.XsetPresetHighlightState (preset != 1000 && virentol->XhasPresetDefined (preset));
    else if (auto* devozi = XfastCast<XDevoziDSPDevice> (model))
        twin.XsetPresetHighlightState (preset != 1000 && devozi->XhasPresetDefined (preset));
    else if (auto* console = XfastCast<XVirZuvovazDevice> (model))
        twin.XsetPresetHighlightState (preset != 1000 && console->XhasPresetDefined (preset));
}

void XBaseEditor::xapply3rdPartyHighlight (XGUIComponent& twin)
{
    auto* model = twin.model;

    if (auto* module = XfastCast<XDSPModuleComponent> (model))
        twin.Xset3rdPartyControlHighlightState (module->thirdPartyList != nullptr && module->thirdPartyList->XgetNumConfigs() > 0);
    else if (auto* virentol = XfastCast<XVirentolDSPDevice> (model))
        twin.Xset3rdPartyControlHighlightState (virentol->Xhas3rdPartyConfigDefined());
    else if (auto* devozi = XfastCast<XDevoziDSPDevice> (model))
        twin.Xset3rdPartyControlHighlightState (devozi->Xhas3rdPartyConfigDefined());
    else if (auto* console = XfastCast<XVirZuvovazDevice> (model))
        twin.Xset3rdPartyControlHighlightState (console->Xhas3rdPartyConfigDefined());
}

//==============================================================================
// Move and resize

bool XBaseEditor::xisMovable (XGUISizableComponent* twin) const
{
    auto* model = twin != nullptr ? twin->XgetSizableModel() : nullptr;
    return model != nullptr && ! model->nonEditable;
}

void XBaseEditor::xcomputeGroupBounds()
{
    if (dataContainer == nullptr)
        return;

    canvasWidth = dataContainer->containerWidth;
    canvasHeight = dataContainer->containerHeight;
    auto* b = groupBounds;
    b[0] = canvasWidth;
    b[1] = canvasHeight;
    b[2] = b[3] = b[4] = b[5] = 0;
    b[6] = -canvasWidth;
    b[7] = -canvasHeight;

    for (auto* twin : selectedComponents)
        if (twin != nullptr)
            twin->XcalculateBoundingBox (b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);

    for (auto* link : selectedLinks)
        if (link != nullptr)
            link->XcalculateBoundingBox (b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
}

void XBaseEditor::XguiComponentStartMoveResizeRequestHandler()
{
    if (moveState == 0)
        moveState = 1;

    const auto simplify = XSystemSetting::C_Singleton.ZUVOVAZ_EDITING_SIMPLIFY_COUNT;
    simplifiedMove = simplify >= 1 && simplify < selectedComponents.size();

    for (auto* link : selectedLinks)
        link->XstartMoveResize();

    for (auto* link : linkEndSelection)
        if (! selectedLinks.contains (link))
            link->XstartMoveResize();

    moveOutlines.clear();
    moveOutlineStarts.clearQuick();

    for (auto* twin : selectedComponents)
    {
        if (simplifiedMove)
        {
            auto* outline = moveOutlines.add (new XGUIRectangle());
            const auto bounds = twin->getBounds();
            moveOutlineStarts.add (bounds);
            outline->setRectangle (bounds.toFloat());
            addAndMakeVisible (outline);
            outline->setInterceptsMouseClicks (false, false);
        }

        if (xisMovable (twin))
        {
            if (simplifiedMove)
                twin->setVisible (false);

            twin->XstartMoveResize();
        }
    }

    xcomputeGroupBounds();
    XMouseMoveEventFilter::XgetInstance().XaddListener (this);
}

void XBaseEditor::XguiComponentDragRequestHandler (int dx, int dy, int dw, int dh)
{
    if (! editing || ! supportDragAndDrop)
        return;

    const auto L = groupBounds[0], T = groupBounds[1], R = groupBounds[2], B = groupBounds[3];
    const auto GW = groupBounds[4], GH = groupBounds[5], SW = groupBounds[6], SH = groupBounds[7];
    const auto W = canvasWidth, H = canvasHeight;

    if (dx < 0 && L + dx < 0)
        dx = -L;
    else if (dx > 0 && R + dx > W)
        dx = W - R;

    if (dy < 0 && T + dy < 0)
        dy = -T;
    else if (dy > 0 && B + dy > H)
        dy = H - B;

    if (dw > 0 && (R - L) + dw > W)
        dw = W - (R - L);

    if (dw > 0 && dx == 0 && R + dw > W)
        dw = W - R;

    if (dh > 0 && (B - T) + dh > H)
        dh = H - (B - T);

    if (dh > 0 && dy == 0 && B + dh > H)
        dh = H - B;

    dw = juce::jmax (juce::jmin (dw, GW), SW);
    dh = juce::jmax (juce::jmin (dh, GH), SH);

    dx = XsnapToLattice (dx);
    dy = XsnapToLattice (dy);
    dw = XsnapToLattice (dw);
    dh = XsnapToLattice (dh);

    if (dx == lastDelta[0] && dy == lastDelta[1] && dw == lastDelta[2] && dh == lastDelta[3])
        return;

    XMouseMoveEventFilter::C_mouseEventType = QueltaMouseEventMove;
    XMouseMoveEventFilter::XgetInstance().XpostEvent (QueltaMouseEventMove, dx, dy, dw, dh);
}

void XBaseEditor::XmouseFilterEventHandler (QueltaMouseEventType type, int a, int b, int c, int d)
{
    if (type == QueltaMouseEventSelectionDrag)
        XSelectableDisplay::XmouseFilterEventHandler (type, a, b, c, d);
    else if (type == QueltaMouseEventMove)
        xapplyMoveEvent (a, b, c, d);
}

void XBaseEditor::xapplyMoveEvent (int dx, int dy, int dw, int dh)
{
    if (moveState == 1)
    {
        moveState = 2;

        // The whole gesture is one undo group, recorded at its first real movement.
        if (auto* undoable = XfastCast<XUndoableContainer> (dataContainer))
        {
            undoable->XpushUndoBufferStart();
            undoable->groupOpen = true;

            for (auto* link : selectedLinks)
                if (link->model != nullptr)
                    undoable->XpushUndoBuffer (QueltaUndoActionTypeModify, link->model);

            for (auto* link : linkEndSelection)
                if (! selectedLinks.contains (link) && link->model != nullptr)
                    undoable->XpushUndoBuffer (QueltaUndoActionTypeModify, link->model);

            for (auto* twin : selectedComponents)
                if (twin->model != nullptr)
                    undoable->XpushUndoBuffer (QueltaUndoActionTypeModify, twin->model);

            undoable->groupOpen = false;
        }
    }

    lastDelta[0] = dx;
    lastDelta[1] = dy;
    lastDelta[2] = dw;
    lastDelta[3] = dh;

    for (int i = 0; i < selectedComponents.size(); ++i)
    {
        auto* twin = selectedComponents.getUnchecked (i);

        if (simplifiedMove && i < moveOutlines.size())
        {
            const auto start = moveOutlineStarts[i];
            const juce::Rectangle<int> bounds (start.getX() + dx, start.getY() + dy, start.getWidth() + dw, start.getHeight() + dh);

            if (moveOutlines[i]->getRectangle() != juce::Parallelogram<float> (bounds.toFloat()))
                moveOutlines[i]->setRectangle (bounds.toFloat());
        }

        if (xisMovable (twin))
            twin->XdragMoveResize (dx, dy, dw, dh, true);
    }

    for (auto* link : selectedLinks)
        link->XdragMoveResize (dx, dy, dw, dh, ! linkEndSelection.contains (link));

    for (auto* link : linkEndSelection)
        if (! selectedLinks.contains (link))
            xfollowLinkEnds (link);
}

void XBaseEditor::xfollowLinkEnds (XGUIComponent* link)
{
    if (auto* wire = XfastCast<XGUILink> (link))
        wire->XfollowBlocks();
    else
        link->XrefreshGUIObject();
}

void XBaseEditor::XguiComponentEndMoveResizeRequestHandler()
{
    // The latest movement may still wait in the filter (released within its 40 ms, or later on
    // a loaded machine): it is applied first, so that the selection lands where it was
    // released. Dropped with the filter's registration, it left blocks short of the drop point.
    int last[4];

    if (moveState != 0 && XMouseMoveEventFilter::XhasInstance()
        && XMouseMoveEventFilter::XgetInstance().XtakePendingEvent (QueltaMouseEventMove, last))
        xapplyMoveEvent (last[0], last[1], last[2], last[3]);

    moveState = 0;

    for (auto* twin : selectedComponents)
    {
        if (! xisMovable (twin))
            continue;

        if (! twin->isVisible())
            twin->setVisible (true);

        twin->XendMoveResize();
    }

    for (auto* outline : moveOutlines)
        removeChildComponent (outline);

    for (auto* link : selectedLinks)
        link->XendMoveResize();

    for (auto* link : linkEndSelection)
        if (! selectedLinks.contains (link))
            link->XendMoveResize();

    moveOutlines.clear();
    moveOutlineStarts.clear();
    simplifiedMove = false;
    std::fill (std::begin (lastDelta), std::end (lastDelta), 0);
    xupdatePropertyEditor (editing);

    if (XMouseMoveEventFilter::XhasInstance())
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);
}

//==============================================================================
// Keyboard

void XBaseEditor::xarrowKey (int dx, int dy)
{
    XguiComponentStartMoveResizeRequestHandler();

    const bool fits = (dy < 0 && groupBounds[1] >= 10) || (dy > 0 && groupBounds[3] + 10 <= canvasHeight)
                      || (dx < 0 && groupBounds[0] >= 10) || (dx > 0 && groupBounds[2] + 10 <= canvasWidth);

    // Exactly one lattice step, applied directly; a step that would leave the container is skipped.
    if (fits)
        xapplyMoveEvent (dx, dy, 0, 0);

    XguiComponentEndMoveResizeRequestHandler();
}

bool XBaseEditor::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::escapeKey)
    {
        xdeSelectAll();
        return true;
    }

    if (! editing)
        return true;

    const bool command = key.getModifiers().getRawFlags() == juce::ModifierKeys::commandModifier;

    if (code == juce::KeyPress::upKey)
        xarrowKey (0, -10);
    else if (code == juce::KeyPress::downKey)
        xarrowKey (0, 10);
    else if (code == juce::KeyPress::leftKey)
        xarrowKey (-10, 0);
    else if (code == juce::KeyPress::rightKey)
        xarrowKey (10, 0);
    else if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
        XguiComponentDeleteRequestHandler();
    else if (command && (code == 'C' || code == 'c'))
        XcopySelectedDataModelComponents();
    else if (command && (code == 'V' || code == 'v'))
        XpasteSelectedDataModelComponents();
    else if (command && (code == 'X' || code == 'x'))
    {
        XcopySelectedDataModelComponents();
        XguiComponentDeleteRequestHandler();
    }
    else if (command && (code == 'Z' || code == 'z'))
        XperformUndo();

    return true;
}

//==============================================================================
// Delete

void XBaseEditor::xdeleteSelectedLink (XGUIComponent* view)
{
    auto* link = XfastCast<XLink> (view->model);
    auto* point = link != nullptr ? link->XgetSourcePoint() : nullptr;

    if (link == nullptr || point == nullptr)
        return;

    link->XdisconnectComponent();
    point->XnotifyLinkRemoved (link);
    point->XpropagateParentModifiedState (true);

    if (! link->undoHeld)
        delete link;
}

void XBaseEditor::XguiComponentDeleteRequestHandler()
{
    if (! editing || ! supportDragAndDrop || dataContainer == nullptr)
        return;

    auto* undoable = XfastCast<XUndoableContainer> (dataContainer);

    if (undoable != nullptr)
    {
        undoable->XpushUndoBufferStart();
        undoable->groupOpen = true;
    }

    const auto links = selectedLinks;

    for (auto* link : links)
    {
        linkEndSelection.removeAllInstancesOf (link);
        xdeleteSelectedLink (link);
    }

    selectedLinks.clear();

    const auto components = selectedComponents;

    for (auto* twin : components)
    {
        // A twin is gone once its model was removed (an earlier removal may take others).
        if (! selectedComponents.contains (twin))
            continue;

        auto* model = twin->model;

        if (model == nullptr || model->nonEditable || ! model->XallowDelete())
            continue;

        const auto id = XtwinID (twin);
        selectedComponents.removeAllInstancesOf (twin);
        dataContainer->XremoveChild (id);
        editorListeners.call ([id] (XEditorListener& l) { l.XeditComponentRemoveRequest (id); });
    }

    xdeSelectAll();

    if (undoable != nullptr)
        undoable->groupOpen = false;

    xupdatePropertyEditor (editing);
}

//==============================================================================
// Reorder

XSizableComponent* XBaseEditor::xplaceDefinition (const XObjectDefinition& definition, juce::Point<int> position)
{
    auto model = XBaseObject::XcreateObjectOfClass<XSizableComponent> ((QueltaObjectID) definition.definitionID,
                                                                       dynamic_cast<XBaseObject*> (dataContainer), nullptr);

    if (model == nullptr)
        return nullptr;

    xsetDisplaySelected();
    xdeSelectAll();
    autoSelectNewComponent = true;

    if (auto* named = dynamic_cast<XNamedComponent*> (model.get()))
        named->XsetName (definition.description);

    model->x = XsnapToLattice (position.x);
    model->y = XsnapToLattice (position.y);
    XSizableComponent* placed = nullptr;

    if (XdropOrPasteComponentToContainer (model.get()))
        placed = model.release();       // else model deletes the refused object

    autoSelectNewComponent = false;
    return placed;
}

void XBaseEditor::xrenumberDisplayOrders (bool markModified)
{
    if (dataContainer == nullptr)
        return;

    dataContainer->XreArrangeChildDisplayOrder();

    if (markModified)
        if (auto* named = XfastCast<XNamedContainer> (dataContainer))
            named->XpropagateParentModifiedState (true);
}

void XBaseEditor::XguiComponentMoveToTopRequestHandler()
{
    if (! editing || ! supportDragAndDrop || dataContainer == nullptr)
        return;

    // Damaged orders (negative, repeated) are made whole first, so the selection ends on top.
    dataContainer->XreArrangeChildDisplayOrder();

    for (auto* twin : selectedComponents)
    {
        if (auto* child = dataContainer->XgetChildComponent (XtwinID (twin)))
            child->displayOrder = ++dataContainer->highestDisplayOrder;

        twin->toFront (false);
    }

    xrenumberDisplayOrders (true);
}

void XBaseEditor::XguiComponentMoveToBackRequestHandler()
{
    if (! editing || ! supportDragAndDrop || dataContainer == nullptr)
        return;

    dataContainer->XreArrangeChildDisplayOrder();

    for (auto* twin : selectedComponents)
    {
        auto* child = dataContainer->XgetChildComponent (XtwinID (twin));

        if (child == nullptr)
            continue;

        for (auto* other : dataContainer->XgetChildren())
            if (other != child && other->displayOrder >= 0)
                ++other->displayOrder;

        child->displayOrder = 0;
        twin->toBack();
    }

    xrenumberDisplayOrders (true);
}

//==============================================================================
// Clipboard

void XBaseEditor::XcopySelectedDataModelComponents()
{
    C_globalCopyBuffer.clear();
    C_nextPasteOffset = 1;

    for (auto* twin : selectedComponents)
    {
        auto* model = twin != nullptr ? twin->XgetSizableModel() : nullptr;

        if (model == nullptr || ! model->XallowCopy())
            continue;

        std::unique_ptr<XBaseObject> copy (XBaseObject::XcreateObject (model->objectID, nullptr, nullptr));

        if (copy != nullptr)
        {
            model->XobjectClone (copy.get(), true);

            if (auto* source = XfastCast<XBaseContainer> (model))
                if (auto* target = XfastCast<XBaseContainer> (copy.get()))
                    source->XcontainerClone (target);

            if (auto* module = XfastCast<XDSPModuleComponent> (copy.get()))
                module->thirdPartyList.reset();
        }

        C_globalCopyBuffer.add (copy.release());
    }
}

namespace
{
    /** The paste offset rule: beside a column, below a row, else diagonally. */
    void xpasteOffset (const juce::OwnedArray<XBaseObject>& objects, int times, int& dx, int& dy, int& right, int& bottom)
    {
        right = bottom = -1;
        bool oneColumn = true, oneRow = true;
        int lastX = -1, lastY = -1, columnWidth = 0, rowHeight = 0;

        for (auto* object : objects)
        {
            auto* sizable = XfastCast<XSizableComponent> (object);

            if (sizable == nullptr)
                continue;

            right = juce::jmax (right, sizable->x + sizable->width);
            bottom = juce::jmax (bottom, sizable->y + sizable->height);

            // A preceding position of 0 or less counts as equal (the first object included).
            if (lastX > 0 && sizable->x != lastX)
                oneColumn = false;
            else
                lastX = sizable->x;

            if (lastY > 0 && sizable->y != lastY)
                oneRow = false;
            else
                lastY = sizable->y;

            columnWidth = juce::jmax (columnWidth, sizable->width);
            rowHeight = juce::jmax (rowHeight, sizable->height);
        }

        if (oneColumn && ! oneRow)
        {
            dx = (columnWidth + 70) * times;
            dy = 0;
        }
        else if (oneRow && ! oneColumn)
        {
            dx = 0;
            dy = (rowHeight + 10) * times;
        }
        else
        {
            dx = dy = 20 * times;
        }
    }
}

void XBaseEditor::XpasteSelectedDataModelComponents()
{
    if (C_globalCopyBuffer.isEmpty() || dataContainer == nullptr)
        return;

    xdeSelectAll();
    autoSelectNewComponent = true;
    auto* undoable = XfastCast<XUndoableContainer> (dataContainer);
    auto* self = XfastCast<XBaseObject> (dataContainer);

    if (undoable != nullptr)
    {
        undoable->XpushUndoBufferStart();
        undoable->groupOpen = true;
    }

    int dx = 0, dy = 0, right = -1, bottom = -1;
    xpasteOffset (C_globalCopyBuffer, C_nextPasteOffset, dx, dy, right, bottom);

    const auto W = dataContainer->containerWidth;
    const auto H = dataContainer->containerHeight;

    if (right + dx > W)
        dx = W - right;

    if (bottom + dy > H)
        dy = H - bottom;

    if (dx < 0)
    {
        dx = 0;

        if (W < right && dataContainer->autoGrow)
            dataContainer->XsetContainerSize (right, H);
    }

    if (dy < 0)
    {
        dy = 0;

        if (H < bottom && dataContainer->autoGrow)
            dataContainer->XsetContainerSize (dataContainer->containerWidth, bottom);
    }

    struct Pair { XConnectivityComponent* copied; XConnectivityComponent* pasted; };
    juce::Array<Pair> pairs;
    juce::Array<unsigned short> oldIDs, newIDs;
    bool notAllPasted = false, linkFailed = false;

    for (auto* object : C_globalCopyBuffer)
    {
        auto* copied = XfastCast<XSizableComponent> (object);

        if (copied == nullptr || copied->nonEditable || ! dataContainer->XallowComponentPaste (copied->pasteTargets))
        {
            notAllPasted = true;
            continue;
        }

        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject (copied->objectID, self, nullptr));
        auto* pasted = XfastCast<XSizableComponent> (made.get());

        if (pasted == nullptr)
        {
            notAllPasted = true;
            continue;
        }

        copied->XobjectClone (pasted, true);

        if (auto* connectivity = XfastCast<XConnectivityComponent> (pasted))
            connectivity->XdisconnectComponent();

        if (auto* source = XfastCast<XBaseContainer> (copied))
            if (auto* target = XfastCast<XBaseContainer> (pasted))
                source->XcontainerClone (target);

        pasted->componentID = 0;
        pasted->x += dx;
        pasted->y += dy;

        if (! XdropOrPasteComponentToContainer (pasted))
        {
            notAllPasted = true;
            continue;      // still ours: made deletes it
        }

        made.release();

        auto* copiedLinks = XfastCast<XConnectivityComponent> (copied);
        auto* pastedLinks = XfastCast<XConnectivityComponent> (pasted);

        if (copiedLinks != nullptr && pastedLinks != nullptr)
        {
            pairs.add ({ copiedLinks, pastedLinks });
            oldIDs.add (copied->componentID);
            newIDs.add (pasted->componentID);
        }
    }

    for (const auto& pair : pairs)
    {
        const auto outputs = juce::jmin (pair.copied->outputPoints.size(), pair.pasted->outputPoints.size());

        for (int k = 0; k < outputs; ++k)
        {
            auto* from = pair.copied->outputPoints[k];
            auto* to = pair.pasted->outputPoints[k];

            if (from == nullptr || to == nullptr || from->outputLinks.isEmpty())
                continue;

            if (! to->XreConnectIOLinksFromPastedObjects (from, oldIDs, newIDs, dx, dy))
            {
                XLogger::Xlog (XLogLevelError, "ConnectivityComponent::XreConnectComponentLinksFromPastedObjects: Error conencting Output Point index:"
                                                   + juce::String (k));
                linkFailed = true;
            }
        }

        const auto inputs = juce::jmin (pair.copied->inputPoints.size(), pair.pasted->inputPoints.size());

        for (int k = 0; k < inputs; ++k)
        {
            auto* from = pair.copied->inputPoints[k];
            auto* to = pair.pasted->inputPoints[k];

            if (from == nullptr || to == nullptr || from->inOutSourceLinks.isEmpty())
                continue;

            if (! to->XreConnectIOLinksFromPastedObjects (from, oldIDs, newIDs, dx, dy))
            {
                XLogger::Xlog (XLogLevelError, "ConnectivityComponent::XreConnectComponentLinksFromPastedObjects: Error conencting Input Point index:"
                                                   + juce::String (k));
                linkFailed = true;
            }
        }
    }

    ++C_nextPasteOffset;
    dataContainer->XreArrangeChildDisplayOrder();

    if (notAllPasted)
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_notAllPastedLiteral));
    else if (linkFailed)
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_linksNotPastedLiteral));

    if (undoable != nullptr)
        undoable->groupOpen = false;

    autoSelectNewComponent = false;
    xupdatePropertyEditor (editing);
}
