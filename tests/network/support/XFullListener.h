#pragma once

#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace HVTest
{
    /** A loopback listener that never accepts, its queue filled by connections of its own: the
        kernel drops every further handshake, so a connect to it waits out its whole time-out,
        as one to an unplugged device does. */
    struct XFullListener
    {
        int listener = -1;
        int port = 0;
        std::vector<std::unique_ptr<juce::StreamingSocket>> queued;

        XFullListener()
        {
            listener = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in local {};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
            socklen_t length = sizeof (local);

            if (listener < 0 || ::bind (listener, reinterpret_cast<sockaddr*> (&local), sizeof (local)) != 0
                || ::listen (listener, 0) != 0 || ::getsockname (listener, reinterpret_cast<sockaddr*> (&local), &length) != 0)
                return;

            port = ntohs (local.sin_port);

            // A backlog of 0 holds one or two finished handshakes; a few more fill it for sure.
            for (int n = 0; n < 4; ++n)
            {
                auto socket = std::make_unique<juce::StreamingSocket>();

                if (socket->connect ("127.0.0.1", port, 300))
                    queued.push_back (std::move (socket));
            }
        }

        ~XFullListener()
        {
            queued.clear();
            if (listener >= 0)
                ::close (listener);
        }
    };
}
