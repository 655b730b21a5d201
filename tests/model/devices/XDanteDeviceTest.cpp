#include "XDeviceTestSupport.h"
#include "../support/XModelTestSupport.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDeviceControlRegistration.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"

using namespace HVTest;

namespace
{
    /** A Dante-capable physical device with a settable interface count. */
    class XDantePhysical : public XRecordingPhysicalDevice
    {
    public:
        int XgetDanteNumOfInterface() const override  { return interfaces; }
        int interfaces = 2;
    };

    /** Records registrations; refuses an address it already holds, as the real services do. */
    class XRecordingRegistration : public XDeviceControlRegistration
    {
    public:
        XRecordingRegistration()  { XDeviceControlRegistration::XsetInstance (this); }
        ~XRecordingRegistration() override { XDeviceControlRegistration::XsetInstance (nullptr); }

        bool XregisterLuaDriver (juce::String& address, XLuaDeviceDriverDefinition*, XDeviceGenericParameterID*,
                                 juce::String& message) override
        {
            if (addresses.contains (address))
            {
                message << "Device Driver already registered for IP address : " << address;
                return false;
            }

            addresses.add (address);
            return true;
        }

        bool XregisterProtocol (juce::String& address, XGenericProtocolDefinition*, XDeviceGenericParameterID*,
                                juce::String&) override
        {
            addresses.add ("protocol " + address);
            return true;
        }

        juce::StringArray addresses;
    };

    int xcount (const juce::OwnedArray<XIO>& points, QueltaIOType type)
    {
        int n = 0;

        for (auto* p : points)
            n += p->pointType == type ? 1 : 0;

        return n;
    }


    class XDanteDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XaddDeviceTestDefinition<XIOBoardDefinition> (R"(<DEFINITION ID="600000" NAME="CUSTOM_MASTER"/>)");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="900004" NAME="ACME_LUA" MANUFACTURER="Acme" MASTER_IO_CARD="CARD_3RD_MASTER"
                     CTL_MAP="TRUE" CTL_DRIVER_TYPE="1" CTL_PCOL="4000001"/>)");
        }

        XDantePhysical* xregisterDante (juce::int64 id)
        {
            auto* device = new XDantePhysical();
            device->dantePhysical = true;
            device->proxyOnline = true;
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, device);
            return device;
        }
    };
}

TEST_F (XDanteDeviceTest, NumberOfIOReportBuildsDanteAndNetworkPoints)
{
    struct Case { const char* what; bool detail; bool mapped; int dante, network, detailIn, danteOut, detailOut; };
    const Case cases[] = {
        { "mapped, two interfaces", false, true,  4, 2, 0, 2, 0 },
        { "unmapped",               false, false, 4, 0, 0, 2, 0 },
        { "detail device",          true,  true,  0, 0, 4, 0, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        XDantePhysical* physical = c.mapped ? xregisterDante (77) : nullptr;
        std::unique_ptr<XDanteDevice> device (c.detail ? XmakeDevice<XDanteConnectionDetailDevice> (702000, nullptr, physical)
                                                       : XmakeDevice<XDanteDevice> (900001, nullptr, physical));
        device->XdeviceDanteNumberIOChangedHandler (4, 2);

        EXPECT_EQ (xcount (device->inputPoints, QueltaIOTypeNetworkAudio), c.dante);
        EXPECT_EQ (xcount (device->inputPoints, QueltaIOTypeEthernet), c.network);
        EXPECT_EQ (xcount (device->inputPoints, QueltaIOTypeDanteDetail), c.detailIn);
        EXPECT_EQ (xcount (device->outputPoints, QueltaIOTypeNetworkAudio), c.danteOut);
        EXPECT_EQ (xcount (device->outputPoints, QueltaIOTypeDanteDetail), c.detailOut);
        device.reset();
        XPhysicalDeviceManager::XgetInstance().XclearDevices();
    }
}

TEST_F (XDanteDeviceTest, OnlineNeedsAnOnlineMappingOnlyWithConfigurationMapping)
{
    auto* physical = XregisterPhysical (5, false);
    std::unique_ptr<XDanteDevice> plain (XmakeDevice<XDanteDevice> (900002));
    std::unique_ptr<XDanteDevice> mappedKind (XmakeDevice<XDanteDevice> (900001));

    EXPECT_TRUE (plain->XisOnline()) << "without CONF_MAP the device counts as online";
    EXPECT_FALSE (mappedKind->XisOnline());
    ASSERT_TRUE (mappedKind->XmapPhysicalDevice (5));
    EXPECT_FALSE (mappedKind->XisOnline());
    physical->proxyOnline = true;
    EXPECT_TRUE (mappedKind->XisOnline());
    EXPECT_EQ (mappedKind->XgetDeviceVendor(), "Unknown");
    EXPECT_EQ (mappedKind->XgetNetworkViewGUIObjectID(), 410007);
}

TEST_F (XDanteDeviceTest, ElementRoundTripsToTheSameBytes)
{
    std::unique_ptr<XDanteDevice> device (XmakeDevice<XDanteDevice> (900001));
    device->XsetNumOfDanteInputOutput (1, 3, 2);
    device->XsetControlDeviceID ("10.77.0.5");

    const auto first = XwriteElement (*device);
    EXPECT_EQ (first.rfind ("\n<DANTE_DEVICE DEF_ID=\"900001\"", 0), 0u) << first;
    EXPECT_NE (first.find ("\n</DANTE_DEVICE>"), std::string::npos);

    auto element = XparseElement (first);
    ASSERT_NE (element, nullptr);
    std::unique_ptr<XDanteDevice> reopened (XmakeDevice<XDanteDevice> (900001));
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (XwriteElement (*reopened), first);

    XFailingOutputStream failing (1);
    EXPECT_FALSE (device->XupdateXML (&failing, false, false, false));
}

TEST_F (XDanteDeviceTest, PushRegistersTheLuaDriverOncePerAddress)
{
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    auto driver = std::make_unique<XLuaDeviceDriverDefinition>();
    auto element = juce::parseXML (R"(<DEFINITION ID="4000001" NAME="Acme Driver" VERSION="1.0.0"/>)");
    ASSERT_NE (driver->XloadXML (element.get()), 0u);
    ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (driver)));
    ASSERT_NE (XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition (4000001), nullptr);

    XRecordingRegistration registration;
    std::unique_ptr<XDanteDevice> device (XmakeDevice<XDanteDevice> (900004));
    juce::Array<XPhysicalDevice*> watch;
    juce::String message;

    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, false, message));
    EXPECT_TRUE (registration.addresses.isEmpty()) << "no control IP, nothing registered";

    device->XsetControlDeviceID ("10.77.0.9");
    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, false, message));
    EXPECT_EQ (registration.addresses, juce::StringArray ("10.77.0.9"));

    message.clear();
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, false, message));
    EXPECT_EQ (message, "Device Driver already registered for IP address : 10.77.0.9");
}

TEST_F (XDanteDeviceTest, DetailDeviceTurnsChannelChangesIntoListenerCodes)
{
    struct Recorder : XDanteConnectionListener
    {
        void XdanteConnectionInputModifiedHandler (QueltaDanteConnectionChangeType c, XBaseDevice*, int ch) override
        { calls.add ("in " + juce::String ((int) c) + " " + juce::String (ch)); }
        void XdanteConnectionOutputModifiedHandler (QueltaDanteConnectionChangeType c, XBaseDevice*, int ch) override
        { calls.add ("out " + juce::String ((int) c) + " " + juce::String (ch)); }
        juce::StringArray calls;
    } recorder;

    std::unique_ptr<XDanteConnectionDetailDevice> device (XmakeDevice<XDanteConnectionDetailDevice> (702000));
    device->XaddConnectionListener (&recorder);

    device->XdeviceDanteTransmitNameChanged (true, 3, "x");
    device->XdeviceDanteTransmitEnabledChanged (false, 1, true);
    device->XdeviceDanteReceiveConnectionChanged (true, 0, "src");
    device->XdeviceDanteReceiveSamplingChanged (2, 48000);
    device->XdeviceDanteTransmitSamplingChanged (5, 48000);

    EXPECT_EQ (recorder.calls.joinIntoString (","), "out 12 3,out 11 1,in 6 0,in 2 2,out 10 5");
    device->XremoveConnectionListener (&recorder);
    EXPECT_TRUE (device->nonEditable);
}

TEST_F (XDanteDeviceTest, TheDanteAudioCountsShowAndChangeInThePropertyGrid)
{
    std::unique_ptr<XDanteDevice> device (XmakeDevice<XDanteDevice> (900001));
    device->XsetNumOfDanteInputOutput (1, 3, 2);

    // The grid shows each count plus 1.
    XPropertyDataList list;
    device->XloadPropertyAttributes (list, true, true);
    const auto* inputs = list.XgetPropertyData (QueltaPropertyIDMasterDanteIn);
    const auto* outputs = list.XgetPropertyData (QueltaPropertyIDMasterDanteOut);
    ASSERT_TRUE (inputs != nullptr && inputs->present);
    ASSERT_TRUE (outputs != nullptr && outputs->present);
    EXPECT_EQ ((int) inputs->value, 4);
    EXPECT_EQ ((int) outputs->value, 3);

    juce::var five (5);
    EXPECT_TRUE (device->XupdatePropertyAttributes (QueltaPropertyIDMasterDanteIn, five));
    EXPECT_EQ (xcount (device->inputPoints, QueltaIOTypeNetworkAudio), 4);
    EXPECT_EQ (xcount (device->inputPoints, QueltaIOTypeEthernet), 1);
}
