#pragma once

#include "foundation/XMessageBox.h"

#include <deque>
#include <optional>

namespace HVTest
{
    /**
        Answers the model's alert boxes from a script instead of showing them, and records what
        was shown. Installed for its lifetime; the previous presenter comes back afterwards.
    */
    class XScriptedMessageBox final : public XMessageBoxPresenter
    {
    public:
        struct Shown
        {
            juce::MessageBoxIconType icon;
            juce::String title, message, button1, button2, button3;
            bool masked = false;
        };

        XScriptedMessageBox() : previous (XMessageBox::XsetPresenter (this)) {}
        ~XScriptedMessageBox() override { XMessageBox::XsetPresenter (previous); }

        /** Queues the next answers (true = first button); unscripted boxes answer false. */
        void XqueueAnswer (bool answer) { answers.push_back (answer); }

        /** Queues the next answers of three-button boxes (1, 2 or 0 for the third button);
            unscripted ones answer 0. */
        void XqueueChoice (int choice) { choices.push_back (choice); }

        /** Queues the next text prompts' answers: a text is typed and confirmed, nullopt
            cancels; unscripted prompts are cancelled. */
        void XqueueText (std::optional<juce::String> text) { texts.push_back (std::move (text)); }

        int XpresentYesNoCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                    const juce::String& message, const juce::String& button1Text,
                                    const juce::String& button2Text, const juce::String& button3Text) override
        {
            shown.push_back ({ icon, title, message, button1Text, button2Text, button3Text });

            if (choices.empty())
                return 0;

            const int choice = choices.front();
            choices.pop_front();
            return choice;
        }

        bool XpresentTextInput (const juce::String& title, const juce::String& message, juce::String& value,
                                bool password, const juce::String& button1Text, const juce::String& button2Text) override
        {
            prompts.push_back ({ juce::MessageBoxIconType::QuestionIcon, title, message, button1Text, button2Text, {}, password });

            if (texts.empty() || ! texts.front().has_value())
            {
                if (! texts.empty())
                    texts.pop_front();
                return false;
            }

            value = *texts.front();
            texts.pop_front();
            return true;
        }

        void XpresentInfoBox (const juce::String& title, const juce::String& message, const juce::String& buttonText) override
        {
            notices.push_back ({ juce::MessageBoxIconType::InfoIcon, title, message, buttonText, {}, {} });
        }

        /** Text prompts and notices, in the order they came. */
        std::vector<Shown> prompts, notices;

        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                  const juce::String& message, const juce::String& button1Text,
                                  const juce::String& button2Text) override
        {
            shown.push_back ({ icon, title, message, button1Text, button2Text, {} });

            if (answers.empty())
                return false;

            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        }

        std::vector<Shown> shown;

    private:
        XMessageBoxPresenter* previous;
        std::deque<bool> answers;
        std::deque<int> choices;
        std::deque<std::optional<juce::String>> texts;
    };
}
