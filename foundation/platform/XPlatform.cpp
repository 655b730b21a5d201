#include "foundation/platform/XPlatform.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

juce::File XPlatform::XgetApplicationSupportFolder()
{
    auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    if (xdg.isNotEmpty() && juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}

juce::StringArray XPlatform::XgetSubstituteTypefaces (const juce::String& designFamily, int language)
{
    // The design names desktop fonts that Linux distributions do not ship. Each maps to families
    // from Debian's font packages (fonts-noto-core, fonts-dejavu-core, fonts-droid-fallback,
    // fonts-noto-cjk) that cover the same scripts and have similar metrics. The toolkit draws a
    // text in one family without per-glyph fallback, so Chinese texts need a family that holds
    // both Latin and Chinese characters. The toolkit lists only .ttf/.otf files, which leaves out
    // Debian's Noto CJK collections; Droid Sans Fallback is the Chinese family it can load.
    struct Substitute { const char* family; const char* standIns[3]; };

    static const Substitute table[] =
    {
        { "Arial Unicode MS", { "Noto Sans", "DejaVu Sans", nullptr } },
        { "Arial",            { "Liberation Sans", "Noto Sans", "DejaVu Sans" } },
        { "Avenir",           { "Noto Sans", "DejaVu Sans", nullptr } },
        { "Times New Roman",  { "Liberation Serif", "Noto Serif", "DejaVu Serif" } },
        { "Courier New",      { "Liberation Mono", "Noto Sans Mono", "DejaVu Sans Mono" } },
        { "Courier",          { "Liberation Mono", "Noto Sans Mono", "DejaVu Sans Mono" } },
        { "Hiraqino Sans GB", { "Noto Sans CJK SC", "Droid Sans Fallback", nullptr } },
        { "Hannotate SC",     { "Noto Sans CJK SC", "Droid Sans Fallback", nullptr } },
    };

    juce::StringArray result;

    const bool chinese = (language == 1 || language == 2);
    const bool chineseDesignFamily = designFamily == "Arial Unicode MS" || designFamily == "Hiraqino Sans GB"
                                  || designFamily == "Hannotate SC";

    if (chinese && chineseDesignFamily)
        result.addArray ({ "Noto Sans CJK SC", "Droid Sans Fallback" });

    for (auto& entry : table)
        if (designFamily == entry.family)
            for (auto* name : entry.standIns)
                if (name != nullptr)
                    result.addIfNotAlreadyThere (name);

    return result;
}

juce::StringArray XPlatform::XgetIPv4InterfaceAddresses()
{
    juce::StringArray addresses;
    ifaddrs* list = nullptr;

    if (getifaddrs (&list) != 0)
        return addresses;

    for (auto* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;

        char text[INET_ADDRSTRLEN] = {};
        auto* address = reinterpret_cast<const sockaddr_in*> (entry->ifa_addr);

        if (inet_ntop (AF_INET, &address->sin_addr, text, sizeof (text)) != nullptr)
            addresses.addIfNotAlreadyThere (text);
    }

    freeifaddrs (list);
    return addresses;
}
