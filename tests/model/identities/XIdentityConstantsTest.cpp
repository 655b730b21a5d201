#include <gtest/gtest.h>

#include "foundation/XUtility.h"
#include "model/identities/XIdentityConstants.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "model/identities/device/XIP232DeviceID.h"

TEST (IdentityConstants, FirmwarePackageNamingByBootID)
{
    using F = XDevoziFirmwareConstants;

    struct Case
    {
        juce::uint16 bootID;
        const char* cpu;
        const char* mainBoard;
        const char* fp;
    };

    const Case cases[] =
    {
        { 0x5020, "devozi_unified_v", "devozi_mj_main_v", "" },
        { 0x5021, "devozi_unified_v", "devozi_tl1_v", "" },
        { 0x6120, "orlina_v", "orlina_mainboard_v", "" },
        { 0x6121, "kemo_v", "kemo_bt_mainboard_v", "bm83_v" },
        { 0x6122, "kemo_v", "kemo_usb_mainboard_v", "" },
        { 0x6123, "kemo_v", "", "" },
        { 0x6124, "aurel_v", "", "aurel_amp_v" },
        { 0x1234, "", "", "" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (F::XgetCpuFirmwarePrefix (c.bootID), c.cpu) << c.bootID;
        EXPECT_EQ (F::XgetMainBoardFirmwarePrefix (c.bootID), c.mainBoard) << c.bootID;
        EXPECT_EQ (F::XgetFPFirmwarePrefix (c.bootID), c.fp) << c.bootID;

        for (auto* prefix : { c.cpu, c.mainBoard, c.fp })
            if (*prefix != 0)
                EXPECT_TRUE (juce::String (prefix).endsWith ("_v"));
    }

    EXPECT_EQ (F::C_zipSubfix + F::C_xfwSubfix + F::C_binSubfix, ".zip.xfw.bin");
    EXPECT_TRUE (XUtility::XcheckDeviceVersion (F::C_mjNewMainVersion, "6.0"));
    EXPECT_FALSE (XUtility::XcheckDeviceVersion (F::C_mjNewMainVersion, "5.9"));
    EXPECT_EQ (F::C_tlNewMainVersion, "4.1");
    EXPECT_EQ (F::C_cpuNewUpgradeVersion, "4.1.0");
}

TEST (IdentityConstants, ControlListKeysAndTypeNames)
{
    using S = XDSPQueltaSchematicConstants;
    const juce::StringArray keys { S::C_modNameTag, S::C_classIDTag, S::C_IDTag, S::C_ctrlListTag,
                                   S::C_ctrlNameTag, S::C_ctrlHandleTag, S::C_ctrlMaskTag, S::C_ctrlSizeTag };
    EXPECT_EQ (keys.joinIntoString (","), "mod_name,classID,ID,ctrlList,ctrl_name,handle,mask,size");

    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (0), "Unknown");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (3), "Unsigend 16 bit Integer");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (13), "Float 32 bit");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (14), "Unknown");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (-1), "Unknown");

    EXPECT_EQ (XIP232DeviceID::C_defaultManufacture, "Quelta");
}

TEST (IdentityConstants, NetworkConfigStartsAtZero)
{
    XQueltaNetworkConfig::Ptr config = new XQueltaNetworkConfig();
    EXPECT_FALSE (config->dhcp || config->danteDHCP[0] || config->danteDHCP[1]);
    EXPECT_EQ (XUtility::XconvertIpAddressToString (config->danteGateway[1]), "0.0.0.0");
}
