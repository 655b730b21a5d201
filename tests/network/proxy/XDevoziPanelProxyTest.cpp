#include "network/proxy/XDevoziProxyRig.h"

#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDevoziControlDeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"

using namespace HVTest;

namespace
{
    class DevoziPanelProxies : public XDevoziProxyRig
    {
    protected:
        DevoziPanelProxies() : XDevoziProxyRig ("10.77.0.182", 0x82) {}

        XVirentolPanelConfig::Ptr xconfiguration (const std::string& config, const std::string& protocol)
        {
            XVirentolPanelConfig::Ptr configuration (new XVirentolPanelConfig());
            configuration->deviceID = XdeviceID();
            std::memcpy (configuration->XcreatePanelConfigBuffer ((juce::uint32) config.size()), config.data(), config.size());
            if (! protocol.empty())
                std::memcpy (configuration->XcreatePanelGenericProtocolBuffer ((juce::uint32) protocol.size()), protocol.data(), protocol.size());
            return configuration;
        }

        /** A cached driver file under the name of id whose definition carries fileID. */
        static juce::String xdriverFile (juce::uint32 fileID)
        {
            return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE=\"15\" XML_LUA_VERSION=\"1.0.0\"></QUELTA_HEADER>\n"
                   "<LIBRARY><DRIVER_DEF><DEFINITION ID=\"" + juce::String (fileID) + "\" NAME=\"Driver\" VERSION=\"1.0.0\"/></DRIVER_DEF></LIBRARY>\n</QUELTA>";
        }

        void xinstallDriver (juce::uint32 id, juce::uint32 fileID)
        {
            juce::File file (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (id));
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithText (xdriverFile (fileID)));
        }

        static juce::String xtext (const juce::MemoryBlock& block)
        {
            return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());
        }
    };
}

TEST (DevoziPanelDriverList, TokensReadTheirLeadingDigits)
{
    const struct { const char* list; std::vector<juce::uint32> ids; } cases[] = {
        { " 12\n\t7 ", { 12, 7 } },
        { "", {} },
        { "abc", { 0 } },
        { "5x 0013\r\n99", { 5, 13, 99 } },
        { "4294967295 4294967296 8", { 4294967295u, 8 } },      // beyond 32 bits: left out
    };

    for (const auto& c : cases)
    {
        const auto ids = XDevoziPanelDeviceProxy::XparseDriverList (c.list);
        EXPECT_EQ (std::vector<juce::uint32> (ids.begin(), ids.end()), c.ids) << c.list;
    }
}

TEST_F (DevoziPanelProxies, MurvelAndTactraStoreTheirFilesUnderTheirOwnPaths)
{
    xinstallDriver (12, 12);
    xinstallDriver (7, 7);

    const struct { const char* kind; juce::String protocolFile, driverFolder; } cases[] = {
        { "Murvel", "/root/data/CustomGenericProtocolConf.xml", "/root/data/LuaDriverCache/" },
        { "Tactra", "/./ConfigXML/CustomGenericProtocolConf.xml", "/./LuaDriverCache/" },
    };

    for (const auto& c : cases)
    {
        XDevoziPanelDeviceProxy* proxy = juce::String (c.kind) == "Murvel" ? (XDevoziPanelDeviceProxy*) XmakeProxy<XMurvelDeviceProxy> ("MURVEL")
                                                                           : XmakeProxy<XTactraDeviceProxy> ("TACTRA");
        const auto storedBefore = XfilesStored().size();
        auto configuration = xconfiguration ("<panel/>", "<protocol/>");
        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()),
                                                   juce::var (" 12\n\t7 "), juce::var ("Lobby"))) << c.kind;
        EXPECT_EQ (proxy->XgetReadyStatus(), (int) QueltaDeviceReady) << c.kind;
        EXPECT_EQ (xtext (XgetFile ("/./ControlPanelConfig.xml")), "<panel/>") << c.kind;
        EXPECT_EQ (xtext (XgetFile (c.protocolFile)), "<protocol/>") << c.kind;
        for (juce::uint32 id : { 12u, 7u })
            EXPECT_EQ (xtext (XgetFile (c.driverFolder + "Lua_" + juce::String (id) + ".xml")),
                       juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (id)).loadFileAsString()) << c.kind;

        // Configuration, protocol, then the drivers in the order listed.
        const auto stored = XfilesStored();
        ASSERT_EQ (stored.size(), storedBefore + 4) << c.kind;
        EXPECT_EQ (stored[storedBefore + 2], c.driverFolder + "Lua_12.xml") << c.kind;
        EXPECT_EQ (stored[storedBefore + 3], c.driverFolder + "Lua_7.xml") << c.kind;

        EXPECT_EQ (device->XgetValue ("/Dev/Name"), "Lobby") << c.kind;
        EXPECT_EQ (XrequestsOf ("Run").back(), std::string ("\x1bRun /Dev/NetlistRun:1") + '\0' + "\r") << c.kind;
        EXPECT_TRUE (configuration->XgetCacheFile().existsAsFile()) << c.kind;
    }

    EXPECT_EQ (XmakeProxy<XTactraDeviceProxy> ("TACTRA")->deviceFirmwarePath, "/./Firmware.zip");
    EXPECT_EQ (XmakeProxy<XMurvelDeviceProxy> ("MURVEL")->deviceFirmwarePath, "/root/tmp/Firmware.zip");
    EXPECT_EQ (XmakeProxy<XKPLOrlinaDeviceProxy> ("KPL-ORLINA")->deviceFirmwarePath, "/root/tmp/Firmware.zip");
}

TEST_F (DevoziPanelProxies, NoProtocolDeletesTheProtocolFileAndMissingDriversAreSkipped)
{
    auto* proxy = XmakeProxy<XMurvelDeviceProxy> ("MURVEL");
    XputFile ("/root/data/CustomGenericProtocolConf.xml", juce::MemoryBlock ("old", 3));
    auto configuration = xconfiguration ("<panel/>", "");
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()),
                                               juce::var ("4500999"), juce::var ("Wall")));
    EXPECT_FALSE (XhasFile ("/root/data/CustomGenericProtocolConf.xml"));
    EXPECT_EQ (XfilesStored().size(), 1u);
    EXPECT_FALSE (log->XcontainsLine ("Lua device driver"));
}

TEST_F (DevoziPanelProxies, TheFirstFailedStepEndsTheUploadWithItsTextAndStatusTwo)
{
    xinstallDriver (3, 3);
    struct Case { QueltaDevoziCommandID failing; const char* text; bool netlistStarted; };
    const Case cases[] = {
        { QueltaDevoziCommandUploadFile, "XTactraDeviceProxy::xloadDevicePanelConfig: error updating device Panel Config!", false },
        { QueltaDevoziCommandDeleteFile, "XTactraDeviceProxy::xloadDevicePanelConfig: error deleting device generic protocol definition!", false },
        { QueltaDevoziCommandSetStr, "XTactraDeviceProxy::xloadDevicePanelConfig: error setting device name!", false },
        { QueltaDevoziCommandRun, "XTactraDeviceProxy::xloadDevicePanelConfig: error sending netwlist run command to device!", false },
    };

    for (const auto& c : cases)
    {
        auto* proxy = XmakeProxy<XTactraDeviceProxy> ("TACTRA");
        failing = { c.failing };
        auto configuration = xconfiguration ("<panel/>", "");
        EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()),
                                                    juce::var ("3"), juce::var ("T"))) << c.text;
        EXPECT_EQ (proxy->XgetReadyStatus(), (int) QueltaDeviceReadyCommunicationError) << c.text;
        EXPECT_TRUE (log->XcontainsLine (c.text)) << c.text;
    }

    // A driver that cannot be stored is logged and does not fail the upload.
    auto* proxy = XmakeProxy<XTactraDeviceProxy> ("TACTRA");
    failing = {};
    int uploads = 0;
    intercept = [&] (QueltaDevoziCommandID command, const Segments&, juce::MemoryBlock& reply)
    {
        if (command != QueltaDevoziCommandUploadFile || ++uploads != 2)
            return false;
        reply = XerrorFrame();
        return true;
    };
    auto configuration = xconfiguration ("<panel/>", "");
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()),
                                               juce::var ("3"), juce::var ("T")));
    EXPECT_TRUE (log->XcontainsLine ("XTactraDeviceProxy::xloadDevicePanelConfig: error updating Lua device driver definition!"));
}

TEST_F (DevoziPanelProxies, ACachedDriverFileGoesOnlyUnderItsOwnID)
{
    xinstallDriver (21, 21);
    xinstallDriver (22, 21);        // driver 21's file under the name of 22
    juce::File (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (23)).replaceWithText ("not a driver");
    auto* proxy = XmakeProxy<XMurvelDeviceProxy> ("MURVEL");
    auto configuration = xconfiguration ("<panel/>", "");
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()),
                                               juce::var ("21 22 23"), juce::var ("Wall")));
    EXPECT_TRUE (XhasFile ("/root/data/LuaDriverCache/Lua_21.xml"));
    EXPECT_FALSE (XhasFile ("/root/data/LuaDriverCache/Lua_22.xml"));
    EXPECT_FALSE (XhasFile ("/root/data/LuaDriverCache/Lua_23.xml"));
    EXPECT_TRUE (log->XcontainsLine ("the cached file of Lua driver 22 holds another driver; not sent"));
}

TEST_F (DevoziPanelProxies, CommandNineteenWithoutAConfigurationFailsQuietly)
{
    auto* proxy = XmakeProxy<XMurvelDeviceProxy> ("MURVEL");
    const auto before = device->XgetRequests().size();
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var ("x"), juce::var (""), juce::var ("n")));
    EXPECT_EQ (proxy->XgetReadyStatus(), 0);
    EXPECT_EQ (device->XgetRequests().size(), before);

    // A Devozi control proxy with a Devozi identity: text A, status 2.
    auto* control = XmakeProxy<XDevoziControlDeviceProxy>();
    auto configuration = xconfiguration ("<panel/>", "");
    EXPECT_FALSE (control->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()), juce::var ("C")));
    EXPECT_TRUE (log->XcontainsLine ("XDevoziControlDeviceProxy::xloadDevicePanelConfig: Invalid Device ID object"));
    EXPECT_EQ (control->XgetReadyStatus(), (int) QueltaDeviceReadyCommunicationError);
}

TEST_F (DevoziPanelProxies, GoingOnlineMarksPanelsReadyAndTheMurvelChecksItsLogFile)
{
    const auto savedMode = XDevoziDeviceProxy::C_devoziDeviceProxyMode.load();
    XDevoziDeviceProxy::C_devoziDeviceProxyMode = 1;
    XputFile (XDevoziDeviceProxy::C_logfileFileName, juce::MemoryBlock ("log", 3));

    auto* murvel = XmakeProxy<XMurvelDeviceProxy> ("MURVEL");
    auto* orlina = XmakeProxy<XKPLOrlinaDeviceProxy> ("KPL-ORLINA");
    auto* tactra = XmakeProxy<XTactraDeviceProxy> ("TACTRA");

    for (XDevoziDeviceProxy* proxy : { (XDevoziDeviceProxy*) murvel, (XDevoziDeviceProxy*) orlina })
    {
        EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
        EXPECT_TRUE (proxy->logFileFlag.load());
        EXPECT_EQ (proxy->XgetReadyStatus(), (int) QueltaDeviceReady);

        // Going offline clears the flag and leaves the status.
        EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOfflineAction));
        EXPECT_FALSE (proxy->logFileFlag.load());
        EXPECT_EQ (proxy->XgetReadyStatus(), (int) QueltaDeviceReady);
    }

    // An empty log, or another proxy mode: no flag.
    XputFile (XDevoziDeviceProxy::C_logfileFileName, juce::MemoryBlock());
    murvel->XperformRemoteCommand (XProxyCommandOnlineAction);
    EXPECT_FALSE (murvel->logFileFlag.load());
    XputFile (XDevoziDeviceProxy::C_logfileFileName, juce::MemoryBlock ("log", 3));
    XDevoziDeviceProxy::C_devoziDeviceProxyMode = 0;
    murvel->logFileFlag = true;
    murvel->XperformRemoteCommand (XProxyCommandOnlineAction);
    EXPECT_FALSE (murvel->logFileFlag.load());

    // The Tactra panel reads nothing on going online and keeps its flag on going offline.
    const auto before = XrequestsOf ("GetFileInfo").size();
    tactra->logFileFlag = true;
    EXPECT_TRUE (tactra->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_TRUE (tactra->XperformRemoteCommand (XProxyCommandOfflineAction));
    EXPECT_TRUE (tactra->logFileFlag.load());
    EXPECT_EQ (tactra->XgetReadyStatus(), (int) QueltaDeviceReady);
    EXPECT_EQ (XrequestsOf ("GetFileInfo").size(), before);

    XDevoziDeviceProxy::C_devoziDeviceProxyMode = savedMode;
}

TEST_F (DevoziPanelProxies, AnOrlinaUSBLoadWithoutAUSBImageIsNothingToDo)
{
    auto* orlina = XmakeProxy<XKPLOrlinaDeviceProxy> ("KPL-ORLINA");
    EXPECT_TRUE (orlina->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var()));
    juce::DynamicObject::Ptr other (new juce::DynamicObject());
    EXPECT_TRUE (orlina->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (other.get())));
    EXPECT_FALSE (orlina->XisUSBUpgradeRunning());
}
