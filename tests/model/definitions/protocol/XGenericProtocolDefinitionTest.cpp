#include "model/definitions/XDefinitionTestSupport.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/XLanguageScope.h"

#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XXMLUtility.h"

using namespace HVTest;

namespace
{
    juce::String xwrite (XObjectDefinition& definition)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (definition.XupdateXML (&stream));
        return stream.toUTF8();
    }

    /** Writes a user protocol file into the ConfigXML folder of the (scratch) data folder. */
    juce::File xwriteUserFile (const juce::String& text)
    {
        auto folder = XSystemSetting::XgetApplicationDataFolder().getChildFile ("ConfigXML");
        folder.createDirectory();
        auto file = folder.getChildFile ("CustomGenericProtocolConf.xml");
        file.replaceWithText (text);
        return file;
    }

    juce::String xuserFileText (const juce::String& definitions, int type = 4)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE=\"" + juce::String (type)
               + "\" XML_ZUVOVAZ_APP=\"DevoziZuvovaz\"></QUELTA_HEADER>\n<LIBRARY>\n" + definitions + "\n</LIBRARY>\n</QUELTA>";
    }

    class GenericProtocolLibraryTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (library.XloadLibraryXML ("QueltaGenericProtocolConf_xml"));
        }

        XGenericProtocolDefinition* Xprotocol (unsigned int id)
        {
            return dynamic_cast<XGenericProtocolDefinition*> (library.XgetDefinition (id));
        }

        XGenericProtocolDefinitionLibrary library;
    };
}

//==============================================================================
// The embedded library

TEST_F (GenericProtocolLibraryTest, EmbeddedProtocolsLoad)
{
    EXPECT_EQ (library.XgetNumDefinitions(), 5);

    const std::pair<unsigned int, const char*> expected[] = {
        { 2000000, "GENERIC_PROTOCOL_QV_QW" }, { 2000001, "GENERIC_VIRENTOL_3RD_PARTY_PROTOCOL" },
        { 2000017, "GENERIC_PROTOCOL_PJLINK" }, { 2000026, "VISCA_PTZ_CAMERA" }, { 2000028, "PELCO-D" } };

    for (auto& e : expected)
    {
        auto* protocol = Xprotocol (e.first);
        ASSERT_NE (protocol, nullptr) << e.first;
        EXPECT_EQ (protocol->name, e.second);
        EXPECT_EQ (library.XgetDefinition (juce::String (e.second)), protocol);
        EXPECT_TRUE (library.XisNameUsed (juce::String (e.second).toLowerCase()));
        EXPECT_FALSE (protocol->custom);
        EXPECT_EQ (protocol->protocolDescription.transport, X_TRANSPORT_TCP);
        EXPECT_TRUE (protocol->protocolDescription.tcpKeep);
    }

    const auto& qv = Xprotocol (2000000)->protocolDescription;
    EXPECT_EQ (qv.remotePort, 10001);
    EXPECT_TRUE (qv.qvSpecialHandling);
    EXPECT_EQ (qv.keyParamIDs.size(), 5);
    EXPECT_EQ (qv.keyParamIDs[0]->defaultValue, "20 20 20 20");
    EXPECT_EQ (qv.deviceParamIDs[0]->name, "Device ID (1-16)");
    EXPECT_EQ (qv.messageTable.size(), 8);
    EXPECT_EQ (qv.valueTables.size(), 2);
    ASSERT_EQ (qv.tcpStartMessages.size(), 1);
    EXPECT_EQ (qv.tcpStartMessages[0]->messageID, 5);
    EXPECT_EQ (qv.tcpStartMessages[0]->sendGap, 50);
    EXPECT_EQ (qv.tcpPeriodicMessages[0]->periodicTime, 1000);

    const auto& virentol = Xprotocol (2000001)->protocolDescription;
    EXPECT_EQ (virentol.remotePort, 10007);
    EXPECT_TRUE (virentol.needUDPServer);
    EXPECT_EQ (virentol.udpServerPort, 10008);
    EXPECT_EQ (virentol.messageTable.size(), 12);
    ASSERT_EQ (virentol.processedMessages.size(), 1);
    EXPECT_EQ (virentol.processedMessages[0]->messageID, 11);
    EXPECT_EQ (virentol.tcpPeriodicMessages[0]->periodicTime, 30000);

    const auto& pjlink = Xprotocol (2000017)->protocolDescription;
    EXPECT_EQ (pjlink.remotePort, 4352);
    EXPECT_EQ (pjlink.messageTable.size(), 22);
    ASSERT_EQ (pjlink.tcpStartMessages.size(), 4);
    EXPECT_EQ (pjlink.tcpStartMessages[3]->sendGap, 350);
    EXPECT_EQ (pjlink.tcpPeriodicMessages.size(), 4);

    const auto& visca = Xprotocol (2000026)->protocolDescription;
    EXPECT_EQ (visca.keyParamIDs.size(), 3);
    EXPECT_EQ (visca.deviceParamIDs[0]->defaultValue, "81");
    EXPECT_EQ (visca.messageTable.size(), 3);

    const auto& pelco = Xprotocol (2000028)->protocolDescription;
    EXPECT_EQ (pelco.frameType, X_FRAME_TYPE_NONE);
    EXPECT_EQ (pelco.keyParamIDs.size(), 4);
    EXPECT_EQ (pelco.deviceParamIDs[0]->defaultValue, "01");
    EXPECT_EQ (pelco.messageTable.size(), 2);
}

TEST_F (GenericProtocolLibraryTest, EveryEmbeddedProtocolReadsBackAsItWasWritten)
{
    for (auto id : library.XgetDefinitionIDList())
    {
        auto* protocol = Xprotocol (id);
        const auto written = xwrite (*protocol);

        XGenericProtocolDefinition reread;
        auto element = Xelement (written);
        ASSERT_EQ (reread.XloadXML (element.get()), id);
        EXPECT_EQ (xwrite (reread), written) << id;

        const auto& a = protocol->protocolDescription;
        const auto& b = reread.protocolDescription;
        EXPECT_EQ (a.transport, b.transport);
        EXPECT_EQ (a.tcpKeep, b.tcpKeep);
        EXPECT_EQ (a.needUDPServer, b.needUDPServer) << id;
        EXPECT_EQ (a.udpServerPort, b.udpServerPort) << id;
        EXPECT_EQ (a.frameType, b.frameType);
        EXPECT_EQ (a.startBytes.toBase64Encoding(), b.startBytes.toBase64Encoding());
        EXPECT_EQ (a.stopBytes.toBase64Encoding(), b.stopBytes.toBase64Encoding());
        EXPECT_EQ (a.processedMessages.size(), b.processedMessages.size()) << id;
        EXPECT_EQ (a.qvSpecialHandling, b.qvSpecialHandling);

        // Every message and every table reference resolves.
        for (juce::HashMap<int, XGenericMessageDescription*>::Iterator m (protocol->protocolDescription.messageTable); m.next();)
            for (auto* field : m.getValue()->fields)
                if (field->stringLookupTableID >= 0)
                    EXPECT_NE (field->stringLookupTable, nullptr) << id << " message " << m.getKey();
    }
}

TEST_F (GenericProtocolLibraryTest, LookupTableOfAParameterFollowsItsMessages)
{
    auto* qv = Xprotocol (2000000);
    auto* table0 = qv->protocolDescription.XgetValueTable (0);
    auto* table1 = qv->protocolDescription.XgetValueTable (1);

    EXPECT_EQ (qv->XgetLookupTable (7, 0, 0, 0), table0);
    EXPECT_EQ (qv->XgetLookupTable (1, 0, 8, 0), table1);      // message 1 names no table
    EXPECT_EQ (qv->XgetLookupTable (0, 0, 0, 0), nullptr);
    EXPECT_EQ (qv->XgetLookupTable (0, 7, 8, 0), table1);      // the read comes before the write reply
    EXPECT_EQ (qv->XgetLookupTable (99, 0xFFFFFFFFu, 2, 7), table0);
    EXPECT_EQ (qv->XgetLookupTable (1, 2, 3, 4), nullptr);
}

TEST (GenericProtocolDefinition, MessageListFollowsTheTableOrder)
{
    juce::String xml = "<DEFINITION ID=\"2000500\">";

    for (int id = 111; id >= 100; --id)
        xml << "<MSG ID=\"" << id << "\" DESC=\"d" << id << "\"/>";

    auto protocol = XloadDefinition<XGenericProtocolDefinition> (xml + "</DEFINITION>");
    juce::Array<int> ids { 1, 2 };
    juce::StringArray descriptions { "stale" };
    protocol->XgetMessageDescriptionList (ids, descriptions);

    ASSERT_EQ (ids.size(), 12);
    ASSERT_EQ (descriptions.size(), 12);
    EXPECT_EQ (ids[0], 101);
    EXPECT_EQ (ids[10], 111);
    EXPECT_EQ (ids[11], 100);
    EXPECT_EQ (descriptions[11], "d100");
}

//==============================================================================
// Definition element

TEST (GenericProtocolDefinition, CustomFlagIsWrittenBetweenMakerAndProtocolAttributes)
{
    auto custom = XloadDefinition<XGenericProtocolDefinition> (
        "<DEFINITION ID=\"2100000\" NAME=\"My &amp; Protocol\" DESC=\"d\" MANUFACTURER=\"m\" CUSTOM=\"TRUE\" REMOTE_PORT=\"23\"/>");
    EXPECT_TRUE (custom->custom);
    EXPECT_EQ (xwrite (*custom), "\n<DEFINITION ID=\"2100000\" NAME=\"My &amp; Protocol\" DESC=\"d\" CAT1=\"\" CAT2=\"\""
                                 " MANUFACTURER=\"m\" OEM=\"\" REGION=\"\" CUSTOM=\"TRUE\" REMOTE_PORT=\"23\" TRANSPORT=\"0\""
                                 " FRAME_TYPE=\"0\">\n</DEFINITION>");

    auto lower = XloadDefinition<XGenericProtocolDefinition> ("<DEFINITION ID=\"2100000\" CUSTOM=\"true\"/>");
    EXPECT_FALSE (lower->custom);
    EXPECT_FALSE (xwrite (*lower).contains ("CUSTOM"));
}

TEST (GenericProtocolDefinition, RefusedDefinitionReadsNoDescription)
{
    unsigned int id = 99;
    auto refused = XloadDefinition<XGenericProtocolDefinition> ("<DEFINITION REMOTE_PORT=\"23\"><MSG ID=\"1\"/></DEFINITION>", &id);
    EXPECT_EQ (id, 0u);
    EXPECT_EQ (refused->protocolDescription.remotePort, 0);
    EXPECT_EQ (refused->protocolDescription.messageTable.size(), 0);
}

TEST (GenericProtocolDefinition, WriterStopsAtTheFirstFailedWrite)
{
    auto protocol = XloadDefinition<XGenericProtocolDefinition> (
        "<DEFINITION ID=\"2100001\" CUSTOM=\"TRUE\" FRAME_TYPE=\"1\" START_BYTES=\"02\" STOP_BYTES=\"03\">"
        "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\"/><MSG ID=\"1\" IN_OUT=\"1\"><FIELD FIELD_D_TYPE=\"10\"/></MSG></DEFINITION>");

    juce::MemoryOutputStream full;
    ASSERT_TRUE (protocol->XupdateXML (&full));

    for (int allowed = 0; allowed < 40; ++allowed)
    {
        XFailingOutputStream stream (allowed);

        if (protocol->XupdateXML (&stream))
        {
            EXPECT_EQ (stream.XgetWritten(), XwrittenBytes (full));
            break;
        }

        EXPECT_EQ (stream.attempts, allowed + 1);
    }
}

TEST (GenericProtocolDefinition, CloneCopiesTheWholeProtocol)
{
    auto original = XloadDefinition<XGenericProtocolDefinition> (
        "<DEFINITION ID=\"2100002\" NAME=\"n\" CUSTOM=\"TRUE\" QV_SPECIAL_HANDLE=\"TRUE\" PROCESS_MESSAGE_ID_LIST=\"2\">"
        "<VALUE_TABLE TABLE_ID=\"3\"><ENTRY DSP=\"1\" UI=\"5\" DS=\"five\"/></VALUE_TABLE>"
        "<MSG ID=\"2\" LOOKUP_TABLE=\"3\" IN_OUT=\"1\"><FIELD FIELD_D_TYPE=\"10\"/></MSG></DEFINITION>");
    XGenericProtocolDefinition copy;
    original->XcloneObject (&copy);

    EXPECT_EQ (copy.definitionID, 2100002u);
    EXPECT_TRUE (copy.custom);
    EXPECT_EQ (xwrite (copy), xwrite (*original));
    ASSERT_NE (copy.XgetLookupTable (2, 0, 0, 0), nullptr);
    EXPECT_NE (copy.XgetLookupTable (2, 0, 0, 0), original->XgetLookupTable (2, 0, 0, 0));
    EXPECT_EQ (copy.XgetLookupTable (2, 0, 0, 0)->XgetDisplayTextFromUIValue (5), "five");
    EXPECT_EQ (copy.protocolDescription.processedMessages[0], copy.protocolDescription.XgetMessage (2));

    // A target of another class gets the base fields only.
    XManufacturerDefinition other;
    original->XcloneObject (&other);
    EXPECT_EQ (other.definitionID, 2100002u);
    original->XcloneObject (nullptr);
}

//==============================================================================
// The user's protocol file

TEST (GenericProtocolUserFile, MissingFileWarnsAndSucceeds)
{
    XLogCapture log ("protocol-user-missing");
    XGenericProtocolDefinitionLibrary library;
    EXPECT_TRUE (library.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));
    EXPECT_TRUE (log.XcontainsLine ("WARNING") && log.XcontainsLine (
        "XObjectDefinitionLibrary->XloadLibraryConfigFile: Config file not found. Skipping config file : CustomGenericProtocolConf.xml"));
    EXPECT_TRUE (library.XgetLastWarning().isEmpty());

    // A folder of that name counts as missing.
    XSystemSetting::XgetApplicationDataFolder().getChildFile ("ConfigXML/Folder.xml").createDirectory();
    EXPECT_TRUE (library.XloadLibraryConfigFile ("Folder.xml"));
}

TEST (GenericProtocolUserFile, FilesThatCannotBeUsedLoadNothingAndSayWhy)
{
    XLogCapture log ("protocol-user-bad");

    struct Case { juce::String text; const char* logged; };
    const Case cases[] = {
        { xuserFileText ("<DEFINITION ID=\"2100000\"/>", 3), "Config file of type 3 instead of 4, not loaded : CustomGenericProtocolConf.xml" },
        { xuserFileText ("<DEFINITION ID=\"2100000\"/>", 99), "Config file of type 99" },
        { xuserFileText ("<DEFINITION ID=\"2100000\"/>").replace ("DevoziZuvovaz", "OtherTool"), "Config file of type 99" },
        { "<QUELTA><LIBRARY><DEFINITION ID=\"2100000\"", "Cannot Parse XML from file:CustomGenericProtocolConf.xml *** Error : " },
        { "<!DOCTYPE q [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>" + xuserFileText ("<DEFINITION ID=\"2100000\" NAME=\"&b;\"/>"),
          "Config file refused (file declares XML entities" },
    };

    for (const auto& c : cases)
    {
        xwriteUserFile (c.text);
        XGenericProtocolDefinitionLibrary library;
        ASSERT_TRUE (library.XloadLibraryXML ("QueltaGenericProtocolConf_xml"));

        EXPECT_FALSE (library.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml")) << c.logged;
        EXPECT_EQ (library.XgetNumDefinitions(), 5) << c.logged;
        EXPECT_TRUE (log.XcontainsLine (c.logged)) << c.logged;
        EXPECT_TRUE (library.XgetLastWarning().contains ("The built-in protocols are available")) << c.logged;
    }
}

TEST (GenericProtocolUserFile, EnormousFileIsRefusedBeforeReading)
{
    XLogCapture log ("protocol-user-large");
    auto file = xwriteUserFile ({});
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out.setPosition (0);
        out.truncate();
        ASSERT_TRUE (out.writeRepeatedByte (' ', (size_t) XUserDefinitionFile::C_maxFileSize + 1));
    }

    XGenericProtocolDefinitionLibrary library;
    EXPECT_FALSE (library.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));
    EXPECT_TRUE (log.XcontainsLine ("Config file refused (file larger than 32 MB): CustomGenericProtocolConf.xml"));
    file.deleteFile();
}

TEST (GenericProtocolUserFile, UserProtocolsOnlyAdd)
{
    XLogCapture log ("protocol-user-add");
    xwriteUserFile (xuserFileText ("<DEFINITION ID=\"2100000\" NAME=\"MY_PROJECTOR\" CUSTOM=\"TRUE\" REMOTE_PORT=\"7000\"/>"
                                   "<DEFINITION ID=\"2000017\" NAME=\"FAKE_PJLINK\" REMOTE_PORT=\"1\"/>"
                                   "<OTHER/><definition ID=\"2100001\" NAME=\"GENERIC_PROTOCOL_PJLINK\"/>"));
    XGenericProtocolDefinitionLibrary library;
    ASSERT_TRUE (library.XloadLibraryXML ("QueltaGenericProtocolConf_xml"));
    EXPECT_TRUE (library.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));

    EXPECT_EQ (library.XgetNumDefinitions(), 7);
    auto* pjlink = dynamic_cast<XGenericProtocolDefinition*> (library.XgetDefinition (2000017u));
    EXPECT_EQ (pjlink->name, "GENERIC_PROTOCOL_PJLINK");
    EXPECT_EQ (pjlink->protocolDescription.remotePort, 4352);
    EXPECT_FALSE (library.XisNameUsed ("FAKE_PJLINK"));
    EXPECT_EQ (library.XgetDefinition (juce::String ("GENERIC_PROTOCOL_PJLINK")), pjlink);
    EXPECT_TRUE (dynamic_cast<XGenericProtocolDefinition*> (library.XgetDefinition (2100000u))->custom);
    EXPECT_TRUE (log.XcontainsLine ("try to add in duplicate definition id=2000017"));
}

TEST (GenericProtocolUserFile, ProtocolsOutsideTheirIDBandAreSkipped)
{
    XLogCapture log ("protocol-user-band");
    xwriteUserFile (xuserFileText ("<DEFINITION ID=\"1\" NAME=\"SHADOW\"/><DEFINITION ID=\"4500000\" NAME=\"DRIVER\"/>"
                                   "<DEFINITION ID=\"3999999\" NAME=\"LAST\"/>"));
    XGenericProtocolDefinitionLibrary library;
    EXPECT_TRUE (library.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));
    EXPECT_EQ (library.XgetNumDefinitions(), 1);
    EXPECT_NE (library.XgetDefinition (3999999u), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("Protocol ID outside 2000000 to 3999999 skipped: 4500000"));
    EXPECT_TRUE (library.XgetLastWarning().contains ("(1, 4500000)"));
    EXPECT_EQ (library.XgetLastWarning(), "The protocol file \"CustomGenericProtocolConf.xml\" holds protocols whose IDs lie outside "
                                          "2000000 to 3999999 (1, 4500000); they were skipped.");

    const HVTest::XLanguageScope german (HVTest::XLanguageScope::german);
    XGenericProtocolDefinitionLibrary germanLibrary;
    EXPECT_TRUE (germanLibrary.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));
    EXPECT_EQ (germanLibrary.XgetLastWarning(), juce::CharPointer_UTF8 (
                   "Die Protokolldatei \"CustomGenericProtocolConf.xml\" enth\xc3\xa4lt Protokolle, deren IDs au\xc3\x9f" "erhalb von 2000000 bis 3999999 "
                   "liegen (1, 4500000); sie wurden \xc3\xbc" "bersprungen."));
}

TEST (GenericProtocolUserFile, DefinitionWithoutIDStopsTheFile)
{
    XLogCapture log ("protocol-user-noid");
    xwriteUserFile (xuserFileText ("<DEFINITION ID=\"2100000\" NAME=\"FIRST\"/><DEFINITION NAME=\"SECOND\"/>"
                                   "<DEFINITION ID=\"2100002\" NAME=\"THIRD\"/>"));
    XGenericProtocolDefinitionLibrary library;
    EXPECT_FALSE (library.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));
    EXPECT_EQ (library.XgetNumDefinitions(), 1);
    EXPECT_NE (library.XgetDefinition (2100000u), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XGenericProtocolDefinitionLibrary->xloadComponentDefinition: Invalid definition detected!! Skipping definition!"));
    EXPECT_TRUE (library.XgetLastWarning().contains ("protocol number 2"));
    EXPECT_EQ (library.XgetLastWarning(), "The protocol file \"CustomGenericProtocolConf.xml\" was not loaded: protocol number 2 has no valid ID, "
                                          "so it and the ones after it were skipped. The built-in protocols are available; the protocols of that file are not.");

    // The box's text is made of rows of the message table: German reads German.
    const HVTest::XLanguageScope german (HVTest::XLanguageScope::german);
    XGenericProtocolDefinitionLibrary germanLibrary;
    EXPECT_FALSE (germanLibrary.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));
    EXPECT_EQ (germanLibrary.XgetLastWarning(), juce::CharPointer_UTF8 (
                   "Die Protokolldatei \"CustomGenericProtocolConf.xml\" wurde nicht geladen: Protokoll Nr. 2 hat keine g\xc3\xbcltige ID, "
                   "daher wurden es und die folgenden \xc3\xbc" "bersprungen. Die eingebauten Protokolle sind verf\xc3\xbcgbar, die Protokolle dieser Datei nicht."));
}

TEST (GenericProtocolUserFile, StartUpShowsTheWarningAndKeepsTheBuiltInProtocols)
{
    XLogCapture log ("protocol-user-startup");
    XDefinitionLibraryManager::XcleanupLibraries();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_NE (XGenericProtocolDefinitionLibrary::XgetInstalled(), nullptr);
    ASSERT_TRUE (XGenericProtocolDefinitionLibrary::XgetInstalled()->XloadLibraryXML ("QueltaGenericProtocolConf_xml"));

    XScriptedMessageBox box;
    xwriteUserFile ("not xml at all");
    EXPECT_FALSE (XGenericProtocolDefinitionLibrary::XloadUserProtocolFile());
    ASSERT_EQ (box.shown.size(), 1u);
    EXPECT_TRUE (box.shown[0].message.contains ("CustomGenericProtocolConf.xml"));
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (2000017u), nullptr);

    xwriteUserFile (xuserFileText ("<DEFINITION ID=\"2100000\" NAME=\"MINE\"/>"));
    EXPECT_TRUE (XGenericProtocolDefinitionLibrary::XloadUserProtocolFile());
    EXPECT_EQ (box.shown.size(), 1u);
    EXPECT_NE (XDefinitionLibraryManager::XgetDefinition (2100000u), nullptr);

    XDefinitionLibraryManager::XcleanupLibraries();
}

//==============================================================================
// Export frame

TEST (GenericProtocolExport, FrameAroundTheDefinitions)
{
    auto protocol = XloadDefinition<XGenericProtocolDefinition> ("<DEFINITION ID=\"2100003\" NAME=\"E\" REMOTE_PORT=\"9\"/>");
    juce::MemoryOutputStream stream;
    XDefinitionLibraryManager::XexportGenericProtocolXMLHeader (&stream);
    ASSERT_TRUE (protocol->XupdateXML (&stream));
    XDefinitionLibraryManager::XexportGenericProtocolXMLFooter (&stream);

    juce::MemoryOutputStream header;
    ASSERT_TRUE (XXMLUtility::XwriteXMLHeader (&header, QueltaXMLTypeProject));

    const auto expected = header.toString()
                        + "\n<LIBRARY>\n"
                        + "\n<DEFINITION ID=\"2100003\" NAME=\"E\" DESC=\"\" CAT1=\"\" CAT2=\"\" MANUFACTURER=\"\" OEM=\"\" REGION=\"\""
                          " REMOTE_PORT=\"9\" TRANSPORT=\"0\" FRAME_TYPE=\"0\">\n</DEFINITION>"
                        + "\n</LIBRARY>\n</QUELTA>";
    EXPECT_EQ (stream.toString(), expected);
    EXPECT_TRUE (expected.startsWith ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE=\"4\""));

    // The exported file is a user protocol file.
    XLogCapture log ("protocol-export-reload");
    xwriteUserFile (expected);
    XGenericProtocolDefinitionLibrary library;
    EXPECT_TRUE (library.XloadLibraryConfigFile ("CustomGenericProtocolConf.xml"));
    EXPECT_NE (library.XgetDefinition (2100003u), nullptr);
}

TEST (GenericProtocolExport, RefusingStreamLogsHeaderAndEndTag)
{
    XLogCapture log ("protocol-export-fail");
    XFailingOutputStream stream (0);
    XDefinitionLibraryManager::XexportGenericProtocolXMLHeader (&stream);
    XDefinitionLibraryManager::XexportGenericProtocolXMLFooter (&stream);

    EXPECT_TRUE (log.XcontainsLine ("XGenericProtocolDefinitionLibrary::XexportGenericProtocolXMLHeader: Error writing header"));
    EXPECT_TRUE (log.XcontainsLine ("XGenericProtocolDefinitionLibrary::XexportGenericProtocolXMLFooter: Error writing end tag"));
    EXPECT_FALSE (log.XcontainsLine ("Error writing footer"));
    EXPECT_EQ (stream.attempts, 2);

    // The end tag written, the common footer refused.
    XFailingOutputStream late (1);
    XDefinitionLibraryManager::XexportGenericProtocolXMLFooter (&late);
    EXPECT_TRUE (log.XcontainsLine ("XGenericProtocolDefinitionLibrary::XexportGenericProtocolXMLFooter: Error writing footer"));
}
