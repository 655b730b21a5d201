#include "model/support/XLogCapture.h"
#include "network/devozi/XDevoziMessage.h"

#include <gtest/gtest.h>

namespace
{
    QueltaSystemTargetID xlookup (const std::string& path, juce::int64& hash)
    {
        return XDevoziMessage::XdetermineTargetID (reinterpret_cast<const juce::uint8*> (path.data()), (juce::uint32) path.size(), hash);
    }

    bool xfileTarget (const std::string& text, juce::uint32& prefix, juce::Array<juce::uint32>& values)
    {
        return XDevoziMessage::XinterpretFileTargetInfo (reinterpret_cast<const juce::uint8*> (text.data()),
                                                         (juce::uint32) text.size(), prefix, values);
    }
}

TEST (XDevoziSystemTarget, PathsLookUpToTheirOwnRowByHash)
{
    const auto notFound = XDevoziSystemTarget::XgetNumTargets();
    juce::int64 hash = 0;
    auto row = xlookup ("/Dev/Name", hash);
    ASSERT_NE (row, notFound);
    EXPECT_EQ (XDevoziSystemTarget::XgetPath (row), "/Dev/Name");
    EXPECT_EQ (hash, juce::String ("/Dev/Name").hashCode64());

    EXPECT_EQ (xlookup ("/Dev/Nam", hash), notFound);
    EXPECT_EQ (xlookup ("/dev/name", hash), notFound);

    // Every row is found again by its own path: no two paths share a hash.
    for (int r = 0; r < notFound; ++r)
        ASSERT_EQ (XDevoziSystemTarget::XfindByPath (XDevoziSystemTarget::XgetPath ((QueltaSystemTargetID) r)), r);

    for (const char* path : { "/Int/SrcMac", "/Dev/CardID/24", "/Dev/Preset/200", "/CPU/Logic/ControlOut/128",
                              "/CPU/BT/BroadcastName", "/CPU/AUREL-AMP/StartTest", "/Dev/ZororRecovery" })
        EXPECT_NE (XDevoziSystemTarget::XfindByPath (path), notFound) << path;
    EXPECT_EQ (XDevoziSystemTarget::XfindByPath ("/Dev/Preset/201"), notFound);
}

TEST (XDevoziSystemTarget, BadLengthsAreNotLookedUp)
{
    HVTest::XLogCapture log ("devozi-targets");
    juce::int64 hash = 1;
    EXPECT_EQ (xlookup (std::string (201, 'a'), hash), XDevoziSystemTarget::XgetNumTargets());
    EXPECT_EQ (hash, 0);
    EXPECT_EQ (XDevoziMessage::XdetermineTargetID (nullptr, 0, hash), XDevoziSystemTarget::XgetNumTargets());
    EXPECT_TRUE (log.XcontainsLine ("XDevoziMessage::XdetermineTargetID: Invalid Target Parsing"));

    // Hashed up to the first zero byte.
    auto row = xlookup (std::string ("/Dev/Name\0xy", 12), hash);
    EXPECT_EQ (XDevoziSystemTarget::XgetPath (row), "/Dev/Name");
}

TEST (XDevoziSystemTarget, InternalTargets)
{
    EXPECT_TRUE (XDevoziSystemTarget::XisInternalTarget (reinterpret_cast<const juce::uint8*> ("/Int/Error"), 10));
    EXPECT_FALSE (XDevoziSystemTarget::XisInternalTarget (reinterpret_cast<const juce::uint8*> ("/Int/"), 5));
    EXPECT_FALSE (XDevoziSystemTarget::XisInternalTarget (reinterpret_cast<const juce::uint8*> ("/Dev/Error"), 10));
}

TEST (XDevoziSystemTarget, FileTargets)
{
    struct Case { std::string text; bool valid; juce::uint32 prefix; std::vector<juce::uint32> values; };
    const Case cases[] =
    {
        { "/a/b/c.bin[0 1048576 2000000]", true, 10, { 0, 1048576, 2000000 } },
        { "/a/b/c.bin[0 1048577 2000000]", false, 10, { 0, 1048577, 2000000 } },
        { "/a/b/c.bin[5 5 9]", false, 10, { 5, 5, 9 } },
        { "/a/b/c.bin[0 10 5]", false, 10, { 0, 10, 5 } },
        { "/a/b/c.bin[0 10]", false, 16, {} },
        { "/a/b/c.bin", false, 10, {} },
        { "[]", false, 2, {} },
        { "/x\"a b\"[1 2 3]", true, 7, { 1, 2, 3 } },
        // Bytes that are not text at all are read as bytes (found by fuzzing: they broke a text split).
        { std::string ("/a/b)bin[\xa0\xa5\x02\x00\x80`\x00\x00" "0 3 3]", 23), true, 8, { 0, 3, 3 } },
    };
    for (const auto& c : cases)
    {
        juce::uint32 prefix = 0;
        juce::Array<juce::uint32> values;
        EXPECT_EQ (xfileTarget (c.text, prefix, values), c.valid) << c.text;
        EXPECT_EQ (prefix, c.prefix) << c.text;
        EXPECT_EQ (std::vector<juce::uint32> (values.begin(), values.end()), c.values) << c.text;
    }
}
