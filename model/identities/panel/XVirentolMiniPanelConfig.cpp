#include "model/identities/panel/XVirentolMiniPanelConfig.h"
#include "model/identities/panel/XPanelCacheFile.h"
#include "foundation/XLogger.h"

#include <juce_cryptography/juce_cryptography.h>

const char* const XVirentolMiniPanelConfig::C_cacheFileSuffix = "_MiniPanel.dat";

XVirentolMiniPanelConfig::XVirentolMiniPanelConfig()
{
    XclearImage();
}

XVirentolMiniPanelConfig::~XVirentolMiniPanelConfig() = default;

void XVirentolMiniPanelConfig::XclearImage() noexcept
{
    std::fill (std::begin (image), std::end (image), (juce::uint8) 0xFF);
    writePosition = 0;
    length = 0;
}

int XVirentolMiniPanelConfig::XgetUsedImageSize() const noexcept
{
    // The compiler keeps the length within the image; a length from elsewhere is held to it.
    const auto used = juce::jlimit (0, C_imageSize, (int) length);
    return (used + C_blockSize - 1) / C_blockSize * C_blockSize;
}

juce::String XVirentolMiniPanelConfig::XgenerateHash()
{
    hash = juce::MD5 (image, (size_t) XgetUsedImageSize()).toHexString();
    return hash;
}

bool XVirentolMiniPanelConfig::XwriteToCacheFile()
{
    return XPanelCacheFile::XwriteCacheFile (deviceID, C_cacheFileSuffix, image, (size_t) XgetUsedImageSize(),
                                             "XVirentolMiniPanelConfig->XwriteToCacheFile");
}

juce::File XVirentolMiniPanelConfig::XgetCacheFile() const
{
    return XPanelCacheFile::XgetCacheFile (deviceID, C_cacheFileSuffix);
}

bool XVirentolMiniPanelConfig::XloadFromCacheFile()
{
    auto fail = [this] (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMiniPanelConfig->XloadFromCacheFile: " + text);
        XclearImage();
        return false;
    };

    if (deviceID == 0)
        return fail ("Cannot load, device ID 0");

    const auto file = XgetCacheFile();

    if (! file.existsAsFile())
        return fail ("File Not Found" + file.getFullPathName());

    const auto size = file.getSize();

    if (size > C_imageSize)
        return fail ("cache file size too large");

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return fail ("Cannot open " + file.getFullPathName());

    XclearImage();

    if (in.read (image, (int) size) != (int) size)
        return fail ("Error reading " + file.getFullPathName());

    length = (juce::int32) size;
    return true;
}
