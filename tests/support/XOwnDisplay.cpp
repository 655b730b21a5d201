#include "support/XOwnDisplay.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    std::set<std::string>& xnamedTests()
    {
        static std::set<std::string> names;
        return names;
    }

    pid_t C_serverPid = -1;

    /** Reads the display number the server writes to the pipe once it accepts clients; empty
        when it ended or said nothing within the time. */
    std::string xreadDisplayNumber (int fd, int timeoutMs)
    {
        std::string number;
        pollfd watched { fd, POLLIN, 0 };

        while (::poll (&watched, 1, timeoutMs) > 0)
        {
            char c = 0;

            if (::read (fd, &c, 1) != 1)
                break;

            if (c == '\n')
                return number;

            if (c < '0' || c > '9' || number.size() > 6)
                return {};

            number += c;
        }

        return {};
    }
}

bool HVTest::XrunOnOwnDisplay (const char* testName)
{
    xnamedTests().insert (testName);
    return true;
}

void HVTest::XstartOwnDisplayIfAsked()
{
    const std::string filter = ::testing::GTEST_FLAG (filter);

    if (xnamedTests().count (filter) == 0)
        return;

    int fds[2];

    if (::pipe (fds) != 0)
        return;

    const std::string fdText = std::to_string (fds[1]);
    const pid_t pid = ::fork();

    if (pid == 0)
    {
        ::close (fds[0]);
        const char* args[] = { "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset", nullptr };
        ::execvp ("Xvfb", const_cast<char* const*> (args));
        ::_exit (127);
    }

    ::close (fds[1]);

    if (pid < 0)
    {
        ::close (fds[0]);
        return;
    }

    const auto number = xreadDisplayNumber (fds[0], 20000);
    ::close (fds[0]);

    if (number.empty())
    {
        // No server of its own (none installed, or it failed): the shared display stays.
        ::kill (pid, SIGTERM);
        ::waitpid (pid, nullptr, 0);
        std::fprintf (stderr, "no display of its own for %s: it runs on the shared one\n", filter.c_str());
        return;
    }

    C_serverPid = pid;
    ::setenv ("DISPLAY", (":" + number).c_str(), 1);
}

void HVTest::XstopOwnDisplay()
{
    if (C_serverPid <= 0)
        return;

    ::kill (C_serverPid, SIGTERM);

    while (::waitpid (C_serverPid, nullptr, 0) < 0 && errno == EINTR) {}

    C_serverPid = -1;
}
