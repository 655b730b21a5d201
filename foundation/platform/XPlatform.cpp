#include "foundation/platform/XPlatform.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#if defined (__GLIBC__)
 #include <malloc.h>
 #include <sys/mman.h>
 #include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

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
    // both Latin and Chinese characters: the Noto CJK families, which the toolkit lists once
    // XPreferredTypeface has added Debian's collections to its scan, Simplified or Traditional
    // first after the language. Droid Sans Fallback has no Latin letters (names and numbers are
    // drawn as boxes in it) and is the last resort.
    struct Substitute { const char* family; const char* standIns[3]; };

    static const Substitute table[] =
    {
        { "Arial Unicode MS", { "Noto Sans", "DejaVu Sans", nullptr } },
        { "Arial",            { "Liberation Sans", "Noto Sans", "DejaVu Sans" } },
        { "Avenir",           { "Noto Sans", "DejaVu Sans", nullptr } },
        { "Times New Roman",  { "Liberation Serif", "Noto Serif", "DejaVu Serif" } },
        { "Courier New",      { "Liberation Mono", "Noto Sans Mono", "DejaVu Sans Mono" } },
        { "Courier",          { "Liberation Mono", "Noto Sans Mono", "DejaVu Sans Mono" } },
        { "Hiraqino Sans GB", { "Noto Sans CJK SC", "Noto Sans CJK TC", "Droid Sans Fallback" } },
        { "Hannotate SC",     { "Noto Sans CJK SC", "Noto Sans CJK TC", "Droid Sans Fallback" } },
    };

    juce::StringArray result;

    const bool chinese = (language == 1 || language == 2);
    const bool chineseDesignFamily = designFamily == "Arial Unicode MS" || designFamily == "Hiraqino Sans GB"
                                  || designFamily == "Hannotate SC";

    if (chinese && chineseDesignFamily)
    {
        if (language == 2)
            result.addArray ({ "Noto Sans CJK TC", "Noto Sans CJK SC", "Droid Sans Fallback" });
        else
            result.addArray ({ "Noto Sans CJK SC", "Noto Sans CJK TC", "Droid Sans Fallback" });
    }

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

//==============================================================================
namespace
{
    constexpr std::uintptr_t C_largePage = (std::uintptr_t) 2 << 20;
    constexpr int C_heapStep = 64 << 20;

    /** The lowest heap address seen when the heap was prepared; 0 before that. */
    std::atomic<std::uintptr_t> C_heapStart { 0 };
}

void XPlatform::XprepareProcessHeap()
{
#if defined (__GLIBC__)
    if (C_heapStart.load() != 0)
        return;

    // A first open of a large project touches megabytes of new memory, and on a virtual machine
    // every first touch of a 4 kB page is a fault costing tens of microseconds: measured, the
    // faults were most of a first open (about 2,000 of them for a 600 kB project) while a second
    // open, reusing what the first freed, took a seventh of the time. So memory freed (the
    // catalogue's parse trees, a closed project) is kept rather than trimmed, large blocks are
    // not mapped and unmapped on every use, and the heap asks for 2 MB pages, one fault each.
    mallopt (M_MMAP_THRESHOLD, C_heapStep);
    mallopt (M_TRIM_THRESHOLD, 4 * C_heapStep);
    mallopt (M_TOP_PAD, C_heapStep);

    // One block larger than the free top of the heap makes it grow now, by a whole step, so the
    // advice below covers the memory the start-up and a first open will use.
    const auto top = mallinfo2().keepcost;
    auto* block = std::malloc (top + C_largePage);

    if (block == nullptr)
        return;

    C_heapStart = (std::uintptr_t) block;
    std::free (block);
    XadviseLargePagesOnHeap();
#endif
}

void XPlatform::XadviseLargePagesOnHeap()
{
#if defined (__GLIBC__)
    const auto heapStart = C_heapStart.load();

    if (heapStart == 0)
        return;

    const auto start = (heapStart + C_largePage - 1) & ~(C_largePage - 1);
    const auto end = (std::uintptr_t) sbrk (0) & ~(C_largePage - 1);

    // Refused where the kernel has no such pages or the heap is not where sbrk says (another
    // allocator): then nothing changes.
    if (end > start)
        madvise ((void*) start, end - start, MADV_HUGEPAGE);
#endif
}

std::size_t XPlatform::XprefaultHeapTop (std::size_t bytes)
{
#if defined (__GLIBC__) && defined (MADV_POPULATE_WRITE)
    if (C_heapStart.load() == 0 || bytes == 0)
        return 0;

    // The top chunk runs from the end of the last block in use to the break.
    constexpr std::uintptr_t page = 4096;
    const auto end = (std::uintptr_t) sbrk (0);
    const auto start = (end - mallinfo2().keepcost) & ~(page - 1);
    const auto stop = std::min (start + bytes, end) & ~(page - 1);
    auto at = start;

    // Up to a large-page boundary a call: the address-space lock is held only briefly at a time.
    while (at < stop)
    {
        const auto next = std::min (stop, (at + C_largePage) & ~(C_largePage - 1));

        if (madvise ((void*) at, next - at, MADV_POPULATE_WRITE) != 0)
            break;

        at = next;
    }

    return (std::size_t) (at - start);
#else
    juce::ignoreUnused (bytes);
    return 0;
#endif
}
