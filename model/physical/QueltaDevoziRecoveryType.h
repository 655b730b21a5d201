#pragma once

/** What a recovery transfer loads (over the USB serial console or the network). */
enum QueltaDevoziRecoveryType : int
{
    QueltaDevoziRecoveryTypeVirentolUSB = 0,        ///< USB firmware recovery of a Virentol device
    QueltaDevoziRecoveryTypeVirentolDiagnostic = 1,
    QueltaDevoziRecoveryTypeDevoziMainBoard = 2,
    QueltaDevoziRecoveryTypeDevoziCPUBoard = 3,
    QueltaDevoziRecoveryTypeDevoziIOBoard = 4,
    QueltaDevoziRecoveryTypeDevoziFrontPanel = 5
};
