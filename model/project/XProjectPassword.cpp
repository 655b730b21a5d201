#include "model/project/XProjectPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

juce::String XProjectPassword::XlegacyKey (const juce::String& password)
{
    juce::uint64 hash = 0;

    for (auto p = password.getCharPointer(); ! p.isEmpty();)
        hash = hash * 101 + (juce::uint64) p.getAndAdvance();

    return juce::String ((juce::int64) hash);
}

juce::String XProjectPassword::XgenerateSalt()
{
    unsigned char salt[C_saltBytes];

    if (RAND_bytes (salt, C_saltBytes) != 1)
        return {};

    return juce::String::toHexString (salt, C_saltBytes, 0);
}

juce::String XProjectPassword::XderiveHash (const juce::String& password, const juce::String& saltHex, int rounds)
{
    if (rounds < C_minimumRounds || rounds > C_maximumRounds || saltHex.isEmpty() || saltHex.length() % 2 != 0
        || ! saltHex.containsOnly ("0123456789abcdefABCDEF"))
        return {};

    juce::MemoryBlock salt;
    salt.loadFromHexString (saltHex);

    const auto utf8 = password.toStdString();
    unsigned char out[C_hashBytes];

    if (PKCS5_PBKDF2_HMAC (utf8.data(), (int) utf8.size(), static_cast<const unsigned char*> (salt.getData()), (int) salt.getSize(),
                           rounds, EVP_sha256(), C_hashBytes, out) != 1)
        return {};

    auto result = juce::String::toHexString (out, C_hashBytes, 0);
    OPENSSL_cleanse (out, sizeof (out));
    return result;
}

bool XProjectPassword::XconstantTimeEquals (const juce::String& a, const juce::String& b)
{
    const auto left = a.toStdString();
    const auto right = b.toStdString();

    if (left.size() != right.size())
        return false;

    return CRYPTO_memcmp (left.data(), right.data(), left.size()) == 0;
}
