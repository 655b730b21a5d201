#pragma once

#include "foundation/XMessageBox.h"

#include <deque>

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
            juce::String title, message, button1, button2;
        };

        XScriptedMessageBox() : previous (XMessageBox::XsetPresenter (this)) {}
        ~XScriptedMessageBox() override { XMessageBox::XsetPresenter (previous); }

        /** Queues the next answers (true = first button); unscripted boxes answer false. */
        void XqueueAnswer (bool answer) { answers.push_back (answer); }

        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                  const juce::String& message, const juce::String& button1Text,
                                  const juce::String& button2Text) override
        {
            shown.push_back ({ icon, title, message, button1Text, button2Text });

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
    };
}
