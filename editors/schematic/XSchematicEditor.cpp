#include "editors/schematic/XSchematicEditor.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/core/connectivity/XDeviceIOCard.h"
#include "model/definitions/XComponentDefinitions.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/project/XProjectContainer.h"

namespace
{
    constexpr int C_moduleTypeLiteral = 122;            // "DSP module type "
    constexpr int C_notSupportedByModelLiteral = 123;   // " is not supported by device model "
    constexpr int C_stillPlacedLiteral = 124;
    constexpr int C_limitReachedLiteral = 164;          // " has reached the maximum: "
    constexpr int C_forThisDesignLiteral = 165;         // " for this design."
    constexpr int C_rateNotSupportedLiteral = 373;      // " is not supported for device sampling rate : "
    constexpr int C_fixedArchitectureLiteral = 381;
    constexpr int C_cardsNotSupportedLiteral = 383;
    constexpr int C_removeCardsLiteral = 384;
    constexpr int C_danteModifiedLiteral = 429;
    constexpr int C_everyRate = 4;
    const char* const C_nullObjectText = "XSchematicEditor::XdropOrPasteComponentToContainer: Null object or container";

    juce::String xquoted (const juce::String& text)     { return "\"" + text + "\""; }

    /** The supported rate of a card: 0 without a definition, as the card files would read. */
    int xsupportedRate (const XDeviceIOCard* card)
    {
        return card->definition != nullptr ? card->definition->supportedRate : 0;
    }

    juce::String xcardText (const XDeviceIOCard* card)
    {
        return card->definition != nullptr ? card->definition->description : juce::String();
    }
}

XSchematicEditor::XSchematicEditor (XBaseContainer* container)
    : XDocumentEditor (container)
{
    showZoomSlider = true;
}

XSchematicEditor::~XSchematicEditor() = default;

//==============================================================================
// Device names

bool XSchematicEditor::xisFixedArchitecture() const
{
    auto* definition = dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (deviceModelName));
    return definition != nullptr && definition->fixedModules;
}

void XSchematicEditor::XsetEditingDeviceModelName (const juce::String& modelName, const juce::String& processorName)
{
    deviceModelName = modelName;
    deviceProcessorName = processorName;

    if (dynamic_cast<XSchematicContainer*> (dataContainer) != nullptr && xisFixedArchitecture())
    {
        // Nothing may be added: the palette offers nothing to place.
        dataContainer->containerKind = 0;
        xupdatePropertyEditor (editing);
    }
}

//==============================================================================
// Admission and placement

juce::uint32 XSchematicEditor::XgetModuleLimit (const XDSPModuleDefinition& definition, int dspType, juce::uint32 numCores)
{
    juce::uint32 perCore = 0;

    if (juce::isPositiveAndBelow (dspType, XDSPModuleDefinition::C_numFamilies))
        perCore = (juce::uint32) definition.resources[dspType].perCoreLimit * numCores;

    const auto total = (juce::uint32) definition.totalLimit;

    // A part that is 0 does not limit; both 0 allows none.
    if (perCore == 0)
        return total;

    if (total == 0)
        return perCore;

    return juce::jmin (perCore, total);
}

bool XSchematicEditor::xadmitModule (XDSPModuleComponent& module, XSchematicContainer& schematic)
{
    if (xisFixedArchitecture())
    {
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_fixedArchitectureLiteral));
        return false;
    }

    module.XreConstructIOPointsFromDefinition();
    auto* definition = dynamic_cast<XDSPModuleDefinition*> (module.definition);

    if (definition == nullptr)
        return true;

    const auto moduleText = XLiteral::XgetText (C_moduleTypeLiteral) + xquoted (definition->description);

    // The processor and the sampling rate only warn: the module is placed, marked unsupported.
    if (! definition->XisModuleSupportByProcessor (deviceProcessorName))
    {
        XMessageBox::XshowInfoMessage (moduleText + XLiteral::XgetText (C_notSupportedByModelLiteral)
                                       + xquoted (deviceModelName) + XLiteral::XgetText (C_stillPlacedLiteral));
        module.valid = false;
    }
    else if (! definition->XisModuleSupportSamplingRate (schematic.samplingRate))
    {
        const auto rateName = juce::isPositiveAndBelow (schematic.samplingRate, 3)
                                  ? XSystemSetting::C_samplingRateName[schematic.samplingRate] : juce::String (schematic.samplingRate);
        XMessageBox::XshowInfoMessage (moduleText + XLiteral::XgetText (C_rateNotSupportedLiteral) + rateName
                                       + XLiteral::XgetText (C_stillPlacedLiteral));
        module.valid = false;
    }

    if (definition->limitedToContainer)
    {
        const auto limit = XgetModuleLimit (*definition, schematic.dspType, schematic.numDSPCores);
        juce::uint32 count = 0;

        for (auto* child : schematic.XgetChildren())
            if (auto* other = dynamic_cast<XDSPModuleComponent*> (child))
                if (other != &module && other->objectID == module.objectID)
                    ++count;

        if (count >= limit)
        {
            XMessageBox::XshowInfoMessage (moduleText + XLiteral::XgetText (C_limitReachedLiteral) + juce::String (limit)
                                           + XLiteral::XgetText (C_forThisDesignLiteral));
            return false;
        }
    }

    if (! definition->exclusiveModuleIDs.isEmpty())
    {
        // Only the new module's own list counts.
        for (auto* child : schematic.XgetChildren())
        {
            auto* other = dynamic_cast<XDSPModuleComponent*> (child);

            if (other == nullptr || other == &module || other->definition == nullptr
                || ! definition->exclusiveModuleIDs.contains ((int) other->definition->definitionID))
                continue;

            XMessageBox::XshowInfoMessage (moduleText + " cannot co-exists with module type \"" + other->definition->description
                                           + "\"" + XLiteral::XgetText (C_forThisDesignLiteral));
            return false;
        }
    }

    return true;
}

void XSchematicEditor::xplace (XSizableComponent& object)
{
    const auto W = dataContainer->containerWidth;
    const auto H = dataContainer->containerHeight;

    if (object.x + object.width > W || object.y + object.height > H)
    {
        if (object.x + object.width > W)
            object.x = W - object.width;

        if (object.y + object.height > H)
            object.y = H - object.height;

        object.x = XsnapToLattice (object.x);
        object.y = XsnapToLattice (object.y);
    }
}

void XSchematicEditor::xregenerateProjectPresets()
{
    auto* schematic = dynamic_cast<XSchematicContainer*> (dataContainer);
    XBaseObject* device = schematic != nullptr ? schematic->parent : nullptr;

    if (dynamic_cast<XDevoziDSPDevice*> (device) == nullptr && dynamic_cast<XVirentolDSPDevice*> (device) == nullptr)
        return;

    // Bounded by the depth of the object tree; a cycle cannot be formed by the containers.
    for (XBaseObject* object = device->parent; object != nullptr; object = object->parent)
    {
        if (auto* projectContainer = dynamic_cast<XProjectContainer*> (object))
        {
            projectContainer->XregenerateMissingPresetEntry();
            return;
        }
    }
}

bool XSchematicEditor::XdropOrPasteComponentToContainer (XSizableComponent* object)
{
    if (object == nullptr)
    {
        XLogger::Xlog (XLogLevelError, C_nullObjectText);
        return false;
    }

    auto* module = dynamic_cast<XDSPModuleComponent*> (object);
    auto* schematic = dynamic_cast<XSchematicContainer*> (dataContainer);

    if (module != nullptr && schematic != nullptr && ! xadmitModule (*module, *schematic))
        return false;

    if (dataContainer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, C_nullObjectText);
        return false;
    }

    xplace (*object);
    dataContainer->XaddChild (object);
    xregenerateProjectPresets();
    return true;
}

//==============================================================================
// Drops

bool XSchematicEditor::isInterestedInDragSource (const SourceDetails& details)
{
    if (! editing || ! supportDragAndDrop)
        return false;

    auto* data = XDragAndDropData::XfromDescription (details.description);

    return data != nullptr
           && (data->type == XDragAndDropTypeSystemComponent || data->type == XDragAndDropTypeDSPModule
               || data->type == XDragAndDropTypeIOPoints);
}

void XSchematicEditor::itemDropped (const SourceDetails& details)
{
    if (auto* data = XDragAndDropData::XfromDescription (details.description))
        XdropDefinition (data->type, data->payload, details.localPosition);
}

XSizableComponent* XSchematicEditor::XdropDefinition (int dragType, void* payload, juce::Point<int> position)
{
    if (! editing || ! supportDragAndDrop || payload == nullptr)
        return nullptr;

    auto* definition = static_cast<XObjectDefinition*> (payload);

    if (! ((dragType == XDragAndDropTypeDSPModule && dynamic_cast<XDSPModuleDefinition*> (definition) != nullptr)
           || (dragType == XDragAndDropTypeSystemComponent && dynamic_cast<XSystemComponentDefinition*> (definition) != nullptr)))
        return nullptr;

    auto* placed = xplaceDefinition (*definition, position);
    xupdatePropertyEditor (editing);

    if (placed != nullptr)
        XLogger::Xlog (XLogLevelInfo, "XSchematicEditor: placed " + definition->description.quoted() + " at ("
                                          + juce::String (placed->x) + ", " + juce::String (placed->y) + ")");

    if (isShowing())
        grabKeyboardFocus();

    return placed;
}

//==============================================================================
// Properties

bool XSchematicEditor::xconfirmSamplingRateCards (int newRate)
{
    auto* schematic = dynamic_cast<XSchematicContainer*> (dataContainer);

    if (schematic == nullptr || schematic->dspType != QueltaDSPTypeDevozi)
        return true;

    auto* device = dynamic_cast<XCardConnectivityComponent*> (schematic->parent);
    auto* deviceDefinition = device != nullptr ? device->XgetDeviceDefinition() : nullptr;

    if (deviceDefinition == nullptr)
        return true;

    auto incompatible = [newRate] (const XDeviceIOCard* card)
    {
        const auto rate = xsupportedRate (card);
        return rate != C_everyRate && rate != newRate;
    };

    juce::String message;
    bool cardListed = false;

    for (int slot = 0; slot < XCardConnectivityComponent::C_numSlots; ++slot)
    {
        auto* card = device->XgetSlotCard (slot);

        if (card == nullptr || ! incompatible (card))
            continue;

        if (! cardListed)
            message = XLiteral::XgetText (C_cardsNotSupportedLiteral);

        cardListed = true;
        message << "    " << xcardText (card) << "\n";
    }

    if (device->danteCard != nullptr && incompatible (device->danteCard.get()))
    {
        // Yes removes or replaces the Dante card, so the question always names it.
        if (deviceDefinition->danteOptionAvailable || cardListed)
        {
            if (! cardListed)
                message = XLiteral::XgetText (C_cardsNotSupportedLiteral);

            cardListed = true;
            message << "    " << xcardText (device->danteCard.get()) << "\n";
        }
        else
        {
            message = XLiteral::XgetText (C_danteModifiedLiteral);
        }
    }

    if (message.isEmpty())
        return true;

    if (! XMessageBox::XshowYesCancelMessage (message + XLiteral::XgetText (C_removeCardsLiteral)))
        return false;

    device->XremoveReplaceInvalidIOCardConfig ((QueltaDSPSamplingRate) newRate);
    return true;
}

bool XSchematicEditor::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    const int property = (int) id;

    if (property == C_samplingRateProperty)
    {
        const int newRate = (int) value - 1;

        if (! xconfirmSamplingRateCards (newRate))
            return false;

        if (! XDocumentEditor::XupdatePropertyAttributes (id, value))
            return false;

        if (auto* schematic = dynamic_cast<XSchematicContainer*> (dataContainer))
        {
            juce::String message;

            if (! schematic->XreValidateDSPModule (deviceProcessorName, message))
                XMessageBox::XshowWarningMessage (message);

            repaint();
        }

        return true;
    }

    if (property >= C_firstCardSlotProperty && property <= C_lastCardSlotProperty)
    {
        if (auto* schematic = dynamic_cast<XSchematicContainer*> (dataContainer))
        {
            if (auto* device = dynamic_cast<XCardConnectivityComponent*> (schematic->parent))
            {
                juce::String reason;

                if (! device->XvalidateCardSlotChange (property - C_firstCardSlotProperty, value.toString(), reason))
                {
                    XMessageBox::XshowWarningMessage (reason);
                    return false;
                }
            }
        }
    }

    return XDocumentEditor::XupdatePropertyAttributes (id, value);
}

//==============================================================================
// Delete and shortcuts

void XSchematicEditor::XguiComponentDeleteRequestHandler()
{
    if (! selectedComponents.isEmpty() && xisFixedArchitecture())
    {
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_fixedArchitectureLiteral));
        return;
    }

    XDocumentEditor::XguiComponentDeleteRequestHandler();
}

void XSchematicEditor::XeditMicPreParameters()
{
    auto* schematic = dynamic_cast<XSchematicContainer*> (dataContainer);

    if (schematic == nullptr || schematic->cpuModule == nullptr || schematic->systemModule == nullptr)
        return;

    auto* input = schematic->XgetAnalogInputModule();
    auto panelName = schematic->hardwarePanelName;
    const auto key = schematic->cpuModule->componentID;
    auto* system = schematic->systemModule.get();
    auto* hardware = schematic->hardwareModule.get();

    xcallEditorListeners ([&] (XEditorListener& listener)
    {
        listener.XeditDSPMicPreParameterRequest (key, panelName, input, system, hardware);
    });
}
