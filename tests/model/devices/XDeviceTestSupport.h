#pragma once

#include "model/registry/XModelClassRegistry.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/devices/X3rdPartyDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XPanelPhysicalDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "network/proxy/XVirentolSMDeviceProxy.h"

#include "../support/XModelTestSupport.h"

#include <gtest/gtest.h>

namespace HVTest
{
    /** Counts the ready-status announcements ("b") of a proxy. */
    struct XReadyCounter : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& text) override  { count += text == XBaseProxy::C_actionText[1] ? 1 : 0; }
        int count = 0;
    };

    /** Adds a definition parsed from XML text to the catalogue. */
    template <typename DefinitionType>
    DefinitionType* XaddDeviceTestDefinition (const juce::String& xml)
    {
        auto element = juce::parseXML (xml);
        auto definition = std::make_unique<DefinitionType>();

        if (element == nullptr || definition->XloadXML (element.get()) == 0)
        {
            ADD_FAILURE() << "definition did not load: " << xml;
            return nullptr;
        }

        auto* added = definition.get();
        return XDefinitionLibraryManager::XaddDefinition (std::move (definition)) ? added : nullptr;
    }

    /**
        The definitions of the device tests:
        boards 600010 "CARD_3RD_MASTER" (fixed: 2 audio in, 2 audio out, 2 Dante in, 2 Dante out),
        600011 "CARD_IN_2" (2 audio in, "Mic In"), 600012 "CARD_OUT_2" ("Line Out"),
        600013 "CARD_DANTE_8" (8 Dante in and out, "Dante 8");
        devices 701005 "THIRD_PARTY" (manufacturer "Unknown", description "3rd Party Device"),
        900001 "ACME_AMP" (manufacturer "Acme", CONF_MAP), 900002 "ACME_CTL" (CTL_MAP),
        900003 "ACME_SLOTS" (4 configurable slots, Dante option).
    */
    inline void XaddDeviceTestDefinitions()
    {
        const char* const boards[] =
        {
            R"(<DEFINITION ID="600010" NAME="CARD_3RD_MASTER" IOFIX="TRUE" MASTER="TRUE">
                 <IO G_3_T_4_IN="2" G_3_T_4_OUT="2" G_3_T_2_IN="2" G_3_T_2_OUT="2"/></DEFINITION>)",
            R"(<DEFINITION ID="600011" NAME="CARD_IN_2" DESC="Mic In"><IO G_3_T_4_IN="2"/></DEFINITION>)",
            R"(<DEFINITION ID="600012" NAME="CARD_OUT_2" DESC="Line Out"><IO G_3_T_4_OUT="2"/></DEFINITION>)",
            R"(<DEFINITION ID="600013" NAME="CARD_DANTE_8" DESC="Dante 8" CARD_MODULE_ID="65525" NUM_OF_POINTS="8"
                 MIN_NUM_OF_POINTS="1"><IO G_3_T_2_IN="8" G_3_T_2_OUT="8"/></DEFINITION>)",
        };

        for (auto* xml : boards)
            XaddDeviceTestDefinition<XIOBoardDefinition> (xml);

        const char* const devices[] =
        {
            R"(<DEFINITION ID="701005" NAME="THIRD_PARTY" DESC="3rd Party Device" MANUFACTURER="Unknown"
                 MASTER_IO_CARD="CARD_3RD_MASTER" IMAGE="third_party_png"/>)",
            R"(<DEFINITION ID="900001" NAME="ACME_AMP" DESC="Acme Amplifier 2x2" MANUFACTURER="Acme"
                 MASTER_IO_CARD="CARD_3RD_MASTER" CONF_MAP="TRUE" PHYSICAL_MODEL="AMP-2"/>)",
            R"(<DEFINITION ID="900002" NAME="ACME_CTL" DESC="Acme Controller" MANUFACTURER="Acme"
                 MASTER_IO_CARD="CARD_3RD_MASTER" CTL_MAP="TRUE"/>)",
            R"(<DEFINITION ID="900003" NAME="ACME_SLOTS" DESC="Acme Modular" MANUFACTURER="Acme"
                 MASTER_IO_CARD="CARD_3RD_MASTER" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="4"
                 SLOT_TYPE="CARD_IN_2 CARD_OUT_2" DANTE_OPTION_AVAILABLE="TRUE" DANTE_TYPE="CARD_DANTE_8"/>)",
        };

        for (auto* xml : devices)
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (xml);
    }

    /** The element an object writes with all three writer flags false. */
    inline std::string XwriteElement (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXML (&stream, false, false, false));
        return XwrittenBytes (stream);
    }

    /** A device model built the way the factory builds it (type, parent, initialisation). */
    template <typename DeviceType = X3rdPartyDevice>
    DeviceType* XmakeDevice (int definitionID, XBaseObject* parent = nullptr, XPhysicalDevice* physical = nullptr)
    {
        auto* device = new DeviceType (physical);
        device->objectID = (QueltaObjectID) definitionID;
        device->parent = parent;
        device->XobjectInitialize();
        return device;
    }

    /** A physical device (of the class given) that records the Dante requests it receives. */
    template <typename Base>
    class XRecordingDanteRequests : public Base
    {
    public:
        bool XisDantePhysicalDevice() const override  { return dantePhysical; }
        bool XcanSendDanteRequests() const override   { return takesRequests; }

        void XconfigSetDeviceTransmitChannelLabel (int channel, const juce::String& text) override
        {
            requests.add ("tx-label " + juce::String (channel) + " '" + text + "'");
        }

        void XconfigSetDeviceReceiveChannelName (int channel, const juce::String& text) override
        {
            requests.add ("rx-name " + juce::String (channel) + " '" + text + "'");
        }

        void XconfigConnectDeviceReceiveChannel (int channel, const juce::String& device, const juce::String& label) override
        {
            requests.add ("rx-connect " + juce::String (channel) + " " + device + "@" + label);
        }

        void XconfigClearDeviceReceiveChannel (int channel) override
        {
            requests.add ("rx-clear " + juce::String (channel));
        }

        void XconfigSetDeviceTransmitChannelMute (int channel, bool mute) override
        {
            requests.add ("tx-mute " + juce::String (channel) + (mute ? " on" : " off"));
        }

        bool dantePhysical = false;
        bool takesRequests = true;
        juce::StringArray requests;
    };

    /** What a recording panel saw of the uploads handed to it; accept false refuses them. */
    struct XUploadRecord
    {
        int mode = -1, command = -1, uploads = 0, danteRequests = 0;
        juce::Array<juce::var> arguments;
        juce::String uploaded;      ///< the bytes of a panel configuration in the first argument
        bool accept = true;
        bool dante = false;         ///< a Dante device that takes (and counts) Dante requests
    };

    /** A panel physical device (Base: a panel class) that records the uploads a push hands over. */
    template <typename Base>
    class XRecordingPanel : public Base,
                            public XUploadRecord
    {
    public:
        explicit XRecordingPanel (XDeviceProxy* proxy = nullptr) : Base (proxy) {}

        bool XstartPanelUpload (XProxyProcessingMode m, XProxyCommandType c, const juce::Array<juce::var>& a) override
        {
            ++uploads;
            mode = (int) m;
            command = (int) c;
            arguments = a;

            if (auto* image = dynamic_cast<XVirentolPanelConfig*> (a[0].getObject()))
                uploaded = juce::String::fromUTF8 ((const char*) image->XgetPanelConfigBuffer(), (int) image->XgetPanelConfigLength());

            return accept;
        }

        bool XisDantePhysicalDevice() const override  { return dante; }
        bool XcanSendDanteRequests() const override   { return dante; }
        void XconfigSetDeviceTransmitChannelLabel (int, const juce::String&) override  { ++danteRequests; }
        void XconfigSetDeviceReceiveChannelName (int, const juce::String&) override    { ++danteRequests; }
        void XconfigClearDeviceReceiveChannel (int) override                           { ++danteRequests; }
    };

    using XRecordingPhysicalDevice = XRecordingDanteRequests<XPhysicalDevice>;

    /** A Virentol DSP processor that records the commands handed to its proxy (mode, command,
        arguments) and stands in for the proxy's ready status, counting each change the proxy
        would announce. Its hashes are those of its identity record (XDeviceID presets,
        XVirentolDeviceID netlist and schematic). */
    class XRecordingDSPPhysicalDevice : public XRecordingDanteRequests<XVirentolDSPPhysicalDevice>
    {
    public:
        struct Command
        {
            XProxyProcessingMode mode;
            XProxyCommandType command;
            juce::Array<juce::var> arguments;
        };

        bool XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments) override
        {
            commands.push_back ({ mode, command, arguments });
            return takesCommands;
        }

        int XgetProxyReadyStatus() const override   { return proxyReadyStatus; }

        void XsetProxyReadyStatus (int readyStatus) override
        {
            readyAnnouncements += readyStatus != proxyReadyStatus ? 1 : 0;
            proxyReadyStatus = readyStatus;
        }

        std::vector<Command> commands;
        bool takesCommands = true;
        int proxyReadyStatus = 0;
        int readyAnnouncements = 0;
    };

    /** A site-manager proxy that records the three-argument command it is handed (on the pool's
        thread) instead of uploading, and answers as the test says. */
    class XRecordingSMProxy : public XVirentolSMDeviceProxy
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<XRecordingSMProxy>;
        using XVirentolSMDeviceProxy::XperformRemoteCommand;

        explicit XRecordingSMProxy (juce::int64 id, const juce::String& name = "Site") : XVirentolSMDeviceProxy (new XDeviceID())
        {
            XgetDeviceID()->deviceID = (juce::uint64) id;
            XgetDeviceID()->name = name;
        }

        bool XperformRemoteCommand (XProxyCommandType c, juce::var a1, juce::var a2, juce::var a3) override
        {
            {
                const std::lock_guard<std::mutex> guard (mutex);
                command = (int) c;
                arguments = { a1, a2, a3 };
                ++calls;
            }

            received.signal();
            return true;
        }

        /** Waits (up to 10 s, a hang guard) for the command, then answers what it recorded. */
        bool XwaitForCommand (int& recordedCommand, juce::Array<juce::var>& recordedArguments)
        {
            if (! received.wait (10000))
                return false;

            const std::lock_guard<std::mutex> guard (mutex);
            recordedCommand = command;
            recordedArguments = arguments;
            return true;
        }

        int XgetCalls()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return calls;
        }

    private:
        std::mutex mutex;
        juce::WaitableEvent received;
        int command = -1, calls = 0;
        juce::Array<juce::var> arguments;
    };

    /** Keeps the definitions and the physical device registry clean around a device test. */
    class XDeviceFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XaddDeviceTestDefinitions();
        }

        void TearDown() override
        {
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** Registers a physical device under an ID with a proxy identity; the registry owns it. */
        template <typename DeviceType = XRecordingPhysicalDevice, typename IdentityType = XDeviceID>
        DeviceType* XregisterPhysical (juce::int64 id, bool online = true, bool dante = false)
        {
            auto identity = std::make_unique<IdentityType>();
            identity->deviceID = (juce::uint64) id;
            identity->name = "Phys-" + juce::String (id);
            identity->modelName = "Model-" + juce::String (id);
            identity->ipText = "10.0.0." + juce::String (id % 250);

            auto* device = new DeviceType();
            device->proxyIdentity = identity.get();
            device->proxyOnline = online;
            device->dantePhysical = dante;
            identities.add (identity.release());
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, device);
            return device;
        }

        /** Registers an online panel physical device under an ID; the registry owns it. */
        template <typename Panel>
        Panel* XregisterPanel (juce::int64 id)
        {
            auto* panel = new Panel();
            panel->proxyOnline = true;
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, panel);
            return panel;
        }

        juce::OwnedArray<XDeviceID> identities;
    };
}
