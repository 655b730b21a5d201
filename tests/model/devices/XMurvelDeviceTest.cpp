#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "../support/XScriptedMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/controls/wall/XControlMurvelControlComponent.h"
#include "model/devices/XKPLOrlinaDevice.h"
#include "model/devices/XMurvelDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"
#include "model/panels/MurvelPanelContainer.h"
#include "../controls/XControlTestSupport.h"

using namespace HVTest;

namespace
{
    using XRecordingWallPanel = XRecordingPanel<XKPLOrlinaPhysicalDevice>;

    class XMurvelDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701021" NAME="MURVEL" MANUFACTURER="Devozi" MASTER_IO_CARD="CARD_3RD_MASTER"/>)");
        }
    };
}

TEST_F (XMurvelDeviceTest, PasswordsAreEmptyOrFourDigits)
{
    XScriptedMessageBox box;
    std::unique_ptr<XMurvelDevice> device (XmakeDevice<XMurvelDevice> (701021));

    struct Case { const char* text; bool accepted; };
    const Case cases[] = { { "1234", true }, { "123", false }, { "12345", false }, { "12a4", false }, { "12 4", false }, { "", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto before = device->password;
        const auto shown = box.shown.size();
        juce::var value (c.text);
        EXPECT_EQ (device->XupdatePropertyAttributes (QueltaPropertyIDPanelSettingsPassword, value), c.accepted);
        EXPECT_EQ (device->password, c.accepted ? juce::String (c.text) : before);
        EXPECT_EQ (box.shown.size() > shown, ! c.accepted);

        if (! c.accepted)
        {
            EXPECT_EQ (box.shown.back().message, XLiteral::XgetText (424));
            EXPECT_EQ (box.shown.back().icon, juce::MessageBoxIconType::WarningIcon);
            EXPECT_EQ (box.shown.back().title, XLabelText::XgetText (XMessageBox::C_warningTitleLabel));
        }
    }
}

TEST_F (XMurvelDeviceTest, ElementRoundTripsWithLogoAndDrivers)
{
    std::unique_ptr<XMurvelDevice> device (XmakeDevice<XMurvelDevice> (701021));
    EXPECT_EQ (XwriteElement (*device).find ("PASSWORD"), std::string::npos);
    EXPECT_EQ (device->containerHeight, 800);

    device->password = "1234";
    device->logoName = "logo<1>.png";
    device->logoData = juce::MemoryBlock ("abc", 3);
    device->installedDrivers = { 4000001, 4000001 };

    const auto text = XwriteElement (*device);
    const auto start = text.substr (0, text.find ('>') + 1);
    EXPECT_EQ (start, "\n<MURVEL_DEVICE DEF_ID=\"701021\" WIDTH=\"200\" HEIGHT=\"300\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
                      " TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"200\" CONTAINER_HEIGHT=\"800\" NAME=\"Name\" NUM_IN_IO=\"4\" NUM_OUT_IO=\"4\""
                      " CH_OFFSET_DONE=\"TRUE\" PASSWORD=\"1234\" LOGO=\"logo&lt;1&gt;.png\" LOGO_DATA=\"3.gI1X\""
                      " INSTALLED_DRIVERS=\"4000001 4000001\">");

    auto element = XparseElement (text);
    std::unique_ptr<XKPLOrlinaDevice> reopened (XmakeDevice<XKPLOrlinaDevice> (701021));
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (reopened->logoData, juce::MemoryBlock ("abc", 3));
    EXPECT_EQ (XwriteElement (*reopened), text) << "a KPL Orlina device saves as a Murvel device";

    element->setAttribute ("LOGO_DATA", "junk-without-point");
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (reopened->logoData, juce::MemoryBlock ("abc", 3)) << "a damaged logo leaves the logo as it was";
}

TEST_F (XMurvelDeviceTest, PushUploadsThroughCommand19WithTheDriverList)
{
    XLogCapture log;
    auto* panel = new XRecordingWallPanel();
    XPhysicalDeviceManager::XgetInstance().XaddDevice (9, panel);

    std::unique_ptr<XMurvelDevice> device (XmakeDevice<XMurvelDevice> (701021));
    device->name = "Wall";
    device->controlPassword = "9876";
    device->installedDrivers = { 4000003, 4000001, 4000003 };
    juce::Array<XPhysicalDevice*> watch;
    juce::String message;

    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
    EXPECT_EQ (message, XLiteral::XgetText (12) + "Wall" + XLiteral::XgetText (15) + "\n");

    ASSERT_TRUE (device->XmapPhysicalDevice (9));
    message.clear();
    EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
    EXPECT_EQ (panel->command, 19);
    EXPECT_EQ (panel->mode, 0);
    ASSERT_EQ (panel->arguments.size(), 3);
    EXPECT_EQ (panel->arguments[1].toString(), "4000003 4000001");
    EXPECT_EQ (panel->arguments[2].toString(), "Wall");
    EXPECT_EQ (panel->status, 3);

    panel->accept = false;
    message.clear();
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
    EXPECT_EQ (message, XLiteral::XgetText (67) + "Wall\n");

    EXPECT_EQ (XSystemSetting::XgetApplicationDataFolder().findChildFiles (juce::File::findFiles, false, "*temp_*").size(), 0);
    EXPECT_FALSE (log.XgetText().contains ("9876"));
}

TEST_F (XMurvelDeviceTest, ATakenUploadMarksThePanelAndItsReadyProxyNotLoadedUntilTheUploadEnds)
{
    // An online wall panel's proxy reports ready; the going-online step must not count it ready
    // again before the upload it was just handed has ended.
    auto* identity = new XDeviceID();
    identity->name = "Wall Panel";
    XBaseProxy::Ptr proxy (new XDeviceProxy (identity));
    auto* deviceProxy = dynamic_cast<XDeviceProxy*> (proxy.get());
    deviceProxy->XsetReadyStatus (1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    XReadyCounter counter;
    proxy->addActionListener (&counter);

    struct XReleaseFirst
    {
        ~XReleaseFirst()
        {
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            proxy.removeActionListener (&listener);
        }

        XBaseProxy& proxy;
        XReadyCounter& listener;
    } releaseFirst { *proxy, counter };

    auto* panel = new XRecordingWallPanel (deviceProxy);
    panel->status = 1;
    XPhysicalDeviceManager::XgetInstance().XaddDevice (12, panel);
    std::unique_ptr<XMurvelDevice> device (XmakeDevice<XKPLOrlinaDevice> (701021));
    ASSERT_TRUE (device->XmapPhysicalDevice (12));

    panel->accept = false;
    juce::Array<XPhysicalDevice*> watch;
    juce::String message;
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (deviceProxy->XgetReadyStatus(), 1) << "a refused upload leaves the proxy as it was";
    EXPECT_EQ (panel->status, 1);
    EXPECT_EQ (watch, juce::Array<XPhysicalDevice*> { panel }) << "the watch follows the device also when the upload is refused";

    panel->accept = true;
    watch.clear();
    counter.count = 0;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (panel->status, 3);
    EXPECT_EQ (deviceProxy->XgetReadyStatus(), 3);
    EXPECT_EQ (counter.count, 1) << "the proxy announces the change once";
    EXPECT_EQ (watch, juce::Array<XPhysicalDevice*> { panel });
}

TEST_F (XMurvelDeviceTest, TheDefaultPanelComesFromTheTemplateTheModelNames)
{
    struct Case { int id; const char* child; const char* firstLabel; };
    const Case cases[] { { 901021, "MURVEL_Panel_xml", "Item 1" }, { 901026, "MURVEL_Panel_xml", "Item 1" } };

    for (const auto& c : cases)
    {
        XaddDeviceTestDefinition<XDevoziDeviceDefinition> (juce::String ("<DEFINITION ID=\"") + juce::String (c.id)
                                                           + "\" NAME=\"WALL\" MANUFACTURER=\"Devozi\" MASTER_IO_CARD=\"CARD_3RD_MASTER\" CHILD=\""
                                                           + c.child + "\"/>");
        std::unique_ptr<XMurvelDevice> device (XmakeDevice<XKPLOrlinaDevice> (c.id));
        ASSERT_TRUE (device->XcreateDefaultChild()) << c.child;
        ASSERT_EQ (device->XgetChildren().size(), 1);

        auto* panel = dynamic_cast<XBaseContainer*> (device->XgetChildren()[0]);
        ASSERT_NE (panel, nullptr);
        ASSERT_EQ (panel->XgetChildren().size(), 32) << c.child;

        // 32 fixed entries, numbered from 0 as the panel counts them, 190 x 45 and 55 apart,
        // labelled from "Item 1", inside the page.
        for (int key = 0; key < 32; ++key)
        {
            auto* entry = dynamic_cast<XControlMurvelControlComponent*> (panel->XgetChildren()[key]);
            ASSERT_NE (entry, nullptr) << key;
            EXPECT_EQ ((int) entry->controllerID, key);
            EXPECT_TRUE (entry->nonEditable) << key;
            EXPECT_EQ (entry->x, 10);
            EXPECT_EQ (entry->y, 10 + 55 * key);
            EXPECT_EQ (entry->width, 190);
            EXPECT_EQ (entry->height, 45);
            EXPECT_EQ (entry->murvelLabel, "Item " + juce::String (key + 1));
            EXPECT_LE (entry->y + entry->height, panel->containerHeight);
        }

        EXPECT_EQ (dynamic_cast<XControlMurvelControlComponent*> (panel->XgetChildren()[0])->murvelLabel, c.firstLabel);
    }
}

TEST_F (XMurvelDeviceTest, AModelWithoutATemplateGetsNoPanelAndSaysSo)
{
    XLogCapture log ("murvel-template");
    XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
        R"(<DEFINITION ID="901099" NAME="WALL" MANUFACTURER="Devozi" MASTER_IO_CARD="CARD_3RD_MASTER" CHILD="No_Such_Panel_xml"/>)");
    std::unique_ptr<XMurvelDevice> device (XmakeDevice<XMurvelDevice> (901099));
    EXPECT_FALSE (device->XcreateDefaultChild());
    EXPECT_TRUE (device->XgetChildren().isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XMurvelDevice::XcreateDefaultChild: Error creating child Murvel panel"));
}

TEST_F (XMurvelDeviceTest, AControlBoundBeforeItsDeviceWasMappedIsRetargetedByTheCompile)
{
    auto* panel = new XRecordingWallPanel();
    XPhysicalDeviceManager::XgetInstance().XaddDevice (11, panel);

    for (int kind = 0; kind < 2; ++kind)
    {
        SCOPED_TRACE (kind == 0 ? "Murvel" : "KPL Orlina");
        std::unique_ptr<XMurvelDevice> device (kind == 0 ? XmakeDevice<XMurvelDevice> (701021) : XmakeDevice<XKPLOrlinaDevice> (701021));
        auto* page = new MurvelPanelContainer();
        page->XobjectInitialize();
        device->XaddChild (page);

        auto dial = XmakeControl();
        auto* parameter = XmakeOwnParameter ("Gains", 1, 0);
        parameter->XsetDeviceProjectPermID (4);
        ASSERT_TRUE (dial->XaddDSPParameter (parameter));
        page->XaddChild (dial.release());

        XDeviceIDMap ids, dspIDs;
        XDeviceParameterMap parameters;
        XDSPTypeMap types;
        ids.set (4, 0x1A2B3D + kind);
        bool hasTarget = false, online = false;
        juce::String targetName, message;
        auto modified = (QueltaDSPNetlistModifiedType) 0;
        auto status = QueltaResultStatusOkay;
        ASSERT_TRUE (device->XmapPhysicalDevice (11));
        ASSERT_TRUE (device->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status));
        EXPECT_EQ (parameter->XgetDevicePhysicalID(), (juce::uint64) (0x1A2B3D + kind));

        juce::Array<XPhysicalDevice*> watch;
        ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
        EXPECT_TRUE (panel->uploaded.contains ("DEVICE_PHYSICAL_ID=\"" + juce::String ((juce::uint64) (0x1A2B3D + kind)) + "\""));
    }
}
