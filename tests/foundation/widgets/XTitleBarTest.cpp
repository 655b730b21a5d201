#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "../LookAndFeelTestSupport.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/titlebar/XLuaEditorTitleBar.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "foundation/widgets/titlebar/XTabSelectionTitleBar.h"

namespace
{
    /** Records every title-bar report in order. */
    struct XRecordingTitleListener : XTitleBarListener
    {
        explicit XRecordingTitleListener (juce::StringArray& sink, juce::String tag = {}) : log (sink), name (std::move (tag)) {}

        void XtitleDragStartHandler() override                { log.add (name + "start"); }
        void XtitleDragEndHandler() override                  { log.add (name + "end"); }
        void XtitleDragEventHandler (int dx, int dy) override { log.add (name + "drag " + juce::String (dx) + "," + juce::String (dy)); }
        void XtitleDoubleClickedHandler() override            { log.add (name + "double"); }
        void XtitleSelectedHandler() override                 { log.add (name + "selected"); }
        void XtitleButtonActionHandler (int id) override      { log.add (name + "button " + juce::String (id)); if (onButton) onButton(); }
        void XtitleComboBoxActionHandler (int id) override    { log.add (name + "combo " + juce::String (id)); }
        void XtitleZoomScaleChangedHandler (double s) override { log.add (name + "zoom " + juce::String (s, 2)); }

        juce::StringArray& log;
        juce::String name;
        std::function<void()> onButton;
    };

    struct ScopedOffline
    {
        explicit ScopedOffline (bool offline) : saved (XSystemSetting::C_Singleton.noNetworkInterface)
        {
            XSystemSetting::C_Singleton.noNetworkInterface = offline;
        }
        ~ScopedOffline() { XSystemSetting::C_Singleton.noNetworkInterface = saved; }
        bool saved;
    };
}

TEST (TitleBar, HeightsAndContentTopsFollowTheTypeTable)
{
    struct Row { int type, height, top; };
    const Row rows[] = { { 0, 15, 17 }, { 1, 30, 32 }, { 2, 30, 32 }, { 3, 0, 2 }, { 7, 0, 2 }, { -1, 0, 2 } };

    for (auto& row : rows)
    {
        EXPECT_EQ (XTitleBar::XgetTitleBarHeight (row.type), row.height) << "type " << row.type;
        EXPECT_EQ (XTitleBar::XgetContentTop (row.type), row.top) << "type " << row.type;
    }
}

TEST (TitleBar, ButtonsStackFromTheRightInIDOrderAndTheSliderTakesWhatIsLeft)
{
    XTitleBar bar;
    bar.setSize (400, 15);
    bar.XshowButton (QueltaTitleBarButtonsMaximize);
    bar.XshowButton (QueltaTitleBarButtonsClose);
    bar.XshowSlider();
    bar.resized();

    ASSERT_NE (bar.XgetButton (0), nullptr);
    ASSERT_NE (bar.XgetButton (8), nullptr);
    EXPECT_EQ (bar.XgetButton (0)->getBounds(), juce::Rectangle<int> (386, 1, 13, 13));
    EXPECT_EQ (bar.XgetButton (8)->getBounds(), juce::Rectangle<int> (372, 1, 13, 13));
    EXPECT_EQ (bar.XgetSlider()->getBounds(), juce::Rectangle<int> (301, 1, 70, 10));

    bar.setSize (120, 15);
    EXPECT_EQ (bar.XgetSlider()->getBounds(), juce::Rectangle<int> (40, 1, 51, 10));

    // A hidden button keeps its slot but no longer takes room.
    bar.XhideButton (QueltaTitleBarButtonsClose);
    bar.resized();
    EXPECT_NE (bar.XgetButton (0), nullptr);
    EXPECT_FALSE (bar.XgetButton (0)->isVisible());
    EXPECT_EQ (bar.XgetButton (8)->getX(), 106);
}

TEST (TitleBar, TheTitleStopsBeforeTheSliderAndButtons)
{
    // A long title on a narrow panel used to run on under the zoom slider.
    XTitleBar bar;
    bar.setSize (300, 15);
    bar.XshowButton (QueltaTitleBarButtonsClose);
    bar.XshowSlider();
    bar.resized();
    bar.XsetTitle ("Parametric Equalizer Parametric Equalizer Parametric Equalizer");

    juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    {
        juce::Graphics g (image);
        bar.paint (g);
    }

    const auto countWhite = [&image] (int from, int to)
    {
        int n = 0;

        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                n += image.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;

        return n;
    };

    const int sliderLeft = bar.XgetSlider()->getX();
    EXPECT_GT (countWhite (10, sliderLeft), 0) << "the title is drawn";
    EXPECT_EQ (countWhite (sliderLeft - 3, bar.getWidth()), 0) << "nothing of it under the slider or the buttons";
}

TEST (TitleBar, IDsWithoutAnImageOrOutsideTheTableCreateNothing)
{
    XTitleBar bar;

    for (auto id : { 11, 12, 14, -1, 99 })
        bar.XshowButton ((QueltaTitleBarButtons) id);

    EXPECT_EQ (bar.getNumChildComponents(), 0);
    EXPECT_FALSE (bar.XisButtonShown (11));
    EXPECT_FALSE (bar.XisButtonShown (12));

    for (auto id : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13 })
    {
        bar.XshowButton ((QueltaTitleBarButtons) id);
        EXPECT_NE (bar.XgetButton (id), nullptr) << "the image of button " << id << " is embedded";
    }
}

TEST (TitleBar, SliderScaleIsClamped)
{
    XTitleBar bar;
    const std::pair<double, double> cases[] = { { 0.1, 0.3 }, { 2.0, 1.0 }, { 0.55, 0.55 }, { 0.3, 0.3 } };

    for (auto [given, stored] : cases)
    {
        bar.XsetSliderScale (given);
        EXPECT_DOUBLE_EQ (bar.XgetZoomScale(), stored) << given;
    }

    bar.XshowSlider();
    bar.XsetSliderScale (0.5);
    EXPECT_DOUBLE_EQ (bar.XgetSlider()->getValue(), 0.5);
}

TEST (TitleBar, ClicksReachListenersLastRegisteredFirstAndUnknownButtonsAreLogged)
{
    HVLookAndFeelTest::ScopedLogCapture log;
    juce::StringArray calls;
    XRecordingTitleListener first (calls, "A "), second (calls, "B ");
    XTitleBar bar;
    bar.XaddTitleBarListener (&first);
    bar.XaddTitleBarListener (&second);
    bar.XaddTitleBarListener (&second);
    bar.XshowButton (QueltaTitleBarButtonsMaximize);

    // The later listener takes itself off during its call; the earlier one is still told.
    second.onButton = [&] { bar.XremoveTitleBarListener (&second); };
    bar.buttonClicked (bar.XgetButton (8));
    EXPECT_EQ (calls, juce::StringArray ({ "B button 8", "A button 8" }));

    calls.clear();
    juce::TextButton stranger;
    bar.buttonClicked (&stranger);
    bar.buttonClicked (nullptr);
    EXPECT_TRUE (calls.isEmpty());
    EXPECT_EQ (log.XcountLines ("ERROR", "XTitleBar::buttonClicked: Unknown Button clicked!"), 1);
}

TEST (TitleBar, LeftPressSelectsBeforeTheDragStartsAndOtherButtonsReportNothing)
{
    juce::StringArray calls;
    XRecordingTitleListener listener (calls);
    XTitleBar bar;
    bar.setSize (200, 15);
    bar.XaddTitleBarListener (&listener);

    using namespace HVWidgetTest;
    bar.mouseDown (XmouseEvent (bar, 10, 5, C_right));
    bar.mouseDrag (XmouseEvent (bar, 40, 9, C_right));
    bar.mouseUp (XmouseEvent (bar, 40, 9, C_right));
    EXPECT_TRUE (calls.isEmpty());
    EXPECT_FALSE (bar.XisSelected());

    bar.mouseDown (XmouseEvent (bar, 10, 5, C_left, 10, 5));
    bar.mouseDrag (XmouseEvent (bar, 29.4f, -3.6f, C_left, 10, 5));
    bar.mouseUp (XmouseEvent (bar, 29.4f, -3.6f, C_left, 10, 5));
    EXPECT_EQ (calls, juce::StringArray ({ "selected", "start", "drag 19,-9", "end" }));
    EXPECT_TRUE (bar.XisSelected());
}

TEST (ProjectTitleBar, PresetItemsNumberFromOneAndThePlaceholderStandsForNoActivePreset)
{
    ScopedOffline online (false);
    juce::StringArray calls;
    XRecordingTitleListener listener (calls);
    XProjectTitleBar bar;
    bar.XaddTitleBarListener (&listener);
    auto& box = bar.XgetPresetComboBox();

    juce::String names[200];
    const juce::String* pointers[200];
    for (int i = 0; i < 200; ++i)
        pointers[i] = &names[i];

    bar.XsetPresetItems (pointers, 200);
    EXPECT_EQ (box.getNumItems(), 1);
    EXPECT_EQ (box.getItemId (0), 201);
    EXPECT_EQ (box.getItemText (0), "No Preset Defined");
    EXPECT_EQ (bar.XgetPresetIndex(), 1000);
    EXPECT_EQ (bar.XgetPresetCaption(), "Active Preset :");

    names[0] = "Day";
    names[5] = "Night";
    bar.XsetPresetItems (pointers, 5);
    ASSERT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getItemText (0), "Select Preset");
    EXPECT_EQ (box.getItemText (1), "(1) - Day");
    EXPECT_EQ (box.getItemId (2), 6);
    EXPECT_EQ (box.getItemText (2), "(6) - Night");
    EXPECT_EQ (box.getSelectedId(), 6);
    EXPECT_EQ (bar.XgetPresetIndex(), 5);

    // Re-choosing the current preset reports nothing; the placeholder reports 201.
    bar.comboBoxChanged (&box);
    EXPECT_TRUE (calls.isEmpty());

    box.setSelectedId (201, juce::dontSendNotification);
    bar.comboBoxChanged (&box);
    EXPECT_EQ (calls, juce::StringArray ({ "combo 201" }));
    EXPECT_EQ (bar.XgetPresetIndex(), 200);
    EXPECT_EQ (bar.XgetPresetCaption(), "No Active Preset :");

    bar.XsetPresetItems (nullptr, 0);
    EXPECT_EQ (box.getNumItems(), 1);
    EXPECT_EQ (bar.XgetPresetIndex(), 1000);
}

TEST (ProjectTitleBar, TileAndMuteButtonsExcludeTheirPartners)
{
    ScopedOffline online (false);
    XProjectTitleBar bar;
    bar.setSize (800, 30);
    auto isChild = [&bar] (int id) { return bar.XgetMemberButton (id)->getParentComponent() == &bar; };

    const std::tuple<int, int, int> cases[] = { { 4, 4, 5 }, { 5, 5, 4 }, { 6, 6, 7 }, { 7, 7, 6 } };

    for (auto [shown, present, removed] : cases)
    {
        bar.XshowButton ((QueltaTitleBarButtons) shown);
        EXPECT_TRUE (isChild (present)) << shown;
        EXPECT_FALSE (isChild (removed)) << shown;
    }

    bar.XshowButton (QueltaTitleBarButtonsSave);
    bar.XshowButton (QueltaTitleBarButtonsTile);
    EXPECT_EQ (bar.XgetMemberButton (1)->getBounds(), juce::Rectangle<int> (756, 2, 25, 25));
    EXPECT_EQ (bar.XgetMemberButton (4)->getBounds(), juce::Rectangle<int> (731, 2, 25, 25));
    EXPECT_EQ (bar.XgetMemberButton (0)->getBounds(), juce::Rectangle<int> (783, 2, 15, 15));

    bar.XhideButton (QueltaTitleBarButtonsSave);
    EXPECT_FALSE (isChild (1));
    EXPECT_TRUE (isChild (0)) << "the close button is always there";
}

TEST (ProjectTitleBar, MemberButtonsReportTheirIDsAndTheModeSwitchFollowsTheOnlineState)
{
    ScopedOffline online (false);
    juce::StringArray calls;
    XRecordingTitleListener listener (calls);
    XProjectTitleBar bar;
    bar.XaddTitleBarListener (&listener);

    for (int id : { 0, 1, 4, 5, 6, 7 })
        bar.buttonClicked (bar.XgetMemberButton (id));

    bar.buttonClicked (&bar.XgetModeButton());
    EXPECT_EQ (calls, juce::StringArray ({ "button 0", "button 1", "button 4", "button 5", "button 6", "button 7", "button 12" }));

    bar.XsetOnlineState (true);
    EXPECT_EQ (bar.XgetModeButton().getButtonText(), "Go Back to Design Mode");
    EXPECT_EQ (bar.XgetModeLabel().getText(), "Online Control");
    EXPECT_EQ (bar.XgetModeLabel().findColour (juce::Label::backgroundColourId), juce::Colours::red);

    bar.XsetOnlineState (false);
    EXPECT_EQ (bar.XgetModeButton().getButtonText(), "Load Design to Device(s)");
    EXPECT_EQ (bar.XgetModeLabel().getText(), "Design Mode");
}

TEST (ProjectTitleBar, WithoutANetworkInterfaceNeitherBarHasAModeButton)
{
    {
        ScopedOffline offline (true);
        XProjectTitleBar project;
        XLuaEditorTitleBar lua;
        EXPECT_EQ (project.XgetModeButton().getParentComponent(), nullptr);
        EXPECT_EQ (lua.XgetModeButton().getParentComponent(), nullptr);
    }

    ScopedOffline online (false);
    XProjectTitleBar project;
    XLuaEditorTitleBar lua;
    EXPECT_EQ (project.XgetModeButton().getParentComponent(), &project);
    EXPECT_EQ (lua.XgetModeButton().getParentComponent(), &lua);
    EXPECT_EQ (lua.XgetModeButton().getButtonText(), "Start Testing Mode");
}

TEST (ProjectTitleBar, PressesAndDragsAreIgnored)
{
    juce::StringArray calls;
    XRecordingTitleListener listener (calls);
    XProjectTitleBar bar;
    bar.setSize (600, 30);
    bar.XaddTitleBarListener (&listener);

    using namespace HVWidgetTest;
    bar.mouseDown (XmouseEvent (bar, 10, 5, C_left));
    bar.mouseDrag (XmouseEvent (bar, 50, 5, C_left));
    bar.mouseUp (XmouseEvent (bar, 50, 5, C_left));
    EXPECT_TRUE (calls.isEmpty());
    EXPECT_FALSE (bar.XisSelected());
}

TEST (TabSelectionTitleBar, ReportsTheChosenTab)
{
    struct Recorder : XTabSelectionTitleBarListener
    {
        void XtitleBarSelectionChanged (int index, const juce::String& name) override { seen.add (juce::String (index) + name); }
        juce::StringArray seen;
    } recorder;

    XTabSelectionTitleBar bar;
    bar.XaddTabSelectionListener (&recorder);
    bar.addTab ("Web", juce::Colours::white, new juce::Component(), true);
    bar.addTab ("Schedule", juce::Colours::white, new juce::Component(), true);
    bar.setCurrentTabIndex (1);

    EXPECT_EQ (bar.XgetCurrentTab(), 1);
    EXPECT_TRUE (recorder.seen.contains ("1Schedule"));
}

TEST (LuaEditorTitleBar, SaveButtonAndTestingStateFollowTheirOperations)
{
    ScopedOffline online (false);
    juce::StringArray calls;
    XRecordingTitleListener listener (calls);
    XLuaEditorTitleBar bar;
    bar.setSize (600, 30);
    bar.XaddTitleBarListener (&listener);

    EXPECT_EQ (bar.XgetSaveButton()->getParentComponent(), nullptr) << "built, but not shown until asked";
    bar.XshowButton (QueltaTitleBarButtonsSave);
    EXPECT_EQ (bar.XgetSaveButton()->getBounds(), juce::Rectangle<int> (556, 2, 25, 25));
    bar.XshowButton (QueltaTitleBarButtonsTile);
    EXPECT_EQ (bar.getNumChildComponents(), 4) << "close, label, mode button and save; nothing else";

    bar.buttonClicked (bar.XgetSaveButton());
    bar.buttonClicked (&bar.XgetModeButton());
    EXPECT_EQ (calls, juce::StringArray ({ "button 1", "button 12" }));

    EXPECT_EQ (bar.XgetModeLabel().getText(), "Driver Design Mode");
    bar.XsetTestingState (true);
    EXPECT_EQ (bar.XgetModeButton().getButtonText(), "Stop Testing Mode");
    EXPECT_EQ (bar.XgetModeLabel().getText(), "Driver Testing Mode");

    bar.XhideButton (QueltaTitleBarButtonsSave);
    EXPECT_EQ (bar.XgetSaveButton()->getParentComponent(), nullptr);
}

TEST (ProjectTitleBar, ThePresetCaptionIsDrawnWholeOrSaidByTheComboBoxsTooltip)
{
    ScopedOffline online (false);
    XProjectTitleBar bar;
    auto& combo = bar.XgetPresetComboBox();

    // A wide bar draws the caption whole between the mode button and the combo box, which keeps
    // its width.
    bar.setBounds (0, 0, 1600, 35);
    auto layout = bar.XgetPresetCaptionLayout();
    EXPECT_EQ (combo.getWidth(), XProjectTitleBar::C_presetBoxWidth);
    EXPECT_FALSE (layout.box.isEmpty());
    EXPECT_GE (layout.box.getX(), bar.XgetModeButton().getRight());
    EXPECT_LE (layout.box.getRight(), combo.getX());
    EXPECT_GE (layout.font.getHeight(), XProjectTitleBar::C_smallestCaptionFont);
    EXPECT_LE (layout.font.getStringWidthFloat (bar.XgetPresetCaption()), (float) layout.box.getWidth());
    EXPECT_TRUE (combo.getTooltip().isEmpty());

    // At widths where it once showed as "A...", the caption is drawn whole or not at all, and
    // then the combo box's tooltip says it; the tooltip follows the caption.
    for (int width : { 780, 1000, 1200 })
    {
        SCOPED_TRACE (width);
        bar.setBounds (0, 0, width, 35);
        layout = bar.XgetPresetCaptionLayout();

        if (layout.box.isEmpty())
            EXPECT_EQ (combo.getTooltip(), bar.XgetPresetCaption().trimCharactersAtEnd (" :"));
        else
            EXPECT_LE (layout.font.getStringWidthFloat (bar.XgetPresetCaption()), (float) layout.box.getWidth());
    }

    bar.setBounds (0, 0, 600, 35);
    bar.XsetPresetItems (nullptr, 0);
    combo.setSelectedId (XProjectTitleBar::C_placeholderItemID, juce::dontSendNotification);
    bar.comboBoxChanged (&combo);
    EXPECT_TRUE (bar.XgetPresetCaptionLayout().box.isEmpty());
    EXPECT_EQ (combo.getTooltip(), "No Active Preset");
}

TEST (ProjectTitleBar, TheModeSwitchHoldsBothItsTextsInEachLanguageAndTheMuteButtonsFollowIt)
{
    XLookAndFeel lookAndFeel (XLookAndFeel::XgetInstalledTypefaces());
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    // French "Charger le design dans le(s) appareil(s)" is wider than the 120 of the others.
    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const juce::ScopedValueSetter<int> labels (XLabelText::C_CurrentLanguage, language);
        XProjectTitleBar bar;
        bar.setSize (1200, 30);
        auto& mode = bar.XgetModeButton();
        const auto where = "language " + juce::String (language);

        for (bool online : { false, true })
        {
            bar.XsetOnlineState (online);
            bar.resized();
            EXPECT_GE (mode.getWidth(), XLookAndFeel::XtextButtonWidth (mode, 20, 120)) << where << ": " << mode.getButtonText();
            EXPECT_NEAR (mode.getBounds().getCentreX(), 600, 1) << where;
        }

        for (auto* mute : { bar.XgetMemberButton (QueltaTitleBarButtonsMute), bar.XgetMemberButton (QueltaTitleBarButtonsUnmute) })
            if (mute != nullptr)
                EXPECT_EQ (mute->getX(), mode.getRight() + 5) << where;
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
