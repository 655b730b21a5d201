#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "support/TestEnvironment.h"

#include <functional>

namespace HVParamTest
{
    /** An output stream that accepts a number of writes and refuses every later one, counting
        every attempt: shows where a writer stops. */
    class XLimitedStream : public juce::OutputStream
    {
    public:
        explicit XLimitedStream (int writesAllowed) : allowed (writesAllowed) {}

        bool write (const void* data, size_t size) override
        {
            ++attempts;

            if (attempts > allowed)
                return false;

            written.write (data, size);
            return true;
        }

        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return (juce::int64) written.getDataSize(); }

        int allowed;
        int attempts = 0;
        juce::MemoryOutputStream written;
    };

    /** What a writer produces on a stream that never fails. */
    inline juce::String XwrittenText (const std::function<bool (juce::OutputStream*)>& writer, bool* result = nullptr)
    {
        juce::MemoryOutputStream stream;
        const bool ok = writer (&stream);

        if (result != nullptr)
            *result = ok;

        return stream.toUTF8();
    }

    /** Counts the writes of a successful run, then checks that a stream failing at each of them
        makes the writer answer false and attempt nothing after the failed write. */
    inline void XexpectStopsAtFirstFailedWrite (const std::function<bool (juce::OutputStream*)>& writer)
    {
        XLimitedStream unlimited (1 << 30);
        ASSERT_TRUE (writer (&unlimited));
        const int total = unlimited.attempts;
        ASSERT_GT (total, 0);

        for (int allowed = 0; allowed < total; ++allowed)
        {
            XLimitedStream stream (allowed);
            EXPECT_FALSE (writer (&stream)) << "fails at write " << allowed;
            EXPECT_EQ (stream.attempts, allowed + 1) << "fails at write " << allowed;
        }
    }

    /** Parses one element from text (null on a parse error). */
    inline std::unique_ptr<juce::XmlElement> XparseElement (const juce::String& text)
    {
        return juce::parseXML (text);
    }

    /** The bytes of a block as "0a 1b ff" for readable comparisons. */
    inline std::string XhexOf (const juce::MemoryBlock& block)
    {
        juce::String text;

        for (size_t i = 0; i < block.getSize(); ++i)
            text << (i == 0 ? "" : " ") << juce::String::toHexString ((int) static_cast<const juce::uint8*> (block.getData())[i]).paddedLeft ('0', 2);

        return text.toStdString();
    }

    /** A block from a list of byte values. */
    inline juce::MemoryBlock XblockOf (std::initializer_list<int> bytes)
    {
        juce::MemoryBlock block;

        for (auto b : bytes)
        {
            const auto byte = (juce::uint8) b;
            block.append (&byte, 1);
        }

        return block;
    }

    /** Sends the log to a scratch folder for one test and reads its lines back. */
    class XLogCapture
    {
    public:
        explicit XLogCapture (const juce::String& name)
        {
            XSystemSetting::XensureInitialized();
            folder = HVTest::XmakeScratchFolder (name);
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.LOG_TO_FILE = true;
            XLogger::C_CurrentLogLevel = XLogLevelError;
            XLogger::XresetForTesting();
        }

        ~XLogCapture()
        {
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XSystemSetting::C_Singleton.applicationDataFolder = {};
            XLogger::XresetForTesting();
        }

        juce::String XgetLog() const
        {
            return folder.getChildFile ("DevoziSystem.log").loadFileAsString();
        }

    private:
        juce::File folder;
    };
}
