#include <gtest/gtest.h>

#include "model/identities/XUniqueName.h"
#include "model/support/XLogCapture.h"

TEST (UniqueName, RegistryIgnoresLetterCase)
{
    XUniqueName names;
    EXPECT_FALSE (names.XisNameUsed ("Gain"));
    names.XaddName ("Gain");
    EXPECT_TRUE (names.XisNameUsed ("GAIN"));
    EXPECT_TRUE (names.XisNameUsed ("gain"));

    names.XreleaseName ("gAIN");
    EXPECT_FALSE (names.XisNameUsed ("Gain"));
    names.XreleaseName ("never added");
    EXPECT_EQ (names.XgetNumNames(), 0);
}

TEST (UniqueName, DuplicateAddIsLoggedWithTheGivenName)
{
    HVTest::XLogCapture log ("uniquename");
    XUniqueName names;
    names.XaddName ("Gain");
    names.XaddName ("gain");
    EXPECT_EQ (names.XgetNumNames(), 1);
    EXPECT_TRUE (log.XcontainsLine ("XUniqueName::XaddName: Duplicate name already exists Name=\"gain\""));

    // One release frees the name however it was spelled.
    names.XreleaseName ("GAIN");
    EXPECT_FALSE (names.XisNameUsed ("Gain"));
}

TEST (UniqueName, GeneratedNamesCountTheTrailingNumberUp)
{
    XUniqueName names;

    const std::pair<const char*, const char*> cases[] = {
        { "Gain", "Gain-1" },     { "Gain-1", "Gain-2" },     { "Gain_3", "Gain_4" },
        { "Gain 12", "Gain 13" }, { "Gain_0", "Gain_1" },     { "Gain2", "Gain2-1" },
        { "Gain_007", "Gain_007-1" }, { "5", "5-1" },         { "Gain-0", "Gain-1" },
        { "Gain_99", "Gain_100" }, { "-7", "-8" },
        { "Gain_12345678901234567890", "Gain_12345678901234567891" },
        { "Gain 99999999999999999999", "Gain 100000000000000000000" },
        { "Gain_00", "Gain_00-1" },
    };

    for (const auto& c : cases)
    {
        names.XaddName (c.first);
        EXPECT_EQ (names.XgenerateName (c.first), c.second) << c.first;
    }

    EXPECT_EQ (names.XgenerateName ("Free_9"), "Free_9") << "a free name is returned unchanged";
}

TEST (UniqueName, RepeatingGenerationFindsAFreeName)
{
    XUniqueName names;

    for (auto* name : { "Amp", "Amp-1", "Amp-2", "AMP-3" })
        names.XaddName (name);

    juce::String candidate ("amp");

    while (names.XisNameUsed (candidate))
        candidate = names.XgenerateName (candidate);

    EXPECT_EQ (candidate, "amp-4");
}
