#include "network/services/XHeardDeviceAddresses.h"

#include <gtest/gtest.h>

using Verdict = XHeardDeviceAddresses::XVerdict;

TEST (XHeardDeviceAddresses, AKnownDeviceMovesOnlyAfterFallingSilentAtItsAddress)
{
    XHeardDeviceAddresses heard;
    heard.XsetLimits (4000, 60000);

    struct Step { const char* name; bool claim; const char* sender; juce::int64 at; Verdict verdict; };
    const Step steps[] =
    {
        { "unknown heartbeat",                    false, "10.77.0.60", 0,     Verdict::unknownDevice },
        { "first record from its address",        true,  "10.77.0.60", 100,   Verdict::accepted },
        { "forged record while it speaks",        true,  "10.77.0.66", 1000,  Verdict::wrongAddress },
        { "forged heartbeat",                     false, "10.77.0.66", 1100,  Verdict::wrongAddress },
        { "its own heartbeat",                    false, "10.77.0.60", 3000,  Verdict::accepted },
        { "forger again, 3.9 s after the beat",   true,  "10.77.0.66", 6900,  Verdict::wrongAddress },
        { "its own record",                       true,  "10.77.0.60", 6950,  Verdict::accepted },
        { "silent 4 s: a new address is taken",   true,  "10.77.0.61", 10950, Verdict::moved },
        { "old address no longer speaks for it",  false, "10.77.0.60", 11000, Verdict::formerAddress },
        { "new address does",                     false, "10.77.0.61", 11000, Verdict::accepted },
    };
    for (const auto& s : steps)
    {
        const auto verdict = s.claim ? heard.XclaimAddress (7, s.sender, s.at) : heard.XcheckFrame (7, s.sender, s.at);
        EXPECT_EQ (verdict, s.verdict) << s.name;
    }
    EXPECT_EQ (heard.XgetAddress (7), "10.77.0.61");
}

TEST (XHeardDeviceAddresses, ADeviceTakenOverWhileSilentGetsItsAddressBackOnlyThroughAnAnswerFromThere)
{
    XHeardDeviceAddresses heard;
    heard.XsetLimits (4000, 60000);
    const juce::String real ("10.77.0.60"), forger ("10.77.0.99"), other ("10.77.0.98");

    ASSERT_EQ (heard.XclaimAddress (7, real, 0), Verdict::accepted);
    ASSERT_EQ (heard.XclaimAddress (7, forger, 5000), Verdict::moved);      // silent 5 s: taken over

    // The real device speaks again from its former address: neither its frames nor its claims
    // are taken as they stand, but they are told apart from a stranger's.
    EXPECT_EQ (heard.XcheckFrame (7, real, 6000), Verdict::formerAddress);
    EXPECT_EQ (heard.XclaimAddress (7, real, 6000), Verdict::formerAddress);
    EXPECT_EQ (heard.XgetAddress (7), forger);
    EXPECT_FALSE (heard.XreturnToFormerAddress (7, other, 6100));           // never a third address
    EXPECT_FALSE (heard.XreturnToFormerAddress (8, real, 6100));            // nor an unknown device

    // Its information read from there answered as itself: it lives there again, for good.
    ASSERT_TRUE (heard.XreturnToFormerAddress (7, real, 6200));
    EXPECT_EQ (heard.XgetAddress (7), real);
    EXPECT_EQ (heard.XcheckFrame (7, real, 6300), Verdict::accepted);
    EXPECT_EQ (heard.XcheckFrame (7, forger, 6300), Verdict::wrongAddress);
    EXPECT_EQ (heard.XclaimAddress (7, forger, 6400), Verdict::wrongAddress);
    EXPECT_FALSE (heard.XreturnToFormerAddress (7, forger, 6500));          // the forger's address is nobody's former one

    // A real move (a new lease while silent) stays while the old address keeps quiet.
    ASSERT_EQ (heard.XclaimAddress (7, other, 20000), Verdict::moved);
    EXPECT_EQ (heard.XcheckFrame (7, other, 21000), Verdict::accepted);
    EXPECT_EQ (heard.XgetAddress (7), other);
}

TEST (XHeardDeviceAddresses, OneAddressHoldsAFewDevicesAndSilentOnesAreForgotten)
{
    XHeardDeviceAddresses heard;
    heard.XsetLimits (4000, 60000);

    // Ten thousand made-up IDs from one host: only the first few are recorded.
    int accepted = 0;
    for (juce::uint64 id = 1; id <= 10000; ++id)
        accepted += heard.XclaimAddress (id, "10.77.0.66", 10) == Verdict::accepted ? 1 : 0;
    EXPECT_EQ (accepted, XHeardDeviceAddresses::C_maxDevicesPerAddress);
    EXPECT_EQ (heard.XgetNumDevices(), XHeardDeviceAddresses::C_maxDevicesPerAddress);

    // A real device elsewhere is not held back by them.
    EXPECT_EQ (heard.XclaimAddress (50000, "10.77.0.60", 20), Verdict::accepted);

    // The real one keeps speaking; the made-up ones fall silent and are forgotten.
    EXPECT_EQ (heard.XcheckFrame (50000, "10.77.0.60", 59000), Verdict::accepted);
    EXPECT_EQ (heard.XcheckFrame (50000, "10.77.0.60", 70000), Verdict::accepted);
    EXPECT_EQ (heard.XgetNumDevices(), 1);
    EXPECT_EQ (heard.XclaimAddress (10001, "10.77.0.66", 70000), Verdict::accepted);

    heard.XforgetDevice (50000);
    EXPECT_EQ (heard.XgetAddress (50000), juce::String());
}

TEST (XHeardDeviceAddresses, ADeviceHeardElsewhereOnceItsAddressWentSilentIsAtANewAddressAndNotForgotten)
{
    // A device that comes back at once with a new lease: its record from there came too early,
    // its later frames come from there only.
    XHeardDeviceAddresses heard;
    heard.XsetLimits (4000, 60000);
    const juce::String old ("10.77.0.22"), fresh ("10.77.0.21");

    struct Step { const char* name; bool claim; const juce::String& sender; juce::int64 at; Verdict verdict; };
    const Step steps[] =
    {
        { "its record at the old address",             true,  old,   0,      Verdict::accepted },
        { "its record from the new one, too early",    true,  fresh, 500,    Verdict::wrongAddress },
        { "a heartbeat from there before the silence", false, fresh, 3999,   Verdict::wrongAddress },
        { "a heartbeat once the old one is silent",    false, fresh, 4000,   Verdict::newAddress },
        { "heard there a minute later",                false, fresh, 59000,  Verdict::newAddress },
        { "past the forget limit, still heard there",  false, fresh, 100000, Verdict::newAddress },
        { "its record from the new address",           true,  fresh, 100100, Verdict::moved },
        { "its heartbeat from there",                  false, fresh, 100200, Verdict::accepted },
        { "a frame from the old address",              false, old,   100300, Verdict::formerAddress },
    };
    for (const auto& s : steps)
    {
        const auto verdict = s.claim ? heard.XclaimAddress (7, s.sender, s.at) : heard.XcheckFrame (7, s.sender, s.at);
        EXPECT_EQ (verdict, s.verdict) << s.name;
        if (s.verdict == Verdict::newAddress)
            EXPECT_EQ (heard.XgetAddress (7), old) << s.name << ": a frame alone moves nothing";
    }
    EXPECT_EQ (heard.XgetAddress (7), fresh);

    // Heard nowhere for the forget limit, it is forgotten as before.
    EXPECT_EQ (heard.XcheckFrame (7, old, 170000), Verdict::unknownDevice);
}
