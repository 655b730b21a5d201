#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "../support/XScriptedMessageBox.h"
#include "foundation/text/XLiteral.h"
#include "model/devices/XMurvelDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"

#include "model/controls/wall/XControlMurvelControlComponent.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/panels/MurvelPanelContainer.h"
#include "model/project/XProjectContainer.h"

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
            EXPECT_EQ (box.shown.back().message, XLiteral::XgetText (424));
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

//==============================================================================
// The default page, from the catalogue the program ships

namespace
{
    class XWallPanelFromCatalogue : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            project = XBaseObject::XcreateObjectOfClass<XProjectContainer> ((QueltaObjectID) 130001, nullptr, nullptr);
            ASSERT_NE (project, nullptr);
        }

        void TearDown() override
        {
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
        }

        /** A device of that model as the palette places it: made by the factory, then given its documents. */
        std::unique_ptr<XMurvelDevice> xplace (int definitionID)
        {
            auto device = XBaseObject::XcreateObjectOfClass<XMurvelDevice> ((QueltaObjectID) definitionID, project.get(), nullptr);

            if (device != nullptr)
                EXPECT_TRUE (device->XcreateDefaultChild());

            return device;
        }

        std::unique_ptr<XProjectContainer> project;
    };

    /** The page entries in child order, with what the panel shows of each. */
    std::vector<std::string> xdescribeEntries (XBaseContainer& device)
    {
        std::vector<std::string> result;

        if (device.XgetChildren().size() != 1)
            return { "children: " + std::to_string (device.XgetChildren().size()) };

        auto* page = dynamic_cast<MurvelPanelContainer*> (device.XgetChildren()[0]);

        if (page == nullptr)
            return { "the child is no wall-panel page" };

        for (auto* child : page->XgetChildren())
        {
            auto* entry = dynamic_cast<XControlMurvelControlComponent*> (child);
            result.push_back (entry == nullptr ? std::string ("not an entry")
                                               : (juce::String ((int) entry->controllerID) + " " + entry->murvelLabel + " "
                                                  + juce::String (entry->x) + "," + juce::String (entry->y) + " "
                                                  + juce::String (entry->width) + "x" + juce::String (entry->height)
                                                  + (entry->nonEditable ? " fixed" : " editable")).toStdString());
        }

        return result;
    }
}

TEST_F (XWallPanelFromCatalogue, ANewWallPanelHasItsPageOfThirtyTwoFixedEntries)
{
    std::vector<std::string> expected;

    for (int i = 0; i < 32; ++i)
        expected.push_back (std::to_string (i) + " Item " + std::to_string (i + 1) + " 10," + std::to_string (10 + 55 * i)
                            + " 190x45 fixed");

    for (int id : { 701021, 701026 })
    {
        SCOPED_TRACE (id);
        XLogCapture log;
        auto device = xplace (id);
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (dynamic_cast<XKPLOrlinaDevice*> (device.get()) != nullptr, id == 701026);
        EXPECT_EQ (xdescribeEntries (*device), expected);
        EXPECT_FALSE (log.XcontainsLine ("Error creating child Murvel panel"));

        // The page is one the editor can hold: every entry lies on it.
        auto* page = dynamic_cast<XBaseContainer*> (device->XgetChildren()[0]);
        ASSERT_NE (page, nullptr);
        EXPECT_GE (page->containerWidth, 200);
        EXPECT_GE (page->containerHeight, 10 + 55 * 31 + 45);
    }
}

TEST_F (XWallPanelFromCatalogue, ThePageSurvivesTheProjectElementOfEitherModel)
{
    for (int id : { 701021, 701026 })
    {
        SCOPED_TRACE (id);
        auto device = xplace (id);
        ASSERT_NE (device, nullptr);
        auto* entry = dynamic_cast<XControlMurvelControlComponent*> (
            dynamic_cast<XBaseContainer*> (device->XgetChildren()[0])->XgetChildren()[3]);
        ASSERT_NE (entry, nullptr);
        entry->murvelLabel = "Lights";
        entry->actionType = 1;

        const auto text = XwriteElement (*device);
        auto element = XparseElement (text);
        ASSERT_NE (element, nullptr);

        auto reopened = XBaseObject::XcreateObjectOfClass<XMurvelDevice> ((QueltaObjectID) id, project.get(), nullptr);
        ASSERT_NE (reopened, nullptr);
        ASSERT_TRUE (reopened->XloadXML (element.get()));
        EXPECT_EQ (xdescribeEntries (*reopened), xdescribeEntries (*device));
        EXPECT_EQ (XwriteElement (*reopened), text);
    }
}
