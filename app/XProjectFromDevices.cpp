#include "app/XProjectFromDevices.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "model/core/XObjectFactory.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDeviceDanteChannels.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"

#include <memory>

namespace
{
    constexpr int C_noCard = 9999999;

    constexpr int C_deviceQuoteMessage = 12;
    constexpr int C_analogInputLimitMessage = 412;
    constexpr int C_analogOutputLimitMessage = 413;
    constexpr int C_sentenceEndMessage = 414;
    constexpr int C_exceedsLimitMessage = 415;

    // Devices left out of the project, said to the user with the warnings: the heading, then a
    // line per device with its reason.
    constexpr int C_notAddedHeadingMessage = 508;
    constexpr int C_modelNotBuildableMessage = 509;
    constexpr int C_modelUnknownMessage = 510;
    constexpr int C_deviceGoneMessage = 511;

    // Object-type IDs of the physical devices: the Devozi DSP processors (the KPL I/O panels are
    // built on them) and the other members of the Virentol family.
    bool xisDevoziDSPPhysical (int objectID)
    {
        return objectID == 320008 || objectID == 320013;
    }

    bool xisVirentolFamilyPhysical (int objectID)
    {
        return (objectID >= 320002 && objectID <= 320006) || objectID == 320009 || objectID == 320011
            || objectID == 320012 || objectID == 320014 || xisDevoziDSPPhysical (objectID);
    }

    void xlogInvalidDevice()
    {
        XLogger::Xlog (XLogLevelError, "Vevidez->xnewProject: Invalid device created! Add aborted!");
    }

    /** The definition named by the model the device reports, or null. */
    XObjectDefinition* xfindModelDefinition (const XPhysicalDevice& physical)
    {
        const auto modelName = physical.proxyIdentity != nullptr ? physical.proxyIdentity->modelName : juce::String();
        return XDefinitionLibraryManager::XgetDefinition (modelName);
    }

    /** Whether the factory builds an object for the ID at all (a K7's model, say, has no
        project device class). */
    bool xfactoryBuilds (int objectID)
    {
        const auto* row = XObjectFactory::XfindRow (objectID);
        return row != nullptr && row->outcome == XObjectFactory::Outcome::create && row->className != nullptr
               && XObjectFactory::XisClassRegistered (row->className);
    }

    /** The project device a definition makes, when it is one of the card-based family. */
    std::unique_ptr<XDevoziBaseDevice> xcreateFromDefinition (XProjectContainer& project, const XObjectDefinition& definition)
    {
        // A model no project device is made for is left out with one line: the user is told in
        // the closing box, so the factory's errors for an unknown class would only be noise.
        if (! xfactoryBuilds ((int) definition.definitionID))
        {
            XLogger::Xlog (XLogLevelInfo, "Vevidez->xnewProject: no project device is made for the model "
                                              + definition.name.quoted() + " (object ID " + juce::String (definition.definitionID)
                                              + "); left out");
            return {};
        }

        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) definition.definitionID, &project, nullptr));

        if (dynamic_cast<XDevoziBaseDevice*> (object.get()) == nullptr)
        {
            xlogInvalidDevice();
            return {};
        }

        return std::unique_ptr<XDevoziBaseDevice> (static_cast<XDevoziBaseDevice*> (object.release()));
    }

    /** Puts the card the device reports into each slot of the model. */
    void xapplyReportedCards (XDevoziBaseDevice& device, const XDevoziDeviceDefinition& definition, const XDevoziDeviceID* identity)
    {
        const auto slots = juce::jmin (definition.slotCount, (int) XCardConnectivityComponent::C_numSlots);

        for (int j = 0; j < slots; ++j)
        {
            const int cardID = identity != nullptr ? (int) identity->slotCardDefinitions[j + 1] : 0;

            // A slot the device says nothing about keeps what the model was created with.
            if (cardID == C_noCard)
                continue;

            auto* board = cardID > 0 ? dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) cardID))
                                     : nullptr;

            if (board != nullptr)
            {
                device.cardNames[j] = board->name;
                std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) board->definitionID, &device, board));

                if (dynamic_cast<XDeviceIOCard*> (object.get()) != nullptr)
                    device.slotCards[j].reset (static_cast<XDeviceIOCard*> (object.release()));
                else
                    device.slotCards[j].reset();

                device.xpostCardSlotChangedAction ((unsigned int) j + 1, (QueltaObjectID) board->cardModuleID, (int) board->maxPoints);
            }
            else
            {
                device.cardNames[j] = juce::String();
                device.slotCards[j].reset();
                device.xpostCardSlotChangedAction ((unsigned int) j + 1, (QueltaObjectID) C_noCard, 0);
            }
        }
    }

    /** The warning for a device whose slot cards exceed an analog channel limit; empty when
        they keep within both. The sums stop at the first slot where one is exceeded. */
    juce::String xcheckAnalogLimits (const XDevoziBaseDevice& device, const XDevoziDeviceDefinition& definition,
                                     const juce::String& deviceName)
    {
        if (definition.maxAnalogIn == 0 && definition.maxAnalogOut == 0)
            return {};

        const auto slots = juce::jmin (definition.slotCount, (int) XCardConnectivityComponent::C_numSlots);
        int inputs = 0, outputs = 0;

        for (int j = 0; j < slots; ++j)
        {
            if (auto* card = device.XgetSlotCard (j))
            {
                inputs += card->XgetCount (QueltaIOCardAudio, QueltaIOBehaviorInput);
                outputs += card->XgetCount (QueltaIOCardAudio, QueltaIOBehaviorOutput);
            }

            const bool inputsExceed = definition.maxAnalogIn > 0 && inputs > definition.maxAnalogIn;
            const bool outputsExceed = definition.maxAnalogOut > 0 && outputs > definition.maxAnalogOut;

            if (inputsExceed || outputsExceed)
                return XLiteral::XgetText (C_deviceQuoteMessage) + deviceName + XLiteral::XgetText (C_exceedsLimitMessage)
                       + XLiteral::XgetText (inputsExceed ? C_analogInputLimitMessage : C_analogOutputLimitMessage)
                       + juce::String (inputsExceed ? definition.maxAnalogIn : definition.maxAnalogOut)
                       + XLiteral::XgetText (C_sentenceEndMessage);
        }

        return {};
    }

    /** A Devozi DSP processor configured from its report. Null with handled false when its model
        is no card-based device definition (the next kind is tried then). */
    std::unique_ptr<XDevoziBaseDevice> xcreateDevoziDSPDevice (XProjectContainer& project, XPhysicalDevice& physical,
                                                               juce::int64 id, int& receiveCount, int& transmitCount,
                                                               juce::String& warnings, bool& handled)
    {
        auto* identity = dynamic_cast<XDevoziDeviceID*> (physical.proxyIdentity);
        auto* definition = dynamic_cast<XDevoziDeviceDefinition*> (xfindModelDefinition (physical));

        handled = definition != nullptr;

        if (definition == nullptr)
            return {};

        auto device = xcreateFromDefinition (project, *definition);

        if (device == nullptr)
            return {};

        // The device keeps its own name: going online writes the project device's name into it.
        device->XsetName (physical.name);
        device->XcreateDefaultChild();

        if (definition->slotsConfigurable)
            xapplyReportedCards (*device, *definition, identity);

        if (definition->danteOptionAvailable)
        {
            const int danteCard = identity != nullptr ? (int) identity->slotCardDefinitions[0] : 0;

            if (danteCard != C_noCard)
                device->XupdateDanteSlotFromCardID ((QueltaObjectID) danteCard);
        }

        const auto warning = xcheckAnalogLimits (*device, *definition, physical.name);

        if (warning.isNotEmpty())
        {
            XLogger::Xlog (XLogLevelWarning, "Vevidez->xnewProject: " + warning.replace ("\n", " "));
            warnings << warning << "\n\n";
        }

        device->XreConstructIOPointsFromDefinition();
        device->XmapPhysicalDevice (id);
        device->XupdateDanteIONamesFromPhysicalDevice (receiveCount, transmitCount);

        if (dynamic_cast<XDevoziDSPDevice*> (device.get()) != nullptr)
        {
            for (auto* child : device->XgetChildren())
            {
                if (auto* schematic = dynamic_cast<XSchematicContainer*> (child))
                {
                    schematic->samplingRate = identity != nullptr ? (int) identity->samplingRate : 0;
                    break;
                }
            }
        }

        return device;
    }

    /** Another member of the Virentol family, named after the device. Handled false when its
        model has no definition. */
    std::unique_ptr<XDevoziBaseDevice> xcreateFamilyDevice (XProjectContainer& project, XPhysicalDevice& physical,
                                                            juce::int64 id, int& receiveCount, int& transmitCount, bool& handled)
    {
        auto* definition = xfindModelDefinition (physical);

        handled = definition != nullptr;

        if (definition == nullptr)
            return {};

        auto device = xcreateFromDefinition (project, *definition);

        if (device == nullptr)
            return {};

        device->XreConstructIOPointsFromDefinition();
        device->XsetName (physical.name);
        device->XcreateDefaultChild();
        device->XmapPhysicalDevice (id);
        device->XupdateDanteIONamesFromPhysicalDevice (receiveCount, transmitCount);
        return device;
    }
}

namespace
{
    /** A Dante device model of a device seen only through Dante: its channels as the device
        reports them (at most 128 a direction), names trimmed, transmit labels before names. */
    std::unique_ptr<XDevoziBaseDevice> xcreateDanteDevice (XProjectContainer& project, XPhysicalDevice& physical, juce::int64 id,
                                                           int& receiveCount, int& transmitCount)
    {
        auto device = XBaseObject::XcreateObjectOfClass<XDanteDevice> ((QueltaObjectID) 701002, &project, nullptr);

        if (device == nullptr)
        {
            xlogInvalidDevice();
            return {};
        }

        device->guiObjectID = (QueltaObjectID) 400007;
        device->width = XDanteDevice::C_defaultWidth;
        device->height = XDanteDevice::C_defaultHeight;
        device->XsetNumOfDanteInputOutput (physical.XgetDanteNumOfInterface(),
                                           juce::jmin (physical.XgetDanteNumOfInput(), XPhysicalDevice::C_numDanteChannels),
                                           juce::jmin (physical.XgetDanteNumOfOutput(), XPhysicalDevice::C_numDanteChannels));
        device->XsetName (physical.name);
        device->XcreateDefaultChild();
        device->XmapPhysicalDevice (id);
        device->XupdateDanteIONamesFromPhysicalDevice (receiveCount, transmitCount);

        for (auto* points : { &device->inputPoints, &device->outputPoints })
            for (auto* point : XDeviceDanteChannels::XgetNetworkAudioPoints (*points))
                point->label = point->label.trim();

        return device;
    }
}

namespace
{
    /** "<name>" (<model>): <reason>, the line of a device left out of the project. */
    juce::String xnotAddedLine (const XPhysicalDevice* physical, juce::int64 id, int reasonMessage)
    {
        const auto& reason = XLiteral::XgetText (reasonMessage);

        if (physical == nullptr)
            return "ID " + juce::String (id) + ": " + reason;

        const auto model = physical->proxyIdentity != nullptr ? physical->proxyIdentity->modelName : juce::String();
        return physical->name.quoted() + (model.isNotEmpty() ? " (" + model + ")" : juce::String()) + ": " + reason;
    }
}

int XProjectFromDevices::XaddDevices (XProjectContainer& project, const juce::Array<juce::int64>& deviceIDs, juce::String& warnings)
{
    int x = C_firstX;
    int added = 0;
    int receiveCount = 0, transmitCount = 0;
    juce::StringArray notAdded;

    // One fit of the project to its devices at the end instead of one per device.
    const XDocumentContainer::XBulkAdd bulk (project);

    for (auto id : deviceIDs)
    {
        // The registry locks itself for the look-up only.
        auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice (id);
        const int kind = physical != nullptr ? (int) physical->objectID : 0;

        std::unique_ptr<XDevoziBaseDevice> device;
        bool handled = false;

        if (physical != nullptr && xisDevoziDSPPhysical (kind))
            device = xcreateDevoziDSPDevice (project, *physical, id, receiveCount, transmitCount, warnings, handled);

        if (! handled && physical != nullptr && xisVirentolFamilyPhysical (kind))
            device = xcreateFamilyDevice (project, *physical, id, receiveCount, transmitCount, handled);

        if (! handled && physical != nullptr && physical->XisDantePhysicalDevice())
        {
            device = xcreateDanteDevice (project, *physical, id, receiveCount, transmitCount);
            handled = true;
        }

        if (! handled)
        {
            XLogger::Xlog (XLogLevelError, "Vevidez->xnewProject: Unknown physical device type. Device NOT created!");
            notAdded.add (xnotAddedLine (physical, id, physical != nullptr ? C_modelUnknownMessage : C_deviceGoneMessage));
            continue;
        }

        // A model the definitions know but no project device class is made for (the K7, say).
        if (device == nullptr)
        {
            notAdded.add (xnotAddedLine (physical, id, C_modelNotBuildableMessage));
            continue;
        }

        // Side by side with a gap: a block wider than the step would lie over its neighbour.
        const int step = juce::jmax (C_stepX, device->width + C_gapX);
        device->x = x;
        device->y = C_rowY;
        project.XaddChild (device.release());
        x += step;
        ++added;
    }

    if (! notAdded.isEmpty())
        warnings << XLiteral::XgetText (C_notAddedHeadingMessage) << "\n" << notAdded.joinIntoString ("\n") << "\n\n";

    return added;
}
