#include "XDevoziDSPTestSupport.h"

#include "model/devices/XDevoziKPLIODevice.h"
#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/support/XLogCapture.h"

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
