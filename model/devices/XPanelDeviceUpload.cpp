#include "model/devices/XPanelDeviceUpload.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/physical/XPanelPhysicalDevice.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDeviceProxy.h"

#include <sys/stat.h>

namespace
{
    void xmakePrivate (const juce::File& file)
    {
        ::chmod (file.getFullPathName().toRawUTF8(), S_IRUSR | S_IWUSR);
    }

    bool xreadInto (const juce::File& file, juce::MemoryBlock& bytes)
    {
        return file.loadFileAsData (bytes) && bytes.getSize() <= std::numeric_limits<juce::uint32>::max();
    }
}

bool XPanelDeviceUpload::XwriteAndReadBack (XDevoziBaseDevice& device, XVirentolPanelConfig& configuration, const juce::File& deviceFile,
                                            const juce::String& workName, int xmlType, bool flag1, bool flag2, bool flag3,
                                            const juce::String& logPrefix, bool& readFailed)
{
    juce::MemoryBlock bytes;

    if (! XwriteAndReadBack (device, bytes, deviceFile, workName, xmlType, flag1, flag2, flag3, logPrefix, readFailed))
        return false;

    if (auto* buffer = configuration.XcreatePanelConfigBuffer ((juce::uint32) bytes.getSize()))
        bytes.copyTo (buffer, 0, bytes.getSize());

    configuration.XgenerateHash();
    return true;
}

bool XPanelDeviceUpload::XwriteAndReadBack (XDevoziBaseDevice& device, juce::MemoryBlock& bytes, const juce::File& deviceFile,
                                            const juce::String& workName, int xmlType, bool flag1, bool flag2, bool flag3,
                                            const juce::String& logPrefix, bool& readFailed)
{
    const bool read = XwriteAndReadBack ([&] (juce::OutputStream* stream) { return device.XupdateXML (stream, flag1, flag2, flag3); },
                                         deviceFile, workName, xmlType, logPrefix, bytes, readFailed);

    // The element reached the device file: the device counts as saved from here on.
    if (read || readFailed)
        device.XpropagateChildModifiedState (false);

    return read;
}

bool XPanelDeviceUpload::XwriteAndReadBack (const std::function<bool (juce::OutputStream*)>& writeElement, const juce::File& deviceFile,
                                            const juce::String& workName, int xmlType, const juce::String& logPrefix,
                                            juce::MemoryBlock& bytes, bool& readFailed)
{
    readFailed = false;
    bytes.reset();
    const auto workFile = XSystemSetting::XgetApplicationDataFolder().getChildFile (workName);
    const auto fail = [&] (const char* text)
    {
        if (text != nullptr)
            XLogger::Xlog (XLogLevelError, logPrefix + text);

        workFile.deleteFile();
        deviceFile.deleteFile();
        return false;
    };

    deviceFile.deleteFile();
    workFile.deleteFile();

    if (! workFile.create().wasOk() || ! workFile.existsAsFile())
        return fail ("Error creating temp file");

    xmakePrivate (workFile);

    {
        std::unique_ptr<juce::FileOutputStream> stream (workFile.createOutputStream (C_streamBufferSize));

        if (stream == nullptr || stream->failedToOpen())
            return fail (nullptr);

        if (! XXMLUtility::XwriteXMLHeader (stream.get(), (QueltaXMLType) xmlType))
            return fail ("Error writing header");

        if (! writeElement (stream.get()))
            return fail ("Error writing panel XML");

        if (! XXMLUtility::XwriteXMLFooter (stream.get()))
            return fail ("Error writing footer");

        stream->flush();

        if (stream->getStatus().failed())
            return fail ("Error writing footer");
    }

    if (! XXMLUtility::XmoveTempFileOverTarget (workFile, deviceFile))
        return fail ("Error copying temp file");

    xmakePrivate (deviceFile);

    const bool read = xreadInto (deviceFile, bytes);
    deviceFile.deleteFile();

    if (! read)
    {
        bytes.reset();
        readFailed = true;
        return false;
    }

    return true;
}

juce::File XPanelDeviceUpload::XgetDeviceFile (juce::int64 deviceID, const juce::String& fileName)
{
    return XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (deviceID) + "temp_" + fileName);
}

bool XPanelDeviceUpload::XstartUpload (XPanelPhysicalDevice& panel, XProxyCommandType command, const juce::Array<juce::var>& arguments)
{
    // The proxy sets 1 or 2 when the upload ends; until then nothing is loaded, and the going-
    // online step waits for that final answer. Marked before the hand-over, since the upload
    // may end before this thread gets back here.
    auto* proxy = panel.XgetDeviceProxy();
    const int before = proxy != nullptr ? proxy->XgetReadyStatus() : 0;
    const int deviceBefore = panel.status;
    panel.status = QueltaDeviceReadyNoConfiguration;

    if (proxy != nullptr)
        proxy->XsetReadyStatus (QueltaDeviceReadyNoConfiguration);

    if (! panel.XstartPanelUpload (XProxyProcessingPooled, command, arguments))
    {
        panel.status = deviceBefore;

        if (proxy != nullptr)
            proxy->XsetReadyStatus (before);

        return false;
    }

    return true;
}

bool XPanelDeviceUpload::XhandOver (const juce::String& deviceName, XPanelPhysicalDevice* panel, bool imagesReady,
                                    const std::function<void()>& hashImages, XProxyCommandType command,
                                    const juce::Array<juce::var>& arguments, int failureMessage,
                                    juce::Array<XPhysicalDevice*>& watchList, juce::String& message)
{
    if (panel == nullptr)
    {
        message << XLiteral::XgetText (12) << deviceName << XLiteral::XgetText (15) << "\n";
        return false;
    }

    if (! imagesReady)
    {
        message << XLiteral::XgetText (68) << deviceName << "\n";
        return false;
    }

    // The going-online step watches the device from here on, also when the upload is refused.
    watchList.add (panel);

    if (hashImages)
        hashImages();

    if (! XstartUpload (*panel, command, arguments))
    {
        message << XLiteral::XgetText (failureMessage) << deviceName << "\n";
        return false;
    }

    return true;
}

void XPanelDeviceUpload::XaddProtocols (XVirentolPanelConfig& configuration, const juce::Array<int>& protocolIDs, const juce::File& protocolFile)
{
    juce::MemoryBlock bytes;

    if (XreadProtocols (protocolIDs, protocolFile, bytes))
        if (auto* buffer = configuration.XcreatePanelGenericProtocolBuffer ((juce::uint32) bytes.getSize()))
            bytes.copyTo (buffer, 0, bytes.getSize());
}

bool XPanelDeviceUpload::XreadProtocols (const juce::Array<int>& protocolIDs, const juce::File& protocolFile, juce::MemoryBlock& bytes)
{
    bytes.reset();

    if (protocolIDs.isEmpty())
        return false;

    protocolFile.deleteFile();

    if (protocolFile.create().wasOk())
    {
        std::unique_ptr<juce::FileOutputStream> stream (protocolFile.createOutputStream (C_streamBufferSize));

        if (stream != nullptr && ! stream->failedToOpen())
        {
            XDefinitionLibraryManager::XexportGenericProtocolXMLHeader (stream.get());

            for (auto id : protocolIDs)
                if (auto* protocol = dynamic_cast<XGenericProtocolDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) id)))
                    if (! protocol->XupdateXML (stream.get()))
                        XLogger::Xlog (XLogLevelError, "XGenericProtocolDefinitionLibrary::XexportGenericProtocolXML: Error writing protocol XML");

            XDefinitionLibraryManager::XexportGenericProtocolXMLFooter (stream.get());
        }
    }

    const bool read = xreadInto (protocolFile, bytes) && bytes.getSize() > 0;
    protocolFile.deleteFile();
    return read;
}

void XPanelDeviceUpload::XmakePrivate (const juce::File& file)
{
    xmakePrivate (file);
}

void XPanelDeviceUpload::XforEachControl (const XDevoziBaseDevice& device, const std::function<void (XControlBaseComponent&)>& visit)
{
    for (auto* child : device.XgetChildren())
        if (child->XholdsChildren())
            if (auto* page = dynamic_cast<XBaseContainer*> (child))
                for (auto* item : page->XgetChildren())
                    if (auto* control = dynamic_cast<XControlBaseComponent*> (item))
                        visit (*control);
}

juce::String XPanelDeviceUpload::XjoinUnique (const juce::Array<int>& ids)
{
    juce::StringArray texts;

    for (auto id : ids)
        texts.addIfNotAlreadyThere (juce::String (id));

    return texts.joinIntoString (" ");
}
