#include "network/proxy/XDevoziPanelDeviceProxy.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/services/XDevoziService.h"

const juce::String XDevoziPanelDeviceProxy::C_panelConfigFile { "/./ControlPanelConfig.xml" };

XDevoziPanelDeviceProxy::XDevoziPanelDeviceProxy (XDeviceID* newIdentity, XPanelFiles panelFiles)
    : XDevoziDeviceProxy (newIdentity), files (std::move (panelFiles))
{
}

XDevoziPanelDeviceProxy::~XDevoziPanelDeviceProxy() = default;

void XDevoziPanelDeviceProxy::xmarkReady()
{
    XsetReadyStatus (QueltaDeviceReady);
}

juce::Array<juce::uint32> XDevoziPanelDeviceProxy::XparseDriverList (const juce::String& list)
{
    juce::Array<juce::uint32> ids;
    const auto tokens = juce::StringArray::fromTokens (list, " \t\r\n", {});

    for (const auto& token : tokens)
    {
        if (token.isEmpty())
            continue;

        juce::uint64 n = 0;
        bool fits = true;

        for (auto p = token.getCharPointer(); ! p.isEmpty() && juce::CharacterFunctions::isDigit (*p); ++p)
        {
            n = n * 10 + (juce::uint64) (*p - '0');

            if (n > 0xFFFFFFFFull)
            {
                fits = false;
                break;
            }
        }

        if (fits)
            ids.add ((juce::uint32) n);
    }

    return ids;
}

bool XDevoziPanelDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3)
{
    if (command != XProxyCommandLoadControlDeviceConfig)
        return XDevoziDeviceProxy::XperformRemoteCommand (command, a1, a2, a3);

    auto* configuration = dynamic_cast<XVirentolPanelConfig*> (a1.getObject());

    if (configuration == nullptr)
        return false;

    const bool loaded = xloadDevicePanelConfig (*configuration, a2.toString(), a3.toString());
    XsetReadyStatus (loaded ? QueltaDeviceReady : QueltaDeviceReadyCommunicationError);
    return loaded;
}

bool XDevoziPanelDeviceProxy::xloadDevicePanelConfig (XVirentolPanelConfig& configuration, const juce::String& driverList,
                                                      const juce::String& deviceName)
{
    const juce::String name (files.className);
    const auto fail = [] (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, text);
        return false;
    };

    auto device = xcopyDevoziIdentity();

    if (device == nullptr)
        return fail (name + "::xloadDevicePanelConfig: Invalid Device ID object");

    if (! XDevoziService::XloadDeviceFile (device.get(), C_panelConfigFile, configuration.XgetPanelConfigBuffer(),
                                           configuration.XgetPanelConfigLength()))
        return fail (name + "::xloadDevicePanelConfig: error updating device Panel Config!");

    if (configuration.XgetPanelGenericProtocolLength() != 0)
    {
        if (! XDevoziService::XloadDeviceFile (device.get(), files.protocolFile, configuration.XgetPanelGenericProtocolBuffer(),
                                               configuration.XgetPanelGenericProtocolLength()))
            return fail (name + "::xloadDevicePanelConfig: error updating device generic protocol definition!");
    }
    else if (! XDevoziService::XdeleteDeviceFile (device.get(), files.protocolFile))
    {
        return fail (name + "::xloadDevicePanelConfig: error deleting device generic protocol definition!");
    }

    // A driver without a readable local copy is not sent, nor one whose file is not that
    // driver's (a file copied or renamed into the cache); a failed store is logged and the
    // others still go.
    for (auto id : XparseDriverList (driverList))
    {
        std::unique_ptr<juce::uint8[]> data;
        juce::uint32 size = 0;

        if (! XUtility::XloadDataFromFile (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (id), data, size))
            continue;

        if (! XLuaDeviceDriverDefinitionLibrary::XisCachedDriverFileOf (data.get(), size, id))
        {
            XLogger::Xlog (XLogLevelError, name + "::xloadDevicePanelConfig: the cached file of Lua driver " + juce::String (id)
                                               + " holds another driver; not sent");
            continue;
        }

        if (! XDevoziService::XloadDeviceFile (device.get(), files.driverFolder + XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileName (id),
                                               data.get(), size))
            XLogger::Xlog (XLogLevelError, "XTactraDeviceProxy::xloadDevicePanelConfig: error updating Lua device driver definition!");
    }

    if (! configuration.XwriteToCacheFile())
        return fail (name + "->xloadDevicePanelConfig: error writing Schematic to cache file!");

    if (! xsendLoadedDeviceName (device.get(), deviceName, name + "::xloadDevicePanelConfig: "))
        return fail (name + "::xloadDevicePanelConfig: error setting device name!");

    if (! XDevoziService::XsendTCPStringCommand (device.get(), QueltaDevoziCommandRun, "/Dev/NetlistRun", XUtility::C_string1))
        return fail (name + "::xloadDevicePanelConfig: error sending netwlist run command to device!");

    return true;
}

//==============================================================================
XMurvelDeviceProxy::XMurvelDeviceProxy (XDeviceID* newIdentity)
    : XDevoziPanelDeviceProxy (newIdentity, { "XMurvelDeviceProxy", "/root/data/CustomGenericProtocolConf.xml", "/root/data/LuaDriverCache/" })
{
    deviceFirmwarePath = "/root/tmp/Firmware.zip";
}

XMurvelDeviceProxy::~XMurvelDeviceProxy() = default;

bool XMurvelDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
            xcheckMurvelDeviceOnlineAction();
            xmarkReady();
            return true;

        case XProxyCommandOfflineAction:
            logFileFlag = false;
            return true;

        default:
            return XDevoziPanelDeviceProxy::XperformRemoteCommand (command);
    }
}

void XMurvelDeviceProxy::xcheckMurvelDeviceOnlineAction()
{
    auto device = xcopyDevoziIdentity();

    if (device == nullptr)
        return;

    if (C_devoziDeviceProxyMode.load() != 1)
    {
        logFileFlag = false;
        return;
    }

    juce::uint32 size = 0;
    juce::String hash;
    logFileFlag = XDevoziService::XreadDeviceFileInfo (device.get(), C_logfileFileName, size, hash) && size != 0;
}

//==============================================================================
XTactraDeviceProxy::XTactraDeviceProxy (XDeviceID* newIdentity)
    : XDevoziPanelDeviceProxy (newIdentity, { "XTactraDeviceProxy", "/./ConfigXML/CustomGenericProtocolConf.xml", "/./LuaDriverCache/" })
{
    deviceFirmwarePath = "/./Firmware.zip";
}

XTactraDeviceProxy::~XTactraDeviceProxy() = default;

bool XTactraDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
            xmarkReady();
            return true;

        case XProxyCommandOfflineAction:
            return true;

        default:
            return XDevoziPanelDeviceProxy::XperformRemoteCommand (command);
    }
}

//==============================================================================
XKPLOrlinaDeviceProxy::XKPLOrlinaDeviceProxy (XDeviceID* newIdentity) : XMurvelDeviceProxy (newIdentity)
{
}

XKPLOrlinaDeviceProxy::~XKPLOrlinaDeviceProxy() = default;

bool XKPLOrlinaDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1)
{
    return XMurvelDeviceProxy::XperformRemoteCommand (command, a1);
}

bool XKPLOrlinaDeviceProxy::xloadDeviceUSBFirmware (XQueltaFirmware* image)
{
    // Whatever recovery type the file names, the Orlina panel takes its own boot ID.
    return xloadPanelUSBFirmware ("XKPLOrlinaDeviceProxy", image, 0x6120);
}
