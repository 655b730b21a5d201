#pragma once

/** What a recovery transfer loads (over the USB serial console or the network), and whether the
    recovery file's boot ID is compared with the device's. */
enum QueltaDevoziRecoveryType : int
{
    QueltaDevoziRecoveryTypeVirentolUSB = 0,        ///< USB firmware recovery of a Virentol device
    QueltaDevoziRecoveryTypeVirentolDiagnostic = 1, ///< Virentol diagnostic firmware (built for 0x4040)
    QueltaDevoziRecoveryTypeDevoziMainBoard = 2,    ///< main board, USB BIOS update
    QueltaDevoziRecoveryTypeDevoziCPUBoard = 3,     ///< CPU board: USB firmware recovery and network recovery
    QueltaDevoziRecoveryTypeDevoziIOBoard = 4,      ///< I/O board, USB BIOS update (boot ID not compared)
    QueltaDevoziRecoveryTypeDevoziFrontPanel = 5,   ///< TL front panel, USB BIOS update (boot ID not compared)
    QueltaDevoziRecoveryTypeBootRecovery = 6,       ///< boot into recovery mode
    QueltaDevoziRecoveryTypeBootQuickTest = 7,      ///< boot into the quick-test diagnostic mode
    QueltaDevoziRecoveryTypeBootFullTest = 8,       ///< boot into the full-test diagnostic mode
    QueltaDevoziRecoveryTypeOrlina = 9,             ///< Orlina, USB BIOS update (boot ID not compared)
    QueltaDevoziRecoveryTypeKemoBT = 10,            ///< Kemo-BT, USB BIOS update (boot ID not compared)
    QueltaDevoziRecoveryTypeKemoUSB = 11,           ///< Kemo-USB, USB BIOS update (boot ID not compared)
    QueltaDevoziRecoveryTypeKemoXLR = 12,           ///< Kemo-XLR, USB BIOS update (boot ID not compared)
    QueltaDevoziRecoveryTypeAurel = 13              ///< Aurel amplifier, USB BIOS update (boot ID not compared)
};
