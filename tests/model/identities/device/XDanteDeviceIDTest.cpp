#include "DeviceIDTestSupport.h"

#include "model/identities/device/XDanteDeviceID.h"
#include "model/support/XLogCapture.h"

#include <functional>

namespace
{
    void xfill (XDanteDeviceID& r)
    {
        r.deviceID = 77;
        r.manufacturerID = 0x4155444e41544e45ull;
        r.modelID = 12;
        r.vendorName = "Vendor <&>";
        r.productType = "Type";
        r.productVersion = "1.0";
        r.danteModelName = "DM";
        r.softwareVersion = "sw";
        r.firmwareVersion = "fw";
        r.samplingRate = 48000;
        r.availableSamplingRates = { 44100, 48000, 96000 };
        r.encoding = 4864;
        r.availableEncodings = { 16, 24, 4864 };
        r.capabilityMask = 0xFFFFFFFFu;
        r.clockPreferredMaster = true;
        r.clockSlaveOnly = true;
        r.numInputs = 64;
        r.numOutputs = 32;
        r.numInterfaces = 2;

        for (int n = 0; n < 2; ++n)
        {
            r.interfaceMAC[n][5] = (juce::uint8) (n + 1);
            r.interfaceIP[n][0] = (juce::uint8) (10 + n);
            r.interfaceSubnet[n][0] = 255;
            r.interfaceGateway[n][3] = 1;
            r.interfaceDNS[n][3] = 53;
            r.interfaceDHCP[n] = n == 1;
        }
    }
}

TEST (DanteDeviceIdentity, PersistedMembersRoundTrip)
{
    XDanteDeviceID source;
    xfill (source);
    const auto text = HVTest::XelementText (source);

    EXPECT_NE (text.find ("DANTE_VENDOR_NAME=\"Vendor &lt;&amp;&gt;\""), std::string::npos);
    EXPECT_NE (text.find ("DANTE_CAP_MASK=\"4294967295\""), std::string::npos);
    EXPECT_NE (text.find ("DANTE_AVAIL_SRATE=\"44100 48000 96000\" DANTE_AVAIL_ENC=\"16 24 4864\">"), std::string::npos);

    auto element = HVTest::XparseElement (text);
    ASSERT_NE (element, nullptr);
    const auto names = HVTest::XattributeNames (*element);
    const auto first = names.indexOf ("DANTE_NUM_INTERFACE") + 1;
    const juce::StringArray interfaceOrder { "DANTE_MAC_ADDRESS_0", "DANTE_IP_ADDRESS_0", "DANTE_SUBNET_0",
                                             "DANTE_GATEWAY_0", "DANTE_DNS_0", "DANTE_DHCP_0",
                                             "DANTE_MAC_ADDRESS_1", "DANTE_IP_ADDRESS_1", "DANTE_SUBNET_1",
                                             "DANTE_GATEWAY_1", "DANTE_DNS_1", "DANTE_DHCP_1", "DANTE_AVAIL_SRATE" };

    for (int i = 0; i < interfaceOrder.size(); ++i)
        EXPECT_EQ (names[first + i], interfaceOrder[i]);

    XDanteDeviceID target;
    target.XloadDeviceIDXML (element.get());
    EXPECT_TRUE (target.XisTheSameID (&source));
    EXPECT_EQ (target.manufacturerID, source.manufacturerID);
    EXPECT_EQ (target.capabilityMask, 0xFFFFFFFFu);
    EXPECT_EQ (target.availableSamplingRates, source.availableSamplingRates);
    EXPECT_EQ (target.availableEncodings, source.availableEncodings);
    EXPECT_EQ (target.interfaceDNS[1][3], 53);
}

TEST (DanteDeviceIdentity, ReadingAnElementAgainAddsItsValuesAfterThoseHeldUpToTheBound)
{
    auto element = HVTest::Xelement ("<DEVICE_DANTE DANTE_AVAIL_SRATE=\"44100 48000 96000\" DANTE_AVAIL_ENC=\"24\"/>");
    XDanteDeviceID record;
    record.XloadDeviceIDXML (element.get());
    record.XloadDeviceIDXML (element.get());
    EXPECT_EQ (record.availableSamplingRates, (juce::Array<juce::uint64> { 44100, 48000, 96000, 44100, 48000, 96000 }));
    EXPECT_EQ (record.availableEncodings, (juce::Array<juce::uint64> { 24, 24 }));

    juce::String forty;
    for (int i = 1; i <= 40; ++i)
        forty << i << " ";

    auto many = HVTest::Xelement ("<DEVICE_DANTE DANTE_AVAIL_ENC=\"" + forty.trimEnd() + "\"/>");
    XDanteDeviceID bounded;
    bounded.XloadDeviceIDXML (many.get());
    bounded.XloadDeviceIDXML (many.get());
    ASSERT_EQ (bounded.availableEncodings.size(), XDanteDeviceID::C_maxAvailableValues);
    EXPECT_EQ (bounded.availableEncodings[40], 1u) << "the second read starts after the first";
    EXPECT_EQ (bounded.availableEncodings.getLast(), 24u);
}

TEST (DanteDeviceIdentity, ValueListsSplitAtEverySeparator)
{
    const std::pair<const char*, juce::Array<juce::uint64>> cases[] =
    {
        { "48000  96000", { 48000, 0, 96000 } },
        { "48000 ", { 48000, 0 } },
        { "1\t2\n3&#13;4", { 1, 2, 3, 4 } },
        { "", {} },
        { "x 7y", { 0, 7 } },
    };

    for (const auto& c : cases)
    {
        auto element = HVTest::Xelement (juce::String ("<DEVICE_DANTE DANTE_AVAIL_ENC=\"") + c.first + "\"/>");
        XDanteDeviceID record;
        record.XloadDeviceIDXML (element.get());
        EXPECT_EQ (record.availableEncodings, c.second) << c.first;
    }
}

TEST (DanteDeviceIdentity, CountsFromAFileAreHeldToTheRecord)
{
    HVTest::XLogCapture log ("dantecounts");

    juce::String huge;

    for (int i = 0; i < 1000; ++i)
        huge << i << " ";

    auto element = HVTest::Xelement ("<DEVICE_DANTE DANTE_NUM_INTERFACE=\"1000000\" DANTE_NUM_IN=\"2147483647\""
                                     " DANTE_NUM_OUT=\"-5\" DANTE_MAC_ADDRESS_1=\"00:00:00:00:00:02\""
                                     " DANTE_DHCP_2=\"TRUE\" DANTE_AVAIL_SRATE=\"" + huge + "\"/>");
    XDanteDeviceID record;
    record.XloadDeviceIDXML (element.get());

    EXPECT_EQ (record.numInterfaces, 2);
    EXPECT_EQ (record.interfaceMAC[1][5], 2);
    EXPECT_EQ (record.numInputs, XDanteDeviceID::C_maxChannels);
    EXPECT_EQ (record.numOutputs, 0);
    EXPECT_EQ (record.availableSamplingRates.size(), XDanteDeviceID::C_maxAvailableValues);
    EXPECT_TRUE (log.XcontainsLine ("XDanteDeviceID::XloadDeviceIDXMLAttribute: Interface count 1000000 limited to 2"));

    // A count a service stored directly is held to the table as well.
    record.numInterfaces = 7;
    EXPECT_EQ (record.XgetNumInterfaces(), 2);
    const auto text = HVTest::XelementText (record);
    EXPECT_NE (text.find ("DANTE_NUM_INTERFACE=\"2\""), std::string::npos);
    EXPECT_EQ (text.find ("DANTE_MAC_ADDRESS_2"), std::string::npos);
}

TEST (DanteDeviceIdentity, MissingInterfaceCountLeavesTheInterfacesAlone)
{
    XDanteDeviceID record;
    xfill (record);
    auto element = HVTest::Xelement ("<DEVICE_DANTE DANTE_CLOCK_SLAVE_ONLY=\"true\" DANTE_MAC_ADDRESS_0=\"00:00:00:00:00:09\"/>");
    record.XloadDeviceIDXML (element.get());

    EXPECT_EQ (record.numInterfaces, 0);
    EXPECT_EQ (record.interfaceMAC[0][5], 1);
    EXPECT_EQ (record.interfaceIP[1][0], 11);
    EXPECT_FALSE (record.clockSlaveOnly);
    EXPECT_EQ (record.manufacturerID, 0u);
}

TEST (DanteDeviceIdentity, ComparisonAndCopyTables)
{
    XDanteDeviceID a;
    xfill (a);

    std::function<void (XDanteDeviceID&)> ignored[] =
    {
        [] (XDanteDeviceID& r) { r.manufacturerID = 1; },
        [] (XDanteDeviceID& r) { r.modelID = 1; },
        [] (XDanteDeviceID& r) { r.availableSamplingRates.clear(); r.availableEncodings.add (1); },
    };

    std::function<void (XDanteDeviceID&)> compared[] =
    {
        [] (XDanteDeviceID& r) { r.numInputs = 1; },
        [] (XDanteDeviceID& r) { r.numInterfaces = 1; },
        [] (XDanteDeviceID& r) { r.firmwareVersion = "FW"; },
        [] (XDanteDeviceID& r) { r.encoding = 1; },
        [] (XDanteDeviceID& r) { r.clockPreferredMaster = false; },
        [] (XDanteDeviceID& r) { r.interfaceDNS[1][0] = 9; },
        [] (XDanteDeviceID& r) { r.interfaceDHCP[0] = true; },
    };

    for (auto& change : ignored)
    {
        XDanteDeviceID b;
        xfill (b);
        change (b);
        EXPECT_TRUE (a.XisTheSameID (&b));
    }

    for (auto& change : compared)
    {
        XDanteDeviceID b;
        xfill (b);
        change (b);
        EXPECT_FALSE (a.XisTheSameID (&b));
    }

    XDeviceID base;
    EXPECT_FALSE (a.XisTheSameID (&base));

    XDanteDeviceID target;
    target.manufacturerID = 5;
    target.XcopyFromIDObject (&a, true);
    EXPECT_TRUE (target.XisTheSameID (&a));
    EXPECT_EQ (target.manufacturerID, 5u);
    EXPECT_EQ (target.modelID, 0u);
    EXPECT_EQ (target.availableSamplingRates, a.availableSamplingRates);

    // Only the interfaces in use are copied; the other slot keeps its values.
    XDanteDeviceID one;
    xfill (one);
    one.numInterfaces = 1;
    one.interfaceIP[0][0] = 99;
    XDanteDeviceID into;
    into.interfaceIP[1][0] = 42;
    into.XcopyFromIDObject (&one, false);
    EXPECT_EQ (into.interfaceIP[0][0], 99);
    EXPECT_EQ (into.interfaceIP[1][0], 42);
}
