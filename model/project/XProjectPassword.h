#pragma once

#include <juce_core/juce_core.h>

/**
    The project password's hashes. A project file may carry the older key (the decimal text of
    an unsalted 64-bit hash of the password, "KEY"), which is still verified, and the current
    form: a random salt and a PBKDF2-HMAC-SHA256 hash with its round count ("KEY_SALT",
    "KEY_HASH", "KEY_ROUNDS"). New passwords are always stored in the current form.

    Both guard the editor only: the project file itself is plain XML and anyone can read it.

    Comparisons take the same time whatever the input. Any thread; no state.
*/
class XProjectPassword
{
public:
    /** The older key of a password: h = h * 101 + code point over the text from 0, wrapping at
        64 bits, as signed decimal text. */
    static juce::String XlegacyKey (const juce::String& password);

    /** A fresh random salt as lower-case hex text (C_saltBytes bytes); empty when the system's
        random source fails. */
    static juce::String XgenerateSalt();

    /** PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes with the salt (hex text), as lower-case
        hex (C_hashBytes bytes); empty when the salt is no hex text, the round count is outside
        C_minimumRounds to C_maximumRounds or the derivation fails. */
    static juce::String XderiveHash (const juce::String& password, const juce::String& saltHex, int rounds);

    /** Equality of two texts in time that depends only on their lengths. */
    static bool XconstantTimeEquals (const juce::String& a, const juce::String& b);

    static constexpr int C_saltBytes = 16;
    static constexpr int C_hashBytes = 32;
    static constexpr int C_defaultRounds = 600000;

    /** Round counts read from a file are accepted only in this range: a damaged or hostile file
        must not make the editor spin for hours. */
    static constexpr int C_minimumRounds = 1000;
    static constexpr int C_maximumRounds = 10000000;

private:
    XProjectPassword() = delete;
};
