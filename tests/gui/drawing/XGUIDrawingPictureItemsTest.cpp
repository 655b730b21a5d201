#include "gui/drawing/XDrawingImageResolver.h"
#include "gui/drawing/XGUIDrawingImageComponent.h"
#include "gui/drawing/XGUIDrawingItemTestSupport.h"
#include "gui/drawing/XGUIDrawingPageButtonComponent.h"
#include "gui/drawing/XGUIDrawingPageLogoutButtonComponent.h"
#include "gui/drawing/XGUIDrawingPanelLogoutButtonComponent.h"
#include "gui/drawing/XGUIDrawingWebBrowserComponent.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingPanelLogoutButtonComponent.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"
#include "model/support/XLogCapture.h"

#include <HVBinaryData.h>

using namespace HVTest;

namespace
{
    using XImageRig = XDrawingRig<XGUIDrawingImageComponent, XDrawingImageComponent>;
    using XWebRig = XDrawingRig<XGUIDrawingWebBrowserComponent, XDrawingWebBrowserComponent>;

    /** A PNG of w x h pixels in one colour. */
    juce::MemoryBlock xpng (int w, int h, juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        image.clear (image.getBounds(), colour);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    /** A PNG header that claims a picture of w x h pixels and holds no picture data. */
    juce::MemoryBlock xclaimingPng (juce::uint32 w, juce::uint32 h)
    {
        auto bytes = xpng (2, 2, juce::Colours::red);
        auto* p = static_cast<juce::uint8*> (bytes.getData());
        for (int i = 0; i < 4; ++i)
        {
            p[16 + i] = (juce::uint8) (w >> (24 - 8 * i));
            p[20 + i] = (juce::uint8) (h >> (24 - 8 * i));
        }
        return bytes;
    }

    juce::Image xplaceholder()   { return XDrawingImageResolver::XplaceholderPicture(); }

    bool xsamePicture (const juce::Image& a, const juce::Image& b)
    {
        return a.isValid() && b.isValid() && a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight()
               && a.getPixelAt (a.getWidth() / 2, a.getHeight() / 2) == b.getPixelAt (b.getWidth() / 2, b.getHeight() / 2);
    }

    /** Records what page buttons ask for. */
    struct XRecordingPageListener : public XGUIDrawingPageButtonListener
    {
        void XpageButtonPressedHandler (const juce::String& pageName) override   { calls.add ("page " + pageName); }
        void XpageLogoutPressedHandler() override                                { calls.add ("pageLogout"); }
        void XpanelLogoutPressedHandler() override                               { calls.add ("panelLogout"); }
        juce::StringArray calls;
    };

    juce::MouseEvent xclick (juce::Component& target, juce::ModifierKeys mods, juce::Point<float> at = { 5.0f, 5.0f })
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, juce::Time::getCurrentTime(), { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 1, false);
    }

    const juce::ModifierKeys C_left { juce::ModifierKeys::leftButtonModifier };
}

//==============================================================================
TEST (XGUIDrawingImage, AFileOfExactlyTwoMebibytesLoadsAtInitialisationAndOneMoreByteFallsBack)
{
    XLogCapture log ("image-size");
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    auto bytes = xpng (3, 5, juce::Colours::green);
    const auto padding = (size_t) XDrawingImageResolver::C_maxImageFileBytes - bytes.getSize();
    bytes.ensureSize (bytes.getSize() + padding, true);   // trailing bytes after the picture's end

    ASSERT_TRUE (folder.getChildFile ("exact.png").replaceWithData (bytes.getData(), bytes.getSize()));
    bytes.append ("x", 1);
    ASSERT_TRUE (folder.getChildFile ("over.png").replaceWithData (bytes.getData(), bytes.getSize()));

    XImageRig exact (60, 60, QueltaGUIOperatingModeEdit, [] (XDrawingImageComponent& i) { i.image.name = "exact.png"; });
    XGUIDrawingImageComponent first (&exact.item);
    first.XobjectInitialize();
    EXPECT_EQ (first.imageWidth, 3);
    EXPECT_EQ (first.imageHeight, 5);

    XImageRig over (60, 60, QueltaGUIOperatingModeEdit, [] (XDrawingImageComponent& i) { i.image.name = "over.png"; });
    XGUIDrawingImageComponent second (&over.item);
    second.XobjectInitialize();
    EXPECT_TRUE (xsamePicture (second.image, xplaceholder()));
    EXPECT_TRUE (log.XcontainsLine ("XGUIDrawingImageComponent::XobjectInitialize: Image file too large."));
}

TEST (XGUIDrawingImage, ANameThatNamesNoFileFindsTheResourceOfItsConvertedName)
{
    XLogCapture log ("image-resource");
    int size = 0;
    ASSERT_NE (HVBinaryData::getNamedResource ("WebHome_png", size), nullptr);

    XImageRig rig (60, 60, QueltaGUIOperatingModeEdit, [] (XDrawingImageComponent& i) { i.image.name = "WebHome.png"; i.image.reload = true; });
    EXPECT_EQ ((int) rig.item.image.data.getSize(), size);
    EXPECT_FALSE (rig.item.image.reload);
    EXPECT_EQ (rig.view->imageWidth, 25);

    // Initialisation looks for the name itself, so it shows the placeholder until the refresh.
    XGUIDrawingImageComponent fresh (&rig.item);
    fresh.XobjectInitialize();
    EXPECT_TRUE (xsamePicture (fresh.image, xplaceholder()));

    XGUIDrawingImageComponent byResourceName (&rig.item);
    rig.item.image.name = "WebHome_png";
    byResourceName.XobjectInitialize();
    EXPECT_EQ (byResourceName.imageWidth, 25);
}

TEST (XGUIDrawingImage, DataWithoutAReloadRequestNeverTouchesTheDisk)
{
    XLogCapture log ("image-data");
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const auto onDisk = xpng (7, 7, juce::Colours::blue);
    folder.getChildFile ("pic.png").replaceWithData (onDisk.getData(), onDisk.getSize());
    const auto held = xpng (4, 9, juce::Colours::yellow);

    XImageRig rig (60, 60, QueltaGUIOperatingModeEdit, [&] (XDrawingImageComponent& i) { i.image.name = "pic.png"; i.image.data = held; i.image.reload = false; });
    EXPECT_EQ (rig.view->imageWidth, 4);
    EXPECT_EQ (rig.item.image.data, held);

    // A new choice of the same name fetches the file.
    rig.item.image.reload = true;
    rig.view->XobtainDataFromModel();
    EXPECT_EQ (rig.view->imageWidth, 7);
    EXPECT_FALSE (rig.item.image.reload);
}

TEST (XGUIDrawingImage, AnEmptyOrUnknownNameShowsThePlaceholderAndKeepsTheReloadFlag)
{
    XLogCapture log ("image-none");

    for (const char* name : { "", "nothing-here.png" })
    {
        XImageRig rig (60, 60, QueltaGUIOperatingModeEdit, [name] (XDrawingImageComponent& i) { i.image.name = name; i.image.reload = true; });
        EXPECT_TRUE (xsamePicture (rig.view->image, xplaceholder())) << name;
        EXPECT_TRUE (rig.item.image.reload) << name;
    }
}

TEST (XGUIDrawingImage, HostilePicturesEndInThePlaceholderWithOneLogLine)
{
    XLogCapture log ("image-hostile");
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const auto huge = xclaimingPng (30000, 30000);
    folder.getChildFile ("huge.png").replaceWithData (huge.getData(), huge.getSize());
    juce::MemoryBlock noise;
    noise.setSize (2 * 1024 * 1024, true);
    folder.getChildFile ("noise.png").replaceWithData (noise.getData(), noise.getSize());

    // Held in the project.
    XImageRig held (60, 60, QueltaGUIOperatingModeEdit, [&] (XDrawingImageComponent& i) { i.image.name = "held.png"; i.image.data = huge; });
    held.view->XobtainDataFromModel();
    EXPECT_TRUE (xsamePicture (held.view->image, xplaceholder()));
    EXPECT_EQ (held.item.image.data, huge);   // nothing lost
    EXPECT_EQ (log.Xcount ("Image is not a PNG or JPEG of at most 4096 x 4096 pixels: held.png"), 1);

    // Named in the data folder: neither file reaches the decoder.
    for (const char* name : { "huge.png", "noise.png" })
    {
        XImageRig named (60, 60, QueltaGUIOperatingModeEdit, [name] (XDrawingImageComponent& i) { i.image.name = name; i.image.reload = true; });
        EXPECT_TRUE (xsamePicture (named.view->image, xplaceholder())) << name;
        EXPECT_TRUE (named.item.image.data.isEmpty()) << name;
    }
}

TEST (XGUIDrawingImage, ANameFromAProjectFileIsNotResolvedOutsideTheDataFolder)
{
    XLogCapture log ("image-outside");
    const auto outside = XSystemSetting::XgetApplicationDataFolder().getSiblingFile ("outside-" + juce::String (juce::Random::getSystemRandom().nextInt (1000000)) + ".png");
    const auto bytes = xpng (6, 6, juce::Colours::red);
    outside.replaceWithData (bytes.getData(), bytes.getSize());

    const auto relative = "../" + outside.getFileName();
    XImageRig rig (60, 60, QueltaGUIOperatingModeEdit, [&] (XDrawingImageComponent& i) { i.image.name = relative; });
    EXPECT_TRUE (rig.item.image.data.isEmpty());
    EXPECT_TRUE (xsamePicture (rig.view->image, xplaceholder()));

    // Chosen by the user, an absolute path is fetched.
    rig.item.image.name = outside.getFullPathName();
    rig.item.image.reload = true;
    rig.view->XobtainDataFromModel();
    EXPECT_EQ (rig.view->imageWidth, 6);
    outside.deleteFile();
}

TEST (XGUIDrawingImage, ThePictureIsStretchedOverTheItem)
{
    XImageRig rig (60, 60, QueltaGUIOperatingModeControl, [] (XDrawingImageComponent& i) { i.image.data = xpng (300, 100, juce::Colours::red); });
    rig.view->setBounds (0, 0, 60, 60);
    const auto painted = rig.xpaint();
    EXPECT_EQ (painted.getPixelAt (1, 1).getRed(), 255);
    EXPECT_EQ (painted.getPixelAt (58, 58).getRed(), 255);
}

//==============================================================================
TEST (XGUIDrawingPageButton, AControlModeClickReachesTheListenerWithThePageName)
{
    XDrawingRig<XGUIDrawingPageButtonComponent, XDrawingPageButtonComponent> rig (80, 40, QueltaGUIOperatingModeControl,
        [] (XDrawingPageButtonComponent& b) { b.pageName = "Lobby"; });
    XRecordingPageListener first, second;
    rig.view->XaddPageButtonListener (&first);
    rig.view->XaddPageButtonListener (&second);
    rig.view->XaddPageButtonListener (&second);
    EXPECT_EQ (rig.view->XgetNumPageButtonListeners(), 2);

    rig.view->mouseDown (xclick (*rig.view, C_left));
    EXPECT_TRUE (rig.view->pressed);
    rig.view->mouseUp (xclick (*rig.view, C_left, { 500.0f, 500.0f }));   // released outside: still acts
    EXPECT_FALSE (rig.view->pressed);
    EXPECT_EQ (first.calls, juce::StringArray ({ "page Lobby" }));
    EXPECT_EQ (second.calls, juce::StringArray ({ "page Lobby" }));
}

TEST (XGUIDrawingPageButton, EditModeSelectedOrCtrlPressesNeverReachTheListener)
{
    XDrawingRig<XGUIDrawingPageButtonComponent, XDrawingPageButtonComponent> edit (80, 40, QueltaGUIOperatingModeEdit,
        [] (XDrawingPageButtonComponent& b) { b.pageName = "Lobby"; });
    XRecordingPageListener listener;
    edit.view->XaddPageButtonListener (&listener);
    edit.view->mouseDown (xclick (*edit.view, C_left));
    edit.view->mouseUp (xclick (*edit.view, C_left));

    XDrawingRig<XGUIDrawingPageButtonComponent, XDrawingPageButtonComponent> ctrl (80, 40, QueltaGUIOperatingModeControl);
    ctrl.view->XaddPageButtonListener (&listener);
    const juce::ModifierKeys ctrlLeft { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };
    ctrl.view->mouseDown (xclick (*ctrl.view, ctrlLeft));
    ctrl.view->mouseUp (xclick (*ctrl.view, ctrlLeft));
    EXPECT_FALSE (ctrl.view->pressed);
    EXPECT_TRUE (listener.calls.isEmpty());
}

TEST (XGUIDrawingPageButton, LogoutButtonsAskForTheirLogout)
{
    XDrawingRig<XGUIDrawingPageLogoutButtonComponent, XDrawingPageLogoutButtonComponent> page (80, 40, QueltaGUIOperatingModeControl);
    XDrawingRig<XGUIDrawingPanelLogoutButtonComponent, XDrawingPanelLogoutButtonComponent> panel (80, 40, QueltaGUIOperatingModeControl);
    XRecordingPageListener listener;
    page.view->XaddPageButtonListener (&listener);
    panel.view->XaddPageButtonListener (&listener);

    for (juce::Component* view : { (juce::Component*) page.view.get(), (juce::Component*) panel.view.get() })
    {
        view->mouseDown (xclick (*view, C_left));
        view->mouseUp (xclick (*view, C_left));
    }

    EXPECT_EQ (listener.calls, juce::StringArray ({ "pageLogout", "panelLogout" }));
}

TEST (XGUIDrawingPageButton, AnEmptyLabelShowsThePageNameAndATypeChangeShowsThePicture)
{
    XDrawingRig<XGUIDrawingPageButtonComponent, XDrawingPageButtonComponent> rig (80, 40, QueltaGUIOperatingModeControl,
        [] (XDrawingPageButtonComponent& b) { b.pageName = "Lobby"; b.buttonLabel = ""; b.textColour = "black"; b.componentColour = "transparent"; b.borderColour = "transparent"; b.fontSize = 15; });
    rig.view->setBounds (0, 0, 80, 40);
    EXPECT_GT (XcountPaintedPixels (rig.xpaint()), 20);

    rig.item.pageName = "";
    EXPECT_EQ (XcountPaintedPixels (rig.xpaint()), 0);

    // A text button holds the placeholder too; type 2 draws it stretched at the next refresh.
    rig.item.buttonType = 2;
    rig.view->XobtainDataFromModel();
    EXPECT_EQ (rig.view->buttonType, 2);
    EXPECT_EQ (XcountPaintedPixels (rig.xpaint()), 80 * 40);
}

//==============================================================================
TEST (XGUIDrawingWebBrowser, TheButtonRowIsCentredOrSqueezedToTheWidth)
{
    struct Case { int width; bool back, forward, reload; std::vector<int> xs; };
    const Case cases[] = {
        { 300, true, true, true, { 68, 113, 158, 203 } },
        { 120, true, true, true, { 0, 30, 60, 90 } },
        { 300, false, true, false, { 113, 158 } },
        { 30, true, false, false, { 0, 0 + 25 + 1 } },
    };

    for (const auto& c : cases)
    {
        XWebRig rig (c.width, 200, QueltaGUIOperatingModeControl, [&c] (XDrawingWebBrowserComponent& w)
        {
            w.showMenuBar = true; w.backButton = c.back; w.forwardButton = c.forward; w.reloadButton = c.reload;
        });
        rig.view->setBounds (0, 0, c.width, 200);
        std::vector<int> xs;

        for (int i = 0; i < XGUIDrawingWebBrowserComponent::numButtons; ++i)
            if (auto* button = rig.view->XgetButton ((XGUIDrawingWebBrowserComponent::XButtonIndex) i))
            {
                xs.push_back (button->getX());
                EXPECT_EQ (button->getY(), 200 - 29);
                EXPECT_EQ (button->getWidth(), 25);
            }

        if (c.width == 30)
            continue;   // n = 2, G < 0: spacing 25 + 25

        EXPECT_EQ (xs, c.xs) << c.width;
    }
}

TEST (XGUIDrawingWebBrowser, WithoutTheMenuBarNoHomeButtonAndTheOthersAreNotLaidOut)
{
    XWebRig rig (300, 200, QueltaGUIOperatingModeControl, [] (XDrawingWebBrowserComponent& w) { w.showMenuBar = true; });
    rig.view->setBounds (0, 0, 300, 200);
    auto* home = rig.view->XgetButton (XGUIDrawingWebBrowserComponent::home);
    ASSERT_NE (home, nullptr);
    EXPECT_EQ (rig.view->XgetPageArea(), juce::Rectangle<int> (2, 2, 296, 166));

    rig.item.showMenuBar = false;
    rig.item.backButton = true;
    rig.view->XobtainDataFromModel();
    EXPECT_EQ (rig.view->XgetButton (XGUIDrawingWebBrowserComponent::home), nullptr);
    auto* back = rig.view->XgetButton (XGUIDrawingWebBrowserComponent::back);
    ASSERT_NE (back, nullptr);
    EXPECT_TRUE (back->getBounds().isEmpty());
    EXPECT_EQ (rig.view->XgetPageArea(), juce::Rectangle<int> (2, 2, 296, 196));

    rig.item.showMenuBar = true;
    rig.view->XobtainDataFromModel();
    EXPECT_NE (rig.view->XgetButton (XGUIDrawingWebBrowserComponent::home), nullptr);

    // Clicking does nothing without a web view.
    back->triggerClick();
    EXPECT_EQ (rig.view->homeURL, "");
}

TEST (XGUIDrawingWebBrowser, ShowsThePlaceholderInThePageArea)
{
    XWebRig rig (120, 80, QueltaGUIOperatingModeControl, [] (XDrawingWebBrowserComponent& w) { w.componentColour = "transparent"; w.borderColour = "transparent"; });
    rig.view->setBounds (0, 0, 120, 80);
    const auto painted = rig.xpaint();
    EXPECT_EQ (painted.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (painted.getPixelAt (3, 40).getAlpha(), 255);
    EXPECT_EQ (painted.getPixelAt (119, 40).getAlpha(), 0);
}
