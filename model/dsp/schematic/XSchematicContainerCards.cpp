// The physical IO card modules of a Devozi schematic: fitting a card into a slot, clearing slots
// and numbering the cards. Placement, accepted slots and numbering rules are XSchematicCardLayout's.

#include "model/dsp/schematic/XSchematicContainer.h"

#include "foundation/XLogger.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/cards/XSchematicCardLayout.h"
#include "model/core/components/XSizableComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"

bool XSchematicContainer::xisDevozi (const char* operation) const
{
    if (dspType == QueltaDSPTypeDevozi)
        return true;

    XLogger::Xlog (XLogLevelError, juce::String ("XSchematicContainer::") + operation + ": Not supported for NON Devozi system. Abort!");
    return false;
}

juce::Array<juce::Rectangle<int>> XSchematicContainer::xgetNonCardModuleBounds() const
{
    juce::Array<juce::Rectangle<int>> bounds;

    for (auto* child : children)
        if (auto* module = dynamic_cast<XSizableComponent*> (child); module != nullptr && dynamic_cast<XDSPPhysicalIOCardBase*> (child) == nullptr)
            bounds.add ({ module->x, module->y, module->width, module->height });

    return bounds;
}

namespace
{
    /** A card is as tall as its points need (its block is drawn so); the document's growth and
        the column below it count with that height. */
    void xfitCardHeight (XDSPPhysicalIOCardComponent& card)
    {
        card.height = juce::jmax (card.height, card.XgetCardBottom() - card.y);
    }
}

XBaseObject* XSchematicContainer::xcreateCardModule (unsigned int objectTypeID, unsigned int slot, unsigned int numPoints,
                                                     juce::Point<int> position, bool withGUIType)
{
    auto created = XBaseObject::XcreateObjectOfClass<XDSPPhysicalIOCardComponent> ((QueltaObjectID) objectTypeID, this, nullptr);
    auto* card = created.get();

    if (card == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XreplaceCardModuleToSchematic: Not a card module: "
                                           + juce::String (objectTypeID));
        return nullptr;
    }

    card->XsetCardSlotNumber (slot, numPoints);

    // A card kind without a point count of its own (numPoints 0) has had no rebuild yet: it is
    // built from its definition here, as opening a file builds it, so that the block has its
    // points at once and a save writes what a reopened file holds. The fixed-module links come
    // after, as they do when a file is read.
    if (! card->chOffsetDone)
        card->XreConstructIOPointsFromDefinition();

    card->XsetCardPosition (position.x, position.y);
    xfitCardHeight (*card);
    card->hardwareModule = hardwareModule.get();
    card->systemModule = systemModule.get();
    card->cpuModule = cpuModule.get();

    if (withGUIType)
        card->guiObjectID = (QueltaObjectID) C_cardGUIObjectType;

    XaddChild (created.release());
    return card;
}

void XSchematicContainer::XreplaceCardModuleToSchematic (unsigned int objectTypeID, unsigned int slot, unsigned int numPoints)
{
    if (objectTypeID == XPhysicalIOCardKindTable::C_noCard)
    {
        if (xclearCardModuleFromSchematic (slot))
            xreOrderCardModulesInSchematic();

        return;
    }

    if (! xisDevozi ("XreplaceCardModuleToSchematic") || ! XSchematicCardLayout::XcheckCardSlot (slot))
        return;

    const bool isInput = XPhysicalIOCardKindTable::XisInputCard (objectTypeID);
    const auto position = XSchematicCardLayout::XgetNewCardPosition (XgetCardModules(), isInput, slot, containerWidth,
                                                                 xgetNonCardModuleBounds());

    xclearCardModuleFromSchematic (slot);

    if (xcreateCardModule (objectTypeID, slot, numPoints, position, false) != nullptr
         && objectTypeID == XPhysicalIOCardKindTable::C_serialInputCardID)
    {
        const auto outputPosition = XSchematicCardLayout::XgetColumnPosition (XgetCardModules(), false, 0, containerWidth,
                                                                                xgetNonCardModuleBounds());
        xcreateCardModule (XPhysicalIOCardKindTable::C_serialOutputCardID, slot, numPoints, outputPosition, true);
    }

    xreOrderCardModulesInSchematic();
}

void XSchematicContainer::XreplaceNetworkCardModuleToSchematic (unsigned int objectTypeID, unsigned int slot, unsigned int numPoints)
{
    if (objectTypeID == XPhysicalIOCardKindTable::C_noCard)
    {
        if (xclearCardModuleFromSchematic (slot))
            xreOrderCardModulesInSchematic();

        return;
    }

    if (! xisDevozi ("XreplaceNetworkCardModuleToSchematic") || ! XSchematicCardLayout::XcheckNetworkCardSlot (slot))
        return;

    const auto cards = XgetCardModules();
    const auto inSlot = XSchematicCardLayout::XgetCardsInSlot (cards, slot);

    if (! inSlot.isEmpty())
    {
        // The card stays; only its point count follows the device, and the document grows
        // with a card that grew, so that the title block stays clear.
        for (auto* card : inSlot)
        {
            card->XsetCardSlotNumber (slot, numPoints);

            if (auto* module = dynamic_cast<XDSPPhysicalIOCardComponent*> (card))
            {
                xfitCardHeight (*module);
                module->sendChangeMessage();
            }
        }

        XresizeDocumentContainerBasedOnChild();
    }
    else
    {
        const bool isInput = XPhysicalIOCardKindTable::XisInputCard (objectTypeID);
        const auto position = XSchematicCardLayout::XgetColumnPosition (cards, isInput, slot, containerWidth, xgetNonCardModuleBounds());

        if (xcreateCardModule (objectTypeID, slot, numPoints, position, false) != nullptr)
        {
            if (const auto partner = XPhysicalIOCardKindTable::XgetPartnerCardID (objectTypeID); partner != 0)
            {
                const auto outputPosition = XSchematicCardLayout::XgetColumnPosition (XgetCardModules(), false, slot, containerWidth,
                                                                                      xgetNonCardModuleBounds());
                xcreateCardModule (partner, slot, numPoints, outputPosition, true);
            }
        }
    }

    xreOrderCardModulesInSchematic();
}

bool XSchematicContainer::xclearCardModuleFromSchematic (unsigned int slot)
{
    if (! xisDevozi ("xclearCardModuleFromSchematic") || ! XSchematicCardLayout::XcheckClearableSlot (slot))
        return false;

    const auto inSlot = XSchematicCardLayout::XgetCardsInSlot (XgetCardModules(), slot);

    for (auto* card : inSlot)
    {
        auto* module = dynamic_cast<XDSPPhysicalIOCardComponent*> (card);

        if (module == nullptr)
            continue;

        module->XresetSystemModuleParameters();
        module->XdisconnectComponent();
        XremoveChild (module);
    }

    return ! inSlot.isEmpty();
}

void XSchematicContainer::xreOrderCardModulesInSchematic()
{
    if (dspType != QueltaDSPTypeDevozi)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::xreOrderCardModulesInSchematic: Invalid Schematic type");
        return;
    }

    XSchematicCardLayout::XreOrderCards (XgetCardModules());
}

bool XSchematicContainer::XclearAllCardModuleFromSchematic()
{
    bool result = false;

    for (auto slot : XSchematicCardLayout::C_clearAllSlotOrder)
        result = xclearCardModuleFromSchematic (slot);

    return result;
}
