#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "support/TestEnvironment.h"

// Small helpers shared by the look-and-feel tests: a scoped language setting, a scoped log file
// and off-screen rendering.
namespace HVLookAndFeelTest
{
    /** Sets LANGUAGE for the life of the object and puts the previous value back. */
    class ScopedLanguage
    {
    public:
        explicit ScopedLanguage (int language)
        {
            XSystemSetting::XensureInitialized();
            saved = XSystemSetting::C_Singleton.LANGUAGE;
            XSystemSetting::C_Singleton.LANGUAGE = language;
        }

        ~ScopedLanguage() { XSystemSetting::C_Singleton.LANGUAGE = saved; }

    private:
        int saved = 0;
    };

    /** Sends the log, at level INFO, to a fresh file for the life of the object. */
    class ScopedLogCapture
    {
    public:
        ScopedLogCapture()
            : folder (HVTest::XmakeScratchFolder ("log"))
        {
            XSystemSetting::XensureInitialized();
            auto& s = XSystemSetting::C_Singleton;
            savedFolder = s.applicationDataFolder;
            savedLogToFile = s.LOG_TO_FILE.load();
            savedLevel = XLogger::C_CurrentLogLevel.load();

            s.applicationDataFolder = folder.getFullPathName();
            s.LOG_TO_FILE = true;
            XLogger::C_CurrentLogLevel = XLogLevelInfo;
            XLogger::XresetForTesting();
        }

        ~ScopedLogCapture()
        {
            auto& s = XSystemSetting::C_Singleton;
            s.applicationDataFolder = savedFolder;
            s.LOG_TO_FILE = savedLogToFile;
            XLogger::C_CurrentLogLevel = savedLevel;
            XLogger::XresetForTesting();
        }

        /** The lines written so far that end with the message and carry the level name. */
        int XcountLines (const juce::String& levelName, const juce::String& message) const
        {
            int count = 0;

            for (auto& line : xreadLines())
                if (line.contains (levelName) && line.endsWith (message))
                    ++count;

            return count;
        }

        /** The lines written so far that contain the text. */
        int XcountLinesContaining (const juce::String& text) const
        {
            int count = 0;

            for (auto& line : xreadLines())
                if (line.contains (text))
                    ++count;

            return count;
        }

        /** All lines written so far. */
        int XnumLines() const
        {
            return xreadLines().size();
        }

    private:
        juce::StringArray xreadLines() const
        {
            auto lines = juce::StringArray::fromLines (folder.getChildFile ("DevoziSystem.log").loadFileAsString());
            lines.removeEmptyStrings();
            return lines;
        }

        juce::File folder;
        juce::String savedFolder;
        bool savedLogToFile = false;
        int savedLevel = XLogLevelError;
    };

    /** Draws into a transparent ARGB image of the given size. */
    template <typename DrawFunction>
    juce::Image XrenderImage (int width, int height, DrawFunction&& draw)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);

        {
            juce::Graphics g (image);
            draw (g);
        }

        return image;
    }

    inline bool XsamePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
}
