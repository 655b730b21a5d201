#include "network/serial/XSerialRun.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"
#include "network/proxy/XProxyClock.h"

#include <algorithm>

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
    if (output != nullptr)
        output->XwaitUntilSent (C_drainLimitMs);

    juce::Thread::sleep (2);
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

            if (! runFailed && XconnectionFailed())
            {
                XsetStatus (XLiteral::XgetText (254));
                runFailed = true;
            }

            if (runFailed)
                return xfinish (false);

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
                phase = juce::jlimit (0, (int) phases.size() - 1, index);

                if (! runNow)
                    break;
            }

            clock.XsleepMilliseconds (C_cycleMs);

            if (countdown > 0)
                countdown -= C_cycleMs;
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

//==============================================================================
void XSerialRun::XreceiveOnly()
{
    if (input == nullptr)
        return;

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
        while (input->read (held.get(), C_bufferSize) > 0) {}

    heldCount = 0;
}

void XSerialRun::Xsend (const void* bytes, size_t count)
{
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
