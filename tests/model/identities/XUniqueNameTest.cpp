#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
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

//==============================================================================
// Free names along a chain

namespace
{
    /** The chain walked from its start, as the containers once did for every child. */
    juce::String xwalkFromStart (const XUniqueName& registry, juce::String name)
    {
        while (registry.XisNameUsed (name))
            name = registry.XgenerateName (name);

        return name;
    }
}

TEST (UniqueNameChains, ResumedWalksAnswerWhatAWalkFromTheStartAnswers)
{
    XUniqueName registry;
    juce::Random random (12);
    const char* const starts[] = { "Name", "name", "Gain_1", "Gain_2", "", "Amp-9" };
    juce::StringArray given;

    for (int step = 0; step < 3000; ++step)
    {
        if (random.nextInt (5) == 0 && given.size() > 0)
        {
            const auto index = random.nextInt (given.size());
            registry.XreleaseName (given[index]);
            given.remove (index);
            continue;
        }

        const juce::String start (starts[random.nextInt (juce::numElementsInArray (starts))]);
        const auto expected = xwalkFromStart (registry, start);
        const auto free = registry.XobtainFreeName (start, 100000);
        ASSERT_EQ (free, expected) << "step " << step;
        registry.XaddName (free);
        given.add (free);
    }
}

TEST (UniqueNameChains, ManyChildrenOfOneNameGetTheNextFreeNames)
{
    // The time this takes is BM_UniqueNameChain's; the bound only stops a runaway cost.
    XUniqueName registry;
    const auto start = juce::Time::getMillisecondCounterHiRes();

    for (int i = 0; i < 20000; ++i)
        registry.XaddName (registry.XobtainFreeName ("Device", 100000));

    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, HVTest::C_hangSeconds * 1000.0);
    EXPECT_TRUE (registry.XisNameUsed ("Device-19999"));
    EXPECT_FALSE (registry.XisNameUsed ("Device-20000"));

    // A released name in the middle of the chain is the next one handed out.
    registry.XreleaseName ("Device-7");
    EXPECT_EQ (registry.XobtainFreeName ("Device", 100000), "Device-7");
}
