#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "foundation/platform/XSecretStore.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

namespace
{
    class RecentProjects : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XsingletonInitialization();
            folder = HVTest::XmakeScratchFolder ("recent");
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
        }

        void TearDown() override
        {
            XSystemSetting::XsingletonInitialization();
            XSystemSetting::C_Singleton.applicationDataFolder = {};
        }

        static void setList (const juce::StringArray& entries)
        {
            for (int i = 0; i < 10; ++i)
                XSystemSetting::C_Singleton.recentProjects[i] = entries[i];
        }

        static juce::StringArray list()
        {
            juce::StringArray entries;

            for (auto& entry : XSystemSetting::C_Singleton.recentProjects)
                entries.add (entry);

            return entries;
        }

        juce::File folder;
    };
}

TEST_F (RecentProjects, UpdateTable)
{
    const juce::StringArray full { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J" };

    struct Case
    {
        juce::StringArray before;
        const char* path;
        juce::StringArray after;
    };

    const Case cases[] =
    {
        { { "A", "B", "C" }, "C", { "C", "A", "B" } },
        { full, "D", { "D", "A", "B", "C", "E", "F", "G", "H", "I", "J" } },
        { full, "K", { "K", "A", "B", "C", "D", "E", "F", "G", "H", "I" } },
        { { "A", "B" }, "a", { "a", "A", "B" } },
        { { "A", "B" }, "A", { "A", "B" } },
        { { "A", "", "B" }, "B", { "B", "A", "" } },
        { {}, "X", { "X" } },
    };

    for (const auto& c : cases)
    {
        setList (c.before);
        XSystemSetting::XupdateRecentProjectList (c.path);

        auto expected = c.after;

        while (expected.size() < 10)
            expected.add ({});

        EXPECT_EQ (list(), expected) << c.path;
    }
}

TEST_F (RecentProjects, EveryUpdateIsSaved)
{
    XSystemSetting::XupdateRecentProjectList ("/p/one.dzp");
    XSystemSetting::XupdateRecentProjectList ("/p/two & more.dzp");
    XSystemSetting::XupdateRecentProjectList ("/p/two & more.dzp");

    const auto saved = folder.getChildFile ("Settings.xml").loadFileAsString();
    EXPECT_TRUE (saved.contains ("RECENT_0=\"/p/two &amp; more.dzp\" RECENT_1=\"/p/one.dzp\""));
    EXPECT_FALSE (saved.contains ("RECENT_2"));
    EXPECT_FALSE (XSystemSetting::C_Singleton.settingsChanged);
}

//==============================================================================
TEST (SecretStore, MemoryStoreKeepsReplacesAndForgets)
{
    XMemorySecretStore store;
    juce::String secret = "stale";

    EXPECT_FALSE (store.XlookupSecret ("k", secret));
    EXPECT_EQ (secret, juce::String());

    EXPECT_TRUE (store.XstoreSecret ("k", "one"));
    EXPECT_TRUE (store.XstoreSecret ("k", "two"));
    EXPECT_TRUE (store.XlookupSecret ("k", secret));
    EXPECT_EQ (secret, "two");
    EXPECT_EQ (store.XgetNumSecrets(), 1);

    EXPECT_TRUE (store.XremoveSecret ("k"));
    EXPECT_TRUE (store.XremoveSecret ("never"));
    EXPECT_FALSE (store.XlookupSecret ("k", secret));
    EXPECT_FALSE (store.XisPersistent());
}

TEST (SecretStore, InstalledStoreIsInMemoryUntilAKeyringAnswers)
{
    // No session bus: the desktop keyring cannot answer and is never asked.
    const auto savedBus = juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {});
    const auto savedRuntime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});
    ::unsetenv ("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv ("XDG_RUNTIME_DIR");

    XSecretStore::XinstallStore (nullptr);
    EXPECT_FALSE (XSecretStore::XinstallDesktopKeyring());
    EXPECT_FALSE (XSecretStore::XisDesktopKeyringInstalled());

    EXPECT_TRUE (XSecretStore::XstoreSecretInInstalledStore ("DEVICE_X/1", "pw"));
    juce::String secret;
    EXPECT_TRUE (XSecretStore::XlookupSecretInInstalledStore ("DEVICE_X/1", secret));
    EXPECT_EQ (secret, "pw");

    // A new store starts empty.
    XSecretStore::XinstallStore (nullptr);
    EXPECT_FALSE (XSecretStore::XlookupSecretInInstalledStore ("DEVICE_X/1", secret));

    if (savedBus.isNotEmpty())
        ::setenv ("DBUS_SESSION_BUS_ADDRESS", savedBus.toRawUTF8(), 1);

    if (savedRuntime.isNotEmpty())
        ::setenv ("XDG_RUNTIME_DIR", savedRuntime.toRawUTF8(), 1);
}
