#include <gtest/gtest.h>

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "support/XOwnDisplay.h"

#include <functional>

namespace
{
    struct XListener : XModalDialogResultListener
    {
        XListener (std::vector<std::string>& heardIn, std::string nameIn) : heard (heardIn), name (std::move (nameIn)) {}

        void XmodalDialogResultCallback (int type, int result) override
        {
            if (removeSelf)
                XModalDialog::XremoveDialogResultListener (this);
            if (alsoRemove != nullptr)
                XModalDialog::XremoveDialogResultListener (alsoRemove);
            heard.push_back (name + ":" + std::to_string (type) + "/" + std::to_string (result));
        }

        std::vector<std::string>& heard;
        std::string name;
        bool removeSelf = true;
        XModalDialogResultListener* alsoRemove = nullptr;
    };

    struct XListFixture : ::testing::Test
    {
        void SetUp() override { XModalDialog::C_callbackListener.clear(); }
        void TearDown() override { XModalDialog::C_callbackListener.clear(); }
        std::vector<std::string> heard;
    };
}

using XModalDialogListeners = XListFixture;

TEST_F (XModalDialogListeners, LastRegisteredHearsFirstAndEachRegistrationLastsOneResult)
{
    struct Case
    {
        const char* name;
        std::function<void (XListener&, XListener&, XListener&)> arrange;
        std::vector<std::string> expected;
        int left;
    };

    const Case cases[] = {
        { "all remove themselves", [] (XListener&, XListener&, XListener&) {}, { "c:3/1", "b:3/1", "a:3/1" }, 0 },
        { "one stays", [] (XListener&, XListener& b, XListener&) { b.removeSelf = false; }, { "c:3/1", "b:3/1", "a:3/1" }, 1 },
        { "c removes b before its turn", [] (XListener&, XListener& b, XListener& c) { c.alsoRemove = &b; }, { "c:3/1", "a:3/1" }, 0 },
        { "c stays and removes b: c is not called twice", [] (XListener&, XListener& b, XListener& c) { c.alsoRemove = &b; c.removeSelf = false; },
          { "c:3/1", "a:3/1" }, 1 },
        { "b removes a still waiting", [] (XListener& a, XListener& b, XListener&) { b.alsoRemove = &a; }, { "c:3/1", "b:3/1" }, 0 },
        { "b removes c, already heard", [] (XListener&, XListener& b, XListener& c) { b.alsoRemove = &c; c.removeSelf = false; },
          { "c:3/1", "b:3/1", "a:3/1" }, 0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        heard.clear();
        XModalDialog::C_callbackListener.clear();
        XListener a (heard, "a"), b (heard, "b"), l (heard, "c");
        c.arrange (a, b, l);
        XModalDialog::XaddDialogResultListener (&a);
        XModalDialog::XaddDialogResultListener (&b);
        XModalDialog::XaddDialogResultListener (&l);
        XModalDialog::XdialogExitCallback (1, 3);
        EXPECT_EQ (heard, c.expected);
        EXPECT_EQ (XModalDialog::C_callbackListener.size(), c.left);
    }
}

TEST_F (XModalDialogListeners, NullAndRepeatedRegistrationsAreIgnored)
{
    XListener a (heard, "a");
    XModalDialog::XaddDialogResultListener (nullptr);
    XModalDialog::XaddDialogResultListener (&a);
    XModalDialog::XaddDialogResultListener (&a);
    EXPECT_EQ (XModalDialog::C_callbackListener.size(), 1);

    XModalDialog::XdialogExitCallback (0, 7);
    EXPECT_EQ (heard, std::vector<std::string> ({ "a:7/0" }));

    // Gone after one result: a second result does not reach it.
    XModalDialog::XdialogExitCallback (2, 7);
    EXPECT_EQ (heard.size(), 1u);
}

TEST_F (XModalDialogListeners, FindsTheInnermostDialogWindowOnly)
{
    juce::Component outer, inner, content;
    outer.addChildComponent (inner);
    inner.addChildComponent (content);
    EXPECT_EQ (XModalDialog::XfindDialogWindow (&content), nullptr);
    EXPECT_EQ (XModalDialog::XfindDialogWindow (nullptr), nullptr);
}

namespace
{
    /** Dialog content whose window close result can be chosen, as the dialogs whose 0 would act. */
    struct XClosingContent : juce::Component, XBaseDialog
    {
        explicit XClosingContent (int closeResultIn) : closeResult (closeResultIn) { setSize (200, 120); setWantsKeyboardFocus (true); }
        int XgetCloseResult() const override { return closeResult; }
        juce::Component* XgetDialogComponent() override { return this; }
        int closeResult;
    };

    /** Pumps the message loop until the window that held content has gone (at most about 3 s). */
    bool xwaitForWindowGone (juce::Component& content)
    {
        for (int i = 0; i < 150 && XModalDialog::XfindDialogWindow (&content) != nullptr; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        // The modal callback runs on the update that follows the window's leaving.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        return XModalDialog::XfindDialogWindow (&content) == nullptr;
    }
}

// These press keys in real windows: another test's window on a shared display may come and go
// while the toolkit walks the display's windows (an X error that ends the program).
[[maybe_unused]] static const bool C_realWindowTestsHaveTheirOwnDisplay
    = HVTest::XrunOnOwnDisplay ("XModalDialogListeners.TheRealWindowsCloseButtonAndEscapeDeliverTheCloseResultOnlyForTypesAboveZero")
      && HVTest::XrunOnOwnDisplay ("XModalDialogListeners.EscapeLeavesTheRealWindowOpenWhenItMayNotClose");

TEST_F (XModalDialogListeners, TheRealWindowsCloseButtonAndEscapeDeliverTheCloseResultOnlyForTypesAboveZero)
{
    enum class Ending { closeButton, escape };
    struct Case
    {
        const char* name;
        int type;
        Ending ending;
        int closeResult;
        std::vector<std::string> expected;
    };

    const Case cases[] = {
        { "close button", 4, Ending::closeButton, 0, { "a:4/0" } },
        { "Escape", 4, Ending::escape, 0, { "a:4/0" } },
        { "close button, type 0", 0, Ending::closeButton, 0, {} },
        { "Escape, negative type", -2, Ending::escape, 0, {} },
        { "close button of a dialog whose 0 would act", 9, Ending::closeButton, -1, { "a:9/-1" } },
        { "Escape of a dialog whose 0 would act", 9, Ending::escape, -1, { "a:9/-1" } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        heard.clear();
        XModalDialog::C_callbackListener.clear();
        XListener a (heard, "a");
        XModalDialog::XaddDialogResultListener (&a);

        XClosingContent content (c.closeResult);
        XModalDialog::XdisplayModalDialog (&content, "Closing", false, true, c.type);
        auto* window = XModalDialog::XfindDialogWindow (&content);
        ASSERT_NE (window, nullptr);
        ASSERT_NE (window->getPeer(), nullptr);
        EXPECT_TRUE (window->isCurrentlyModal());

        // What the window system hands the window: the title bar's close, or the Escape key
        // through the focused content.
        if (c.ending == Ending::closeButton)
            window->getPeer()->handleUserClosingWindow();
        else
            window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));

        ASSERT_TRUE (xwaitForWindowGone (content));
        EXPECT_EQ (heard, c.expected);
        // A listener that heard nothing stays registered for the next result.
        EXPECT_EQ (XModalDialog::C_callbackListener.size(), c.expected.empty() ? 1 : 0);
    }
}

TEST_F (XModalDialogListeners, EscapeLeavesTheRealWindowOpenWhenItMayNotClose)
{
    XListener a (heard, "a");
    XModalDialog::XaddDialogResultListener (&a);
    XClosingContent content (0);
    XModalDialog::XdisplayModalDialog (&content, "Kept", false, false, 5);
    auto* window = XModalDialog::XfindDialogWindow (&content);
    ASSERT_NE (window, nullptr);

    window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_EQ (XModalDialog::XfindDialogWindow (&content), window) << "Escape may not close it";
    EXPECT_TRUE (heard.empty());

    window->getPeer()->handleUserClosingWindow();
    ASSERT_TRUE (xwaitForWindowGone (content));
    EXPECT_EQ (heard, std::vector<std::string> ({ "a:5/0" }));
}
