#include "model/definitions/XDefinitionTestSupport.h"

#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "foundation/platform/XUserName.h"

#include <regex>

using namespace HVTest;

namespace
{
    juce::String xwrite (XObjectDefinition& definition)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (definition.XupdateXML (&stream));
        return stream.toUTF8();
    }

    /** Writes a cached driver file of the given header into the (scratch) data folder. */
    void xwriteCacheFile (juce::uint32 id, const juce::String& header, const juce::String& body = {})
    {
        juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).createDirectory();
        juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (id))
            .replaceWithText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>" + header + body + "</QUELTA>");
    }

    /** Each test starts with empty name checkers. */
    class LuaDriverDefinitionTest : public ::testing::Test
    {
    protected:
        void SetUp() override       { library.XcleanupLibraries(); }
        void TearDown() override    { library.XcleanupLibraries(); }

        XLuaDeviceDriverDefinitionLibrary library;
    };
}

//==============================================================================
// Element

TEST_F (LuaDriverDefinitionTest, ScriptWithLineBreaksQuotesAndLessThanReadsBack)
{
    XLogCapture log ("lua-roundtrip");
    const juce::String script = "-- driver\nfunction f(a)\n    if a < 3 and b > 1 then\n        log(\"it's \\\"quoted\\\" & <tagged>\")\n"
                                "\tend\r\n    return\nend\n";
    XLuaDeviceDriverDefinition driver;
    driver.definitionID = 4500001;
    driver.name = "Amp \"X\"";
    driver.signature = "sig<1>";
    driver.script = script;
    driver.numInputs = 2;
    driver.numNetworkOutputs = 4;
    driver.author = "A & B";
    driver.deviceParamIDs.add (new XGenericParameterIDDescription());
    driver.deviceParamIDs[0]->parameterID = 0;
    driver.deviceParamIDs[0]->dataType = X_STRING;
    driver.deviceParamIDs[0]->name = "User <name>";

    const auto written = xwrite (driver);
    EXPECT_TRUE (written.contains (" \nLUA_SCRIPT=\"-- driver\nfunction f(a)\n    if a &lt; 3 and b &gt; 1 then"));
    EXPECT_TRUE (written.endsWith ("\n>\n<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"User &lt;name&gt;\" DEFAULT=\"\"></DEVICE_PARAM_ID>\n</DEFINITION>"));

    auto reread = XloadDefinition<XLuaDeviceDriverDefinition> (written);
    EXPECT_EQ (reread->definitionID, 4500001u);
    EXPECT_EQ (reread->script, script);
    EXPECT_EQ (reread->name, "Amp \"X\"");
    EXPECT_EQ (reread->signature, "sig<1>");
    EXPECT_EQ (reread->author, "A & B");
    EXPECT_EQ (reread->numInputs, 2);
    EXPECT_EQ (reread->numOutputs, 0);
    EXPECT_EQ (reread->numNetworkOutputs, 4);
    ASSERT_EQ (reread->deviceParamIDs.size(), 1);
    EXPECT_EQ (reread->deviceParamIDs[0]->name, "User <name>");
    EXPECT_EQ (xwrite (*reread), written);
}

TEST_F (LuaDriverDefinitionTest, AttributesWrittenOnlyWhenSet)
{
    XLogCapture log ("lua-attributes");
    auto driver = XloadDefinition<XLuaDeviceDriverDefinition> ("<DEFINITION ID=\"4000001\" NAME=\"n\" CUSTOM=\"true\" NUM_IN=\"70000\"/>");
    EXPECT_FALSE (driver->custom);
    EXPECT_EQ (driver->numInputs, 4464);
    EXPECT_TRUE (driver->signature.isEmpty());
    EXPECT_TRUE (driver->script.isEmpty());
    EXPECT_TRUE (driver->version.isEmpty());

    const auto written = xwrite (*driver);
    EXPECT_TRUE (written.contains (" SIGN=\"\" NUM_IN=\"4464\"\n>"));
    EXPECT_FALSE (written.contains ("LUA_SCRIPT"));
    EXPECT_FALSE (written.contains ("CUSTOM"));
    EXPECT_FALSE (written.contains ("VERSION"));

    driver->custom = true;
    driver->numInputs = 0;
    EXPECT_TRUE (xwrite (*driver).contains (" SIGN=\"\" CUSTOM=\"TRUE\"\n>"));
}

TEST_F (LuaDriverDefinitionTest, DownloadLocationIsKeptWhenAbsent)
{
    XLogCapture log ("lua-url");
    XLuaDeviceDriverDefinition driver;
    auto first = Xelement ("<DEFINITION ID=\"4000002\" DL_URL=\"https://example.invalid/a\"/>");
    driver.XloadXML (first.get());
    EXPECT_EQ (driver.downloadLocation, "https://example.invalid/a");

    for (auto* xml : { "<DEFINITION ID=\"4000002\"/>", "<DEFINITION ID=\"4000002\" DL_URL=\"\"/>" })
    {
        auto element = Xelement (xml);
        driver.XloadXML (element.get());
        EXPECT_EQ (driver.downloadLocation, "https://example.invalid/a");
    }

    EXPECT_FALSE (xwrite (driver).contains ("DL_URL"));
}

TEST_F (LuaDriverDefinitionTest, ParameterDescriptionsNeedAnID)
{
    XLogCapture log ("lua-params");
    auto driver = XloadDefinition<XLuaDeviceDriverDefinition> ("<DEFINITION ID=\"4000003\">"
                                                                "<DEVICE_PARAM_ID PARAM_ID_D_TYPE=\"2\" NAME=\"dropped\"/>"
                                                                "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"kept\"/>"
                                                                "<device_param_id ID=\"5\" NAME=\"lower\"/>"
                                                                "<KEY_PARAM_ID ID=\"1\"/></DEFINITION>");
    ASSERT_EQ (driver->deviceParamIDs.size(), 2);
    EXPECT_EQ (driver->deviceParamIDs[0]->name, "kept");
    EXPECT_EQ (driver->deviceParamIDs[1]->name, "lower");

    // Reading again replaces the list.
    auto again = Xelement ("<DEFINITION ID=\"4000003\"/>");
    driver->XloadXML (again.get());
    EXPECT_EQ (driver->deviceParamIDs.size(), 0);
}

TEST_F (LuaDriverDefinitionTest, RefusedElementChangesNothingOfTheDriver)
{
    XLogCapture log ("lua-refused");
    XLuaDeviceDriverDefinition driver;
    driver.signature = "keep";
    auto element = Xelement ("<DEFINITION SIGN=\"other\"/>");
    EXPECT_EQ (driver.XloadXML (element.get()), 0u);
    EXPECT_EQ (driver.signature, "keep");
}

TEST_F (LuaDriverDefinitionTest, CloneCopiesScriptFlagAndParametersOnly)
{
    XLogCapture log ("lua-clone");
    auto source = XloadDefinition<XLuaDeviceDriverDefinition> ("<DEFINITION ID=\"4500010\" NAME=\"src\" SIGN=\"s\" VERSION=\"2.0.0\""
                                                                " NUM_IN=\"3\" CUSTOM=\"TRUE\" LUA_SCRIPT=\"print(1)\">"
                                                                "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"8\" DEFAULT=\"5\"/></DEFINITION>");
    XLuaDeviceDriverDefinition target;
    target.signature = "t";
    target.version = "9";
    source->XcloneObject (&target);

    EXPECT_EQ (target.definitionID, 4500010u);
    EXPECT_EQ (target.name, "src");
    EXPECT_EQ (target.script, "print(1)");
    EXPECT_TRUE (target.custom);
    ASSERT_EQ (target.deviceParamIDs.size(), 1);
    EXPECT_NE (target.deviceParamIDs[0], source->deviceParamIDs[0]);
    EXPECT_EQ (target.signature, "t");
    EXPECT_EQ (target.version, "9");
    EXPECT_EQ (target.numInputs, 0);
}

//==============================================================================
// New drivers

TEST_F (LuaDriverDefinitionTest, NewDriverDefaults)
{
    XLuaDeviceDriverDefinition driver;
    EXPECT_EQ (driver.name, "NewDriver");
    EXPECT_EQ (driver.description, "Custom Lua Driver");
    EXPECT_EQ (driver.version, "1.0.0");
    EXPECT_TRUE (driver.custom);
    EXPECT_EQ (driver.author, XUserName::XgetFullUserName());
    EXPECT_EQ (driver.createdDate, driver.modifiedDate);
    EXPECT_TRUE (std::regex_match (driver.createdDate.toStdString(), std::regex (R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
        << driver.createdDate;
    EXPECT_EQ (driver.category1, "Custom Defined");
    EXPECT_EQ (driver.manufacturer, "User Defined");
    EXPECT_EQ (driver.controlDriverType, 1);
    EXPECT_EQ (driver.script, XLuaDeviceDriverDefinition::XgetDefaultScript());
    EXPECT_TRUE (driver.signature.isEmpty());
}

TEST_F (LuaDriverDefinitionTest, DefaultScriptHasTheEightEntryPointsInOrder)
{
    const auto script = XLuaDeviceDriverDefinition::XgetDefaultScript();
    EXPECT_EQ (juce::StringArray::fromLines (script.trimEnd()).size(), 94);

    const char* functions[] = { "function LuaDriverInitialization(id, ip, deviceParamTable)",
                                "function LuaTCPServerConnectionCreatedCallback(serverId, connectionId)",
                                "function LuaTCPServerConnectionClosedCallback(serverId, connectionId)",
                                "function LuaTCPServerMessageReceivedCallback(serverId, connectionId, receivedData)",
                                "function LuaTCPClientMessageReceivedCallback(clientId, receivedData)",
                                "function LuaUDPServerMessageReceivedCallback(serverId, receivedData)",
                                "function LuaUIUpdatedCallback(objectName, strData)",
                                "function LuaTimerCallback()" };
    int position = 0;

    for (auto* function : functions)
    {
        const int found = script.indexOf (position, function);
        ASSERT_GT (found, position) << function;

        // Each function is preceded by its comment block between two lines of 82 dashes.
        const auto before = script.substring (0, found).trimEnd();
        EXPECT_TRUE (before.endsWith (juce::String::repeatedString ("-", 82))) << function;
        position = found;
    }

    EXPECT_TRUE (script.contains ("\"Starting Lua Script initialization for processor ID : \""));
    EXPECT_TRUE (script.contains ("XZuvovazLog(G_driverID, \"In LuaTimerCallback\\n\")"));
}

TEST_F (LuaDriverDefinitionTest, SecondNewDriverGetsFreeNames)
{
    XLogCapture log ("lua-names");
    auto* first = new XLuaDeviceDriverDefinition();
    first->definitionID = 4500020;
    ASSERT_TRUE (library.xaddDefinition (first));

    XLuaDeviceDriverDefinition second;
    EXPECT_EQ (second.name, "NewDriver-1");
    EXPECT_EQ (second.description, "Custom Lua Driver-1");
    EXPECT_EQ (XDefinitionLibraryManager::XgenerateLuaDriverName ("newdriver"), "newdriver-1");
    EXPECT_EQ (XDefinitionLibraryManager::XgenerateLuaDriverName ("Other"), "Other");
    EXPECT_EQ (XDefinitionLibraryManager::XgenerateLuaDriverDescription ("Custom Lua Driver"), "Custom Lua Driver-1");

    library.XcleanupLibraries();
    EXPECT_FALSE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("NewDriver"));
    EXPECT_EQ (XLuaDeviceDriverDefinition().name, "NewDriver");
}

//==============================================================================
// Cache files and status

TEST_F (LuaDriverDefinitionTest, CacheFileNames)
{
    XLogCapture log ("lua-cache-names");
    EXPECT_EQ (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileName (0), "Lua_0.xml");
    EXPECT_EQ (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileName (4500000), "Lua_4500000.xml");
    EXPECT_EQ (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileName (0xFFFFFFFFu), "Lua_4294967295.xml");

    const auto folder = XSystemSetting::C_Singleton.applicationDataFolder;
    EXPECT_EQ (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory(), folder + "/LuaDriverCache/");
    EXPECT_EQ (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (7), folder + "/LuaDriverCache/Lua_7.xml");
}

TEST_F (LuaDriverDefinitionTest, CacheStatus)
{
    XLogCapture log ("lua-status");

    struct Case { const char* header; const char* version; bool installed; bool differs; };
    const Case cases[] = {
        { nullptr, "1.0.0", false, false },
        { "<QUELTA_HEADER XML_TYPE=\"15\"/>", "1.0.0", true, true },
        { "<QUELTA_HEADER XML_TYPE=\"15\"/>", "", true, false },
        { "<QUELTA_HEADER XML_TYPE=\"15\" XML_LUA_VERSION=\"1.0.0\"/>", "1.0.0", true, false },
        { "<QUELTA_HEADER XML_TYPE=\"15\" XML_LUA_VERSION=\"1.0.1\"/>", "1.0.0", true, true },
        { "<QUELTA_HEADER XML_TYPE=\"15\" XML_LUA_VERSION=\"A\"/>", "a", true, true },
        { "<QUELTA_HEADER XML_TYPE=\"4\" XML_LUA_VERSION=\"1.0.0\"/>", "1.0.0", false, false },
        { "<OTHER/><quelta_header XML_TYPE=\"15\"/>", "", true, false },
        { "", "", false, false },
    };

    for (const auto& c : cases)
    {
        XLuaDeviceDriverDefinition driver;
        driver.definitionID = 4600000;
        driver.version = c.version;
        juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4600000)).deleteFile();

        if (c.header != nullptr)
            xwriteCacheFile (4600000, c.header);

        driver.loading = true;
        driver.XupdateDriverDefinitionStatus();
        EXPECT_EQ (driver.installed, c.installed) << (c.header != nullptr ? c.header : "no file");
        EXPECT_EQ (driver.versionDiffers, c.differs) << (c.header != nullptr ? c.header : "no file");
        EXPECT_FALSE (driver.loading);
    }

    // Not XML at all.
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4600000)).replaceWithText ("garbage <");
    XLuaDeviceDriverDefinition driver;
    driver.definitionID = 4600000;
    driver.XupdateDriverDefinitionStatus();
    EXPECT_FALSE (driver.installed);
}

//==============================================================================
// Device parameters

TEST_F (LuaDriverDefinitionTest, TypedParameterDefaults)
{
    XLogCapture log ("lua-defaults");

    struct Case { int type; const char* text; int code; const char* bytes; };
    const Case cases[] = {
        { 1, "ff ff ff ff ff ff", 1, "ff ff ff ff ff ff" }, { 1, "ff  ff", 1, "ff 00 ff" }, { 1, "0x1f", 1, "1f" },
        { 1, "", 1, "00" }, { 11, "1", 11, "01" }, { 11, "TRUE", 11, "00" }, { 11, "2", 11, "00" },
        { 2, "258", 2, "02" }, { 3, "-1", 3, "ff ff" }, { 8, " -42x", 8, "d6 ff ff ff" },
        { 12, "User", 12, "55 73 65 72" }, { 13, "0.5", 13, "00 00 00 3f" },
        { 10, "2", 10, "00 00 00 00 00 00 00 40" }, { 9, "-2", 9, "fe ff ff ff ff ff ff ff" },
    };

    XLuaDeviceDriverDefinition driver;

    for (const auto& c : cases)
    {
        auto* description = driver.deviceParamIDs.add (new XGenericParameterIDDescription());
        description->parameterID = 0;
        description->dataType = c.type;
        description->defaultValue = c.text;
    }

    for (int type : { 0, 14, -3 })
    {
        auto* description = driver.deviceParamIDs.add (new XGenericParameterIDDescription());
        description->parameterID = 0;
        description->dataType = type;
    }

    XDeviceGenericParameterID identity;
    identity.XaddDeviceAttr ((juce::uint8) 9);
    driver.XinitializeDeviceParameterIDData (&identity);

    ASSERT_EQ (identity.XgetNumOfDeviceAttr(), (int) std::size (cases));

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        const auto& c = cases[i];
        EXPECT_EQ (identity.XgetDeviceAttrType (i), c.code) << c.text;
        const juce::MemoryBlock bytes (identity.XgetDeviceAttrData (i), identity.XgetDeviceAttrLength (i));
        juce::String hex;

        for (size_t b = 0; b < bytes.getSize(); ++b)
            hex << (b == 0 ? "" : " ") << juce::String::toHexString ((int) (juce::uint8) bytes[b]).paddedLeft ('0', 2);

        EXPECT_EQ (hex, c.bytes) << c.type << " " << c.text;
    }

    driver.XinitializeDeviceParameterIDData (nullptr);
}
