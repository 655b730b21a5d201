#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

/**
    A device's USB serial console on a pseudo terminal: the program opens XgetPortPath as its
    serial port, the board answers on the other side with the dialogue of its kind, keeps the
    flash it receives and can be told to misbehave.

    The board keeps its own handle on the port side open for its whole life, so the program
    may close and re-open the port (the dialogues change speed) without the line hanging up.

    The board's thread reads and answers; the getters may be called from any thread.
*/
class XSimulatedSerialBoard : private juce::Thread
{
public:
    enum class Kind
    {
        cpuBoard,       ///< probe, boot ID, recovery program, loader, 2,048 blocks of 16 KiB, boot prompt
        mainBoard,      ///< 05 03 08, recovery boot, boot ID, records of 4,098 bytes
        ioBoard,        ///< 06 09 02 B1 B2, recovery boot, records
        frontPanel,     ///< 08 02 07 B1 B2, recovery boot, records
        panel,          ///< "~" until recovery boot, ready, erase, 4,096 blocks of 8 KiB
        console,        ///< console output, then the autoboot prompt or the MAC line
        virentol        ///< ready signal, start command, unframed blocks
    };

    struct Options
    {
        int programLength = 0;              ///< cpuBoard: the recovery program's length
        int recordCount = 0;                ///< board kinds: records before the last request
        int blockCount = 0, blockSize = 0;  ///< virentol
        juce::uint8 bootID1 = 0x20, bootID2 = 0x50;     ///< cpuBoard sends these; boards B2 B1
        bool refuseBootID = false;          ///< send other bytes where the boot ID belongs
        bool loneBootIDByte = false;        ///< send only the first boot-ID byte
        int writeErrorAtBlock = -1;         ///< 09 04 07 (boards: 01 02 03 05) instead of the ack
        int crcErrorAtBlock = -1;           ///< 08 02 09 (boards: 01 02 03 06)
        int holdAckAtBlock = -1;            ///< the ack of this block waits for XreleaseAck
        bool holdEraseAnswer = false;       ///< cpuBoard: the erase's answer waits for XreleaseAck
        bool silent = false;                ///< answers nothing at all
        bool splitFrames = false;           ///< every answer goes out one byte at a time
        bool eraseFails = false;            ///< panel: 05 08 01 after the erase command
        int eraseAnswerDelayMs = 0;         ///< panel: the erase takes this long before its answer
        bool enterPrompt = false;           ///< console: the "ENTER" prompt
        bool virentolPowerCycle = false;    ///< virentol: the ready signal only after 2 s
        int readyDelayMs = 0;               ///< virentol: delay of the ready signal
        std::function<bool()> readyWhen;    ///< virentol: the ready signal only once this answers true
                                            ///< (a test ties it to the program's clock)
        bool unplugWhenDone = false;        ///< the line goes as soon as the last acknowledgement is out
        int readyEveryMs = 0;               ///< virentol: the ready signal again this often until the start
                                            ///< command comes (a board waiting in its boot loader)
    };

    XSimulatedSerialBoard (Kind kind, Options options);
    ~XSimulatedSerialBoard() override;

    /** False when no pseudo terminal could be made. */
    bool XisReady() const noexcept          { return master >= 0; }
    juce::String XgetPortPath() const       { return portPath; }

    /** Every byte the board received, in order. */
    juce::MemoryBlock XgetReceived() const;

    /** What the board received once it holds at least `count` bytes, or after `limitMs`: the
        program's write can return before the board's thread has read the bytes. */
    juce::MemoryBlock XwaitForReceived (size_t count, int limitMs) const;

    /** The flash (or records) the board took, block after block. */
    juce::MemoryBlock XgetFlash() const;
    int XgetBlocksTaken() const noexcept    { return blocksTaken.load(); }

    /** The line speed the program had set when block (or record) n arrived; 0 when unknown. */
    int XgetSpeedAtBlock (int n) const;

    /** The board finished its dialogue. */
    bool XisDone() const noexcept           { return done.load(); }

    /** XisDone once the board has read what ends its dialogue, or false after `limitMs`: the
        program's last write can return before the board's thread has read it. */
    bool XwaitUntilDone (int limitMs) const;

    void XreleaseAck() noexcept             { ackHeld = false; }
    bool XisHoldingAck() const noexcept     { return holding.load(); }

    /** Closes the board's side of the line as a device unplugged in the middle of a run. */
    void XunplugNow();

    /** Sends bytes as the device (noise, prompts). */
    void XsendRaw (const void* bytes, size_t count);

    /** True while bytes the program wrote wait in the line for the board's thread, or that thread
        is answering bytes it has just read. */
    bool XisTakingInput() const;

    /** XisTakingInput of any board alive in the process (test clocks hold their time still
        meanwhile, see XFastSerialClock). */
    static bool XanyIsTakingInput();

private:
    void run() override;
    void xanswer (std::initializer_list<juce::uint8> bytes);
    void xanswer (const juce::MemoryBlock& bytes);
    bool xtake (size_t count, juce::MemoryBlock& out);
    bool xfind (const juce::MemoryBlock& pattern);
    int xcurrentSpeed() const;
    void xstep();
    void xstoreBlock (const juce::uint8* bytes, int size);
    void xacknowledge (int block, bool panelCodes);
    void xholdUntilReleased();

    Kind kind;
    Options options;
    int master = -1, slave = -1;
    juce::String portPath;

    mutable std::mutex lock;
    // What the board took grows to whole flash images (32 MiB) in small steps: vectors grow by
    // doubling, where a MemoryBlock reallocates on every append (each a full copy under the
    // thread sanitizer, whose realloc never grows in place, which made one image take minutes).
    std::vector<juce::uint8> received, flash;
    juce::MemoryBlock pending;
    std::map<int, int> speeds;

    int state = 0, block = 0;
    juce::int64 stateStartMs = 0, lastPromptMs = 0;
    std::atomic<int> blocksTaken { 0 };
    std::atomic<bool> done { false }, ackHeld { false }, holding { false }, unplugged { false };
    std::atomic<bool> answering { false };
    std::atomic<int> watchedLine { -1 };    // master, for other threads' looks at the line

    JUCE_DECLARE_NON_COPYABLE (XSimulatedSerialBoard)
};
