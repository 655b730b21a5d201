#include "editors/schematic/XControlSchematicEditor.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/core/components/XNamedComponent.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/definitions/XComponentDefinitions.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPParameterID.h"

namespace
{
    constexpr int C_binaryValueType = 4;
    const char* const C_nullObjectText = "XControlSchematicEditor::XdropOrPasteComponentToContainer: Null object or container";

    /** The one dragged control a type-7 drag carries, bound to exactly one parameter; else null. */
    XGUIControlComponent* xsingleBoundControl (void* payload)
    {
        if (payload == nullptr)
            return nullptr;

        const auto& dragged = *static_cast<juce::Array<XBaseObject*>*> (payload);

        if (dragged.size() != 1)
            return nullptr;

        auto* view = dynamic_cast<XGUIControlComponent*> (dragged.getFirst());
        auto* control = view != nullptr ? view->XgetControlModel() : nullptr;

        if (control == nullptr || control->dspParameters.size() != 1 || control->dspParameters.getFirst() == nullptr)
            return nullptr;

        return view;
    }
}

XControlSchematicEditor::XControlSchematicEditor (XBaseContainer* container)
    : XDocumentEditor (container)
{
    showZoomSlider = true;
}

XControlSchematicEditor::~XControlSchematicEditor() = default;

int XControlSchematicEditor::XgetBridgeBlockType (const XControlBaseComponent& control)
{
    if (control.controlType == 1 && control.parameterDefinition != nullptr
        && control.parameterDefinition->valueType == C_binaryValueType)
        return C_binaryBridgeType;

    if ((juce::int64) control.XgetDSPMaxValue() - control.XgetDSPMinValue() == 1)
        return C_logicBridgeType;

    return C_numericBridgeType;
}

bool XControlSchematicEditor::XdropOrPasteComponentToContainer (XSizableComponent* object)
{
    if (object == nullptr)
    {
        XLogger::Xlog (XLogLevelError, C_nullObjectText);
        return false;
    }

    if (auto* block = dynamic_cast<XCTLModuleComponent*> (object))
        block->XreConstructIOPointsFromDefinition();

    if (dataContainer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, C_nullObjectText);
        return false;
    }

    const int W = dataContainer->containerWidth, H = dataContainer->containerHeight;

    if (object->x + object->width > W || object->y + object->height > H)
    {
        if (object->x + object->width > W)
            object->x = W - object->width;

        if (object->y + object->height > H)
            object->y = H - object->height;

        object->x = XsnapToLattice (object->x);
        object->y = XsnapToLattice (object->y);
    }

    dataContainer->XaddChild (object);
    return true;
}

bool XControlSchematicEditor::isInterestedInDragSource (const SourceDetails& details)
{
    if (! editing || ! supportDragAndDrop)
        return false;

    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (data == nullptr)
        return false;

    if (data->type == XDragAndDropTypeCanvasObjects)
        return data->payload != nullptr && static_cast<juce::Array<XBaseObject*>*> (data->payload)->size() == 1;

    return data->type == XDragAndDropTypeSystemComponent || data->type == XDragAndDropTypeCTLBlock
           || data->type == XDragAndDropTypeIOPoints;
}

void XControlSchematicEditor::itemDropped (const SourceDetails& details)
{
    if (auto* data = XDragAndDropData::XfromDescription (details.description))
        XdropPayload (data->type, data->payload, details.localPosition);
}

XSizableComponent* XControlSchematicEditor::xplaceNew (std::unique_ptr<XBaseObject> object, const juce::String& name,
                                                       juce::Point<int> position)
{
    auto* sizable = dynamic_cast<XSizableComponent*> (object.get());

    if (sizable == nullptr)
        return nullptr;

    xsetDisplaySelected();
    xdeSelectAll();
    autoSelectNewComponent = true;

    if (auto* named = dynamic_cast<XNamedComponent*> (sizable))
        named->XsetName (name);

    sizable->x = XsnapToLattice (position.x);
    sizable->y = XsnapToLattice (position.y);
    XSizableComponent* placed = nullptr;

    if (XdropOrPasteComponentToContainer (sizable))
    {
        object.release();
        placed = sizable;
    }

    autoSelectNewComponent = false;
    xupdatePropertyEditor (editing);

    if (placed != nullptr)
        XLogger::Xlog (XLogLevelInfo, "XControlSchematicEditor: placed " + name.quoted() + " at ("
                                          + juce::String (placed->x) + ", " + juce::String (placed->y) + ")");

    if (isShowing())
        grabKeyboardFocus();

    return placed;
}

XSizableComponent* XControlSchematicEditor::XdropPayload (int dragType, void* payload, juce::Point<int> position)
{
    if (! editing || ! supportDragAndDrop || payload == nullptr)
        return nullptr;

    auto* parent = dynamic_cast<XBaseObject*> (dataContainer);

    if (dragType == XDragAndDropTypeSystemComponent || dragType == XDragAndDropTypeCTLBlock)
    {
        auto* definition = static_cast<XObjectDefinition*> (payload);
        const bool fits = dragType == XDragAndDropTypeSystemComponent ? dynamic_cast<XSystemComponentDefinition*> (definition) != nullptr
                                                                       : dynamic_cast<XDSPModuleDefinition*> (definition) != nullptr;

        if (! fits)
            return nullptr;

        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) definition->definitionID, parent, nullptr));
        return xplaceNew (std::move (object), definition->description, position);
    }

    if (dragType != XDragAndDropTypeCanvasObjects)
        return nullptr;

    auto* view = xsingleBoundControl (payload);

    if (view == nullptr)
        return nullptr;

    auto* control = view->XgetControlModel();
    std::unique_ptr<XBaseObject> block (XBaseObject::XcreateObject ((QueltaObjectID) XgetBridgeBlockType (*control), parent, nullptr));

    if (block == nullptr)
        return nullptr;

    // A refused range or binding still places the block, unbound.
    if (auto* bridge = dynamic_cast<XCTLIOModuleComponent*> (block.get()))
        if (bridge->XupdateDSPRange (control) && bridge->XaddDSPParameter (control->dspParameters.getFirst()))
            if (auto* bound = bridge->XgetBoundParameter())
                bound->XsetParameterDescriptionName (control->XgetFirstControlParamDescriptionName());

    return xplaceNew (std::move (block), XLabelText::XgetText (C_deviceElementLabel), position);
}
