#pragma once

#include <juce_core/juce_core.h>

/**
    The name of the person logged in, as the desktop shows it: the author written into new Lua
    device drivers.

    Any thread may call it; it reads the user database each time.
*/
class XUserName
{
public:
    /** The full name from the user database (the first comma-separated part of the GECOS
        field, trimmed), else the login name; empty only when neither is known. */
    static juce::String XgetFullUserName();

    /** The name a user-database record gives: the first comma-separated part of its GECOS
        field, trimmed, else the login name; empty when both are empty. */
    static juce::String XchooseRecordName (const juce::String& gecos, const juce::String& login);

private:
    XUserName() = delete;
};
