#include "editors/project/XProjectEditor.h"

#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/dialogs/XDeviceCardConfigDialog.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/definitions/XComponentDefinitions.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XDevoziDevice.h"
#include "model/devices/XMarvessaBasedDevice.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/system/XSystemComponent.h"

namespace
{
    constexpr int C_cardDialogType = 2;
    constexpr int C_deviceOptionsDialogType = 3;

    /** The definition a palette drag of these types carries, or null. */
    XObjectDefinition* xdefinitionOf (int dragType, void* payload)
    {
        auto* definition = static_cast<XObjectDefinition*> (payload);

        if (definition == nullptr)
            return nullptr;

        // Devices of both families come from the palette as drag type 1.
        if (dragType == XDragAndDropTypeDeviceModel)
            return dynamic_cast<XDevoziDeviceDefinition*> (definition) != nullptr
                        || dynamic_cast<XVirentolDeviceDefinition*> (definition) != nullptr
                       ? definition : nullptr;

        if (dragType == XDragAndDropTypeSystemComponent)
            return dynamic_cast<XSystemComponentDefinition*> (definition);

        return nullptr;
    }
}

XProjectEditor::XProjectEditor (XBaseContainer* container)
    : XDocumentEditor (container)
{
    showZoomSlider = true;
    projectContainer = dynamic_cast<XProjectContainer*> (container);

    if (projectContainer != nullptr)
        projectContainer->addChangeListener (this);
}

XProjectEditor::~XProjectEditor()
{
    if (projectContainer != nullptr)
        projectContainer->removeChangeListener (this);
}

//==============================================================================
// Drops

bool XProjectEditor::isInterestedInDragSource (const SourceDetails& details)
{
    if (! editing || ! supportDragAndDrop)
        return false;

    auto* data = XDragAndDropData::XfromDescription (details.description);

    return data != nullptr
           && (data->type == XDragAndDropTypeDeviceModel || data->type == XDragAndDropTypeSystemComponent
               || data->type == XDragAndDropTypeIOPoints);
}

void XProjectEditor::itemDropped (const SourceDetails& details)
{
    if (! editing || ! supportDragAndDrop)
        return;

    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (data == nullptr)
        return;

    XdropDefinition (data->type, data->payload, details.localPosition);
}

XSizableComponent* XProjectEditor::XdropDefinition (int dragType, void* payload, juce::Point<int> position)
{
    if (! editing || ! supportDragAndDrop)
        return nullptr;

    auto* definition = xdefinitionOf (dragType, payload);

    if (definition == nullptr)
        return nullptr;

    auto* devozi = dynamic_cast<XDevoziDeviceDefinition*> (definition);
    const bool wantsCardDialog = dragType == XDragAndDropTypeDeviceModel && devozi != nullptr && devozi->slotsConfigurable;
    auto* placed = xplaceDefinition (*definition, position);

    if (placed == nullptr)
        return nullptr;

    xupdatePropertyEditor (editing);
    XLogger::Xlog (XLogLevelInfo, "XProjectEditor: placed " + definition->description.quoted() + " at ("
                                      + juce::String (placed->x) + ", " + juce::String (placed->y) + ")");

    if (isShowing())
        grabKeyboardFocus();

    if (wantsCardDialog)
        if (auto* devozi = dynamic_cast<XDevoziDevice*> (placed))
            XDeviceCardConfigDialog::XshowForDevice (devozi, this);

    return placed;
}

bool XProjectEditor::XdropOrPasteComponentToContainer (XSizableComponent* component)
{
    if (component == nullptr || dataContainer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectEditor::XdropOrPasteComponentToContainer: Null object or container");
        return false;
    }

    if (auto* device = dynamic_cast<XDevoziBaseDevice*> (component))
    {
        device->XreConstructIOPointsFromDefinition();

        if (device->XgetChildren().isEmpty())
            device->XcreateDefaultChild();
    }
    else if (auto* marvessa = dynamic_cast<XMarvessaBasedDevice*> (component))
    {
        if (marvessa->XgetChildren().isEmpty())
            marvessa->XcreateDefaultChild();
    }
    else if (auto* systemComponent = dynamic_cast<XSystemComponent*> (component))
    {
        systemComponent->XreConstructIOPointsFromDefinition();
    }

    const auto W = dataContainer->containerWidth;
    const auto H = dataContainer->containerHeight;
    auto& x = component->x;
    auto& y = component->y;
    const auto w = component->width;
    const auto h = component->height;

    // A model that does not fit is pulled back to the right and bottom edges, then snapped.
    if (x + w > W || y + h > H)
    {
        if (x + w > W)
            x = W - w;

        if (y + h > H)
            y = H - h;

        x = XsnapToLattice (x);
        y = XsnapToLattice (y);
    }

    dataContainer->XaddChild (component);
    return true;
}

void XProjectEditor::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType == C_cardDialogType || dialogType == C_deviceOptionsDialogType)
        xupdatePropertyEditor (editing);
    else if (dialogType == C_documentDataDialogType)
        repaint();

    juce::ignoreUnused (result);
}

//==============================================================================
// Presets

bool XProjectEditor::XprojectActivatePreset (XBaseContainer* container, bool online, unsigned short preset)
{
    auto* project = dynamic_cast<XProjectContainer*> (container);

    if (project == nullptr)
        return false;

    bool allSucceeded = true;

    for (auto* child : project->XgetChildren())
    {
        XDSPBaseDevice* device = dynamic_cast<XVirentolDSPDevice*> (child);

        if (device == nullptr)
            device = dynamic_cast<XVirZuvovazDevice*> (child);

        if (device == nullptr)
            device = dynamic_cast<XDevoziDSPDevice*> (child);

        if (device != nullptr && ! device->XactivateDevicePreset (online, preset))
            allSucceeded = false;
    }

    return allSucceeded;
}
