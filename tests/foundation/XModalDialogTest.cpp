#include <gtest/gtest.h>

#include "foundation/dialogs/XModalDialog.h"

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
