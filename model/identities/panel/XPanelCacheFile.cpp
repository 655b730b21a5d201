#include "model/identities/panel/XPanelCacheFile.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"

juce::File XPanelCacheFile::XgetCacheFile (juce::uint64 deviceID, const char* suffix)
{
    XSystemSetting::XensureInitialized();

    const auto& folder = XSystemSetting::C_Singleton.applicationDataFolder;

    if (folder.isEmpty())
        return {};

    return juce::File (folder + "/" + juce::String (deviceID) + suffix);
}

bool XPanelCacheFile::XwriteCacheFile (juce::uint64 deviceID, const char* suffix, const void* data, size_t size,
                                       const juce::String& logPrefix)
{
    auto fail = [&logPrefix] (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, logPrefix + ": " + text);
        return false;
    };

    if (deviceID == 0)
        return fail ("Cannot read, device ID 0");

    const auto file = XgetCacheFile (deviceID, suffix);

    if (file == juce::File())
        return fail ("No application data folder");

    if (file.existsAsFile() && ! file.deleteFile())
        return fail ("error removing old netlist File:" + file.getFullPathName());

    file.create();

    {
        juce::FileOutputStream out (file, 32768);

        if (! out.openedOk())
            return fail ("Cannot open " + file.getFullPathName());

        const auto written = size == 0 || (data != nullptr && out.write (data, size));
        out.flush();

        if (written && ! out.getStatus().failed())
            return true;
    }

    // A half-written cache would later be taken for what the device holds.
    file.deleteFile();
    return fail ("Error writing " + file.getFullPathName());
}
