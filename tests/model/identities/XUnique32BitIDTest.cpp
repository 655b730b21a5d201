#include <gtest/gtest.h>

#include "model/identities/XUnique32BitID.h"

TEST (Unique32BitID, HandsOutAscendingIDsAndReusesGivenBackOnesFirst)
{
    XUnique32BitID ids;
    int owner = 0;
    EXPECT_EQ (ids.XnextID (&owner), 1u);
    EXPECT_EQ (ids.XnextID (&owner), 2u);
    EXPECT_EQ (ids.XnextID (&owner), 3u);
    EXPECT_EQ (ids.XgetOwner (2), &owner);

    ids.XreleaseID (2);
    EXPECT_EQ (ids.XgetOwner (2), nullptr);
    EXPECT_EQ (ids.XnextID (nullptr), 2u);
    EXPECT_EQ (ids.XnextID (nullptr), 4u);
}

TEST (Unique32BitID, ReleasingAnUnusedIdMakesItAvailable)
{
    XUnique32BitID ids;
    ids.XreleaseID (7);
    EXPECT_EQ (ids.XnextID (nullptr), 7u);
    EXPECT_EQ (ids.XgetCounter(), 7u);
    EXPECT_EQ (ids.XnextID (nullptr), 8u);
}

TEST (Unique32BitID, ZeroIsNeverHandedOut)
{
    XUnique32BitID ids;
    ids.XreleaseID (0);
    EXPECT_EQ (ids.XnextID (nullptr), 1u);
    EXPECT_EQ (ids.XnextID (nullptr), 2u);

    // Released twice is released once.
    ids.XreleaseID (1);
    ids.XreleaseID (1);
    EXPECT_EQ (ids.XnextID (nullptr), 1u);
    EXPECT_EQ (ids.XnextID (nullptr), 3u);
}

TEST (Unique32BitID, RunsOutBelowTheLargestValue)
{
    XUnique32BitID ids;
    ids.XreleaseID (XUnique32BitID::C_lastID - 1);
    EXPECT_EQ (ids.XnextID (nullptr), XUnique32BitID::C_lastID - 1);
    EXPECT_EQ (ids.XnextID (nullptr), 0u) << "the walk reaches 0xFFFFFFFF: none left";

    ids.XreleaseID (XUnique32BitID::C_lastID - 1);
    EXPECT_EQ (ids.XnextID (nullptr), XUnique32BitID::C_lastID - 1);
}
