#include "network/proxy/XProxyTestSupport.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/physical/XDantePhysicalDevice.h"

#include <functional>

using namespace HVTest;

// The Dante answers of a device: stored in the proxy or its Dante identity, read back through
// the proxy and through both kinds of physical device that ask it (the Dante physical device
// with its own proxy, any other device with a paired auxiliary proxy).
namespace
{
    juce::String xtext (const juce::String& s)  { return s; }
    juce::String xtext (bool b)                 { return b ? "true" : "false"; }
    juce::String xtext (int v)                  { return juce::String (v); }
    juce::String xtext (juce::uint16 v)         { return juce::String ((int) v); }
    juce::String xtext (juce::uint32 v)         { return juce::String ((juce::uint64) v); }
    juce::String xtext (juce::uint64 v)         { return juce::String (v); }

    juce::String xtext (const juce::Array<juce::uint64>& list)
    {
        juce::StringArray parts;

        for (auto v : list)
            parts.add (juce::String (v));

        return parts.joinIntoString (",");
    }

    juce::String xaddressText (const juce::uint8* bytes, int size)
    {
        if (bytes == nullptr)
            return "null";

        juce::StringArray parts;

        for (int i = 0; i < size; ++i)
            parts.add (juce::String (bytes[i]));

        return parts.joinIntoString (".");
    }

    juce::String xtext (const juce::uint8* address)     { return xaddressText (address, 4); }

    using XStore = std::function<void (XDanteDeviceProxy&, XDanteDeviceID&)>;
    using XReadDevice = std::function<juce::String (const XPhysicalDevice&, int)>;
    using XReadProxy = std::function<juce::String (const XDanteDeviceProxy&, int)>;

    // One getter taking an index, read through a device and through the proxy.
    #define HV_READ_BOTH(getter) \
        [] (const XPhysicalDevice& d, int i) { return xtext (d.getter (i)); }, \
        [] (const XDanteDeviceProxy& p, int i) { return xtext (p.getter (i)); }

    /** A per-interface getter: the value stored for interface 1, what it reads as, and the
        default answered for interface 0 (nothing stored) and for bad numbers. */
    struct XInterfaceRow
    {
        const char* getter;
        bool clockGetter;
        XStore store;
        XReadDevice viaDevice;
        XReadProxy viaProxy;
        juce::String expected;
        juce::String fallback;
    };

    /** What a getter answers for a bad number: none for an address, else the unset value. */
    juce::String xbadDefault (const XInterfaceRow& row)
    {
        return row.fallback.startsWith ("0.0.0.0") ? juce::String ("null") : row.fallback;
    }

    std::vector<XInterfaceRow> xinterfaceRows()
    {
        return {
            { "XgetDanteDeviceClockState", true, [] (auto& p, auto&) { p.clockState[1] = 3; },
              HV_READ_BOTH (XgetDanteDeviceClockState), "3", "0" },
            { "XgetDanteDeviceClockStateName", true, [] (auto& p, auto&) { p.clockStateName[1] = "Locked"; },
              HV_READ_BOTH (XgetDanteDeviceClockStateName), "Locked", "" },
            { "XgetDanteInterfaceOnline", false, [] (auto& p, auto&) { p.interfaceOnline[1] = true; },
              HV_READ_BOTH (XgetDanteInterfaceOnline), "true", "false" },
            { "XgetDanteDeviceIp", false, [] (auto&, auto& id) { const juce::uint8 a[] { 10, 0, 0, 5 }; std::copy (a, a + 4, id.interfaceIP[1]); },
              HV_READ_BOTH (XgetDanteDeviceIp), "10.0.0.5", "0.0.0.0" },
            { "XgetDanteDeviceSubnetMask", false, [] (auto&, auto& id) { const juce::uint8 a[] { 255, 255, 0, 0 }; std::copy (a, a + 4, id.interfaceSubnet[1]); },
              HV_READ_BOTH (XgetDanteDeviceSubnetMask), "255.255.0.0", "0.0.0.0" },
            { "XgetDanteDeviceGateway", false, [] (auto&, auto& id) { const juce::uint8 a[] { 10, 0, 0, 1 }; std::copy (a, a + 4, id.interfaceGateway[1]); },
              HV_READ_BOTH (XgetDanteDeviceGateway), "10.0.0.1", "0.0.0.0" },
            { "XgetDanteDeviceDNS", false, [] (auto&, auto& id) { const juce::uint8 a[] { 8, 8, 4, 4 }; std::copy (a, a + 4, id.interfaceDNS[1]); },
              HV_READ_BOTH (XgetDanteDeviceDNS), "8.8.4.4", "0.0.0.0" },
            { "XgetDanteDeviceDHCP", false, [] (auto&, auto& id) { id.interfaceDHCP[1] = true; },
              HV_READ_BOTH (XgetDanteDeviceDHCP), "true", "false" },
            { "XgetDanteDeviceMac", false, [] (auto&, auto& id) { const juce::uint8 a[] { 0, 29, 193, 1, 2, 3 }; std::copy (a, a + 6, id.interfaceMAC[1]); },
              [] (const XPhysicalDevice& d, int i) { return xaddressText (d.XgetDanteDeviceMac (i), 6); },
              [] (const XDanteDeviceProxy& p, int i) { return xaddressText (p.XgetDanteDeviceMac (i), 6); },
              "0.29.193.1.2.3", "0.0.0.0.0.0" },
            { "XgetDanteInterfaceSpeed", false, [] (auto& p, auto&) { p.interfaceLinkSpeed[1] = 1000; },
              HV_READ_BOTH (XgetDanteInterfaceSpeed), "1000", "0" },
            // Utilisation and error counts are unsigned 32-bit: a value above INT_MAX shows a
            // getter that narrows them.
            { "XgetDanteInterfaceTxUtil", false, [] (auto& p, auto&) { p.interfaceTxUtil[1] = 4294967280u; },
              HV_READ_BOTH (XgetDanteInterfaceTxUtil), "4294967280", "0" },
            { "XgetDanteInterfaceTxError", false, [] (auto& p, auto&) { p.interfaceTxError[1] = 7; },
              HV_READ_BOTH (XgetDanteInterfaceTxError), "7", "0" },
            { "XgetDanteInterfaceRxUtil", false, [] (auto& p, auto&) { p.interfaceRxUtil[1] = 3000000000u; },
              HV_READ_BOTH (XgetDanteInterfaceRxUtil), "3000000000", "0" },
            { "XgetDanteInterfaceRxError", false, [] (auto& p, auto&) { p.interfaceRxError[1] = 9; },
              HV_READ_BOTH (XgetDanteInterfaceRxError), "9", "0" },
            { "XgetDanteInterfaceFlags", false, [] (auto& p, auto&) { p.interfaceFlags[1] = 0xBEEF; },
              HV_READ_BOTH (XgetDanteInterfaceFlags), "48879", "0" },
        };
    }

    /** A getter without index: the stored value, what it reads as through the device, and what
        a device whose proxy is no Dante proxy answers. */
    struct XValueRow
    {
        const char* getter;
        XStore store;
        std::function<juce::String (const XPhysicalDevice&)> read;
        juce::String expected;
        juce::String fallback;
    };

    #define HV_READ_DEVICE(getter) [] (const XPhysicalDevice& d) { return xtext (d.getter()); }

    std::vector<XValueRow> xvalueRows()
    {
        return {
            { "XgetDanteDeviceVendor",        [] (auto&, auto& id) { id.vendorName = "Ashly"; },         HV_READ_DEVICE (XgetDanteDeviceVendor), "Ashly", "" },
            { "XgetDanteDeviceProductType",   [] (auto&, auto& id) { id.productType = "Amp"; },          HV_READ_DEVICE (XgetDanteDeviceProductType), "Amp", "" },
            { "XgetDanteDeviceProductVersion",[] (auto&, auto& id) { id.productVersion = "2.1.0"; },     HV_READ_DEVICE (XgetDanteDeviceProductVersion), "2.1.0", "" },
            { "XgetDanteDeviceModelName",     [] (auto&, auto& id) { id.danteModelName = "nX"; },        HV_READ_DEVICE (XgetDanteDeviceModelName), "nX", "" },
            { "XgetDanteDeviceSWVersion",     [] (auto&, auto& id) { id.softwareVersion = "4.2"; },      HV_READ_DEVICE (XgetDanteDeviceSWVersion), "4.2", "" },
            { "XgetDanteDeviceFWVersion",     [] (auto&, auto& id) { id.firmwareVersion = "4.1.7"; },    HV_READ_DEVICE (XgetDanteDeviceFWVersion), "4.1.7", "" },
            { "XgetDanteDeviceSRate",         [] (auto&, auto& id) { id.samplingRate = 96000; },         HV_READ_DEVICE (XgetDanteDeviceSRate), "96000", "0" },
            { "XgetDanteDeviceAvailableSRate",[] (auto&, auto& id) { id.availableSamplingRates = { 44100, 48000 }; },
              HV_READ_DEVICE (XgetDanteDeviceAvailableSRate), "44100,48000", "" },
            { "XgetDanteDeviceEnc",           [] (auto&, auto& id) { id.encoding = 4864; },              HV_READ_DEVICE (XgetDanteDeviceEnc), "4864", "0" },
            { "XgetDanteDeviceAvailabeEnc",   [] (auto&, auto& id) { id.availableEncodings = { 4120, 4864 }; },
              HV_READ_DEVICE (XgetDanteDeviceAvailabeEnc), "4120,4864", "" },
            { "XgetDanteDeviceCapability",    [] (auto&, auto& id) { id.capabilityMask = 0x80000001u; }, HV_READ_DEVICE (XgetDanteDeviceCapability), "2147483649", "0" },
            { "XgetDanteDeviceClockPreferredMaster", [] (auto&, auto& id) { id.clockPreferredMaster = true; },
              HV_READ_DEVICE (XgetDanteDeviceClockPreferredMaster), "true", "false" },
            { "XgetDanteNumOfInterface",      [] (auto&, auto& id) { id.numInterfaces = 2; },            HV_READ_DEVICE (XgetDanteNumOfInterface), "2", "0" },
            { "XgetDanteNumOfInput",          [] (auto&, auto& id) { id.numInputs = 8; },                HV_READ_DEVICE (XgetDanteNumOfInput), "8", "0" },
            { "XgetDanteNumOfOutput",         [] (auto&, auto& id) { id.numOutputs = 6; },               HV_READ_DEVICE (XgetDanteNumOfOutput), "6", "0" },
            // Live state of the proxy; the latencies are 64-bit.
            { "XgetDanteDeviceUnicastLatency",[] (auto& p, auto&) { p.unicastLatency = 5000000000ull; }, HV_READ_DEVICE (XgetDanteDeviceUnicastLatency), "5000000000", "0" },
            { "XgetDanteDeviceLatencyFPP",    [] (auto& p, auto&) { p.latencyFramesPerPacket = 16; },   HV_READ_DEVICE (XgetDanteDeviceLatencyFPP), "16", "0" },
            { "XgetDanteDeviceLatencyMin",    [] (auto& p, auto&) { p.latencyMinimum = 250000; },       HV_READ_DEVICE (XgetDanteDeviceLatencyMin), "250000", "0" },
            { "XgetDanteDeviceClockServoState", [] (auto& p, auto&) { p.clockServoState = 2; },         HV_READ_DEVICE (XgetDanteDeviceClockServoState), "2", "6" },
            { "XgetDanteDeviceClockServoStateName", [] (auto& p, auto&) { p.clockServoStateName = "Sync"; },
              HV_READ_DEVICE (XgetDanteDeviceClockServoStateName), "Sync", "" },
            { "XgetDanteDeviceClockDrift",    [] (auto& p, auto&) { p.clockDrift = -12; },              HV_READ_DEVICE (XgetDanteDeviceClockDrift), "-12", "0" },
            { "XgetDanteDeviceClockMaxDrift", [] (auto& p, auto&) { p.clockMaxDrift = 40; },            HV_READ_DEVICE (XgetDanteDeviceClockMaxDrift), "40", "0" },
            { "XgetDanteDeviceClockCapabilityFlag", [] (auto& p, auto&) { p.clockCapabilityFlags = 0x8001; },
              HV_READ_DEVICE (XgetDanteDeviceClockCapabilityFlag), "32769", "0" },
        };
    }

    /** A channel getter: the value stored for channel 3 of 4 transmit and 4 receive channels. */
    struct XChannelRow
    {
        const char* getter;
        const char* direction;          // as the proxy's log line names it
        XStore store;
        XReadDevice viaDevice;
        XReadProxy viaProxy;
        std::function<juce::String (const XPhysicalDevice&)> viaTable;
        juce::String expected;
        juce::String fallback;          // of a bad channel
        juce::String withoutDante;      // of a device without Dante proxy
    };

    #define HV_READ_TABLE(table, type) \
        [] (const XPhysicalDevice& d) { auto* t = d.table(); return t != nullptr ? xtext ((type) t[3]) : juce::String ("null"); }

    std::vector<XChannelRow> xchannelRows()
    {
        return {
            { "XgetDanteTransmitChannelName", "Output", [] (auto& p, auto&) { p.transmitChannelName[3] = "Out 4"; },
              HV_READ_BOTH (XgetDanteTransmitChannelName), HV_READ_TABLE (XgetDanteTransmitChannelNames, juce::String), "Out 4", "", "" },
            { "XgetDanteTransmitChannelLabel", "Output", [] (auto& p, auto&) { p.transmitChannelLabel[3] = "Lectern"; },
              HV_READ_BOTH (XgetDanteTransmitChannelLabel), HV_READ_TABLE (XgetDanteTransmitChannelLabels, juce::String), "Lectern", "", "" },
            { "XgetDanteTransmitChannelSamplingRate", "Output", [] (auto& p, auto&) { p.transmitChannelSamplingRate[3] = 48000; },
              HV_READ_BOTH (XgetDanteTransmitChannelSamplingRate), HV_READ_TABLE (XgetDanteTransmitChannelSamplingRates, int), "48000", "0", "0" },
            // Mute states start true: store false so a getter that ignores the table shows.
            { "XgetDanteTransmitChannelMuteState", "Output", [] (auto& p, auto&) { p.transmitChannelMuted[3] = false; },
              HV_READ_BOTH (XgetDanteTransmitChannelMuteState), HV_READ_TABLE (XgetDanteTransmitChannelMuteStates, bool), "false", "false", "true" },
            { "XgetDanteTransmitChannelEnableState", "Output", [] (auto& p, auto&) { p.transmitChannelEnabled[3] = true; },
              HV_READ_BOTH (XgetDanteTransmitChannelEnableState), HV_READ_TABLE (XgetDanteTransmitChannelEnableStates, bool), "true", "false", "false" },
            { "XgetDanteReceiveChannelName", "Input", [] (auto& p, auto&) { p.receiveChannelName[3] = "In 4"; },
              HV_READ_BOTH (XgetDanteReceiveChannelName), HV_READ_TABLE (XgetDanteReceiveChannelNames, juce::String), "In 4", "", "" },
            { "XgetDanteReceiveConnectionName", "Input", [] (auto& p, auto&) { p.receiveConnectionName[3] = "Out 1@Stage"; },
              HV_READ_BOTH (XgetDanteReceiveConnectionName), HV_READ_TABLE (XgetDanteReceiveConnectionNames, juce::String), "Out 1@Stage", "", "" },
            { "XgetDanteReceiveChannelSamplingRate", "Input", [] (auto& p, auto&) { p.receiveChannelSamplingRate[3] = 96000; },
              HV_READ_BOTH (XgetDanteReceiveChannelSamplingRate), HV_READ_TABLE (XgetDanteReceiveChannelSamplingRates, int), "96000", "0", "0" },
            { "XgetDanteReceiveChannelMuteState", "Input", [] (auto& p, auto&) { p.receiveChannelMuted[3] = false; },
              HV_READ_BOTH (XgetDanteReceiveChannelMuteState), HV_READ_TABLE (XgetDanteReceiveChannelMuteStates, bool), "false", "false", "true" },
        };
    }

    class XDanteDeviceGettersTest : public XProxyFixture
    {
    protected:
        /** A Dante proxy whose identity is kept for the test to fill. */
        XDeviceProxy::Ptr XmakeDanteProxy (juce::uint64 id = 910)
        {
            identity = new XDanteDeviceID();
            identity->deviceID = id;
            identity->name = "Stage box";
            XDeviceProxy::Ptr proxy (new XDanteDeviceProxy (identity));
            dante = static_cast<XDanteDeviceProxy*> (proxy.get());
            return proxy;
        }

        /** A proxy that is not a Dante proxy. */
        XDeviceProxy::Ptr XmakeOtherProxy()
        {
            return XDeviceProxy::Ptr (new XDeviceProxy (XmakeVirentol (77).release()));
        }

        XDanteDeviceID* identity = nullptr;
        XDanteDeviceProxy* dante = nullptr;
    };
}

//==============================================================================
TEST_F (XDanteDeviceGettersTest, InterfaceGettersAnswerTheStoredInterfaceAndLogBadNumbers)
{
    for (auto& row : xinterfaceRows())
    {
        SCOPED_TRACE (row.getter);
        auto proxy = XmakeDanteProxy();
        row.store (*dante, *identity);

        XDantePhysicalDevice own (proxy.get());
        XPhysicalDevice host;
        host.XsetDanteAuxDeviceProxy (dante);

        // The proxy's own getter, then the Dante physical device's, then a host with the proxy
        // paired; each names itself in the log line of a bad number.
        const juce::String proxyLine = juce::String ("XDanteDeviceProxy->") + row.getter + ": Invalid interface Number ";
        const juce::String ownLine = juce::String (row.clockGetter ? "XPhysicalDevice->" : "XDanteDevice->") + row.getter
                                         + ": Invalid interface Number ";
        const juce::String hostLine = juce::String ("XPhysicalDevice->") + row.getter + ": Invalid interface Number ";

        EXPECT_EQ (row.viaProxy (*dante, 1), row.expected);
        EXPECT_EQ (row.viaDevice (own, 1), row.expected);
        EXPECT_EQ (row.viaDevice (host, 1), row.expected);
        EXPECT_EQ (row.viaDevice (own, 0), row.fallback);

        // Each bad number gives one line from whichever object was asked: the devices check
        // before they ask the proxy, so the proxy never adds a second line.
        for (int bad : { -1, 2, 100000 })
        {
            const auto number = juce::String (bad);
            const int proxyLinesBefore = log->Xcount (proxyLine + number);

            EXPECT_EQ (row.viaProxy (*dante, bad), xbadDefault (row));
            EXPECT_EQ (log->Xcount (proxyLine + number), proxyLinesBefore + 1) << log->XgetText();

            const int ownLinesBefore = log->Xcount (ownLine + number);
            EXPECT_EQ (row.viaDevice (own, bad), xbadDefault (row));
            EXPECT_EQ (log->Xcount (ownLine + number), ownLinesBefore + 1) << log->XgetText();

            const int hostLinesBefore = log->Xcount (hostLine + number);
            EXPECT_EQ (row.viaDevice (host, bad), xbadDefault (row));
            EXPECT_EQ (log->Xcount (hostLine + number), hostLinesBefore + 1) << log->XgetText();

            EXPECT_EQ (log->Xcount (proxyLine + number), proxyLinesBefore + 1) << "the proxy logged again";
        }

        host.XsetDanteAuxDeviceProxy (nullptr);
    }
}

TEST_F (XDanteDeviceGettersTest, ADanteDeviceWithoutDanteProxyAnswersDefaultsSilently)
{
    auto other = XmakeOtherProxy();
    XDantePhysicalDevice device (other.get());

    for (auto& row : xinterfaceRows())
    {
        SCOPED_TRACE (row.getter);
        EXPECT_EQ (row.viaDevice (device, 1), xbadDefault (row));
        EXPECT_EQ (row.viaDevice (device, 2), xbadDefault (row));
    }

    EXPECT_EQ (log->Xcount ("Invalid interface Number"), 0) << log->XgetText();

    for (auto& row : xvalueRows())
        EXPECT_EQ (row.read (device), row.fallback) << row.getter;

    for (auto& row : xchannelRows())
    {
        EXPECT_EQ (row.viaDevice (device, 3), row.withoutDante) << row.getter;
        EXPECT_EQ (row.viaTable (device), "null") << row.getter;
    }

    EXPECT_EQ (device.XgetDeviceVendor(), "Unknown");
    EXPECT_EQ (device.XgetDanteDeviceName(), "Dev-77");     // the identity of any kind names it
    EXPECT_EQ (device.XgetDeviceImageName(), other->XgetDeviceImageName());
}

TEST_F (XDanteDeviceGettersTest, ValueGettersAnswerTheIdentityAndTheLiveState)
{
    for (auto& row : xvalueRows())
    {
        SCOPED_TRACE (row.getter);
        auto proxy = XmakeDanteProxy();
        XDantePhysicalDevice own (proxy.get());
        XPhysicalDevice host;
        host.XsetDanteAuxDeviceProxy (dante);

        EXPECT_EQ (row.read (own), row.fallback);       // initial state of a new proxy
        row.store (*dante, *identity);
        EXPECT_EQ (row.read (own), row.expected);
        EXPECT_EQ (row.read (host), row.expected);

        host.XsetDanteAuxDeviceProxy (nullptr);
        EXPECT_EQ (row.read (host), row.fallback);
    }
}

TEST_F (XDanteDeviceGettersTest, ChannelGettersAndTablesAnswerTheStoredChannel)
{
    for (auto& row : xchannelRows())
    {
        SCOPED_TRACE (row.getter);
        auto proxy = XmakeDanteProxy();
        identity->numOutputs = 4;
        identity->numInputs = 4;
        row.store (*dante, *identity);
        XDantePhysicalDevice own (proxy.get());

        EXPECT_EQ (row.viaProxy (*dante, 3), row.expected);
        EXPECT_EQ (row.viaDevice (own, 3), row.expected);
        EXPECT_EQ (row.viaTable (own), row.expected);

        // The count bounds the channel although the table holds 128; so do the table's ends.
        for (int bad : { 4, -1, 128, 1000000 })
        {
            const auto line = juce::String ("XDanteDeviceProxy->") + row.getter + ": Invalid " + row.direction
                                  + " Channel Number " + juce::String (bad);
            const int before = log->Xcount (line);
            EXPECT_EQ (row.viaDevice (own, bad), row.fallback) << bad;
            EXPECT_EQ (log->Xcount (line), before + 1) << log->XgetText();
        }
    }
}

TEST_F (XDanteDeviceGettersTest, TheImageComesFromTheManufacturerLogoElseFromTheProxy)
{
    struct Case { juce::uint64 manufacturerID; const char* image; };
    const Case cases[] =
    {
        { 521509827393ull,         "device_ashley_png" },      // "Ashly", low bytes
        { 4716228049882841088ull,  "device_ashley_png" },      // "Ashly", high bytes
        { 107152662689105ull,      "device_quelta_png" },
        { 107100939051353ull,      "device_yamaha_png" },
        { 5422741261917945856ull,  "device_karray_png" },
        { 0,                       "device_dante_png" },
        { 12345,                   "device_dante_png" },
    };

    for (auto& c : cases)
    {
        auto proxy = XmakeDanteProxy();
        identity->manufacturerID = c.manufacturerID;
        XDantePhysicalDevice device (proxy.get());
        EXPECT_EQ (device.XgetDeviceImageName(), c.image) << c.manufacturerID;
    }

    // A Dante proxy without a Dante identity: the proxy's image, an empty vendor and no lists.
    XDeviceProxy::Ptr bare (new XDanteDeviceProxy (new XDeviceID()));
    XDantePhysicalDevice bareDevice (bare.get());
    EXPECT_EQ (bareDevice.XgetDeviceImageName(), "device_dante_png");
    EXPECT_EQ (bareDevice.XgetDeviceVendor(), juce::String());
    EXPECT_TRUE (bareDevice.XgetDanteDeviceAvailableSRate().isEmpty());
    EXPECT_TRUE (bareDevice.XgetDanteDeviceAvailabeEnc().isEmpty());

    XDantePhysicalDevice orphan (nullptr);
    EXPECT_EQ (orphan.XgetDeviceImageName(), "device_default_png");
}

TEST_F (XDanteDeviceGettersTest, VendorAndVersionsComeFromTheDanteIdentity)
{
    auto proxy = XmakeDanteProxy();
    identity->vendorName = "Bose";
    identity->productVersion = "3.0.2";
    XDantePhysicalDevice device (proxy.get());

    EXPECT_EQ (device.XgetDeviceVendor(), "Bose");
    EXPECT_EQ (device.XgetDeviceVersionString(), "3.0.2");
    EXPECT_EQ (device.XgetDeviceFullVersionString(), "3.0.2");
    EXPECT_EQ (device.XgetDanteDeviceName(), "Stage box");
}

//==============================================================================
TEST_F (XDanteDeviceGettersTest, ThePeriodicQueryFlagIsStoredInTheDanteProxy)
{
    auto proxy = XmakeDanteProxy();
    XDantePhysicalDevice own (proxy.get());

    own.XenableDanteIfstatPeriodicQuery (true);
    EXPECT_TRUE (dante->XgetDanteIfstatPeriodicQuery());
    own.XenableDanteIfstatPeriodicQuery (false);
    EXPECT_FALSE (dante->XgetDanteIfstatPeriodicQuery());

    XPhysicalDevice host;
    host.XenableDanteIfstatPeriodicQuery (true);        // nothing paired: nothing to set
    host.XsetDanteAuxDeviceProxy (dante);
    host.XenableDanteIfstatPeriodicQuery (true);
    EXPECT_TRUE (dante->XgetDanteIfstatPeriodicQuery());
    host.XsetDanteAuxDeviceProxy (nullptr);
}

TEST_F (XDanteDeviceGettersTest, TheOnlineFlagIsStoredOnceAndPostsQOnEachChange)
{
    auto proxy = XmakeDanteProxy();
    juce::StringArray texts;

    struct Recorder : juce::ActionListener
    {
        explicit Recorder (juce::StringArray& t) : target (t) {}
        void actionListenerCallback (const juce::String& text) override { target.add (text); }
        juce::StringArray& target;
    } recorder (texts);

    proxy->addActionListener (&recorder);
    EXPECT_TRUE (dante->XsetProxyOnlineStatus (true));
    EXPECT_FALSE (dante->XsetProxyOnlineStatus (true));
    EXPECT_TRUE (proxy->XisProxyOnline());
    EXPECT_TRUE (dante->XsetProxyOnlineStatus (false));
    XpumpMessages();
    proxy->removeActionListener (&recorder);

    EXPECT_FALSE (proxy->XisProxyOnline());
    EXPECT_EQ (texts, juce::StringArray ("q", "q"));
}

TEST_F (XDanteDeviceGettersTest, ConfigurationRequestsChangeNothingAndSayTheyAreNotAvailable)
{
    auto proxy = XmakeDanteProxy();
    identity->numOutputs = identity->numInputs = 4;
    identity->name = "Stage box";
    dante->transmitChannelLabel[1] = "Keep";
    XDantePhysicalDevice device (proxy.get());

    const std::pair<const char*, std::function<void()>> requests[] =
    {
        { "XcleanupAndDisconnectDevice",          [&] { device.XcleanupAndDisconnectDevice(); } },
        { "XsendDeviceSoftReset",                 [&] { device.XsendDeviceSoftReset(); } },
        { "XsendDeviceIdentify",                  [&] { device.XsendDeviceIdentify(); } },
        { "XsendDeviceIfstatQuery",               [&] { device.XsendDeviceIfstatQuery(); } },
        { "XsendDeviceIfstatClearError",          [&] { device.XsendDeviceIfstatClearError(); } },
        { "XconfigDeviceClockingPerferredMaster", [&] { device.XconfigDeviceClockingPerferredMaster (true); } },
        { "XconfigDeviceClockingSlaveOnly",       [&] { device.XconfigDeviceClockingSlaveOnly (true); } },
        { "XconfigDeviceSamplingRate",            [&] { device.XconfigDeviceSamplingRate (96000); } },
        { "XconfigDeviceEncodingFormat",          [&] { device.XconfigDeviceEncodingFormat (4864); } },
        { "XconfigDeviceInterfaceDynamic",        [&] { device.XconfigDeviceInterfaceDynamic (0); } },
        { "XconfigDeviceInterfaceStatic",         [&] { device.XconfigDeviceInterfaceStatic (0, 1, 2, 3, 4); } },
        { "XconfigDeviceUnicastPerformance",      [&] { device.XconfigDeviceUnicastPerformance (1, 2); } },
        { "XconfigConnectDeviceReceiveChannel",   [&] { device.XconfigConnectDeviceReceiveChannel (1, "Other", "Out 1"); } },
        { "XconfigClearDeviceReceiveChannel",     [&] { device.XconfigClearDeviceReceiveChannel (1); } },
        { "XconfigSetDeviceReceiveChannelName",   [&] { device.XconfigSetDeviceReceiveChannelName (1, "New"); } },
        { "XconfigSetDeviceTransmitChannelLabel", [&] { device.XconfigSetDeviceTransmitChannelLabel (1, "New"); } },
        { "XconfigSetDeviceReceiveChannelMute",   [&] { device.XconfigSetDeviceReceiveChannelMute (1, false); } },
        { "XconfigSetDeviceTransmitChannelMute",  [&] { device.XconfigSetDeviceTransmitChannelMute (1, false); } },
        { "XconfigSetDeviceTransmitChannelEnable",[&] { device.XconfigSetDeviceTransmitChannelEnable (1, true); } },
        { "XconfigSetDeviceName",                 [&] { device.XconfigSetDeviceName ("Renamed"); } },
    };

    for (auto& request : requests)
    {
        request.second();
        EXPECT_TRUE (log->XcontainsLine (juce::String ("XDantePhysicalDevice::") + request.first
                                         + ": Dante device control is not available")) << request.first;
    }

    EXPECT_EQ (device.XgetDanteTransmitChannelLabel (1), "Keep");
    EXPECT_EQ (device.XgetDanteReceiveChannelName (1), juce::String());
    EXPECT_TRUE (device.XgetDanteReceiveChannelMuteState (1));
    EXPECT_TRUE (device.XgetDanteTransmitChannelMuteState (1));
    EXPECT_FALSE (device.XgetDanteTransmitChannelEnableState (1));
    EXPECT_EQ (device.XgetDanteDeviceName(), "Stage box");
    EXPECT_EQ (identity->samplingRate, 0u);
}
