#include "gui/controls/XGUIControlButtonComponent.h"
#include "gui/controls/XControlImageCheck.h"
#include "foundation/XUntrustedImage.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "model/controls/button/XControlButtonComponent.h"

using namespace HVTest;

namespace
{
    using XButtonRig = XWidgetRig<XGUIControlButtonComponent, XControlButtonComponent>;

    void xsetUp (XButtonRig& rig, int type, int hold = 50, int repeat = 0)
    {
        rig.control.buttonType = type;
        rig.control.uiMin = 0;
        rig.control.uiMax = 1;
        rig.control.uiStep = 1;
        rig.control.momentaryMinHoldTime = hold;
        rig.control.momentaryRepeatTime = repeat;
        rig.view->XobtainDataFromModel();
    }

    juce::MouseEvent xclick (XGUIControlButtonComponent& view)
    {
        return XwidgetMouse (view, { 5, 5 }, { 5, 5 }, C_leftButton);
    }

    /** Drives the button's hold with a hand-moved clock, firing its timer when due. */
    struct XClockedButton
    {
        explicit XClockedButton (XButtonRig& r) : rig (r)
        {
            rig.view->XsetClock ([this] { return now; });
        }

        void xrunUntil (juce::int64 t)
        {
            for (int guard = 0; guard < 100; ++guard)
            {
                const auto wait = rig.view->XgetPendingTimerMs();

                if (wait <= 0 || lastStart + wait > t)
                    break;

                now = lastStart + wait;
                lastStart = now;
                rig.view->timerCallback();
            }

            now = t;
        }

        void xmark()  { lastStart = now; }

        XButtonRig& rig;
        juce::int64 now = 0, lastStart = 0;
    };

    juce::String xwritesText (const XRecordingControlProxy& proxy, const std::vector<juce::int64>& times)
    {
        juce::StringArray parts;

        for (size_t i = 0; i < proxy.values.size(); ++i)
            parts.add (juce::String (times[i]) + (proxy.values[i] != 0 ? " ON" : " OFF"));

        return parts.joinIntoString ("/");
    }
}

TEST (XGUIControlButton, ActionTogglesAndTheirCovers)
{
    XButtonRig rig;
    auto& writes = rig.xrecordWrites();
    rig.control.targetValue = 1;
    xsetUp (rig, 1);
    rig.view->xcontrolMouseDown (xclick (*rig.view));
    rig.view->xcontrolMouseUp (xclick (*rig.view));
    rig.view->xcontrolMouseUp (xclick (*rig.view));   // every click sends, also the same value
    ASSERT_EQ (writes.values.size(), 2u);
    EXPECT_EQ (writes.values[1], 1);

    // A toggle with REVERSE still writes the maximum from the minimum, but draws ON there.
    XButtonRig toggle;
    auto& toggleWrites = toggle.xrecordWrites();
    toggle.control.buttonReverse = true;
    xsetUp (toggle, 4);
    toggle.control.displayRawValue = 0;
    EXPECT_TRUE (toggle.view->XisOn());
    toggle.view->xcontrolMouseUp (xclick (*toggle.view));
    ASSERT_EQ (toggleWrites.values.size(), 1u);
    EXPECT_EQ (toggleWrites.values[0], 1);
}

TEST (XGUIControlButton, HoldTimings)
{
    struct Case { int hold, repeat; juce::int64 releaseAt, until; const char* writes; };
    const Case cases[] = {
        { 50, 0, 10, 500, "0 ON/50 OFF" },
        { 200, 300, -1, 650, "0 ON/200 OFF/400 ON/600 OFF" },
        { 100, 1000, -1, 1950, "0 ON/900 OFF/1000 ON/1900 OFF" },
    };

    for (const auto& c : cases)
    {
        XButtonRig rig;
        auto& writes = rig.xrecordWrites();
        xsetUp (rig, 13, c.hold, c.repeat);
        XClockedButton clock (rig);
        std::vector<juce::int64> times;
        rig.control.alwaysSend = true;

        // Record the clock at each write.
        struct XTimedProxy : public XRecordingControlProxy
        {
            bool XupdateNetwork (juce::var& value, bool force, int interval) override
            {
                times->push_back (*now);
                return XRecordingControlProxy::XupdateNetwork (value, force, interval);
            }

            std::vector<juce::int64>* times = nullptr;
            juce::int64* now = nullptr;
        } timed;

        timed.times = &times;
        timed.now = &clock.now;
        rig.control.dspProxies.clear();
        rig.control.dspProxies.add (&timed);

        rig.view->xcontrolMouseDown (xclick (*rig.view));
        clock.xmark();

        if (c.releaseAt >= 0)
        {
            clock.xrunUntil (c.releaseAt);
            rig.view->xcontrolMouseUp (xclick (*rig.view));
            clock.xmark();
        }

        clock.xrunUntil (c.until);
        EXPECT_EQ (xwritesText (timed, times), c.writes) << c.hold << "/" << c.repeat;
        rig.control.dspProxies.clear();
        juce::ignoreUnused (writes);
    }
}

TEST (XGUIControlButton, ALostPressWritesOff)
{
    XButtonRig rig;
    auto& writes = rig.xrecordWrites();
    xsetUp (rig, 11, 1000, 0);
    rig.view->xcontrolMouseDown (xclick (*rig.view));
    ASSERT_EQ (writes.values.size(), 1u);
    EXPECT_EQ (writes.values[0], 1);

    // The device values become unusable while held: the cover comes, OFF goes out.
    rig.view->XcontrolComponentOnlineStatusChangedHandler (&rig.control, false);
    ASSERT_EQ (writes.values.size(), 2u);
    EXPECT_EQ (writes.values[1], 0);
    EXPECT_EQ (rig.view->XgetPendingTimerMs(), 0);

    // Destroyed while held: OFF as well.
    XButtonRig other;
    auto& otherWrites = other.xrecordWrites();
    xsetUp (other, 12, 1000, 0);
    other.view->xcontrolMouseDown (xclick (*other.view));
    other.view.reset();
    ASSERT_EQ (otherWrites.values.size(), 2u);
    EXPECT_EQ (otherWrites.values[1], 0);
}

TEST (XGUIControlButton, AnInoperableButtonIgnoresPresses)
{
    XButtonRig rig;
    auto& writes = rig.xrecordWrites();
    rig.control.nonControllable = true;
    xsetUp (rig, 11);
    rig.view->xcontrolMouseDown (xclick (*rig.view));
    rig.view->xcontrolMouseUp (xclick (*rig.view));
    EXPECT_FALSE (rig.view->pressed);
    EXPECT_TRUE (writes.values.empty());
}

TEST (XControlImageCheck, OnlyContainedNamesAndBoundedPicturesPass)
{
    for (auto* bad : { "/etc/passwd", "../x.png", "a/../../x.png", "..\\\\x.png", "~/x.png", "" })
        EXPECT_FALSE (XControlImageCheck::XisContainedName (bad)) << bad;

    for (auto* good : { "x.png", "images/x.png", "a..b.png" })
        EXPECT_TRUE (XControlImageCheck::XisContainedName (good)) << good;

    // A PNG header that claims 30000 x 30000.
    const juce::uint8 png[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0 };
    juce::MemoryBlock huge (png, sizeof (png));
    int w = 0, h = 0;
    ASSERT_TRUE (XUntrustedImage::XreadHeaderSize (huge, w, h));
    EXPECT_EQ (w, 30000);
    EXPECT_FALSE (XControlImageCheck::XisAcceptable (huge));

    // A real small PNG passes and decodes.
    juce::Image image (juce::Image::ARGB, 8, 4, true);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    EXPECT_TRUE (XControlImageCheck::XisAcceptable (out.getMemoryBlock()));
    EXPECT_TRUE (XControlImageCheck::XdecodeAcceptable (out.getMemoryBlock()).isValid());

    // A JPEG frame header of 5000 x 10.
    const juce::uint8 jpeg[] = { 0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 10, 0x13, 0x88, 3 };
    ASSERT_TRUE (XUntrustedImage::XreadHeaderSize (juce::MemoryBlock (jpeg, sizeof (jpeg)), w, h));
    EXPECT_EQ (w, 5000);
    EXPECT_EQ (h, 10);
    EXPECT_FALSE (XControlImageCheck::XisAcceptable (juce::MemoryBlock (jpeg, sizeof (jpeg))));
}

TEST (XGUIControlButton, AnImageButtonWithoutItsPictureShowsTheBlankImage)
{
    XButtonRig rig;
    rig.control.buttonImageName = "/etc/hostname";   // from a file: absolute names are not read
    xsetUp (rig, 7);
    EXPECT_TRUE (rig.control.buttonImageData.isEmpty());
    ASSERT_TRUE (rig.view->iconImage.isValid());
    EXPECT_EQ (rig.view->iconImage.getWidth(), 64);   // the blank picture
}
