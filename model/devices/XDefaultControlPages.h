#pragma once

#include <juce_core/juce_core.h>

class XDevoziBaseDevice;

/**
    The default control pages of other makers' devices: the panel files of the folder
    "ThirdPartyControlScreen" (or a driver's cached file) read through the hardened reader, and
    the pages made from their page elements.

    Message thread only.

    @see XDanteDevice, XGenericDevice
*/
class XDefaultControlPages
{
public:
    /** The document element of the panel file of that name in "ThirdPartyControlScreen", or
        null when the name is empty, the file is missing or a folder, its header is not of the
        given XML type, or it does not parse. */
    static std::unique_ptr<juce::XmlElement> XreadPanelFile (const juce::String& fileName, int xmlType = C_panelFileType);

    /** The same for any file (the Lua driver cache), checked for the XML type. */
    static std::unique_ptr<juce::XmlElement> XreadFile (const juce::File& file, int xmlType);

    /** Adds one page (object 130020, parent the device, initialised, loaded) per child of
        `root` whose tag is `pageTag` (case ignored), in document order. At the first page that
        fails, logs `failureLine` and answers false; pages added before it stay. True when at
        least one page was added and none failed. */
    static bool XaddPages (XDevoziBaseDevice& device, const juce::XmlElement& root, const juce::String& pageTag,
                           const char* failureLine);

    static constexpr int C_panelFileType = 4;
    static constexpr int C_pageObjectID = 130020;
    static const juce::String C_panelFolder;   ///< "ThirdPartyControlScreen"

private:
    XDefaultControlPages() = delete;
};
