#include <gtest/gtest.h>

#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPassword.h"
#include "model/support/XModelTestSupport.h"

TEST (ProjectPassword, TheLegacyKeyIsTheWrappingHashAsSignedDecimal)
{
    EXPECT_EQ (XProjectPassword::XlegacyKey (""), "0");
    EXPECT_EQ (XProjectPassword::XlegacyKey ("1234"), juce::String (((49 * 101 + 50) * 101 + 51) * 101 + 52));

    // Long texts wrap at 64 bits like the stored keys do.
    juce::uint64 expected = 0;
    const juce::String longText ("correct horse battery staple and more");

    for (auto c : longText)
        expected = expected * 101 + (juce::uint64) c;

    EXPECT_EQ (XProjectPassword::XlegacyKey (longText), juce::String ((juce::int64) expected));
}

TEST (ProjectPassword, SaltedHashesAreRandomAndRejectBadParameters)
{
    const auto salt = XProjectPassword::XgenerateSalt();
    EXPECT_EQ (salt.length(), 32);
    EXPECT_NE (salt, XProjectPassword::XgenerateSalt());

    const auto hash = XProjectPassword::XderiveHash ("1234", salt, 1000);
    EXPECT_EQ (hash.length(), 64);
    EXPECT_EQ (hash, XProjectPassword::XderiveHash ("1234", salt, 1000));
    EXPECT_NE (hash, XProjectPassword::XderiveHash ("1235", salt, 1000));
    EXPECT_NE (hash, XProjectPassword::XderiveHash ("1234", salt, 1001));

    EXPECT_TRUE (XProjectPassword::XderiveHash ("1234", salt, 999).isEmpty()) << "too few rounds";
    EXPECT_TRUE (XProjectPassword::XderiveHash ("1234", salt, 2000000000).isEmpty()) << "a file must not make us spin";
    EXPECT_TRUE (XProjectPassword::XderiveHash ("1234", "xyz", 1000).isEmpty());
    EXPECT_TRUE (XProjectPassword::XderiveHash ("1234", "", 1000).isEmpty());

    // Known answer (RFC 6070 style vector for SHA-256): "password", salt "salt", 4096 rounds.
    EXPECT_EQ (XProjectPassword::XderiveHash ("password", "73616c74", 4096),
               "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");

    EXPECT_TRUE (XProjectPassword::XconstantTimeEquals ("abc", "abc"));
    EXPECT_FALSE (XProjectPassword::XconstantTimeEquals ("abc", "abd"));
    EXPECT_FALSE (XProjectPassword::XconstantTimeEquals ("abc", "abcd"));
}

TEST (ProjectPassword, ProjectsVerifyLegacyKeysAndStoreNewPasswordsSalted)
{
    XProjectContainer legacy;
    legacy.XsetProjectKey (XProjectPassword::XlegacyKey ("4711"));
    EXPECT_TRUE (legacy.XisPasswordProtected());
    EXPECT_TRUE (legacy.XverifyProjectPassword ("4711"));
    EXPECT_FALSE (legacy.XverifyProjectPassword ("4712"));

    XProjectContainer project;
    EXPECT_FALSE (project.XisPasswordProtected());
    EXPECT_TRUE (project.XverifyProjectPassword ("anything"));

    ASSERT_TRUE (project.XsetProjectPassword ("2468"));
    EXPECT_TRUE (project.key.isEmpty()) << "the weak hash is not kept";
    EXPECT_EQ (project.passwordRounds, XProjectPassword::C_defaultRounds);
    EXPECT_TRUE (project.XverifyProjectPassword ("2468"));
    EXPECT_FALSE (project.XverifyProjectPassword ("2469"));

    juce::MemoryOutputStream stream;
    ASSERT_TRUE (project.XupdateXMLAttribute (&stream, false, false));
    const auto text = HVTest::XwrittenBytes (stream);
    EXPECT_EQ (text.find (" KEY=\""), std::string::npos);
    EXPECT_NE (text.find (" KEY_SALT=\"" + project.passwordSalt.toStdString() + "\" KEY_HASH=\""), std::string::npos);

    auto element = juce::parseXML ("<PROJECT" + juce::String (text) + "/>");
    XProjectContainer reloaded;
    reloaded.XloadXMLAttribute (element.get());
    EXPECT_TRUE (reloaded.XverifyProjectPassword ("2468"));

    // A damaged round count locks rather than spinning or opening.
    reloaded.passwordRounds = 2000000000;
    EXPECT_FALSE (reloaded.XverifyProjectPassword ("2468"));

    ASSERT_TRUE (project.XsetProjectPassword (""));
    EXPECT_FALSE (project.XisPasswordProtected());
}
