#include "network/proxy/XDeviceListReplay.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XIP232DeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "model/compiler/XDeviceImageCacheFile.h"
#include "model/identities/device/XDeviceListFile.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"

int XDeviceListReplay::XreplayDeviceList (const juce::File& file, XVirentolDeviceProxyManager* virentol,
                                          XDevoziDeviceProxyManager* devozi, XIP232DeviceProxyManager* zu232,
                                          std::vector<std::unique_ptr<juce::XmlElement>>* unread)
{
    return XreplayDeviceRecords (XDeviceListFile::XreadDeviceList (file, unread), virentol, devozi, zu232);
}

int XDeviceListReplay::XreplayDeviceRecords (const std::vector<std::unique_ptr<XDeviceID>>& records,
                                             XVirentolDeviceProxyManager* virentol, XDevoziDeviceProxyManager* devozi,
                                             XIP232DeviceProxyManager* zu232)
{
    int replayed = 0;

    // Each processor's proxy looks for its cache files: from one read of the data folder.
    const XDeviceImageCacheFile::XScopedFolderListing cacheFiles;

    // One pass per family, in the order the managers are started.
    for (auto& record : records)
    {
        if (auto* identity = dynamic_cast<XVirentolDeviceID*> (record.get()))
        {
            if (virentol != nullptr && identity->modelName != "DEVOZI_CONTROL")
            {
                virentol->XDeviceInfoReceived (identity->deviceID, identity, false);
                ++replayed;
            }
        }
    }

    for (auto& record : records)
    {
        if (auto* identity = dynamic_cast<XDevoziDeviceID*> (record.get()))
        {
            if (devozi != nullptr)
            {
                devozi->XDeviceInfoReceived (identity->deviceID, identity, false, identity->remote);
                ++replayed;
            }
        }
    }

    for (auto& record : records)
    {
        if (auto* identity = dynamic_cast<XIP232DeviceID*> (record.get()))
        {
            if (zu232 != nullptr)
            {
                zu232->XIP232DeviceInfoReceived (identity->deviceID, identity, false);
                ++replayed;
            }
        }
    }

    return replayed;
}
