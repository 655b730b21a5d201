#include <gtest/gtest.h>

#include "foundation/XUtility.h"
#include "model/identities/XIdentityConstants.h"
#include "model/identities/XQueltaNetworkConfig.h"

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

    // Each package suffix is exactly one file extension, so a file's extension tells its kind.
    for (const auto& suffix : { F::C_zipSubfix, F::C_xfwSubfix, F::C_binSubfix })
        EXPECT_EQ (juce::File ("/cache/devozi_tl1_v4.1.0" + suffix).getFileExtension(), suffix);
}

TEST (IdentityConstants, FirmwareVersionThresholdsSplitOldFromNew)
{
    using F = XDevoziFirmwareConstants;

    // The threshold, the newest version below it and the oldest version from it on.
    struct Case { juce::String threshold; const char* older; const char* newer; };

    const Case cases[] =
    {
        { F::C_mjNewMainVersion,     "5.9",   "6.0" },
        { F::C_tlNewMainVersion,     "4.0.9", "4.1" },
        { F::C_cpuNewUpgradeVersion, "4.0.9", "4.1.0" },
    };

    for (const auto& c : cases)
    {
        EXPECT_FALSE (XUtility::XcheckDeviceVersion (c.threshold, c.older)) << c.threshold;
        EXPECT_TRUE (XUtility::XcheckDeviceVersion (c.threshold, c.newer)) << c.threshold;
    }
}

TEST (IdentityConstants, DeviceAttributeTypeNamesAndTheirBounds)
{
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (0), "Unknown");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (3), "Unsigend 16 bit Integer");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (13), "Float 32 bit");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (14), "Unknown");
    EXPECT_EQ (XIdentityConstants::XgetParamTypeName (-1), "Unknown");
}

TEST (IdentityConstants, NetworkConfigStartsAtZero)
{
    XQueltaNetworkConfig::Ptr config = new XQueltaNetworkConfig();
    EXPECT_FALSE (config->dhcp || config->danteDHCP[0] || config->danteDHCP[1]);
    EXPECT_EQ (XUtility::XconvertIpAddressToString (config->danteGateway[1]), "0.0.0.0");
}
