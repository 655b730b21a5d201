#include <gtest/gtest.h>

#include "foundation/lookandfeel/XPreferredTypeface.h"
#include "foundation/platform/XPlatform.h"
#include "support/TestEnvironment.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

TEST (Platform, DataFolderFollowsXdgDataHome)
{
    auto saved = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    ::setenv ("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ (XPlatform::XgetApplicationSupportFolder().getFullPathName(), "/srv/data");

    // A relative value is not a place to keep settings; the standard default applies.
    ::setenv ("XDG_DATA_HOME", "relative/data", 1);
    auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    EXPECT_EQ (XPlatform::XgetApplicationSupportFolder(), home.getChildFile (".local/share"));

    ::setenv ("XDG_DATA_HOME", saved.toRawUTF8(), 1);
}

TEST (Platform, ChineseTextsGetAFamilyWithChineseCharacters)
{
    const juce::StringArray installed { "DejaVu Sans", "Noto Sans", "Droid Sans Fallback" };

    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Arial Unicode MS", 0), "Noto Sans");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Arial Unicode MS", 1), "Droid Sans Fallback");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Arial Unicode MS", 2), "Droid Sans Fallback");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Hannotate SC", 1), "Droid Sans Fallback");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Wingdings", 0), "");
}

TEST (Platform, ChineseTextsPreferTheNotoFamilyOfTheirScriptBeforeDroidSansFallback)
{
    // Droid Sans Fallback has no Latin letters: it stays the last resort.
    const juce::StringArray installed { "Noto Sans", "Droid Sans Fallback", "Noto Sans CJK SC", "Noto Sans CJK TC" };

    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Arial Unicode MS", 1), "Noto Sans CJK SC");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Arial Unicode MS", 2), "Noto Sans CJK TC");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Hiraqino Sans GB", 2), "Noto Sans CJK TC");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily ({ "Droid Sans Fallback", "Noto Sans CJK SC" }, "Hannotate SC", 2),
               "Noto Sans CJK SC");
    EXPECT_EQ (XPreferredTypeface::XfindInstalledFamily (installed, "Arial Unicode MS", 3), "Noto Sans");
}

TEST (Platform, FontCollectionsBecomeFamiliesTheToolkitDraws)
{
    // Debian's fonts-noto-cjk ships its families only as collections, which the toolkit's own
    // scan does not take.
    const juce::File collection ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

    if (! collection.existsAsFile())
        GTEST_SKIP() << "fonts-noto-cjk is not installed";

    juce::TemporaryFile scratch;
    const auto links = scratch.getFile();

    // A missing file adds nothing and leaves no folder behind.
    EXPECT_EQ (XPreferredTypeface::XaddFontCollections ({ links.getSiblingFile ("none.ttc") }, links), 0);
    EXPECT_FALSE (links.exists());

    EXPECT_EQ (XPreferredTypeface::XaddFontCollections ({ collection }, links), 1);
    EXPECT_TRUE (links.getChildFile ("NotoSansCJK-Regular.otf").isSymbolicLink());

    // A second call (the next start) keeps the link and adds the collection again.
    EXPECT_EQ (XPreferredTypeface::XaddFontCollections ({ collection }, links), 1);

    const auto names = juce::Font::findAllTypefaceNames();
    EXPECT_TRUE (names.contains ("Noto Sans CJK SC", false));
    EXPECT_TRUE (names.contains ("Noto Sans CJK TC", false));

    // The family holds both the Latin letters and the Chinese characters of a text: each has
    // a glyph of its own with an outline.
    juce::Font font ("Noto Sans CJK SC", 20.0f, juce::Font::plain);
    auto typeface = font.getTypefacePtr();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Noto Sans CJK SC");

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions (juce::String::fromUTF8 (u8"A网"), glyphs, offsets);
    ASSERT_EQ (glyphs.size(), 2);

    for (auto glyph : glyphs)
    {
        juce::Path outline;
        EXPECT_TRUE (typeface->getOutlineForGlyph (glyph, outline)) << glyph;
        EXPECT_FALSE (outline.isEmpty()) << glyph;
    }

    links.deleteRecursively();
}

TEST (Platform, InterfaceAddressesAreDottedIPv4AndUnique)
{
    auto addresses = XPlatform::XgetIPv4InterfaceAddresses();

    // Loopback is up everywhere the tests run, including the private test network.
    EXPECT_TRUE (addresses.contains ("127.0.0.1"));

    juce::StringArray unique (addresses);
    unique.removeDuplicates (false);
    EXPECT_EQ (unique.size(), addresses.size());

    if (juce::SystemStats::getEnvironmentVariable ("HV_ISOLATED_NET", {}) == "1")
        EXPECT_TRUE (addresses.contains ("10.77.0.1"));
}

extern "C" void __asan_init() __attribute__ ((weak));
extern "C" void __tsan_init() __attribute__ ((weak));

namespace
{
    long xminorFaults()
    {
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }

    /** True in a program whose allocator is a sanitizer's (the test's own source may be built
        without the sanitizer while the program links it). */
    bool xsanitizerAllocator()
    {
        return &__asan_init != nullptr || &__tsan_init != nullptr;
    }

    /** Page faults taken while a block of the given size is allocated, written through and freed. */
    long xfaultsOfBlock (size_t bytes)
    {
        const auto before = xminorFaults();
        auto* block = static_cast<char*> (std::malloc (bytes));

        if (block == nullptr)
            return -1;

        std::memset (block, 1, bytes);
        std::free (block);
        return xminorFaults() - before;
    }
}

// The first open of a large project was mostly page faults: memory freed (the catalogue's parse
// trees, the file read) was handed back and faulted in again. Once the heap is prepared, a large
// block used again costs no new faults. 40 MB is above the largest size the default allocator
// keeps on its heap, so without the preparation every use maps fresh pages.
TEST (Platform, PreparedHeapKeepsFreedMemoryForTheNextUse)
{
    if (xsanitizerAllocator())
        GTEST_SKIP() << "a sanitizer's allocator holds freed memory in quarantine and ignores the C library's heap settings";

    XPlatform::XprepareProcessHeap();
    XPlatform::XprepareProcessHeap();    // a second call changes nothing

    constexpr size_t bytes = (size_t) 40 << 20;
    const long pages = (long) (bytes / 4096);

    ASSERT_GE (xfaultsOfBlock (bytes), 0);
    const auto again = xfaultsOfBlock (bytes);
    ASSERT_GE (again, 0);
    EXPECT_LT (again, pages / 20) << "a block used again was faulted in again";

    XPlatform::XadviseLargePagesOnHeap();    // cheap and harmless at any time
    EXPECT_LT (xfaultsOfBlock (bytes), pages / 20);
}

// Faulted in ahead, the free top of the heap serves the next large block with its pages already
// there, and memory in use keeps its content.
TEST (Platform, PrefaultedHeapTopServesTheNextBlockWithItsPagesInPlace)
{
    if (xsanitizerAllocator())
        GTEST_SKIP() << "a sanitizer's allocator does not use the C library's heap";

    XPlatform::XprepareProcessHeap();
    constexpr size_t inUse = (size_t) 1 << 20, next = (size_t) 6 << 20, page = 4096;
    std::unique_ptr<unsigned char, decltype (&std::free)> keptBlock (static_cast<unsigned char*> (std::malloc (inUse)), &std::free);
    auto* kept = keptBlock.get();
    ASSERT_NE (kept, nullptr);

    for (size_t i = 0; i < inUse; ++i)
        kept[i] = (unsigned char) (i * 7);

    const auto faultedIn = XPlatform::XprefaultHeapTop ((size_t) 16 << 20);

    if (faultedIn == 0)
        GTEST_SKIP() << "this kernel cannot fault memory in ahead";

    EXPECT_LE (faultedIn, ((size_t) 16 << 20) + page);
    bool intact = true;

    for (size_t i = 0; i < inUse; ++i)
        intact = intact && kept[i] == (unsigned char) (i * 7);

    EXPECT_TRUE (intact) << "memory in use was changed";

    // The next block, not touched yet: every page of it is resident already.
    auto* block = static_cast<char*> (std::malloc (next));
    ASSERT_NE (block, nullptr);
    const auto first = (std::uintptr_t) block & ~(std::uintptr_t) (page - 1);
    const auto pages = ((std::uintptr_t) block + next - first + page - 1) / page;
    std::vector<unsigned char> resident (pages);
    ASSERT_EQ (mincore ((void*) first, pages * page, resident.data()), 0);
    const auto missing = std::count_if (resident.begin(), resident.end(), [] (unsigned char r) { return (r & 1) == 0; });
    EXPECT_EQ (missing, 0) << "of " << pages << " pages";
    std::free (block);
}
