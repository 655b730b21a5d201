#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XDSPModuleDefinition.h"

//==============================================================================
// Object life

void XDSPPhysicalIOCardComponent::XobjectInitialize()
{
    XDSPModuleComponent::XobjectInitialize();
    XinitializeCardKind ((unsigned int) objectID);

    const auto pairID = (unsigned int) objectID & ~1u;
    audioInterfaceKind = pairID == XPhysicalIOCardKindTable::C_usbCardID      ? QueltaAudioInterfaceUSB
                       : pairID == XPhysicalIOCardKindTable::C_aesEbuCardID   ? QueltaAudioInterfaceAESEBU
                                                                              : QueltaAudioInterfaceAnalog;
}

void XDSPPhysicalIOCardComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XDSPModuleComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XDSPPhysicalIOCardComponent*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPPhysicalIOCardComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->ioType = ioType;
    copy->slotNumber = slotNumber;
    copy->ioBufferBase = ioBufferBase;
    copy->typeOrder = typeOrder;
    copy->pointsPerCard = pointsPerCard;
    copy->nameOverride = nameOverride;
    copy->isInputCard = isInputCard;
    copy->audioInterfaceKind = audioInterfaceKind;
    copy->hardwareModule = nullptr;
    copy->systemModule = nullptr;
    copy->cpuModule = nullptr;
}

void XDSPPhysicalIOCardComponent::XsetCardPosition (int newX, int newY)
{
    x = newX;
    y = newY;
}

//==============================================================================
// XML

bool XDSPPhysicalIOCardComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XDSPModuleComponent::XloadXMLAttribute (element) || element == nullptr)
        return element == nullptr;

    XinitializeCardKind ((unsigned int) objectID);

    // A slot or count from a file only places and sizes the card; out-of-range values are
    // kept within what a device can hold, so they cannot size anything large.
    slotNumber = (unsigned int) juce::jlimit (0, 255, XUtility::XparseInt (element->getStringAttribute ("Slot")));
    pointsPerCard = xclampCount (XUtility::XparseInt (element->getStringAttribute ("PointsPerCard")), C_maxPointsPerCard,
                                 "PointsPerCard");
    typeOrder = juce::jlimit (0, 255, XUtility::XparseInt (element->getStringAttribute ("TypeOrder")));
    nameOverride = element->getStringAttribute ("NameOverride");
    return true;
}

bool XDSPPhysicalIOCardComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XDSPModuleComponent::XupdateXMLAttribute (stream, flag1, flag2)
           && XXMLUtility::XappendText (stream, C_slotTag + juce::String (slotNumber) + C_endQuote)
           && XXMLUtility::XappendText (stream, C_pointsPerCardTag + juce::String (pointsPerCard) + C_endQuote)
           && XXMLUtility::XappendText (stream, C_nameOverrideTag + XXMLUtility::XconvertTextForXML (nameOverride) + C_endQuote)
           && XXMLUtility::XappendText (stream, C_typeOrderTag + juce::String (typeOrder) + C_endQuote);
}

//==============================================================================
// Slot and points

bool XDSPPhysicalIOCardComponent::xapplyPointsPerCard (int newPointsPerCard)
{
    numInGroups = xclampCount (newPointsPerCard, C_maxPointsPerCard, "PointsPerCard");
    return XreConstructIOPointsFromDefinition();
}

void XDSPPhysicalIOCardComponent::xapplyCardName (const juce::String& newName)
{
    if (name == newName)
        return;

    // A card not yet in the schematic has no name register to ask; adding it makes the name unique.
    if (componentID == 0)
        XsetName (newName);
    else
        XreplaceName (newName);
}

bool XDSPPhysicalIOCardComponent::XreConstructIOPointsFromDefinition()
{
    const bool result = XDSPModuleComponent::XreConstructIOPointsFromDefinition();

    if (result && xisTriggerCard() && ! isInputCard && cpuModule != nullptr)
        xresetChannels (cpuModule, numInGroups, C_triggerChannels - numInGroups);

    return result;
}

int XDSPPhysicalIOCardComponent::XgetModuleChannelOffset()
{
    const auto* row = XgetCardKindRow();
    return row != nullptr ? XPhysicalIOCardKindTable::XgetChannelOffset (row->kind, slotNumber, pointsPerCard)
                          : (int) (((juce::int64) slotNumber - 1) * pointsPerCard);
}

juce::uint16 XDSPPhysicalIOCardComponent::XgetIOBufferForPhysicalPoint (int index)
{
    const auto* row = XgetCardKindRow();

    if (row == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPPhysicalIOCardComponent::XgetIOBufferForPhysicalPoint: Not handled by child. Error!");
        return C_noIOBuffer;
    }

    return XPhysicalIOCardKindTable::XgetIOBuffer (row->kind, ioBufferBase, slotNumber, pointsPerCard, index);
}

//==============================================================================
// DXF

bool XDSPPhysicalIOCardComponent::XgetDXFBoxAppearance (juce::uint32& fillColour, juce::String& label, int& labelXOffset)
{
    fillColour = XgetDXFCardFill();
    label = XgetDXFSlotLabel ((int) slotNumber);

    // A card that takes signals out of the schematic has its points on the left edge.
    const auto* definition = XgetDSPModuleDefinition();
    labelXOffset = definition != nullptr && ! definition->signalSource ? C_dxfSinkLabelOffset : 0;
    return true;
}

juce::uint32 XDSPPhysicalIOCardComponent::XgetDXFCardFill() const noexcept
{
    // The drawing keeps the card colours of the schematic view.
    constexpr juce::uint32 analogInput = 0xFF60A060, analogOutput = 0xFF8273FF, aesEbu = 0xFF808080, usb = 0xFFC0C0C0;
    constexpr juce::uint32 logicInput = 0xFFE0A050, logicOutput = 0xFFD06A3E, serial = 0xFFE4CD05, network = 0xFFC0C0FF;
    constexpr juce::uint32 actionTrigger = 0xC0C0FF, otherCard = 0x6060FF;

    if (slotNumber == C_actionTriggerSlot)
        return actionTrigger;

    const auto* row = XgetCardKindRow();

    if (row == nullptr)
        return otherCard;

    switch (row->kind)
    {
        case QueltaPhysicalIOCardKindAudio:
            switch (audioInterfaceKind)
            {
                case QueltaAudioInterfaceUSB:    return usb;
                case QueltaAudioInterfaceAESEBU: return aesEbu;
                case QueltaAudioInterfaceAnalog: return isInputCard ? analogInput : analogOutput;
                default:                         return analogInput;
            }

        case QueltaPhysicalIOCardKindLogic:
        case QueltaPhysicalIOCardKindControl:        return isInputCard ? logicInput : logicOutput;
        case QueltaPhysicalIOCardKindRelay:          return logicOutput;
        case QueltaPhysicalIOCardKindSerial:         return serial;
        case QueltaPhysicalIOCardKindNetworkAudio:
        case QueltaPhysicalIOCardKindNetworkLogic:
        case QueltaPhysicalIOCardKindNetworkControl: return network;
        case QueltaPhysicalIOCardKindTriggerAction:
        default:                                     return otherCard;
    }
}

//==============================================================================
// Fixed-module parameters

bool XDSPPhysicalIOCardComponent::xisTriggerCard() const
{
    const auto* row = XgetCardKindRow();
    return row != nullptr && row->kind == QueltaPhysicalIOCardKindTriggerAction;
}

void XDSPPhysicalIOCardComponent::xresetChannels (XBaseObject* module, int first, int count)
{
    auto* compilable = dynamic_cast<XCompilableComponent*> (module);

    if (compilable == nullptr)
        return;

    for (int i = 0; i < count; ++i)
        compilable->XresetNoPresetValueParamToModule ((juce::uint8) ((first + i) & 0xFF));
}

void XDSPPhysicalIOCardComponent::XresetSystemModuleParameters()
{
    const auto* row = XgetCardKindRow();

    if (row == nullptr)
        return;

    const int count = numInGroups;
    const int first = (int) (((juce::int64) slotNumber - 1) * pointsPerCard);

    switch (row->kind)
    {
        case QueltaPhysicalIOCardKindAudio:
            if (! isInputCard)
                break;

            // Channel by channel: the hardware module first, then the system module.
            for (int i = 0; i < count; ++i)
            {
                xresetChannels (hardwareModule, first + i, 1);
                xresetChannels (systemModule, first + i, 1);
            }

            break;

        case QueltaPhysicalIOCardKindLogic:
            if (! isInputCard)
                xresetChannels (hardwareModule, first, count);

            break;

        case QueltaPhysicalIOCardKindTriggerAction:
            if (! isInputCard)
                xresetChannels (cpuModule, 0, C_triggerChannels);

            break;

        default:
            break;
    }
}

//==============================================================================
// Labels

bool XDSPPhysicalIOCardComponent::XtriggerConnectivityComponentCheckLabelName (bool propagate, XComponent* point,
                                                                              XComponent* origin, juce::String& newLabel,
                                                                              juce::String& message)
{
    if (xisTriggerCard())
        return true;

    if (auto* io = dynamic_cast<XIO*> (point);
        io != nullptr && ioType == QueltaIOTypeNetworkAudio && io->direction == QueltaIOBehaviorInput)
        return xcheckDanteOutputLabel (*io, QueltaIOTypePhysicalAudio, newLabel, message);

    return XDSPModuleComponent::XtriggerConnectivityComponentCheckLabelName (propagate, point, origin, newLabel, message);
}

bool XDSPPhysicalIOCardComponent::XtriggerConnectivityComponentPostLabelChangeProcessing (bool, XComponent* point,
                                                                                         XComponent* origin,
                                                                                         juce::String& newLabel)
{
    auto* io = dynamic_cast<XIO*> (point);

    if (xisTriggerCard() || io == nullptr
         || (io->direction != QueltaIOBehaviorInput && io->direction != QueltaIOBehaviorOutput))
        return true;

    const auto& sameSide = io->direction == QueltaIOBehaviorInput ? inputPoints : outputPoints;
    int before = 0;
    bool found = false;

    for (auto* other : sameSide)
    {
        if (other == io)
        {
            found = true;
            break;
        }

        if (other != nullptr && other->pointType == io->pointType)
            ++before;
    }

    if (found)
        xpassLabelToDevice (*io, ioType, (int) ((juce::int64) pointsPerCard * typeOrder + before), origin, newLabel);

    return true;
}
