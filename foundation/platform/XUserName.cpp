#include "foundation/platform/XUserName.h"

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

#include <vector>

juce::String XUserName::XgetFullUserName()
{
    const auto suggested = sysconf (_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer ((size_t) (suggested > 0 ? suggested : 16384));
    struct passwd record {};
    struct passwd* found = nullptr;

    // getpwuid_r reports a buffer that is too small with ERANGE; grow it a few times.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const int error = getpwuid_r (getuid(), &record, buffer.data(), buffer.size(), &found);

        if (error != ERANGE)
            break;

        buffer.resize (buffer.size() * 4);
    }

    if (found != nullptr)
    {
        const auto name = XchooseRecordName (juce::String::fromUTF8 (found->pw_gecos != nullptr ? found->pw_gecos : ""),
                                             juce::String::fromUTF8 (found->pw_name != nullptr ? found->pw_name : ""));

        if (name.isNotEmpty())
            return name;
    }

    return juce::SystemStats::getLogonName();
}

juce::String XUserName::XchooseRecordName (const juce::String& gecos, const juce::String& login)
{
    // GECOS holds the full name first, then office and telephone fields after commas.
    const auto fullName = gecos.upToFirstOccurrenceOf (",", false, false).trim();
    return fullName.isNotEmpty() ? fullName : login;
}
