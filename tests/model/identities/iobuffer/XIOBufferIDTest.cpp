#include <gtest/gtest.h>

#include "model/identities/iobuffer/XUniqueDevoziAudioIOBufferID.h"
#include "model/identities/iobuffer/XUniqueDevoziLogicIOBufferID.h"
#include "model/identities/iobuffer/XUniqueVirentolAudioIOBufferID.h"
#include "model/identities/iobuffer/XUniqueVirentolLogicIOBufferID.h"
#include "model/support/XLogCapture.h"

#include <functional>

namespace
{
    /** Every ID a per-kind operation hands out until it fails. */
    std::vector<int> xdrain (const std::function<juce::uint16()>& next)
    {
        std::vector<int> ids;

        for (;;)
        {
            const auto id = next();

            if (id == 65535)
                return ids;

            ids.push_back (id);
        }
    }

    std::vector<int> xrange (int first, int last)
    {
        std::vector<int> ids;

        for (int id = first; id <= last; ++id)
            ids.push_back (id);

        return ids;
    }
}

TEST (IOBufferIDs, VirentolAudioLayout)
{
    XUniqueVirentolAudioIOBufferID ids (4, 2, 3);

    EXPECT_EQ (xdrain ([&] { return ids.XgetNextAnalogInputID(); }), xrange (0, 3));
    EXPECT_EQ (xdrain ([&] { return ids.XgetNextNetworkInputID(); }), xrange (4, 5));
    EXPECT_EQ (xdrain ([&] { return ids.XgetNextAnalogOutputID(); }), xrange (6, 9));
    EXPECT_EQ (xdrain ([&] { return ids.XgetNextNetworkOutputID(); }), xrange (10, 11));
    EXPECT_EQ (ids.XgetEmptyInputIOBufferID(), 15);
    EXPECT_EQ (ids.XgetEmptyOutputIOBufferID(), 16);
    EXPECT_EQ (ids.XgetLargestIOBufferID(), 17);
    EXPECT_EQ (ids.XgetNextIOBufferID(), 17);
    EXPECT_EQ (ids.XgetNextIOBufferID(), 18);
}

TEST (IOBufferIDs, VirentolLogicLayout)
{
    XUniqueVirentolLogicIOBufferID ids (2, 1, 1);

    EXPECT_EQ (xdrain ([&] { return ids.XgetNextLogicInputID(); }), xrange (0, 1));
    EXPECT_EQ (xdrain ([&] { return ids.XgetNextLogicOutputID(); }), xrange (2, 3));
    EXPECT_EQ (xdrain ([&] { return ids.XgetNextControlInputID(); }), xrange (4, 4));
    EXPECT_EQ (xdrain ([&] { return ids.XgetNextControlOutputID(); }), xrange (5, 5));
    EXPECT_EQ (xdrain ([&] { return ids.XgetNextTriggerOutputID(); }), xrange (6, 6));
    EXPECT_EQ (ids.XgetEmptyInputIOBufferID(), 7);
    EXPECT_EQ (ids.XgetEmptyOutputIOBufferID(), 8);
    EXPECT_EQ (ids.XgetNextIOBufferID(), 9);
}

TEST (IOBufferIDs, ExhaustedAndEmptyKindsFailWithTheLogLine)
{
    HVTest::XLogCapture log ("iobufferfail");

    XUniqueVirentolAudioIOBufferID four (4, 0, 0);

    for (int i = 0; i < 4; ++i)
        four.XgetNextAnalogInputID();

    EXPECT_EQ (four.XgetNextAnalogInputID(), 65535);
    EXPECT_EQ (four.XgetNextNetworkInputID(), 65535) << "N = 0 comes later in the layout";
    EXPECT_TRUE (log.XcontainsLine ("XUniqueVirentolAudioIOBufferID::XgetNextAnalogInputID: Object ID exceed maximum count"));
    EXPECT_TRUE (log.XcontainsLine ("XUniqueVirentolAudioIOBufferID::XgetNextNetworkInputID: Object ID exceed maximum count"));

    XUniqueVirentolAudioIOBufferID none (0, 2, 0);
    EXPECT_EQ (none.XgetNextAnalogInputID(), 65535) << "A = 0 comes first in the layout, where its first ID would be 0";
    EXPECT_EQ (none.XgetNextNetworkInputID(), 0);

    XUniqueVirentolLogicIOBufferID logic (0, 0, 0);
    EXPECT_EQ (logic.XgetNextTriggerOutputID(), 65535);
    EXPECT_EQ (logic.XgetEmptyInputIOBufferID(), 0);
    EXPECT_EQ (logic.XgetNextIOBufferID(), 2);
}

TEST (IOBufferIDs, DevoziHasOnlyFreeIDsAndReusesReleasedOnes)
{
    HVTest::XLogCapture log ("iobufferdevozi");

    XUniqueDevoziAudioIOBufferID audio;
    EXPECT_EQ (audio.XgetEmptyInputIOBufferID(), 4096);
    EXPECT_EQ (audio.XgetEmptyOutputIOBufferID(), 4097);
    EXPECT_EQ (audio.XgetLargestIOBufferID(), 4098);
    EXPECT_EQ (audio.XgetNextIOBufferID(), 4098);
    EXPECT_EQ (audio.XgetNextIOBufferID(), 4099);
    audio.XreleaseIOBufferID (4098);
    audio.XreleaseIOBufferID (7);
    EXPECT_EQ (audio.XgetNextIOBufferID(), 4098);
    EXPECT_EQ (audio.XgetNextIOBufferID(), 4100);
    EXPECT_EQ (audio.XgetNextAnalogOutputID(), 65535);
    EXPECT_TRUE (log.XcontainsLine ("XUniqueDevoziAudioIOBufferID::XgetNextAnalogOutputID: Should not be called. Error"));

    XUniqueDevoziLogicIOBufferID logic;
    EXPECT_EQ (logic.XgetNextTriggerOutputID(), 65535);
    EXPECT_TRUE (log.XcontainsLine ("XUniqueDevoziLogicIOBufferID::XgetNextTriggerOutputID: Should not be called. Error"));
    EXPECT_EQ (logic.XgetEmptyInputIOBufferID(), 4096);
}

TEST (IOBufferIDs, ReleasedIDsComeBackLowestFirstAcrossWordEdges)
{
    // The IDs in use are kept one bit each, 64 to a word: released IDs at the edges of words
    // (offsets from the first free ID) must come back lowest first, then the IDs never taken.
    XUniqueDevoziLogicIOBufferID ids;
    const int first = ids.XgetFirstFreeID();

    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (ids.XgetNextIOBufferID(), first + i);

    const std::vector<int> released { 199, 128, 64, 127, 0, 63 };

    for (auto offset : released)
        ids.XreleaseIOBufferID ((juce::uint16) (first + offset));

    ids.XreleaseIOBufferID ((juce::uint16) (first + 200));    // never taken: ignored
    EXPECT_EQ (ids.XgetLargestIOBufferID(), first);

    for (auto offset : { 0, 63, 64, 127, 128, 199, 200, 201 })
        EXPECT_EQ (ids.XgetNextIOBufferID(), first + offset) << offset;
}

TEST (IOBufferIDs, FreeIDsEndAt65523)
{
    HVTest::XLogCapture log ("iobufferfree");

    XUniqueDevoziLogicIOBufferID ids;
    const auto all = xdrain ([&] { return ids.XgetNextIOBufferID(); });
    EXPECT_EQ (all.size(), (size_t) (65523 - 4098 + 1));
    EXPECT_EQ (all.back(), 65523);
    EXPECT_EQ (ids.XgetLargestIOBufferID(), 0);
    EXPECT_TRUE (log.XcontainsLine ("XUniqueLogicIOBufferID::XgetNextIOBufferID: Object ID exceed maximum count"));
    EXPECT_TRUE (log.XcontainsLine ("XUniqueLogicIOBufferID::XgetLargestIOBufferID: Object ID exceed maximum count"));

    ids.XreleaseIOBufferID (30000);
    EXPECT_EQ (ids.XgetLargestIOBufferID(), 30000);
    EXPECT_EQ (ids.XgetNextIOBufferID(), 30000);
}

TEST (IOBufferIDs, AbsurdCountsNeverWrapRound)
{
    HVTest::XLogCapture log ("iobufferabsurd");

    XUniqueVirentolAudioIOBufferID ids (65535, 65535, 65535);
    EXPECT_EQ (ids.XgetEmptyInputIOBufferID(), 65535);
    EXPECT_EQ (ids.XgetNextIOBufferID(), 65535);
    EXPECT_EQ (ids.XgetNextNetworkOutputID(), 65535);

    // The analog inputs fill the usable space and stop there.
    juce::uint16 last = 0;

    for (int i = 0; i < 70000; ++i)
    {
        const auto id = ids.XgetNextAnalogInputID();

        if (id == 65535)
            break;

        last = id;
    }

    EXPECT_EQ (last, 65523);
}
