#include "XSimulatedSerialBoard.h"

#include "foundation/XThreadStop.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
    std::mutex C_liveBoardsLock;
    std::vector<const XSimulatedSerialBoard*> C_liveBoards;

    juce::uint32 xcrc32 (const juce::uint8* data, size_t size)
    {
        juce::uint32 crc = 0xFFFFFFFF;

        for (size_t i = 0; i < size; ++i)
        {
            crc ^= data[i];

            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }

        return ~crc;
    }

    juce::MemoryBlock xtext (const char* text)  { return juce::MemoryBlock (text, std::strlen (text)); }
}

XSimulatedSerialBoard::XSimulatedSerialBoard (Kind k, Options o) : juce::Thread ("Simulated serial board"), kind (k), options (o)
{
    termios raw {};
    ::cfmakeraw (&raw);
    char name[256] = {};

    if (::openpty (&master, &slave, name, &raw, nullptr) != 0)
    {
        master = slave = -1;
        return;
    }

    // The board's sends never block: a program that stopped reading (its run ended and closed
    // the port) must not hold the board, or a test feeding it, for good.
    ::fcntl (master, F_SETFL, ::fcntl (master, F_GETFL) | O_NONBLOCK);
    portPath = name;
    stateStartMs = juce::Time::currentTimeMillis();
    watchedLine = master;

    {
        const std::lock_guard<std::mutex> scope (C_liveBoardsLock);
        C_liveBoards.push_back (this);
    }

    startThread();
}

XSimulatedSerialBoard::~XSimulatedSerialBoard()
{
    {
        const std::lock_guard<std::mutex> scope (C_liveBoardsLock);
        C_liveBoards.erase (std::remove (C_liveBoards.begin(), C_liveBoards.end(), this), C_liveBoards.end());
    }

    stopThread (XThreadStop::C_limitMs);
    watchedLine = -1;

    if (master >= 0)
        ::close (master);

    if (slave >= 0)
        ::close (slave);
}

juce::MemoryBlock XSimulatedSerialBoard::XgetReceived() const
{
    const std::lock_guard<std::mutex> scope (lock);
    return juce::MemoryBlock (received.data(), received.size());
}

juce::MemoryBlock XSimulatedSerialBoard::XwaitForReceived (size_t count, int limitMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, limitMs);

    for (;;)
    {
        auto bytes = XgetReceived();

        if (bytes.getSize() >= count || juce::Time::getMillisecondCounter() >= end)
            return bytes;

        juce::Thread::sleep (5);
    }
}

bool XSimulatedSerialBoard::XwaitUntilDone (int limitMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, limitMs);

    while (! done.load() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (5);

    return done.load();
}

juce::MemoryBlock XSimulatedSerialBoard::XgetFlash() const
{
    const std::lock_guard<std::mutex> scope (lock);
    return juce::MemoryBlock (flash.data(), flash.size());
}

int XSimulatedSerialBoard::XgetSpeedAtBlock (int n) const
{
    const std::lock_guard<std::mutex> scope (lock);
    const auto found = speeds.find (n);
    return found == speeds.end() ? 0 : found->second;
}

void XSimulatedSerialBoard::XunplugNow()
{
    unplugged = true;
}

bool XSimulatedSerialBoard::XisTakingInput() const
{
    if (answering.load())
        return true;

    const int line = watchedLine.load();
    int unread = 0;
    return line >= 0 && ::ioctl (line, FIONREAD, &unread) == 0 && unread > 0;
}

bool XSimulatedSerialBoard::XanyIsTakingInput()
{
    const std::lock_guard<std::mutex> scope (C_liveBoardsLock);
    return std::any_of (C_liveBoards.begin(), C_liveBoards.end(), [] (const XSimulatedSerialBoard* b) { return b->XisTakingInput(); });
}

void XSimulatedSerialBoard::XsendRaw (const void* bytes, size_t count)
{
    if (master >= 0 && ! unplugged.load())
    {
        const auto* p = static_cast<const char*> (bytes);
        int stalledPolls = 0;

        // A full line is waited on, 2 s at most without progress; then the rest is dropped, as
        // a device's output is when nobody listens.
        while (count > 0 && stalledPolls < 20)
        {
            const auto n = ::write (master, p, count);

            if (n > 0)
            {
                p += n;
                count -= (size_t) n;
                stalledPolls = 0;
                continue;
            }

            if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;

            pollfd request { master, POLLOUT, 0 };

            // A hung-up line answers at once without room: that counts as a wait too.
            if (::poll (&request, 1, 100) <= 0 || (request.revents & POLLOUT) == 0)
            {
                answering = false;      // waiting for the program to read, not working
                ++stalledPolls;
                juce::Thread::sleep (10);
            }
        }
    }
}

void XSimulatedSerialBoard::xanswer (const juce::MemoryBlock& bytes)
{
    if (options.silent)
        return;

    if (! options.splitFrames)
    {
        XsendRaw (bytes.getData(), bytes.getSize());
        return;
    }

    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        XsendRaw (static_cast<const char*> (bytes.getData()) + i, 1);
        juce::Thread::sleep (30);
    }
}

void XSimulatedSerialBoard::xanswer (std::initializer_list<juce::uint8> bytes)
{
    xanswer (juce::MemoryBlock (bytes.begin(), bytes.size()));
}

bool XSimulatedSerialBoard::xfind (const juce::MemoryBlock& pattern)
{
    const auto* begin = static_cast<const juce::uint8*> (pending.getData());
    const auto* end = begin + pending.getSize();
    const auto* first = static_cast<const juce::uint8*> (pattern.getData());
    const auto* found = std::search (begin, end, first, first + pattern.getSize());

    if (found == end)
        return false;

    pending.removeSection (0, (size_t) (found - begin) + pattern.getSize());
    return true;
}

bool XSimulatedSerialBoard::xtake (size_t count, juce::MemoryBlock& out)
{
    if (pending.getSize() < count)
        return false;

    out.replaceAll (pending.getData(), count);
    pending.removeSection (0, count);
    return true;
}

int XSimulatedSerialBoard::xcurrentSpeed() const
{
    termios attributes {};

    if (::tcgetattr (slave, &attributes) != 0)
        return 0;

    switch (::cfgetospeed (&attributes))
    {
        case B57600:   return 57600;
        case B115200:  return 115200;
        case B460800:  return 460800;
        default:       return -1;
    }
}

void XSimulatedSerialBoard::xstoreBlock (const juce::uint8* bytes, int size)
{
    const std::lock_guard<std::mutex> scope (lock);
    flash.insert (flash.end(), bytes, bytes + size);
    speeds[block] = xcurrentSpeed();
}

void XSimulatedSerialBoard::xholdUntilReleased()
{
    answering = false;      // held on purpose: the program's time runs on meanwhile
    ackHeld = true;
    holding = true;

    while (ackHeld.load() && ! threadShouldExit())
        juce::Thread::sleep (5);

    holding = false;
}

void XSimulatedSerialBoard::xacknowledge (int index, bool boardCodes)
{
    if (index == options.writeErrorAtBlock)
        return boardCodes ? xanswer ({ 1, 2, 3, 5 }) : xanswer ({ 0x09, 0x04, 0x07 });

    if (index == options.crcErrorAtBlock)
        return boardCodes ? xanswer ({ 1, 2, 3, 6 }) : xanswer ({ 0x08, 0x02, 0x09 });

    if (index == options.holdAckAtBlock)
        xholdUntilReleased();

    boardCodes ? xanswer ({ 1, 2, 3, 4 }) : xanswer ({ 0x06, 0x02, 0x03 });
}

void XSimulatedSerialBoard::run()
{
    juce::uint8 chunk[65536];

    while (! threadShouldExit())
    {
        if (unplugged.load())
        {
            // A device that drops its line once the last acknowledgement is out: the bytes have
            // left it, so they reach the program before the line goes (a pseudo terminal drops
            // unread bytes at the hang-up). Waits for the program to read them, 2 s at most;
            // the pseudo terminal passes written bytes on a moment later, so it first waits
            // for them to arrive.
            if (options.unplugWhenDone && done.load())
            {
                juce::Thread::sleep (30);

                for (int waited = 0; waited < 200; ++waited)
                {
                    int unread = 0;

                    if (::ioctl (slave, FIONREAD, &unread) != 0 || unread == 0)
                        break;

                    juce::Thread::sleep (10);
                }
            }

            // Both sides of the line go away, as when the cable is pulled.
            watchedLine = -1;
            ::close (master);
            ::close (slave);
            master = slave = -1;
            return;
        }

        pollfd request { master, POLLIN, 0 };

        if (::poll (&request, 1, 10) > 0 && (request.revents & POLLIN) != 0)
        {
            const auto n = ::read (master, chunk, sizeof (chunk));

            if (n > 0)
            {
                answering = true;
                const std::lock_guard<std::mutex> scope (lock);
                received.insert (received.end(), chunk, chunk + n);
                pending.append (chunk, (size_t) n);
            }
        }

        if (! done.load())
            xstep();

        answering = false;
    }
}

void XSimulatedSerialBoard::xstep()
{
    const auto now = juce::Time::currentTimeMillis();
    juce::MemoryBlock frame;

    const auto bootID = [this] (juce::uint8 first, juce::uint8 second)
    {
        if (options.refuseBootID)
            xanswer ({ 0x55, 0x55 });
        else if (options.loneBootIDByte)
            xanswer ({ first });
        else
            xanswer ({ first, second });
    };

    switch (kind)
    {
        case Kind::cpuBoard:
            switch (state)
            {
                case 0: if (xfind (juce::MemoryBlock ("\x07\x01\x06", 3))) { xanswer ({ 0x0C, 0x06, 0x09 }); bootID (options.bootID1, options.bootID2); state = 1; } break;
                case 1: if (xfind (juce::MemoryBlock ("\x40", 1))) { xanswer ({ 0xBF, 0x0D, 0x00, 0x00 }); state = 2; } break;
                case 2: if (xtake ((size_t) options.programLength, frame)) { const std::lock_guard<std::mutex> s (lock); const auto* f = static_cast<const juce::uint8*> (frame.getData()); flash.insert (flash.end(), f, f + frame.getSize()); state = 3; } break;
                case 3: if (xfind (juce::MemoryBlock ("\x7e", 1))) { xanswer ({ 0x03, 0x03 }); state = 4; } break;
                case 4:
                    if (xfind (juce::MemoryBlock ("\x02\x50\x20\x03", 4)))
                    {
                        if (options.holdEraseAnswer)
                            xholdUntilReleased();

                        options.eraseFails ? xanswer ({ 0x05, 0x08, 0x01 }) : xanswer ({ 0x06, 0x02, 0x03 });
                        state = 5;
                    }
                    break;
                case 5:
                {
                    // Stray sync bytes from the loader phase come before the first block.
                    while (block == 0 && pending.getSize() > 0 && *static_cast<const juce::uint8*> (pending.getData()) == 0x7E)
                        pending.removeSection (0, 1);

                    if (pending.getSize() == 0)
                        break;

                    const auto marker = *static_cast<const juce::uint8*> (pending.getData());

                    if (marker == 0x02)
                    {
                        pending.removeSection (0, 1);
                        juce::MemoryBlock erased (16384);
                        erased.fillWith (0xFF);
                        xstoreBlock (static_cast<const juce::uint8*> (erased.getData()), 16384);
                    }
                    else if (marker == 0x01 && xtake (1 + 16384 + 4, frame))
                    {
                        const auto* bytes = static_cast<const juce::uint8*> (frame.getData());
                        const auto crc = xcrc32 (bytes + 1, 16384);
                        const juce::uint32 sent = ((juce::uint32) bytes[16385] << 24) | ((juce::uint32) bytes[16386] << 16)
                                                  | ((juce::uint32) bytes[16387] << 8) | bytes[16388];

                        if (crc != sent)
                        {
                            xanswer ({ 0x08, 0x02, 0x09 });
                            state = 99;
                            break;
                        }

                        xstoreBlock (bytes + 1, 16384);
                    }
                    else
                        break;

                    blocksTaken = ++block;
                    xacknowledge (block - 1, false);

                    if (block == 2048)
                    {
                        state = 6;
                        lastPromptMs = 0;
                    }
                    break;
                }
                case 6:
                    if (xfind (juce::MemoryBlock ("\r", 1)))
                        state = 7;
                    else if (now - lastPromptMs > 50)
                    {
                        lastPromptMs = now;
                        xanswer (xtext (options.enterPrompt ? "Hit 'ENTER' to stop autoboot: " : "Hit any key to stop autoboot: "));
                    }
                    break;
                case 7: if (xfind (xtext ("run rcvboot\r"))) done = true; break;
                default: break;
            }
            break;

        case Kind::mainBoard:
        case Kind::ioBoard:
        case Kind::frontPanel:
            switch (state)
            {
                case 0:
                {
                    const juce::uint8 b1 = options.bootID1, b2 = options.bootID2;
                    const juce::uint8 io[] = { 0x06, 0x09, 0x02, b1, b2 }, front[] = { 0x08, 0x02, 0x07, b1, b2 };
                    const bool found = kind == Kind::mainBoard ? xfind (juce::MemoryBlock ("\x05\x03\x08", 3))
                                                               : xfind (kind == Kind::ioBoard ? juce::MemoryBlock (io, 5) : juce::MemoryBlock (front, 5));
                    if (! found)
                        break;

                    xanswer ({ 0x0C, 0x06, 0x09 });

                    if (kind == Kind::mainBoard)
                        bootID (b2, b1);

                    xanswer ({ 1, 2, 3, 4 });
                    state = 1;
                    break;
                }
                case 1:
                    if (xtake (4098, frame))
                    {
                        xstoreBlock (static_cast<const juce::uint8*> (frame.getData()), 4098);
                        blocksTaken = ++block;
                        xacknowledge (block - 1, true);

                        if (block == options.recordCount)
                            done = true;
                    }
                    break;
                default: break;
            }
            break;

        case Kind::panel:
            switch (state)
            {
                case 0: if (xfind (juce::MemoryBlock ("\x7e", 1))) { xanswer ({ 0x0C, 0x06, 0x09 }); xanswer ({ 0x55, 0xAA, 0x03 }); state = 1; } break;
                case 1:
                    if (xfind (juce::MemoryBlock ("\x08\x61\x20\x05", 4)))
                    {
                        answering = false;      // the erase's own time runs on the program's clock
                        juce::Thread::sleep (options.eraseAnswerDelayMs);
                        options.eraseFails ? xanswer ({ 0x05, 0x08, 0x01 }) : xanswer ({ 0x06, 0x02, 0x03 });
                        state = 2;
                    }
                    break;
                case 2:
                {
                    while (block == 0 && pending.getSize() > 0 && *static_cast<const juce::uint8*> (pending.getData()) == 0x7E)
                        pending.removeSection (0, 1);

                    if (pending.getSize() == 0)
                        break;

                    const auto marker = *static_cast<const juce::uint8*> (pending.getData());

                    if (marker == 0x02)
                    {
                        pending.removeSection (0, 1);
                        juce::MemoryBlock erased (8192);
                        erased.fillWith (0xFF);
                        xstoreBlock (static_cast<const juce::uint8*> (erased.getData()), 8192);
                    }
                    else if (marker == 0x01 && xtake (1 + 8192 + 4, frame))
                        xstoreBlock (static_cast<const juce::uint8*> (frame.getData()) + 1, 8192);
                    else
                        break;

                    blocksTaken = ++block;
                    xacknowledge (block - 1, false);

                    if (block == 4096)
                        done = true;
                    break;
                }
                default: break;
            }
            break;

        case Kind::console:
            if (xfind (xtext ("run rcvboot\r")) || xfind (xtext ("g1")) || xfind (xtext ("g0")))
            {
                done = true;
                break;
            }

            if (now - lastPromptMs > 50)
            {
                lastPromptMs = now;
                xanswer (xtext ("U-Boot console noise\r\nNet: Seting MAC Address\r\n"));
                xanswer (xtext (options.enterPrompt ? "Hit 'ENTER' to stop autoboot: " : "Hit any key to stop autoboot: "));
            }
            break;

        case Kind::virentol:
            switch (state)
            {
                case 0:
                    if (now - stateStartMs >= options.readyDelayMs && (options.readyWhen == nullptr || options.readyWhen()))
                    {
                        xanswer ({ 0x03, 0x03 });
                        lastPromptMs = now;
                        state = 1;
                    }
                    break;
                case 1:
                    if (options.readyEveryMs > 0 && pending.getSize() < 4 && now - lastPromptMs >= options.readyEveryMs)
                    {
                        // Nobody may be listening yet: a signal nobody read goes, so the line
                        // never fills while the board waits.
                        ::tcflush (slave, TCIFLUSH);
                        xanswer ({ 0x03, 0x03 });
                        lastPromptMs = now;
                    }

                    if (pending.getSize() >= 4 && xtake (4, frame))
                    {
                        xanswer ({ 0x06, 0x02, 0x03 });
                        state = 2;
                    }
                    break;
                case 2:
                    if (xtake ((size_t) options.blockSize, frame))
                    {
                        xstoreBlock (static_cast<const juce::uint8*> (frame.getData()), options.blockSize);
                        blocksTaken = ++block;
                        xacknowledge (block - 1, false);

                        if (block == options.blockCount)
                        {
                            done = true;

                            if (options.unplugWhenDone)
                                unplugged = true;
                        }
                    }
                    break;
                default: break;
            }
            break;
    }
}
