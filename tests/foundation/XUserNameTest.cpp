#include <gtest/gtest.h>

#include "foundation/platform/XUserName.h"

#include <pwd.h>
#include <unistd.h>

TEST (UserName, FullNameFromTheUserDatabaseElseTheLoginName)
{
    const auto name = XUserName::XgetFullUserName();
    EXPECT_TRUE (name.isNotEmpty());
    EXPECT_EQ (name, name.trim());
    EXPECT_FALSE (name.containsChar (','));

    // The same answer the user database gives directly.
    if (const auto* record = getpwuid (getuid()))
    {
        const auto gecos = juce::String::fromUTF8 (record->pw_gecos != nullptr ? record->pw_gecos : "");
        const auto fullName = gecos.upToFirstOccurrenceOf (",", false, false).trim();
        EXPECT_EQ (name, fullName.isNotEmpty() ? fullName : juce::String::fromUTF8 (record->pw_name));
    }
}
