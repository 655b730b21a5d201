#pragma once

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "support/TestEnvironment.h"

namespace HVTest
{
    /**
        Sends the log of a test into a scratch folder so the test can check which lines were
        written (every level up to the given one; DEBUG by default). Restores the logger's
        state when it goes.
    */
    class XLogCapture
    {
    public:
        explicit XLogCapture (const juce::String& name = "log", XLogLevel level = XLogLevelDebug)
        {
            XSystemSetting::XensureInitialized();
            folder = XmakeScratchFolder (name);
            previousFolder = XSystemSetting::C_Singleton.applicationDataFolder;
            previousLogToFile = XSystemSetting::C_Singleton.LOG_TO_FILE;
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.LOG_TO_FILE = true;
            XLogger::C_CurrentLogLevel = level;
            XLogger::XresetForTesting();
        }

        ~XLogCapture()
        {
            XSystemSetting::C_Singleton.LOG_TO_FILE = previousLogToFile;
            XSystemSetting::C_Singleton.applicationDataFolder = previousFolder;
            XLogger::C_CurrentLogLevel = XLogLevelError;
            XLogger::XresetForTesting();
        }

        /** Everything logged so far. */
        juce::String XgetText() const { return folder.getChildFile ("DevoziSystem.log").loadFileAsString(); }

        bool XcontainsLine (const juce::String& text) const { return XgetText().contains (text); }

        /** How often a text occurs in the log. */
        int Xcount (const juce::String& text) const
        {
            const auto all = XgetText();
            int count = 0;

            for (int i = all.indexOf (text); i >= 0; i = all.indexOf (i + 1, text))
                ++count;

            return count;
        }

    private:
        juce::File folder;
        juce::String previousFolder;
        bool previousLogToFile = false;
    };
}
