#include "editors/panel/XControlPanelEditor.h"

#include "editors/panel/XPanelBackground.h"
#include "editors/panel/XPanelControlModes.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/core/components/XDragableComponent.h"
#include "model/core/components/XNamedComponent.h"
#include "model/definitions/XComponentDefinitions.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/project/XProjectPreset.h"

namespace
{
    constexpr int C_unsupportedTypeLiteral = 226;   // "This control panel does not support the following object type: "
    constexpr int C_someNotAddedLiteral = 227;      // "Some control objects will not be added to this panel."
    constexpr int C_noDevoziLiteral = 340;          // "This control panel does not support Devozi based control components."
    const char* const C_listItemLead = "\n\n    - ";

    /** A control definition that a panel without Devozi support refuses: none, another kind, or
        a Devozi-only control. */
    bool xrefusedWithoutDevozi (const XObjectDefinition* definition)
    {
        auto* control = dynamic_cast<const XControlDefinition*> (definition);
        return control == nullptr || control->devoziOnly;
    }
}

XControlPanelEditor::XControlPanelEditor (XBaseContainer* container)
    : XBaseEditor (container)
{
    if (auto* panel = dynamic_cast<XControlPanelContainer*> (container))
    {
        auto colour = panel->backgroundColour;
        auto image = panel->backgroundImageName;
        XcontainerBackgroundChangedHandler (colour, image);
    }

    showZoomSlider = true;
    devoziSubscribed = false;
}

XControlPanelEditor::~XControlPanelEditor()
{
    backgroundImage = {};
}

//==============================================================================
// Twins and modes

void XControlPanelEditor::XaddChild (XBaseObject* guiObject)
{
    XBaseEditor::XaddChild (guiObject);

    if (auto* view = dynamic_cast<XGUIControlComponent*> (guiObject))
    {
        view->XsetGUIOperatingMode (operatingMode, supportDragAndDrop);

        // A control dropped or pasted while designing shows its module's value at once, not
        // the default its binding started from.
        if (auto* control = view->XgetControlModel(); control != nullptr && operatingMode == QueltaGUIOperatingModeEdit)
            XPanelControlModes::XshowDesignValue (*control);
    }

    if (dataContainer != nullptr && dataContainer->XgetChildren().size() == 1)
        repaint();
}

void XControlPanelEditor::XremoveChild (XBaseObject* guiObject)
{
    XBaseEditor::XremoveChild (guiObject);

    // The container may still hold the leaving child while its twin goes.
    if (dataContainer != nullptr && dataContainer->XgetChildren().size() <= 1)
        repaint();
}

void XControlPanelEditor::XsetEditingState (bool editingState)
{
    editing = editingState;
    showTileBackground = editing && supportDragAndDrop;
    XsetGUIContainerMode (editing ? QueltaGUIOperatingModeEdit : QueltaGUIOperatingModeControl);
}

void XControlPanelEditor::XsetGUIContainerMode (QueltaGUIOperatingMode mode)
{
    XBaseEditor::XsetGUIContainerMode (mode);

    for (auto* child : XgetChildren())
    {
        auto* view = dynamic_cast<XGUIControlComponent*> (child);
        auto* control = view != nullptr ? view->XgetControlModel() : nullptr;

        if (control == nullptr)
            continue;

        if (mode == QueltaGUIOperatingModeEdit)
            XPanelControlModes::XshowDesignValue (*control);
        else if (mode == QueltaGUIOperatingModeControl)
            XPanelControlModes::XgoOnline (*control, *view);
    }

    repaint();
}

void XControlPanelEditor::XcheckEditorDevoziSubscriptionState (bool visible, bool online)
{
    const bool state = visible && online;

    if (state == devoziSubscribed)
        return;

    devoziSubscribed = state;
    XPanelControlModes::XsubscribeOnlineControls (XgetChildren(), state);
}

//==============================================================================
// Background and painting

void XControlPanelEditor::XcontainerBackgroundChangedHandler (juce::String& colourName, juce::String&)
{
    if (XPanelBackground::XupdateImage (dataContainer, backgroundImage))
    {
        backgroundImageWidth = backgroundImage.isValid() ? backgroundImage.getWidth() : 0;
        backgroundImageHeight = backgroundImage.isValid() ? backgroundImage.getHeight() : 0;
    }

    const bool hasImage = backgroundImage.isValid();
    const auto use = XPanelBackground::XchooseColour (colourName, hasImage, backgroundColour);
    useBackgroundColour = use != XPanelBackground::C_noColour;
    useBlackTile = use == XPanelBackground::C_noColour ? hasImage : use == XPanelBackground::C_namedColour;
    repaint();
}

void XControlPanelEditor::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());
    else if (useBackgroundColour && operatingMode == QueltaGUIOperatingModeEdit && ! printMode)
        g.fillAll (juce::Colour (backgroundColour));

    XBaseEditor::paint (g);

    if (dataContainer != nullptr && dataContainer->XgetChildren().isEmpty())
    {
        g.setColour (juce::Colours::grey);
        g.setFont (XLookAndFeel::C_fontSizeTitle);
        g.drawFittedText (XLiteral::XgetText (C_hintLiteral), juce::Rectangle<int> (10, 10, getWidth(), getHeight()),
                          juce::Justification::topLeft, 10);
    }
}

//==============================================================================
// Drops

bool XControlPanelEditor::xlacksDevoziSupport() const
{
    auto* panel = dynamic_cast<XControlPanelContainer*> (dataContainer);
    return panel != nullptr && ! XControlPanelContainer::XisSupportDevoziControlElement (panel->parent);
}

bool XControlPanelEditor::isInterestedInDragSource (const SourceDetails& details)
{
    if (! editing || ! supportDragAndDrop)
        return false;

    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (data == nullptr)
        return false;

    switch (data->type)
    {
        case XDragAndDropTypePanelControl:
        case XDragAndDropTypeCanvasObjects:
        case XDragAndDropType3rdPartyControl:
        case XDragAndDropTypeGenericControl:
        case XDragAndDropTypeLuaGenericControl:
        case XDragAndDropTypeProjectPreset:
            return true;
        default:
            return false;
    }
}

void XControlPanelEditor::itemDropped (const SourceDetails& details)
{
    if (auto* data = XDragAndDropData::XfromDescription (details.description))
        XdropPayload (data->type, data->payload, details.localPosition);
}

void XControlPanelEditor::xrefuseDefinition (const juce::String& name)
{
    XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_unsupportedTypeLiteral) + C_listItemLead + name);
}

void XControlPanelEditor::xcreateAndPlace (int objectType, juce::Point<int> at, const std::function<void (XBaseObject&)>& prepare)
{
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) objectType,
                                                                     dynamic_cast<XBaseObject*> (dataContainer), nullptr));
    auto* sizable = dynamic_cast<XSizableComponent*> (object.get());

    if (sizable == nullptr)
        return;     // nothing made, or not a placeable object: discarded

    if (prepare)
        prepare (*object);

    sizable->x = XsnapToLattice (at.x);
    sizable->y = XsnapToLattice (at.y);

    if (XdropOrPasteComponentToContainer (sizable))
    {
        object.release();
        const auto* named = dynamic_cast<XNamedComponent*> (sizable);
        XLogger::Xlog (XLogLevelInfo, "XControlPanelEditor: placed " + (named != nullptr ? named->name : juce::String()).quoted()
                                          + " at (" + juce::String (sizable->x) + ", " + juce::String (sizable->y) + ")");
    }
}

void XControlPanelEditor::xfinishDrop()
{
    autoSelectNewComponent = false;
    xupdatePropertyEditor (editing);

    if (isShowing())
        grabKeyboardFocus();
}

void XControlPanelEditor::XdropPayload (int dragType, void* payload, juce::Point<int> position)
{
    if (! editing || ! supportDragAndDrop)
        return;

    const bool paletteItem = dragType == XDragAndDropTypePanelControl || dragType == XDragAndDropType3rdPartyControl
                             || dragType == XDragAndDropTypeGenericControl || dragType == XDragAndDropTypeLuaGenericControl;

    if (paletteItem)
    {
        auto* definition = static_cast<XObjectDefinition*> (payload);

        if (definition == nullptr)
            return;

        xsetDisplaySelected();
        xdeSelectAll();
        autoSelectNewComponent = true;

        const bool refused = xlacksDevoziSupport()
                             && (dragType != XDragAndDropTypePanelControl
                                 || (dynamic_cast<XControlDefinition*> (definition) != nullptr
                                     && static_cast<XControlDefinition*> (definition)->devoziOnly));

        if (refused)
        {
            xrefuseDefinition (definition->name);
        }
        else
        {
            xcreateAndPlace ((int) definition->definitionID, position, [dragType, definition] (XBaseObject& object)
            {
                auto* control = dynamic_cast<XControlBaseComponent*> (&object);

                if (control == nullptr)
                    return;

                // Several entries make one class ("Dial" and "Vertical Slider" both a dial):
                // the entry chooses the look, before the view is built for it.
                control->XapplyPaletteEntryName (definition->name);

                if (dragType == XDragAndDropType3rdPartyControl)
                {
                    control->controlType = 2;
                    auto* parameter = new XDSP3rdPartyParameterID();
                    parameter->XregenerateProxyKey();
                    const int key = parameter->XregenerateParamKey();
                    control->dspParameters.add (parameter);

                    if (! control->dspParameterKeys.contains (key))
                        control->dspParameterKeys.set (key, key);

                    control->xobtainDSPParameterCache (parameter);
                }
                else if (dragType == XDragAndDropTypeGenericControl)
                {
                    control->XcreateInitialGenericControlParameter();
                }
                else if (dragType == XDragAndDropTypeLuaGenericControl)
                {
                    control->XcreateInitialLuaDriverControlParameter();
                }
            });
        }

        xfinishDrop();
        return;
    }

    if (dragType == XDragAndDropTypeProjectPreset)
    {
        auto* preset = static_cast<XProjectPreset*> (payload);

        if (preset == nullptr)
            return;

        xsetDisplaySelected();
        xdeSelectAll();
        autoSelectNewComponent = true;

        xcreateAndPlace (C_presetButtonObjectType, position, [preset] (XBaseObject& object)
        {
            if (auto* button = dynamic_cast<XControlPresetButtonComponent*> (&object))
            {
                button->presetID = preset->presetID;
                button->XsetPresetName (preset->name);

                auto parameter = XControlBaseComponent::XcreatePresetRecallParameter();

                if (button->XaddDSPParameter (parameter.get()))
                    parameter.release();
                else
                    XLogger::Xlog (XLogLevelWarning, "XControlPanelEditor: the preset button took no preset parameter");

                button->toAllDevices = true;
            }
        });

        xfinishDrop();
        return;
    }

    if (dragType == XDragAndDropTypeCanvasObjects && payload != nullptr)
    {
        xsetDisplaySelected();
        xdeSelectAll();
        autoSelectNewComponent = true;
        xdropCanvasObjects (*static_cast<juce::Array<XBaseObject*>*> (payload), position);
    }
}

void XControlPanelEditor::xdropCanvasObjects (const juce::Array<XBaseObject*>& dragged, juce::Point<int> at)
{
    const bool noDevozi = xlacksDevoziSupport();

    if (noDevozi)
    {
        for (auto* object : dragged)
        {
            auto* view = dynamic_cast<XGUIComponent*> (object);
            auto* control = view != nullptr ? dynamic_cast<XControlBaseComponent*> (view->XgetModel()) : nullptr;

            if (control != nullptr && control->XgetDSPDeviceType() == QueltaDSPTypeDevozi)
            {
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_noDevoziLiteral));
                autoSelectNewComponent = false;
                return;
            }
        }
    }

    // The group keeps its shape: its box moves to the drop point, pulled back into the panel.
    int left = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min(), bottom = std::numeric_limits<int>::min();

    for (auto* object : dragged)
    {
        auto* view = dynamic_cast<XGUIComponent*> (object);

        if (auto* model = view != nullptr ? dynamic_cast<XDragableComponent*> (view->XgetModel()) : nullptr)
        {
            left = juce::jmin (left, model->x);
            top = juce::jmin (top, model->y);
            right = juce::jmax (right, model->x + model->width);
            bottom = juce::jmax (bottom, model->y + model->height);
        }
    }

    const int W = dataContainer != nullptr ? dataContainer->containerWidth : 0;
    const int H = dataContainer != nullptr ? dataContainer->containerHeight : 0;
    int offsetX = 0, offsetY = 0;

    if (left <= right)
    {
        const int dx = XsnapToLattice (at.x), dy = XsnapToLattice (at.y);
        const int bw = right - left, bh = bottom - top;
        const int newLeft = (dx + bw > W && W - bw > 0) ? W - bw : dx;
        const int newTop = (dy + bh > H && H - bh > 0) ? H - bh : dy;
        offsetX = newLeft - left;
        offsetY = newTop - top;
    }

    juce::String refusedList;
    const auto draggedCopy = dragged;     // deselecting may change the drag list

    for (auto* object : draggedCopy)
    {
        auto* view = dynamic_cast<XGUIComponent*> (object);

        if (view == nullptr)
            continue;

        if (auto* model = dynamic_cast<XDragableComponent*> (view->XgetModel()))
        {
            int x = juce::jmax (0, model->x + offsetX);
            int y = juce::jmax (0, model->y + offsetY);

            if (x + model->width > W)
                x = W - model->width;

            if (y + model->height > H)
                y = H - model->height;

            if (noDevozi && xrefusedWithoutDevozi (model->definition))
            {
                if (refusedList.isEmpty())
                    refusedList = XLiteral::XgetText (C_unsupportedTypeLiteral);

                refusedList << C_listItemLead << (model->definition != nullptr ? model->definition->name : juce::String()) << "\n";
            }
            else
            {
                xcreateAndPlace ((int) model->objectID, { x, y }, [model] (XBaseObject& copy)
                {
                    model->XobjectClone (&copy, true);
                    copy.componentID = 0;
                    copy.displayOrder = -1;
                });
            }
        }

        view->XtriggerContainerDeSelect();
    }

    if (refusedList.isNotEmpty())
        XMessageBox::XshowWarningMessage (refusedList + "\n" + XLiteral::XgetText (C_someNotAddedLiteral));

    xfinishDrop();
}

bool XControlPanelEditor::XdropOrPasteComponentToContainer (XSizableComponent* component)
{
    if (component == nullptr || dataContainer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlPanelEditor::XdropOrPasteComponentToContainer: Null object or container");
        return false;
    }

    if (xlacksDevoziSupport())
    {
        if (auto* dragable = dynamic_cast<XDragableComponent*> (component))
            if (xrefusedWithoutDevozi (dragable->definition))
                return false;

        if (auto* control = dynamic_cast<XControlBaseComponent*> (component))
        {
            auto* first = control->dspParameters.getFirst();
            auto* quelta = dynamic_cast<XDSPQueltaParameterID*> (first);

            if (control->controlType == 1 && quelta != nullptr && quelta->XgetDSPType() == QueltaDSPTypeDevozi)
                return false;
        }
    }

    const int W = dataContainer->containerWidth, H = dataContainer->containerHeight;

    if (component->x + component->width > W || component->y + component->height > H)
    {
        if (component->x + component->width > W)
            component->x = W - component->width;

        if (component->y + component->height > H)
            component->y = H - component->height;

        component->x = XsnapToLattice (component->x);
        component->y = XsnapToLattice (component->y);
    }

    dataContainer->XaddChild (component);
    return true;
}
