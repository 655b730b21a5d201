#pragma once

#include "foundation/dialogs/XFileChooser.h"

namespace HVTest
{
    /** Answers every file chooser with a fixed file (an empty one cancels) and records each
        request as "title|patterns" with "|save" for a save dialog; a folder chooser answers
        folderAnswer and records "title|folder". Installed while it lives. */
    struct XScriptedFileChooser final : XFileChooserPresenter
    {
        XScriptedFileChooser() : previous (XFileChooser::XsetPresenter (this)) {}
        ~XScriptedFileChooser() override { XFileChooser::XsetPresenter (previous); }

        bool XpresentFileChooser (const juce::String& title, const juce::File&, const juce::String& pattern, bool saving,
                                  juce::File& chosen) override
        {
            asked.add (title + "|" + pattern + (saving ? "|save" : ""));

            if (answer == juce::File())
                return false;

            chosen = answer;
            return true;
        }

        bool XpresentFolderChooser (const juce::String& title, const juce::File&, juce::File& chosen) override
        {
            asked.add (title + "|folder");

            if (folderAnswer == juce::File())
                return false;

            chosen = folderAnswer;
            return true;
        }

        juce::File answer;
        juce::File folderAnswer;
        juce::StringArray asked;
        XFileChooserPresenter* previous;
    };
}
