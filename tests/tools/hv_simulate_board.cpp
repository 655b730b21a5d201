// A device's USB serial console on a pseudo terminal, beside the program: prints the port's
// path (and writes it to --path-file), then answers the program until it is stopped or the
// board's dialogue ends and --exit-when-done is given.
//
//   hv_simulate_board --kind cpu|main|io|front|panel|console|virentol [--records N]
//                     [--program-length N] [--blocks N --block-size N] [--ready-every MS] [--ready-delay MS]
//                     [--hold-ack K] [--boot-id B1,B2] [--path-file FILE] [--flash-file FILE]
//                     [--exit-when-done]
//
// A held acknowledgement is announced as "holding ack at block K" and goes out on SIGUSR1. At
// the end the flash the board took is written to --flash-file.

#include "network/support/XSimulatedSerialBoard.h"

#include <csignal>
#include <iostream>

namespace
{
    std::atomic<bool> C_stop { false }, C_release { false };

    void xstop (int)        { C_stop = true; }
    void xrelease (int)     { C_release = true; }
}

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const auto value = [&args] (const char* name, const juce::String& fallback = {})
    {
        const int index = args.indexOf (name);
        return index >= 0 && index + 1 < args.size() ? args[index + 1] : fallback;
    };

    using Kind = XSimulatedSerialBoard::Kind;
    const auto kindName = value ("--kind", "cpu");
    const std::map<juce::String, Kind> kinds { { "cpu", Kind::cpuBoard }, { "main", Kind::mainBoard }, { "io", Kind::ioBoard },
                                               { "front", Kind::frontPanel }, { "panel", Kind::panel }, { "console", Kind::console },
                                               { "virentol", Kind::virentol } };

    if (kinds.count (kindName) == 0)
    {
        std::cerr << "hv_simulate_board: unknown --kind " << kindName << "\n";
        return 2;
    }

    XSimulatedSerialBoard::Options options;
    options.recordCount = juce::jlimit (0, 1 << 20, value ("--records", "0").getIntValue());
    options.programLength = juce::jlimit (0, 1 << 26, value ("--program-length", "0").getIntValue());
    options.holdAckAtBlock = value ("--hold-ack", "-1").getIntValue();
    options.blockCount = juce::jlimit (0, 1 << 16, value ("--blocks", "0").getIntValue());
    options.blockSize = juce::jlimit (0, 1 << 16, value ("--block-size", "0").getIntValue());
    options.readyEveryMs = juce::jlimit (0, 60000, value ("--ready-every", "0").getIntValue());
    options.readyDelayMs = juce::jlimit (0, 3600000, value ("--ready-delay", "0").getIntValue());

    if (const auto ids = juce::StringArray::fromTokens (value ("--boot-id"), ",", {}); ids.size() == 2)
    {
        options.bootID1 = (juce::uint8) ids[0].getHexValue32();
        options.bootID2 = (juce::uint8) ids[1].getHexValue32();
    }

    XSimulatedSerialBoard board (kinds.at (kindName), options);

    if (! board.XisReady())
    {
        std::cerr << "hv_simulate_board: no pseudo terminal\n";
        return 1;
    }

    std::signal (SIGTERM, xstop);
    std::signal (SIGINT, xstop);
    std::signal (SIGUSR1, xrelease);
    std::cout << board.XgetPortPath() << std::endl;

    if (const auto pathFile = value ("--path-file"); pathFile.isNotEmpty())
        juce::File (pathFile).replaceWithText (board.XgetPortPath() + "\n", false, false, "\n");

    const bool exitWhenDone = args.contains ("--exit-when-done");

    bool announced = false;

    while (! C_stop.load() && ! (exitWhenDone && board.XisDone()))
    {
        if (board.XisHoldingAck() && ! announced)
        {
            announced = true;
            std::cout << "holding ack at block " << options.holdAckAtBlock << std::endl;
        }

        if (C_release.exchange (false))
            board.XreleaseAck();

        juce::Thread::sleep (20);
    }

    if (const auto flashFile = value ("--flash-file"); flashFile.isNotEmpty())
        juce::File (flashFile).replaceWithData (board.XgetFlash().getData(), board.XgetFlash().getSize());

    std::cout << (board.XisDone() ? "done" : "stopped") << " blocks " << board.XgetBlocksTaken() << std::endl;
    return 0;
}
