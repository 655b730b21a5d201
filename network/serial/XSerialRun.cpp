#include "network/serial/XSerialRun.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"
#include "network/proxy/XProxyClock.h"

#include <algorithm>

namespace
{
    // Waits until the bytes queued on the port have gone out, at most the phase's remaining
    // time-out (2 s when it has none).
    void xwaitForQueuedBytes (XSerialPortOutputStream* output, int countdown)
    {
        if (output != nullptr && output->XgetPendingCount() > 0)
            output->XwaitUntilSent (juce::jmin (XSerialRun::C_drainLimitMs, countdown > 0 ? countdown : XSerialRun::C_drainLimitMs));
    }
}

XSerialRun::XSerialRun (XSerialRunHost& h, XProxyClock& c, const juce::String& path)
    : host (h), clock (c), portPath (path), held ((size_t) C_bufferSize)
{
}

XSerialRun::~XSerialRun()
{
    xclose();
}

//==============================================================================
bool XSerialRun::xopen (int speed)
{
    xclose();

    XSerialPortConfig config;
    config.speed = speed;
    auto newPort = std::make_unique<XSerialPort> (portPath, config);

    if (! newPort->XisOpen())
    {
        XLogger::Xlog (XLogLevelError, "XSerialRun : cannot open " + portPath + " at " + juce::String (speed) + " bit/s");
        return false;
    }

    XLogger::Xlog (XLogLevelInfo, "XSerialRun : " + portPath + " open at " + juce::String (speed) + " bit/s");
    port = std::move (newPort);
    output = std::make_unique<XSerialPortOutputStream> (port.get());
    input = std::make_unique<XSerialPortInputStream> (port.get());
    return true;
}

void XSerialRun::xclose()
{
    // A block already queued goes out whole before the port closes, so the device is never
    // left in the middle of a frame.
    if (output != nullptr)
        output->XwaitUntilSent (C_drainLimitMs);

    input.reset();
    output.reset();
    port.reset();
}

bool XSerialRun::Xreopen (int speed)
{
    // What the device answered while the last bytes went out stays held for the next phase.
    // The reader stops before its last bytes are taken: an answer that comes in the meantime
    // waits in the port's queue for the new reader instead of going with the old one.
    if (output != nullptr)
        output->XwaitUntilSent (C_drainLimitMs);

    juce::Thread::sleep (2);

    if (input != nullptr)
        input->XstopReading();

    XreceiveOnly();
    return xopen (speed);
}

bool XSerialRun::XconnectionFailed() const
{
    return (input != nullptr && input->XhasFailed()) || (output != nullptr && output->XhasFailed());
}

//==============================================================================
bool XSerialRun::Xrun (const std::vector<XPhase>& phases, int speed)
{
    if (! host.XisUSBUpgradeRunning())
        host.XclearUSBCancel();

    heldCount = 0;

    if (phases.empty())
        return false;

    if (! xopen (speed))
    {
        XsetStatus (XLiteral::XgetText (303));
        XsetProgress (0.0);
        Xannounce ('n');
        return false;
    }

    try
    {
        int phase = 0;
        countdown = 0;

        for (;;)
        {
            ++cycles;
            readInCycle = sentInCycle = movedInCycle = false;
            bool runFailed = false;

            if (host.XisUSBCancelRequested())
            {
                XdiscardInput();
                XsetStatus (XLiteral::XgetText (247));
                runFailed = true;
            }

            if (countdown <= 0 && phases[(size_t) phase].timeoutMs > 0)
            {
                XdiscardInput();
                XsetStatus (XLiteral::XgetText (248));
                return xfinish (false);
            }

            if (runFailed)
                return xfinish (false);

            // What the device sent before its line went (a board that drops the line once it
            // acknowledged its last block) is read before the lost line ends the run.
            const bool lineLost = XconnectionFailed();

            // A handler may let the next phase run in this cycle; a few steps at most.
            for (int step = 0; step < 4; ++step)
            {
                const int next = phases[(size_t) phase].handler();

                if (next == succeeded)
                    return xfinish (true);

                if (next == failed)
                    return xfinish (false);

                const int index = next & ~C_runNowFlag;
                jassert (index >= 0 && index < (int) phases.size());
                const bool runNow = (next & C_runNowFlag) != 0 && index != phase;
                movedInCycle = movedInCycle || index != phase;
                phase = juce::jlimit (0, (int) phases.size() - 1, index);

                if (! runNow)
                    break;
            }

            if (lineLost)
            {
                XsetStatus (XLiteral::XgetText (254));
                return xfinish (false);
            }

            // A block queued in this cycle first goes out (the device cannot answer it before):
            // the engine does not cycle idle through its transfer. Then the cycle waits, cut
            // short when the device's bytes arrive, so an answer is taken as soon as it is
            // there. Both waits, read off the run's clock, count against the phase's time-out.
            const auto waitStart = clock.XgetMilliseconds();
            xwaitForQueuedBytes (output.get(), countdown);
            xwaitForInput (movedInCycle || (readInCycle && ! sentInCycle));
            const auto waitedMs = (int) juce::jlimit ((juce::int64) 0, (juce::int64) (C_drainLimitMs + C_cycleMs),
                                                      clock.XgetMilliseconds() - waitStart);

            if (countdown > 0)
                countdown -= waitedMs;
        }
    }
    catch (const std::exception& e)
    {
        XLogger::Xlog (XLogLevelError, "XSerialRun : " + juce::String (e.what()));
    }
    catch (...)
    {
        XLogger::Xlog (XLogLevelError, "XSerialRun : the run stopped on an error");
    }

    xclose();
    XsetStatus (XLiteral::XgetText (254));
    XsetProgress (0.0);
    Xannounce ('n');
    return false;
}

bool XSerialRun::xfinish (bool success)
{
    xclose();

    if (success)
    {
        XsetStatus (XLiteral::XgetText (successMessage));
        XsetProgress (1.0);
        Xannounce ('m');
        return true;
    }

    XsetProgress (0.0);
    Xannounce ('n');
    return false;
}

void XSerialRun::xwaitForInput (bool wakeable)
{
    // Bytes that came after this cycle's read wake the wait at once (a cycle that went through
    // another phase, block -> acknowledgement, awaits an answer). A phase that stays where it
    // was without reading does not wait for bytes, and one
    // that sends a probe every cycle keeps the cycle's pace whatever the device sends back:
    // neither cycles faster on a chattering line.
    if (input == nullptr || ! wakeable)
    {
        unwoken.reset();
        clock.XwaitMilliseconds (C_cycleMs, unwoken);
        return;
    }

    clock.XwaitMilliseconds (C_cycleMs, input->XgetArrivalEvent());
}

//==============================================================================
void XSerialRun::XreceiveOnly()
{
    if (input == nullptr)
        return;

    readInCycle = true;
    input->XgetArrivalEvent().reset();

    if (heldCount == C_bufferSize)
        XdropHeld (C_bufferSize - C_keptWhenFull);

    heldCount += input->read (held.get() + heldCount, C_bufferSize - heldCount);
}

int XSerialRun::Xreceive (std::initializer_list<juce::MemoryBlock> patterns)
{
    return Xreceive (std::vector<juce::MemoryBlock> (patterns));
}

int XSerialRun::Xreceive (const std::vector<juce::MemoryBlock>& patterns)
{
    XreceiveOnly();

    const auto* begin = held.get();
    const auto* end = begin + heldCount;

    for (size_t i = 0; i < patterns.size(); ++i)
    {
        const auto* first = static_cast<const juce::uint8*> (patterns[i].getData());
        const auto* found = std::search (begin, end, first, first + patterns[i].getSize());

        if (found != end && patterns[i].getSize() > 0)
        {
            XdropHeld ((int) (found - begin) + (int) patterns[i].getSize());
            return (int) i;
        }
    }

    return -1;
}

void XSerialRun::XdropHeld (int count)
{
    count = juce::jlimit (0, heldCount, count);
    std::memmove (held.get(), held.get() + count, (size_t) (heldCount - count));
    heldCount -= count;
}

void XSerialRun::XdiscardInput()
{
    if (input != nullptr)
    {
        readInCycle = true;
        input->XgetArrivalEvent().reset();
    }

    if (input != nullptr)
        while (input->read (held.get(), C_bufferSize) > 0) {}

    heldCount = 0;
}

void XSerialRun::Xsend (const void* bytes, size_t count)
{
    sentInCycle = true;

    if (output != nullptr)
        output->write (bytes, count);
}

void XSerialRun::Xsend (std::initializer_list<juce::uint8> bytes)
{
    Xsend (bytes.begin(), bytes.size());
}

//==============================================================================
void XSerialRun::Xreport (int message, double progress)
{
    host.XsetUSBStatusText (XLiteral::XgetText (message));
    host.XsetUSBProgress (progress);
    host.XannounceUSBState ('l');
}

void XSerialRun::Xreport (int message)
{
    host.XsetUSBStatusText (XLiteral::XgetText (message));
    host.XannounceUSBState ('l');
}

void XSerialRun::XsetStatus (const juce::String& text)    { host.XsetUSBStatusText (text); }
void XSerialRun::XsetProgress (double progress)           { host.XsetUSBProgress (progress); }
void XSerialRun::Xannounce (char state)                   { host.XannounceUSBState (state); }

int XSerialRun::Xfail (const juce::String& text)
{
    XsetStatus (text);
    return failed;
}

int XSerialRun::Xfail (int message)
{
    return Xfail (XLiteral::XgetText (message));
}

int XSerialRun::XtimeOut()
{
    XdiscardInput();
    return Xfail (248);
}

void XSerialRun::Xsleep (int milliseconds)
{
    clock.XsleepMilliseconds (milliseconds);
}

juce::MemoryBlock XSerialRun::Xbytes (std::initializer_list<juce::uint8> bytes)
{
    return juce::MemoryBlock (bytes.begin(), bytes.size());
}

juce::MemoryBlock XSerialRun::Xbytes (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}
