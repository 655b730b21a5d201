#include <gtest/gtest.h>

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "LookAndFeelTestSupport.h"

using HVLookAndFeelTest::ScopedLanguage;
using HVLookAndFeelTest::ScopedLogCapture;

namespace
{
    // The font statics are process-wide; every test starts from the normal size.
    class XLookAndFeelTest : public ::testing::Test
    {
    protected:
        void SetUp() override    { XLookAndFeel::XapplyFontScale (1); }
        void TearDown() override { XLookAndFeel::XapplyFontScale (1); }

        static void expectSizesFor (float factor)
        {
            EXPECT_FLOAT_EQ (XLookAndFeel::C_fontScaleFactor, factor);
            EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeHuge, 30.0f * factor);
            EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeTitle, 18.0f * factor);
            EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeLarge, 15.0f * factor);
            EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeMedium, 12.0f * factor);
            EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeSmall, 11.0f * factor);
            EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeTinny, 10.0f * factor);
        }
    };

    struct PickCase
    {
        const char* what;
        int language;
        juce::StringArray installed;
        juce::String family;
        int sizeIndex;
        float factor;
    };
}

//==============================================================================
TEST_F (XLookAndFeelTest, PicksTheFirstInstalledPreferredFamilyWithItsSizeIndex)
{
    const PickCase cases[] =
    {
        { "English, first choice",            0, { "Helvetica", "Arial", "Arial Unicode MS" }, "Arial Unicode MS", 1, 1.0f },
        { "English, second choice",           0, { "Times New Roman", "Arial" },               "Arial",            2, 0.9f },
        { "simplified Chinese, third choice", 1, { "Arial", "Hannotate SC" },                  "Hannotate SC",     0, 1.3f },
        { "traditional Chinese, second",      2, { "Hannotate SC", "Hiraqino Sans GB" },       "Hiraqino Sans GB", 2, 0.9f },
        { "German, second choice",            3, { "Times New Roman", "Courier New" },         "Courier New",      2, 0.9f },
        { "Spanish, third choice",            6, { "Courier" },                                "Courier",          2, 0.9f },
        { "design name beats its stand-in",   0, { "Noto Sans CJK SC", "Arial Unicode MS" },   "Arial Unicode MS", 1, 1.0f },
        { "English stand-in is Latin",        0, { "Droid Sans Fallback", "Noto Sans" },        "Noto Sans",        1, 1.0f },
        { "Chinese stand-in has Chinese",     1, { "Noto Sans", "Droid Sans Fallback" },        "Droid Sans Fallback", 1, 1.0f },
        { "last stand-in of first choice",    0, { "DejaVu Serif", "DejaVu Sans" },            "DejaVu Sans",      1, 1.0f },
        { "stand-in for a later choice",      5, { "DejaVu Sans Mono", "DejaVu Serif" },       "DejaVu Serif",     2, 0.9f },
        { "Chinese stand-in of a later choice", 2, { "Noto Sans CJK SC" },                     "Noto Sans CJK SC", 1, 1.0f },
        { "damaged language reads English",  42, { "Arial" },                                  "Arial",            2, 0.9f },
        { "negative language reads English", -1, { "Arial Unicode MS" },                       "Arial Unicode MS", 1, 1.0f },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        XLookAndFeel::XapplyFontScale (3);
        ScopedLanguage language (c.language);

        XLookAndFeel lnf (c.installed);

        EXPECT_EQ (lnf.currentFontName, c.family);
        EXPECT_EQ (lnf.fontSizeIndex, c.sizeIndex);
        expectSizesFor (c.factor);
    }
}

TEST_F (XLookAndFeelTest, SecondChoiceGivesTheMediumSizes)
{
    ScopedLanguage language (0);
    XLookAndFeel lnf (juce::StringArray { "Arial" });

    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeHuge, 27.0f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeTitle, 16.2f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeLarge, 13.5f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeMedium, 10.8f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeSmall, 9.9f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeTinny, 9.0f);
}

TEST_F (XLookAndFeelTest, NoPreferredFamilyChangesNothingAndWarnsAtConstruction)
{
    const juce::StringArray lists[] =
    {
        {},
        { "arial", "ARIAL UNICODE MS", "times new roman" },   // the comparison is case-sensitive
        { "Helvetica", "Avenir" },
    };

    for (auto& installed : lists)
    {
        SCOPED_TRACE (installed.joinIntoString (","));
        ScopedLanguage language (0);
        ScopedLogCapture log;
        XLookAndFeel::XapplyFontScale (3);

        XLookAndFeel lnf (installed);

        EXPECT_TRUE (lnf.currentFontName.isEmpty());
        EXPECT_EQ (lnf.fontSizeIndex, 1);
        expectSizesFor (0.8f);
        EXPECT_FALSE (lnf.XpickPerferredFonts());
        EXPECT_EQ (log.XcountLines ("WARNING", "XLookAndFeel::XLookAndFeel: Preferred font not found. Use system default font"), 1);
    }
}

TEST_F (XLookAndFeelTest, FailedPickKeepsTheEarlierChoice)
{
    ScopedLanguage language (0);
    XLookAndFeel lnf (juce::StringArray { "Arial" });
    ASSERT_EQ (lnf.currentFontName, "Arial");

    lnf.installedFontNames = { "Helvetica" };
    XLookAndFeel::XapplyFontScale (4);

    EXPECT_FALSE (lnf.XpickPerferredFonts());
    EXPECT_EQ (lnf.currentFontName, "Arial");
    EXPECT_EQ (lnf.fontSizeIndex, 2);
    expectSizesFor (1.2f);
}

TEST_F (XLookAndFeelTest, PickLogsTheLanguageAndFamily)
{
    ScopedLanguage language (1);
    ScopedLogCapture log;

    XLookAndFeel lnf (juce::StringArray { "Hannotate SC" });

    EXPECT_EQ (log.XcountLines ("INFO", "XLookAndFeel::xpickPerferredFonts: Pick preferred font for language :1 Font name :Hannotate SC"), 1);
    EXPECT_EQ (log.XcountLines ("WARNING", "Preferred font not found. Use system default font"), 0);
}

TEST_F (XLookAndFeelTest, PickedFamilyBecomesTheDefaultSansSerifTypeface)
{
    // A family that is really installed, so that the toolkit resolves it.
    ScopedLanguage language (0);
    XLookAndFeel lnf (juce::StringArray { "DejaVu Sans" });
    ASSERT_EQ (lnf.currentFontName, "DejaVu Sans");

    auto typeface = lnf.getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "DejaVu Sans");

    ASSERT_TRUE (lnf.installedFontNames.contains ("DejaVu Sans"));
    lnf.installedFontNames.add ("DejaVu Serif");
    ASSERT_TRUE (lnf.XsetDefaultFontTypeFaceName ("DejaVu Serif"));
    EXPECT_EQ (lnf.getTypefaceForFont (juce::Font (12.0f))->getName(), "DejaVu Serif");
}

TEST_F (XLookAndFeelTest, SwitchingFontKeepsTheSizeAndNeedsAnExactInstalledName)
{
    ScopedLanguage language (3);
    XLookAndFeel lnf (juce::StringArray { "Arial", "Helvetica", "DejaVu Sans" });
    ASSERT_EQ (lnf.currentFontName, "Arial");

    {
        ScopedLogCapture log;
        EXPECT_TRUE (lnf.XsetDefaultFontTypeFaceName ("Helvetica"));
        EXPECT_EQ (log.XcountLines ("INFO", "XLookAndFeel::XsetDefaultFontTypeFaceName: Switching font for language :3 Font name :Helvetica"), 1);
    }

    EXPECT_EQ (lnf.currentFontName, "Helvetica");
    EXPECT_EQ (lnf.fontSizeIndex, 2);
    expectSizesFor (0.9f);

    // Names that are not installed as written; a design name is not mapped to its stand-in here.
    for (auto* name : { "helvetica", "Courier", "", "Arial Unicode MS" })
    {
        SCOPED_TRACE (name);
        ScopedLogCapture log;
        EXPECT_FALSE (lnf.XsetDefaultFontTypeFaceName (name));
        EXPECT_EQ (lnf.currentFontName, "Helvetica");
        EXPECT_EQ (log.XnumLines(), 0);
    }
}

TEST_F (XLookAndFeelTest, FontSizeRuleSetsTheFactorOnlyForKnownIndexes)
{
    const struct { int index; float factor; } known[] =
    {
        { 0, 1.3f }, { 1, 1.0f }, { 2, 0.9f }, { 3, 0.8f }, { 4, 1.2f }, { 5, 1.1f }
    };

    for (auto& k : known)
    {
        SCOPED_TRACE (k.index);
        XLookAndFeel::XapplyFontScale (k.index);
        expectSizesFor (k.factor);
    }

    // Unknown indexes (a saved 7, for example) keep the factor but still recompute the sizes.
    for (int index : { 7, 6, -1 })
    {
        SCOPED_TRACE (index);
        XLookAndFeel::XapplyFontScale (4);
        XLookAndFeel::C_fontSizeHuge = 99.0f;
        XLookAndFeel::C_fontSizeTinny = 1.0f;

        XLookAndFeel::XapplyFontScale (index);
        expectSizesFor (1.2f);
    }
}

//==============================================================================
TEST_F (XLookAndFeelTest, TextButtonFontTruncatesTheScaledHeightAndCapsAt15)
{
    const struct { int buttonHeight; int sizeIndex; float expected; } cases[] =
    {
        { 40, 1, 15.0f },    // 24 is capped
        { 24, 1, 14.4f },
        { 21, 2, 10.8f },    // 18.9 truncates to 18
        { 10, 0, 7.8f },     // 13
        { 30, 0, 15.0f },    // the cap is not scaled: 39 * 0.6 = 23.4 is capped at 15
    };

    ScopedLanguage language (0);
    XLookAndFeel lnf (juce::StringArray {});
    juce::TextButton button ("OK");

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.buttonHeight) + " px at index " + juce::String (c.sizeIndex));
        XLookAndFeel::XapplyFontScale (c.sizeIndex);
        auto font = lnf.getTextButtonFont (button, c.buttonHeight);

        EXPECT_FLOAT_EQ (font.getHeight(), c.expected);
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
    }
}

TEST_F (XLookAndFeelTest, MenuComboAndPopupFontsScaleWithTheFactor)
{
    ScopedLanguage language (0);
    XLookAndFeel lnf (juce::StringArray {});
    juce::MenuBarComponent menuBar;
    menuBar.setSize (400, 24);
    juce::ComboBox box;
    box.setSize (300, 100);

    EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (lnf.getMenuBarFont (menuBar, 0, "File").getHeight(), 24.0f * 0.7f);
    EXPECT_FLOAT_EQ (lnf.getComboBoxFont (box).getHeight(), 80.0f);   // not capped

    XLookAndFeel::XapplyFontScale (0);

    EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), 17.0f * 1.3f);
    EXPECT_FLOAT_EQ (lnf.getMenuBarFont (menuBar, 0, "File").getHeight(), 24.0f * 0.7f * 1.3f);
    EXPECT_FLOAT_EQ (lnf.getComboBoxFont (box).getHeight(), 100.0f * 0.8f * 1.3f);
    EXPECT_EQ (lnf.getComboBoxFont (box).getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
}

namespace
{
    // Shows that the item width is measured in whatever font getMenuBarFont gives.
    class WideMenuBarLookAndFeel : public XLookAndFeel
    {
    public:
        using XLookAndFeel::XLookAndFeel;

        juce::Font getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&) override
        {
            return juce::Font (60.0f);
        }
    };
}

TEST_F (XLookAndFeelTest, MenuBarItemWidthIsTheTextWidthPlusTheBarHeightAtLeast40)
{
    ScopedLanguage language (0);
    XLookAndFeel lnf (juce::StringArray {});
    juce::MenuBarComponent menuBar;
    menuBar.setSize (400, 24);

    EXPECT_EQ (lnf.getMenuBarItemWidth (menuBar, 0, {}), 40);             // 24 is raised to the minimum

    const juce::String text ("Preferences and more");
    auto textWidth = lnf.getMenuBarFont (menuBar, 0, text).getStringWidth (text);
    ASSERT_GT (textWidth + 24, 40);
    EXPECT_EQ (lnf.getMenuBarItemWidth (menuBar, 0, text), textWidth + 24);

    WideMenuBarLookAndFeel wide (juce::StringArray {});
    EXPECT_EQ (wide.getMenuBarItemWidth (menuBar, 0, text), juce::Font (60.0f).getStringWidth (text) + 24);
}

TEST_F (XLookAndFeelTest, SystemTypefacesGiveAnInstalledFamilyOrNone)
{
    ScopedLanguage language (0);
    XLookAndFeel lnf;

    EXPECT_FALSE (lnf.installedFontNames.isEmpty());

    if (lnf.currentFontName.isNotEmpty())
        EXPECT_TRUE (lnf.installedFontNames.contains (lnf.currentFontName, false));
}

TEST (XLookAndFeelTextFit, TextFitsOnlyWhenEveryLineAndWordHasRoom)
{
    const juce::Font font (15.0f);
    const auto width = [&] (const char* text) { return font.getStringWidthFloat (juce::String::fromUTF8 (text)); };
    const auto oneLine = font.getHeight() + 2.0f;
    const auto twoLines = 2.0f * font.getHeight() + 2.0f;

    struct Case { const char* text; float width; float height; int maxLines; bool fits; };
    const Case cases[] =
    {
        { "Abbrechen", width ("Abbrechen"), oneLine, 1, true },
        { "Abbrechen", width ("Abbrechen") - 4.0f, oneLine, 1, false },          // squeezed
        { "Passwort hinzufügen", width ("Passwort hinzufügen") - 4.0f, twoLines, 2, true },   // wraps at the blank
        { "Passwort hinzufügen", width ("Passwort hinzufügen") - 4.0f, oneLine, 2, false },   // no room for a second line
        { "Passwort hinzufügen", width ("Passwort hinzufügen") - 4.0f, twoLines, 1, false },  // one line allowed
        { "Stummschaltungsaufhebung", width ("Stummschaltungsaufhebung") - 4.0f, twoLines, 2, false },  // one word cannot wrap
        { "Aktuelle\nHilfedatei laden", width ("Hilfedatei laden"), twoLines, 2, true },
        { "Aktuelle\nHilfedatei laden", width ("Hilfedatei laden"), oneLine, 2, false },   // the line break needs a line
        { "Kein Preset definiert", 0.0f, oneLine, 1, false },
    };

    for (auto& c : cases)
        EXPECT_EQ (XLookAndFeel::XtextFits (juce::String::fromUTF8 (c.text), font, c.width, c.height, c.maxLines), c.fits)
            << c.text << " in " << c.width << " x " << c.height;
}

TEST (XLookAndFeelTextFit, AButtonIsAsWideAsItsTextNeedsButNoNarrowerThanTheMinimum)
{
    XLookAndFeel lookAndFeel (juce::StringArray {});
    juce::TextButton shortText ("Ok"), longText (juce::String::fromUTF8 ("Uhrzeit mit allen Geräten synchronisieren"));

    for (auto* button : { &shortText, &longText })
        button->setLookAndFeel (&lookAndFeel);

    EXPECT_EQ (XLookAndFeel::XtextButtonWidth (shortText, 30, 70), 70);

    const auto width = XLookAndFeel::XtextButtonWidth (longText, 30, 70);
    EXPECT_GT (width, 170);
    longText.setSize (width, 30);
    const auto font = lookAndFeel.getTextButtonFont (longText, 30);
    // The text box the look-and-feel draws in: 9 pixels in from each side at this height.
    EXPECT_TRUE (XLookAndFeel::XtextFits (longText.getButtonText(), font, (float) (width - 18), 22.0f, 2));
    EXPECT_FALSE (XLookAndFeel::XtextFits (longText.getButtonText(), font, 170.0f - 18.0f, 22.0f, 2));

    for (auto* button : { &shortText, &longText })
        button->setLookAndFeel (nullptr);
}

TEST (XLookAndFeelTextFit, AButtonOfChangingTextsTakesTheWidestAndALabelItsTextInsideItsBorder)
{
    XLookAndFeel lookAndFeel (juce::StringArray {});
    juce::TextButton button ("Modify");
    button.setLookAndFeel (&lookAndFeel);
    const auto modify = XLookAndFeel::XtextButtonWidth (button, 25, 0);
    button.setButtonText (juce::String::fromUTF8 ("Übernehmen"));
    const auto apply = XLookAndFeel::XtextButtonWidth (button, 25, 0);
    EXPECT_GT (apply, modify);
    EXPECT_EQ (XLookAndFeel::XtextButtonWidth (button, { "Modify", juce::String::fromUTF8 ("Übernehmen") }, 25, 0), apply);
    EXPECT_EQ (XLookAndFeel::XtextButtonWidth (button, { "Ok" }, 25, 50), 50);
    button.setLookAndFeel (nullptr);

    // A label as wide as that fits its text on one line inside its border; one pixel less does not.
    juce::Label label ({}, "Rechercher");
    label.setLookAndFeel (&lookAndFeel);
    const auto width = XLookAndFeel::XtextLabelWidth (label, 0);
    label.setSize (width, 18);
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const auto font = lookAndFeel.getLabelFont (label);
    EXPECT_TRUE (XLookAndFeel::XtextFits (label.getText(), font, (float) area.getWidth(), (float) area.getHeight(), 1));
    EXPECT_FALSE (XLookAndFeel::XtextFits (label.getText(), font, (float) area.getWidth() - 3.0f, (float) area.getHeight(), 1));
    EXPECT_EQ (XLookAndFeel::XtextLabelWidth (label, 500), 500);
    label.setLookAndFeel (nullptr);
}

TEST (XLookAndFeelTextFit, ToggleCaptionsAndPaintedTextsAreReportedAsSqueezedLabelsAre)
{
    XLookAndFeel lookAndFeel (juce::StringArray {});
    ScopedLogCapture log;
    XLogger::C_CurrentLogLevel = XLogLevelDebug;    // the check runs at the debug level only

    const auto caption = juce::String::fromUTF8 ("2 ms : réseau Gigabit avec terminaux à 100 Mbit/s (toggle test)");
    const auto reported = [&] (const juce::String& text)
    {
        return log.XcountLinesContaining ("XLookAndFeel: text does not fit: \"" + text + "\"") > 0;
    };

    juce::Component page;
    page.setName ("page");
    juce::ToggleButton toggle (caption);
    toggle.setName ("latency");
    page.addAndMakeVisible (toggle);
    toggle.setLookAndFeel (&lookAndFeel);
    // The text's width in the font of a toggle 20 high or more; the tick and margins take 24.
    struct Case { const char* what; float share; int height; bool squeezed; };
    const Case cases[] =
    {
        { "one line with room", 1.0f, 20, false },
        { "two lines high, wraps whole", 0.6f, 40, false },
        { "one line, too narrow", 0.6f, 20, true },
    };

    for (auto& c : cases)
    {
        // Each case its own text: a text is reported once per run.
        toggle.setButtonText (caption + " " + c.what);
        const auto oneLine = juce::Font (15.0f).getStringWidthFloat (toggle.getButtonText());
        toggle.setSize ((int) (oneLine * c.share) + 30, c.height);
        toggle.createComponentSnapshot (toggle.getLocalBounds());
        EXPECT_EQ (reported (toggle.getButtonText()), c.squeezed) << c.what;
    }

    EXPECT_EQ (log.XcountLinesContaining ("(latency in page)"), 1) << "names the toggle and its parent";

    // A text painted straight onto a component is checked through the same call and line.
    const juce::Font font (15.0f);
    const auto painted = juce::String::fromUTF8 ("Fréquence d'échantillonnage : (painted test)");
    XLookAndFeel::XcheckTextFits (page, painted, font, 120, 20, 1);
    EXPECT_TRUE (reported (painted));
    XLookAndFeel::XcheckTextFits (page, painted + " wide", font, 400, 20, 1);
    EXPECT_FALSE (reported (painted + " wide"));

    XLogger::C_CurrentLogLevel = XLogLevelInfo;
    XLookAndFeel::XcheckTextFits (page, painted + " info", font, 120, 20, 1);
    EXPECT_FALSE (reported (painted + " info")) << "no check below the debug level";
    toggle.setLookAndFeel (nullptr);
}

TEST (XLookAndFeelTextFit, ATextSqueezedInTwoPlacesIsReportedForEachPlaceOnce)
{
    ScopedLogCapture log;
    XLogger::C_CurrentLogLevel = XLogLevelDebug;    // the check runs at the debug level only

    juce::Component page;
    page.setName ("page");
    const juce::Font font (15.0f);
    const auto text = juce::String::fromUTF8 ("Übernehmen (two places test)");
    const auto lines = [&] { return log.XcountLinesContaining ("XLookAndFeel: text does not fit: \"" + text + "\""); };

    // One text on two pages, each box too narrow for it: two faults, one line each.
    XLookAndFeel::XcheckTextFits (page, text, font, 38, 12, 2);
    XLookAndFeel::XcheckTextFits (page, text, font, 36, 17, 2);
    EXPECT_EQ (lines(), 2);

    // Either page drawn again says nothing new.
    XLookAndFeel::XcheckTextFits (page, text, font, 38, 12, 2);
    XLookAndFeel::XcheckTextFits (page, text, font, 36, 17, 2);
    EXPECT_EQ (lines(), 2);
    XLogger::C_CurrentLogLevel = XLogLevelInfo;
}
