#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "model/core/QueltaPropertyID.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/project/XProjectContainer.h"

using namespace HVTest;

namespace
{
    class XMarvessaDSPDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701500" NAME="MARVESSA" MANUFACTURER="Devozi" CONF_MAP="TRUE" PHYSICAL_MODEL="MV-1"/>)");
        }

        std::unique_ptr<XMarvessaDSPDevice> xload (const std::string& text)
        {
            auto element = XparseElement (text);
            EXPECT_NE (element, nullptr);
            std::unique_ptr<XMarvessaDSPDevice> device (XmakeDevice<XMarvessaDSPDevice> (701500));
            EXPECT_TRUE (device->XloadXML (element.get()));
            return device;
        }
    };
}

TEST_F (XMarvessaDSPDeviceTest, MappingAttributesLoadWithoutMarkingTheDeviceModified)
{
    struct Case { const char* attributes; juce::int64 id; const char* ip; };
    const Case cases[] = {
        { "", 0, "" },
        { " MAPPED_DEVICE_ID=\"0\"", 0, "" },
        { " MAPPED_DEVICE_ID=\"junk\" MAPPED_CONTROL_IP=\"10.77.0.4\"", 0, "10.77.0.4" },
        { " MAPPED_DEVICE_ID=\"-5\"", -5, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto device = xload (std::string ("<MARVESSA_DSP_DEVICE DEF_ID=\"701500\"") + c.attributes + "/>");
        EXPECT_EQ (device->mappedDeviceID, c.id);
        EXPECT_EQ (device->mappedPhysicalDevice, nullptr);
        EXPECT_EQ (device->controlIP, c.ip);
        EXPECT_EQ (device->controlDeviceID, 0) << "the control device ID comes only from setting the address";
        EXPECT_FALSE (device->modified);
    }
}

TEST_F (XMarvessaDSPDeviceTest, ElementRoundTripsWithTheAddressEscaped)
{
    std::unique_ptr<XMarvessaDSPDevice> device (XmakeDevice<XMarvessaDSPDevice> (701500));
    EXPECT_EQ (XwriteElement (*device).find ("MAPPED_"), std::string::npos);

    device->mappedDeviceID = 77;
    device->XsetControlDeviceID ("10.77.0.4\"><x");
    const auto text = XwriteElement (*device);
    EXPECT_EQ (text.rfind ("\n<MARVESSA_DSP_DEVICE DEF_ID=\"701500\"", 0), 0u) << text;
    EXPECT_NE (text.find (" MAPPED_DEVICE_ID=\"77\" MAPPED_CONTROL_IP=\"10.77.0.4&quot;&gt;&lt;x\""), std::string::npos) << text;

    auto reopened = xload (text);
    EXPECT_EQ (reopened->controlIP, "10.77.0.4\"><x");
    EXPECT_EQ (XwriteElement (*reopened), text);
}

TEST_F (XMarvessaDSPDeviceTest, MappingMarksModifiedAndDefinitionAnswersQueries)
{
    XregisterPhysical (31);
    std::unique_ptr<XMarvessaDSPDevice> device (XmakeDevice<XMarvessaDSPDevice> (701500));
    EXPECT_TRUE (device->XisSupportConfigMapping());
    EXPECT_EQ (device->XgetDevicePhysicalModelName(), "MV-1");
    EXPECT_EQ (device->width, 200);
    EXPECT_EQ (device->height, 300);

    EXPECT_FALSE (device->XmapPhysicalDevice (99));
    EXPECT_FALSE (device->modified);
    EXPECT_TRUE (device->XmapPhysicalDevice (31));
    EXPECT_TRUE (device->modified);
    device->modified = false;
    EXPECT_TRUE (device->XunMapPhysicalDevice());
    EXPECT_TRUE (device->modified);
    EXPECT_EQ (device->mappedPhysicalDevice, nullptr);

    XDSPCompilableComponent* hardware = reinterpret_cast<XDSPCompilableComponent*> (1);
    XDSPCompilableComponent* system = hardware;
    XDSPCompilableComponent* cpu = hardware;
    device->XgetSystemModules (hardware, system, cpu);
    EXPECT_EQ (hardware, nullptr);
    EXPECT_EQ (system, nullptr);
    EXPECT_EQ (cpu, nullptr);
}

TEST_F (XMarvessaDSPDeviceTest, CloningIntoAnotherKindOfDeviceLogsBothLines)
{
    XLogCapture log;
    std::unique_ptr<XMarvessaDSPDevice> device (XmakeDevice<XMarvessaDSPDevice> (701500));
    std::unique_ptr<X3rdPartyDevice> other (XmakeDevice (701005));
    device->XobjectClone (other.get(), false);
    EXPECT_TRUE (log.XcontainsLine ("XMarvessaBasedDevice::XobjectClone: Invalid object type!"));
    EXPECT_TRUE (log.XcontainsLine ("XMarvessaDSPDevice::XobjectClone: Invalid object type!"));
}

//==============================================================================
// Placed from the catalogue the program ships

TEST (XMarvessaDSPDeviceFromCatalogue, APlacedProcessorHoldsItsSchematicDocumentAndKeepsIt)
{
    XregisterModelClasses();
    XDefinitionLibraryManager::XcleanupLibraries();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
    auto project = XBaseObject::XcreateObjectOfClass<XProjectContainer> ((QueltaObjectID) 130001, nullptr, nullptr);
    ASSERT_NE (project, nullptr);

    for (int id : { 701500, 701501 })
    {
        SCOPED_TRACE (id);
        XLogCapture log;
        auto device = XBaseObject::XcreateObjectOfClass<XMarvessaDSPDevice> ((QueltaObjectID) id, project.get(), nullptr);
        ASSERT_NE (device, nullptr);
        EXPECT_TRUE (device->XcreateDefaultChild());
        ASSERT_EQ (device->XgetChildren().size(), 1);
        EXPECT_NE (dynamic_cast<XSchematicContainer*> (device->XgetChildren()[0]), nullptr);
        EXPECT_FALSE (log.XcontainsLine ("Error creating child schematic")) << log.XgetText();

        const auto text = XwriteElement (*device);
        auto element = XparseElement (text);
        ASSERT_NE (element, nullptr);
        auto reopened = XBaseObject::XcreateObjectOfClass<XMarvessaDSPDevice> ((QueltaObjectID) id, project.get(), nullptr);
        ASSERT_TRUE (reopened->XloadXML (element.get()));
        ASSERT_EQ (reopened->XgetChildren().size(), 1);
        EXPECT_NE (dynamic_cast<XSchematicContainer*> (reopened->XgetChildren()[0]), nullptr);
        EXPECT_EQ (XwriteElement (*reopened), text);
    }

    project.reset();
    XDefinitionLibraryManager::XcleanupLibraries();
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
}
