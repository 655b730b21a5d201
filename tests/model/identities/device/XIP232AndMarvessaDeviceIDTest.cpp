#include "DeviceIDTestSupport.h"

#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/device/XMarvessaDeviceID.h"

TEST (ZU232DeviceIdentity, NewRecordDefaults)
{
    XIP232DeviceID record;
    EXPECT_EQ (record.name, "ZU-232");
    EXPECT_EQ (record.modelName, "ZU-232");
    EXPECT_FALSE (record.dhcp);
    EXPECT_EQ (record.mode, 2);
    EXPECT_EQ (record.baudRate, 115200u);
    EXPECT_EQ (record.lineParameters, 3);
    EXPECT_EQ (record.zu232Version, 0);
    EXPECT_EQ (record.getReferenceCount(), 0);
    EXPECT_EQ (XIP232DeviceID::C_defaultManufacture, "Quelta");
    EXPECT_EQ (XIP232DeviceID::C_defaultIPAddressString, "0.0.0.0");
}

TEST (ZU232DeviceIdentity, ValuesKeepTheLowBitsOfTheirWidth)
{
    auto element = HVTest::Xelement ("<DEVICE_ZU232 TARGET_PORT=\"-15536\" DEVICE_PORT=\"50000\" ZU232_VER=\"274\""
                                     " TARGET_IP=\"10.0.0.256\" BAUDRATE=\"9600\" ZU232_ID=\"65537\"/>");
    XIP232DeviceID record;
    record.versionText = "1.2";
    record.XloadDeviceIDXML (element.get());

    EXPECT_EQ (record.targetPort, 50000);
    EXPECT_EQ (record.devicePort, 50000);
    EXPECT_EQ (record.zu232Version, 274 & 0xFF);
    EXPECT_EQ (record.targetIPText, "0.0.0.0");
    EXPECT_EQ (record.identifier, 1);
    EXPECT_EQ (record.mode, 0) << "a missing attribute reads as 0";
    EXPECT_EQ (record.XgetDeviceVersion(), "1.2") << "the version text is not in the file";

    XIP232DeviceID back;
    HVTest::XroundTrip (record, back);
    EXPECT_TRUE (back.XisTheSameID (&record));
    EXPECT_EQ (back.XgetDeviceVersion(), juce::String());
}

TEST (ZU232DeviceIdentity, ComparisonCopyAndSharing)
{
    XIP232DeviceID a, b;
    a.targetIP[0] = 192;
    b.targetIP[0] = 192;
    b.versionText = "other";
    b.targetIPText = "other";
    EXPECT_TRUE (a.XisTheSameID (&b));

    b.baudRate = 9600;
    EXPECT_FALSE (a.XisTheSameID (&b));

    XDanteDeviceID dante;
    XDeviceID base;
    EXPECT_FALSE (a.XisTheSameID (&dante));
    EXPECT_FALSE (a.XisTheSameID (&base));

    // A record held three times keeps its count through a copy.
    XIP232DeviceID::Ptr shared = new XIP232DeviceID();
    XIP232DeviceID::Ptr second = shared, third = shared;
    shared->XcopyFromIDObject (&b, false);
    EXPECT_EQ (shared->getReferenceCount(), 3);
    EXPECT_EQ (shared->baudRate, 9600u);
    EXPECT_EQ (shared->versionText, "other");

    // A record held only by a var goes with it.
    {
        juce::var holder (new XIP232DeviceID());
        EXPECT_EQ (dynamic_cast<XIP232DeviceID*> (holder.getObject())->getReferenceCount(), 1);
    }
}

//==============================================================================
TEST (MarvessaDeviceIdentity, InterfacesRoundTripAndStayOutOfComparisonAndCopy)
{
    XMarvessaDeviceID source;
    source.danteInterfaces[1].mac[0] = 0xAB;
    source.danteInterfaces[1].gateway[3] = 1;
    source.danteInterfaces[0].dhcp = 0;

    const auto text = HVTest::XelementText (source);
    EXPECT_NE (text.find ("DANTE_MAC_2=\"AB-00-00-00-00-00\" DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.1\""),
               std::string::npos);

    XMarvessaDeviceID back;
    HVTest::XroundTrip (source, back);
    EXPECT_EQ (back.danteInterfaces[1].mac[0], 0xAB);
    EXPECT_EQ (back.danteInterfaces[0].dhcp, 0);
    EXPECT_EQ (back.danteInterfaces[1].dhcp, 1);

    XMarvessaDeviceID other;
    EXPECT_TRUE (other.XisTheSameID (&source)) << "interfaces take no part";
    other.XcopyFromIDObject (&source, false);
    EXPECT_EQ (other.danteInterfaces[1].mac[0], 0);

    auto element = HVTest::Xelement ("<DEVICE_MARVESSA DANTE_MAC_2=\"00:1a:2b:3c:4d:5e\"/>");
    XMarvessaDeviceID read;
    read.XloadDeviceIDXML (element.get());
    EXPECT_EQ (read.danteInterfaces[1].dhcp, 0);
    EXPECT_NE (HVTest::XelementText (read).find ("DANTE_MAC_2=\"00-1A-2B-3C-4D-5E\""), std::string::npos);
}
