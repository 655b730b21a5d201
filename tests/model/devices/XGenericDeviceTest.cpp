#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XGenericDevice.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/panels/XDevoziControlPanelContainer.h"

using namespace HVTest;

namespace
{
    class XGenericDeviceTest : public XDeviceFixture
    {
    protected:
        /** A panel file in the folder the definitions name their default pages in. */
        void xwritePanelFile (const juce::String& name, int xmlType, const juce::String& pages = "<DEVOZI_PANEL NAME=\"P1\"/>")
        {
            auto folder = XSystemSetting::XgetApplicationDataFolder().getChildFile ("ThirdPartyControlScreen");
            folder.createDirectory();
            folder.getChildFile (name).replaceWithText ("<QUELTA><QUELTA_HEADER XML_TYPE=\"" + juce::String (xmlType)
                                                        + "\"/>" + pages + "</QUELTA>");
        }

        /** The names of the device's pages, in child order. */
        static juce::String xpageNames (XBaseContainer& device)
        {
            juce::StringArray names;

            for (auto* child : device.XgetChildren())
                if (auto* page = dynamic_cast<XDevoziControlPanelContainer*> (child))
                    names.add (page->name);
                else
                    names.add ("?");

            return names.joinIntoString (",");
        }

        /** A page whose one control names no object type: it cannot load. */
        static constexpr const char* C_badPage = "<DEVOZI_PANEL NAME=\"Bad\"><COMPONENT DEF_ID=\"0\"/></DEVOZI_PANEL>";

        void xaddDefinitionWithChild (int id, const juce::String& child)
        {
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"G" + juce::String (id)
                                                               + "\" MASTER_IO_CARD=\"CARD_3RD_MASTER\" CHILD=\"" + child + "\"/>");
        }
    };
}

TEST_F (XGenericDeviceTest, ElementIsGenericWithoutDeviceParametersAndRoundTrips)
{
    std::unique_ptr<XGenericDevice> device (dynamic_cast<XGenericDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 701004, nullptr, nullptr)));
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->guiObjectID, 400012);
    EXPECT_EQ (device->XgetNetworkViewGUIObjectID(), 410000);
    device->XsetControlDeviceID ("10.77.0.3");

    const auto text = XwriteElement (*device);
    EXPECT_EQ (text.rfind ("\n<GENERIC_DEVICE DEF_ID=\"701004\"", 0), 0u) << text;
    EXPECT_EQ (text.find ("DEV_ATTR"), std::string::npos);

    auto element = XparseElement (text);
    std::unique_ptr<XGenericDevice> reopened (XmakeDevice<XGenericDevice> (701004));
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (XwriteElement (*reopened), text);
}

TEST_F (XGenericDeviceTest, DefaultPagesNeedAPanelFileOfTheRightTypeInsideTheFolder)
{
    XLogCapture log;
    xwritePanelFile ("wrong_type.xml", 3);

    struct Case { int id; const char* child; };
    const Case cases[] = {
        { 930001, "" },
        { 930002, "missing.xml" },
        { 930003, "wrong_type.xml" },
        { 930004, "../../etc/passwd" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.child);
        xaddDefinitionWithChild (c.id, c.child);
        std::unique_ptr<XGenericDevice> generic (XmakeDevice<XGenericDevice> (c.id));
        EXPECT_FALSE (generic->XcreateDefaultChild());
        EXPECT_EQ (generic->XgetChildren().size(), 0);
    }

    EXPECT_FALSE (log.XcontainsLine ("XGenericDevice::XcreateDefaultChild")) << "the generic device is silent about missing files";

    std::unique_ptr<XDanteDevice> dante (XmakeDevice<XDanteDevice> (930003));
    EXPECT_FALSE (dante->XcreateDefaultChild());
    EXPECT_TRUE (log.XcontainsLine ("XDanteDevice::XcreateDefaultChild: Cannot locate panel config. Aborted!"));
}

TEST_F (XGenericDeviceTest, DefaultPagesComeFromTheFolderInFileOrderAndAPageThatFailsStopsTheRest)
{
    XLogCapture log;   // first: it gives the test its own data folder
    xwritePanelFile ("three.xml", 4, "<DEVOZI_PANEL NAME=\"P1\"/><devozi_panel NAME=\"P2\"/><OTHER NAME=\"X\"/><DEVOZI_PANEL NAME=\"P3\"/>");
    xwritePanelFile ("broken.xml", 4, juce::String ("<DEVOZI_PANEL NAME=\"P1\"/>") + C_badPage + "<DEVOZI_PANEL NAME=\"P3\"/>");
    xaddDefinitionWithChild (930011, "three.xml");
    xaddDefinitionWithChild (930012, "broken.xml");

    struct Case { const char* kind; int id; bool made; const char* pages; const char* line; };
    const Case cases[] =
    {
        { "generic", 930011, true, "P1,P2,P3", nullptr },
        { "generic", 930012, false, "P1", "XGenericDevice::XcreateDefaultChild: Error loading panel. Aborted!" },
        { "dante", 930011, true, "P1,P2,P3", nullptr },
        { "dante", 930012, false, "P1", "XDanteDevice::XcreateDefaultChild: Error loading panel. Aborted!" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + " " + juce::String (c.id));
        const auto logged = log.XgetText().length();
        std::unique_ptr<XDevoziBaseDevice> device (juce::String (c.kind) == "generic"
                                                       ? static_cast<XDevoziBaseDevice*> (XmakeDevice<XGenericDevice> (c.id))
                                                       : static_cast<XDevoziBaseDevice*> (XmakeDevice<XDanteDevice> (c.id)));
        EXPECT_EQ (device->XcreateDefaultChild(), c.made);
        EXPECT_EQ (xpageNames (*device), c.pages);
        const auto caseLog = log.XgetText().substring (logged);

        if (c.line != nullptr)
            EXPECT_TRUE (caseLog.contains (c.line)) << caseLog;
        else
            EXPECT_FALSE (caseLog.contains ("Aborted!")) << caseLog;
    }
}

TEST_F (XGenericDeviceTest, ADanteDeviceTakesAnEmbeddedResourceBeforeAFileOfTheSameNameWhichTheGenericDeviceReads)
{
    // "QueltaIOConf.xml" names an embedded library (no pages in it) and here a panel file too.
    XLogCapture log;
    xwritePanelFile ("QueltaIOConf.xml", 4);
    xaddDefinitionWithChild (930021, "QueltaIOConf.xml");

    std::unique_ptr<XDanteDevice> dante (XmakeDevice<XDanteDevice> (930021));
    EXPECT_FALSE (dante->XcreateDefaultChild());
    EXPECT_EQ (xpageNames (*dante), "") << "the resource was taken, the file not read";
    EXPECT_FALSE (log.XcontainsLine ("Cannot locate panel config")) << "the resource was found";

    std::unique_ptr<XGenericDevice> generic (XmakeDevice<XGenericDevice> (930021));
    EXPECT_TRUE (generic->XcreateDefaultChild());
    EXPECT_EQ (xpageNames (*generic), "P1");
}

TEST_F (XGenericDeviceTest, ALuaDriverDanteDeviceTakesThePanelsOfItsCachedDriverFile)
{
    XLogCapture log;   // first: it gives the test its own data folder
    const auto driverFile = [] (int id) { return juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName ((juce::uint32) id)); };
    const auto write = [&] (int id, int xmlType, const juce::String& interfaces)
    {
        auto file = driverFile (id);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<QUELTA><QUELTA_HEADER XML_TYPE=\"" + juce::String (xmlType) + "\"/><LIBRARY>" + interfaces
                              + "</LIBRARY></QUELTA>");
    };

    write (4000071, 15, "<LUA_INTERFACE_DEF><LUA_PANEL NAME=\"L1\"/><LUA_PANEL NAME=\"L2\"/></LUA_INTERFACE_DEF>"
                        "<LUA_INTERFACE_DEF><LUA_PANEL NAME=\"L3\"/></LUA_INTERFACE_DEF>");
    write (4000072, 15, juce::String ("<LUA_INTERFACE_DEF><LUA_PANEL NAME=\"L1\"/>")
                        + juce::String (C_badPage).replace ("DEVOZI_PANEL", "LUA_PANEL") + "<LUA_PANEL NAME=\"L3\"/></LUA_INTERFACE_DEF>");
    write (4000073, 4, "<LUA_INTERFACE_DEF><LUA_PANEL NAME=\"L1\"/></LUA_INTERFACE_DEF>");

    struct Case { int driver; bool made; const char* pages; bool failureLine; };
    const Case cases[] =
    {
        { 4000071, true, "L1,L2,L3", false },
        { 4000072, false, "L1", true },
        { 4000073, false, "", false },      // not a driver file
        { 4000074, false, "", false },      // no cached file
        { 3999999, false, "", false },      // not a driver's ID
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.driver);
        const auto logged = log.XgetText().length();
        const int id = 930100 + (c.driver % 100);
        XaddDeviceTestDefinition<XDevoziDeviceDefinition> ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"L" + juce::String (id)
                                                           + "\" MASTER_IO_CARD=\"CARD_3RD_MASTER\" CTL_DRIVER_TYPE=\"1\" CTL_PCOL=\""
                                                           + juce::String (c.driver) + "\" CHILD=\"three.xml\"/>");
        std::unique_ptr<XDanteDevice> dante (XmakeDevice<XDanteDevice> (id));
        EXPECT_EQ (dante->XcreateDefaultChild(), c.made);
        EXPECT_EQ (xpageNames (*dante), c.pages);
        EXPECT_EQ (log.XgetText().substring (logged).contains ("XDanteDevice::XcreateDefaultChild: Error loading Lua driver panel. Aborted!"),
                   c.failureLine);
    }

    for (int driver : { 4000071, 4000072, 4000073 })
        driverFile (driver).deleteFile();
}

TEST_F (XGenericDeviceTest, ConfigurationMappingFollowsAFittedDanteOptionCard)
{
    XaddDeviceTestDefinition<XIOBoardDefinition> (
        R"(<DEFINITION ID="600141" NAME="CARD_DANTE_T16" DESC="Dante 16" CARD_MODULE_ID="65525" NUM_OF_POINTS="16" MIN_NUM_OF_POINTS="1">
             <IO G_3_T_2_IN="16" G_3_T_2_OUT="16"/></DEFINITION>)");
    XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
        R"(<DEFINITION ID="930031" NAME="G930031" MASTER_IO_CARD="CARD_3RD_MASTER" DANTE_OPTION_AVAILABLE="TRUE" DANTE_TYPE="CARD_DANTE_T16"/>)");
    std::unique_ptr<XGenericDevice> device (XmakeDevice<XGenericDevice> (930031));

    // What an unmapped device's compile says: a device reached through its mapping has no target.
    const auto compile = [&device] (bool& hasTarget)
    {
        XDeviceIDMap ids, dspIDs;
        XDeviceParameterMap parameters;
        XDSPTypeMap types;
        bool online = false;
        juce::String name, message;
        auto modified = (QueltaDSPNetlistModifiedType) 0;
        auto status = QueltaResultStatusOkay;
        hasTarget = true;
        EXPECT_TRUE (device->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, name, online, modified, message, status));
        return status;
    };

    const auto fit = [&device] (const char* choice)
    {
        juce::var value (choice);
        return device->XupdatePropertyAttributes (QueltaPropertyIDDanteOptionCard, value);
    };

    bool hasTarget = true;
    EXPECT_FALSE (device->XisSupportConfigMapping());
    EXPECT_EQ (compile (hasTarget), QueltaResultStatusOkay);

    ASSERT_TRUE (fit ("Dante 16"));
    ASSERT_NE (device->danteCard, nullptr);
    EXPECT_TRUE (device->XisSupportConfigMapping());
    EXPECT_EQ (compile (hasTarget), QueltaResultStatusWarning);
    EXPECT_FALSE (hasTarget);

    ASSERT_TRUE (fit ("None"));
    EXPECT_EQ (device->danteCard, nullptr);
    EXPECT_FALSE (device->XisSupportConfigMapping());
    EXPECT_EQ (compile (hasTarget), QueltaResultStatusOkay);

    // CONF_MAP alone maps, card or not.
    XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
        R"(<DEFINITION ID="930032" NAME="G930032" MASTER_IO_CARD="CARD_3RD_MASTER" CONF_MAP="TRUE"/>)");
    std::unique_ptr<XGenericDevice> mapped (XmakeDevice<XGenericDevice> (930032));
    EXPECT_TRUE (mapped->XisSupportConfigMapping());
}
