#include "network/serial/XSerialPortInputStream.h"
#include "network/serial/XSerialPortOutputStream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace
{
    // A pseudo terminal pair; the test writes and reads the master, the port opens the slave.
    struct XPtyPair
    {
        XPtyPair()
        {
            termios raw {};
            ::cfmakeraw (&raw);
            char name[256] = {};

            if (::openpty (&master, &slave, name, &raw, nullptr) == 0)
                path = name;
        }

        ~XPtyPair()
        {
            if (master >= 0) ::close (master);
            if (slave >= 0) ::close (slave);
        }

        void Xwrite (const void* bytes, size_t count) const     { ASSERT_EQ (::write (master, bytes, count), (ssize_t) count); }

        juce::MemoryBlock XreadMaster (size_t expected, int timeoutMs = 5000) const
        {
            juce::MemoryBlock got;
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
            char chunk[4096];

            while (got.getSize() < expected && juce::Time::getMillisecondCounter() < end)
            {
                pollfd request { master, POLLIN, 0 };

                if (::poll (&request, 1, 20) > 0)
                {
                    const auto n = ::read (master, chunk, sizeof (chunk));

                    if (n > 0)
                        got.append (chunk, (size_t) n);
                }
            }

            return got;
        }

        int master = -1, slave = -1;
        juce::String path;
    };

    template <typename Condition>
    bool xwaitFor (Condition condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep (2);
        }

        return true;
    }
}

TEST (XSerialPortStreamsTest, ReadTakesWhatIsCollectedAndNeverWaits)
{
    XPtyPair pty;
    ASSERT_TRUE (pty.path.isNotEmpty());
    XSerialPort port (pty.path, {});
    ASSERT_TRUE (port.XisOpen());
    XSerialPortInputStream input (&port);

    pty.Xwrite ("abc", 3);
    ASSERT_TRUE (xwaitFor ([&] { return input.getTotalLength() == 3; }));

    char got[10] = {};
    EXPECT_EQ (input.read (got, 10), 3);
    EXPECT_EQ (juce::String (got, 3), "abc");

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_EQ (input.read (got, 10), 0);
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 400u);     // the 0.5 s port time-out is not waited for
    EXPECT_TRUE (input.isExhausted());
}

// Change messages by notification mode: none at 0 (the mode a stream starts in), at 1 only once
// the notification character has come, at 2 for any byte.
TEST (XSerialPortStreamsTest, ChangeMessagesFollowTheNotificationMode)
{
    struct XCounter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override   { ++count; }
        int count = 0;
    };

    // Delivers the change messages sent so far (they come on the message thread).
    const auto deliver = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (150); };

    struct Case { int mode; const char* first; bool afterFirst; const char* second; bool afterSecond; };
    const Case cases[] =
    {
        { 0, "ab\n", false, "cd", false },
        { 1, "ab\r", false, "cd\n", true },
        { 2, "a", true, "b", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        XPtyPair pty;
        XSerialPort port (pty.path, {});
        XSerialPortInputStream input (&port);
        XCounter counter;
        input.addChangeListener (&counter);

        if (c.mode != 0)
            input.XsetNotification (c.mode, 0x0A);

        const auto firstLength = (int) std::strlen (c.first), secondLength = (int) std::strlen (c.second);
        pty.Xwrite (c.first, (size_t) firstLength);
        ASSERT_TRUE (xwaitFor ([&] { return input.getTotalLength() == firstLength; }));
        deliver();
        EXPECT_EQ (counter.count > 0, c.afterFirst);

        counter.count = 0;
        pty.Xwrite (c.second, (size_t) secondLength);
        ASSERT_TRUE (xwaitFor ([&] { return input.getTotalLength() == firstLength + secondLength; }));
        deliver();
        EXPECT_EQ (counter.count > 0, c.afterSecond);
        input.removeChangeListener (&counter);
    }
}

TEST (XSerialPortStreamsTest, ReadNextLineStopsAtTheLineFeedAndKeepsTheRest)
{
    XPtyPair pty;
    XSerialPort port (pty.path, {});
    XSerialPortInputStream input (&port);

    pty.Xwrite ("ok\r\nrest", 8);
    ASSERT_TRUE (xwaitFor ([&] { return input.getTotalLength() == 8; }));

    EXPECT_EQ (input.readNextLine(), "ok");
    EXPECT_EQ (input.getTotalLength(), 4);
    EXPECT_EQ (input.readNextLine(), "rest");      // an unfinished line comes in part
    EXPECT_EQ (input.getTotalLength(), 0);
}

TEST (XSerialPortStreamsTest, AWriteOf300BytesGoesOutIn128128And44InOrder)
{
    XPtyPair pty;
    XSerialPort port (pty.path, {});
    std::mutex lock;
    std::vector<int> chunks;

    XSerialPortOutputStream output (&port, [&] (int fd, const void* bytes, int count)
    {
        const std::lock_guard<std::mutex> scope (lock);
        chunks.push_back (count);
        return (int) ::write (fd, bytes, (size_t) count);
    });

    juce::MemoryBlock data (300);

    for (int i = 0; i < 300; ++i)
        data[i] = (char) i;

    EXPECT_TRUE (output.write (data.getData(), data.getSize()));
    EXPECT_TRUE (output.XwaitUntilSent (5000));
    EXPECT_EQ (pty.XreadMaster (300), data);

    const std::lock_guard<std::mutex> scope (lock);
    EXPECT_EQ (chunks, (std::vector<int> { 128, 128, 44 }));
}

TEST (XSerialPortStreamsTest, AFailedWriteIsTriedAgainWithTheSameBytes)
{
    XPtyPair pty;
    XSerialPort port (pty.path, {});
    std::atomic<int> calls { 0 };

    XSerialPortOutputStream output (&port, [&] (int fd, const void* bytes, int count)
    {
        if (++calls <= 2)
        {
            errno = EAGAIN;
            return -1;
        }

        return (int) ::write (fd, bytes, (size_t) count);
    });

    output.write ("hello", 5);
    EXPECT_TRUE (output.XwaitUntilSent (5000));
    EXPECT_EQ (pty.XreadMaster (5), juce::MemoryBlock ("hello", 5));
    EXPECT_EQ (calls.load(), 3);
}

TEST (XSerialPortStreamsTest, ALostDeviceEndsBothStreamsWithinASecond)
{
    XPtyPair pty;
    XSerialPort port (pty.path, {});
    XSerialPortInputStream input (&port);
    XSerialPortOutputStream output (&port);

    ::close (pty.slave);        // only the port holds the line now
    pty.slave = -1;
    ::close (pty.master);
    pty.master = -1;

    EXPECT_TRUE (xwaitFor ([&] { return input.XhasFailed(); }, 1000));
    output.write ("x", 1);
    EXPECT_TRUE (xwaitFor ([&] { return output.XhasFailed(); }, 1000));
    EXPECT_FALSE (output.write ("y", 1));
}

TEST (XSerialPortStreamsTest, PortsThatMustStayClosed)
{
    XPtyPair pty;

    struct Case { const char* what; juce::String path; int parity, stopBits; bool opens; };
    const Case cases[] = {
        { "missing path", "/nonexistent/ttyNone", 0, 0, false },
        { "empty path", "", 0, 0, false },
        { "parity 3", pty.path, 3, 0, false },
        { "parity 4", pty.path, 4, 0, false },
        { "stop bits 1", pty.path, 0, 1, false },
        { "two stop bits, even parity", pty.path, 2, 2, true },
    };

    for (const auto& c : cases)
    {
        XSerialPortConfig config;
        config.parity = c.parity;
        config.stopBits = c.stopBits;
        XSerialPort port (c.path, config);
        EXPECT_EQ (port.XisOpen(), c.opens) << c.what;
        EXPECT_EQ (port.XgetFileDescriptor() == -1, ! c.opens) << c.what;
    }

    XSerialPort first (pty.path, {});
    XSerialPort second (pty.path, {});
    EXPECT_TRUE (first.XisOpen());
    EXPECT_FALSE (second.XisOpen()) << "one open per path in this program";
}

TEST (XSerialPortStreamsTest, TheRequestedLineSettingsReachTheTerminal)
{
    XPtyPair pty;
    XSerialPortConfig config;
    config.speed = 460800;
    config.dataBits = 7;
    config.stopBits = 2;
    config.flowControl = XSerialPortConfig::flowControlSoftware;

    {
        XSerialPort port (pty.path, config);
        ASSERT_TRUE (port.XisOpen());
        termios t {};
        ASSERT_EQ (::tcgetattr (pty.slave, &t), 0);
        EXPECT_EQ (::cfgetospeed (&t), (speed_t) B460800);
        // The character size is not checked: a pseudo terminal always keeps 8 bits.
        EXPECT_NE (t.c_cflag & CSTOPB, 0u);
        EXPECT_NE (t.c_iflag & IXON, 0u);
        EXPECT_NE (t.c_iflag & IXOFF, 0u);
        EXPECT_EQ (t.c_cc[VTIME], 5);
        EXPECT_EQ (t.c_cc[VMIN], 0);
    }

    config = {};
    config.dataBits = 5;        // taken as 8
    config.flowControl = XSerialPortConfig::flowControlHardware;
    XSerialPort port (pty.path, config);     // the first one closed: the path opens again
    ASSERT_TRUE (port.XisOpen());
    termios t {};
    ::tcgetattr (pty.slave, &t);
    EXPECT_NE (t.c_cflag & CRTSCTS, 0u);
}

TEST (XSerialPortStreamsTest, ConfiguredPortsJoinTheListing)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        { "sim0=/dev/pts/7", "sim0=/dev/pts/7" },
        { "sim0=/dev/pts/7; sim1 = /dev/pts/9 ;", "sim0=/dev/pts/7,sim1=/dev/pts/9" },
        { "relative=dev/pts/7;=/dev/pts/1;noequals;ok=/tmp/x", "ok=/tmp/x" },
        { "", "" },
    };

    for (const auto& c : cases)
    {
        juce::StringPairArray ports (true);
        XSerialPort::XaddConfiguredPorts (c.text, ports);
        juce::StringArray pairs;

        for (int i = 0; i < ports.size(); ++i)
            pairs.add (ports.getAllKeys()[i] + "=" + ports.getAllValues()[i]);

        EXPECT_EQ (pairs.joinIntoString (","), juce::String (c.expected)) << c.text;
    }
}

TEST (XSerialPortStreamsTest, AFloodingDeviceKeepsTheBufferBounded)
{
    XPtyPair pty;
    XSerialPort port (pty.path, {});
    XSerialPortInputStream input (&port);

    juce::MemoryBlock noise (65536);
    noise.fillWith (0x5A);
    const int rounds = (XSerialPortInputStream::C_maxBuffered / 65536) + 16;

    for (int i = 0; i < rounds; ++i)
        pty.Xwrite (noise.getData(), noise.getSize());

    ASSERT_TRUE (xwaitFor ([&] { return input.XgetDroppedCount() + input.getTotalLength() == (juce::int64) rounds * 65536; }, 20000));
    EXPECT_EQ (input.getTotalLength(), XSerialPortInputStream::C_maxBuffered);
}
