#include <gtest/gtest.h>

#include "foundation/lookandfeel/XPreferredTypeface.h"
#include "foundation/platform/XPlatform.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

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
