#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::atomic<int> XLogger::C_CurrentLogLevel { XLogLevelError };

const char* const XLogger::C_logName[6] = { "NONE   ", "ERROR  ", "WARNING", "INFO   ", "DEBUG  ", "TUNING " };

std::unique_ptr<juce::File> XLogger::C_logFilePtr;
juce::CriticalSection XLogger::C_lock;

//==============================================================================
bool XLogger::xpasses (XLogLevel level) noexcept
{
    auto current = C_CurrentLogLevel.load (std::memory_order_relaxed);
    return current >= level && current != XLogLevelTuning;
}

void XLogger::Xlog (XLogLevel level, const char* text)
{
    if (! xpasses (level))
        return;

    xwriteLine (level, juce::String::fromUTF8 (text != nullptr ? text : ""));
}

void XLogger::Xlog (XLogLevel level, const juce::String& text)
{
    if (! xpasses (level))
        return;

    xwriteLine (level, text);
}

void XLogger::XlogAlways (XLogLevel level, const juce::String& text)
{
    xwriteLine (level, text, true);
}

juce::String XLogger::XformatLine (XLogLevel level, const juce::String& timeStamp, const juce::String& text)
{
    // No caller passes a level outside the table; if one ever does, its line still gets a name.
    auto* name = (level >= XLogLevelNone && level <= XLogLevelTuning) ? C_logName[level] : "?      ";

    auto line = timeStamp + " *" + name + "* " + text + "\n";

    // Every line feed not already preceded by a carriage return becomes CR LF; both are ASCII,
    // so the UTF-8 bytes can be scanned one by one.
    std::string result;
    auto* bytes = line.toRawUTF8();
    result.reserve (line.getNumBytesAsUTF8() + 8);
    char previous = 0;

    for (; *bytes != 0; ++bytes)
    {
        if (*bytes == '\n' && previous != '\r')
            result += '\r';

        result += *bytes;
        previous = *bytes;
    }

    return juce::String::fromUTF8 (result.data(), (int) result.size());
}

void XLogger::XresetForTesting()
{
    const juce::ScopedLock sl (C_lock);
    C_logFilePtr.reset();
}

//==============================================================================
void XLogger::xwriteLine (XLogLevel level, const juce::String& text, bool evenWithFileLoggingOff)
{
    XSystemSetting::XensureInitialized();

    if (! evenWithFileLoggingOff && ! XSystemSetting::C_Singleton.LOG_TO_FILE.load())
        return;

    // The file is created once per run and every line is one open-append-close; both happen
    // under the lock so that lines of different threads neither interleave nor race the creation.
    const juce::ScopedLock sl (C_lock);

    xcheckLogFile (evenWithFileLoggingOff);

    if (C_logFilePtr == nullptr)
        return;

    auto line = XformatLine (level, XUtility::XgetCurrentTimeStamp(), text);

    // One open for appending, one write, one close. No flush: that would be an fsync, and a
    // file with thousands of bad entries, each logged, would stall the program for minutes.
    const int handle = ::open (C_logFilePtr->getFullPathName().toRawUTF8(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);

    if (handle >= 0)
    {
        const auto* data = line.toRawUTF8();
        auto remaining = (size_t) line.getNumBytesAsUTF8();

        while (remaining > 0)
        {
            const auto written = ::write (handle, data, remaining);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
                break;

            data += written;
            remaining -= (size_t) written;
        }

        ::close (handle);
    }
}

void XLogger::xcheckLogFile (bool evenWithFileLoggingOff)
{
    if (C_logFilePtr != nullptr)
        return;

    XSystemSetting::XensureInitialized();

    if (! evenWithFileLoggingOff && ! XSystemSetting::C_Singleton.LOG_TO_FILE.load())
        return;

    auto& folder = XSystemSetting::C_Singleton.applicationDataFolder;

    // Before the start-up has fixed the data folder the path would be "/DevoziSystem.log";
    // wait for the folder instead of writing to the file system root.
    if (folder.isEmpty() || ! juce::File::isAbsolutePath (folder))
        return;

    auto path = folder + "/" + "DevoziSystem.log";

    C_logFilePtr = std::make_unique<juce::File> (path);

    if (C_logFilePtr->existsAsFile())
        C_logFilePtr->deleteFile();

    C_logFilePtr->create();
}
