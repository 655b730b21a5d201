#include <gtest/gtest.h>

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "support/TestEnvironment.h"

#include <thread>

namespace
{
    class Logger : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            folder = HVTest::XmakeScratchFolder ("log");
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.LOG_TO_FILE = true;
            XLogger::C_CurrentLogLevel = XLogLevelError;
            XLogger::XresetForTesting();
        }

        void TearDown() override
        {
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XSystemSetting::C_Singleton.applicationDataFolder = {};
            XLogger::C_CurrentLogLevel = XLogLevelError;
            XLogger::XresetForTesting();
        }

        juce::File logFile() const { return folder.getChildFile ("DevoziSystem.log"); }

        juce::StringArray lines() const
        {
            juce::StringArray result;
            result.addTokens (logFile().loadFileAsString(), "\n", {});
            result.removeEmptyStrings();
            return result;
        }

        juce::File folder;
    };
}

TEST (LoggerFormat, LineLayoutIsByteExact)
{
    EXPECT_EQ (XLogger::XformatLine (XLogLevelInfo, "2024-01-02 03:04:05.006", "text"),
               "2024-01-02 03:04:05.006 *INFO   * text\r\n");
    EXPECT_EQ (XLogger::XformatLine (XLogLevelError, "2024-03-05 14:07:09.042",
                                     "XProjectContainer::XsaveProjectXML: Error writing header"),
               "2024-03-05 14:07:09.042 *ERROR  * XProjectContainer::XsaveProjectXML: Error writing header\r\n");
    EXPECT_EQ (XLogger::XformatLine (XLogLevelWarning, "T", ""), "T *WARNING* \r\n");
}

TEST (LoggerFormat, LineFeedsBecomeCrLfExactlyOnce)
{
    EXPECT_EQ (XLogger::XformatLine (XLogLevelDebug, "T", "first\nsecond"), "T *DEBUG  * first\r\nsecond\r\n");
    EXPECT_EQ (XLogger::XformatLine (XLogLevelDebug, "T", "first\r\nsecond"), "T *DEBUG  * first\r\nsecond\r\n");
}

TEST_F (Logger, DefaultLevelWritesErrorsOnly)
{
    XLogger::Xlog (XLogLevelError, "A::b: error");
    XLogger::Xlog (XLogLevelWarning, "A::b: warning");
    XLogger::Xlog (XLogLevelInfo, juce::String ("A::b: info"));
    XLogger::Xlog (XLogLevelDebug, "A::b: debug");

    auto written = lines();
    ASSERT_EQ (written.size(), 1);
    EXPECT_TRUE (written[0].endsWith (" *ERROR  * A::b: error\r"));
    EXPECT_EQ (written[0].indexOf (" *"), 23);
}

TEST_F (Logger, LevelFilterTable)
{
    struct Case { int current; int lineLevel; bool written; };
    const Case cases[] =
    {
        { 0, 1, false }, { 0, 0, true }, { 2, 2, true }, { 2, 3, false }, { 4, 4, true }, { 5, 1, false },
    };

    for (auto& c : cases)
    {
        logFile().deleteFile();
        XLogger::XresetForTesting();
        XLogger::C_CurrentLogLevel = c.current;
        XLogger::Xlog (static_cast<XLogLevel> (c.lineLevel), "X::y: line");
        EXPECT_EQ (logFile().existsAsFile() && lines().size() == 1, c.written)
            << "current " << c.current << " line " << c.lineLevel;
    }
}

TEST_F (Logger, FirstLineOfARunReplacesThePreviousLogAndLaterLinesAppend)
{
    logFile().replaceWithText ("previous run\r\n");

    XLogger::Xlog (XLogLevelError, "X::y: one");
    XSystemSetting::C_Singleton.LOG_TO_FILE = false;
    XLogger::Xlog (XLogLevelError, "X::y: dropped");
    XSystemSetting::C_Singleton.LOG_TO_FILE = true;
    XLogger::Xlog (XLogLevelError, "X::y: two");

    auto written = lines();
    ASSERT_EQ (written.size(), 2);
    EXPECT_TRUE (written[0].contains ("X::y: one"));
    EXPECT_TRUE (written[1].contains ("X::y: two"));
}

TEST_F (Logger, NothingIsTouchedWhileLoggingIsOff)
{
    logFile().replaceWithText ("previous run\r\n");
    XSystemSetting::C_Singleton.LOG_TO_FILE = false;

    XLogger::Xlog (XLogLevelError, "X::y: dropped");

    EXPECT_EQ (logFile().loadFileAsString(), "previous run\r\n");
}

TEST_F (Logger, NoFileIsWrittenBeforeTheDataFolderIsKnown)
{
    XSystemSetting::C_Singleton.applicationDataFolder = {};
    XLogger::Xlog (XLogLevelError, "X::y: too early");
    EXPECT_FALSE (juce::File ("/DevoziSystem.log").existsAsFile());

    // Once the folder is known the log starts there.
    XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
    XLogger::Xlog (XLogLevelError, "X::y: in time");
    EXPECT_EQ (lines().size(), 1);
}

TEST_F (Logger, LinesFromManyThreadsNeverInterleave)
{
    constexpr int numThreads = 8, linesPerThread = 200;
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([t]
        {
            for (int i = 0; i < linesPerThread; ++i)
                XLogger::Xlog (XLogLevelError, "Worker::run: thread " + juce::String (t) + " line " + juce::String (i) + " end");
        });

    for (auto& thread : threads)
        thread.join();

    auto written = lines();
    ASSERT_EQ (written.size(), numThreads * linesPerThread);

    for (auto& line : written)
    {
        ASSERT_TRUE (line.contains (" *ERROR  * Worker::run: thread ")) << line;
        ASSERT_TRUE (line.endsWith (" end\r")) << line;
    }
}
