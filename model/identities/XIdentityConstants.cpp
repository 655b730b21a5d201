#include "model/identities/XIdentityConstants.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"

//==============================================================================
// ZU232 devices
const juce::String XIP232DeviceID::C_defaultManufacture { "Quelta" };

//==============================================================================
// Devozi-family firmware packages
const juce::String XDevoziFirmwareConstants::C_cpuFWPrefix { "devozi_unified_v" };
const juce::String XDevoziFirmwareConstants::C_mjFWPrefix { "devozi_mj_main_v" };
const juce::String XDevoziFirmwareConstants::C_tlFWPrefix { "devozi_tl1_v" };
const juce::String XDevoziFirmwareConstants::C_orlinaCpuFWPrefix { "orlina_v" };
const juce::String XDevoziFirmwareConstants::C_orlinaMainFWPrefix { "orlina_mainboard_v" };
const juce::String XDevoziFirmwareConstants::C_kemoCpuFWPrefix { "kemo_v" };
const juce::String XDevoziFirmwareConstants::C_kemoBTMainFWPrefix { "kemo_bt_mainboard_v" };
const juce::String XDevoziFirmwareConstants::C_kemoBTFPFWPrefix { "bm83_v" };
const juce::String XDevoziFirmwareConstants::C_kemoUSBMainFWPrefix { "kemo_usb_mainboard_v" };
const juce::String XDevoziFirmwareConstants::C_aurelCpuFWPrefix { "aurel_v" };
const juce::String XDevoziFirmwareConstants::C_aurelFPFWPrefix { "aurel_amp_v" };
const juce::String XDevoziFirmwareConstants::C_zipSubfix { ".zip" };
const juce::String XDevoziFirmwareConstants::C_xfwSubfix { ".xfw" };
const juce::String XDevoziFirmwareConstants::C_binSubfix { ".bin" };
const juce::String XDevoziFirmwareConstants::C_mjNewMainVersion { "6.0" };
const juce::String XDevoziFirmwareConstants::C_tlNewMainVersion { "4.1" };
const juce::String XDevoziFirmwareConstants::C_cpuNewUpgradeVersion { "4.1.0" };

namespace
{
    /** Package naming by boot ID: CPU, main-board and FP member prefixes (null: no member). */
    struct XFirmwareNaming
    {
        juce::uint16 bootID;
        const juce::String* cpu;
        const juce::String* mainBoard;
        const juce::String* fp;
    };

    const XFirmwareNaming* xfindFirmwareNaming (juce::uint16 bootID)
    {
        using F = XDevoziFirmwareConstants;

        static const XFirmwareNaming table[] =
        {
            { 0x5020, &F::C_cpuFWPrefix,       &F::C_mjFWPrefix,           nullptr },
            { 0x5021, &F::C_cpuFWPrefix,       &F::C_tlFWPrefix,           nullptr },
            { 0x6120, &F::C_orlinaCpuFWPrefix, &F::C_orlinaMainFWPrefix,   nullptr },
            { 0x6121, &F::C_kemoCpuFWPrefix,   &F::C_kemoBTMainFWPrefix,   &F::C_kemoBTFPFWPrefix },
            { 0x6122, &F::C_kemoCpuFWPrefix,   &F::C_kemoUSBMainFWPrefix,  nullptr },
            { 0x6123, &F::C_kemoCpuFWPrefix,   nullptr,                    nullptr },
            { 0x6124, &F::C_aurelCpuFWPrefix,  nullptr,                    &F::C_aurelFPFWPrefix },
        };

        for (auto& row : table)
            if (row.bootID == bootID)
                return &row;

        return nullptr;
    }

    juce::String xprefixOrEmpty (const juce::String* prefix)
    {
        return prefix != nullptr ? *prefix : juce::String();
    }
}

juce::String XDevoziFirmwareConstants::XgetCpuFirmwarePrefix (juce::uint16 bootID)
{
    auto* row = xfindFirmwareNaming (bootID);
    return row != nullptr ? xprefixOrEmpty (row->cpu) : juce::String();
}

juce::String XDevoziFirmwareConstants::XgetMainBoardFirmwarePrefix (juce::uint16 bootID)
{
    auto* row = xfindFirmwareNaming (bootID);
    return row != nullptr ? xprefixOrEmpty (row->mainBoard) : juce::String();
}

juce::String XDevoziFirmwareConstants::XgetFPFirmwarePrefix (juce::uint16 bootID)
{
    auto* row = xfindFirmwareNaming (bootID);
    return row != nullptr ? xprefixOrEmpty (row->fp) : juce::String();
}

//==============================================================================
// Safe look-ups
juce::String XIdentityConstants::XgetParamTypeName (int typeCode)
{
    static_assert (std::size (XDeviceGenericParameterID::C_paramTypeName) == C_numParamTypeNames,
                   "one name per device-attribute type code");

    if (typeCode < 0 || typeCode >= C_numParamTypeNames)
        typeCode = 0;

    return XDeviceGenericParameterID::C_paramTypeName[typeCode];
}
