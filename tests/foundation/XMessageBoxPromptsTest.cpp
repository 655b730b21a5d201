#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"

namespace
{
    /** Records every box and answers text prompts from a script. */
    struct XRecordingPresenter final : XMessageBoxPresenter
    {
        XRecordingPresenter() : previous (XMessageBox::XsetPresenter (this)) {}
        ~XRecordingPresenter() override { XMessageBox::XsetPresenter (previous); }

        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                  const juce::String& b1, const juce::String& b2) override
        {
            shown.add (juce::String ((int) icon) + "|" + title + "|" + message + "|" + b1 + "|" + b2);
            return answer;
        }

        void XpresentInfoBox (const juce::String& title, const juce::String& message, const juce::String& button) override
        {
            shown.add ("info|" + title + "|" + message + "|" + button);
        }

        bool XpresentTextInput (const juce::String& title, const juce::String& message, juce::String& value, bool password,
                                const juce::String& b1, const juce::String& b2) override
        {
            shown.add ("text|" + title + "|" + message + "|" + value + "|" + (password ? "password" : "plain") + "|" + b1 + "|" + b2);
            if (! answer)
                return false;
            value = typed;
            return true;
        }

        juce::StringArray shown;
        bool answer = true;
        juce::String typed;
        XMessageBoxPresenter* previous;
    };
}

TEST (MessageBoxPrompts, EachBoxHasItsIconTitleAndButtons)
{
    XSystemSetting::XensureInitialized();
    XRecordingPresenter presenter;
    const auto question = juce::String ((int) juce::MessageBoxIconType::QuestionIcon);

    XMessageBox::XshowInfoMessage ("done");
    EXPECT_TRUE (XMessageBox::XshowOkCancelMessage ("go?"));
    presenter.answer = false;
    EXPECT_FALSE (XMessageBox::XshowYesCancelMessage ("save?"));

    juce::StringArray expected;
    expected.add ("info|Application Information|done|Ok");
    expected.add (question + "|Please Select|go?|Ok|Cancel");
    expected.add (question + "|Please Select|save?|Yes|Cancel");
    EXPECT_EQ (presenter.shown, expected);
}

TEST (MessageBoxPrompts, TextInputReplacesTheValueOnlyWhenAccepted)
{
    XRecordingPresenter presenter;

    struct Case { bool accept; juce::String typed; bool password; bool result; juce::String value; };
    const Case cases[] = {
        { true, "Stage left", false, true, "Stage left" },
        { true, "", false, true, "" },              // Ok with an empty field empties the value
        { false, "ignored", false, false, "old" },  // Cancel keeps it
        { true, "s3cret", true, true, "s3cret" },
    };

    for (auto& c : cases)
    {
        presenter.answer = c.accept;
        presenter.typed = c.typed;
        juce::String value = "old";
        EXPECT_EQ (XMessageBox::XgetUserStringInput ("Rename", "New name:", value, c.password), c.result) << c.typed;
        EXPECT_EQ (value, c.value);
        EXPECT_TRUE (presenter.shown.strings.getLast().contains (c.password ? "|password|" : "|plain|"));
        EXPECT_TRUE (presenter.shown.strings.getLast().endsWith ("|Ok|Cancel"));
    }
}

TEST (MessageBoxPrompts, APresenterWithoutTextInputAnswersCancel)
{
    struct XOldPresenter final : XMessageBoxPresenter
    {
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&,
                                  const juce::String&, const juce::String&) override { return true; }
    } old;

    auto* previous = XMessageBox::XsetPresenter (&old);
    juce::String value = "kept";
    EXPECT_FALSE (XMessageBox::XgetUserStringInput ("t", "m", value, false));
    EXPECT_EQ (value, "kept");
    XMessageBox::XsetPresenter (previous);
}
