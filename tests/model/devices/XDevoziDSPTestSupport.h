#pragma once

#include "XDeviceTestSupport.h"

#include "foundation/XSystemSetting.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"

#include <vector>

namespace HVTest
{
    /** A Devozi DSP physical device that records the DSP commands it is given and reports
        the image state its identity holds (hashes and rate are set by the test). */
    class XRecordingDevoziDSPPhysicalDevice : public XDevoziDSPPhysicalDevice
    {
    public:
        XRecordingDevoziDSPPhysicalDevice() : XDevoziDSPPhysicalDevice (nullptr)
        {
            proxyIdentity = &identity;
        }

        ~XRecordingDevoziDSPPhysicalDevice() override
        {
            proxyIdentity = nullptr;
        }

        bool XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments) override
        {
            calls.push_back ({ (int) mode, (int) command, arguments, status });
            return accepts;
        }

        struct XCall
        {
            int mode;
            int command;
            juce::Array<juce::var> arguments;
            int statusAtHandOver;     // the ready status the device had when the command was handed over
        };

        XDevoziDeviceID identity;
        std::vector<XCall> calls;
        bool accepts = true;
    };

    /** A Devozi DSP device whose embedded control device a test can hand over. */
    class XTestDevoziDSPDevice : public XDevoziDSPDevice
    {
    public:
        using XDevoziDSPDevice::XDevoziDSPDevice;

        void XgiveEmbeddedControlDevice (std::unique_ptr<XBaseObject> control)
        {
            embeddedControlDevice = std::move (control);
            xaddDefaultControlDeviceToAssociateList();
        }
    };

    /**
        The embedded catalogue (its Devozi DSP model 701001 "DEVOZI-DSP-1U" with its processor,
        cards and default schematic) plus two test models built on the same schematic:
        900300 "TEST-DSP-CAN" (CAN bus, Dante as option, no network cards) and 900301
        "TEST-DSP-FIXED" (fixed architecture, Dante built in, network cards and preset trigger
        offered). Devices are made the way the factory makes them and added to a project.
    */
    class XDevoziDSPFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XSystemSetting::XinitializeApplication();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            XPhysicalDeviceManager::XgetInstance().XclearDevices();

            const juce::String common = R"( MANUFACTURER="Quelta" PROCESSOR="DEVOZI_569_TL" CHILD="Devozi_1U_Schematic_xml"
                MASTER_IO_CARD="CARD_DEVOZI_MASTER" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="8"
                SLOT_TYPE="CARD_ANALOG_IN_2 CARD_ANALOG_OUT_2" MAX_HW_MIC_PRE_CHNL="16" MAX_HW_LOGIC_OUT_CHNL="2"
                MAX_HW_CHNL="16" HW_PANEL_NAME="Devozi_HW" MAX_SYS_CHNL="16" MAX_CPU_CHNL="0" CONF_MAP="TRUE"
                DSP_D_TYPE="1" SCHEDULER="TRUE" CONTROLLER="TRUE" DANTE_TYPE="CARD_DANTE_N64x64_48K CARD_DANTE_N32x32_96K"
                DANTE_DEFAULT_TYPE="CARD_DANTE_N64x64_48K CARD_DANTE_N32x32_96K")";

            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="900300" NAME="TEST-DSP-CAN" DESC="CAN processor" CAN="TRUE" DANTE_OPTION_AVAILABLE="TRUE")"
                + common + "/>");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="900301" NAME="TEST-DSP-FIXED" DESC="Fixed processor" FIXED_ARCHI="TRUE" PRESET_TRIGGER="TRUE"
                     NETWORK_GPIO_AVAILABLE="TRUE" NETWORK_LOGIC_TYPE="CARD_NETWORK_LOGIC_64x64"
                     NETWORK_VOLTAGE_TYPE="CARD_NETWORK_VOLTAGE_64x64")" + common + "/>");

            project = std::make_unique<XProjectContainer>();
            project->objectID = (QueltaObjectID) 130001;
        }

        void TearDown() override
        {
            project.reset();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            identities.clear();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        /** A device of that model in the project, with its default schematic when asked. */
        XTestDevoziDSPDevice* XaddDSPDevice (int definitionID = 701001, bool withSchematic = true)
        {
            auto* device = XmakeDevice<XTestDevoziDSPDevice> (definitionID, project.get());
            project->XaddChild (device);

            if (withSchematic)
                EXPECT_TRUE (device->XcreateDefaultChild());

            return device;
        }

        /** A Devozi control device of the embedded model 701003 in the project. */
        XDevoziControlDevice* XaddControlDevice (const juce::String& deviceName)
        {
            auto* control = XmakeDevice<XDevoziControlDevice> (701003, project.get());
            control->name = deviceName;
            project->XaddChild (control);
            return control;
        }

        /** A Devozi control device made as the embedded one of a processor. */
        static std::unique_ptr<XBaseObject> XmakeEmbeddedControl (XDevoziDSPDevice& owner, const juce::String& password = {})
        {
            auto* control = XmakeDevice<XDevoziControlDevice> (XDevoziDSPDevice::C_embeddedControlDeviceObjectID, &owner);
            control->password = password;
            control->XcreateDefaultChild();
            return std::unique_ptr<XBaseObject> (control);
        }

        /** Registers a recording Devozi DSP physical device under an ID; the registry owns it. */
        XRecordingDevoziDSPPhysicalDevice* XregisterDSP (juce::int64 id, bool online = true)
        {
            auto* device = new XRecordingDevoziDSPPhysicalDevice();
            device->identity.deviceID = (juce::uint64) id;
            device->identity.name = "Unit-" + juce::String (id);
            device->proxyOnline = online;
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, device);
            return device;
        }

        /** Registers a physical device of another kind (not a DSP unit) under an ID. */
        XRecordingPhysicalDevice* XregisterPhysical (juce::int64 id)
        {
            auto identity = std::make_unique<XDeviceID>();
            identity->deviceID = (juce::uint64) id;
            identity->name = "Other-" + juce::String (id);

            auto* device = new XRecordingPhysicalDevice();
            device->proxyIdentity = identity.get();
            device->proxyOnline = true;
            identities.add (identity.release());
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, device);
            return device;
        }

        std::unique_ptr<XProjectContainer> project;
        juce::OwnedArray<XDeviceID> identities;
    };

    /** The element a device writes as the project writes it. */
    inline std::string XwriteDeviceElement (XBaseObject& device)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (device.XupdateXML (&stream, true, false, false));
        return XwrittenBytes (stream);
    }
}
