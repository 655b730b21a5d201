#include <gtest/gtest.h>

#include "foundation/platform/XUserName.h"

TEST (UserName, TheFullNameFieldWinsOverTheLoginName)
{
    struct Case { const char* gecos; const char* login; const char* name; };

    const Case cases[] =
    {
        { "Ada Lovelace,Room 12,555-0100,", "ada",  "Ada Lovelace" },   // office and phone fields dropped
        { "  Ada Lovelace  ",               "ada",  "Ada Lovelace" },
        { "Zoë Ünal",                       "zoe",  "Zoë Ünal" },
        { "",                               "ada",  "ada" },
        { " ,Room 12",                      "ada",  "ada" },             // a blank full name counts as none
        { ",,,",                            "svc",  "svc" },
        { "",                               "",     "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XUserName::XchooseRecordName (juce::String::fromUTF8 (c.gecos), c.login),
                   juce::String::fromUTF8 (c.name)) << c.gecos << " / " << c.login;
}

TEST (UserName, TheRunningUserAlwaysHasAName)
{
    const auto name = XUserName::XgetFullUserName();
    EXPECT_TRUE (name.isNotEmpty());
    EXPECT_EQ (name, name.trim());
    EXPECT_FALSE (name.containsChar (','));
}
