#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace HVTest
{
    /** Pins the process time zone for the test and restores the previous one. */
    class XScopedTimeZone
    {
    public:
        explicit XScopedTimeZone (const char* zone)
        {
            if (auto* old = std::getenv ("TZ"))
                previous = old, hadPrevious = true;

            setenv ("TZ", zone, 1);
            tzset();
        }

        ~XScopedTimeZone()
        {
            if (hadPrevious)
                setenv ("TZ", previous.c_str(), 1);
            else
                unsetenv ("TZ");

            tzset();
        }

    private:
        std::string previous;
        bool hadPrevious = false;
    };
}
