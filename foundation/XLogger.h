#pragma once

#include <juce_core/juce_core.h>

/** Severity of a log line; the value is also the logger's current level. */
enum XLogLevel : int
{
    XLogLevelNone = 0,
    XLogLevelError = 1,
    XLogLevelWarning = 2,
    XLogLevelInfo = 3,
    XLogLevelDebug = 4,
    XLogLevelTuning = 5
};

/**
    The diagnostic log of the application: one time-stamped line per call, appended to
    "DevoziSystem.log" in the application data folder while the LOG_TO_FILE setting is on.

    The first line written in a run replaces the previous run's file; each line opens, appends
    and closes the file, so the file is complete even when the process dies right afterwards.
    Messages start with the class and method ("XClass::Xmethod: text").

    Thread safety: Xlog may be called from any thread. Creating the file and appending a line
    are serialised by one lock, so lines never interleave. A line filtered out by the level
    costs one comparison and builds no text.

    @see XSystemSetting
*/
class XLogger
{
public:
    /** Logs a NUL-terminated UTF-8 text. Never throws; a file that cannot be written drops the line. */
    static void Xlog (XLogLevel level, const char* text);

    /** Logs a text; identical in behaviour to the char* overload. */
    static void Xlog (XLogLevel level, const juce::String& text);

    /** Writes a line to the log file whatever the level and the LOG_TO_FILE setting: for the
        rare events a user must be able to find afterwards even with logging off (a settings
        file that could not be read and was kept aside). Never throws. */
    static void XlogAlways (XLogLevel level, const juce::String& text);

    /** Builds the text of one line (without the file): time stamp, level name, message, CR LF
        for every line feed. Exposed so that the exact layout can be checked. */
    static juce::String XformatLine (XLogLevel level, const juce::String& timeStamp, const juce::String& text);

    /** The highest level written; starts at ERROR in every run and is never saved. */
    static std::atomic<int> C_CurrentLogLevel;

    /** The seven-character level names, indexed by XLogLevel. */
    static const char* const C_logName[6];

    /** Forgets the log file of this run, so that the next line starts a new file. Tests only. */
    static void XresetForTesting();

private:
    static bool xpasses (XLogLevel level) noexcept;
    static void xwriteLine (XLogLevel level, const juce::String& text, bool evenWithFileLoggingOff = false);
    static void xcheckLogFile (bool evenWithFileLoggingOff);

    static std::unique_ptr<juce::File> C_logFilePtr;
    static juce::CriticalSection C_lock;
};
