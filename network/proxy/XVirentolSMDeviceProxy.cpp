#include "network/proxy/XVirentolSMDeviceProxy.h"

#include "HVBinaryData.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/services/XVirentolService.h"

namespace
{
    const char* const C_prefix = "XVirentolSMDeviceProxy::xloadDeviceSMConfig: ";

    juce::String xmd5 (const void* data, size_t size)
    {
        return juce::MD5 (data, size).toHexString();
    }
}

XVirentolSMDeviceProxy::XVirentolSMDeviceProxy (XDeviceID* newIdentity) : XVirentolDeviceProxy (newIdentity)
{
}

XVirentolSMDeviceProxy::~XVirentolSMDeviceProxy() = default;

bool XVirentolSMDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
            xcheckDeviceClock();
            XsetReadyStatus (QueltaDeviceReady);
            return true;

        case XProxyCommandOfflineAction:
            return true;

        default:
            return XVirentolDeviceProxy::XperformRemoteCommand (command);
    }
}

void XVirentolSMDeviceProxy::xcheckDeviceClock()
{
    if (xgetVirentolID() == nullptr || deviceDefinition == nullptr || ! deviceDefinition->checkClock)
        return;

    auto* service = XVirentolService::XgetInstance();
    auto device = xcopyIdentityForRequest();
    juce::String deviceTime;

    if (service == nullptr || device == nullptr || ! service->XreadDeviceRTClock (device.get(), deviceTime)
        || ! xcheckDNSTimeZoneFromDevice())
        return;

    xapplyClockCheck (deviceTime);
}

bool XVirentolSMDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3)
{
    if (command != XProxyCommandLoadSiteManagerFiles)
        return XVirentolDeviceProxy::XperformRemoteCommand (command, a1, a2, a3);

    auto* files = dynamic_cast<XVirentolWebFileListConfig*> (a1.getObject());
    auto* images = dynamic_cast<XVirentolPanelImageConfig*> (a2.getObject());

    if (files == nullptr || images == nullptr)
        return false;

    return xloadSiteManagerFiles (files, images, a3.toString());
}

bool XVirentolSMDeviceProxy::xloadSiteManagerFiles (XVirentolWebFileListConfig* files, XVirentolPanelImageConfig* images,
                                                    const juce::String& deviceName)
{
    auto* service = XVirentolService::XgetInstance();
    auto device = xcopyIdentityForRequest();

    const auto finish = [this] (bool loaded)
    {
        XsetReadyStatus (loaded ? QueltaDeviceReady : QueltaDeviceReadyCommunicationError);
        return loaded;
    };
    const auto fail = [this, &finish] (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, C_prefix + text);
        transferInProgress = false;
        return finish (false);
    };

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
        return fail ("Invalid Device ID object");

    transferStepCount = files->filePaths.size() + files->resourceNames.size() + images->XgetNumImages();
    transferStepsDone = 0;
    transferInProgress = true;

    if (! service->XsendDeviceSiteManagerClearConfigRequest (device.get()))
        return fail ("error sending config clear command!");

    // One file: asks the device what it holds under the name and sends the bytes when size or
    // hash differ.
    const auto sendWhenDifferent = [&] (const juce::String& name, const void* data, size_t size, const char* infoError,
                                        const char* loadError) -> bool
    {
        auto hash = xmd5 (data, size);
        auto deviceName = name;
        juce::String deviceHash;
        unsigned int deviceSize = 0;

        if (! service->XreadFileInfoFromDevice (device.get(), deviceName, deviceHash, &deviceSize))
        {
            XLogger::Xlog (XLogLevelError, C_prefix + juce::String (infoError));
            return false;
        }

        if ((size_t) deviceSize != size || deviceHash != hash)
        {
            if (! service->XloadFileToDevice (device.get(), deviceName, hash, static_cast<unsigned char*> (const_cast<void*> (data)),
                                              (unsigned int) size))
            {
                XLogger::Xlog (XLogLevelError, C_prefix + juce::String (loadError));
                return false;
            }
        }

        XupdateDeviceIDLocalProgress (false, true, {}, 0.0);
        return true;
    };

    for (int i = 0; i < files->filePaths.size() && i < files->fileTargets.size(); ++i)
    {
        juce::MemoryBlock bytes;

        if (i < files->fileContents.size())
            bytes = files->fileContents.getReference (i);
        else
        {
            const juce::File file (juce::File::isAbsolutePath (files->filePaths[i]) ? juce::File (files->filePaths[i]) : juce::File());
            const bool readable = file.existsAsFile() && file.getSize() <= XVirentolWebFileListConfig::C_maxFileBytes
                                  && file.loadFileAsData (bytes);

            if (! readable)
            {
                // Reloading a site with one of its files missing would leave the device serving
                // a broken site, so the upload stops here.
                transferInProgress = false;
                XLogger::Xlog (XLogLevelError, C_prefix + juce::String ("cannot read web file \"") + files->filePaths[i]
                                                   + "\"; the site is not loaded");
                return finish (false);
            }
        }

        if (bytes.getSize() > std::numeric_limits<juce::uint32>::max()
            || ! sendWhenDifferent (files->fileTargets[i], bytes.getData(), bytes.getSize(), "error reading file info from device!",
                                   "error loading files to device!"))
        {
            transferInProgress = false;
            return finish (false);
        }
    }

    for (int j = 0; j < files->resourceNames.size() && j < files->resourceTargets.size(); ++j)
    {
        int size = 0;
        const auto resource = XUtility::XconvertFileNameToResourceName (files->resourceNames[j]);
        const auto* data = HVBinaryData::getNamedResource (resource.toRawUTF8(), size);

        if (data == nullptr)
            size = 0;

        if (! sendWhenDifferent (files->resourceTargets[j], data != nullptr ? data : "", (size_t) juce::jmax (0, size),
                                 "error reading resources info from device!", "error loading resources to device!"))
        {
            transferInProgress = false;
            return finish (false);
        }
    }

    for (int k = 0; k < images->XgetNumImages(); ++k)
    {
        auto* image = images->XgetImage (k);

        if (image == nullptr || image->getSize() == 0)
        {
            XupdateDeviceIDLocalProgress (false, true, {}, 0.0);
            continue;
        }

        const auto name = "images/" + juce::String (XVirentolPanelImageConfig::C_imageNamePrefix) + juce::String (k + 1);

        if (! sendWhenDifferent (name, image->getData(), image->getSize(), "error reading image file info from device!",
                                 "error loading image to device!"))
        {
            transferInProgress = false;
            return finish (false);
        }
    }

    transferInProgress = false;

    if (! service->XsendDeviceNameChangeRequest (device.get(), deviceName))
        return fail ("error setting device name!");

    if (! service->XsendDeviceSiteManagerConfigReloadRequest (device.get()))
        return fail ("error sending config reload command!");

    return finish (true);
}
