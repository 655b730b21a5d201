#pragma once

#include "model/core/connectivity/QueltaIOType.h"
#include "model/dsp/cards/QueltaPhysicalIOCardKind.h"

#include <juce_core/juce_core.h>

/**
    The card module kinds by object-type ID (65505 to 65527): one row per card module definition
    with its kind, IO type, point type, name and IO-buffer base. The one place that knows which
    card IDs exist and which of them bring inputs into a schematic.

    Read-only data; any thread.
*/
class XPhysicalIOCardKindTable
{
public:
    struct Row
    {
        unsigned int objectTypeID;
        QueltaPhysicalIOCardKind kind;
        QueltaIOType ioType;
        QueltaIOType pointType;
        const char* name;           ///< the module name; the slot follows where appendSlot is set
        bool appendSlot;
        juce::uint16 ioBufferBase;
    };

    /** The row of a card module's object-type ID; null for any other ID. */
    static const Row* XfindRow (unsigned int objectTypeID) noexcept;

    /** True for the card IDs whose modules bring physical inputs into the schematic: 65507 + k
        for every bit k set in 0x154155. */
    static bool XisInputCard (unsigned int objectTypeID) noexcept;

    /** The module name of a card of that ID in that slot ("GPIO Card S3", "Dante Card"); empty
        for an ID that is no card. */
    static juce::String XgetCardName (unsigned int objectTypeID, unsigned int slot);

    /** The output card module that comes with an input card module in the same slot (serial,
        Dante, network logic, network control); 0 for every other card. */
    static unsigned int XgetPartnerCardID (unsigned int inputCardID) noexcept;

    /** The first device channel of a card of that kind: (slot - 1) x points per card for the
        option cards, slot - 1 for serial cards, 0 for the cards of slots 31 to 34. */
    static int XgetChannelOffset (QueltaPhysicalIOCardKind kind, unsigned int slot, int pointsPerCard) noexcept;

    /** The hardware IO buffer of card point p: base + channel offset + p for audio, logic and
        control cards; base + 4 x (slot - 1) + p for relay and serial cards (four buffers per
        slot); base + p for the cards of slots 31 to 34. Taken modulo 65536. */
    static juce::uint16 XgetIOBuffer (QueltaPhysicalIOCardKind kind, juce::uint16 base, unsigned int slot, int pointsPerCard,
                                      int point) noexcept;

    static constexpr unsigned int C_noCard = 9999999;
    static constexpr unsigned int C_firstCardID = 65505;
    static constexpr unsigned int C_lastCardID = 65527;
    static constexpr unsigned int C_inputCardBase = 65507;
    static constexpr juce::uint32 C_inputCardMask = 0x154155;

    static constexpr unsigned int C_serialInputCardID = 65507;
    static constexpr unsigned int C_serialOutputCardID = 65506;
    static constexpr unsigned int C_triggerActionCardID = 65520;
    static constexpr unsigned int C_aesEbuCardID = 65514;   ///< output ID; the input is one above
    static constexpr unsigned int C_usbCardID = 65512;      ///< output ID; the input is one above
    static constexpr int C_buffersPerNarrowSlot = 4;
};
