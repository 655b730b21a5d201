#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "foundation/text/XLiteral.h"
#include "model/core/XPropertyDataList.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "model/panels/XControlPanelContainer.h"
#include "../controls/XControlTestSupport.h"

using namespace HVTest;

namespace
{
    class XDevoziControlDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701003" NAME="DEVOZI_CTL" MANUFACTURER="Devozi" MASTER_IO_CARD="CARD_3RD_MASTER"/>)");
        }

        std::unique_ptr<XDevoziControlDevice> xload (const std::string& text)
        {
            auto element = XparseElement (text);
            EXPECT_NE (element, nullptr);
            std::unique_ptr<XDevoziControlDevice> device (XmakeDevice<XDevoziControlDevice> (701003));
            EXPECT_TRUE (device->XloadXML (element.get()));
            return device;
        }
    };
}

TEST_F (XDevoziControlDeviceTest, NewDeviceWritesOnlyTheLaunchpadFlag)
{
    std::unique_ptr<XDevoziControlDevice> device (XmakeDevice<XDevoziControlDevice> (701003));
    EXPECT_EQ (device->accessTimeout, -1);
    EXPECT_TRUE (device->screenMenu);

    const auto text = XwriteElement (*device);
    const auto start = text.substr (0, text.find ('>') + 1);
    EXPECT_EQ (start, "\n<DEVOZI_CONTROL_DEVICE DEF_ID=\"701003\" WIDTH=\"200\" HEIGHT=\"300\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
                      " TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\" NAME=\"Name\" NUM_IN_IO=\"4\" NUM_OUT_IO=\"4\""
                      " CH_OFFSET_DONE=\"TRUE\" SCREEN_MENU=\"TRUE\">");
    EXPECT_NE (text.find ("\n</DEVOZI_CONTROL_DEVICE>"), std::string::npos);
}

TEST_F (XDevoziControlDeviceTest, AttributesLoadAsTheFileSaysAndRoundTrip)
{
    struct Case { const char* attributes; bool menu; int drivers; int devices; const char* secondHash; };
    const Case cases[] = {
        { "", false, 0, 0, "" },
        { " SCREEN_MENU=\"true\"", false, 0, 0, "" },
        { " SCREEN_MENU=\"TRUE\" INSTALLED_DRIVERS=\"4000001 4000001\t4500002\"", true, 3, 0, "" },
        { " DSP_DEVICES=\"12 -7\" DSP_HASH_0=\"ab12\"", false, 0, 2, "" },
        { " DSP_DEVICES=\"12 x\" DSP_HASH_1=\"a&quot;b\" INSTALLED_DRIVERS=\"junk\" ACCESS_TIMEOUT=\"junk\"", false, 1, 2, "a\"b" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto device = xload (std::string ("<DEVOZI_CONTROL_DEVICE DEF_ID=\"701003\" PASSWORD=\"p&amp;1\"") + c.attributes + "/>");
        EXPECT_EQ (device->screenMenu, c.menu);
        EXPECT_EQ (device->installedDrivers.size(), c.drivers);
        EXPECT_EQ (device->dspDevices.size(), c.devices);
        EXPECT_EQ (device->dspHashes.size(), c.devices);
        EXPECT_EQ (device->password, "p&1");

        if (c.devices == 2)
            EXPECT_EQ (device->dspHashes[1], c.secondHash);

        const auto first = XwriteElement (*device);

        if (c.devices == 2)
            EXPECT_NE (first.find (" DSP_HASH_1=\""), std::string::npos) << "every hash is written, empty ones too";

        EXPECT_EQ (XwriteElement (*xload (first)), first);
    }
}

TEST_F (XDevoziControlDeviceTest, PropertiesStoreAnyTimeoutAndMarkModified)
{
    std::unique_ptr<XDevoziControlDevice> device (XmakeDevice<XDevoziControlDevice> (701003));
    juce::var timeout (-30);
    EXPECT_TRUE (device->XupdatePropertyAttributes (QueltaPropertyIDMasterTimeout, timeout));
    EXPECT_TRUE (device->modified);
    EXPECT_NE (XwriteElement (*device).find (" ACCESS_TIMEOUT=\"-30\""), std::string::npos);

    XPropertyDataList list;
    EXPECT_TRUE (device->XloadPropertyAttributes (list, true, true));
    juce::var unknown (1);
    EXPECT_FALSE (device->XupdatePropertyAttributes ((QueltaPropertyID) 9999, unknown));
}

TEST_F (XDevoziControlDeviceTest, CompileReportsOnlyControlAndTactraPanelsAsTargets)
{
    XregisterPhysical (5);
    auto* panel = XregisterPanel<XRecordingPanel<XTactraPhysicalDevice>> (6);

    struct Case { juce::int64 id; bool target; QueltaResultStatus status; };
    const Case cases[] = { { 0, false, QueltaResultStatusWarning }, { 5, false, QueltaResultStatusWarning }, { 6, true, QueltaResultStatusOkay } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        std::unique_ptr<XDevoziControlDevice> device (XmakeDevice<XDevoziControlDevice> (701003));
        device->installedDrivers.add (4000001);

        if (c.id != 0)
            device->XmapPhysicalDevice (c.id);

        XDeviceIDMap a, b;
        XDeviceParameterMap p;
        XDSPTypeMap t;
        bool hasTarget = ! c.target, online = false;
        juce::String targetName, message;
        auto modified = (QueltaDSPNetlistModifiedType) 2;
        auto status = QueltaResultStatusOkay;

        EXPECT_TRUE (device->XcompileDevice (a, b, p, t, hasTarget, targetName, online, modified, message, status));
        EXPECT_EQ (hasTarget, c.target);
        EXPECT_EQ (online, c.target && panel->proxyOnline);
        EXPECT_EQ (status, c.status);
        EXPECT_EQ ((int) modified, 0);
        EXPECT_TRUE (device->installedDrivers.isEmpty()) << "the drivers come from the controls at every compile";
    }
}

TEST_F (XDevoziControlDeviceTest, PushHandsCommand19ToThePanelAndLeavesNoFiles)
{
    XLogCapture log;
    auto* control = XregisterPanel<XRecordingPanel<XDevoziControlPhysicalDevice>> (-41);
    auto* tactra = XregisterPanel<XRecordingPanel<XTactraPhysicalDevice>> (42);
    const auto folder = XSystemSetting::XgetApplicationDataFolder();

    std::unique_ptr<XDevoziControlDevice> device (XmakeDevice<XDevoziControlDevice> (701003));
    device->name = "Lobby";
    device->password = "secret-1";
    device->installedDrivers = { 4000002, 4000001, 4000002 };
    juce::Array<XPhysicalDevice*> watch;
    juce::String message;

    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
    EXPECT_EQ (message, XLiteral::XgetText (12) + "Lobby" + XLiteral::XgetText (15) + "\n");

    ASSERT_TRUE (device->XmapPhysicalDevice (-41));
    message.clear();
    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
    EXPECT_EQ (control->command, 19);
    EXPECT_EQ (control->mode, 0);
    EXPECT_EQ (control->arguments.size(), 2);
    EXPECT_EQ (control->arguments[1].toString(), "Lobby");
    EXPECT_EQ (control->status, 3);
    EXPECT_EQ (watch, juce::Array<XPhysicalDevice*> { control });
    EXPECT_TRUE (control->uploaded.contains ("<DEVOZI_CONTROL_DEVICE DEF_ID=\"701003\"")) << control->uploaded;
    EXPECT_TRUE (control->uploaded.contains ("XML_TYPE=\"3\""));

    ASSERT_TRUE (device->XmapPhysicalDevice (42));
    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
    EXPECT_EQ (tactra->arguments.size(), 3);
    EXPECT_EQ (tactra->arguments[1].toString(), "4000002 4000001");

    tactra->accept = false;
    message.clear();
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
    EXPECT_EQ (message, XLiteral::XgetText (75) + "Lobby\n");

    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*temp_*").size(), 0) << "no work or device file stays";
    EXPECT_FALSE (log.XgetText().contains ("secret-1")) << "passwords are never logged";
}

TEST_F (XDevoziControlDeviceTest, AControlBoundBeforeItsDeviceWasMappedIsRetargetedByTheCompile)
{
    auto* control = XregisterPanel<XRecordingPanel<XDevoziControlPhysicalDevice>> (-43);
    std::unique_ptr<XDevoziControlDevice> device (XmakeDevice<XDevoziControlDevice> (701003));
    auto* page = dynamic_cast<XControlPanelContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130020, device.get(), nullptr));
    ASSERT_NE (page, nullptr);
    device->XaddChild (page);

    // Bound while project device 4 had no physical device.
    auto dial = XmakeControl();
    auto* parameter = XmakeOwnParameter ("Gains", 1, 0);
    parameter->XsetDeviceProjectPermID (4);
    ASSERT_TRUE (dial->XaddDSPParameter (parameter));
    page->XaddChild (dial.release());

    XDeviceIDMap ids, dspIDs;
    XDeviceParameterMap parameters;
    XDSPTypeMap types;
    ids.set (4, 0x1A2B3C);
    bool hasTarget = false, online = false;
    juce::String targetName, message;
    auto modified = (QueltaDSPNetlistModifiedType) 0;
    auto status = QueltaResultStatusOkay;
    ASSERT_TRUE (device->XmapPhysicalDevice (-43));
    ASSERT_TRUE (device->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status));
    EXPECT_EQ (parameter->XgetDevicePhysicalID(), (juce::uint64) 0x1A2B3C);

    // The uploaded configuration carries the device as it is mapped now.
    juce::Array<XPhysicalDevice*> watch;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
    EXPECT_TRUE (control->uploaded.contains ("DEVICE_PHYSICAL_ID=\"" + juce::String ((juce::uint64) 0x1A2B3C) + "\"")) << control->uploaded;
}
