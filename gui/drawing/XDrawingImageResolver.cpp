#include "gui/drawing/XDrawingImageResolver.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XControlImageCheck.h"
#include "model/drawing/XDrawingImageData.h"

#include <HVBinaryData.h>

namespace
{
    /** The resource's bytes, or an empty block. */
    juce::MemoryBlock xresourceBytes (const juce::String& resourceName)
    {
        int size = 0;

        if (const auto* bytes = HVBinaryData::getNamedResource (resourceName.toRawUTF8(), size); bytes != nullptr && size > 0)
            return juce::MemoryBlock (bytes, (size_t) size);

        return {};
    }

    void xwarnOnce (bool& warned, const char* owner, const juce::String& text)
    {
        if (warned)
            return;

        warned = true;
        XLogger::Xlog (XLogLevelWarning, juce::String (owner) + "->XobtainDataFromModel: " + text);
    }

    /** Decodes acceptable bytes afresh, dropping the cache's pictures nobody holds any more. */
    juce::Image xdecode (const juce::MemoryBlock& bytes)
    {
        juce::ImageCache::releaseUnusedImages();
        return XControlImageCheck::XdecodeAcceptable (bytes);
    }
}

juce::Image XDrawingImageResolver::XplaceholderPicture()
{
    return XGUIConstant::XloadResourceImage ("BlankImage_png");
}

bool XDrawingImageResolver::xfileIsAcceptable (const juce::File& file)
{
    // The model's reader decodes the whole file: a header that claims a huge picture must not
    // get that far.
    if (! file.existsAsFile() || file.getSize() > C_maxImageFileBytes)
        return false;

    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) && XControlImageCheck::XisAcceptable (bytes);
}

bool XDrawingImageResolver::xfetchBytes (XDrawingImageData& picture)
{
    const auto& name = picture.name;
    juce::String message;   // the placeholder is the only sign of a picture not found

    // A name just chosen may name any file; one read from a project file only one inside the
    // application data folder.
    if (picture.reload)
    {
        const auto chosen = juce::File::isAbsolutePath (name) ? juce::File (name)
                                                              : juce::File::getCurrentWorkingDirectory().getChildFile (name);

        if (xfileIsAcceptable (chosen) && picture.XloadFromFile (chosen.getFullPathName(), message))
            return true;
    }

    if (XControlImageCheck::XisContainedName (name))
    {
        const auto inDataFolder = XSystemSetting::XgetApplicationDataFolder().getChildFile (name);

        if (xfileIsAcceptable (inDataFolder) && picture.XloadFromFile (inDataFolder.getFullPathName(), message))
            return true;
    }

    auto bytes = xresourceBytes (XUtility::XconvertFileNameToResourceName (name));

    if (bytes.isEmpty())
        return false;

    picture.data = std::move (bytes);
    return true;
}

juce::Image XDrawingImageResolver::XresolvePicture (XDrawingImageData& picture, bool& warned, const char* owner)
{
    auto haveBytes = ! picture.data.isEmpty() && ! picture.reload;

    if (! haveBytes && picture.name.isNotEmpty() && xfetchBytes (picture))
    {
        picture.reload = false;
        haveBytes = true;
    }

    if (haveBytes)
    {
        auto decoded = xdecode (picture.data);

        if (decoded.isValid())
            return decoded;

        xwarnOnce (warned, owner, "Image is not a PNG or JPEG of at most 4096 x 4096 pixels: " + picture.name);
    }

    return XplaceholderPicture();
}

juce::Image XDrawingImageResolver::XinitialPicture (const juce::String& name, const char* owner)
{
    auto tooLarge = false;

    if (name.isNotEmpty() && XControlImageCheck::XisContainedName (name))
    {
        const auto file = XSystemSetting::XgetApplicationDataFolder().getChildFile (name);

        if (file.existsAsFile())
        {
            tooLarge = file.getSize() > C_maxImageFileBytes;

            juce::MemoryBlock bytes;

            if (! tooLarge && file.loadFileAsData (bytes))
            {
                auto picture = xdecode (bytes);

                if (picture.isValid())
                    return picture;
            }
        }
    }

    if (name.isNotEmpty())
    {
        const auto bytes = xresourceBytes (name);

        if (! bytes.isEmpty())
        {
            auto decoded = xdecode (bytes);

            if (decoded.isValid())
                return decoded;
        }
    }

    if (tooLarge)
        XLogger::Xlog (XLogLevelWarning, juce::String (owner) + "::XobjectInitialize: Image file too large.");

    return XplaceholderPicture();
}
