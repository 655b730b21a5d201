#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "model/project/XProjectContainer.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"

using namespace HVTest;

namespace
{
    std::string xwrite (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXML (&stream, false, false, false));
        return XwrittenBytes (stream);
    }

    /** Loads an element the way a document load does: a new device of its type, then XloadXML. */
    std::unique_ptr<X3rdPartyDevice> xreload (const std::string& text)
    {
        auto element = XparseElement (text);
        EXPECT_NE (element, nullptr);
        std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (element->getIntAttribute ("DEF_ID")));
        EXPECT_TRUE (device->XloadXML (element.get()));
        return device;
    }

    bool xsetProperty (XComponent& component, QueltaPropertyID id, const juce::var& value)
    {
        auto copy = value;
        return component.XupdatePropertyAttributes (id, copy);
    }
}

using XDevicePersistence = XDeviceFixture;

TEST_F (XDevicePersistence, ANewThirdPartyDeviceIsWrittenUnderALoadableTagWithoutMapping)
{
    std::unique_ptr<X3rdPartyDevice> device (
        dynamic_cast<X3rdPartyDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 701005, nullptr, nullptr)));
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->width, 250);
    EXPECT_EQ (device->height, 120);
    EXPECT_EQ (device->guiObjectID, 400010);
    EXPECT_EQ (device->mappedDeviceID, 0);

    const auto text = xwrite (*device);
    EXPECT_EQ (text.rfind ("\n<GENERIC_DEVICE DEF_ID=\"701005\"", 0), 0u) << text;
    EXPECT_NE (text.find ("\n</GENERIC_DEVICE>"), std::string::npos);
    EXPECT_EQ (text.find ("MAPPED_"), std::string::npos);

    bool accepted = false;

    for (auto& tag : XProjectContainer::C_allowedChildElementNames)
        accepted = accepted || tag == X3rdPartyDevice::C_elementName;

    EXPECT_TRUE (accepted) << "the project must load what a 3rd-party device writes";

    XFailingOutputStream failing (0);
    EXPECT_FALSE (device->XupdateXML (&failing, false, false, false));
    EXPECT_EQ (failing.attempts, 1) << "nothing more is written after the opening tag failed";
}

TEST_F (XDevicePersistence, MappingAttributesRoundTripAndAreEscaped)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900002));
    device->mappedDeviceID = -123456789012LL;
    device->XsetControlDeviceID ("10.0.0.1\"&<");

    const auto text = xwrite (*device);
    EXPECT_NE (text.find (" MAPPED_DEVICE_ID=\"-123456789012\""), std::string::npos);
    EXPECT_NE (text.find (" MAPPED_CONTROL_IP=\"10.0.0.1&quot;&amp;&lt;\""), std::string::npos);

    auto reloaded = xreload (text);
    EXPECT_EQ (reloaded->mappedDeviceID, -123456789012LL) << "an unknown device leaves the ID for the next save";
    EXPECT_EQ (reloaded->mappedPhysicalDevice, nullptr);
    EXPECT_EQ (reloaded->controlIP, "10.0.0.1\"&<");
    EXPECT_FALSE (reloaded->modified);
    EXPECT_EQ (xwrite (*reloaded), text);
}

TEST_F (XDevicePersistence, AnElementWithoutControlAddressHasNoControlTarget)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900002));
    auto reloaded = xreload (xwrite (*device));
    EXPECT_EQ (reloaded->controlDeviceID, 0) << "no address entered, no control target";
    EXPECT_TRUE (reloaded->controlIP.isEmpty());

    auto garbage = xreload ("<GENERIC_DEVICE DEF_ID=\"900002\" MAPPED_CONTROL_IP=\"nonsense\" MAPPED_DEVICE_ID=\"abc\"/>");
    EXPECT_EQ (garbage->controlDeviceID, 0x0F00000000000000LL);
    EXPECT_EQ (garbage->mappedDeviceID, 0);
}

TEST_F (XDevicePersistence, AKnownDeviceIsMappedOnLoadAndOnlyWhenInitialised)
{
    auto* physical = XregisterPhysical (77);
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    device->mappedDeviceID = 77;
    const auto text = xwrite (*device);

    auto reloaded = xreload (text);
    EXPECT_EQ (reloaded->mappedPhysicalDevice, physical);
    EXPECT_FALSE (reloaded->modified) << "loading does not mark the device modified";

    X3rdPartyDevice constructedOnly;
    constructedOnly.objectID = (QueltaObjectID) 900001;
    auto element = XparseElement (text);
    constructedOnly.XloadXML (element.get());
    EXPECT_EQ (constructedOnly.mappedPhysicalDevice, nullptr);
}

TEST_F (XDevicePersistence, ManufacturerAndModelFollowTheDefinition)
{
    std::unique_ptr<X3rdPartyDevice> acme (XmakeDevice (900001));
    XPropertyDataList list;
    acme->XloadPropertyAttributes (list, true, true);
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDManufacturer)->value.toString(), "Acme");
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDModel)->value.toString(), "Acme Amplifier 2x2");
    EXPECT_TRUE (list.XgetPropertyData (QueltaPropertyIDModel)->readOnly);

    std::unique_ptr<X3rdPartyDevice> generic (XmakeDevice (701005));
    generic->overrideModel = "XK-9";
    XPropertyDataList genericList;
    generic->XloadPropertyAttributes (genericList, true, true);
    EXPECT_EQ (genericList.XgetPropertyData (QueltaPropertyIDManufacturer)->value.toString(), "Unknown");
    EXPECT_EQ (genericList.XgetPropertyData (QueltaPropertyIDModel)->value.toString(), "XK-9");
    EXPECT_FALSE (genericList.XgetPropertyData (QueltaPropertyIDModel)->readOnly);
}

TEST_F (XDevicePersistence, TheBillOfMaterialSummarisesTheFittedCards)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900003));
    device->XsetName ("Rack");
    ASSERT_TRUE (xsetProperty (*device, QueltaPropertyIDCardSlot1, "Mic In"));
    ASSERT_TRUE (xsetProperty (*device, (QueltaPropertyID) (QueltaPropertyIDCardSlot1 + 1), "Mic In"));
    ASSERT_TRUE (xsetProperty (*device, (QueltaPropertyID) (QueltaPropertyIDCardSlot1 + 3), "Line Out"));

    XBOMData row;
    juce::Array<XBOMData*> list;
    bool added = false;
    int item = 0, sub = 0;
    device->XfillBOMList (&row, true, added, list, true, item, sub);
    EXPECT_TRUE (added);
    EXPECT_EQ (row.deviceOptions, "2 x (Mic In), 1 x (Line Out), 1 x ()") << "no Dante card fitted";
    EXPECT_EQ (*row.manufacturer, "Acme");
    EXPECT_EQ (*row.model, "Acme Modular");

    HVTest::XLogCapture log ("bom");
    device->XfillBOMList (nullptr, true, added, list, true, item, sub);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziBaseDevice::XfillBOMList: null bomData"));
}

TEST_F (XDevicePersistence, TheDrawingShowsTheMappingOfConfigurationMappedDevices)
{
    const auto print = [] (X3rdPartyDevice& device)
    {
        juce::MemoryOutputStream stream;
        juce::Point<int> origin (0, 1000), extent;
        unsigned int handle = 1;
        EXPECT_TRUE (device.XprintDXFAttribute (&stream, &origin, &extent, handle, 0));
        return XwrittenBytes (stream);
    };

    std::unique_ptr<X3rdPartyDevice> amp (XmakeDevice (900001));
    const auto unmapped = print (*amp);
    EXPECT_NE (unmapped.find ("Mac : Not Mapped"), std::string::npos);
    EXPECT_NE (unmapped.find ("\n420\n" + std::to_string (0xB85252)), std::string::npos);

    XregisterPhysical (12);
    ASSERT_TRUE (amp->XmapPhysicalDevice (12));
    EXPECT_NE (print (*amp).find ("Mac : 10.0.0.12"), std::string::npos);

    std::unique_ptr<X3rdPartyDevice> plain (XmakeDevice (701005));
    EXPECT_EQ (print (*plain).find ("Mac :"), std::string::npos);
}
