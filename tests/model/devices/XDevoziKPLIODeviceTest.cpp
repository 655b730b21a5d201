#include "XDevoziDSPTestSupport.h"

#include "model/devices/XDevoziKPLIODevice.h"
#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/support/XLogCapture.h"
#include "HVBinaryData.h"

using namespace HVTest;

namespace
{
    class DevoziKPLIODevice : public XDevoziDSPFixture
    {
    protected:
        void SetUp() override
        {
            XDevoziDSPFixture::SetUp();
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="900302" NAME="TEST-KPL" PROCESSOR="DEVOZI_569_TL" CHILD="Devozi_1U_Schematic_xml"
                     MASTER_IO_CARD="CARD_DEVOZI_MASTER" MAX_HW_CHNL="16" MAX_SYS_CHNL="16" DSP_D_TYPE="1" CONF_MAP="TRUE"
                     DANTE_DEFAULT_TYPE="CARD_DANTE_N64x64_48K CARD_DANTE_N32x32_96K" NETWORK_GPIO_AVAILABLE="TRUE"
                     NETWORK_LOGIC_TYPE="CARD_NETWORK_LOGIC_64x64" NETWORK_VOLTAGE_TYPE="CARD_NETWORK_VOLTAGE_64x64"
                     PRESET_TRIGGER="TRUE"/>)");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="900303" NAME="TEST-KPL-BARE" MASTER_IO_CARD="CARD_DEVOZI_MASTER" DSP_D_TYPE="1"/>)");
        }
    };
}

TEST_F (DevoziKPLIODevice, TheDefaultSchematicCarriesOnlyTheBuiltInDanteCard)
{
    auto* device = XmakeDevice<XDevoziKPLIODevice> (900302, project.get());
    project->XaddChild (device);
    ASSERT_TRUE (device->XcreateDefaultChild());

    auto* schematic = device->XgetSchematic();
    ASSERT_NE (schematic, nullptr);
    const auto cards = schematic->XgetCardModules();
    ASSERT_FALSE (cards.isEmpty()) << "the Dante card of the schematic's rate";

    for (auto* card : cards)
        EXPECT_EQ (card->slotNumber, XDevoziDSPDevice::C_danteSlot);

    XDSPCompilableComponent* hardware = nullptr;
    XDSPCompilableComponent* system = nullptr;
    XDSPCompilableComponent* cpu = nullptr;
    device->XgetSystemModules (hardware, system, cpu);
    EXPECT_EQ (hardware, schematic->hardwareModule.get());
    EXPECT_EQ (system, schematic->systemModule.get());
    EXPECT_EQ (cpu, schematic->cpuModule.get());
    EXPECT_NE (hardware, nullptr);
}

TEST_F (DevoziKPLIODevice, AModelWithoutASchematicGivesNoneAndNoModules)
{
    HVTest::XLogCapture log ("kpl");
    std::unique_ptr<XDevoziKPLIODevice> device (XmakeDevice<XDevoziKPLIODevice> (900303, project.get()));
    EXPECT_FALSE (device->XcreateDefaultChild());
    EXPECT_TRUE (log.XcontainsLine ("XDevoziKPLIODevice::XcreateDefaultChild: Error creating child schematic"));

    XDSPCompilableComponent* hardware = reinterpret_cast<XDSPCompilableComponent*> (1);
    XDSPCompilableComponent* system = hardware;
    XDSPCompilableComponent* cpu = hardware;
    device->XgetSystemModules (hardware, system, cpu);
    EXPECT_EQ (hardware, nullptr);
    EXPECT_EQ (system, nullptr);
    EXPECT_EQ (cpu, nullptr);
}

//==============================================================================
// The default netlists the KPL I/O proxies give a device without one are what this compiler
// makes of each model's own schematic. To write them again after a compiler change:
//     HV_REGENERATE_GOLDEN=1 HV_TEST_SOURCE_DIR=$PWD build/bin/model_tests --gtest_filter='DevoziKPLIODevice.EachModel*'
TEST_F (DevoziKPLIODevice, EachModelsDefaultNetlistIsWhatTheCompilerMakesOfItsSchematic)
{
    struct Model { int definitionID; const char* netlistResource; const char* fileName; };
    const Model models[] =
    {
        { 701023, "KemoXLR_Netlist_dat", "KemoXLR_Netlist.dat" },
        { 701025, "KemoUSB_Netlist_dat", "KemoUSB_Netlist.dat" },
        { 701028, "KemoBT_Netlist_dat", "KemoBT_Netlist.dat" },
        { 701030, "AurelAmp_Netlist_dat", "AurelAmp_Netlist.dat" },
    };

    const bool regenerate = std::getenv ("HV_REGENERATE_GOLDEN") != nullptr;
    juce::int64 unitID = 501;

    for (const auto& m : models)
    {
        SCOPED_TRACE (m.netlistResource);
        auto* device = XmakeDevice<XDevoziKPLIODevice> (m.definitionID, project.get());
        project->XaddChild (device);
        ASSERT_TRUE (device->XcreateDefaultChild());
        XregisterDSP (unitID);
        ASSERT_TRUE (device->XmapPhysicalDevice (unitID));

        XDeviceIDMap ids, dspIDs;
        XDeviceParameterMap parameters;
        XDSPTypeMap types;
        dspIDs.set ((int) device->componentID, device->mappedDeviceID);
        bool hasTarget = false, online = false;
        juce::String targetName, message;
        auto modified = QueltaDSPNetlistModifiedTypeNotCompared;
        auto status = QueltaResultStatusOkay;
        ASSERT_TRUE (device->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status))
            << message;
        ASSERT_NE (device->netlistImage, nullptr);
        const auto& compiled = *device->netlistImage;
        ASSERT_GT (compiled.netlistSize, 0u);

        if (regenerate)
        {
            const auto target = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", {}))
                                    .getChildFile ("resources/netlists").getChildFile (m.fileName);
            ASSERT_TRUE (target.getParentDirectory().createDirectory());
            ASSERT_TRUE (target.replaceWithData (compiled.XgetBuffer(), compiled.netlistSize));
            ++unitID;
            continue;
        }

        int size = 0;
        const auto* data = HVBinaryData::getNamedResource (m.netlistResource, size);
        ASSERT_NE (data, nullptr);

        XDSPDevoziNetlist embedded;
        embedded.XinitializeNetlistHeader ((juce::uint64) unitID, compiled.numOfCores);
        ASSERT_TRUE (embedded.XloadFromMemoryBuffer (data, (size_t) size));
        EXPECT_EQ (embedded.netlistSize, compiled.netlistSize);
        EXPECT_EQ (embedded.XgenerateHash(), compiled.hash);
        ++unitID;
    }
}

TEST_F (DevoziKPLIODevice, AnEmbeddedNetlistIsRefusedWithoutADeviceOrOutsideTheImageSize)
{
    HVTest::XLogCapture log ("kpl-netlist");
    XDSPDevoziNetlist netlist;
    netlist.XinitializeNetlistHeader (0, 1);
    std::vector<juce::uint8> bytes (netlist.programAreaSize, 0xFF);
    EXPECT_FALSE (netlist.XloadFromMemoryBuffer (bytes.data(), bytes.size()));
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist->XloadFromMemoryBuffer: Cannot load, device ID 0"));

    netlist.XinitializeNetlistHeader (77, 1);
    struct Case { const char* what; size_t length; bool loads; };
    const Case cases[] =
    {
        { "shorter than the program area", netlist.programAreaSize - 1, false },
        { "the program area", netlist.programAreaSize, true },
        { "the whole buffer", netlist.bufferSize, true },
        { "longer than the buffer", (size_t) netlist.bufferSize + 1, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<juce::uint8> data (c.length, 0xFF);
        data[0] = 0;
        EXPECT_EQ (netlist.XloadFromMemoryBuffer (data.data(), data.size()), c.loads);

        if (c.loads)
            EXPECT_EQ (netlist.netlistSize, (juce::uint32) c.length);
    }

    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist->XloadFromMemoryBuffer: data less than netlist size or larger than buffer."));
}
