#include "model/compiler/XDeviceImageCacheFile.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XXMLUtility.h"

#include <unordered_set>

/** The data folder's files as one listing read them. */
struct XDeviceImageCacheFile::XScopedFolderListing::XListing
{
    juce::File folder;
    std::unordered_set<juce::String> names;
};

namespace
{
    /** The listing in force on this thread; null where none is. */
    thread_local XDeviceImageCacheFile::XScopedFolderListing::XListing* t_listing = nullptr;

    /** The listing, when it lists the given folder. */
    XDeviceImageCacheFile::XScopedFolderListing::XListing* xlistingOf (const juce::File& folder)
    {
        return t_listing != nullptr && t_listing->folder == folder ? t_listing : nullptr;
    }
}

XDeviceImageCacheFile::XScopedFolderListing::XScopedFolderListing()
{
    if (t_listing != nullptr)
        return;

    listing = std::make_unique<XListing>();
    listing->folder = XSystemSetting::XgetApplicationDataFolder();

    for (const auto& entry : juce::RangedDirectoryIterator (listing->folder, false, "*", juce::File::findFiles))
        listing->names.insert (entry.getFile().getFileName());

    t_listing = listing.get();
}

XDeviceImageCacheFile::XScopedFolderListing::~XScopedFolderListing()
{
    if (listing != nullptr)
        t_listing = nullptr;
}

juce::File XDeviceImageCacheFile::XgetCacheFile (juce::uint64 deviceID, const char* suffix)
{
    return XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (deviceID) + suffix);
}

bool XDeviceImageCacheFile::XcacheFileExists (juce::uint64 deviceID, const char* suffix)
{
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const auto name = juce::String (deviceID) + suffix;

    if (auto* listing = xlistingOf (folder))
        return listing->names.count (name) != 0;

    return folder.getChildFile (name).existsAsFile();
}

std::unique_ptr<juce::FileInputStream> XDeviceImageCacheFile::XopenCacheFile (juce::uint64 deviceID, const char* suffix,
                                                                             const juce::String& logPrefix)
{
    if (deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, logPrefix + ": Cannot load, device ID 0");
        return {};
    }

    const auto file = XgetCacheFile (deviceID, suffix);

    if (! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, logPrefix + ": File Not Found" + file.getFullPathName());
        return {};
    }

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (stream->failedToOpen())
    {
        XLogger::Xlog (XLogLevelError, logPrefix + ": Cannot open file:" + file.getFullPathName());
        return {};
    }

    return stream;
}

bool XDeviceImageCacheFile::XwriteCacheFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeBody,
                                             const juce::String& logPrefix, const juce::String& removeErrorText)
{
    const auto name = target.getFullPathName();

    // A folder in the cache's place can be neither removed nor replaced.
    if (target.isDirectory())
    {
        XLogger::Xlog (XLogLevelError, logPrefix + ": " + removeErrorText + name);
        return false;
    }

    const auto temporary = target.getSiblingFile ("temp_" + target.getFileName());

    if (temporary.exists() && ! temporary.deleteRecursively())
    {
        XLogger::Xlog (XLogLevelError, logPrefix + ": Cannot remove old temporary file:" + temporary.getFullPathName());
        return false;
    }

    bool written = false;

    {
        juce::FileOutputStream stream (temporary, C_streamBufferSize);

        if (stream.failedToOpen())
        {
            XLogger::Xlog (XLogLevelError, logPrefix + ": Cannot open file:" + name);
            return false;
        }

        written = writeBody (stream);
        stream.flush();
        written = written && stream.getStatus().wasOk();
    }

    if (! written)
    {
        temporary.deleteFile();
        XLogger::Xlog (XLogLevelError, logPrefix + ": Error writing file:" + name);
        return false;
    }

    if (! XXMLUtility::XmoveTempFileOverTarget (temporary, target))
    {
        temporary.deleteFile();
        XLogger::Xlog (XLogLevelError, logPrefix + ": " + removeErrorText + name);
        return false;
    }

    if (auto* listing = xlistingOf (target.getParentDirectory()))
        listing->names.insert (target.getFileName());

    return true;
}

bool XDeviceImageCacheFile::XwriteCacheFile (const juce::File& target, const void* data, size_t size,
                                             const juce::String& logPrefix, const juce::String& removeErrorText)
{
    return XwriteCacheFile (target,
                            [data, size] (juce::OutputStream& stream)
                            {
                                return size == 0 || (data != nullptr && stream.write (data, size));
                            },
                            logPrefix, removeErrorText);
}
