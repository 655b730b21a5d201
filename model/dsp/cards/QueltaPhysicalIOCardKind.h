#pragma once

/** The kinds of physical IO card module of a Devozi schematic; each kind is one card module class. */
enum QueltaPhysicalIOCardKind : int
{
    QueltaPhysicalIOCardKindAudio = 0,          ///< analog, AES/EBU and USB audio cards, slots 1 to 24
    QueltaPhysicalIOCardKindControl,            ///< GPIO voltage (control) input card, slots 1 to 24
    QueltaPhysicalIOCardKindLogic,              ///< GPIO logic cards, slots 1 to 24
    QueltaPhysicalIOCardKindRelay,              ///< relay output card, slots 1 to 24
    QueltaPhysicalIOCardKindSerial,             ///< serial card (an input and an output module), slots 1 to 24
    QueltaPhysicalIOCardKindNetworkAudio,       ///< Dante card, slot 31
    QueltaPhysicalIOCardKindNetworkLogic,       ///< network logic card, slot 33
    QueltaPhysicalIOCardKindNetworkControl,     ///< network control (voltage) card, slot 34
    QueltaPhysicalIOCardKindTriggerAction       ///< logic trigger output card, slot 32
};
