// System components: their points from files and definitions, their element, properties, DXF
// picture and bill-of-material row; and the Dante source look-up of network audio inputs.
#include "../project/XProjectCompileTestSupport.h"
#include "../devices/XDeviceTestSupport.h"
#include "../core/connectivity/XConnectivityTestSupport.h"
#include "model/system/XSystemComponent.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDeviceDanteChannels.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"

using namespace HVTest;

namespace
{
    class SystemComponent : public XProjectCompileFixture
    {
    protected:
        XSystemComponent* xadd (int id, const juce::String& name)
        {
            auto component = XBaseObject::XcreateObjectOfClass<XSystemComponent> ((QueltaObjectID) id, project.get(), nullptr);
            EXPECT_NE (component, nullptr) << id;

            if (component == nullptr)
                return nullptr;

            component->XsetName (name);
            component->XreConstructIOPointsFromDefinition();
            auto* added = component.get();
            project->XaddChild (component.release());
            return added;
        }

        std::unique_ptr<XSystemComponent> xload (const juce::String& xml)
        {
            auto element = juce::parseXML (xml);
            EXPECT_NE (element, nullptr);
            auto component = XBaseObject::XcreateObjectOfClass<XSystemComponent> (
                (QueltaObjectID) XUtility::XparseInt (element->getStringAttribute ("DEF_ID")), project.get(), nullptr);
            EXPECT_NE (component, nullptr);

            if (component != nullptr)
                EXPECT_TRUE (component->XloadXML (element.get()));

            return component;
        }
    };

    /** A physical device that answers a Dante name. */
    class XNamedDantePhysical : public XRecordingPhysicalDevice
    {
    public:
        juce::String XgetDanteDeviceName() const override   { return "Stage-Box"; }
    };
}

TEST_F (SystemComponent, AnAmplifierElementLoadsItsTwoAndTwoPortsAndNothingElse)
{
    auto amplifier = xload (R"(<COMPONENT DEF_ID="70002" NAME="Amp" O_MANUFACTURER="Acme" NUM_IN="2">
        <SA_IN DEF_ID="280004" PT="4" NU="0"/>
        <SA_IN DEF_ID="280004" PT="4" NU="1"/>
        <SA_OUT DEF_ID="280004" PT="4" IO="1" NU="0"/>
        <SA_OUT DEF_ID="280004" PT="4" IO="1" NU="1"/>
        <LA_IN DEF_ID="280000" NU="2"/>
        <DD_IN DEF_ID="280013" PT="13" NU="3"/>
        <sa_in DEF_ID="280004" PT="4" NU="4"/>
      </COMPONENT>)");

    ASSERT_NE (amplifier, nullptr);
    EXPECT_EQ (amplifier->numInPoints, 2);
    EXPECT_EQ (amplifier->numOutPoints, 2);
    EXPECT_EQ (amplifier->overrideManufacturer, "Acme");

    const auto text = XwriteObject (*amplifier);
    EXPECT_EQ (text.rfind ("\n<COMPONENT DEF_ID=\"70002\"", 0), 0u) << text;
    EXPECT_EQ (text.substr (text.size() - 13), "\n</COMPONENT>");
    EXPECT_EQ (text.find ("LA_IN"), std::string::npos);
    EXPECT_EQ (text.find ("DD_IN"), std::string::npos);
    EXPECT_EQ (text.find ("sa_in"), std::string::npos);
}

TEST_F (SystemComponent, OnlyTheProjectAcceptsAPastedComponent)
{
    auto* speaker = xadd (70001, "Speaker");
    ASSERT_NE (speaker, nullptr);
    EXPECT_EQ (speaker->pasteTargets, XSizableComponent::C_pasteTargetProject);
    EXPECT_EQ (speaker->numInPoints, 1);
    EXPECT_EQ (speaker->XgetPictureName(), "Speaker_Symbol_png");
}

TEST_F (SystemComponent, ManufacturerAndModelAreEditableOnlyInTheEditingStateAndShowInTheBillOfMaterial)
{
    auto* speaker = xadd (70001, "Speaker");
    ASSERT_NE (speaker, nullptr);

    for (bool editing : { false, true })
    {
        XPropertyDataList list;
        ASSERT_TRUE (speaker->XloadPropertyAttributes (list, editing, false));
        ASSERT_NE (list.XgetPropertyData (QueltaPropertyIDManufacturer), nullptr);
        EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDManufacturer)->readOnly, ! editing);
        EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDModel)->readOnly, ! editing);
    }

    juce::var maker (juce::String ("Acme"));
    ASSERT_TRUE (speaker->XupdatePropertyAttributes (QueltaPropertyIDManufacturer, maker));
    speaker->modified = false;
    EXPECT_FALSE (speaker->XupdatePropertyAttributes (QueltaPropertyIDManufacturer, maker));
    EXPECT_FALSE (speaker->modified);

    auto row = std::make_unique<XBOMData>();
    juce::Array<XBOMData*> list;
    bool added = false;
    int item = 0, cable = 0;
    speaker->XfillBOMList (row.get(), true, added, list, true, item, cable);
    ASSERT_TRUE (list.contains (row.get()));
    row.release();
    EXPECT_EQ (*list[0]->manufacturer, "Acme");
    EXPECT_EQ (list[0]->model, &speaker->overrideModel);
    EXPECT_EQ (*list[0]->deviceName, "Speaker");

    for (auto* entry : list)
        delete entry;
}

TEST_F (SystemComponent, ThePictureHangsBelowTheNameBarFourUnitsNarrower)
{
    auto* speaker = xadd (70001, "Speaker");
    ASSERT_NE (speaker, nullptr);
    speaker->x = 100;
    speaker->y = 40;
    speaker->width = 120;
    speaker->height = 80;

    juce::MemoryOutputStream stream;
    unsigned int handle = 10;
    juce::Point<int> origin (0, 500), extent (120, 80);
    ASSERT_TRUE (speaker->XprintDXFAttribute (&stream, &origin, &extent, handle, 0));
    const auto text = XwrittenBytes (stream);

    // The 64-pixel symbol is not enlarged to 116: centred in it, hanging from (103, 441).
    const auto image = text.find ("\n0\nIMAGE\n");
    ASSERT_NE (image, std::string::npos) << text;
    EXPECT_NE (text.find ("\n10\n" + std::to_string (103 + (116 - 64) / 2) + ".0\n20\n" + std::to_string (441 - 64) + ".0\n", image),
               std::string::npos) << text.substr (image, 300);

    // The generic component has no picture: frame and name only.
    auto* generic = xadd (70000, "Box");
    ASSERT_NE (generic, nullptr);
    EXPECT_EQ (generic->numInPoints + generic->numOutPoints, 0);
    juce::MemoryOutputStream plain;
    ASSERT_TRUE (generic->XprintDXFAttribute (&plain, &origin, &extent, handle, 0));
    const auto genericText = XwrittenBytes (plain);
    EXPECT_EQ (genericText.find ("IMAGE"), std::string::npos);
    EXPECT_NE (genericText.find ("\n1\nBox"), std::string::npos) << genericText;
}

TEST_F (SystemComponent, NetworkAudioPortsAreNumberedPerSideAfterALoad)
{
    auto receiver = xload (R"(<COMPONENT DEF_ID="70014" NAME="Rx" NUM_IN="1">
        <NA_IN DEF_ID="280002" PT="2" DANTE_IDX="7"/>
      </COMPONENT>)");
    ASSERT_NE (receiver, nullptr);
    ASSERT_EQ (receiver->numInPoints, 1);
    EXPECT_EQ (dynamic_cast<XSystemNetworkAudioIO*> (receiver->inputPoints[0])->danteIndex, 0);
}

//==============================================================================
TEST_F (SystemComponent, ADanteInputLearnsTheSourceDeviceAndChannelOfItsCable)
{
    auto* physical = new XNamedDantePhysical();
    physical->dantePhysical = true;
    static XDeviceID identity;
    identity.deviceID = 4242;
    physical->proxyIdentity = &identity;
    physical->proxyOnline = true;
    XPhysicalDeviceManager::XgetInstance().XaddDevice (4242, physical);

    auto* source = dynamic_cast<XDanteDevice*> (XaddFactoryDevice (701002, "Source"));
    auto* sink = dynamic_cast<XDanteDevice*> (XaddFactoryDevice (701002, "Sink"));
    ASSERT_TRUE (source != nullptr && sink != nullptr);
    source->XdeviceDanteNumberIOChangedHandler (4, 4);
    sink->XdeviceDanteNumberIOChangedHandler (4, 4);

    auto outputs = XDeviceDanteChannels::XgetNetworkAudioPoints (source->outputPoints);
    auto inputs = XDeviceDanteChannels::XgetNetworkAudioPoints (sink->inputPoints);
    ASSERT_GE (outputs.size(), 4);
    ASSERT_GE (inputs.size(), 2);

    auto* fourth = outputs[3];
    fourth->label = "Lectern";
    fourth->baseLabel = "Tx 4";
    ASSERT_NE (fourth->XcreateNewOutputLink (source->componentID, fourth->number, sink->componentID, inputs[0]->number), nullptr);

    juce::String device, channel;

    // Unmapped source: no device name, but the label.
    inputs[0]->XgetConnectedDanteSourceInfo (device, channel);
    EXPECT_EQ (device, "");
    EXPECT_EQ (channel, "Lectern");

    ASSERT_TRUE (source->XmapPhysicalDevice (4242));
    inputs[0]->XgetConnectedDanteSourceInfo (device, channel);
    EXPECT_EQ (device, "Stage-Box");
    EXPECT_EQ (channel, "Lectern");

    fourth->label = {};
    inputs[0]->XgetConnectedDanteSourceInfo (device, channel);
    EXPECT_EQ (channel, "Tx 4");

    // An output, an input without cable: two empty texts.
    fourth->XgetConnectedDanteSourceInfo (device, channel);
    EXPECT_TRUE (device.isEmpty() && channel.isEmpty());
    inputs[1]->XgetConnectedDanteSourceInfo (device, channel);
    EXPECT_TRUE (device.isEmpty() && channel.isEmpty());

    // A Dante virtual transmitter is no device model: two empty texts.
    auto* transmitter = xadd (70013, "Tx");
    ASSERT_NE (transmitter, nullptr);
    ASSERT_GE (transmitter->numOutPoints, 1);
    auto* virtualOut = transmitter->outputPoints[0];
    ASSERT_NE (virtualOut->XcreateNewOutputLink (transmitter->componentID, 0, sink->componentID, inputs[1]->number), nullptr);
    inputs[1]->XgetConnectedDanteSourceInfo (device, channel);
    EXPECT_TRUE (device.isEmpty() && channel.isEmpty()) << device << "/" << channel;

    source->XunMapPhysicalDevice();
}
