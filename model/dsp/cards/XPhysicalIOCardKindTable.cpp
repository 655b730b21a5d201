#include "model/dsp/cards/XPhysicalIOCardKindTable.h"

namespace
{
    using Row = XPhysicalIOCardKindTable::Row;

    const Row C_rows[] =
    {
        { 65527, QueltaPhysicalIOCardKindAudio,          QueltaIOTypeSystemAudio,     QueltaIOTypePhysicalAudio,   "Analog Audio Card S",   true,  0 },
        { 65526, QueltaPhysicalIOCardKindAudio,          QueltaIOTypeSystemAudio,     QueltaIOTypePhysicalAudio,   "Analog Audio Card S",   true,  0 },
        { 65525, QueltaPhysicalIOCardKindNetworkAudio,   QueltaIOTypeNetworkAudio,    QueltaIOTypePhysicalAudio,   "Dante Card",            false, 64 },
        { 65524, QueltaPhysicalIOCardKindNetworkAudio,   QueltaIOTypeNetworkAudio,    QueltaIOTypePhysicalAudio,   "Dante Card",            false, 64 },
        { 65523, QueltaPhysicalIOCardKindLogic,          QueltaIOTypeSystemLogic,     QueltaIOTypePhysicalLogic,   "GPIO Card S",           true,  0 },
        { 65522, QueltaPhysicalIOCardKindLogic,          QueltaIOTypeSystemLogic,     QueltaIOTypePhysicalLogic,   "GPIO Card S",           true,  0 },
        { 65521, QueltaPhysicalIOCardKindControl,        QueltaIOTypeSystemControl,   QueltaIOTypePhysicalControl, "GPIO Voltage Card S",   true,  256 },
        { 65520, QueltaPhysicalIOCardKindTriggerAction,  QueltaIOTypeSystemLogic,     QueltaIOTypePhysicalLogic,   "Action Trigger Module", false, 128 },
        { 65515, QueltaPhysicalIOCardKindAudio,          QueltaIOTypeSystemAudio,     QueltaIOTypePhysicalAudio,   "AES/EBU Card S",        true,  0 },
        { 65514, QueltaPhysicalIOCardKindAudio,          QueltaIOTypeSystemAudio,     QueltaIOTypePhysicalAudio,   "AES/EBU Card S",        true,  0 },
        { 65513, QueltaPhysicalIOCardKindAudio,          QueltaIOTypeSystemAudio,     QueltaIOTypePhysicalAudio,   "USB Card S",            true,  0 },
        { 65512, QueltaPhysicalIOCardKindAudio,          QueltaIOTypeSystemAudio,     QueltaIOTypePhysicalAudio,   "USB Card S",            true,  0 },
        { 65511, QueltaPhysicalIOCardKindNetworkLogic,   QueltaIOTypeNetworkLogic,    QueltaIOTypePhysicalLogic,   "Network Logic",         false, 64 },
        { 65510, QueltaPhysicalIOCardKindNetworkLogic,   QueltaIOTypeNetworkLogic,    QueltaIOTypePhysicalLogic,   "Network Logic",         false, 64 },
        { 65509, QueltaPhysicalIOCardKindNetworkControl, QueltaIOTypeNetworkControl,  QueltaIOTypePhysicalControl, "Network Voltage",       false, 320 },
        { 65508, QueltaPhysicalIOCardKindNetworkControl, QueltaIOTypeNetworkControl,  QueltaIOTypePhysicalControl, "Network Voltage",       false, 320 },
        { 65507, QueltaPhysicalIOCardKindSerial,         QueltaIOTypeNetworkControl,  QueltaIOTypePhysicalLogic,   "Serial",                false, 0 },
        { 65506, QueltaPhysicalIOCardKindSerial,         QueltaIOTypeNetworkControl,  QueltaIOTypePhysicalLogic,   "Serial",                false, 0 },
        { 65505, QueltaPhysicalIOCardKindRelay,          QueltaIOTypeSystemLogic,     QueltaIOTypePhysicalLogic,   "Relay Card S",          true,  0 },
    };
}

const XPhysicalIOCardKindTable::Row* XPhysicalIOCardKindTable::XfindRow (unsigned int objectTypeID) noexcept
{
    for (const auto& row : C_rows)
        if (row.objectTypeID == objectTypeID)
            return &row;

    return nullptr;
}

bool XPhysicalIOCardKindTable::XisInputCard (unsigned int objectTypeID) noexcept
{
    if (objectTypeID < C_inputCardBase || objectTypeID > C_inputCardBase + 20)
        return false;

    return ((C_inputCardMask >> (objectTypeID - C_inputCardBase)) & 1u) != 0;
}

juce::String XPhysicalIOCardKindTable::XgetCardName (unsigned int objectTypeID, unsigned int slot)
{
    const auto* row = XfindRow (objectTypeID);

    if (row == nullptr)
        return {};

    return row->appendSlot ? juce::String (row->name) + juce::String (slot) : juce::String (row->name);
}

unsigned int XPhysicalIOCardKindTable::XgetPartnerCardID (unsigned int inputCardID) noexcept
{
    switch (inputCardID)
    {
        case 65507: return 65506;   // serial
        case 65509: return 65508;   // network control
        case 65511: return 65510;   // network logic
        case 65525: return 65524;   // Dante
        default:    return 0;
    }
}

int XPhysicalIOCardKindTable::XgetChannelOffset (QueltaPhysicalIOCardKind kind, unsigned int slot, int pointsPerCard) noexcept
{
    const auto slotIndex = (juce::int64) slot - 1;

    switch (kind)
    {
        case QueltaPhysicalIOCardKindAudio:
        case QueltaPhysicalIOCardKindControl:
        case QueltaPhysicalIOCardKindLogic:
        case QueltaPhysicalIOCardKindRelay:
            return (int) (slotIndex * pointsPerCard);

        case QueltaPhysicalIOCardKindSerial:
            return (int) slotIndex;

        case QueltaPhysicalIOCardKindNetworkAudio:
        case QueltaPhysicalIOCardKindNetworkLogic:
        case QueltaPhysicalIOCardKindNetworkControl:
        case QueltaPhysicalIOCardKindTriggerAction:
        default:
            return 0;
    }
}

juce::uint16 XPhysicalIOCardKindTable::XgetIOBuffer (QueltaPhysicalIOCardKind kind, juce::uint16 base, unsigned int slot,
                                                     int pointsPerCard, int point) noexcept
{
    const auto slotIndex = (juce::int64) slot - 1;
    juce::int64 buffer = base;

    switch (kind)
    {
        case QueltaPhysicalIOCardKindAudio:
        case QueltaPhysicalIOCardKindControl:
        case QueltaPhysicalIOCardKindLogic:
            buffer += slotIndex * pointsPerCard + point;
            break;

        case QueltaPhysicalIOCardKindRelay:
        case QueltaPhysicalIOCardKindSerial:
            buffer += C_buffersPerNarrowSlot * slotIndex + point;
            break;

        case QueltaPhysicalIOCardKindNetworkAudio:
        case QueltaPhysicalIOCardKindNetworkLogic:
        case QueltaPhysicalIOCardKindNetworkControl:
        case QueltaPhysicalIOCardKindTriggerAction:
        default:
            buffer += point;
            break;
    }

    return (juce::uint16) (buffer & 0xFFFF);
}
