// Fuzz target of the TCP stream framing of both families: the bytes a peer sends on a
// connection, cut into writes of sizes the input picks, through the processor a server runs for
// that connection (Devozi text frames, Virentol binary frames) over a connected socket pair on
// the loopback address. Every request handed on must be one whole frame of its family; the
// Devozi frames must be exactly those of the whole stream, however it was cut.
//
// Input: byte 0 picks the family (bit 0) and the write sizes (bits 1 to 7); the rest is the
// stream. Sockets are opened only inside scripts/isolated-net; elsewhere every input is ignored.

#include "network/transport/XServerProcessListener.h"
#include "network/transport/XTCPDevoziProcessor.h"
#include "network/transport/XTCPVirentolProcessor.h"

#include <csignal>
#include <sys/socket.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
    bool xisolated()
    {
        auto* flag = std::getenv ("HV_ISOLATED_NET");
        return flag != nullptr && std::strcmp (flag, "1") == 0;
    }

    /** The listening end of the socket pairs, made once; null (with a line) while the loaded
        machine has no local port for it, which says nothing about the framing. */
    juce::StreamingSocket* xlistener()
    {
        static juce::StreamingSocket listener;
        static bool listening = false;

        for (int attempt = 0; attempt < 5 && ! listening; ++attempt)
        {
            if (attempt > 0)
                juce::Thread::sleep (50 * attempt);

            listening = listener.createListener (0, "127.0.0.1");
        }

        if (! listening)
            std::fprintf (stderr, "FuzzTCPStreamFraming: no loopback listener could be made; input skipped\n");

        return listening ? &listener : nullptr;
    }

    struct XCheckingListener final : XServerProcessListener
    {
        explicit XCheckingListener (bool virentolFamily) : virentol (virentolFamily) {}

        void XincomingTCPMessageHandler (int, juce::MemoryBlock& request, unsigned int length, juce::MemoryBlock& reply,
                                         unsigned int* replyLength, unsigned char*) override
        {
            const auto* bytes = static_cast<const juce::uint8*> (request.getData());

            if (virentol)
            {
                // 0x04, the length L the listeners get, ..., 0x05 at L + 1, all inside the block.
                if (length < 18 || (size_t) length + 2 > request.getSize() || bytes[0] != 0x04 || bytes[length + 1] != 0x05)
                    __builtin_trap();
            }
            else
            {
                // ESC, no CR before the last byte, CR.
                if (length < 2 || length > request.getSize() || bytes[0] != 0x1B || bytes[length - 1] != 0x0D
                    || std::memchr (bytes + 1, 0x0D, length - 2) != nullptr)
                    __builtin_trap();
            }

            {
                const std::lock_guard<std::mutex> scoped (lock);
                frames.emplace_back (reinterpret_cast<const char*> (bytes), virentol ? (size_t) length + 2 : (size_t) length);
            }

            // A short answer, as the services give, so that the write path runs too.
            if (reply.getSize() >= 4)
            {
                std::memcpy (reply.getData(), bytes, 4);
                *replyLength = 4;
            }
        }

        void XincomingUDPMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}

        const bool virentol;
        std::mutex lock;
        std::vector<std::string> frames;
    };

    /** The Devozi frames of a whole stream: from each ESC to the next CR, bytes between frames dropped. */
    std::vector<std::string> xdevoziFrames (const juce::uint8* data, size_t size)
    {
        std::vector<std::string> frames;
        size_t at = 0;

        while (at < size)
        {
            auto* start = static_cast<const juce::uint8*> (std::memchr (data + at, 0x1B, size - at));

            if (start == nullptr)
                break;

            const auto first = (size_t) (start - data);

            if (first + 1 >= size)
                break;

            auto* end = static_cast<const juce::uint8*> (std::memchr (data + first + 1, 0x0D, size - first - 1));

            if (end == nullptr)
                break;

            const auto last = (size_t) (end - data);
            frames.emplace_back (reinterpret_cast<const char*> (data + first), last - first + 1);
            at = last + 1;
        }

        return frames;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // A reply written to a peer that has gone must fail, not end the process.
    std::signal (SIGPIPE, SIG_IGN);

    if (! xisolated())
        std::fprintf (stderr, "FuzzTCPStreamFraming: opens sockets; runs only inside scripts/isolated-net\n");

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1 || ! xisolated())
        return 0;

    const bool virentol = (data[0] & 1) != 0;
    const int cut = data[0] >> 1;
    const auto* stream = data + 1;
    const auto length = size - 1;

    auto* listening = xlistener();

    if (listening == nullptr)
        return 0;

    auto& listener = *listening;
    juce::StreamingSocket peer;

    // Nor does a connection the loaded machine cannot make (no local port free yet, a connect
    // that timed out): tried again a few times, then the input is skipped
    // with a line, never taken for a fault.
    bool connected = false;

    for (int attempt = 0; attempt < 5 && ! connected; ++attempt)
    {
        if (attempt > 0)
            juce::Thread::sleep (50 * attempt);

        connected = peer.connect ("127.0.0.1", listener.getBoundPort(), 2000);
    }

    if (! connected)
    {
        std::fprintf (stderr, "FuzzTCPStreamFraming: no loopback connection could be made; input skipped\n");
        return 0;
    }

    auto* accepted = listener.waitForNextConnection();

    if (accepted == nullptr)
    {
        std::fprintf (stderr, "FuzzTCPStreamFraming: the loopback connection was not accepted; input skipped\n");
        return 0;
    }

    XCheckingListener checking (virentol);
    std::unique_ptr<XTCPProcessor> processor;

    if (virentol)
        processor = std::make_unique<XTCPVirentolProcessor> (accepted, &checking);
    else
        processor = std::make_unique<XTCPDevoziProcessor> (accepted, &checking);

    processor->startThread();

    // Writes of 1 to 128 bytes, or the whole stream at once, as the first byte says; the
    // replies are read and thrown away so the processor never waits on a full socket.
    size_t sent = 0;
    size_t step = 0;
    char drain[4096];

    while (sent < length)
    {
        const auto chunk = cut == 0 ? length - sent : juce::jmin (length - sent, (size_t) (1 + (cut * 7 + step * 13) % 128));
        const int written = peer.write (stream + sent, (int) chunk);

        if (written <= 0)
            break;

        sent += (size_t) written;
        ++step;

        while (peer.waitUntilReady (true, 0) == 1 && peer.read (drain, (int) sizeof (drain), false) > 0) {}
    }

    // Only the sending half is closed, and the replies are still read: a peer that closed whole
    // would answer the processor's next reply with a reset, which throws away what the processor
    // has not read yet, and the frames would depend on timing. The processor ends when it reads
    // the close; one that does not within 10 s hangs.
    ::shutdown (peer.getRawSocketHandle(), SHUT_WR);
    const auto closedAt = juce::Time::getMillisecondCounter();

    while (processor->isThreadRunning())
    {
        if (juce::Time::getMillisecondCounter() - closedAt > 10000)
            __builtin_trap();

        if (peer.waitUntilReady (true, 10) == 1 && peer.read (drain, (int) sizeof (drain), false) <= 0)
            break;
    }

    if (! processor->waitForThreadToExit (10000))
        __builtin_trap();

    peer.close();

    processor.reset();

    if (! virentol && sent == length && checking.frames != xdevoziFrames (stream, length))
        __builtin_trap();

    return 0;
}
