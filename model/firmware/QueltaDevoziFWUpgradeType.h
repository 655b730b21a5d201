#pragma once

/** What a Devozi firmware upgrade loads; the device is told the value (0 to 8) before the
    transfer. The Virentol family ignores it. */
enum QueltaDevoziFWUpgradeType : int
{
    QueltaDevoziFWUpgradeTypeCardImage = 0,     ///< one I/O-card or front-panel image (".xfw")
    QueltaDevoziFWUpgradeTypeCPU = 1,           ///< the CPU image only (the usual upgrade)
    QueltaDevoziFWUpgradeTypeBundle = 2,        ///< CPU image with the main-board and front-panel images
    QueltaDevoziFWUpgradeTypeFrontPanel = 3,
    QueltaDevoziFWUpgradeTypeAllCards = 7,      ///< a plain zip with the images of all I/O cards
    QueltaDevoziFWUpgradeTypeRecoveryBoot = 8   ///< asks the device to boot into recovery mode
};
