#include "model/definitions/XDefinitionTestSupport.h"
#include "model/support/XScriptedMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"

#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

using namespace HVTest;

namespace
{
    const char* const C_header15 = "  <QUELTA_HEADER XML_TYPE=\"15\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\" XML_LUA_VERSION=\"1.0.0\"></QUELTA_HEADER>\n";

    juce::String xdriver (juce::uint32 id, const juce::String& extra = {})
    {
        return "<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"Driver " + juce::String (id) + "\" DESC=\"Desc "
               + juce::String (id) + "\" VERSION=\"1.0.0\"" + extra + "/>";
    }

    /** Writes a cached driver file for the ID with the given DRIVER_DEF contents. */
    juce::String xwriteCacheFile (juce::uint32 id, const juce::String& definitions, const juce::String& header = C_header15)
    {
        const auto path = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (id);
        juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).createDirectory();
        juce::File (path).replaceWithText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n" + header
                                           + "<LIBRARY><LUA_INTERFACE_DEF/><DRIVER_DEF>" + definitions + "</DRIVER_DEF></LIBRARY>\n</QUELTA>");
        return path;
    }

    /** A catalogue with both of this code's libraries installed and nothing loaded. */
    class LuaInstallationTest : public XCatalogueFixture
    {
    protected:
        void SetUp() override
        {
            XCatalogueFixture::SetUp();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XLuaDeviceDriverDefinition::C_maxCustomDriverID = XLuaDeviceDriverDefinition::C_firstCustomDriverID;
        }

        static XLuaDeviceDriverDefinitionLibrary& Xlua()   { return *XLuaDeviceDriverDefinitionLibrary::XgetInstalled(); }
        static XDevoziDeviceDefinitionLibrary& Xdevices()  { return Xcatalogue().devoziDeviceLibrary; }
    };
}

//==============================================================================
// Re-installing the drivers of this computer

TEST_F (LuaInstallationTest, EmptyListSucceedsQuietly)
{
    XLogCapture log ("lua-empty");
    juce::String message ("before");
    EXPECT_TRUE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({}, message));
    EXPECT_EQ (message, "before");
    EXPECT_TRUE (log.XgetText().isEmpty());
}

TEST_F (LuaInstallationTest, InstallsIntoBothLibraries)
{
    XLogCapture log ("lua-both");
    xwriteCacheFile (4500100, xdriver (4500100, " SIGN=\"abc\" CUSTOM=\"TRUE\" LUA_SCRIPT=\"x = 1\""));
    juce::String message;
    EXPECT_TRUE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({ 0, 4500100 }, message));
    EXPECT_TRUE (message.isEmpty());

    auto* driver = XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition (4500100);
    ASSERT_NE (driver, nullptr);
    EXPECT_EQ (driver->script, "x = 1");
    EXPECT_TRUE (driver->installed);
    EXPECT_FALSE (driver->versionDiffers);
    EXPECT_EQ (Xlua().XgetDriverIDForSignature ("abc"), 4500100u);
    EXPECT_TRUE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("driver 4500100"));

    // The device model is found by the ordinary look-up, the driver only by its own.
    EXPECT_NE (dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (4500100u)), nullptr);
    EXPECT_EQ (XLuaDeviceDriverDefinition::C_maxCustomDriverID, 4500100u);
}

TEST_F (LuaInstallationTest, MissingFileIsReportedOnce)
{
    XLogCapture log ("lua-missing");
    juce::String message;
    EXPECT_FALSE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({ 4700000 }, message));

    const auto path = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4700000);
    EXPECT_EQ (message, "Lua Driver ID : 4700000 Error loading in driver definition cache file : " + path + "\n");
    EXPECT_TRUE (log.XcontainsLine ("LuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Driver file not found. Skipping config file : Lua_4700000.xml"));
    EXPECT_FALSE (log.XcontainsLine ("XreInstallLuaDriverDeviceXML"));
    EXPECT_EQ (XLuaDeviceDriverDefinition::C_maxCustomDriverID, 4700000u);
}

TEST_F (LuaInstallationTest, ReportHasOneLinePerFailedDriver)
{
    XLogCapture log ("lua-report");
    xwriteCacheFile (4500201, xdriver (4500201));
    xwriteCacheFile (4500202, xdriver (4500202), "<QUELTA_HEADER XML_TYPE=\"4\"/>");
    juce::File (xwriteCacheFile (4500203, {})).replaceWithText ("this is not XML");

    juce::String message;
    EXPECT_FALSE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({ 4500201, 4500202, 4500203, 4500200 }, message));

    const auto path = [] (juce::uint32 id) { return XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (id); };
    EXPECT_EQ (message, "Lua Driver ID : 4500202 Error loading in driver definition cache file : " + path (4500202) + "\n"
                        "Lua Driver ID : 4500203 Error loading in driver definition cache file : " + path (4500203) + "\n"
                        "Lua Driver ID : 4500200 Error loading in driver definition cache file : " + path (4500200) + "\n");
    EXPECT_EQ (log.Xcount ("XLuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: invalid XML Type detected in file:"), 2);
    EXPECT_NE (Xlua().XgetDefinition (4500201u), nullptr);
    EXPECT_EQ (XLuaDeviceDriverDefinition::C_maxCustomDriverID, 4500203u);
}

TEST_F (LuaInstallationTest, FileWithoutDriverDefinitionsInstallsNothing)
{
    XLogCapture log ("lua-nodef");
    const auto path = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4500300);
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).createDirectory();
    juce::File (path).replaceWithText (juce::String ("<QUELTA>") + C_header15 + "<LIBRARY><DEFINITION ID=\"4500300\"/></LIBRARY></QUELTA>");

    EXPECT_TRUE (Xlua().XinstallLuaDriverXML (path));
    EXPECT_TRUE (Xdevices().XreInstallLuaDriverDeviceXML (path));
    EXPECT_EQ (Xlua().XgetNumDefinitions(), 0);
}

TEST_F (LuaInstallationTest, DefinitionWithoutIDFailsEachSideItsOwnWay)
{
    XLogCapture log ("lua-noid");
    const auto path = xwriteCacheFile (4500400, "<DEFINITION NAME=\"no id\"/>" + xdriver (4500400));

    EXPECT_FALSE (Xlua().XinstallLuaDriverXML (path));
    EXPECT_NE (Xlua().XgetDefinition (4500400u), nullptr);   // the Lua side goes on after it
    EXPECT_TRUE (log.XcontainsLine ("LuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Cannot obtain proper protocol ID for file : Lua_4500400.xml"));

    EXPECT_FALSE (Xdevices().XreInstallLuaDriverDeviceXML (path));
    EXPECT_EQ (Xdevices().XgetDefinition (4500400u), nullptr);   // the device side stops at it

    // Through the re-installation: the device step is skipped, one report line.
    XDefinitionLibraryManager::XcleanupLibraries();
    juce::String message;
    EXPECT_FALSE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({ 4500400 }, message));
    EXPECT_EQ (juce::StringArray::fromLines (message.trimEnd()).size(), 1);
    EXPECT_EQ (log.Xcount ("DevoziDeviceDefinitionLibrary->XreInstallLuaDriverDeviceXML: Cannot obtain proper protocol ID"), 1);
}

TEST_F (LuaInstallationTest, DriverFilesCannotTouchOtherDefinitions)
{
    XLogCapture log ("lua-band");
    const auto path = xwriteCacheFile (4500500, xdriver (701037) + xdriver (4500500));
    EXPECT_FALSE (Xlua().XinstallLuaDriverXML (path));
    EXPECT_EQ (Xlua().XgetDefinition (701037u), nullptr);
    EXPECT_NE (Xlua().XgetDefinition (4500500u), nullptr);
    EXPECT_FALSE (Xdevices().XreInstallLuaDriverDeviceXML (path));
    EXPECT_EQ (Xdevices().XgetDefinition (701037u), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("Driver ID outside the Lua driver range in file : Lua_4500500.xml (701037)"));
}

TEST_F (LuaInstallationTest, SameSignatureMapsToTheDriverInstalledLast)
{
    XLogCapture log ("lua-signature");
    xwriteCacheFile (4500601, xdriver (4500601, " SIGN=\"shared\""));
    xwriteCacheFile (4500602, xdriver (4500602, " SIGN=\"shared\""));
    juce::String message;
    ASSERT_TRUE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({ 4500601, 4500602 }, message));
    EXPECT_EQ (Xlua().XgetDriverIDForSignature ("shared"), 4500602u);

    // Installed again over the held definitions: the one read last wins.
    ASSERT_TRUE (XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList ({ 4500602, 4500601 }, message));
    EXPECT_EQ (Xlua().XgetDriverIDForSignature ("shared"), 4500601u);

    // A new signature for a held driver drops its old entry.
    xwriteCacheFile (4500601, xdriver (4500601, " SIGN=\"renamed\" NAME=\"x\""));
    ASSERT_TRUE (Xlua().XinstallLuaDriverXML (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4500601)));
    EXPECT_EQ (Xlua().XgetDriverIDForSignature ("renamed"), 4500601u);
    EXPECT_EQ (Xlua().XgetDriverIDForSignature ("shared"), 0u);
}

//==============================================================================
// Library bookkeeping

TEST_F (LuaInstallationTest, SignatureIndexHoldsSignedCustomDriversOnly)
{
    XLogCapture log ("lua-index");
    auto add = [] (juce::uint32 id, const juce::String& signature)
    {
        auto* driver = new XLuaDeviceDriverDefinition();
        driver->definitionID = id;
        driver->name = "d" + juce::String (id);
        driver->description = driver->name;
        driver->signature = signature;
        EXPECT_TRUE (Xlua().xaddDefinition (driver));
        return driver;
    };

    add (4000001, "official");
    add (4500001, "");
    auto* custom = add (4500002, "mine");
    EXPECT_EQ (Xlua().XgetNumSignatureEntries(), 1);
    EXPECT_EQ (Xlua().XgetDriverIDForSignature ("official"), 0u);
    EXPECT_EQ (Xlua().XgetDriverIDForSignature ("mine"), 4500002u);

    Xlua().xremoveDefinition (custom);
    EXPECT_EQ (Xlua().XgetNumSignatureEntries(), 0);
    EXPECT_FALSE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("d4500002"));
    EXPECT_TRUE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("d4000001"));

    // A refused duplicate leaves no name behind.
    XLuaDeviceDriverDefinition duplicate;
    duplicate.definitionID = 4000001;
    duplicate.name = "other";
    EXPECT_FALSE (Xlua().xaddDefinition (&duplicate));
    EXPECT_FALSE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("other"));

    Xlua().XcleanupLibraries();
    EXPECT_FALSE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("d4000001"));
    EXPECT_EQ (XLuaDeviceDriverDefinition::C_descriptionChecker.XgetNumNames(), 0);
}

TEST_F (LuaInstallationTest, DriverLookUpsStayApart)
{
    XLogCapture log ("lua-lookups", XLogLevelWarning);
    xwriteCacheFile (4500700, xdriver (4500700));
    ASSERT_TRUE (Xlua().XinstallLuaDriverXML (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4500700)));

    EXPECT_EQ (XDefinitionLibraryManager::XgetDefinition (4500700u), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XDefinitionLibraryManager->XgetDefinition: Definition ID not found: 4500700"));
    EXPECT_NE (XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition (4500700), nullptr);
    EXPECT_EQ (XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition (4500701), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XDefinitionLibraryManager->XgetLuaDeviceDriverDefinition: Definition ID not found: 4500701"));
}

//==============================================================================
// The official driver list

TEST_F (LuaInstallationTest, OfficialListInstallsItsEntries)
{
    XLogCapture log ("lua-official");
    XSystemSetting::XgetApplicationDataFolder().getChildFile ("LuaOfficalDriver.xml").replaceWithText (
        "<ANYTHING><LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"2.1\">"
        + xdriver (4000010, " SIGN=\"o\"") + "<DEFINITION ID=\"0\"/><DEFINITION NAME=\"none\"/>"
        "</LUA_DRIVER_LIST><lua_driver_list DRIVER_FILE_VERSION=\"2.2\">" + xdriver (4000011) + "</lua_driver_list></ANYTHING>");

    XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile();
    EXPECT_EQ (XSystemSetting::C_Singleton.luaDriverListVersion, "2.2");
    EXPECT_EQ (Xlua().XgetNumDefinitions(), 2);
    EXPECT_NE (Xdevices().XgetDefinition (4000010u), nullptr);
    EXPECT_NE (Xdevices().XgetDefinition (4000011u), nullptr);
    EXPECT_EQ (Xlua().XgetNumSignatureEntries(), 0);   // official drivers never enter the index

    // Installed again: read in place, with the duplicate line of the base add.
    auto* held = Xlua().XgetDefinition (4000010u);
    XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile();
    EXPECT_EQ (Xlua().XgetDefinition (4000010u), held);
    EXPECT_TRUE (log.XcontainsLine ("XObjectDefinitionLibrary::xaddDefinition: try to add in duplicate definition id=4000010"));

    // Read again under another name: the new name is taken, the old one free again.
    XSystemSetting::XgetApplicationDataFolder().getChildFile ("LuaOfficalDriver.xml").replaceWithText (
        "<LIST><LUA_DRIVER_LIST>" + xdriver (4000010).replace ("NAME=\"Driver 4000010\"", "NAME=\"Renamed\"")
        + "</LUA_DRIVER_LIST></LIST>");
    XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile();
    EXPECT_EQ (Xlua().XgetDefinition (4000010u), held);
    EXPECT_EQ (held->name, "Renamed");
    EXPECT_TRUE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("Renamed"));
    EXPECT_FALSE (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed ("Driver 4000010"));
}

TEST_F (LuaInstallationTest, OfficialListEntriesOutsideTheLuaBandAreSkipped)
{
    XLogCapture log ("lua-official-band");
    XSystemSetting::XgetApplicationDataFolder().getChildFile ("LuaOfficalDriver.xml").replaceWithText (
        "<LIST><LUA_DRIVER_LIST>" + xdriver (701037) + xdriver (4000012) + "</LUA_DRIVER_LIST></LIST>");

    // A downloaded list must not replace or add a shipped device definition.
    XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile();
    EXPECT_EQ (Xlua().XgetDefinition (701037u), nullptr);
    EXPECT_EQ (Xdevices().XgetDefinition (701037u), nullptr);
    EXPECT_NE (Xdevices().XgetDefinition (4000012u), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("*ERROR  * XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile: "
                                    "Driver ID outside the Lua driver range skipped: 701037")) << log.XgetText();
}

TEST_F (LuaInstallationTest, OfficialListMissingOrDamaged)
{
    XLogCapture log ("lua-official-bad");
    XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile();
    // A fresh installation has no list yet: said, but not as an error.
    EXPECT_TRUE (log.XcontainsLine ("*INFO   * XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile: File not found"));

    XSystemSetting::XgetApplicationDataFolder().getChildFile ("LuaOfficalDriver.xml").replaceWithText ("<LIST><");
    XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile();
    EXPECT_TRUE (log.XcontainsLine ("Driver list not loaded (not valid XML"));
    EXPECT_EQ (Xlua().XgetNumDefinitions(), 0);
}

TEST_F (LuaInstallationTest, EntryFailingInTheLuaLibraryIsStillOfferedAsADevice)
{
    XLogCapture log ("lua-official-split");
    XLuaDeviceDriverDefinitionLibrary& lua = Xlua();
    auto element = Xelement ("<DEFINITION ID=\"4000020\" NAME=\"dev\"/>");

    // A held definition of another class makes the Lua side read into a new driver; both work.
    lua.XreloadComponentDefinition (element.get());
    Xdevices().XreloadComponentDefinition (element.get());
    EXPECT_NE (lua.XgetDefinition (4000020u), nullptr);
    EXPECT_NE (Xdevices().XgetDefinition (4000020u), nullptr);

    auto refused = Xelement ("<DEFINITION NAME=\"no id\"/>");
    lua.XreloadComponentDefinition (refused.get());
    EXPECT_TRUE (log.XcontainsLine ("XLuaDeviceDriverDefinitionLibrary::XreloadComponentDefinition: Invalid definition detected!! Skipping definition!"));
}

//==============================================================================
// Re-mapping project devices

TEST_F (LuaInstallationTest, ProjectDeviceMovesToAnotherDriverOnlyWhenTheUserAgrees)
{
    XLogCapture log ("lua-remap");
    xwriteCacheFile (4500801, xdriver (4500801, " SIGN=\"vendor-amp\""));
    ASSERT_TRUE (Xlua().XinstallLuaDriverXML (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4500801)));

    XScriptedMessageBox box;

    // Same ID, no signature, or no driver with that signature: nothing to ask.
    EXPECT_EQ (Xlua().XchooseDriverForProjectDevice ("Amp 1", 4500801, "vendor-amp"), 4500801u);
    EXPECT_EQ (Xlua().XchooseDriverForProjectDevice ("Amp 1", 4500900, ""), 4500900u);
    EXPECT_EQ (Xlua().XchooseDriverForProjectDevice ("Amp 1", 4500900, "unknown"), 4500900u);
    EXPECT_TRUE (box.shown.empty());

    box.XqueueAnswer (false);
    EXPECT_EQ (Xlua().XchooseDriverForProjectDevice ("Amp 1", 4500900, "vendor-amp"), 4500900u);
    ASSERT_EQ (box.shown.size(), 1u);
    EXPECT_EQ (box.shown[0].message,
               "The project device \"Amp 1\" was made with the Lua driver 4500900. A driver installed here carries the same signature:"
               "\n      - Driver ID : 4500801\n      - Driver Name : Driver 4500801\n      - Author : \n      - Version : 1.0.0"
               "\n\nA signature only names a driver; it does not show who made it or that the two drivers are the same."
               "\n\nUse the installed driver for this device?");
    EXPECT_FALSE (box.shown[0].message.containsIgnoreCase ("verified"));

    // A German user reads the whole question in German, as the "Ja"/"Nein" around it.
    {
        const juce::ScopedValueSetter<int> labels (XLabelText::C_CurrentLanguage, 3);
        const juce::ScopedValueSetter<int> literals (XLiteral::C_CurrentLanguage, 3);
        box.XqueueAnswer (false);
        EXPECT_EQ (Xlua().XchooseDriverForProjectDevice ("Amp 1", 4500900, "vendor-amp"), 4500900u);
    }
    ASSERT_EQ (box.shown.size(), 2u);
    EXPECT_EQ (box.shown[1].message,
               juce::String::fromUTF8 ("Das Projektgerät „Amp 1“ stammt vom Lua-Treiber 4500900. Ein hier installierter Treiber trägt dieselbe Signatur:"
                                       "\n      - Treiber-ID : 4500801\n      - Treibername : Driver 4500801\n      - Autor : \n      - Version : 1.0.0"
                                       "\n\nEine Signatur benennt einen Treiber nur; sie zeigt weder, wer ihn erstellt hat, noch dass die beiden Treiber gleich sind."
                                       "\n\nDen installierten Treiber für dieses Gerät verwenden?"));
    box.shown.erase (box.shown.begin() + 1);

    box.XqueueAnswer (true);
    EXPECT_EQ (Xlua().XchooseDriverForProjectDevice ("Amp 1", 4500900, "vendor-amp"), 4500801u);
    EXPECT_EQ (box.shown.size(), 2u);
}

//==============================================================================
// Start-up

TEST_F (LuaInstallationTest, StartUpInstallsTheCachedDriversAndReportsFailures)
{
    XLogCapture log ("lua-startup");
    xwriteCacheFile (4500901, xdriver (4500901));
    xwriteCacheFile (4500902, xdriver (4500902), "<QUELTA_HEADER XML_TYPE=\"3\"/>");
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).getChildFile ("Lua_12.xml").create();
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).getChildFile ("Lua_4500903.xml.bak").create();
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory()).getChildFile ("Lua_45x.xml").create();

    EXPECT_EQ (XLuaDeviceDriverDefinitionLibrary::XgetLocallyInstalledDriverIDs(), (juce::Array<juce::uint32> { 4500901, 4500902 }));

    XScriptedMessageBox box;
    EXPECT_FALSE (XLuaDeviceDriverDefinitionLibrary::XinstallDriversAtStartUp());
    ASSERT_EQ (box.shown.size(), 1u);
    EXPECT_EQ (box.shown[0].message, "Lua Driver ID : 4500902 Error loading in driver definition cache file : "
                                     + XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4500902) + "\n");
    EXPECT_NE (Xlua().XgetDefinition (4500901u), nullptr);

    // A list naming a driver twice reports it once.
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (4500902)).deleteFile();
    EXPECT_TRUE (XLuaDeviceDriverDefinitionLibrary::XinstallDriversAtStartUp ({ 4500901, 4500901 }));
    EXPECT_EQ (box.shown.size(), 1u);
}
