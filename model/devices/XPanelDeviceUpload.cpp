#include "model/devices/XPanelDeviceUpload.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XXMLUtility.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"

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
    const bool read = XwriteAndReadBack ([&] (juce::OutputStream* stream) { return device.XupdateXML (stream, flag1, flag2, flag3); },
                                         deviceFile, workName, xmlType, logPrefix, bytes, readFailed);

    // The element reached the device file: the device counts as saved from here on.
    if (read || readFailed)
        device.XpropagateChildModifiedState (false);

    if (! read)
        return false;

    if (auto* buffer = configuration.XcreatePanelConfigBuffer ((juce::uint32) bytes.getSize()))
        bytes.copyTo (buffer, 0, bytes.getSize());

    configuration.XgenerateHash();
    return true;
}

bool XPanelDeviceUpload::XwriteAndReadBack (const std::function<bool (juce::OutputStream*)>& writeElement, const juce::File& deviceFile,
                                            const juce::String& workName, int xmlType, const juce::String& logPrefix,
                                            juce::MemoryBlock& bytes, bool& readFailed)
{
    readFailed = false;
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
        readFailed = true;
        return false;
    }

    return true;
}

void XPanelDeviceUpload::XaddProtocols (XVirentolPanelConfig& configuration, const juce::Array<int>& protocolIDs, const juce::File& protocolFile)
{
    if (protocolIDs.isEmpty())
        return;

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

    juce::MemoryBlock bytes;

    if (xreadInto (protocolFile, bytes) && bytes.getSize() > 0)
        if (auto* buffer = configuration.XcreatePanelGenericProtocolBuffer ((juce::uint32) bytes.getSize()))
            bytes.copyTo (buffer, 0, bytes.getSize());

    protocolFile.deleteFile();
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
