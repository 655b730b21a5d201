#pragma once

#include <juce_core/juce_core.h>

/**
    Constant tables of the identity unit that code elsewhere reads, for classes that live in
    other parts of the system (the firmware image of Devozi-family devices, the schematic image).
    Each table is a base class of its owner, so that readers name the constant with the owner
    (XDevoziFirmware::C_zipSubfix) once the owner derives from it.

    The texts are fixed before main runs and never change; any thread may read them.
*/

/**
    File-name parts and minimum versions of Devozi-family firmware packages. A package is a zip
    archive whose members are named prefix + version text + ending: the CPU member ends in
    C_zipSubfix, the main-board member in C_xfwSubfix, the FP member in C_binSubfix. Prefixes
    by boot ID: XgetCpuFirmwarePrefix, XgetMainBoardFirmwarePrefix, XgetFPFirmwarePrefix.
*/
struct XDevoziFirmwareConstants
{
    static const juce::String C_cpuFWPrefix;            // boot IDs 0x5020 and 0x5021
    static const juce::String C_mjFWPrefix;             // main board at 0x5020 (MJ)
    static const juce::String C_tlFWPrefix;             // main board at 0x5021 (TL)
    static const juce::String C_orlinaCpuFWPrefix;      // 0x6120
    static const juce::String C_orlinaMainFWPrefix;
    static const juce::String C_kemoCpuFWPrefix;        // 0x6121 to 0x6123
    static const juce::String C_kemoBTMainFWPrefix;     // 0x6121
    static const juce::String C_kemoBTFPFWPrefix;
    static const juce::String C_kemoUSBMainFWPrefix;    // 0x6122
    static const juce::String C_aurelCpuFWPrefix;       // 0x6124
    static const juce::String C_aurelFPFWPrefix;
    static const juce::String C_zipSubfix;
    static const juce::String C_xfwSubfix;
    static const juce::String C_binSubfix;

    /** Lowest main-board versions that take a main-board upgrade over the network. */
    static const juce::String C_mjNewMainVersion;       // boot ID 0x5020
    static const juce::String C_tlNewMainVersion;       // boot ID 0x5021

    /** Lowest device firmware version from which the newer upgrade procedure applies. */
    static const juce::String C_cpuNewUpgradeVersion;

    /** The prefix of the CPU member for a boot ID; empty for a boot ID without package naming
        (such a package is refused). */
    static juce::String XgetCpuFirmwarePrefix (juce::uint16 bootID);

    /** The prefix of the main-board member; empty when the device has none. */
    static juce::String XgetMainBoardFirmwarePrefix (juce::uint16 bootID);

    /** The prefix of the FP member; empty when the device has none. */
    static juce::String XgetFPFirmwarePrefix (juce::uint16 bootID);
};

/**
    Look-ups into the identity unit's tables that must not run past their ends.
*/
struct XIdentityConstants
{
    /** The display name of a device-attribute type code; "Unknown" (the name of code 0) for a
        code outside 0 to 13, as codes come from files and protocol descriptions. */
    static juce::String XgetParamTypeName (int typeCode);

    static constexpr int C_numParamTypeNames = 14;
};
