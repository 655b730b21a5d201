#include "network/proxy/XProxyTestSupport.h"

#include "HVBinaryData.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"

#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

#include <mutex>

using namespace HVTest;

namespace
{
    /** A Virentol proxy that records the commands it is given instead of sending them. */
    class XRecordingVirentolProxy : public XVirentolDeviceProxy
    {
    public:
        using XVirentolDeviceProxy::XVirentolDeviceProxy;

        bool XperformRemoteCommand (XProxyCommandType command) override                 { return xrecord (command, {}); }
        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override   { return xrecord (command, { a1 }); }
        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2) override
        {
            return xrecord (command, { a1, a2 });
        }

        struct Call
        {
            int command;
            juce::Array<juce::var> arguments;
        };

        std::vector<Call> XwaitForCalls (size_t count)
        {
            for (int i = 0; i < 200; ++i)
            {
                {
                    const std::lock_guard<std::mutex> guard (mutex);
                    if (calls.size() >= count)
                        return calls;
                }
                XpumpMessages (10);
            }
            const std::lock_guard<std::mutex> guard (mutex);
            return calls;
        }

    private:
        bool xrecord (XProxyCommandType command, juce::Array<juce::var> arguments)
        {
            const std::lock_guard<std::mutex> guard (mutex);
            calls.push_back ({ (int) command, arguments });
            return true;
        }

        std::mutex mutex;
        std::vector<Call> calls;
    };

    class VirentolPhysicalDevice : public XProxyFixture
    {
    protected:
        juce::ReferenceCountedObjectPtr<XRecordingVirentolProxy> xproxy()
        {
            auto identity = XmakeVirentol (0x0200EE000301ull);
            const juce::uint8 dante[4] = { 172, 16, 0, 9 };
            std::memcpy (identity->dante1IP, dante, 4);
            return new XRecordingVirentolProxy (identity.release());
        }
    };
}

TEST_F (VirentolPhysicalDevice, TheDNSServerTravelsAsOneNumberFirstByteMostSignificant)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    const unsigned char address[4] = { 192, 168, 1, 10 };
    ASSERT_TRUE (device.XsetDeviceDNS (address));
    ASSERT_TRUE (device.XsetDeviceDNS (nullptr));
    const auto calls = proxy->XwaitForCalls (2);
    ASSERT_EQ (calls.size(), 2u);
    // Pooled commands may run in either order.
    std::vector<juce::int64> values;
    for (const auto& c : calls)
    {
        EXPECT_EQ (c.command, 26);
        values.push_back ((juce::int64) c.arguments[0]);
    }
    std::sort (values.begin(), values.end());
    EXPECT_EQ (values, (std::vector<juce::int64> { 0, (juce::int64) 0xC0A8010A }));
}

TEST_F (VirentolPhysicalDevice, EthernetRecordsAreHeldAndHandedOverWithoutDanteEntriesWhenNoDanteProxyIsPaired)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    const unsigned char ip[4] = { 10, 1, 2, 3 }, mask[4] = { 255, 255, 0, 0 }, gateway[4] = { 10, 1, 0, 1 }, dns[4] = { 8, 8, 4, 4 };
    ASSERT_TRUE (device.XsetDeviceEthernet (ip, mask, gateway, true, dns));
    const auto calls = proxy->XwaitForCalls (1);
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].command, 5);
    auto* record = dynamic_cast<XQueltaNetworkConfig*> (calls[0].arguments[0].getObject());
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record, device.XgetNetworkConfig());
    EXPECT_EQ (record->ip[3], 3);
    EXPECT_EQ (record->dnsIP[0], 8);
    EXPECT_TRUE (record->dhcp);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (record->danteIP[i][0] | record->danteIP[i][3], 0);

    // The Dante variant keeps the device's own address and leaves DNS empty.
    const unsigned char d1[4] = { 172, 16, 0, 20 };
    ASSERT_TRUE (device.XsetDeviceDanteEthernet (d1, mask, gateway, false, d1, mask, gateway, true));
    EXPECT_EQ (device.XgetNetworkConfig()->dnsIP[0], 0);
    EXPECT_EQ (device.XgetNetworkConfig()->danteIP[1][3], 20);
    EXPECT_TRUE (device.XgetNetworkConfig()->danteDHCP[1]);
}

TEST_F (VirentolPhysicalDevice, OperationsHandTheirCommandNumbers)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    juce::String interfaceAddress ("10.77.0.1");
    device.XremoteResetDevice();
    device.XperformTCPTest();
    device.XperformUDPTest();
    device.XperformUDPLoopTestStart (interfaceAddress);
    device.XperformUDPLoopTestStop();
    device.XperformClearAllUserData();
    device.XsynchroniseDeviceClock();
    device.XsetTimeZone (true, "UTC");
    device.XsetDevicePassword ("pw");
    const auto calls = proxy->XwaitForCalls (9);
    std::vector<int> numbers;
    for (const auto& c : calls)
        numbers.push_back (c.command);
    std::sort (numbers.begin(), numbers.end());
    EXPECT_EQ (numbers, (std::vector<int> { 0, 4, 9, 10, 11, 12, 16, 25, 27 }));
}

// The proxy's USB transfer texts reach every status listener of the device as progress ("l"),
// finished ("m") or failed ("n"), followed by a change message; other texts are no USB news.
TEST_F (VirentolPhysicalDevice, USBTransferTextsReachTheStatusListenersAsProgressFinishedOrFailed)
{
    struct XUSBRecorder : XPhysicalDeviceStatusListener
    {
        void XdeviceUSBStatusChangedHandler (XComponent* from, bool finished, bool failed) override
        {
            events.add (juce::String (from == expected ? "device" : "other") + (finished ? " finished" : "") + (failed ? " failed" : ""));
        }
        XComponent* expected = nullptr;
        juce::StringArray events;
    };

    struct XChangeCount : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override   { ++count; }
        int count = 0;
    };

    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    XUSBRecorder first, second;
    first.expected = second.expected = &device;
    device.XaddStatusListener (&first);
    device.XaddStatusListener (&second);
    XChangeCount changes;
    device.addChangeListener (&changes);

    const struct { int text; const char* event; } cases[] = {
        { 11, "device" }, { 12, "device finished" }, { 13, "device failed" }, { 0, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (XBaseProxy::C_actionText[c.text]);
        first.events.clear();
        second.events.clear();
        changes.count = 0;
        proxy->XpostActionText (c.text);
        XpumpMessages();
        const auto expected = c.event != nullptr ? juce::StringArray (c.event) : juce::StringArray();
        EXPECT_EQ (first.events, expected);
        EXPECT_EQ (second.events, expected);
        EXPECT_EQ (changes.count, 1);       // "a" is the base's change message
    }

    device.removeChangeListener (&changes);
    device.XremoveStatusListener (&first);
    device.XremoveStatusListener (&second);
}

TEST_F (VirentolPhysicalDevice, WithoutAPairedDanteProxyEveryInterfaceAnswersTheFirst)
{
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    ASSERT_NE (device.XgetDanteDeviceIp (0), nullptr);
    EXPECT_EQ (device.XgetDanteDeviceIp (1), device.XgetDanteDeviceIp (0));
    EXPECT_EQ (device.XgetDanteDeviceIp (1)[3], 9);
    EXPECT_EQ (device.XgetDeviceVendor(), "Quelta");
}

TEST_F (VirentolPhysicalDevice, DanteIsDefinedByTheDefinitionAndForADevoziByItsDanteCardDefinition)
{
    // A Devozi processor reports the Dante card's definition (CARD_DANTE) and its card ID
    // (CARD_DANTETYPE) apart; only a fitted card definition makes the option count.
    struct Case { const char* attributes; bool dante; bool option; bool expected; };
    const Case cases[] =
    {
        { R"(CARD_DANTE="190001")", true, true, true },
        { R"(CARD_DANTE="190001" CARD_DANTETYPE="7")", true, true, true },
        { R"(CARD_DANTETYPE="7")", true, true, false },
        { "", true, true, false },
        { R"(CARD_DANTE="190001")", true, false, false },
        { R"(CARD_DANTE="190001")", false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.attributes) + " " + juce::String ((int) c.dante) + juce::String ((int) c.option));
        auto identity = XmakeDevozi (0x0300EE000101ull);
        const auto element = juce::parseXML (juce::String ("<DEVICE ") + c.attributes + "/>");
        ASSERT_NE (element, nullptr);
        identity->XloadDeviceIDXMLAttribute (element.get());
        juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> proxy (new XDevoziDSPDeviceProxy (identity.release()));
        XDevoziDeviceDefinition definition;
        definition.dante = c.dante;
        definition.danteOptionAvailable = c.option;
        proxy->XsetDeviceDefinitionCache (&definition);

        XVirentolPhysicalDevice device (proxy.get());
        EXPECT_EQ (device.XisDanteDefined(), c.expected);
        proxy->XsetDeviceDefinitionCache (nullptr);
    }

    // Any other identity answers with the definition's flag alone; no definition, no Dante.
    auto proxy = xproxy();
    XVirentolPhysicalDevice device (proxy.get());
    EXPECT_FALSE (device.XisDanteDefined());
    XDevoziDeviceDefinition definition;
    definition.dante = true;
    proxy->XsetDeviceDefinitionCache (&definition);
    EXPECT_TRUE (device.XisDanteDefined());
    proxy->XsetDeviceDefinitionCache (nullptr);
}

TEST_F (VirentolPhysicalDevice, ADanteProxySendsNothingButTheRecordIsStillReplaced)
{
    XDanteDeviceProxy::Ptr dante (new XDanteDeviceProxy (new XDanteDeviceID()));
    XVirentolPhysicalDevice device (dante.get());
    const unsigned char ip[4] = { 10, 0, 0, 1 };
    EXPECT_FALSE (device.XsetDeviceEthernet (ip, ip, ip, false, ip));
    EXPECT_NE (device.XgetNetworkConfig(), nullptr);
    EXPECT_FALSE (device.XsetDeviceDNS (ip));
    EXPECT_EQ (device.XgetDeviceVendor(), "Quelta");
    EXPECT_FALSE (device.XloginToDevice ("x", true));

    XVirentolPhysicalDevice none (nullptr);
    EXPECT_FALSE (none.XloginToDevice ("x", true));
    EXPECT_TRUE (none.XgetDevicePassword().isEmpty());
}

//==============================================================================
// Read-back export of a Virentol processor's design
namespace
{
    class VirentolDSPExport : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            proxy = new XVirentolDSPDeviceProxy (XmakeVirentol (C_id).release());
            physical = std::make_unique<XVirentolDSPPhysicalDevice> (proxy.get());
            folder = juce::File::createTempFile ("virentol-export");
            ASSERT_TRUE (folder.createDirectory());
            target = folder.getChildFile ("Export.xml");
            ASSERT_TRUE (target.replaceWithText ("old"));
        }

        void TearDown() override
        {
            physical.reset();
            proxy = nullptr;
            folder.deleteRecursively();
            XProxyFixture::TearDown();
        }

        /** The processor's read-back schematic: the A0808 design (modules 5 to 8). */
        void xreadBackSchematic()
        {
            int size = 0;
            const auto* data = HVBinaryData::getNamedResource ("VIRENTOL_A0808_Schematic_xml", size);
            ASSERT_NE (data, nullptr);
            auto& image = proxy->XgetSchematicImage();
            std::memcpy (image.XcreateSchematicBuffer ((juce::uint32) size), data, (size_t) size);
            image.bufferSize = (juce::uint32) size;
        }

        /** Parameter entry index of the read-back netlist names module 5, type 1, channel 0, aux 0, parameter 2. */
        void xnameParameter (int index)
        {
            auto& netlist = proxy->XgetNetlistImage();
            netlist.XinitializeNetlistHeader (C_id, 1);
            ASSERT_NE (netlist.moduleNumberSection, nullptr);
            netlist.moduleNumberSection[2 * index] = 0;
            netlist.moduleNumberSection[2 * index + 1] = 5;
            netlist.modTypeSection[index] = 1;
            netlist.channelNumberSection[2 * index + 1] = 0;
            netlist.auxNumberSection[2 * index + 1] = 0;
            netlist.paramNumberSection[2 * index + 1] = 2;
        }

        /** Preset p holds value at index (or has it disabled). */
        void xpreset (juce::uint16 p, int index, juce::int32 value, bool disabled)
        {
            auto& presets = proxy->XgetPresetImage();
            if (! presets.XhasPreset (p))
                ASSERT_TRUE (presets.XenablePreset (p, "P" + juce::String (p), false));
            auto* block = const_cast<juce::MemoryBlock*> (presets.xgetBlock (p));
            ASSERT_NE (block, nullptr);
            if (const auto had = block->getSize(); had < XDSPVirentolPreset::C_blockSize)
            {
                block->setSize (XDSPVirentolPreset::C_blockSize, false);
                std::memset (static_cast<juce::uint8*> (block->getData()) + had, 0xFF, XDSPVirentolPreset::C_blockSize - had);
            }
            auto* bytes = static_cast<juce::uint8*> (block->getData());
            bytes[XDSPVirentolPreset::C_valueEnableOffset + index] = disabled ? 0xFF : 0;
            const auto raw = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) value);
            std::memcpy (bytes + XDSPVirentolPreset::C_valueOffset + 4 * index, &raw, 4);
        }

        /** The exported design, opened again. */
        std::unique_ptr<XSchematicContainer> xreopen()
        {
            juce::MemoryBlock written;
            EXPECT_TRUE (target.loadFileAsData (written));
            auto document = std::make_unique<XSchematicContainer>();
            EXPECT_TRUE (document->XloadContainerXMLFromDataBuffer (static_cast<unsigned char*> (written.getData()),
                                                                   (unsigned int) written.getSize()));
            return document;
        }

        static constexpr juce::uint64 C_id = 0x0200AA000808ull;
        juce::ReferenceCountedObjectPtr<XVirentolDSPDeviceProxy> proxy;
        std::unique_ptr<XVirentolDSPPhysicalDevice> physical;
        juce::File folder, target;
    };
}

TEST_F (VirentolDSPExport, NothingReadBackExportsNothingAndKeepsTheFile)
{
    EXPECT_FALSE (physical->XexportDeviceSchamaticAndPresetToFile (target));
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDSPPhysicalDevice::XexportDeviceSchamaticAndPresetToFile: cannot obtain device schematic or preset data. operation aborted!"));

    // A processor of the other family: refused before anything is read.
    auto devozi = juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> (new XDevoziDSPDeviceProxy (XmakeDevozi (7).release()));
    XVirentolDSPPhysicalDevice other (devozi.get());
    EXPECT_FALSE (other.XexportDeviceSchamaticAndPresetToFile (target));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDSPPhysicalDevice::XexportDeviceSchamaticAndPresetToFile: error creating schematic. Operation aborted!"));
    EXPECT_EQ (target.loadFileAsString(), "old");
}

TEST_F (VirentolDSPExport, ADesignThatCannotBeReadIsNotWritten)
{
    auto& image = proxy->XgetSchematicImage();
    const juce::String broken ("<QUELTA><SCHEMATIC");
    std::memcpy (image.XcreateSchematicBuffer ((juce::uint32) broken.length()), broken.toRawUTF8(), (size_t) broken.length());
    image.bufferSize = (juce::uint32) broken.length();
    EXPECT_FALSE (physical->XexportDeviceSchamaticAndPresetToFile (target));
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDSPPhysicalDevice::XexportDeviceSchamaticAndPresetToFile: Error updating schamatic with current value. operation aborted!"));
}

TEST_F (VirentolDSPExport, PresetValuesGoToTheirModuleExceptWhereDisabled)
{
    xreadBackSchematic();
    xnameParameter (0);
    xpreset (3, 0, -12, false);
    xpreset (4, 0, 99, true);

    ASSERT_TRUE (physical->XexportDeviceSchamaticAndPresetToFile (target));
    auto document = xreopen();
    auto* module = document->XfindModule (5);
    ASSERT_NE (module, nullptr);
    const int key = XModuleValue::XpackKey (1, 0, 0, 2);
    ASSERT_NE (module->XgetPreset (3), nullptr);
    ASSERT_TRUE (module->XgetPreset (3)->XhasKey (key));
    EXPECT_EQ ((int) module->XgetPreset (3)->XgetValue (key)->value, -12);
    EXPECT_TRUE (module->XgetPreset (4) == nullptr || ! module->XgetPreset (4)->XhasKey (key)) << "disabled in preset 4";
    EXPECT_TRUE (log->XcontainsLine ("Virentol DSP Parameter:"));
}

TEST_F (VirentolDSPExport, ANetlistWithoutParametersStillSavesTheDesign)
{
    xreadBackSchematic();
    proxy->XgetNetlistImage().XinitializeNetlistHeader (C_id, 1);
    xpreset (3, 0, 5, false);
    ASSERT_TRUE (physical->XexportDeviceSchamaticAndPresetToFile (target));
    auto document = xreopen();
    auto* module = document->XfindModule (5);
    ASSERT_NE (module, nullptr);
    EXPECT_EQ (module->XgetPreset (3), nullptr) << "no parameter names a value";
}

TEST_F (VirentolDSPExport, TheQueriesAnswerTheirDefaultsForAProcessorOfTheOtherFamily)
{
    auto devozi = juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> (new XDevoziDSPDeviceProxy (XmakeDevozi (7).release()));
    dynamic_cast<XDevoziDeviceID*> (devozi->XgetDeviceID())->netlistHash = "abc";
    XVirentolDSPPhysicalDevice other (devozi.get());
    EXPECT_TRUE (other.XgetPhysicalDeviceNetlistHash().isEmpty());
    EXPECT_TRUE (other.XgetPhysicalDevicePresetHash (5).isEmpty());

    dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID())->netlistHash = "def";
    EXPECT_EQ (physical->XgetPhysicalDeviceNetlistHash(), "def");
    EXPECT_TRUE (physical->XgetPhysicalDevicePresetHash (5).isEmpty()) << "a preset without a hash";
}
